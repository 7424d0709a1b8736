// Follow-up visits: the order query and its conditions, choosing an order,
// adding, editing and deleting visits, the dialog's checks and a failed save.

#include "tests/masterdata/CareFixture.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditRevisit.h"
#include "masterdata/frmRevisit.h"
#include "shell/RenderWindow.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <cstdlib>

namespace {

// Fixture with five settled orders (status 40), visits on orders A and B, and the form already
// loaded with its range set. No query runs in SetUp, so each test decides when the search happens.
class Revisit : public qv::test::CareTest {
protected:
    // Orders A, B and F are settled inside the range set below. WX2026-004 is settled in the last
    // second before the first day and WX2026-005 on the day after the last, so both ends of the
    // range are tested. Plates and names carry an underscore, a quote and a space, so the query's
    // literal matching can be checked.
    void SetUp() override {
        CareTest::SetUp();
        orderA = settled(QStringLiteral("WX2026-001"), 40, QStringLiteral("2026-12-01 08:00:00"), QStringLiteral("京A12345"),
                         QStringLiteral("张三"), QStringLiteral("李 四"));
        orderB = settled(QStringLiteral("WX2026-002"), 60, QStringLiteral("2026-12-05 23:30:00"), QStringLiteral("京B_777"),
                         QStringLiteral("O'Neil"), QStringLiteral("王五"));
        settled(QStringLiteral("WX2026-004"), 40, QStringLiteral("2026-11-30 23:59:59"), QStringLiteral("京D1"),
                QStringLiteral("钱"), QStringLiteral("钱"));
        settled(QStringLiteral("WX2026-005"), 40, QStringLiteral("2026-12-06"), QStringLiteral("京E1"), QStringLiteral("孙"),
                QStringLiteral("孙"));
        orderF = settled(QStringLiteral("WX2026-006"), 40, QStringLiteral("2026-12-02"), QStringLiteral("京BX777"),
                         QStringLiteral("周"), QStringLiteral("周"));
        visit(orderA, QStringLiteral("王回访"), QStringLiteral("车况良好"));
        visit(orderA, QStringLiteral("李回访"), QStringLiteral("满意"));
        visit(orderB, QStringLiteral("张回访"), QStringLiteral("无人接听"));
        // Loading fills both date boxes with the fixture's current day, so the range is set only
        // after Form_Load.
        w = std::make_unique<frmRevisit>();
        w->Form_Load();
        w->dtpBegin->setValue(QDate(2026, 12, 1));
        w->dtpEnd->setValue(QDate(2026, 12, 5));
    }
    // The editor hook is static on frmRevisit, so it is emptied here. Otherwise a lambda capturing
    // a finished test's locals would stay installed for the next test.
    void TearDown() override {
        w.reset();
        frmRevisit::SetEditorShow({});
        CareTest::TearDown();
    }

