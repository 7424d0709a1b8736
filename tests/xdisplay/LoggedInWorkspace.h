#pragma once
// The running program's main window on a real display, with a new database
// and user 1 logged in (no rights checked, no notices at start); message
// boxes are the real ones, answered by real keys.

#include "tests/support/XInput.h"

#include "tests/shell/AppFixture.h"

#include "common/modMiniTools.h"
#include "shell/frmMDI.h"

#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

class LoggedInWorkspace : public ShellSuite {
protected:
    static void SetUpTestSuite() {
        RegisterLibraries({QStringLiteral("vkNotice")});
        ShellSuite::SetUpTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(s_db && s_db->ok);
        LogInUserOne();
        s_db->exec(QStringLiteral("Update tb_sys_Main Set bIsHavRight=0,blnIsNotice=0 Where ID=1"));
        modMiniTools::SetToday(QDate(2026, 12, 12));
        m_main = std::make_unique<shell::frmMDI>();
        m_main->resize(1100, 800);
        ASSERT_TRUE(x::ShowActive(m_main.get()));
    }
    void TearDown() override {
        for (QMdiSubWindow* sub : m_main->Workspace()->subWindowList()) delete sub;
        m_main.reset();
        modMiniTools::SetToday(std::nullopt);
        // The file keeps the rules it kept when the test's rows were written.
        if (s_db) s_db->Verify();
    }

    std::unique_ptr<shell::frmMDI> m_main;
};

} // namespace qv::test
