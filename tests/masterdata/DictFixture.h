#pragma once
// What the dictionary tests share: the program's test database with the
// dictionary tables emptied before each test, a fixed today, and the
// control that holds the focus of a shown window.

#include "tests/shell/AppFixture.h"

#include "common/modMiniTools.h"
#include "platform/com/ControlHost.h"

#include <QApplication>
#include <QTest>

#include <initializer_list>

namespace qv::test {

class DictTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The records, then the entries they name, in one step: no row is
        // left naming one that is gone. An order goes before its lines, as
        // the file takes no line of a settled or handed-over order while
        // the order stands; its settlement and receipts before it.
        s_db->together([] {
            for (const char* table : {"tb_financy_pay", "tb_Financy_Sett", "tb_work_main", "tb_work_worker", "tb_Work_Abort",
                                      "tb_Work_Item", "tb_Work_OtheCost", "tb_work_part", "tb_value_item", "tb_value_part",
                                      "tb_value_OtheCost", "tb_value_main", "tb_part_StorStru", "tb_Bill_InList", "tb_Bill_In",
                                      "tb_Bill_OutList", "tb_Bill_Out", "tb_Bill_MoveList", "tb_Bill_Move", "tb_client_revisit",
                                      "tb_Work_Notice", "tb_Dict_Abort", "tb_Dict_Item", "tb_Dict_OtheCost", "tb_Dict_Part",
                                      "tb_Dict_Worker", "tb_Client_Auto", "tb_Client_Owner", "tb_sys_model", "tb_dict_provide"})
                EXPECT_GE(s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table)), 0) << table;
        });
        modMiniTools::SetToday(QDate(2024, 5, 1));
    }
    void TearDown() override {
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static int Insert(const QString& sql, const vkStore::Params& params = {}) {
        s_db->exec(sql, params);
        return s_db->scalar(QStringLiteral("Select @@IDENTITY")).toLong();
    }
    // Rules the running test's rows break, each named for the test.
    static void RowsBreak(std::initializer_list<const char*> rules) {
        for (const char* rule : rules) s_db->guard().NotAsked(QString::fromUtf8(rule));
    }
    static qv::Variant Value(const QString& sql, const vkStore::Params& params = {}) {
        return s_db->scalar(sql, params);
    }

    static void ShowActive(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The name of the placed control of window that holds the focus.
    static QString FocusedControl(QWidget* window) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) return {};
        for (auto* control : window->findChildren<qv::com::HostedControl*>())
            if (control->widget() == focused || control->widget()->isAncestorOf(focused)) return control->name();
        return focused->objectName();
    }
};

} // namespace qv::test
