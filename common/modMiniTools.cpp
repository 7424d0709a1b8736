// modMiniTools: waiting cursor, value kinds, lists, clearing controls,
// dictionary code checks, dates, colours and window helpers.

#include "common/modMiniTools.h"

#include "common/modCommon.h"
#include "platform/ui/EventBoundary.h"
#include "records/EntryInUse.h"
#include "records/modGlobals.h"

#include "platform/com/ControlHost.h"
#include "platform/db/DbError.h"
#include "platform/ui/FirstInput.h"
#include "platform/ui/OleColor.h"
#include "platform/value/Clock.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <unordered_set>

namespace modMiniTools {

namespace {

int g_waitDepth = 0;

[[noreturn]] void ThrowNoRecordset() {
    throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

// Members of a placed control reached by name, so any control that has
// them will do (the two drop-down lists share AddItem, ItemData, ...).
qv::DispId Member(qv::com::HostedControl* control, const QString& name) {
    const qv::DispId id = control && control->dispatch() ? control->dispatch()->GetIDOfName(name) : qv::DISPID_UNKNOWN;
    if (id == qv::DISPID_UNKNOWN) throw qv::ValueError(438, QStringLiteral("对象不支持该属性或方法"));
    return id;
}

qv::Variant Get(qv::com::HostedControl* control, const QString& name, qv::Args index = {}) {
    return control->get(Member(control, name), std::move(index));
}

void Put(qv::com::HostedControl* control, const QString& name, const qv::Variant& value) {
    control->put(Member(control, name), value);
}

QString TagOf(const QObject* control) {
    if (auto* host = qobject_cast<const qv::com::HostedControl*>(control)) return host->tag();
    return control->property("Tag").toString();
}

void Disable(QObject* control) {
    if (auto* host = qobject_cast<qv::com::HostedControl*>(control)) {
        // The drop-down lists call the property Enable.
        for (const char* name : {"Enabled", "Enable"}) {
            const qv::DispId id = host->dispatch() ? host->dispatch()->GetIDOfName(QLatin1String(name)) : qv::DISPID_UNKNOWN;
            if (id != qv::DISPID_UNKNOWN) {
                host->put(id, qv::Variant(false));
                return;
            }
        }
        if (host->widget()) host->widget()->setEnabled(false);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setEnabled(false);
    }
}

} // namespace

// ---- today ----

QDate Today() { return qv::Now().date(); }

// The clock stands at the start of the day: a print's time is the same on
// every run.
void SetToday(std::optional<QDate> date) {
    qv::FixNow(date ? std::optional<QDateTime>(date->startOfDay()) : std::nullopt);
}

// ---- windows ----

bool ActivateChildByTag(const QString& name) {
    // Only children of the main window count: dialogs and the main window
    // itself are never brought forward here.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QMdiArea* area : top->findChildren<QMdiArea*>()) {
            for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
                QWidget* child = sub->widget();
                if (!child || child->objectName() == QLatin1String("frmMDI")) continue;
                if (child->property("Tag").toString() == name) {
                    ShowToFront(child);
                    return true;
                }
            }
        }
    }
    return false;
}

void ShowToFront(QWidget* window) {
    if (!window) return;
    window->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        sub->show();
        sub->raise();
    }
    window->raise();
    FocusChild(window);
}

namespace {

GridClearer& gridClearer() {
    static GridClearer clearer;
    return clearer;
}

// Where a workspace child had the focus when another child was brought
// forward. A maximised child handing over to another is hidden for a moment
// and loses its own record of it: a hidden focus moves on to the next
// control, and the deactivated frame clears it. `after` is what the child
// holds once that is over; while it still holds that, `kept` is where the
// user left it. Once the child is active again by any way, the focus it
// gets is its own again.
class LeftFocus : public QObject {
public:
    LeftFocus(QWidget* window, QMdiSubWindow* sub, QWidget* kept) : QObject(window), kept(kept) {
        qv::ui::Connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
            if (active == sub) deleteLater();
        });
    }
    static LeftFocus* of(const QWidget* window) {
        for (QObject* child : window->children())
            if (auto* left = dynamic_cast<LeftFocus*>(child)) return left;
        return nullptr;
    }
    QPointer<QWidget> kept;
    QPointer<QWidget> after;
};

