// A dialog opens where typing goes, on a real display: the clerk types at
// once and the text lands in the dialog's first input, or in the control the
// dialog itself chose; its right-click menus open at the pointer.

#include "tests/support/XInput.h"

#include "tests/shell/AppFixture.h"
#include "tests/xdisplay/LoggedInWorkspace.h"

#include "controls/proxies/DTPickerProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditWorker.h"
#include "masterdata/frmNotice.h"
#include "reports/frmAnalysis.h"
#include "shell/frmCommon.h"
#include "shell/frmSystemConfig.h"
#include "shell/frmUserRight.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

namespace x = qv::test::x;

class DialogFocus : public qv::test::AppTest {};
class WorkspaceFocus : public qv::test::LoggedInWorkspace {};

TEST_F(DialogFocus, TypingAtOnceLandsInTheFirstInput) {
    s_db->exec(QStringLiteral("Delete From tb_Work_Notice"));
    const struct {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<qv::ctl::vkEntryProxy*(QDialog&)> input;   // where the typing must land
    } dialogs[] = {
        {"来厂提醒设置: past the option buttons and the date",
         [] {
             auto d = std::make_unique<frmNotice>();
             d->Form_Load();
             return std::unique_ptr<QDialog>(std::move(d));
         },
         [](QDialog& d) { return static_cast<frmNotice&>(d).txtContent; }},
        {"系统参数设置: past the page strip", [] { return std::unique_ptr<QDialog>(std::make_unique<shell::frmSystemConfig>()); },
         [](QDialog& d) { return static_cast<shell::frmSystemConfig&>(d).txtClieName; }},
        {"a dictionary editor: the box it chose itself",
         [] {
             auto d = std::make_unique<masterdata::frmEditWorker>();
             d->setSaveMode(1);
             d->Form_Load();
             return std::unique_ptr<QDialog>(std::move(d));
         },
         [](QDialog& d) { return static_cast<masterdata::frmEditWorker&>(d).txtCode; }},
    };
    for (const auto& c : dialogs) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> dialog = c.open();
        qv::ctl::vkEntryProxy* input = c.input(*dialog);
        ASSERT_TRUE(input);
        const QString before = input->Text();
        QString landed;
        QTimer::singleShot(0, dialog.get(), [&] {
            if (x::WaitUntil([&] { return dialog->isActiveWindow(); })) {
                x::Settle();
                x::Type(QStringLiteral("oil"));
                landed = input->Text();
            } else {
                ADD_FAILURE() << "the dialog did not become active";
            }
            // Closed without the question typed input brings.
            dialog->done(QDialog::Rejected);
        });
        dialog->exec();
        EXPECT_TRUE(landed.contains(QStringLiteral("oil"))) << landed.toStdString();
        EXPECT_LE(landed.size(), before.size() + 3) << landed.toStdString();
    }
}

