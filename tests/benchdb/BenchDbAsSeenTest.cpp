// The generated file as the program's windows show it: its records name
// their entries by ID, so a make corrected in its list keeps its orders
// counted under it in 接车业务分析, and a user picked in a query's list
// finds the orders, settlements and receipts that user made.

#include "common/WindowRegistry.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "reports/ReportMembers.h"
#include "reports/frmAnalysis.h"
#include "reports/frmReport.h"
#include "tests/shell/AppFixture.h"
#include "tools/benchdb/BenchGenerator.h"

#include <QFile>
#include <memory>
#include <string>

namespace {

using reports::frmAnalysis;
using reports::frmReport;

class GeneratedFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qv::test::RegisterShellControls();
        // The program opens a file benchdb wrote in the place of a new one.
        s_db = new qv::test::ShellDatabase([](const QString& path) {
            for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
            qbenchdb::GeneratorOptions options;
            options.scale = 0.001;
            options.seed = 7;
            options.password = QString::fromLatin1(qv::test::ShellDatabase::FirstPassword);
            options.hashIterations = qv::test::ShellDatabase::Iterations;
            qbenchdb::BenchGenerator::Generate(path, options);
        });
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_db && s_db->ok);
        glngUserId = 1;
        gstrUserName = QStringLiteral("系统管理员");
        gstrUserCode = QStringLiteral("admin");
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_script.calls().empty());
        s_db->Verify();
    }

    static QStringList Row(frmAnalysis& w, int row)
    {
        QStringList texts;
        for (int col = 1; col <= w.m_clsSpread->MaxCols(); ++col) texts << w.m_clsSpread->GetText(row, col);
        return texts;
    }
    // The orders of the ten years by make: the headings and the totals row.
    static std::pair<QStringList, QStringList> OrdersByMake(frmAnalysis& w)
    {
        w.dtpBegin->setValue(QDate(2015, 1, 1));
        w.dtpEnd->setValue(QDate(2024, 12, 31));
        w.optDatePart[0]->setValue(true);
        w.cboType->setListIndex(1);
        w.cmdSearch_Click();
        return {Row(w, 0), Row(w, w.m_clsSpread->MaxRows())};
    }

    static inline qv::test::ShellDatabase* s_db = nullptr;
    qv::test::MessageBoxScript m_script;
};

// 大众 corrected to 上汽大众 in 车辆品牌设置: its orders stay counted under
// it, by the ID they keep, none under 未明.
TEST_F(GeneratedFile, AMakeCorrectedKeepsItsOrdersCountedUnderIt)
{
    auto* created = dynamic_cast<frmAnalysis*>(common::CreateRegisteredWindow(QStringLiteral("frmAnalAccept"), nullptr));
    ASSERT_TRUE(created);
    std::unique_ptr<frmAnalysis> w(created);
    const auto [heads, totals] = OrdersByMake(*w);
    const int make = static_cast<int>(heads.indexOf(QStringLiteral("大众")));
    ASSERT_GT(make, 0) << heads.join(u' ').toStdString();
    const std::string orders = totals.value(make).toStdString();
    ASSERT_GT(std::stoi(orders), 0);
    EXPECT_EQ(totals.value(static_cast<int>(heads.indexOf(QStringLiteral("未明")))).toStdString(), "0");

    ASSERT_EQ(s_db->exec(QStringLiteral("Update tb_sys_make Set strMake = '上汽大众' Where strMake = '大众'")), 1);
    const auto [after, afterTotals] = OrdersByMake(*w);
    EXPECT_FALSE(after.contains(QStringLiteral("大众")));
    const int corrected = static_cast<int>(after.indexOf(QStringLiteral("上汽大众")));
    ASSERT_GT(corrected, 0) << after.join(u' ').toStdString();
    EXPECT_EQ(afterTotals.value(corrected).toStdString(), orders);
    EXPECT_EQ(afterTotals.value(static_cast<int>(after.indexOf(QStringLiteral("未明")))).toStdString(), "0");
    EXPECT_EQ(afterTotals.last().toStdString(), totals.last().toStdString());
}

// Each user picked in the list of 委托书查询's 接车人, 结算单查询's 结算人 and
// 付款单查询's 收款人 finds every record that user made (the records say
// who by name too).
TEST_F(GeneratedFile, AUserPickedInAQueryFindsWhatTheyMade)
{
    const struct {
        const char* member;
        const char* control;
        const char* made;   // the records of a user's name
    } cases[] = {
        {"frmRptAccept", "cboAccepter", "Select Count(*) From tb_Work_Main Where strAccepter = ?"},
        {"frmRptSett", "cboAccepter", "Select Count(*) From tb_Financy_Sett Where strUser = ?"},
        {"frmRptPay", "cboUser", "Select Count(*) From tb_financy_pay Where strUser = ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const reports::ReportMember* member = reports::FindReportMember(QString::fromLatin1(c.member));
        ASSERT_TRUE(member);
        auto w = std::make_unique<frmReport>(*member);
        w->Form_Load();
        w->optCondition[1]->setValue(true);
        auto* users = qobject_cast<qv::ctl::uComboBoxProxy*>(w->Filter(QLatin1String(c.control)));
        ASSERT_TRUE(users);
        int made = 0;
        for (int i = 0; i < users->ListCount(); ++i) {
            const QString user = users->List(i);
            const int expected = static_cast<int>(s_db->scalar(QString::fromUtf8(c.made), {qv::Variant(user)}).toLong());
            users->setListIndex(i);
            w->QueryReport();
            w->ReadAll();
            EXPECT_EQ(w->m_spdResult->MaxRows(), expected) << user.toStdString();
            made += expected;
        }
        EXPECT_GT(made, 0);
    }
}

} // namespace
