// The labour-item window offscreen: the order handed over, the fault list,
// the save as one unit of work, the in-repair command and leaving.

#include "tests/workshop/AcceptFixture.h"

#include "platform/ui/CloseButton.h"
#include "records/clsWorkMain.h"
#include "workshop/frmTimeItem.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using qv::test::AcceptTest;
using workshop::frmTimeItem;

namespace {

class TimeItem : public AcceptTest {
protected:
    void SetUp() override {
        AcceptTest::SetUp();
        order = addOrder(QStringLiteral("RO2026120009"), 10);
        line = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1);
        s_db->exec(QStringLiteral("Update tb_Work_Item Set strMaster='王师傅',strAbort='异响',lngItemId=?"), {qv::Variant(byo1)});
        s_db->exec(QStringLiteral("Insert Into tb_Work_Abort(work_main_ID,strAbort) Values(?,'异响'),(?,'漏油')"),
                   {qv::Variant(order), qv::Variant(order)});
    }
    void TearDown() override {
        item.reset();
        AcceptTest::TearDown();
    }
    frmTimeItem& openItem(bool readOnly = false) {
        item = std::make_unique<frmTimeItem>();
        item->setReadOnly(readOnly);
        auto held = std::make_unique<records::clsWorkMain>();
        held->GetObjById(order);
        item->setWorkMain(std::move(held));
        item->show();
        return *item;
    }
    void typeIn(vaSpread* grid, grid::clsSpdFace& face, int row, int col, const QString& text) { type(grid, face, row, col, text); }

    std::unique_ptr<frmTimeItem> item;
    int order = 0, line = 0;
};

TEST_F(TimeItem, ShowsTheOrderItsFaultsAndLines) {
    auto& t = openItem();
    EXPECT_EQ(t.captionLabel()->text(), QStringLiteral("车辆维修"));
    EXPECT_EQ(t.lblRONumber->text(), QStringLiteral("RO2026120009"));
    EXPECT_EQ(t.lblLicense->text(), QStringLiteral("京A12345"));
    EXPECT_EQ(t.lblCustum->text(), QStringLiteral("张三"));
    EXPECT_EQ(t.AbortList(), QStringLiteral("异响\t漏油"));
    EXPECT_TRUE(t.cmdUpdate->Enabled());
    EXPECT_EQ(t.m_cItemFace().EditRows(), 2);
    EXPECT_EQ(t.m_cItemFace().clsSpread().GetText(1, 5), QStringLiteral("BY01"));

    auto& r = openItem(true);
    EXPECT_EQ(r.m_cItemFace().clsSpread().MaxRows(), 1);
    EXPECT_TRUE(r.m_cItemFace().ReadOnly());
}

TEST_F(TimeItem, SaveWritesBothGridsOrNothing) {
    auto& t = openItem();
    typeIn(t.spdList, t.m_cItemFace(), 1, 9, QStringLiteral("3"));
    typeIn(t.spdList, t.m_cItemFace(), 2, 4, QStringLiteral("漏油"));
    typeIn(t.spdList, t.m_cItemFace(), 2, 5, QStringLiteral("BY02"));
    typeIn(t.spdOther, t.m_cOtheFace(), 1, 3, QStringLiteral("QT01"));

    refuse(QStringLiteral("INSERT"), QStringLiteral("tb_Work_OtheCost"), QStringLiteral("1=1"));
    t.cmdSave_Click();
    EXPECT_EQ(t.result(), 0);
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item"), QStringLiteral("dblAddTime=3")), 0);

    s_db->exec(QStringLiteral("Drop Trigger refuse_write"));
    m_script.clear();
    t.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("数据保存成功。"));
    EXPECT_EQ(t.result(), int(QDialog::Accepted));
    // The edited line keeps its mechanic, the new one has none.
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item"), QStringLiteral("dblAddTime=3 And strMaster='王师傅'")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item"), QStringLiteral("strCode='BY02' And strAbort='漏油' And "
                                                                    "ifnull(strMaster,'')='' And intSerial=2")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_OtheCost"), QStringLiteral("strOtheCostCode='QT01' And lngWorkMainID=")
                                                             + QString::number(order)), 1);
}

