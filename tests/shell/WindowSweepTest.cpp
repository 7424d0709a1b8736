// Every registered window, opened as the program opens it, against the
// promises each window keeps: Tab and Shift+Tab walk every enabled, visible
// field, check box, list, grid and button in reading order and back round; a
// value typed into a window that stores what is typed (into a field or a
// cell of its grid) is never thrown away by a way of closing without the
// question.

#include "tests/shell/AppFixture.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/GridEntry.h"
#include "tests/support/PickListScript.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/DTPickerProxy.h"
#include "controls/proxies/XPOptionProxy.h"
#include "controls/proxies/uComboBoxProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "controls/proxies/vkPressProxy.h"
#include "controls/proxies/vkTickProxy.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditStorStru.h"
#include "masterdata/frmNotice.h"
#include "platform/com/ControlHost.h"
#include "platform/ui/EventBoundary.h"
#include "records/clsWorkMain.h"
#include "reports/frmReport.h"
#include "shell/frmCommon.h"
#include "shell/frmMDI.h"
#include "shell/frmUserRight.h"
#include "workshop/frmAssignEdit.h"
#include "workshop/frmSettlement.h"
#include "workshop/frmTimeItem.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using qv::test::AppTest;

// ---- the stops of a window, as a clerk sees them ----

// The placed control a widget is, or lies in: its surface; null when none.
QWidget* PlacedSurfaceOf(QWidget* widget, const QWidget* window) {
    QWidget* found = nullptr;
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->parentWidget()) break;
        for (const QObject* sibling : w->parentWidget()->children())
            if (auto* hosted = qobject_cast<const qv::com::HostedControl*>(sibling); hosted && hosted->widget() == w)
                found = w;
    }
    return found;
}

// What a clerk counts as one field: a placed control, a grid, a date or
// number box, a list, with all the parts it has; else the widget itself.
QWidget* StopOf(QWidget* widget, const QWidget* window) {
    if (!widget) return nullptr;
    QWidget* stop = widget;
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (qobject_cast<vaSpread*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)) stop = w;
    if (QWidget* placed = PlacedSurfaceOf(widget, window)) stop = placed;
    return stop;
}

QString NameOf(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    QString name;
    if (w->parentWidget())
        for (const QObject* sibling : w->parentWidget()->children())
            if (auto* hosted = qobject_cast<const qv::com::HostedControl*>(sibling); hosted && hosted->widget() == w)
                name = hosted->name();
    if (name.isEmpty()) name = w->objectName();
    if (name.isEmpty())
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) name = b->text();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('@') + NameOf(w->parentWidget());
    if (!w->isVisible()) name += QStringLiteral("(invisible)");
    return name;
}

std::string NamesOf(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets) names << NameOf(w);
    return names.join(QStringLiteral(" > ")).toStdString();
}

// A part of a placed check box that can hold the keyboard: a field the
// clerk must reach, whatever focus its control gives it.
bool IsCheckBoxPart(QWidget* w, const QWidget* window) {
    if (w->focusPolicy() == Qt::NoFocus) return false;
    QWidget* placed = PlacedSurfaceOf(w, window);
    if (!placed) return false;
    for (const QObject* sibling : placed->parentWidget()->children())
        if (auto* tick = qobject_cast<const qv::ctl::vkTickProxy*>(sibling); tick && tick->widget() == placed) return true;
    return false;
}

bool TakesTab(QWidget* w, const QWidget* window) {
    return ((w->focusPolicy() & Qt::TabFocus) || IsCheckBoxPart(w, window)) && !w->focusProxy() && w->isVisibleTo(window)
           && w->isEnabled() && !w->isWindow();
}

// A child of the container that holds at least one of the stops, or is one.
bool Holds(const QWidget* child, const QSet<QWidget*>& stops) {
    if (stops.contains(const_cast<QWidget*>(child))) return true;
    for (QWidget* stop : stops)
        if (child->isAncestorOf(stop)) return true;
    return false;
}

// A button that gives a command by its caption (保存, 取消, 关闭), not a
// pick button beside a field (…).
bool IsCommand(const QWidget* w) {
    QString caption;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->isCheckable()) return false;
        caption = b->text();
    } else if (w->parentWidget()) {
        for (const QObject* sibling : w->parentWidget()->children())
            if (auto* press = qobject_cast<const qv::ctl::vkPressProxy*>(sibling); press && press->widget() == w)
                caption = press->Caption();
    }
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    return caption.size() > 1 && caption != QStringLiteral("...");
}

void ReadInOrder(QWidget* container, const QSet<QWidget*>& stops, QList<QWidget*>& out, QList<QWidget*> items);

// A command button, or a bar that holds nothing else.
bool CommandsOnly(const QWidget* w, const QSet<QWidget*>& stops) {
    if (stops.contains(const_cast<QWidget*>(w))) return IsCommand(w);
    for (QWidget* stop : stops)
        if (w->isAncestorOf(stop) && !IsCommand(stop)) return false;
    return true;
}

// Reading order: the children of a container in rows (a row reaches down
// as far as the tallest child standing in it, so that a pane and the grid
// beside it are one row), left to right within a row (children one above
// the other in it, a column, top to bottom), each child that holds stops
// read through before the next; a container's command buttons after its
// fields.
void ReadInOrder(QWidget* container, const QSet<QWidget*>& stops, QList<QWidget*>& out) {
    QList<QWidget*> items;
    QList<QWidget*> commands;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden() || !Holds(w, stops)) continue;
        (CommandsOnly(w, stops) ? commands : items) << w;
    }
    ReadInOrder(container, stops, out, items);
    ReadInOrder(container, stops, out, commands);
}

void ReadInOrder(QWidget* container, const QSet<QWidget*>& stops, QList<QWidget*>& out, QList<QWidget*> items) {
    std::stable_sort(items.begin(), items.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QList<QWidget*> ordered;
    while (!items.isEmpty()) {
        const QRect first = items.first()->geometry();
        int bottom = first.y() + std::max(1, first.height() / 2);
        QList<QWidget*> row;
        for (QWidget* w : items) {
            if (w->y() >= bottom) break;
            row << w;
            // A tall child (a pane, a grid) takes what stands beside it into the row.
            if (w->height() > first.height()) bottom = std::max(bottom, w->y() + w->height() - 1);
        }
        for (QWidget* w : row) items.removeOne(w);
        std::stable_sort(row.begin(), row.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        // Columns: what overlaps the column's first child sideways.
        while (!row.isEmpty()) {
            const QRect head = row.first()->geometry();
            QList<QWidget*> column;
            for (QWidget* w : row)
                if (w->x() <= head.right() - 2) column << w;
            for (QWidget* w : column) row.removeOne(w);
            std::stable_sort(column.begin(), column.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
            ordered << column;
        }
    }
    for (QWidget* w : ordered) {
        if (stops.contains(w)) out << w;
        else ReadInOrder(w, stops, out);
    }
}

// The stops of the window in reading order.
QList<QWidget*> ExpectedChain(QWidget* window) {
    QSet<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (TakesTab(w, window)) stops.insert(StopOf(w, window));
    QList<QWidget*> ordered;
    ReadInOrder(window, stops, ordered);
    return ordered;
}

// The stops Tab (or Shift+Tab) reaches from the first, as many as there are.
QList<QWidget*> WalkedChain(QWidget* window, QWidget* first, bool back, int steps) {
    QList<QWidget*> walked;
    first->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    QCoreApplication::processEvents();
    for (int i = 0; i < steps; ++i) {
        QWidget* from = StopOf(QApplication::focusWidget(), window);
        // A grid takes Tab from cell to cell, and hands it on past its last cell.
        // A date box with fields of its own takes Tab from field to field.
        int presses = 1;
        if (auto* grid = qobject_cast<vaSpread*>(from)) presses = 2 + grid->MaxRows() * grid->MaxCols();
        else if (auto* box = qobject_cast<QAbstractSpinBox*>(from); box && !PlacedSurfaceOf(box, window)) presses = 8;
        for (int cells = presses; cells > 0; --cells) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus) break;
            QTest::keyClick(focus, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::processEvents();
            if (StopOf(QApplication::focusWidget(), window) != from) break;
        }
        walked << StopOf(QApplication::focusWidget(), window);
    }
    return walked;
}

// ---- windows opened as the program opens them ----

enum class Opening { Child, Dialog };

class WindowSweep : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetMain(QStringLiteral("bIsHavRight=0,blnIsNotice=0"));
        modMiniTools::SetToday(QDate(2026, 12, 14));
        shell::frmCommon::SetDepotChooser([](QString& name) {
            name = QStringLiteral("总库");
            return 1;
        });
        m_main = std::make_unique<shell::frmMDI>();
        // Maximized, as the program shows it, on a screen given for the run
        // (the texts at each scale and on a small screen); on the offscreen
        // platform's own screen of 800 × 600, 1100 × 800.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize room = screen ? screen->availableSize() : QSize();
        m_main->resize(room.width() >= 1024 || qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? room : QSize(1100, 800));
        m_main->show();
        m_main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList()) delete sub;
        m_main.reset();
        shell::frmCommon::SetDepotChooser({});
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    // The window as its menu entry opens it (a list, a business window in
    // the workspace, a set-up list); a window no menu opens, as the one
    // that uses it shows it, over the main window. Shown and active.
    QWidget* Open(const QString& name) {
        shell::frmCommon* dispatcher = shell::gfrmCommon();
        const int before = int(m_main->Workspace()->subWindowList().size());
        if (name == QLatin1String("frmListDict")) dispatcher->ActiveDict(7);
        else if (name == QLatin1String("frmBillList")) dispatcher->ActiveBillForm(QStringLiteral("frmBillIn"));
        else if (!ShownModally(name)) dispatcher->ActiveForm(name);
        const auto subs = m_main->Workspace()->subWindowList();
        if (int(subs.size()) > before) {
            // The keyboard back in the main window after a box its opening showed.
            m_main->activateWindow();
            if (!QTest::qWaitForWindowActive(m_main.get())) return nullptr;
            QCoreApplication::processEvents();
            return subs.last()->widget();
        }
        QWidget* window = common::CreateRegisteredWindow(name, m_main.get());
        if (!window) return nullptr;
        if (name == QLatin1String("frmSetup")) window->setProperty("m_nSetupType", 1);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setWindowModality(Qt::NonModal);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return nullptr;
        return window;
    }
    // The windows the menu shows modally or on their own: here they are
    // shown over the main window, unmodally, as the renderer shows them.
    static bool ShownModally(const QString& name) {
        static const QStringList modal{QStringLiteral("frmUserRight"), QStringLiteral("frmSystemConfig"),
                                       QStringLiteral("frmMonthCheck")};
        return modal.contains(name);
    }
    void Close(QWidget* window) {
        if (!window) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) delete sub;
        else delete window;
        QCoreApplication::processEvents();
    }
    // Each registered window in turn, opened as the program opens it, then closed.
    // Each registered window opened, visited and closed. A window that does
    // not open alone is passed by, unless the sweep needs every one of
    // them (`mustOpen`): then it fails, named.
    void EachWindow(const std::function<void(const QString&, QWidget*)>& visit, bool mustOpen = false) {
        for (const QString& name : common::RegisteredWindows()) {
            SCOPED_TRACE(name.toStdString());
            QPointer<QWidget> window = Open(name);
            if (!window) {
                if (mustOpen) ADD_FAILURE() << "does not open";
                continue;
            }
            visit(name, window);
            m_script.clear();
            Close(window);
        }
    }
    // The words the program said since the script was cleared, each once.
    std::string SaidOnce() const {
        QStringList said;
        for (const auto& call : m_script.calls())
            if (!said.contains(call.message)) said << call.message;
        return said.join(u'|').toStdString();
    }

    std::unique_ptr<shell::frmMDI> m_main;
};