// The control `window` last had the focus on.
QWidget* LastFocus(const QWidget* window) {
    if (const LeftFocus* left = LeftFocus::of(window); left && window->focusWidget() == left->after)
        return left->kept;
    return window->focusWidget();
}

// The control a window's keys start from: the one it last focused (or,
// when that is hidden or disabled, such as a grid's closed cell editor, the
// control around it), else its first input, else the first in tab order;
// the window itself when it has none.
QWidget* FocusTarget(QWidget* window) {
    const auto takes = [window](QWidget* w, Qt::FocusPolicy policy) {
        return w && w != window && window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled()
               && (w->focusPolicy() & policy);
    };
    for (QWidget* last = LastFocus(window); last && last != window; last = last->parentWidget())
        if (takes(last, Qt::ClickFocus) || takes(last, Qt::TabFocus)) return last;
    if (QWidget* first = qv::ui::FirstInput(window)) return first;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (takes(w, Qt::TabFocus)) return w;
    return window;
}

void ApplyFocus(QWidget* window) {
    // Chosen first: activating the frame moves the focus by its own rules.
    QWidget* target = FocusTarget(window);
    delete LeftFocus::of(window);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (sub) {
        if (QMdiArea* area = sub->mdiArea()) {
            QMdiSubWindow* before = area->activeSubWindow();
            const QPointer<QWidget> other = before && before != sub ? before->widget() : nullptr;
            if (other) {
                delete LeftFocus::of(other);
                new LeftFocus(other, before, other->focusWidget());
            }
            area->setActiveSubWindow(sub);
            if (other)
                if (LeftFocus* left = LeftFocus::of(other)) left->after = other->focusWidget();
        }
    }
    // A window without a control that takes the focus: its frame holds it,
    // so its keys still reach it.
    if (target == window && window->focusPolicy() == Qt::NoFocus && sub) target = sub;
    target->setFocus(Qt::OtherFocusReason);
}

