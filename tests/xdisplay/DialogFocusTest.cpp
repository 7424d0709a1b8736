// A dialog opens where typing goes, on a real display: the clerk types at
// once and the text lands in the dialog's first input, or in the control the
// dialog itself chose.

#include "tests/support/XInput.h"

#include "tests/shell/AppFixture.h"

#include "controls/proxies/vkEntryProxy.h"
#include "masterdata/frmEditWorker.h"
#include "masterdata/frmNotice.h"
#include "shell/frmSystemConfig.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

namespace x = qv::test::x;

class DialogFocus : public qv::test::AppTest {};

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
                x::Settle(100);
                x::Type(QStringLiteral("oil"));
                x::Settle(100);
                landed = input->Text();
            } else {
                ADD_FAILURE() << "the dialog did not become active";
            }
            dialog->reject();
        });
        dialog->exec();
        EXPECT_TRUE(landed.contains(QStringLiteral("oil"))) << landed.toStdString();
        EXPECT_LE(landed.size(), before.size() + 3) << landed.toStdString();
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
            x::Settle(100);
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