// The windows whose own order differs from the reading order: the order
// their design fixes (a control table in tab order, the focus first in the
// grid). Tab still reaches each of their stops once, and no other.
const std::map<QString, const char*> OwnOrder = {
    {QStringLiteral("frmEditItem"), "its controls in their table's tab order (备注 before 派工工时)"},
    {QStringLiteral("frmEditOtheCost"), "关闭 before 确定 after the fields"},
    {QStringLiteral("frmEditProv"), "关闭 before 确定 after the fields"},
    {QStringLiteral("frmEditStorStru"), "the prices, then 仓位 and the limits, as its control table lists them"},
    {QStringLiteral("frmLogin"), "code, password, the buttons, then the close button, the name list and the check box"},
    {QStringLiteral("frmPageSetup"), "the margins column by column: 左, 右, then 上, 下"},
    {QStringLiteral("frmQryAuto"), "the grid first, then the search box"},
    {QStringLiteral("frmQryDepot"), "the grid first, then the search box"},
    {QStringLiteral("frmQryModel"), "the grid first, then the search box"},
    {QStringLiteral("frmQryOwner"), "the grid first, then the search box"},
    {QStringLiteral("frmQrySett"), "the grid first, then the search box"},
    {QStringLiteral("frmQryValue"), "the grid first, then the search box"},
    {QStringLiteral("frmQryWorkMain"), "the grid first, then the search box"},
    {QStringLiteral("frmValue"), "计算估价金额 with the estimate's fields, before the pages"},
};

// The windows with nothing that takes the keyboard.
const QStringList NoStops = {
    QStringLiteral("frmAide"),   // the progress window
};

std::string Sorted(QList<QWidget*> widgets) {
    std::sort(widgets.begin(), widgets.end());
    QStringList names;
    for (const QWidget* w : widgets) names << NameOf(w);
    names.sort();
    return names.join(QStringLiteral(", ")).toStdString();
}

TEST_F(WindowSweep, TabWalksEveryFieldInReadingOrderAndBackRound) {
    EachWindow([&](const QString& name, QWidget* window) {
        const QList<QWidget*> expected = ExpectedChain(window);
        EXPECT_EQ(expected.isEmpty(), NoStops.contains(name)) << NamesOf(expected);
        if (expected.isEmpty()) return;
        QList<QWidget*> forward = expected.mid(1);
        forward << expected.first();
        const QList<QWidget*> back(expected.rbegin(), expected.rend());
        const QList<QWidget*> tabbed = WalkedChain(window, expected.first(), false, int(expected.size()));
        const QList<QWidget*> backed = WalkedChain(window, expected.first(), true, int(expected.size()));
        const auto own = OwnOrder.find(name);
        if (own == OwnOrder.end()) {
            EXPECT_EQ(NamesOf(tabbed), NamesOf(forward)) << "Tab";
            EXPECT_EQ(NamesOf(backed), NamesOf(back)) << "Shift+Tab";
        } else {
            SCOPED_TRACE(own->second);
            EXPECT_EQ(Sorted(tabbed), Sorted(expected)) << "Tab";
            EXPECT_EQ(Sorted(backed), Sorted(expected)) << "Shift+Tab";
            EXPECT_EQ(tabbed.last(), expected.first()) << "Tab comes back round";
            EXPECT_EQ(backed.last(), expected.first()) << "Shift+Tab comes back round";
        }
    }, true);
}

// A widget stacked over a text hides it where it paints its whole area: a
// box, a picture, a filled background.
bool PaintsItsArea(const QWidget* w) {
    if (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent) || qobject_cast<const QLineEdit*>(w))
        return true;
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && !label->pixmap().isNull();
}

// The texts the window draws as the sweep's promise reads them: each whole,
// or from its start to the last character its box holds, then "…", the
// whole in the tooltip of the widget the mouse finds there; never a glyph
// cut through at its box's edge, never a line drawn past its box, never a
// text under a widget stacked over it. (A grid's cut cell says its whole in
// its own tooltip; a box being typed in scrolls its text.)
void ExpectEveryTextWholeOrCutWithAnEllipsis(QWidget* window) {
    const std::vector<qv::test::DrawnRun> runs = qv::test::DrawnTexts(window);
    // Each widget's text as drawn, its runs (a face each) joined.
    std::map<QWidget*, std::pair<QString, QRectF>> drawn;
    for (const qv::test::DrawnRun& run : runs) {
        if (!run.by) continue;
        auto& [text, box] = drawn[run.by];
        text += run.text;
        box = box.isNull() ? run.box : box.united(run.box);
    }
    for (const auto& [by, whole] : drawn) {
        const auto& [text, box] = whole;
        SCOPED_TRACE((NameOf(by) + QStringLiteral(": ") + text).toStdString());
        // A figure (a telephone number, an amount) shows whole or not at all.
        static const QRegularExpression figure(QStringLiteral("^\\s*[-+(]?[0-9][0-9 ,.()-]*$"));
        auto* label = qobject_cast<QLabel*>(by);
        auto* line = qobject_cast<QLineEdit*>(by);
        const QString all = label ? label->text() : line ? line->text() : QString();
        if (text.endsWith(QChar(0x2026)) && !all.isEmpty()) {
            EXPECT_FALSE(figure.match(all).hasMatch()) << "a figure cut";
        }
        // A label drawn whole, smaller or not, stands where its alignment puts it.
        if (!label || text.endsWith(QChar(0x2026)) || label->wordWrap() || label->text().contains(u'\n')
            || Qt::mightBeRichText(label->text()))
            continue;
        const int margin = label->margin();
        const QRectF room(label->mapTo(window, label->contentsRect().topLeft()), label->contentsRect().size());
        const QRectF inner = room.adjusted(margin, 0, -margin, 0);
        const Qt::Alignment side = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (side & Qt::AlignRight) {
            EXPECT_NEAR(box.right(), inner.right(), 3) << "not right-aligned";
        } else if (side & Qt::AlignHCenter) {
            EXPECT_NEAR(box.center().x(), inner.center().x(), 3) << "not centred";
        }
    }
    for (const qv::test::DrawnRun& run : runs) {
        QWidget* by = run.by;
        if (!by || (by->hasFocus() && qobject_cast<QLineEdit*>(by))) continue;
        SCOPED_TRACE((NameOf(by) + QStringLiteral(": ") + run.text).toStdString());
        if (run.clip) {
            EXPECT_TRUE(run.box.intersects(*run.clip)) << "a line drawn past its box";
            EXPECT_LE(run.box.right(), run.clip->right() + 1) << "cut at the box's right edge";
            EXPECT_GE(run.box.left(), run.clip->left() - 1) << "cut at the box's left edge";
        }
        // Within every box it lies in, up to the window: a text running on
        // under a frame's edge is cut there whatever its own box holds. (A
        // list scrolls its rows and columns under its edges.)
        bool scrolls = false;
        for (QWidget* w = by; w && w != window; w = w->parentWidget()) scrolls |= qobject_cast<QAbstractScrollArea*>(w) != nullptr;
        for (QWidget* box = by->parentWidget(); box && !scrolls; box = box->parentWidget()) {
            const QRectF shown(box->mapTo(window, QPoint(0, 0)), box->size());
            EXPECT_LE(run.box.right(), shown.right() + 1) << "under the right edge of " << NameOf(box).toStdString();
            EXPECT_GE(run.box.left(), shown.left() - 1) << "under the left edge of " << NameOf(box).toStdString();
            if (box == window) break;
        }
        if (QWidget* parent = by->parentWidget()) {
            const QList<QObject*> siblings = parent->children();
            for (qsizetype i = siblings.indexOf(by) + 1; i < siblings.size(); ++i) {
                auto* over = qobject_cast<QWidget*>(siblings[i]);
                if (!over || !over->isVisible() || over->isWindow() || !PaintsItsArea(over)) continue;
                const QRectF covered = run.box & QRectF(over->mapTo(window, QPoint(0, 0)), over->size());
                // More than the blank side of a full-width colon.
                EXPECT_FALSE(covered.width() > 4 && covered.height() > 1)
                    << "under " << NameOf(over).toStdString() << " by " << covered.width() << " of " << run.box.width();
            }
        }
        if (!run.text.endsWith(QChar(0x2026)) || qobject_cast<vaSpread*>(by->parentWidget())) continue;
        QWidget* tipped = by;
        while (tipped->testAttribute(Qt::WA_TransparentForMouseEvents) && tipped->parentWidget())
            tipped = tipped->parentWidget();
        EXPECT_FALSE(tipped->toolTip().isEmpty()) << "no whole in the tooltip of " << NameOf(tipped).toStdString();
        EXPECT_TRUE(tipped->toolTip().contains(run.text.chopped(1))) << tipped->toolTip().toStdString();
    }
}