// Once: when the main window becomes active again, the child gets the
// focus back after the activation has restored the focus of before.
class RefocusOnActivation : public QObject {
public:
    RefocusOnActivation(QWidget* top, QWidget* child) : QObject(top), m_child(child) {
        top->installEventFilter(this);
        // Only the activation that follows at once counts; a later one is
        // the user's own.
        QTimer::singleShot(1000, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            QPointer<QWidget> child = m_child;
            QTimer::singleShot(0, [child] {
                if (child && child->isVisible()) ApplyFocus(child);
            });
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> m_child;
};

} // namespace

void FocusChild(QWidget* window) {
    if (!window) return;
    ApplyFocus(window);
    QWidget* top = window->window();
    if (!top->isActiveWindow() && !QApplication::activeModalWidget()) {
        static QPointer<QObject> pending;
        delete pending;
        pending = new RefocusOnActivation(top, window);
        top->activateWindow();
    }
}

void CenterForm(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    window->move(area.width() / 2 - window->frameGeometry().width() / 2,
                 area.height() / 2 - window->frameGeometry().height() / 2);
}

void RefocusByKeys() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return;
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(focused, &back);
    QWidget* now = QApplication::focusWidget();
    QKeyEvent forth(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(now ? now : focused, &forth);
    QCoreApplication::processEvents();
}

// ---- waiting cursor ----

void BeginWait() {
    if (g_waitDepth++ == 0) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWait() {
    if (g_waitDepth == 0) return;
    if (--g_waitDepth == 0) QApplication::restoreOverrideCursor();
}

int WaitDepth() { return g_waitDepth; }

// ---- values ----

std::int32_t FieldKindOfVarType(std::int32_t varType) {
    if (varType >= 2 && varType <= 6) return 3;   // WwLong: 16/32-bit, single, double, currency
    if (varType == 11) return 10;                  // WwLogic
    return 1;                                      // WwText
}

qv::Variant FormatTimeStamp(const QString& dateTime) {
    const std::optional<QDateTime> value = qv::ParseDate(dateTime);
    if (!value) return qv::Variant(dateTime);
    return qv::Variant(qv::DateTimeText(*value));
}

QString MonthEndDate(std::int32_t year, std::int32_t month) {
    if (year == 0 || month == 0) {
        year = Today().year();
        month = Today().month();
    }
    const QString stem = QString::number(year) + QLatin1Char('-') +
                         (month >= 0 && month < 10 ? QStringLiteral("0") : QString()) + QString::number(month) +
                         QLatin1Char('-');
    for (int day = 31; day >= 27; --day)
        if (QDate::isValid(year, month, day)) return stem + QString::number(day);
    return stem + QStringLiteral("31");
}

std::int32_t ColorOfIndex(std::int32_t index) { return qv::ui::ColorOfIndex(index); }

// ---- tables ----

qv::Variant GetFieldById(std::int32_t id, const QString& tableName, const QString& columnName) {
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select ") + columnName + QStringLiteral(" FROM ") + tableName +
                                         QStringLiteral(" Where ID = ?"),
                                     vkStore::WwForwardReadOnly, {qv::Variant(id)});
    if (!rs) ThrowNoRecordset();
    if (rs->Eof()) return qv::Variant(QString());
    return rs->Value(0);
}

bool IsCodeFree(std::int32_t kind, const QString& code, std::int32_t ignoreId) {
    static const char* const kTables[] = {
        "tb_Dict_Abort",   "tb_Dict_Item",    "tb_Dict_OtheCost", "tb_Dict_Part",    "tb_Dict_Worker",
        "tb_Client_Auto",  "tb_Client_Owner", "tb_sys_model",     "tb_dict_provide", "tb_sys_user",
    };
    if (kind < 1 || kind > 10)
        throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数: 字典类型 %1").arg(kind));
    const QString table = QLatin1String(kTables[kind - 1]);
    const QString trimmed = code.trimmed();

    qv::ComPtr<qdb::Recordset> rs;
    if (ignoreId == 0)
        rs = gobjDataAccess->CreaRS(QStringLiteral("Select strCode From ") + table + QStringLiteral(" Where  strCode=?"),
                                    vkStore::WwForwardReadOnly, {qv::Variant(trimmed)});
    else
        rs = gobjDataAccess->CreaRS(QStringLiteral("Select strCode From ") + table +
                                        QStringLiteral(" Where  ID<>? And strCode=?"),
                                    vkStore::WwForwardReadOnly, {qv::Variant(ignoreId), qv::Variant(trimmed)});
    if (!rs) ThrowNoRecordset();
    return rs->Eof();
}

bool DeleteById(const QString& tableName, std::int32_t id) {
    // An entry other records name is refused in one box; the database object
    // reports a refused delete with its own box. Neither is a deletion.
    return records::DeleteEntry(tableName, id);
}

qv::ComPtr<qdb::Recordset> FilteredDictRecordSet(qdb::Recordset* rs, const QString& filter) {
    std::optional<qv::Variant> oldFilter;
    try {
        if (!rs) ThrowNoRecordset();
        oldFilter = rs->Filter();
        rs->SetFilter(qv::Variant(filter));

        // The copy is built in memory: same fields, the rows the filter lets through.
        qv::ComPtr<qdb::Recordset> copy = qdb::NewRecordset();
        const int fields = rs->FieldCount();
        for (int i = 0; i < fields; ++i) copy->AppendField(rs->FieldName(i), rs->FieldTypeOf(i));
        if (rs->RecordCount() > 0) {
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                copy->AddNew();
                for (int i = 0; i < fields; ++i) copy->SetValue(i, rs->Value(i));
                copy->Update();
            }
        }
        if (copy->RecordCount() > 0) copy->MoveFirst();

        const QString previous = oldFilter->toTextOrEmpty();
        rs->SetFilter(previous == QLatin1String("0") ? qv::Variant(QString()) : *oldFilter);
        return copy;
    } catch (const std::exception& e) {
        int number = 0;
        QString description = QString::fromStdString(e.what());
        if (auto* error = dynamic_cast<const qv::ValueError*>(&e)) {
            number = error->number();
            description = error->description();
        }
        // Give the source its own filter back if it still takes it.
        if (rs && oldFilter) {
            try {
                const QString previous = oldFilter->toTextOrEmpty();
                rs->SetFilter(previous == QLatin1String("0") ? qv::Variant(QString()) : *oldFilter);
            } catch (const std::exception&) {
            }
        }
        modCommon::ShowMessage(QStringLiteral("错误号:") + QString::number(number) + QStringLiteral("\r\n错误描述:") +
                                   description + QStringLiteral("\r\nIn: Global.FilteredDictRecordSet"),
                               16);
        return {};
    }
}