TEST_F(TimeItem, InRepairAndTheReceptionWindow) {
    auto& w = open();
    picks.pick(QStringLiteral("RO2026120009"), order);
    w.cmdOpen_Click();
    auto& t = openItem();
    t.cmdUpdate_Click();   // No
    EXPECT_EQ(m_script.calls().back().message, QStringLiteral("是否确定车辆进入在修状态。"));
    EXPECT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main")).toLong(), 10);
    EXPECT_TRUE(t.cmdUpdate->Enabled());
    m_script.answer(6);
    t.cmdUpdate_Click();
    EXPECT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main")).toLong(), 20);
    EXPECT_FALSE(t.cmdUpdate->Enabled());
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：在修"));
    EXPECT_EQ(w.m_cWorkMain()->intStatus(), 20);
}

TEST_F(TimeItem, CloseAsksWhenEitherGridChanged) {
    auto& t = openItem();
    t.cmdCancel_Click();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_FALSE(t.isVisible());

    auto& u = openItem();
    typeIn(u.spdOther, u.m_cOtheFace(), 1, 3, QStringLiteral("QT01"));
    u.cmdCancel_Click();   // No
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("当前数据已经变动，是否确定不保存就退出。"));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_TRUE(u.isVisible());
    m_script.answer(6);
    u.cmdCancel_Click();
    EXPECT_FALSE(u.isVisible());
    EXPECT_EQ(count(QStringLiteral("tb_Work_OtheCost")), 0);

    // A figure still in the cell's editor counts: the close box asks.
    auto& v = openItem();
    QApplication::setActiveWindow(&v);
    v.spdList->setFocus();
    v.m_cItemFace().clsSpread().GotoCell(1, 9);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    ASSERT_TRUE(v.spdList->IsEditing());
    m_script.clear();
    QTest::mouseClick(v.closeButton(), Qt::LeftButton);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("当前数据已经变动，是否确定不保存就退出。"));
    EXPECT_TRUE(v.isVisible());

    // Esc in either grid's editor holding a figure closes as the window's
    // other ways do: it asks, and 否 keeps the figure in its cell.
    struct {
        const char* grid;
        int col;
    } const escs[] = {{"labour", 9}, {"other costs", 5}};
    for (const auto& e : escs) {
        SCOPED_TRACE(e.grid);
        auto& x = openItem();
        QApplication::setActiveWindow(&x);
        const bool other = e.grid[0] == 'o';
        if (other) x.xpHarloTab2->setSelectedTab(2);
        vaSpread* grid = other ? x.spdOther : x.spdList;
        grid->setFocus();
        (other ? x.m_cOtheFace() : x.m_cItemFace()).clsSpread().GotoCell(1, e.col);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        ASSERT_TRUE(grid->IsEditing());
        m_script.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_EQ(m_script.calls().size(), 1u) << "Esc threw the figure away unasked";
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("当前数据已经变动，是否确定不保存就退出。"));
        EXPECT_TRUE(x.isVisible());
        QString shown;
        grid->GetText(e.col, 1, shown);
        EXPECT_EQ(shown.trimmed(), QStringLiteral("5.00"));
        m_script.answer(6);
        x.cmdCancel_Click();
    }
}

} // namespace

TEST_F(TimeItem, EachPagesDeleteRowButtonDeletesTheLineOfItsOwnGrid) {
    auto& t = openItem();
    t.m_cItemFace().clsSpread().GotoCell(1, 5);
    emit t.cmdDelRow[1]->Click();   // the other-cost page has no stored line to lose
    EXPECT_EQ(t.m_cItemFace().EditRows(), 2);
    EXPECT_FALSE(t.m_cItemFace().Changed());
    emit t.cmdDelRow[0]->Click();
    EXPECT_EQ(t.m_cItemFace().EditRows(), 1);
    EXPECT_TRUE(t.m_cItemFace().Changed());
}