// Every window as it opens, then with a text longer than its box in every
// label of one line and every drop-down list.
TEST_F(WindowSweep, EveryTextDrawnCutEndsInAnEllipsisWithItsWholeInTheTip) {
    const QString longer = QStringLiteral("及其后一段更长的说明文字直到超出框宽为止");
    EachWindow([&](const QString&, QWidget* window) {
        QCoreApplication::processEvents();
        {
            SCOPED_TRACE("as it opens");
            ExpectEveryTextWholeOrCutWithAnEllipsis(window);
            // A window's own captions read whole, drawn a little smaller
            // where one is a little too wide ("用户口令(P)：").
            for (const qv::test::DrawnRun& run : qv::test::DrawnTexts(window)) {
                if (!qobject_cast<QLabel*>(run.by)) continue;
                EXPECT_FALSE(run.text.endsWith(QChar(0x2026)))
                    << "a caption cut: " << NameOf(run.by).toStdString() << ": " << run.text.toStdString();
            }
        }
        QList<QLabel*> labels;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty() && !Qt::mightBeRichText(label->text())
                && !label->text().contains(u'\n'))
                labels << label;
        // Each caption a character too wide: drawn a little smaller where
        // that holds it, where its alignment puts it.
        for (QLabel* label : labels) {
            const int room = label->contentsRect().width() - 2 * label->margin();
            QString text = label->text();
            while (label->fontMetrics().horizontalAdvance(text) <= room) text += QStringLiteral("一");
            label->setText(text);
        }
        QCoreApplication::processEvents();
        {
            SCOPED_TRACE("a character too wide");
            ExpectEveryTextWholeOrCutWithAnEllipsis(window);
        }
        for (QLabel* label : labels) label->setText(label->text() + longer);
        for (auto* list : window->findChildren<qv::ctl::uComboBoxProxy*>()) {
            if (!list->widget() || !list->widget()->isVisible()) continue;
            const QString entry = QStringLiteral("空调系统清洗及保养") + longer;
            list->AddItem(entry);
            list->setText(entry);
        }
        QCoreApplication::processEvents();
        SCOPED_TRACE("with longer texts");
        ExpectEveryTextWholeOrCutWithAnEllipsis(window);
    });
}

// 维修结算 with a settlement opened (打开 JS2026120001) over an order whose
// texts are as long as a clerk's: each whole, or its start and "…" with the
// whole in its tip; nothing under the order frame's edge; the telephone
// number whole.
TEST_F(WindowSweep, AnOpenedSettlementShowsItsOrderWhole) {
    // The settled order and its settlement, written together.
    s_db->together([] {
        s_db->exec(QStringLiteral(
            "Insert Into tb_Work_Main(strWorkNumb,intStatus,dtmAccept,strRepaType,strClieType,strCustom,strLicense,strVin,"
            "strEngine,strModel,strModeYear,lngMileage,strLinkMan,strPhone,strAddress) Values('WX2026120099',40,"
            "'2026-12-14 09:30:00','一般维修','普通客户','北京远航汽车租赁服务有限公司','京A12345','LJD6END3PMK0ZESAY',"
            "'G4KD12345678','奇骏二点五升四驱至尊版','2018',123456,'王先生','13511975974','北京市朝阳区建国路88号')"));
        s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(strSettNumb,work_Main_ID,strSettType,dtmSettTime,strCustom,"
                                  "strUser,dblSettSum,dblPayed,dblWillPay) Values('JS2026120001',(Select max(ID) From "
                                  "tb_Work_Main),'维修结算','2026-12-14','北京远航汽车租赁服务有限公司','系统管理员',1234.5,0,"
                                  "1234.5)"));
    });
    const int sett = s_db->scalar(QStringLiteral("Select max(ID) From tb_Financy_Sett")).toLong();
    QPointer<QWidget> window = Open(QStringLiteral("frmSettlement"));
    auto* settlement = qobject_cast<workshop::frmSettlement*>(window.data());
    if (settlement) {
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS2026120001"), sett);
        settlement->cmdOpenSett_Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(settlement->txtPhone->Text(), QStringLiteral("13511975974"));
        ExpectEveryTextWholeOrCutWithAnEllipsis(window);
    } else {
        ADD_FAILURE() << "维修结算 does not open";
    }
    Close(window);
    s_db->together([sett] {
        s_db->exec(QStringLiteral("Delete From tb_Financy_Sett Where ID=?"), {qv::Variant(sett)});
        s_db->exec(QStringLiteral("Delete From tb_Work_Main Where strWorkNumb='WX2026120099'"));
    });
}

// Every window the workspace opens keeps the size it was laid out for,
// however small the screen (this sweep runs again on 1024 × 768 at 1.25,
// where 业务接待, 派工 and 维修结算 are larger than the workspace):
// narrower, its fields would run under its frames' edges. The workspace
// scrolls to it instead.
TEST_F(WindowSweep, EveryWorkspaceWindowOpensWholeAtItsLaidOutSize) {
    int children = 0;
    EachWindow([&](const QString& name, QWidget* window) {
        if (!qobject_cast<QMdiSubWindow*>(window->parentWidget())) return;
        ++children;
        // The same window as its constructor lays it out, never shown.
        std::unique_ptr<QWidget> laidOut(common::CreateRegisteredWindow(name, nullptr));
        ASSERT_TRUE(laidOut);
        QCoreApplication::processEvents();
        EXPECT_GE(window->width(), laidOut->width()) << "in a workspace " << m_main->Workspace()->viewport()->width();
        EXPECT_GE(window->height(), laidOut->height()) << "in a workspace " << m_main->Workspace()->viewport()->height();
    });
    EXPECT_GT(children, 0);
}

// A query window opens with the keyboard in its first date box, so a
// date typed at once lands there (not on the option above it).
TEST_F(WindowSweep, AQueryWindowOpensInItsFirstDateBox) {
    int dated = 0;
    EachWindow([&](const QString&, QWidget* window) {
        QWidget* begin = nullptr;
        for (auto* date : window->findChildren<qv::ctl::DTPickerProxy*>())
            if (date->name() == QLatin1String("dtpBegin")) begin = date->widget();
        if (!begin || !begin->isVisible() || !begin->isEnabled()) return;
        ++dated;
        EXPECT_TRUE(QTest::qWaitFor([&] { return begin->isAncestorOf(QApplication::focusWidget()); }, 2000))
            << "the keyboard is in " << NameOf(QApplication::focusWidget()).toStdString();
    });
    EXPECT_GT(dated, 0);
}

// The figures a clerk gets wrong: a decimal too many for money, a fifth
// for a unit price, the thousands written out, a letter, a minus.
const char* const BadFigures[] = {"0.3333", "1.23456", "1,234.50", "12a3", "-5"};
// And more a number box meets: a currency sign, full-width figures, an
// exponent, a second point.
const char* const MoreBadFigures[] = {"¥25.00", "１２．５", "1e5", "12.5.5"};