// A right-click in 用户权限设置, opened from the main window as its menu
// opens it, shows the menu at the pointer wherever the window manager put
// the dialog: on the user tree and on the rights.
TEST_F(WorkspaceFocus, ARightClickInTheRightsOpensTheMenuAtThePointer) {
    const struct {
        const char* where;
        std::function<QWidget*(shell::frmUserRight&)> surface;
        const char* menu;
    } clicks[] = {
        {"the user tree", [](shell::frmUserRight& d) -> QWidget* { return d.tvwUser()->viewport(); }, "mnuPop"},
        {"the rights", [](shell::frmUserRight& d) -> QWidget* { return d.findChild<vaSpread*>(); }, "mnuSpdPop"},
    };
    // Maximized, as the program shows its main window.
    m_main->showMaximized();
    ASSERT_TRUE(x::WaitUntil([&] { return m_main->isMaximized() && m_main->isActiveWindow(); }));
    x::Settle();
    bool seen = false;
    QTimer::singleShot(0, m_main.get(), [&] {
        shell::frmUserRight* dialog = nullptr;
        if (!x::WaitUntil([&] {
                dialog = qobject_cast<shell::frmUserRight*>(QApplication::activeModalWidget());
                return dialog && dialog->isActiveWindow();
            })) {
            ADD_FAILURE() << "用户权限设置 did not become active";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            return;
        }
        seen = true;
        x::Settle();
        for (const auto& c : clicks) {
            SCOPED_TRACE(c.where);
            QWidget* surface = c.surface(*dialog);
            auto* menu = dialog->findChild<QMenu*>(QLatin1String(c.menu));
            if (!surface || !menu) {
                ADD_FAILURE() << "no such place or menu";
                continue;
            }
            const QPoint at(surface->width() / 3, std::min(surface->height() / 3, 12));
            x::Click(surface, at, Qt::RightButton);
            if (!x::WaitUntil([&] { return menu->isVisible(); })) {
                ADD_FAILURE() << "no menu";
                continue;
            }
            x::WaitUntil([&] { return x::ScreenPosition(menu) == menu->mapToGlobal(QPoint(0, 0)); });
            const QPoint pointer = x::ScreenPosition(surface) + at;
            const QPoint opened = x::ScreenPosition(menu);
            EXPECT_LE((opened - pointer).manhattanLength(), 8)
                << "the menu at (" << opened.x() << "," << opened.y() << "), the pointer at (" << pointer.x() << ","
                << pointer.y() << ")";
            x::Key(QStringLiteral("Escape"));
            x::WaitUntil([&] { return !menu->isVisible(); });
        }
        dialog->reject();
    });
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmUserRight"));
    EXPECT_TRUE(seen);
}

// A window of the workspace opens where typing goes too: each period
// analysis, opened from the menu's dispatcher, in 开始日期, so that a year
// typed at once is the start date's and the end date stays today.
TEST_F(WorkspaceFocus, TypingAtOnceLandsInTheFirstInput) {
    for (const reports::AnalysisMember& member : reports::AnalysisMembers()) {
        SCOPED_TRACE(member.caption);
        shell::gfrmCommon()->ActiveForm(QString::fromLatin1(member.name));
        reports::frmAnalysis* analysis = nullptr;
        ASSERT_TRUE(x::WaitUntil([&] {
            QMdiSubWindow* sub = m_main->Workspace()->activeSubWindow();
            analysis = sub ? qobject_cast<reports::frmAnalysis*>(sub->widget()) : nullptr;
            return analysis && analysis->isAncestorOf(QApplication::focusWidget());
        }));
        x::Settle();
        const QString end = analysis->dtpEnd->Value();
        x::Type(QStringLiteral("2025"));
        EXPECT_TRUE(analysis->dtpBegin->widget()->isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(analysis->dtpBegin->Value().startsWith(QStringLiteral("2025-12-12")))
            << analysis->dtpBegin->Value().toStdString();
        EXPECT_EQ(analysis->dtpEnd->Value(), end);
        delete m_main->Workspace()->activeSubWindow();
    }
}

// The reminder offered after a settlement: typed at once and 确定, it is stored.
TEST_F(DialogFocus, AReminderTypedAtOnceIsStored) {
    s_db->exec(QStringLiteral("Delete From tb_Work_Notice"));
    frmNotice notice;
    notice.Form_Load();
    notice.setSettTime(QStringLiteral("2026-12-13"));
    m_script.clear();
    QTimer::singleShot(0, &notice, [&] {
        if (x::WaitUntil([&] { return notice.isActiveWindow(); })) {
            x::Settle();
            x::Type(QStringLiteral("oil change"));
            x::Key(QStringLiteral("alt+o"));
            x::WaitUntil([&] { return !notice.isVisible(); });
        }
        if (notice.isVisible()) notice.reject();
    });
    notice.exec();
    EXPECT_TRUE(m_script.calls().empty()) << m_script.calls()[0].message.toStdString();
    EXPECT_EQ(s_db->scalar(QStringLiteral("Select strContent From tb_Work_Notice")).toTextOrEmpty(),
              QStringLiteral("oil change"));
}

} // namespace
