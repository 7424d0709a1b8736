#pragma once
// The customer-care windows' tests: the running program's fixture with
// settled orders, visits, vehicles and reminders written straight into a
// new database, today fixed, and the care dialogs answered by the test.

#include "tests/shell/AppFixture.h"

#include "common/modMiniTools.h"

#include <QDate>

namespace qv::test {

class CareTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A settlement and its receipts go with their order, a reminder
        // before its car: no row is left naming one that is gone.
        s_db->together([] {
            for (const char* table : {"tb_financy_pay", "tb_Financy_Sett", "tb_Work_Main", "tb_client_revisit",
                                      "tb_Work_Notice", "tb_client_auto", "tb_client_owner"})
                s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        });
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        modMiniTools::SetToday(QDate(2026, 12, 12));
    }
    void TearDown() override {
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        modMiniTools::SetToday(std::nullopt);
        AppTest::TearDown();
    }

    static int lastId(const QString& table) {
        return int(s_db->scalar(QStringLiteral("Select max(ID) From ") + table).toDouble());
    }
    static qv::Variant value(const QString& sql, const vkStore::Params& params = {}) { return s_db->scalar(sql, params); }
    static QString text(const QString& sql, const vkStore::Params& params = {}) {
        return s_db->scalar(sql, params).toTextOrEmpty();
    }
    // Makes a write (INSERT, UPDATE or DELETE on a table) fail in the
    // database: a statement error, not a rule's refusal.
    static void refuse(const QString& event, const QString& table) {
        ASSERT_GE(s_db->exec(QStringLiteral("Create Trigger refuse_write Before ") + event + QStringLiteral(" On ") + table
                             + QStringLiteral(" Begin Select CDate('refused'); End")),
                  0);
    }
    static void allow() { s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write")); }

    std::vector<QString> messages() const {
        std::vector<QString> texts;
        for (const auto& c : m_script.calls()) texts.push_back(c.message);
        return texts;
    }
};

} // namespace qv::test