// Typed key by key, as a keyboard (or a full-width layout) sends it.
void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) QTest::keyClick(widget, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The boxes of a window that take typing: shown and enabled.
QList<qv::ctl::vkEntryProxy*> OpenBoxes(QWidget* window) {
    QList<qv::ctl::vkEntryProxy*> boxes;
    for (auto* box : window->findChildren<qv::ctl::vkEntryProxy*>())
        if (box->widget() && box->widget()->isVisible() && box->Enabled()) boxes << box;
    return boxes;
}

// Every box of several lines takes a line break by its key (Ctrl+Enter,
// where Enter moves on) and keeps both lines; no other box of the window
// changes.
TEST_F(WindowSweep, ABoxOfSeveralLinesTakesALineBreakAndLeavesItsNeighbours) {
    int swept = 0;
    EachWindow([&](const QString&, QWidget* window) {
        const auto boxes = OpenBoxes(window);
        for (auto* box : boxes) {
            if (!box->Multiline()) continue;
            SCOPED_TRACE(box->name().toStdString());
            ++swept;
            box->setText(QString());
            QMap<QString, QString> neighbours;
            for (auto* other : boxes)
                if (other != box) neighbours[other->name()] = other->Text();
            box->SetFocus();
            auto* lines = box->widget()->findChild<QPlainTextEdit*>();
            ASSERT_TRUE(lines);
            QTest::keyClicks(lines, QStringLiteral("line1"));
            QTest::keyClick(lines, Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(lines, QStringLiteral("line2"));
            EXPECT_EQ(box->Text(), QStringLiteral("line1\nline2"));
            for (auto* other : boxes)
                if (other != box) {
                    EXPECT_EQ(other->Text(), neighbours[other->name()]) << other->name().toStdString();
                }
        }
    });
    EXPECT_GT(swept, 0);
}

// The number boxes whose window speaks of each figure as it is typed with
// rules of its own: typing reaches them key by key, a paste at once.
const std::map<QString, const char*> OwnFigureRule = {
    {QStringLiteral("frmEditWorker.txtAge"), "the age is held between 1 and 100 at every change"},
};

// What the boxes of a window hold, each by its name.
std::string Held(QWidget* window) {
    QStringList held;
    for (auto* box : window->findChildren<qv::ctl::vkEntryProxy*>()) held << box->name() + u'=' + box->Text();
    return held.join(u'|').toStdString();
}

// Every number box is fed each bad figure typed, then pasted: both ways say
// the same words (the rule the figure breaks, once a way) and leave the
// window holding the same, in the box and in every box its change fills;
// neither leaves in the box what the rule refuses. A figure written with
// its thousands is the same number either way.
TEST_F(WindowSweep, ANumberBoxSaysTheSameTypedOrPasted) {
    int swept = 0;
    EachWindow([&](const QString& name, QWidget* window) {
        for (auto* box : OpenBoxes(window)) {
            if (box->DataType() != vkInput::WwTypeNumber || !box->widget()) continue;
            if (OwnFigureRule.count(name + u'.' + box->name())) continue;
            SCOPED_TRACE(box->name().toStdString());
            ++swept;
            auto* line = box->widget()->findChild<QLineEdit*>();
            ASSERT_TRUE(line);
            QStringList figures;
            for (const char* figure : BadFigures) figures << QString::fromUtf8(figure);
            for (const char* figure : MoreBadFigures) figures << QString::fromUtf8(figure);
            for (const QString& text : figures) {
                SCOPED_TRACE(text.toStdString());
                // What each way leaves the window holding, and says.
                const auto enter = [&](bool pasted, std::string* held) {
                    box->setText(QString());
                    box->SetFocus();
                    m_script.clear();
                    if (pasted) {
                        QGuiApplication::clipboard()->setText(text);
                        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
                    } else {
                        TypeKeys(line, text);
                    }
                    QCoreApplication::processEvents();
                    *held = Held(window);
                    return SaidOnce();
                };
                std::string typedHeld, pastedHeld;
                const std::string typedSaid = enter(false, &typedHeld);
                const QString typed = box->Text();
                const std::string pastedSaid = enter(true, &pastedHeld);
                EXPECT_EQ(typedSaid, pastedSaid);
                EXPECT_EQ(typedHeld, pastedHeld);
                EXPECT_FALSE(typed.contains(u'a') || typed.contains(u'-') || typed.contains(u','));
                const int keeps = box->Decimals();
                if (keeps >= 0 && typed.contains(u'.')) {
                    EXPECT_LE(typed.size() - typed.indexOf(u'.') - 1, keeps);
                }
            }
            box->setText(QString());
        }
    });
    EXPECT_GT(swept, 0);
}

// Every number cell a clerk can type into in a window as it opens is fed
// each bad figure typed, then pasted into its open box: both ways leave the
// cell the same and say the same words.
TEST_F(WindowSweep, ANumberCellSaysTheSameTypedOrPasted) {
    int swept = 0;
    EachWindow([&](const QString&, QWidget* window) {
        for (vaSpread* grid : window->findChildren<vaSpread*>()) {
            if (!grid->isVisible() || !grid->isEnabled() || grid->model().maxRows() < 1) continue;
            const auto& settings = grid->model().settings();
            const int row = std::max(1, grid->ActiveRow());
            for (int col = 1; col <= grid->model().maxCols(); ++col) {
                const grid::CellStyle& style = grid->model().style(row, col);
                if (!style.isNumber() || (style.locked && settings.protect) || grid->model().colHidden(col)) continue;
                SCOPED_TRACE(QStringLiteral("%1 column %2").arg(grid->objectName()).arg(col).toStdString());
                ++swept;
                const QString held = grid->model().text(row, col);
                for (const char* figure : BadFigures) {
                    SCOPED_TRACE(figure);
                    const QString text = QString::fromLatin1(figure);
                    const auto enter = [&](bool pasted, QString* left) {
                        // An editor the last Enter left open on the cell (a grid whose
                        // Enter stays) closes before the cell gets its figure back.
                        if (grid->IsEditing()) grid->SetEditing(false);
                        grid->model().setText(row, col, held);
                        m_script.clear();
                        qv::test::EnterIntoCell(*grid, row, col, text, pasted);
                        *left = grid->model().text(row, col);
                        return SaidOnce();
                    };
                    QString typed, pasted;
                    const std::string typedSaid = enter(false, &typed);
                    const std::string pastedSaid = enter(true, &pasted);
                    EXPECT_EQ(typedSaid, pastedSaid);
                    EXPECT_EQ(typed, pasted);
                }
                grid->model().setText(row, col, held);
            }
        }
    });
    EXPECT_GT(swept, 0);
}

// Esc while a year is typed into a date box takes the typing back: the
// date it had, no change told, the window still open; the next Esc closes it.
TEST_F(WindowSweep, EscInADateBeingTypedBringsTheDateBack) {
    QPointer<QWidget> window = Open(QStringLiteral("frmRptSett"));
    ASSERT_TRUE(window);
    auto* report = qobject_cast<reports::frmReport*>(window.data());
    ASSERT_NE(report, nullptr);
    qv::ctl::DTPickerProxy* begin = report->dtpBegin;
    const QString before = begin->Value();
    int changes = 0;
    QObject::connect(begin, &qv::ctl::DTPickerProxy::Change, [&changes] { ++changes; });
    begin->SetFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2025"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(begin->Value(), before);
    EXPECT_TRUE(begin->widget()->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(begin->Value(), before);
    EXPECT_EQ(changes, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_TRUE(m_script.calls().empty());
    Close(window);
}

// Every locked cell of a grid a clerk fills in, in a window as it opens,
// answers a key typed on it with the words why it takes nothing, at the
// cell, and keeps what it holds.
TEST_F(WindowSweep, ALockedCellSaysWhyItTakesNothing) {
    int swept = 0;
    EachWindow([&](const QString&, QWidget* window) {
        for (vaSpread* grid : window->findChildren<vaSpread*>()) {
            const auto& settings = grid->model().settings();
            if (!grid->isVisible() || !grid->isEnabled() || grid->model().maxRows() < 1
                || settings.operationMode != grid::OpModeNormal)
                continue;
            // A sheet the clerk fills in: some cell of the row takes typing.
            const int row = std::max(1, grid->ActiveRow());
            const auto locked = [&](int col) {
                const grid::CellStyle& style = grid->model().style(row, col);
                return (style.locked && settings.protect) || style.cellType == grid::CellTypeStaticText;
            };
            const auto typedInto = [&](int col) {
                const int type = grid->model().style(row, col).cellType;
                return type != grid::CellTypeButton && type != grid::CellTypeCheckBox && !grid->model().colHidden(col);
            };
            bool fills = false;
            for (int col = 1; col <= grid->model().maxCols() && !fills; ++col) fills = typedInto(col) && !locked(col);
            if (!fills) continue;
            int changes = 0;
            const auto counting = QObject::connect(grid, &vaSpread::Change, [&changes] { ++changes; });
            for (int col = 1; col <= grid->model().maxCols(); ++col) {
                if (!typedInto(col) || !locked(col)) continue;
                SCOPED_TRACE(QStringLiteral("%1 column %2").arg(grid->objectName()).arg(col).toStdString());
                ++swept;
                const QString held = grid->model().text(row, col);
                grid->setFocus();
                grid->SetActiveCell(col, row);
                QCoreApplication::processEvents();
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7a"));
                QCoreApplication::processEvents();
                EXPECT_EQ(grid->model().text(row, col), held);
                EXPECT_EQ(changes, 0);
                EXPECT_TRUE(QToolTip::isVisible());
                EXPECT_FALSE(QToolTip::text().isEmpty());
            }
            QObject::disconnect(counting);
        }
    });
    EXPECT_GT(swept, 0);
}

} // namespace

namespace {

// ---- typed input, then every way of closing ----

const QString Question = QStringLiteral("当前数据已经变动，是否保存？");
const QString LeaveQuestion = QStringLiteral("当前数据已经变动，是否确定不保存就退出。");
const QString RefusedExit = QStringLiteral("提醒：为确保业务数据的安全,请先退出业务窗口程序，再退出系统！");

// What a window does with a value typed into its first field.
enum class Typed {
    Asks,          // stores it: every way of closing asks first
    AsksToLeave,   // stores it: every way of closing asks whether to leave it unsaved (是 leaves, 否 stays)
    Nothing,       // keeps nothing typed on closing (a search, a condition, a choice, a password): no word
    NoField,       // nothing takes typing as it opens
};

// A cell of a grid, reached from the grid's current cell by the keys, and
// the keys typed into it (then Enter).
struct GridCell {
    int row = 0;
    int col = 0;
    const char* keys = "5";
    bool enter = true;
};

struct CloseRow {
    const char* window;
    Typed typed;
    const char* why;                              // what the window is, for Nothing and NoField
    const char* field = nullptr;                  // the field typed into; else the first that takes typing
    std::function<void(QWidget*)> prepare = {};   // what the clerk does first (新建 ...)
    std::function<bool()> stored = {};            // after 是: what was typed is stored
    std::function<void()> seed = {};              // the records the window shows, before it opens
    std::optional<GridCell> cell = {};            // field is a grid: the cell typed into
    // After 是: the words of the box that leaves what was typed unsaved (a
    // check of the window's own, or its question answered 否).
    const char* refusal = nullptr;
};

QLineEdit* TypingPart(QWidget* stop) {
    if (!stop || qobject_cast<QAbstractSpinBox*>(stop) || stop->findChild<QAbstractSpinBox*>()) return nullptr;
    QList<QLineEdit*> edits = stop->findChildren<QLineEdit*>();
    if (auto* edit = qobject_cast<QLineEdit*>(stop)) edits.prepend(edit);
    for (QLineEdit* edit : edits)
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) return edit;
    return nullptr;
}

// The field typed into: the named control's stop, or the first stop in
// reading order that takes typing (a date box or a grid is never the first).
QWidget* FieldOf(QWidget* window, const char* name) {
    for (QWidget* stop : ExpectedChain(window)) {
        if (name ? NameOf(stop) == QLatin1String(name) : TypingPart(stop) != nullptr) return stop;
    }
    return nullptr;
}

QString TextOf(QWidget* field) {
    QLineEdit* edit = TypingPart(field);
    return edit ? edit->text() : QString();
}

// What the field shows where the row types: its text, or its grid's cell.
QString Shown(QWidget* field, const CloseRow& row) {
    if (!row.cell) return TextOf(field);
    QString text;
    if (auto* grid = qobject_cast<vaSpread*>(field)) grid->GetText(row.cell->col, row.cell->row, text);
    return text;
}

// A clerk's edit of a cell: the arrow keys to its row, Tab to its column,
// the keys, Enter.
void TypeIntoCell(vaSpread* grid, const GridCell& cell) {
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 50 && grid->ActiveRow() != cell.row; ++i) press(grid->ActiveRow() < cell.row ? Qt::Key_Down : Qt::Key_Up);
    // Tab from cell to cell: an arrow stays in the text of a cell being typed.
    for (int i = 0; i < 50 && grid->ActiveCol() != cell.col; ++i)
        press(Qt::Key_Tab, grid->ActiveCol() < cell.col ? Qt::NoModifier : Qt::ShiftModifier);
    EXPECT_EQ(grid->ActiveRow(), cell.row) << "the arrow keys do not reach the row";
    EXPECT_EQ(grid->ActiveCol(), cell.col) << "Tab does not reach the column";
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(cell.keys));
    QCoreApplication::processEvents();
    if (cell.enter) press(Qt::Key_Return);
}

class CloseSweep : public WindowSweep {
protected:
    // The button of the window that only closes it: 关闭 or 取消 alone.
    static QWidget* ClosingButton(QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || !IsCommand(w)) continue;
            QString caption;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
            else
                for (const QObject* sibling : w->parentWidget()->children())
                    if (auto* press = qobject_cast<const qv::ctl::vkPressProxy*>(sibling); press && press->widget() == w)
                        caption = press->Caption();
            caption.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
            caption.remove(QLatin1Char('&'));
            caption = caption.trimmed();
            if (caption == QStringLiteral("关闭") || caption == QStringLiteral("取消")) return w;
        }
        return nullptr;
    }
    static bool InWorkspace(const QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }
    static bool Open(const QPointer<QWidget>& window) {
        if (!window) return false;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub->isVisible();
        return window->isVisible();
    }

    // Each way of closing the window, by name.
    std::vector<std::pair<const char*, std::function<void()>>> Ways(const QPointer<QWidget>& window) {
        std::vector<std::pair<const char*, std::function<void()>>> ways;
        if (ClosingButton(window)) ways.emplace_back("关闭", [window] {
            if (QWidget* button = ClosingButton(window)) QTest::mouseClick(button, Qt::LeftButton);
        });
        ways.emplace_back("Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
        ways.emplace_back("Ctrl+F4", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); });
        ways.emplace_back("close box", [window] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->close();
            else if (auto* box = window->findChild<QWidget*>(QStringLiteral("CloseButton1"))) QTest::mouseClick(box, Qt::LeftButton);
            else window->close();
        });
        if (InWorkspace(window)) {
            // Alt+F4 and 退出 reach the main window, which keeps a business window open.
            ways.emplace_back("Alt+F4, 退出", [this] { m_main->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger(); });
        } else {
            ways.emplace_back("Alt+F4", [window] { window->close(); });
        }
        return ways;
    }

    // The window opened, prepared, a value typed into its field.
    QPointer<QWidget> OpenTyped(const CloseRow& row, QWidget*& field) {
        QPointer<QWidget> window = WindowSweep::Open(QString::fromLatin1(row.window));
        field = nullptr;
        if (!window) return window;
        if (row.prepare) row.prepare(window);
        QCoreApplication::processEvents();
        field = FieldOf(window, row.field);
        if (!field) return window;
        m_before = Shown(field, row);
        if (row.cell) {
            if (auto* grid = qobject_cast<vaSpread*>(field)) TypeIntoCell(grid, *row.cell);
        } else {
            field->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        }
        QCoreApplication::processEvents();
        m_typed = Shown(field, row);
        return window;
    }
    // The field shows what was typed.
    bool ShowsTyped(QWidget* field, const CloseRow& row) const {
        const QString shown = Shown(field, row);
        return row.cell ? shown == m_typed && shown != m_before : shown.contains(QLatin1Char('5'));
    }
    // A settlement owing 500.00, picked in the list 新建 shows.
    static void NewReceipt(QWidget* window) {
        s_db->exec(QStringLiteral("Delete From tb_financy_pay"));
        s_db->exec(QStringLiteral("Delete From tb_Financy_Sett"));
        s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(strSettNumb,strSettType,dtmSettTime,strCustom,strUser,"
                                  "dblSettSum,dblPayed,dblWillPay) Values('JS2026120001','维修结算','2026-12-14','张三',"
                                  "'系统管理员',500,0,500)"));
        const int id = s_db->scalar(QStringLiteral("Select max(ID) From tb_Financy_Sett")).toLong();
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("JS2026120001"), id);
        PressNew(window);
    }
    static bool ReceiptOfFive() {
        return s_db->scalar(QStringLiteral("Select count(*) From tb_financy_pay Where curPaySum=5")).toLong() == 1
               && s_db->scalar(QStringLiteral("Select dblWillPay From tb_Financy_Sett")).toText() == QStringLiteral("495");
    }
    // A stock row of the main depot, opened in its editor.
    static void StockRow(QWidget* window) {
        s_db->exec(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName) Values ('P-SWEEP', '机油滤芯')"));
        s_db->exec(QStringLiteral("Insert Into tb_part_StorStru (lngPartID, lngDepoID, strShelf, lngMaxStor, lngMinStor) "
                                  "Values ((Select max(ID) From tb_Dict_Part), 1, 'A1', 50, 5)"));
        const int id = s_db->scalar(QStringLiteral("Select max(ID) From tb_part_StorStru")).toLong();
        static_cast<masterdata::frmEditStorStru*>(window)->setID(id);
    }
    static bool ShelfTyped() {
        return s_db->scalar(QStringLiteral("Select strShelf From tb_part_StorStru Where ID=(Select max(ID) From tb_part_StorStru)"))
            .toTextOrEmpty()
            .contains(QLatin1Char('5'));
    }
    // A repair order in 诊断 with one labour line of 8 hours, a worker
    // given 4 of them.
    static void OrderWithLine() {
        s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,dtmAccept,strRepaType,strCustom,strLicense) "
                                  "Values('WX2026120001',10,'2026-12-14 09:30:00','一般维修','张三','京A12345')"));
        s_db->exec(QStringLiteral("Insert Into tb_Work_Item(work_main_ID,intSerial,strCode,strItem,dblBaseTime,dblAddTime,"
                                  "dblAssiTime) Values((Select max(ID) From tb_Work_Main),1,'BY01','更换机油',8,0.5,8)"));
        s_db->exec(QStringLiteral("Insert Into tb_dict_worker(strCode,strName) Values('W-SWEEP','王师傅')"));
        s_db->exec(QStringLiteral("Insert Into tb_work_worker(lngWorkMainId,work_item_ID,lngSerial,dict_worker_ID,strWkrCode,"
                                  "strWkrName,dtmAssign,dtmFinish,dblGetTime) Values((Select max(ID) From tb_Work_Main),"
                                  "(Select max(ID) From tb_Work_Item),1,(Select max(ID) From tb_dict_worker),'W-SWEEP',"
                                  "'王师傅','2026-12-14','2026-12-14',4)"));
    }
    static int Last(const char* table) {
        return s_db->scalar(QStringLiteral("Select max(ID) From %1").arg(QLatin1String(table))).toLong();
    }
    // The dispatch window's editor of the line, loaded as it loads it.
    static void AssignLine(QWidget* window) {
        auto* editor = static_cast<workshop::frmAssignEdit*>(window);
        editor->setWorkMainID(Last("tb_Work_Main"));
        editor->setItemID(Last("tb_Work_Item"));
        editor->Form_Load();
    }
    static bool HoursTyped() {
        return s_db->scalar(QStringLiteral("Select dblGetTime From tb_work_worker Where ID=?"), {qv::Variant(Last("tb_work_worker"))})
                   .toDouble() == 5;
    }
    // The order handed to the labour window.
    static void LinesOfOrder(QWidget* window) {
        auto order = std::make_unique<records::clsWorkMain>();
        order->GetObjById(Last("tb_Work_Main"));
        auto* lines = static_cast<workshop::frmTimeItem*>(window);
        lines->setReadOnly(false);
        lines->setWorkMain(std::move(order));
    }
    static bool AddedHoursTyped() {
        return s_db->scalar(QStringLiteral("Select dblAddTime From tb_Work_Item Where ID=?"), {qv::Variant(Last("tb_Work_Item"))})
                   .toDouble() == 5;
    }
    // A user of no rights, picked in the tree.
    static void UserOfNoRights() {
        s_db->exec(QStringLiteral("Insert Into tb_sys_user (strCode, strName, strPassword) Values ('zs-sweep', '张三', 'x')"));
        s_db->exec(QStringLiteral("Insert Into tb_sys_userright (intSerial, lngUserId, strModuKey, strModuName, strDesc, "
                                  "blnEnabled) Select intSerial, (Select max(ID) From tb_sys_user), strModuKey, strModuName, "
                                  "strDesc, 0 From tb_sys_userright Where lngUserId=1"));
    }
    static void PickUser(QWidget* window) {
        auto* rights = static_cast<shell::frmUserRight*>(window);
        QTreeWidgetItem* node = rights->UserNode(Last("tb_sys_user"));
        ASSERT_NE(node, nullptr);
        QTreeWidget* tree = rights->tvwUser();
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    static bool RightTicked() {
        return s_db->scalar(QStringLiteral("Select blnEnabled From tb_sys_userright Where lngUserId=? Order By intSerial Limit 1"),
                            {qv::Variant(Last("tb_sys_user"))})
                   .toLong() != 0;
    }
    // A part on the shelves of every depot, brought into its open month
    // (a depot never opened opens in today's), with the stock and its
    // ledger row written together.
    static void PartToCount() {
        s_db->together([] {
            s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2026, intCurrMont=12 Where coalesce(intCurrYear, 0)=0"));
            s_db->exec(QStringLiteral("Insert Into tb_dict_part (strCode,strName,strUnit) Values ('P-COUNT','火花塞','只')"));
            s_db->exec(QStringLiteral("Insert Into tb_Part_StorStru (lngPartID,lngDepoID,dblQuanLeft,curPricCost,strShelf,"
                                      "strUnit,blnIsUse) Select (Select max(ID) From tb_dict_part), ID, 3, 2, 'A1', '只', 1 "
                                      "From tb_sys_Depot"));
            s_db->exec(QStringLiteral("Insert Into tb_Part_IOS (lngPartID,lngDepoId,intCurrYear,intCurrMonth,dblQuanInit,"
                                      "dblQuanLeft,dblQuanFact) Select (Select max(ID) From tb_dict_part), ID, intCurrYear, "
                                      "intCurrMont, 3, 3, 0 From tb_sys_Depot"));
        });
    }
    static bool CountTyped() {
        return s_db->scalar(QStringLiteral("Select count(*) From tb_Part_IOS Where dblQuanFact=5")).toLong() == 1;
    }
    // The reminder counted in days after the settlement: the day count is
    // the field typed, the reminder's words left empty.
    static void DaysAfter(QWidget* window) {
        auto* notice = static_cast<frmNotice*>(window);
        notice->optDate[1]->setValue(true);
        notice->optDate_Click(1);
    }
    static void PressNew(QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>())
            if (NameOf(w) == QLatin1String("cmdNew") && w->isEnabled()) QTest::mouseClick(w, Qt::LeftButton);
    }
    bool Asked(Typed typed = Typed::Asks) const {
        for (const auto& call : m_script.calls())
            if (call.message == (typed == Typed::AsksToLeave ? LeaveQuestion : Question)) return true;
        return false;
    }

    // Every registered window: what typing into it keeps, and what it shows first.
    static const std::vector<CloseRow>& Rows();

    QString m_before;   // the field before the typing
    QString m_typed;    // and after it
};