    // Returns the new order's id. The settlement's customer is the owner, and its time is the
    // given text, either a full timestamp or a bare day. An order below status 40 passes the
    // expected break, an empty list otherwise.
    static int settled(const QString& numb, int status, const QString& when, const QString& license, const QString& owner,
                       const QString& linkMan) {
        // The order and its settlement are written together; one not settled
        // yet that has a settlement is one the query must pass over.
        int id = 0;
        s_db->together(
            [&] {
                s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,strLicense,strCustom,strLinkMan,"
                                          "strRepaType) Values(?,?,?,?,?,'一般维修')"),
                           {qv::Variant(numb), qv::Variant(status), qv::Variant(license), qv::Variant(owner),
                            qv::Variant(linkMan)});
                // The id is read before the settlement insert so that the settlement's
                // work_Main_ID points at this order.
                id = lastId(QStringLiteral("tb_Work_Main"));
                s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(work_Main_ID,strSettType,dtmSettTime,strCustom) "
                                          "Values(?,'维修结算',?,?)"),
                           {qv::Variant(id), qv::Variant(when), qv::Variant(owner)});
            },
            status < 40 ? QStringList{QStringLiteral("未结算委托书有结算单")} : QStringList{});
        return id;
    }
    // Settlements the query must pass over, in the range: one of an order
    // not settled yet, and a sales settlement whose bill id happens to be
    // an order's id, no sales bill of that id behind it.
    void passedOver() {
        settled(QStringLiteral("WX2026-003"), 30, QStringLiteral("2026-12-03"), QStringLiteral("京C1"), QStringLiteral("赵"),
                QStringLiteral("赵"));
        // The sales row reuses orderA's id. If the query accepted any settlement type, orderA
        // would also come from this row, and the query test's exact list would gain a duplicate.
        s_db->execBreaking({QStringLiteral("销售结算单无已审核销售单"),
                            QStringLiteral("记录所指的条目不存在 tb_Financy_Sett.work_Main_ID → tb_Bill_Out")},
                           QStringLiteral("Insert Into tb_Financy_Sett(work_Main_ID,strSettType,dtmSettTime,strCustom) "
                                          "Values(?,'销售结算','2026-12-02','张三')"),
                           {qv::Variant(orderA)});
    }
    // Every visit gets the same type, day, phone and remark, so the edit test can compare the
    // dialog's loaded fields with these fixed values. Returns the new visit's id.
    static int visit(int order, const QString& visitor, const QString& content) {
        s_db->exec(QStringLiteral("Insert Into tb_client_revisit(lngClientID,strVisitor,strVisitType,dtmVisitTime,strPhone,"
                                  "strContent,strRemark) Values(?,?,'电话回访','2026-12-08','010-1',?,'备')"),
                   {qv::Variant(order), qv::Variant(visitor), qv::Variant(content)});
        return lastId(QStringLiteral("tb_client_revisit"));
    }
    // Grid rows count from 1, and row 0 holds the titles. Column 2 is the order number. The list
    // is sorted because the tests check which orders are listed, not the grid's order.
    QStringList orders() {
        QStringList numbers;
        for (int row = 1; row <= w->m_cSpdCustom->MaxRows(); ++row) numbers << w->m_cSpdCustom->GetText(row, 2);
        numbers.sort();
        return numbers;
    }
    // Column 2 of the visit grid is the visitor. Unlike orders(), the grid order is kept, so tests
    // also check that visits appear in insertion order and that a new one comes last.
    QStringList visitors() {
        QStringList names;
        for (int row = 1; row <= w->m_cSpdRevist->MaxRows(); ++row) names << w->m_cSpdRevist->GetText(row, 2);
        return names;
    }
    // Column 1 holds the order id as a number. Returns 0 when the order is not listed, which
    // choose() turns into a failed assertion.
    int rowOf(int order) {
        for (int row = 1; row <= w->m_cSpdCustom->MaxRows(); ++row)
            if (int(w->m_cSpdCustom->GetDouble(row, 1)) == order) return row;
        return 0;
    }
    // Lists the range and clicks the order's row.
    void choose(int order) {
        w->cmdSearch_Click();
        const int row = rowOf(order);
        // A fatal assertion in a void helper returns only from choose(). The calling test goes on,
        // marked as failed.
        ASSERT_GT(row, 0);
        w->m_cSpdCustom->GotoRow(row);
        w->spdCustom_Click(2, row);
    }

    // Ids of the orders the tests click. The other two settled orders exist only to sit outside
    // the range.
    int orderA = 0, orderB = 0, orderF = 0;
    std::unique_ptr<frmRevisit> w;
};