// ---- lists ----

void FillList(qv::com::HostedControl* list, const QString& tableName, const QString& textColumn,
              const QString& idColumn, const QString& condition, const QString& order,
              const std::vector<qv::Variant>& params) {
    QString sql;
    if (idColumn.isEmpty()) {
        sql = QStringLiteral("Select ") + textColumn + QStringLiteral(" From ") + tableName;
        if (!condition.isEmpty()) sql += QStringLiteral(" Where ") + condition;
    } else {
        sql = QStringLiteral("Select ") + textColumn + QLatin1Char(',') + idColumn + QStringLiteral(" From ") +
              tableName + QStringLiteral(" Where 1=1 ");
        if (!condition.isEmpty()) sql += QStringLiteral("And ") + condition;
    }
    if (!order.isEmpty()) sql += QStringLiteral(" Order by ") + order;

    auto rs = gobjDataAccess->CreaRS(sql, vkStore::WwForwardReadOnly, params);
    if (!rs) ThrowNoRecordset();
    const qv::DispId addItem = Member(list, QStringLiteral("AddItem"));
    for (; !rs->Eof(); rs->MoveNext()) {
        list->call(addItem, qv::Args{qv::Variant(rs->Value(0).toTextOrEmpty())});
        if (!idColumn.isEmpty()) {
            const qv::Variant index = Get(list, QStringLiteral("NewIndex"));
            list->call(Member(list, QStringLiteral("SetItemData")), qv::Args{index, qv::Variant(rs->Value(1).toLong())});
        }
    }
}

namespace {
// What FillInUseList filled a list from: the table, the text column and the
// id column, kept on the list for the entry a record names later.
const char* const InUseListSource = "qorvaneInUseListSource";
} // namespace

void FillInUseList(qv::com::HostedControl* list, const QString& tableName, const QString& textColumn,
                   const QString& idColumn, const QString& condition, const QString& order,
                   const std::vector<qv::Variant>& params) {
    const QString inUse = records::InUseOnly();
    FillList(list, tableName, textColumn, idColumn,
             condition.isEmpty() ? inUse : QStringLiteral("(") + condition + QStringLiteral(") And ") + inUse, order, params);
    list->setProperty(InUseListSource, QStringList{tableName, textColumn, idColumn});
}

std::int32_t IndexOfItemData(qv::com::HostedControl* list, std::int32_t value) {
    const std::int32_t count = Get(list, QStringLiteral("ListCount")).toLong();
    const qv::DispId itemData = Member(list, QStringLiteral("ItemData"));
    for (std::int32_t i = 0; i < count; ++i)
        if (list->get(itemData, qv::Args{qv::Variant(i)}).toLong() == value) return i;
    const QStringList source = list->property(InUseListSource).toStringList();
    if (source.size() != 3 || value == 0) return -1;
    // The names are the program's own, given to FillInUseList.
    auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select ") + source[1] + QStringLiteral(" From ") + source[0]
                                         + QStringLiteral(" Where ") + source[2] + QStringLiteral("=?"),
                                     vkStore::WwForwardReadOnly, {qv::Variant(value)});
    if (!rs || rs->Eof()) return -1;
    list->call(Member(list, QStringLiteral("AddItem")), qv::Args{qv::Variant(rs->Value(0).toTextOrEmpty())});
    const qv::Variant index = Get(list, QStringLiteral("NewIndex"));
    list->call(Member(list, QStringLiteral("SetItemData")), qv::Args{index, qv::Variant(value)});
    return index.toLong();
}