const char* const Search = "its box searches or chooses; nothing typed is stored";
const char* const Condition = "its boxes are a query's conditions; nothing typed is stored";

const std::vector<CloseRow>& CloseSweep::Rows() {
    static const std::vector<CloseRow> rows = {
        {"frmAbout", Typed::NoField, "the about box"},
        {.window = "frmAccept", .typed = Typed::Asks, .why = "", .prepare = &PressNew, .refusal = "选择维修类型"},
        {"frmAide", Typed::NoField, "the progress window"},
        {"frmAnalAccept", Typed::NoField, "its conditions are dates and choices"},
        {"frmAnalPartIn", Typed::NoField, "its conditions are dates and choices"},
        {"frmAnalPartOut", Typed::NoField, "its conditions are dates and choices"},
        {"frmAnalRepair", Typed::NoField, "its conditions are dates and choices"},
        {"frmAssignEdit", Typed::AsksToLeave, "", "spdWorker", &AssignLine, &HoursTyped, &OrderWithLine, GridCell{1, 7}},
        {"frmAssignWorker", Typed::NoField, "a list of the order's assignments"},
        {"frmBillDeta", Typed::NoField, "a document opens from its list"},
        {"frmBillList", Typed::NoField, "a list of documents"},
        {.window = "frmBillShape", .typed = Typed::Asks, .why = "", .refusal = "请选择制单人。"},
        {"frmChangePW", Typed::Nothing, "a password dialog never keeps a password by a question on closing"},
        {"frmCheckRpt", Typed::Asks, "", "spdList", nullptr, &CountTyped, &PartToCount, GridCell{1, 10}},
        {.window = "frmEditAbort", .typed = Typed::Asks, .why = "", .refusal = "请填写故障描述内容。"},
        {.window = "frmEditAuto", .typed = Typed::Asks, .why = "", .refusal = "请填写车主名称。"},
        {.window = "frmEditFee", .typed = Typed::Asks, .why = "", .refusal = "确定要将实收金额修改为5.00元吗？"},
        {.window = "frmEditItem", .typed = Typed::Asks, .why = "", .refusal = "请填写维修项目类型。"},
        {.window = "frmEditModel", .typed = Typed::Asks, .why = "", .refusal = "请填写车系。"},
        {.window = "frmEditNotice", .typed = Typed::Asks, .why = "", .refusal = "请输入车主名称。"},
        {.window = "frmEditOtheCost", .typed = Typed::Asks, .why = "", .refusal = "请填写收费项目名称。"},
        {.window = "frmEditOwner", .typed = Typed::Asks, .why = "", .refusal = "请填写客户类型。"},
        {.window = "frmEditPart", .typed = Typed::Asks, .why = "", .refusal = "请填写配件名称。"},
        {.window = "frmEditProv", .typed = Typed::Asks, .why = "", .refusal = "请填写供应商名称。"},
        {.window = "frmEditRevisit", .typed = Typed::Asks, .why = "", .refusal = "请选择回访的客户!"},
        {.window = "frmEditSetup", .typed = Typed::Asks, .why = "", .refusal = "“仓库名称：”请填写。"},
        {"frmEditStorStru", Typed::Asks, "", "txtShelf", &StockRow, &ShelfTyped},
        {.window = "frmEditUser", .typed = Typed::Asks, .why = "", .refusal = "请输入用户名称。"},
        {.window = "frmEditWorker", .typed = Typed::Asks, .why = "", .refusal = "请选择员工工种。"},
        {"frmGetDepot", Typed::NoField, "a choice of depot"},
        {"frmListDict", Typed::Nothing, Search},
        {"frmLogin", Typed::Nothing, "the password is checked, never stored; 取消 ends the program"},
        {"frmMDI", Typed::NoField, "the main window"},
        {"frmMonthCheck", Typed::NoField, "a command on a date"},
        {.window = "frmNotice", .typed = Typed::Asks, .why = "", .prepare = &DaysAfter, .refusal = "请填写提醒内容。"},
        {"frmNoticeList", Typed::NoField, "a list of reminders"},
        {"frmPageSetup", Typed::Asks, ""},
        {"frmPay", Typed::Asks, "", "txtPaySum", &NewReceipt, &ReceiptOfFive},
        {"frmPrintDlg", Typed::NoField, "a print job's choices"},
        {"frmPrtAssi", Typed::NoField, "a print job's choices"},
        {"frmPrtValuDlg", Typed::NoField, "a print job's choices"},
        {"frmQryAbort", Typed::Nothing, Search},
        {"frmQryAuto", Typed::Nothing, Search},
        {"frmQryDepot", Typed::Nothing, Search},
        {"frmQryModel", Typed::Nothing, Search},
        {"frmQryOther", Typed::Nothing, Search},
        {"frmQryOwner", Typed::Nothing, Search},
        {"frmQryPart", Typed::Nothing, Search},
        {"frmQryPay", Typed::Nothing, Search},
        {"frmQryProvider", Typed::Nothing, Search},
        {"frmQrySett", Typed::Nothing, Search},
        {"frmQryTimeItem", Typed::Nothing, Search},
        {"frmQryValue", Typed::Nothing, Search},
        {"frmQryWorkMain", Typed::Nothing, Search},
        {"frmRevisit", Typed::Nothing, Condition},
        {"frmRptAccept", Typed::NoField, "its conditions are dates as it opens"},
        {"frmRptCountIn", Typed::NoField, "its conditions are dates"},
        {"frmRptCountOut", Typed::NoField, "its conditions are dates"},
        {"frmRptIOS", Typed::NoField, "its conditions are a month"},
        {"frmRptPartIn", Typed::NoField, "its conditions are dates as it opens"},
        {"frmRptPartOut", Typed::NoField, "its conditions are dates as it opens"},
        {"frmRptPartSale", Typed::Nothing, Condition},
        {"frmRptPay", Typed::NoField, "its conditions are dates as it opens"},
        {"frmRptSett", Typed::NoField, "its conditions are dates as it opens"},
        {"frmRptStock", Typed::Nothing, Condition},
        {"frmRptTimeItem", Typed::NoField, "its conditions are dates as it opens"},
        {"frmRptWill", Typed::NoField, "its conditions are dates as it opens"},
        {"frmRptWorkerTime", Typed::Nothing, Condition},
        {"frmSetStorStru", Typed::Nothing, Search},
        {"frmSettlement", Typed::NoField, "nothing to type until an order is opened"},
        {"frmSetup", Typed::Nothing, "a read-only list; its rows are typed in its editor", "spdList", nullptr, nullptr,
         nullptr, GridCell{1, 2, "5", false}},
        {"frmSpdPreview", Typed::NoField, "the print preview"},
        {"frmStockAlarn", Typed::NoField, "a list of stock alarms"},
        {.window = "frmSystemConfig", .typed = Typed::Asks, .why = "", .refusal = "维修厂名称缩写不能为空。"},
        {"frmTimeItem", Typed::AsksToLeave, "", "spdList", &LinesOfOrder, &AddedHoursTyped, nullptr, GridCell{1, 9}},
        {"frmUserRight", Typed::Asks, "", "spdRight", &PickUser, &RightTicked, &UserOfNoRights, GridCell{1, 5, " "}},
        {.window = "frmValue", .typed = Typed::Asks, .why = "", .prepare = &PressNew, .refusal = "选择维修类型"},
    };
    return rows;
}