// A separate form is used so SetUp's range does not apply. Both grids stay empty until a search,
// and row 0 carries the column titles.
TEST_F(Revisit, OpensWithTodayAndEmptyGridsAndQueriesOnlyOnSearch) {
    frmRevisit fresh;
    fresh.Form_Load();
    EXPECT_EQ(fresh.dtpBegin->Value(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(fresh.dtpEnd->Value(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(fresh.m_cSpdCustom->MaxRows(), 0);
    EXPECT_EQ(fresh.m_cSpdRevist->MaxRows(), 0);
    EXPECT_EQ(fresh.m_cSpdCustom->GetText(0, 2), QStringLiteral("委托书号"));
    EXPECT_EQ(fresh.m_cSpdCustom->GetText(0, 9), QStringLiteral("接车人"));
    EXPECT_EQ(fresh.m_cSpdRevist->GetText(0, 7), QStringLiteral("备注"));
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("客户回访"));
    EXPECT_EQ(fresh.lblTitle->text(), QStringLiteral("维修跟踪回访"));
}

TEST_F(Revisit, QueryListsSettledOrdersOfTheRangeNarrowedLiterallyByEachBox) {
    passedOver();
    struct Case {
        const char* name;
        QString workNumb, license, owner, linkMan;
        QStringList expected;
    };
    const QStringList all{QStringLiteral("WX2026-001"), QStringLiteral("WX2026-002"), QStringLiteral("WX2026-006")};
    // Every case sets all four boxes, so no earlier text carries over. "-00" is a substring of all
    // three numbers. If _ were a wildcard, "B_7" would also match F's 京BX777. A literal "%"
    // matches no owner. The one-space contact matches only "李 四". In the last case 京B matches B
    // and F, and 王 drops F, so the boxes combine with and.
    const Case cases[] = {
        {"no condition: both ends in, status 30 and the sales settlement out", {}, {}, {}, {}, all},
        {"order number", QStringLiteral("-00"), {}, {}, {}, all},
        {"order number part", QStringLiteral("002"), {}, {}, {}, {QStringLiteral("WX2026-002")}},
        {"plate with _ taken literally", {}, QStringLiteral("B_7"), {}, {}, {QStringLiteral("WX2026-002")}},
        {"owner with a quote", {}, {}, QStringLiteral("O'Neil"), {}, {QStringLiteral("WX2026-002")}},
        {"owner with % taken literally", {}, {}, QStringLiteral("%"), {}, {}},
        {"contact of one space is not trimmed", {}, {}, {}, QStringLiteral(" "), {QStringLiteral("WX2026-001")}},
        {"boxes combine with and", QStringLiteral("WX"), QStringLiteral("京B"), {}, QStringLiteral("王"),
         {QStringLiteral("WX2026-002")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->txtWorkNumb->setText(c.workNumb);
        w->txtLicense->setText(c.license);
        w->txtOwner->setText(c.owner);
        w->txtLinkMan->setText(c.linkMan);
        w->cmdSearch_Click();
        EXPECT_EQ(orders(), c.expected);
    }
    // None of the searches raised a message box.
    EXPECT_TRUE(m_script.calls().empty());

    // One day: a settlement late in the evening counts for its day.
    for (auto* box : {w->txtWorkNumb, w->txtLicense, w->txtOwner, w->txtLinkMan}) box->setText(QString());
    w->dtpBegin->setValue(QDate(2026, 12, 5));
    w->cmdSearch_Click();
    EXPECT_EQ(orders(), QStringList{QStringLiteral("WX2026-002")});
    // Plate and owner, in columns 4 and 5, keep their underscore and quote when shown.
    EXPECT_EQ(w->m_cSpdCustom->GetText(1, 4), QStringLiteral("京B_777"));
    EXPECT_EQ(w->m_cSpdCustom->GetText(1, 5), QStringLiteral("O'Neil"));
}

// The customer's name and the car's plate corrected after the order was
// settled: the order keeps the names it was settled under, the follow-up
// list shows the customer and car as they are now and finds them by either.
TEST_F(Revisit, ASettledOrderIsFoundAndShownUnderItsCustomersPresentName) {
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom) Values('孙九')"));
    const int owner = lastId(QStringLiteral("tb_client_owner"));
    s_db->exec(QStringLiteral("Insert Into tb_client_auto(client_owner_ID,strLisence) Values(?,'京G1')"), {owner});
    const int car = lastId(QStringLiteral("tb_client_auto"));
    const int order = settled(QStringLiteral("WX2026-009"), 40, QStringLiteral("2026-12-02"), QStringLiteral("京G1"),
                              QStringLiteral("孙九"), QStringLiteral("孙"));
    // The order is linked to the owner and car rows after it is inserted. The renames below change
    // only those rows, as the assertion on the order's own columns confirms.
    s_db->exec(QStringLiteral("Update tb_Work_Main Set client_owner_ID=?, client_auto_ID=? Where ID=?"), {owner, car, order});
    s_db->exec(QStringLiteral("Update tb_client_owner Set strCustom='孙久' Where ID=?"), {owner});
    s_db->exec(QStringLiteral("Update tb_client_auto Set strLisence='京G2' Where ID=?"), {car});
    ASSERT_EQ(text(QStringLiteral("Select strCustom || strLicense From tb_Work_Main Where ID=?"), {order}),
              QStringLiteral("孙九京G1"));
    // Old and new spellings must both find the order, typed in one box with the other left empty.
    // The grid always shows the new plate and name.
    const struct {
        QString owner, license;
    } typings[] = {{QStringLiteral("孙久"), {}}, {QStringLiteral("孙九"), {}}, {{}, QStringLiteral("京G2")}, {{}, QStringLiteral("京G1")}};
    for (const auto& t : typings) {
        SCOPED_TRACE((t.owner + t.license).toStdString());
        w->txtOwner->setText(t.owner);
        w->txtLicense->setText(t.license);
        w->cmdSearch_Click();
        EXPECT_EQ(orders(), QStringList{QStringLiteral("WX2026-009")});
        EXPECT_EQ(w->m_cSpdCustom->GetText(1, 4), QStringLiteral("京G2"));
        EXPECT_EQ(w->m_cSpdCustom->GetText(1, 5), QStringLiteral("孙久"));
    }
}

// Visits list in insertion order. Column 4 starts with the visit day and column 8 carries the
// order id. Clicking another order replaces the visit list rather than adding to it.
TEST_F(Revisit, ClickOnAnOrderListsItsVisitsAndSearchEmptiesThem) {
    choose(orderA);
    EXPECT_EQ(visitors(), (QStringList{QStringLiteral("王回访"), QStringLiteral("李回访")}));
    EXPECT_EQ(w->m_cSpdRevist->GetText(1, 3), QStringLiteral("电话回访"));
    EXPECT_TRUE(w->m_cSpdRevist->GetText(1, 4).startsWith(QStringLiteral("2026-12-08")));
    EXPECT_EQ(int(w->m_cSpdRevist->GetDouble(1, 8)), orderA);
    w->spdCustom_Click(2, rowOf(orderB));
    EXPECT_EQ(visitors(), QStringList{QStringLiteral("张回访")});
    // The header row chooses nothing.
    w->spdCustom_Click(2, 0);
    EXPECT_EQ(visitors(), QStringList{QStringLiteral("张回访")});

    // A search that finds nothing empties both grids, leaving no current order.
    w->txtWorkNumb->setText(QStringLiteral("nothing"));
    w->cmdSearch_Click();
    EXPECT_EQ(w->m_cSpdCustom->MaxRows(), 0);
    EXPECT_EQ(w->m_cSpdRevist->MaxRows(), 0);
    // No order shown any more: an add has no order to go to.
    w->cmdAdd_Click();
    // Exactly one message box, asking for a customer to be chosen.
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请选中回访的客户。"));
}

TEST_F(Revisit, ButtonsWithoutAChoiceSayWhatIsMissingOrDoNothing) {
    int opened = 0;
    // The counting hook exposes any dialog opened by mistake. With both grids empty, add and edit
    // each raise one message, while delete and the double-click raise none, hence two calls.
    frmRevisit::SetEditorShow([&](frmEditRevisit&) { ++opened; });
    w->txtWorkNumb->setText(QStringLiteral("nothing"));
    w->cmdSearch_Click();
    w->cmdAdd_Click();
    w->cmdEdit_Click();
    w->cmdDelete_Click();
    w->spdRevisit_DblClick(1, 0);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(m_script.calls().size(), 2u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请选中回访的客户。"));
    EXPECT_EQ(m_script.calls()[1].message, QStringLiteral("请选中需要编辑的项目。"));
    // Both messages share one style and an empty title.
    for (const auto& call : m_script.calls()) {
        EXPECT_EQ(call.style, 64);
        EXPECT_EQ(call.title, QString());
    }
    // An order but no visit row: still nothing to edit.
    w->txtWorkNumb->setText(QString());
    w->cmdSearch_Click();
    w->spdCustom_Click(2, rowOf(orderF));
    // Clears the two earlier messages so that messages() holds only the one from this edit.
    m_script.clear();
    w->cmdEdit_Click();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("请选中需要编辑的项目。")});
    EXPECT_EQ(opened, 0);
}

TEST_F(Revisit, AddSavesAVisitOfTheShownOrderAndReloadsIt) {
    choose(orderA);
    QString caption;
    // The hook runs inside cmdAdd_Click while the dialog is up. It checks the new-record state
    // (save mode 1, empty visitor, current day, one visit type), then saves.
    frmRevisit::SetEditorShow([&](frmEditRevisit& d) {
        caption = d.captionLabel()->text();
        EXPECT_EQ(d.SaveModel(), 1);
        EXPECT_EQ(d.txtVisitor->Text(), QString());
        EXPECT_EQ(d.dtpVisitTime->Value(), QStringLiteral("2026-12-12"));
        EXPECT_EQ(d.cboReviType->ListCount(), 1);
        EXPECT_EQ(d.cboReviType->List(0), QStringLiteral("电话回访"));
        // Text is stored as typed: the grid shows " 小刘 " and strPhone keeps its two spaces.
        // strVisitType stays empty because the combo's single entry was never selected.
        d.txtVisitor->setText(QStringLiteral(" 小刘 "));
        d.txtPhone->setText(QStringLiteral("  "));
        d.txtContent->setText(QStringLiteral("已回访"));
        d.cmdSave_Click();
    });
    w->cmdAdd_Click();
    EXPECT_EQ(caption, QStringLiteral("增加回访记录"));
    EXPECT_EQ(visitors(), (QStringList{QStringLiteral("王回访"), QStringLiteral("李回访"), QStringLiteral(" 小刘 ")}));
    const int id = lastId(QStringLiteral("tb_client_revisit"));
    // The new visit belongs to orderA, the order chosen before the add.
    EXPECT_EQ(value(QStringLiteral("Select lngClientID From tb_client_revisit Where ID=?"), {id}).toDouble(), orderA);
    EXPECT_EQ(text(QStringLiteral("Select coalesce(strVisitType,'') From tb_client_revisit Where ID=?"), {id}), QString());
    EXPECT_EQ(text(QStringLiteral("Select strPhone From tb_client_revisit Where ID=?"), {id}), QStringLiteral("  "));
    EXPECT_EQ(text(QStringLiteral("Select dtmVisitTime||'' From tb_client_revisit Where ID=?"), {id}),
              QStringLiteral("2026-12-12"));

    // Closing the dialog leaves the list as it is.
    frmRevisit::SetEditorShow([](frmEditRevisit& d) { d.cmdCancel_Click(); });
    s_db->exec(QStringLiteral("Delete From tb_client_revisit Where ID=?"), {id});
    w->cmdAdd_Click();
    EXPECT_EQ(w->m_cSpdRevist->MaxRows(), 3);
}

// The first order row, drawn as current after the query, is the chosen
// order: its visits show and 新增 goes to it without a click.
// Years of orders: the first screenful at once with the first order's
// visits, the rest in idle time; a new search drops the rest of the old one.
TEST_F(Revisit, ManyOrdersShowAScreenfulAtOnceAndTheRestInIdleTime) {
    // 250 extra orders are settled on one day in the range, giving 253 rows with A, B and F. The
    // first search shows 100 of them at once.
    constexpr int kMany = 250;
    gobjDataAccess->StartTrans();
    QStringList expected{QStringLiteral("WX2026-001"), QStringLiteral("WX2026-002"), QStringLiteral("WX2026-006")};
    for (int i = 1; i <= kMany; ++i) {
        // Numbers padded to four digits sort before the WX2026 ones, so after sorting,
        // expected.mid(kMany) is exactly A, B and F.
        const QString numb = QStringLiteral("WX2025-%1").arg(i, 4, 10, QLatin1Char('0'));
        settled(numb, 40, QStringLiteral("2026-12-03"), QStringLiteral("京F%1").arg(i), QStringLiteral("客户"),
                QStringLiteral("客户"));
        expected << numb;
    }
    gobjDataAccess->ExecuteTrans();
    expected.sort();
    // Processes idle time until the form reports every row loaded.
    const auto idle = [this] {
        qv::test::IdleUntil([&] { return w->OrdersComplete(); });
    };

    w->cmdSearch_Click();
    EXPECT_EQ(w->m_cSpdCustom->MaxRows(), 100);
    ASSERT_FALSE(w->OrdersComplete());
    // The first row's order is already shown while the rest is still loading.
    EXPECT_EQ(w->ShownOrder(), int(w->m_cSpdCustom->GetDouble(1, 1)));
    idle();
    EXPECT_EQ(orders(), expected);

    // This search starts loading anew. The narrower one issued before it finishes must drop the
    // old remainder, or WX2025 rows would join the three.
    w->cmdSearch_Click();
    ASSERT_FALSE(w->OrdersComplete());
    w->txtWorkNumb->setText(QStringLiteral("WX2026"));
    w->cmdSearch_Click();
    idle();
    EXPECT_EQ(orders(), expected.mid(kMany));
}

// With no click, row 1 is current after the search, its visits are listed, and add opens the
// dialog for that order without a message.
TEST_F(Revisit, AfterAQueryTheRowShownCurrentIsTheChosenOrder) {
    w->cmdSearch_Click();
    ASSERT_GT(w->m_cSpdCustom->MaxRows(), 0);
    ASSERT_EQ(w->m_cSpdCustom->NowRow(), 1);
    const int first = int(w->m_cSpdCustom->GetDouble(1, 1));
    const int shown = int(value(QStringLiteral("Select count(*) From tb_client_revisit Where lngClientID=?"), {first})
                              .toDouble());
    ASSERT_GT(shown, 0);   // else an empty list would pass
    EXPECT_EQ(visitors().size(), shown);
    int opened = 0;
    frmRevisit::SetEditorShow([&](frmEditRevisit& d) {
        ++opened;
        EXPECT_EQ(d.ClientID(), first);
        d.cmdCancel_Click();
    });
    w->cmdAdd_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(m_script.calls().empty());

    // A narrower query after the keys went down the list starts on its
    // first order too: its visits show, 新增 goes to it.
    QTest::keyClick(w->spdCustom, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(w->m_cSpdCustom->NowRow(), 3);
    w->txtWorkNumb->setText(QStringLiteral("002"));
    w->cmdSearch_Click();
    ASSERT_EQ(w->m_cSpdCustom->MaxRows(), 1);
    EXPECT_EQ(w->m_cSpdCustom->NowRow(), 1);
    EXPECT_EQ(visitors(), QStringList{QStringLiteral("张回访")});
    frmRevisit::SetEditorShow([&](frmEditRevisit& d) {
        ++opened;
        EXPECT_EQ(d.ClientID(), orderB);
        d.cmdCancel_Click();
    });
    w->cmdAdd_Click();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(m_script.calls().empty());
}

// The current order row is the chosen order, however it moved: once the
// keys have moved it, its visits show and 新增 stores the visit with it.
// An edited visit stays with its own order.
TEST_F(Revisit, TheOrderRowTheKeysReachedIsTheChosenOrder) {
    choose(orderA);
    const int visitRow = 2;
    // Double-clicking visit row 2 opens edit mode (save mode 2) with every field from visit()
    // loaded. Saving changes only the content.
    w->m_cSpdRevist->GotoRow(visitRow);
    const int visitId = int(w->m_cSpdRevist->GetDouble(visitRow, 1));
    QString caption;
    frmRevisit::SetEditorShow([&](frmEditRevisit& d) {
        caption = d.captionLabel()->text();
        EXPECT_EQ(d.SaveModel(), 2);
        EXPECT_EQ(d.ClientID(), orderA);
        EXPECT_EQ(d.txtVisitor->Text(), QStringLiteral("李回访"));
        EXPECT_EQ(d.cboReviType->Text(), QStringLiteral("电话回访"));
        EXPECT_EQ(d.dtpVisitTime->Value(), QStringLiteral("2026-12-08"));
        EXPECT_EQ(d.txtPhone->Text(), QStringLiteral("010-1"));
        EXPECT_EQ(d.txtContent->Text(), QStringLiteral("满意"));
        EXPECT_EQ(d.txtRemark->Text(), QStringLiteral("备"));
        d.txtContent->setText(QStringLiteral("很满意"));
        d.cmdSave_Click();
    });
    w->spdRevisit_DblClick(3, visitRow);
    EXPECT_EQ(caption, QStringLiteral("编辑回访记录"));
    EXPECT_EQ(value(QStringLiteral("Select lngClientID From tb_client_revisit Where ID=?"), {visitId}).toDouble(), orderA);
    EXPECT_EQ(text(QStringLiteral("Select strContent From tb_client_revisit Where ID=?"), {visitId}),
              QStringLiteral("很满意"));
    // Still three visits in total, so the edit updated the row instead of adding one.
    EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_client_revisit")).toDouble(), 3);
    EXPECT_EQ(visitors(), (QStringList{QStringLiteral("王回访"), QStringLiteral("李回访")}));
    EXPECT_EQ(w->m_cSpdRevist->GetText(2, 6), QStringLiteral("很满意"));

    // The arrows take the order row to order B, no click.
    const int from = rowOf(orderA), to = rowOf(orderB);
    // Presses Down or Up once per row between A and B, whichever way the sort placed them, with no
    // click event.
    for (int i = 0; i < std::abs(to - from); ++i) QTest::keyClick(w->spdCustom, to > from ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(w->m_cSpdCustom->NowRow(), to);
    EXPECT_EQ(visitors(), QStringList{QStringLiteral("张回访")});
    frmRevisit::SetEditorShow([&](frmEditRevisit& d) {
        EXPECT_EQ(d.ClientID(), orderB);
        d.txtVisitor->setText(QStringLiteral("小刘"));
        d.txtContent->setText(QStringLiteral("已回访"));
        d.cmdSave_Click();
    });
    w->cmdAdd_Click();
    const int added = lastId(QStringLiteral("tb_client_revisit"));
    // The new visit goes to orderB, the row the keys reached.
    EXPECT_EQ(value(QStringLiteral("Select lngClientID From tb_client_revisit Where ID=?"), {added}).toDouble(), orderB);
    EXPECT_EQ(visitors(), (QStringList{QStringLiteral("张回访"), QStringLiteral("小刘")}));
}

TEST_F(Revisit, DeleteAsksAndRemovesTheRowOnlyOnYes) {
    choose(orderA);
    w->m_cSpdRevist->GotoRow(1);
    // Sets the reply the next message box returns. With this reply both rows stay.
    m_script.answer(7);
    w->cmdDelete_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定删除此条信息。"));
    EXPECT_EQ(m_script.calls()[0].style, 292);
    EXPECT_EQ(visitors().size(), 2);
    m_script.answer(6);
    w->cmdDelete_Click();
    // The second reply removes the current row, 王回访, from the grid and the table.
    EXPECT_EQ(visitors(), QStringList{QStringLiteral("李回访")});
    EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_client_revisit Where lngClientID=?"), {orderA}).toDouble(), 1);

    // A refused delete keeps the row.
    refuse(QStringLiteral("DELETE"), QStringLiteral("tb_client_revisit"));
    m_script.answer(6);
    w->cmdDelete_Click();
    EXPECT_EQ(visitors(), QStringList{QStringLiteral("李回访")});
}

TEST_F(Revisit, DialogRefusesMissingFieldsAndKeepsItsTextAfterAFailedSave) {
    choose(orderA);
    struct Case {
        int client;
        QString visitor, content, message;
    };
    // Each case builds the dialog directly, bypassing the hook, with one field missing. Client 0
    // means no customer, and blank-only text counts as empty.
    const Case cases[] = {
        {0, QStringLiteral("甲"), QStringLiteral("内容"), QStringLiteral("请选择回访的客户!")},
        {orderA, QStringLiteral("   "), QStringLiteral("内容"), QStringLiteral("回访人不能为空！")},
        {orderA, QStringLiteral("甲"), QStringLiteral("  "), QStringLiteral("回访内容不能为空！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        m_script.clear();
        frmEditRevisit d(w.get());
        d.Form_Load();
        d.setClientID(c.client);
        d.setRevisitID(0);
        d.txtVisitor->setText(c.visitor);
        d.txtContent->setText(c.content);
        d.cmdSave_Click();
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, c.message);
        EXPECT_EQ(m_script.calls()[0].style, 64);
        EXPECT_EQ(m_script.calls()[0].title, QString());
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    // No case wrote a row.
    EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_client_revisit")).toDouble(), 3);

    // The table refuses the row: the record class reports it, the dialog
    // stays with what was typed and the list is not reloaded.
    refuse(QStringLiteral("INSERT"), QStringLiteral("tb_client_revisit"));
    m_script.clear();
    bool cancelled = false;
    frmRevisit::SetEditorShow([&](frmEditRevisit& d) {
        d.txtVisitor->setText(QStringLiteral("小刘"));
        d.txtContent->setText(QStringLiteral("已回访"));
        d.cmdSave_Click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.txtVisitor->Text(), QStringLiteral("小刘"));
        EXPECT_EQ(d.txtContent->Text(), QStringLiteral("已回访"));
        // m_bCancel is still set after the failed save and cleared after the successful one. The
        // variable carries the first value out of the hook.
        cancelled = d.m_bCancel;
        // The next 确定 writes it once the table takes it.
        allow();
        d.cmdSave_Click();
        EXPECT_FALSE(d.m_bCancel);
    });
    w->cmdAdd_Click();
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(m_script.calls().empty());
    // The refused insert's message has its own style, unlike the field checks. The second save
    // reloads the list, giving three visits.
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(visitors().size(), 3);
}

TEST_F(Revisit, DrawsAsItOpensAndStretchesWithTheWindow) {
    // Opens the form through the shell. The title label must lie in the right half with more than
    // 20 dark pixels, so text was drawn.
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmRevisit"), QString());
    auto* r = dynamic_cast<frmRevisit*>(window.get());
    ASSERT_TRUE(r);
    const QImage image = window->grab().toImage();
    const QRect title = r->lblTitle->geometry().intersected(image.rect());
    ASSERT_FALSE(title.isEmpty());
    EXPECT_GT(title.left(), image.width() / 2);
    int dark = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);

    // For two sizes, the frames, the visit grid and the image share one right edge. The bottom
    // frame's top sits two of its heights above the window bottom, and the visit grid ends within
    // 10 pixels above it.
    for (const QSize size : {QSize(1000, 700), QSize(1200, 800)}) {
        r->resize(size);
        r->layout()->activate();
        const int right = size.width() - 20;   // 300 twips before the right edge
        EXPECT_EQ(r->fraOrder->geometry().right() + 1, right);
        EXPECT_EQ(r->spdRevisit->geometry().right() + 1, right);
        EXPECT_EQ(r->fraBottom->geometry().right() + 1, right);
        EXPECT_EQ(r->fraBottom->geometry().top(), size.height() - 2 * r->fraBottom->height());
        EXPECT_LE(r->spdRevisit->geometry().bottom(), r->fraBottom->geometry().top());
        EXPECT_GT(r->spdRevisit->geometry().bottom() + 10, r->fraBottom->geometry().top());
        EXPECT_EQ(r->Image2->geometry().right() + 1, right);
        EXPECT_GT(r->lblTitle->geometry().left(), size.width() / 2);
    }
}

} // namespace