// ---- forms ----

QString TypeName(const QObject* control) {
    if (!control) return QStringLiteral("Nothing");
    if (qobject_cast<const qv::com::HostedControl*>(control)) {
        // A placed control's proxy is named after its class: vkEntryProxy.
        QString name = QString::fromLatin1(control->metaObject()->className());
        name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
        if (name.endsWith(QLatin1String("Proxy"))) name.chop(5);
        return name;
    }
    if (qobject_cast<const QLineEdit*>(control)) return QStringLiteral("TextBox");
    if (qobject_cast<const QComboBox*>(control)) return QStringLiteral("ComboBox");
    if (qobject_cast<const QLabel*>(control)) return QStringLiteral("Label");
    QString name = QString::fromLatin1(control->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

void SetGridClearer(GridClearer clearer) { gridClearer() = std::move(clearer); }

void ClearControls(QWidget* window, bool resetGrids, bool keepEnabled) {
    if (!window) return;
    const QList<QObject*> controls = window->findChildren<QObject*>();

    // Widgets inside a placed control's surface, or inside a composite
    // widget (the edit box of a combo or spin box), are that control's
    // inside, not controls of the window.
    std::unordered_set<const QObject*> surfaces;     // skipped with everything inside
    std::unordered_set<const QObject*> composites;   // handled, but not what is inside
    for (QObject* object : controls) {
        if (auto* host = qobject_cast<qv::com::HostedControl*>(object)) {
            if (host->widget()) surfaces.insert(host->widget());
        } else if (qobject_cast<QComboBox*>(object) || qobject_cast<QAbstractSpinBox*>(object) ||
                   object->inherits("vaSpread")) {
            composites.insert(object);
        }
    }
    auto insideSurface = [&](const QObject* object) {
        if (surfaces.count(object)) return true;
        for (const QObject* up = object->parent(); up && up != window; up = up->parent())
            if (surfaces.count(up) || composites.count(up)) return true;
        return false;
    };

    for (QObject* control : controls) {
        if (!qobject_cast<qv::com::HostedControl*>(control) && insideSurface(control)) continue;
        const QString type = TypeName(control).toUpper();
        auto* host = qobject_cast<qv::com::HostedControl*>(control);
        bool handled = true;
        if (type == QLatin1String("VKENTRY") && host) {
            Put(host, QStringLiteral("Text"), QString());
        } else if (type == QLatin1String("TEXTBOX")) {
            if (TagOf(control) != QLatin1String("NoClear")) {
                if (auto* box = qobject_cast<QLineEdit*>(control)) box->clear();
                else if (host) Put(host, QStringLiteral("Text"), QString());
            }
        } else if (type == QLatin1String("DTPICKER") && host) {
            Put(host, QStringLiteral("Value"), qv::Variant(Today()));
        } else if (type == QLatin1String("COMBOBOX") || type == QLatin1String("UCOMBOBOX") ||
                   type == QLatin1String("VKTYPELISTBOX")) {
            if (auto* box = qobject_cast<QComboBox*>(control)) box->setCurrentIndex(-1);
            else if (host) Put(host, QStringLiteral("ListIndex"), qv::Variant(std::int32_t{-1}));
        } else if (type == QLatin1String("VASPREAD")) {
            auto* grid = qobject_cast<QWidget*>(control);
            if (grid && gridClearer()) gridClearer()(grid, resetGrids);
        } else if (type == QLatin1String("LABEL")) {
            handled = false;   // a label is never disabled
            if (TagOf(control).toUpper() == QLatin1String("YES")) {
                if (auto* label = qobject_cast<QLabel*>(control))
                    label->setText(label->alignment() & Qt::AlignRight ? QStringLiteral("0.00") : QString());
            }
        } else {
            handled = false;
        }
        if (handled && !keepEnabled) Disable(control);
    }
}

} // namespace modMiniTools