TEST_F(CloseSweep, NoWayOfClosingThrowsTypedInputAway) {
    std::map<QString, const CloseRow*> byName;
    for (const CloseRow& row : Rows()) byName[QString::fromLatin1(row.window)] = &row;
    EXPECT_EQ(QStringList(common::RegisteredWindows()).size(), int(byName.size())) << "a registered window without a row";
    for (const QString& name : common::RegisteredWindows()) {
        SCOPED_TRACE(name.toStdString());
        const auto found = byName.find(name);
        if (found == byName.end()) {
            ADD_FAILURE() << "no row";
            continue;
        }
        const CloseRow& row = *found->second;
        SCOPED_TRACE(row.why);
        m_script.clear();
        if (row.seed) row.seed();
        QWidget* field = nullptr;
        QPointer<QWidget> window = OpenTyped(row, field);
        if (!window) {
            ADD_FAILURE() << "does not open";
            continue;
        }
        if (row.typed == Typed::NoField) {
            EXPECT_EQ(field, nullptr) << NameOf(field).toStdString();
            Close(window);
            continue;
        }
        ASSERT_NE(field, nullptr);
        if (row.typed == Typed::Nothing) {
            // A read-only list takes no typing; a search box shows what was typed.
            if (row.cell) {
                EXPECT_EQ(m_typed, m_before) << "the list took typing";
            } else {
                ASSERT_TRUE(ShowsTyped(field, row));
            }
            m_script.clear();
            Ways(window)[1].second();   // Esc
            QCoreApplication::processEvents();
            EXPECT_FALSE(Asked());
            EXPECT_FALSE(Open(window)) << "Esc";
            Close(window);
            continue;
        }
        ASSERT_TRUE(ShowsTyped(field, row)) << Shown(field, row).toStdString();
        const bool leave = row.typed == Typed::AsksToLeave;
        // Each way asks; 取消 (the box closed; 否 to leaving) keeps the window with what was typed.
        for (const auto& [way, close] : Ways(window)) {
            SCOPED_TRACE(way);
            m_script.clear();
            close();
            QCoreApplication::processEvents();
            if (InWorkspace(window) && QLatin1String(way).startsWith(QLatin1String("Alt+F4"))) {
                ASSERT_EQ(m_script.calls().size(), 1u);
                EXPECT_EQ(m_script.calls()[0].message, RefusedExit);
            } else {
                EXPECT_TRUE(Asked(row.typed));
            }
            ASSERT_TRUE(Open(window));
            EXPECT_TRUE(ShowsTyped(field, row));
            if (window->isWindow()) window->activateWindow();
            else m_main->activateWindow();
            field->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
        }
        // 否 (是 to leaving) closes, nothing stored.
        m_script.clear();
        m_script.answer(leave ? 6 : 7);
        Ways(window).front().second();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Asked(row.typed));
        EXPECT_FALSE(Open(window)) << (leave ? "是" : "否");
        if (row.stored) {
            EXPECT_FALSE(row.stored());
        }
        Close(window);
        if (leave) continue;
        // 是 saves and closes, or stays with the refusal the save gave.
        window = OpenTyped(row, field);
        ASSERT_TRUE(window && field);
        m_script.clear();
        m_script.answer(6);
        Ways(window).front().second();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Asked());
        if (row.refusal) {
            // Refused, the window stays with what was typed, to be put right.
            QStringList said;
            for (const auto& call : m_script.calls()) said << call.message;
            EXPECT_TRUE(said.contains(QString::fromUtf8(row.refusal))) << said.join(u'|').toStdString();
            EXPECT_TRUE(Open(window)) << "closed after 是 was refused: what was typed is lost";
        }
        if (Open(window)) {
            EXPECT_GE(m_script.calls().size(), 2u) << "是 neither saved nor said why";
            EXPECT_TRUE(ShowsTyped(field, row));
        }
        if (row.stored) {
            EXPECT_TRUE(row.stored()) << "是";
            EXPECT_FALSE(Open(window)) << "是";
        }
        Close(window);
    }
}

// The columns of a window that stores what is typed whose cells take a
// letter, by window and heading: a text (a code that is looked up, a name,
// a remark) or a date (its cell a date cell once the cursor enters it by
// the keys). Every other column a clerk types into is stored as a number.
const QStringList TextColumns = {
    QStringLiteral("frmAccept 故障描述"),     QStringLiteral("frmAccept 项目代码"),
    QStringLiteral("frmAccept 主修人"),       QStringLiteral("frmAssignEdit 工人代码"),
    QStringLiteral("frmAssignEdit 派工日期"), QStringLiteral("frmAssignEdit 完工日期"),
    QStringLiteral("frmTimeItem 项目代码"),   QStringLiteral("frmValue 故障描述"),
    QStringLiteral("frmValue 项目代码"),
};

// The columns of figures whose cells take a minus, by window and heading:
// where a negative figure is a business fact (the additional hours of an
// estimate's or an order's labour line may take hours off the labour
// item's norm, down to none). Hours, quantities, prices, amounts and
// counts are none below zero anywhere else.
const QStringList NegativeColumns = {
    QStringLiteral("frmAccept 附加工时"),
    QStringLiteral("frmTimeItem 附加工时"),
    QStringLiteral("frmValue 附加工时"),
};

// Every cell a clerk types into, in every window showing its records as the
// close sweep opens it: a letter is taken only in a column of texts; in a
// column stored as a number the number reader refuses it with words and
// the cell keeps its figure. A column that takes the letter instead (read
// later by Val, as 0) is named with its window. A minus, typed or pasted,
// is refused the same way in a column of figures unless a negative is a
// business fact there.
TEST_F(CloseSweep, ACellTakesALetterOnlyInAColumnOfTexts) {
    qv::test::PickListScript picks;   // a code typed finds nothing, at once
    int swept = 0;
    QStringList texts, negatives;
    for (const CloseRow& row : Rows()) {
        if (row.typed == Typed::NoField || row.typed == Typed::Nothing) continue;   // nothing typed is stored
        const QString name = QString::fromLatin1(row.window);
        SCOPED_TRACE(row.window);
        m_script.clear();
        if (row.seed) row.seed();
        QPointer<QWidget> window = WindowSweep::Open(name);
        if (!window) continue;   // the close sweep names it
        if (row.prepare) row.prepare(window);
        QCoreApplication::processEvents();
        for (vaSpread* grid : window->findChildren<vaSpread*>()) {
            const auto& settings = grid->model().settings();
            if (!grid->isVisible() || !grid->isEnabled() || grid->model().maxRows() < 1
                || settings.operationMode != grid::OpModeNormal)
                continue;
            const int r = std::max(1, grid->ActiveRow());
            for (int col = 1; col <= grid->model().maxCols() && window; ++col) {
                const grid::CellStyle& style = grid->model().style(r, col);
                if ((style.cellType != grid::CellTypeEdit && !style.isNumber()) || (style.locked && settings.protect)
                    || grid->model().colHidden(col))
                    continue;
                const QString where = name + u' ' + grid->model().text(0, col).trimmed();
                SCOPED_TRACE(where.toStdString());
                ++swept;
                const QString held = grid->model().text(r, col);
                grid->setFocus();
                grid->SetActiveCell(col, r);
                QCoreApplication::processEvents();
                // A cell that becomes a date as the cursor enters it keeps a date's rule.
                const int entered = grid->model().style(r, col).cellType;
                if (entered != grid::CellTypeEdit && !grid->model().style(r, col).isNumber()) continue;
                int changes = 0;
                const auto counting = QObject::connect(grid, &vaSpread::Change, [&changes] { ++changes; });
                m_script.clear();
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
                if (grid->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QCoreApplication::processEvents();
                QObject::disconnect(counting);
                if (TextColumns.contains(where)) {
                    texts << where;
                    EXPECT_GT(changes, 0) << "a column of texts refuses a letter";
                } else {
                    EXPECT_EQ(changes, 0) << "takes a letter: a figure stored as a number is read by the number reader";
                    EXPECT_FALSE(SaidOnce().empty()) << "refused without a word";
                    EXPECT_EQ(grid->model().text(r, col), held);
                }
                grid->model().setText(r, col, held);
                if (TextColumns.contains(where) || !window) continue;
                for (bool pasted : {false, true}) {
                    SCOPED_TRACE(pasted ? "-5 pasted" : "-5 typed");
                    if (grid->IsEditing()) grid->SetEditing(false);
                    grid->model().setText(r, col, held);
                    int minus = 0;
                    const auto told = QObject::connect(grid, &vaSpread::Change, [&minus] { ++minus; });
                    m_script.clear();
                    grid->setFocus();
                    grid->SetActiveCell(col, r);
                    QCoreApplication::processEvents();
                    if (pasted) {
                        // Over the whole text of the cell's open box, opened as the grid
                        // opens it (a window's F2 may be a command of its own).
                        grid->SetEditing(true);
                        for (auto* box : grid->findChildren<QLineEdit*>()) {
                            if (!box->isVisible()) continue;
                            box->setFocus();
                            box->selectAll();
                            QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
                            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                        }
                    } else {
                        TypeKeys(QApplication::focusWidget(), QStringLiteral("-5"));
                    }
                    QCoreApplication::processEvents();
                    if (window && grid->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    QCoreApplication::processEvents();
                    QObject::disconnect(told);
                    if (NegativeColumns.contains(where)) {
                        negatives << where;
                        EXPECT_GT(minus, 0) << "a negative that is a business fact refused";
                    } else {
                        EXPECT_EQ(minus, 0) << "takes a minus where a negative figure is no business fact";
                        EXPECT_FALSE(SaidOnce().empty()) << "a minus refused without a word";
                        EXPECT_EQ(grid->model().text(r, col), held);
                    }
                }
                grid->model().setText(r, col, held);
            }
        }
        m_script.clear();
        Close(window);
    }
    EXPECT_GT(swept, 0);
    texts.removeDuplicates();
    EXPECT_EQ(texts, TextColumns) << "a column of texts no longer typed into";
    negatives.removeDuplicates();
    EXPECT_EQ(negatives, NegativeColumns) << "a column taking a negative no longer typed into";
}

// ---- the event boundary ----

// Every handler of every window ends at the event boundary: each connection
// into the window, or into an object of the window's own within it, runs its
// handler through the guard (qv::ui::Connect), never straight from Qt's
// delivery of the signal. Qt's connections among its own parts, and a
// control's to itself (its events end at its own guard), are no window's
// handlers. The main window is swept as well.
class HandlerSweep : public WindowSweep {
protected:
    void SetUp() override {
        qv::ui::NoteGuardedConnections(true);
        WindowSweep::SetUp();
    }
    void TearDown() override {
        WindowSweep::TearDown();
        qv::ui::NoteGuardedConnections(false);
    }

    // The senders of the connections into receiver, as Qt lists them, but
    // for those into a slot Qt's own class of it declares (a view's scroll
    // bars into the view's private slots).
    static QStringList SendersInto(const QObject* receiver) {
        static QStringList* lines = nullptr;
        QStringList dumped;
        lines = &dumped;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& line) { lines->append(line.trimmed()); });
        receiver->dumpObjectInfo();
        qInstallMessageHandler(previous);
        lines = nullptr;
        const qsizetype in = dumped.indexOf(QStringLiteral("SIGNALS IN"));
        QStringList senders;
        for (qsizetype i = in + 1; in >= 0 && i < dumped.size(); ++i) {
            if (!dumped[i].startsWith(QStringLiteral("<-- "))) continue;
            const QString slot = dumped[i].section(u' ', 2);
            const QMetaObject* declared = receiver->metaObject();
            const QByteArray signature = slot.toLatin1();
            while (declared && declared->indexOfMethod(signature) >= 0
                   && declared->superClass() && declared->superClass()->indexOfMethod(signature) >= 0)
                declared = declared->superClass();
            if (declared && declared->indexOfMethod(signature) >= 0 && !WindowsOwn(declared->className())) continue;
            senders << dumped[i].mid(4);
        }
        return senders;
    }
    // An object whose handlers the window's own code connects: not one of
    // Qt's, nor a control's or the grid's (whose events end at their guards).
    static bool WindowsOwn(const char* className) {
        static const QRegularExpression below(QStringLiteral("^(Q[A-Z]|qv::|vaSpread$|SpreadModel$)"));
        return !below.match(QString::fromLatin1(className)).hasMatch();
    }
    // "receiver: senders" for each object of root's own with a handler
    // connected past the guard.
    static QStringList Unguarded(QObject* root) {
        QList<QObject*> objects{root};
        objects << root->findChildren<QObject*>();
        QStringList found;
        for (const QObject* object : std::as_const(objects)) {
            if (!WindowsOwn(object->metaObject()->className())) continue;
            const QStringList senders = SendersInto(object);
            if (senders.size() > qv::ui::GuardedConnectionsInto(object))
                found << QStringLiteral("%1 %2 (%3 of %4 guarded): %5")
                             .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName())
                             .arg(qv::ui::GuardedConnectionsInto(object))
                             .arg(senders.size())
                             .arg(senders.join(QStringLiteral(", ")));
        }
        return found;
    }
};

TEST_F(HandlerSweep, EveryHandlerOfEveryWindowEndsAtTheEventBoundary) {
    EXPECT_EQ(Unguarded(m_main.get()).join(u'\n').toStdString(), "") << "the main window";
    EachWindow([&](const QString&, QWidget* window) { EXPECT_EQ(Unguarded(window).join(u'\n').toStdString(), ""); },
               true);
}

} // namespace
