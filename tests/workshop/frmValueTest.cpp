// The estimate window offscreen, pick lists, questions and the title dialog
// answered by script: the fees, the grid totals and lookups, the save as one
// unit of work, delete, the printed estimate and the conversion into a
// repair order with its repair-issue document.

#include "tests/workshop/ValueFixture.h"
#include "tests/workshop/HeaderFit.h"
#include "tests/gridforms/FormFixture.h"

#include "common/modMiniTools.h"
#include "grid/forms/frmPrtValuDlg.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"
#include "records/clsSettType.h"
#include "records/clsValuMain.h"
#include "records/clsWorkMain.h"
#include "shell/frmCommon.h"
#include "workshop/clsSettCalc.h"
#include "workshop/frmValue.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

using qv::test::AcceptTest;

namespace {

class Value : public qv::test::ValueTest {
protected:
    // The reception 转任务委托书 opened.
    static workshop::frmAccept* Reception() {
        workshop::frmAccept* r = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<workshop::frmAccept*>(top)) r = a;
        return r;
    }
    // Its order completed as a clerk does: repair type, adviser, customer
    // type, the worker W1 on both labour rows.
    static void Complete(workshop::frmAccept& r) {
        r.cboType->setListIndex(0);
        r.cboMan->setListIndex(0);
        r.cboClieType->setListIndex(0);
        for (int row = 1; row <= 2; ++row) {
            r.m_cItemFace().clsSpread().SetText(row, 12, QStringLiteral("W1"));
            emit r.spdList->Change(12, row);
        }
    }
    // 转任务委托书 answered 是, the reception's order completed and saved.
    workshop::frmAccept* ConvertAndSave(workshop::frmValue& w) {
        m_script.answer(6);
        w.cmdOutput_Click();
        workshop::frmAccept* r = Reception();
        if (!r) return nullptr;
        Complete(*r);
        m_script.clear();
        r->cmdSave_Click();
        return r;
    }
};

TEST_F(Value, OpeningStateAndNew) {
    auto& w = openValue();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("维修业务估价"));
    EXPECT_EQ(w.lblTitle->text(), QStringLiteral("维修估价"));
    EXPECT_EQ(w.lblGJNumber->text(), QStringLiteral("GJ."));
    for (auto* b : {w.cmdNew, w.cmdOpen, w.cmdClose, w.cmdCalculate}) EXPECT_TRUE(b->Enabled());
    for (auto* b : {w.cmdSave, w.cmdDelete, w.cmdPrint, w.cmdOutput, w.cmdDelRow[0], w.cmdQryAuto})
        EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(w.txtLicense->Enabled());
    EXPECT_TRUE(w.m_cSpdItem().ReadOnly());

    w.cmdNew_Click();
    EXPECT_EQ(w.lblGJNumber->text(), QStringLiteral("GJ2026120001"));
    EXPECT_EQ(w.cboSettType->Text(), QStringLiteral("普通结算"));
    EXPECT_EQ(w.HourPrice(), qv::Currency::fromInt(30));
    for (auto* b : {w.cmdSave, w.cmdDelRow[0], w.cmdDelRow[1], w.cmdDelRow[2], w.cmdQryAuto}) EXPECT_TRUE(b->Enabled());
    for (auto* b : {w.cmdDelete, w.cmdPrint, w.cmdOutput}) EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(w.m_cSpdItem().ReadOnly());
    s_db->exec(QStringLiteral("Insert Into tb_value_main(strValuNumb) Values('GJ2026120041'),('GJ2026110099')"));
    w.cmdNew_Click();
    EXPECT_EQ(w.lblGJNumber->text(), QStringLiteral("GJ2026120042"));
}

// The parts grid freezes its first columns while the window is set up and
// the controller then frees them: after New the part code column, where a
// part is entered, is in view and the scroll bar stands at the same column.
TEST_F(Value, PartsGridOpensAtThePartCode) {
    auto& w = newEstimate();
    vaSpread* grid = w.spdPart;
    EXPECT_EQ(grid->ColsFrozen(), 0);
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(grid->GetCellPos(3, 0, x, y, width, height));
    QString header;
    grid->GetText(3, 0, header);
    EXPECT_EQ(header, QStringLiteral("配件号"));
    EXPECT_LE(grid->LeftCol(), 3);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), grid->LeftCol());
}

// The vehicle frame: the "…" buttons end before the middle column's
// captions, no caption or box runs into another, and a 17-character VIN
// shows whole.
TEST_F(Value, VehicleFrameKeepsItsPiecesApart) {
    auto& w = newEstimate();
    w.show();
    w.txtVin->setText(QStringLiteral("LJD6END3PMK0ZESAY"));
    qv::test::ExpectHeaderFits(w.Frame2);
    // A model too long for its box even at reading size, typed or picked:
    // from its first character, whole in the tooltip.
    w.txtModel->setText(QStringLiteral("东风日产奇骏 2.5L CVT 四驱至尊版XLT"));
    qv::test::ExpectHeaderFits(w.Frame2, {w.txtModel->widget()});
}

TEST_F(Value, FeesFromTotalsAndRates) {
    const struct {
        const char* name;
        int settType;                       // entry of the settlement type list
        const char* time;
        const char* part;
        const char* other;
        const char* hours;
        std::array<const char*, 8> shown;   // time, part, partMana, timeMana, supp, other, tax, total
    } cases[] = {
        {"the worked example", 0, "120", "37.50", "20", "4",
         {"120.00", "37.50", "1.88", "12.00", "8.00", "20.00", "11.96", "211.34"}},
        // Rates of three decimals: 2.23 x 0.065 = 0.14495 and 1.57 x 0.035 =
        // 0.05495 are rounded once, down; the tax is on the 3.99 the lines
        // show and the total their sum (not the 4.26 of the exact 3.9999).
        {"rates of three decimals", 1, "1.57", "2.23", "0", "0",
         {"1.57", "2.23", "0.14", "0.05", "0.00", "0.00", "0.26", "4.25"}},
        // 20.10 x 0.05 is 1.005: a half cent rounds up, not down by binary
        // error, and the total adds the 1.01 shown (not 22.37 from 21.105).
        {"a half cent", 0, "0", "20.10", "0", "0", {"0.00", "20.10", "1.01", "0.00", "0.00", "0.00", "1.27", "22.38"}},
    };
    auto& w = newEstimate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.cboSettType->setListIndex(c.settType);
        w.lblTimeCount->setText(QString::fromLatin1(c.time));
        w.lblSumPartFee->setText(QString::fromLatin1(c.part));
        w.lblOtherFee->setText(QString::fromLatin1(c.other));
        w.m_cSpdItem().clsSpread().SetText(1, 8, QString::fromLatin1(c.hours));
        ASSERT_TRUE(w.CalcFees());
        QLabel* labels[] = {w.lblTimeFee, w.lblPartFee, w.lblPartManaFee, w.lblTimeManaFee,
                            w.lblSuppFee, w.lblOtheFee, w.lblTaxFee,      w.lblSumFee};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(labels[i]->text(), QString::fromLatin1(c.shown[i])) << i;
    }
    // No settlement type: nothing changes.
    w.cboSettType->setListIndex(-1);
    w.lblTimeCount->setText(QStringLiteral("999"));
    m_script.clear();
    EXPECT_FALSE(w.CalcFees());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], QStringLiteral("请选择结算类型后再计算估价金额"));
    EXPECT_EQ(w.lblTimeFee->text(), QStringLiteral("0.00"));
}

// The customer is quoted what he is billed: the same labour lines, parts
// and other costs at the same settlement type give the same fee lines in
// the estimate and in the settlement, each line rounded once to the cent,
// the totals the sums of the lines.
TEST_F(Value, EstimateAndSettlementPriceTheSameLinesAlike) {
    struct Case {
        const char* name;
        double hourPrice, timeRate, partRate, suppRate, taxRate;
        std::vector<std::pair<double, double>> hours;   // base and added hours of each labour line
        const char* parts;
        const char* other;
        std::array<const char*, 8> shown;   // time, part, partMana, timeMana, supp, other, tax, total
    };
    const Case cases[] = {
        // 68.79 + 119.24, not 4.1 x 45.8625 = 188.04 rounded once.
        {"1.5 h + 2.6 h at 45.8625", 45.8625, 0, 0, 0, 0, {{1.5, 0}, {2, 0.6}}, "0", "0",
         {"188.03", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "188.03"}},
        // Four lines of 5.005 show 5.01 each: 20.04, where the 2 hours at
        // once would be 20.02.
        {"each line a half cent", 10.01, 0, 0, 0, 0, {{0.5, 0}, {0.5, 0}, {0.25, 0.25}, {0.5, 0}}, "0", "0",
         {"20.04", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "20.04"}},
        // Every fee on the lines shown: 188.03 x 0.1 = 18.803, 37.5 x 0.05 =
        // 1.875, 4.1 h x 2, tax 0.06 on the 257.71 the lines add up to.
        {"every fee", 45.8625, 0.1, 0.05, 2, 0.06, {{1.5, 0}, {2, 0.6}}, "37.50", "3.30",
         {"188.03", "37.50", "1.88", "18.80", "8.20", "3.30", "15.46", "273.17"}},
    };
    auto& w = newEstimate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_db->exec(QStringLiteral("Update tb_sys_settType Set dblTimePric=?,dblTimeRate=?,dblPartRate=?,dblSuppRate=?,"
                                  "dblTaxRate=?,strIsHavTax='是' Where ID=1"),
                   {qv::Variant(c.hourPrice), qv::Variant(c.timeRate), qv::Variant(c.partRate), qv::Variant(c.suppRate),
                    qv::Variant(c.taxRate)});
        qv::test::EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_part", "tb_Work_OtheCost"});
        s_db->exec(QStringLiteral("Insert Into tb_Work_Main(ID,strWorkNumb,intStatus) Values(900,'RO2026120009',30)"));

        // The estimate: the lines in its labour grid.
        w.cboSettType->setListIndex(0);
        auto& grid = w.m_cSpdItem().clsSpread();
        grid.setMaxRows(0);   // no line of the case before
        grid.setMaxRows(int(c.hours.size()) + 1);
        for (int row = 1; row <= int(c.hours.size()); ++row) {
            grid.SetText(row, 8, QString::number(c.hours[row - 1].first));
            grid.SetText(row, 9, QString::number(c.hours[row - 1].second));
            s_db->exec(QStringLiteral("Insert Into tb_Work_Item(work_main_ID,strCode,strItem,dblBaseTime,dblAddTime,curPrice) "
                                      "Values(900,'A','检查',?,?,0)"),
                       {qv::Variant(c.hours[row - 1].first), qv::Variant(c.hours[row - 1].second)});
        }
        w.TotalItemFee();
        w.lblSumPartFee->setText(QString::fromLatin1(c.parts));
        w.lblOtherFee->setText(QString::fromLatin1(c.other));
        ASSERT_TRUE(w.CalcFees());
        const QStringList estimate = {w.lblTimeFee->text(),     w.lblPartFee->text(), w.lblPartManaFee->text(),
                                      w.lblTimeManaFee->text(), w.lblSuppFee->text(), w.lblOtheFee->text(),
                                      w.lblTaxFee->text(),      w.lblSumFee->text()};

        // The settlement of an order with the same lines.
        s_db->exec(QStringLiteral("Insert Into tb_work_part(lngWorkMainID,strCode,strPartName,strUnit,dblAmount,curSum) "
                                  "Values(900,'P','垫片','个',1,?)"),
                   {qv::Variant(QString::fromLatin1(c.parts))});
        s_db->exec(QStringLiteral("Insert Into tb_Work_OtheCost(lngWorkMainID,strOtheCostCode,strOtheCost,curSum) "
                                  "Values(900,'Q','洗车',?)"),
                   {qv::Variant(QString::fromLatin1(c.other))});
        records::clsSettType type;
        type.GetObjById(1);
        workshop::clsSettCalc calc;
        calc.SetSettType(type);
        calc.LoadCustTypeDisc(0);
        calc.FillItems(900, 30, 0);
        calc.FillParts(900);
        calc.FillOtheCosts(900);
        const workshop::clsSettCalc::Amounts a = calc.Calc();
        const QStringList settlement = {a.itemSum, a.partSum, a.partCost, a.timeCost, a.suppSum, a.otheSum, a.taxSum, a.sum};

        QStringList shown;
        for (const char* text : c.shown) shown << QString::fromLatin1(text);
        EXPECT_EQ(estimate, shown);
        EXPECT_EQ(settlement, shown);
        // The settlement's labour lines add up to the estimate's labour fee.
        qv::Currency lines;
        for (const QStringList& row : calc.ItemRows()) lines += qv::ValToCurrency(row.at(4));
        EXPECT_EQ(qv::FormatMoney(lines), estimate.at(0));
    }
}

TEST_F(Value, LabourRowsAndTotalUnderBothBases) {
    auto& w = newEstimate();
    item(1, 5, QStringLiteral("BY01"));   // base 1.5, added 0.5, price 80
    item(2, 5, QStringLiteral("更换机滤"));   // by name: base 0.5, price 20
    EXPECT_EQ(cell(w.m_cSpdItem(), 1, 3), QString::number(byo1));
    EXPECT_EQ(cell(w.m_cSpdItem(), 2, 5), QStringLiteral("BY02"));
    EXPECT_EQ(cell(w.m_cSpdItem(), 1, 10), QStringLiteral("30.0000"));
    EXPECT_EQ(cell(w.m_cSpdItem(), 1, 11), QStringLiteral("80.00"));
    EXPECT_EQ(w.lblTimeCount->text(), QStringLiteral("75.00"));   // (2 + 0.5) x 30
    item(2, 9, QStringLiteral("1.5"));
    EXPECT_EQ(w.lblTimeCount->text(), QStringLiteral("120.00"));
    EXPECT_EQ(cell(w.m_cSpdItem(), 2, 11), QStringLiteral("20.00"));

    s_db->exec(QStringLiteral("Update tb_sys_main Set intItemPayType=1"));
    item(1, 4, QStringLiteral("GZ01"));
    EXPECT_EQ(cell(w.m_cSpdItem(), 1, 4), QStringLiteral("发动机异响"));
    EXPECT_EQ(w.lblTimeCount->text(), QStringLiteral("100.00"));

    // Two matches: the pick list; cancelled, the row's kept code comes back.
    bool cancel = false;
    emit w.m_cSpdItem().LeaveCell(5, 1, 5, 2, cancel);
    picks.cancel();
    item(1, 5, QStringLiteral("BY"));
    ASSERT_FALSE(picks.calls().empty());
    EXPECT_EQ(picks.calls().back().member, QStringLiteral("frmQryTimeItem"));
    EXPECT_EQ(cell(w.m_cSpdItem(), 1, 5), QStringLiteral("BY01"));
}

TEST_F(Value, PartAndOtherRowsAndTotals) {
    auto& w = newEstimate();
    picks.pick(QStringLiteral("P100"), p100);
    part(1, 3, QStringLiteral("P1"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 3), QStringLiteral("P100"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 4), QStringLiteral("机油滤清器"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 7), QStringLiteral("上海"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 9), QStringLiteral("个"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 10), QStringLiteral("12.5000"));
    EXPECT_EQ(w.m_cSpdPart().clsSpread().NowCol(), 7);
    part(1, 8, QStringLiteral("3"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 11), QStringLiteral("37.50"));
    EXPECT_EQ(w.lblSumPartFee->text(), QStringLiteral("37.50"));
    // Nothing picked: the code cell empties.
    picks.cancel();
    part(2, 3, QStringLiteral("XX"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 2, 3), QString());

    other(1, 3, QStringLiteral("QT01"));
    EXPECT_EQ(cell(w.m_cSpdOther(), 1, 4), QStringLiteral("拖车费"));
    EXPECT_EQ(w.lblOtherFee->text(), QStringLiteral("100.00"));
    picks.cancel();
    other(2, 3, QStringLiteral("Q"));
    EXPECT_EQ(cell(w.m_cSpdOther(), 2, 3), QString());

    w.m_cSpdPart().clsSpread().GotoCell(1, 3);
    w.cmdDelRow_Click(1);
    EXPECT_EQ(w.lblSumPartFee->text(), QStringLiteral("0.00"));
}

TEST_F(Value, HeaderChecks) {
    const struct {
        const char* name;
        std::function<void(workshop::frmValue&)> spoil;
        const char* message;
    } cases[] = {
        {"type", [](workshop::frmValue& w) { w.txtTypeCode->setText({}); }, "选择维修类型"},
        {"type code selecting nothing", [](workshop::frmValue& w) { w.cboType->setListIndex(-1); }, "选择维修类型"},
        {"valuer", [](workshop::frmValue& w) { w.txtManCode->setText({}); }, "选择估价人员"},
        {"plate", [](workshop::frmValue& w) { w.txtLicense->setText({}); }, "车辆车牌不能为空"},
        {"model", [](workshop::frmValue& w) { w.txtModel->setText({}); }, "车辆车型不能为空"},
        {"owner", [](workshop::frmValue& w) { w.txtOwner->setText({}); }, "车主姓名不能为空"},
        {"phone", [](workshop::frmValue& w) { w.txtPhone->setText({}); }, "车主联系电话不能为空"},
        {"address", [](workshop::frmValue& w) { w.txtAddress->setText({}); }, "车主联系地址不能为空"},
        {"mileage", [](workshop::frmValue& w) { w.txtMileage->setText(QStringLiteral(" ")); }, "接车里程不能为空"},
        {"mileage no number", [](workshop::frmValue& w) { w.txtMileage->setText(QStringLiteral("1.2.3")); },
         "接车里程输入不正确。"},
        {"customer type", [](workshop::frmValue& w) { w.cboCustType->setListIndex(-1); }, "客户类型不能为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = newEstimate();
        c.spoil(w);
        m_script.clear();
        w.cmdSave_Click();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0], QString::fromUtf8(c.message));
        EXPECT_EQ(count(QStringLiteral("tb_value_main")), 0);
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 0);
    }
    // A mileage below the last one asks; No writes nothing.
    auto& w = newEstimate();
    w.lblSouMileage->setText(QStringLiteral("9000"));
    m_script.clear();
    m_script.answer(7);
    w.cmdSave_Click();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("里程小于上次接车里程，是否继续保存？")});
    EXPECT_EQ(count(QStringLiteral("tb_value_main")), 0);
}

TEST_F(Value, SaveWritesOneUnitThenEdits) {
    auto& w = newEstimate();
    fillLines();
    m_script.clear();
    save();
    EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("是否确定完成估价？"), QStringLiteral("估价单信息保存成功。")}));
    const int id = w.CurrentId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(w.m_cValuMain()->ID(), id);
    EXPECT_EQ(value(QStringLiteral("Select strValuNumb From tb_value_main")).toTextOrEmpty(), QStringLiteral("GJ2026120001"));
    // Labour 2.5 h x 30, parts 3 x 12.5 + 90, other costs 100, rates of the default type.
    EXPECT_EQ(value(QStringLiteral("Select curTimeFee From tb_value_main")).toTextOrEmpty(), QStringLiteral("75"));
    EXPECT_EQ(value(QStringLiteral("Select curPartFee From tb_value_main")).toTextOrEmpty(), QStringLiteral("127.5"));
    EXPECT_EQ(w.lblSumFee->text(), QStringLiteral("340.66"));
    EXPECT_EQ(value(QStringLiteral("Select curSumFee From tb_value_main")).toTextOrEmpty(), QStringLiteral("340.66"));
    EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='钱七' And strRemark='估价单自动生成'")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_client_auto"), QStringLiteral("strLisence='京B55555' And lngMileage=5000")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_value_item"), QStringLiteral("lngValuId=") + QString::number(id)), 2);
    EXPECT_EQ(count(QStringLiteral("tb_value_part"), QStringLiteral("lngValuID=") + QString::number(id) +
                                                         QStringLiteral(" And lngSerial=2 And strPartCode='P200'")),
              1);
    EXPECT_EQ(count(QStringLiteral("tb_value_OtheCost")), 1);
    const QString firstLine = cell(w.m_cSpdItem(), 1, 1);
    EXPECT_EQ(firstLine, value(QStringLiteral("Select min(ID) From tb_value_item")).toTextOrEmpty());
    EXPECT_FALSE(w.cmdDelRow[0]->Enabled());
    EXPECT_TRUE(w.cmdPrint->Enabled());
    EXPECT_TRUE(w.cmdOutput->Enabled());

    // Second save: the added row is edited, a deleted row removed.
    item(1, 9, QStringLiteral("2"));
    w.m_cSpdPart().clsSpread().GotoCell(2, 3);
    w.cmdDelRow_Click(1);
    save();
    EXPECT_EQ(w.CurrentId(), id);
    EXPECT_EQ(count(QStringLiteral("tb_value_main")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_value_item")), 2);
    EXPECT_EQ(value(QStringLiteral("Select dblAddTime From tb_value_item Where ID=") + firstLine).toDouble(), 2.0);
    EXPECT_EQ(count(QStringLiteral("tb_value_part")), 1);
}

TEST_F(Value, FailedRowWriteCancelsEverythingAndTheNextSaveWritesItAll) {
    auto& w = newEstimate();
    fillLines();
    refuse(QStringLiteral("Insert"), QStringLiteral("tb_value_OtheCost"), QStringLiteral("1"));
    m_script.clear();
    save();
    const auto shownNow = messages();
    EXPECT_EQ(std::count(shownNow.begin(), shownNow.end(), QStringLiteral("估价单信息保存成功。")), 0);
    EXPECT_EQ(w.CurrentId(), 0);
    for (const char* table : {"tb_value_main", "tb_value_item", "tb_value_part", "tb_client_owner", "tb_client_auto"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(cell(w.m_cSpdItem(), 1, 1), QString());
    EXPECT_TRUE(w.cmdDelRow[0]->Enabled());

    s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
    m_script.clear();
    save();
    EXPECT_EQ(messages().back(), QStringLiteral("估价单信息保存成功。"));
    EXPECT_EQ(count(QStringLiteral("tb_value_main")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_value_item")), 2);
    EXPECT_EQ(count(QStringLiteral("tb_value_part")), 2);
    EXPECT_EQ(count(QStringLiteral("tb_value_OtheCost")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 1);
}

// A part code the finder does not know, emptied again: the row holds
// nothing and is no error; a row that holds something and misses its code
// is refused, and while it is the last mileage shows only what is stored.
// A new other cost holding only its last column (项目金额 50) is a line,
// refused for its code.
TEST_F(Value, AnEmptiedRowIsNoErrorAndARefusedSaveShowsOnlyWhatIsStored) {
    auto& w = newEstimate();
    w.txtMileage->setText(QStringLiteral("30000"));
    item(1, 5, QStringLiteral("BY01"));
    picks.cancel();
    part(1, 3, QStringLiteral("X99"));
    ASSERT_EQ(cell(w.m_cSpdPart(), 1, 3), QString());
    // A second part row with a quantity and no code.
    part(2, 8, QStringLiteral("2"));
    QString shownWhileChecked;
    QObject::connect(&w.m_cSpdPart(), &grid::clsSpdFace::DataCheckEx,
                     [&](bool&) { shownWhileChecked = w.lblSouMileage->text(); });
    m_script.clear();
    save();
    EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("是否确定完成估价？"),
                                                QStringLiteral("第 2 行 “配件号” 列没有输入数据或数据错误。")}));
    EXPECT_EQ(shownWhileChecked, QStringLiteral("0"));
    EXPECT_EQ(w.lblSouMileage->text(), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("tb_value_main")), 0);

    w.m_cSpdPart().clsSpread().GotoCell(2, 3);
    w.cmdDelRow_Click(1);
    m_script.clear();
    save();
    EXPECT_EQ(messages().back(), QStringLiteral("估价单信息保存成功。"));
    EXPECT_EQ(count(QStringLiteral("tb_value_item")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_value_part")), 0);
    EXPECT_EQ(w.lblSouMileage->text(), QStringLiteral("30000"));

    other(1, 5, QStringLiteral("50"));
    m_script.clear();
    save();
    EXPECT_EQ(messages().back(), QStringLiteral("第 1 行 “项目代码” 列没有输入数据或数据错误。"));
    EXPECT_EQ(count(QStringLiteral("tb_value_OtheCost")), 0);
}

TEST_F(Value, OpenThenDeleteAllOrNothing) {
    auto& w = newEstimate();
    fillLines();
    save();
    const int id = w.CurrentId();
    w.cmdNew_Click();
    EXPECT_FALSE(w.cmdDelete->Enabled());

    picks.pick(QStringLiteral("GJ2026120001"), id);
    w.cmdOpen_Click();
    EXPECT_EQ(w.CurrentId(), id);
    EXPECT_EQ(w.txtOwner->Text(), QStringLiteral("钱七"));
    EXPECT_EQ(w.txtTypeCode->Text(), QStringLiteral("00"));
    EXPECT_EQ(w.lblSouMileage->text(), QStringLiteral("5000"));
    EXPECT_EQ(w.lblSumFee->text(), QStringLiteral("340.66"));
    EXPECT_EQ(w.lblPartFee->text(), QStringLiteral("127.50"));
    EXPECT_EQ(cell(w.m_cSpdPart(), 2, 3), QStringLiteral("P200"));
    for (auto* b : {w.cmdDelete, w.cmdSave, w.cmdPrint, w.cmdOutput}) EXPECT_TRUE(b->Enabled());

    refuse(QStringLiteral("Delete"), QStringLiteral("tb_value_part"), QStringLiteral("1"));
    m_script.answer(6);
    w.cmdDelete_Click();
    EXPECT_EQ(count(QStringLiteral("tb_value_main")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_value_item")), 2);
    s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));

    m_script.answer(6);
    w.cmdDelete_Click();
    for (const char* table : {"tb_value_main", "tb_value_item", "tb_value_part", "tb_value_OtheCost"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(w.CurrentId(), 0);
    EXPECT_EQ(w.m_cValuMain(), nullptr);
    for (auto* b : {w.cmdSave, w.cmdDelete, w.cmdPrint, w.cmdOutput}) EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(w.txtLicense->Enabled());
    EXPECT_TRUE(w.m_cSpdItem().ReadOnly());
}

TEST_F(Value, PrintedEstimate) {
    auto& w = newEstimate();
    fillLines();
    save();
    qrep::Report* shown = nullptr;
    workshop::frmValue::SetReportShow([&](qrep::Report& r, QPrinter&) { shown = &r; });
    const struct {
        std::function<void(frmPrtValuDlg&)> act;
        const char* title;
    } cases[] = {
        {[](frmPrtValuDlg& d) { d.cmdCancel_Click(); }, nullptr},
        {[](frmPrtValuDlg& d) { d.cmdPrint_Click(); }, "业务估价单"},
        {[](frmPrtValuDlg& d) {
             d.optStyle[1]->setValue(true);
             d.cmdPrint_Click();
         },
         "维修结算单"},
    };
    for (const auto& c : cases) {
        shown = nullptr;
        qv::test::WhenModal<frmPrtValuDlg>(c.act);
        w.cmdPrint_Click();
        if (!c.title) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        const auto caption = [&](const char* band, const char* label) {
            return shown->Sections(QString::fromLatin1(band)).Controls(QString::fromLatin1(label)).Caption();
        };
        EXPECT_EQ(caption("Section4", "lblTitle"), QString::fromUtf8(c.title));
        EXPECT_EQ(caption("Section4", "lblWorkSettNum"), QStringLiteral("No.GJ2026120001"));
        EXPECT_EQ(caption("Section4", "lblValuMainNum"), QStringLiteral("NO.GJ2026120001"));
        EXPECT_EQ(caption("Section4", "lblSettTime"), caption("Section4", "lblBegiTime"));
        EXPECT_EQ(caption("Section5", "lblDiscSum"), QStringLiteral("0.00"));
        EXPECT_EQ(caption("Section5", "lblSum"), QStringLiteral("340.66"));
        EXPECT_EQ(caption("Section5", "lblCnText"), QStringLiteral("叁佰肆拾零元陆角陆分整"));
    }
    auto rows = shown->DataSource();
    // 3 sections: caption, header, rows as shown (the empty new row too), total.
    const int labour = w.m_cSpdItem().clsSpread().MaxRows();
    const int parts = w.m_cSpdPart().clsSpread().MaxRows();
    const int others = w.m_cSpdOther().clsSpread().MaxRows();
    ASSERT_EQ(rows->RecordCount(), 9 + labour + parts + others);
    std::vector<std::vector<QString>> all;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        std::vector<QString> r;
        for (int i = 0; i < 7; ++i) r.push_back(rows->Value(i).toTextOrEmpty());
        all.push_back(r);
    }
    EXPECT_EQ(all[0][0], QStringLiteral("[ --- 工时费用明细 --- ]"));
    EXPECT_EQ(all[2], (std::vector<QString>{QStringLiteral("1"), QStringLiteral("BY01"), QStringLiteral("更换机油"), {},
                                            QStringLiteral("30.00"), QStringLiteral("2.00"), QStringLiteral("80.00")}));
    EXPECT_EQ(all[2 + labour][5], QStringLiteral("合计："));
    EXPECT_EQ(all[2 + labour][6], QStringLiteral("75.00"));
    EXPECT_EQ(all[3 + labour][0], QStringLiteral("[ --- 配件领用明细 --- ]"));
    EXPECT_EQ(all[5 + labour][6], QStringLiteral("37.50"));
    EXPECT_EQ(all.back()[6], QStringLiteral("100.00"));

    // A short estimate stays on one A4 page with its fees and total,
    // drawn a little smaller when it must.
    QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    int inked = 0;
    const int drawn = shown->RenderPages(page, 96, [&](int, const QImage& image) {
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                if (qGray(image.pixel(x, y)) < 128) ++inked;
    });
    EXPECT_EQ(drawn, 1);
    EXPECT_GT(inked, 100);

    // A negative total cannot be written in capitals.
    w.lblSumFee->setText(QStringLiteral("-5.00"));
    m_script.clear();
    qv::test::WhenModal<frmPrtValuDlg>([](frmPrtValuDlg& d) { d.cmdPrint_Click(); });
    w.cmdPrint_Click();
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), QStringLiteral("系统打印时出错，请检查打印设备是否正确安装。"));
}

// A 30-line estimate runs over two pages of the report paper: every page
// after the first carries the title chosen for the print and the
// estimate's number, as the settlement sheet and the repair order do.
TEST_F(Value, EveryPageOfALongEstimateCarriesItsTitleAndNumber) {
    auto& w = newEstimate();
    fillLines();
    save();
    clsSpread& items = w.m_cSpdItem().clsSpread();
    items.setMaxRows(30);
    for (int r = 1; r <= 30; ++r) {
        items.SetText(r, 5, QStringLiteral("BY%1").arg(r, 2, 10, QLatin1Char('0')));
        items.SetText(r, 6, QStringLiteral("更换项目%1").arg(r));
        items.SetText(r, 10, QStringLiteral("30.0000"));
        items.SetText(r, 11, QStringLiteral("60.00"));
    }
    qrep::Report* shown = nullptr;
    workshop::frmValue::SetReportShow([&](qrep::Report& r, QPrinter&) { shown = &r; });
    const QPageLayout paper(QPageSize(QSizeF(254.0, 279.4), QPageSize::Millimeter), QPageLayout::Landscape, QMarginsF());
    const QSizeF printable = paper.paintRect(QPageLayout::Point).size() * 20;
    const QDir artefacts(QStringLiteral(QORVANE_ARTEFACT_DIR));
    artefacts.mkpath(QStringLiteral("."));
    for (const char* title : {"业务估价单", "维修结算单"}) {
        SCOPED_TRACE(title);
        shown = nullptr;
        qv::test::WhenModal<frmPrtValuDlg>([title](frmPrtValuDlg& d) {
            d.optStyle[QString::fromUtf8(title) == QStringLiteral("维修结算单") ? 1 : 0]->setValue(true);
            d.cmdPrint_Click();
        });
        w.cmdPrint_Click();
        ASSERT_NE(shown, nullptr);
        const qrep::ReportRun run(*shown, printable, QDateTime::currentDateTime());
        ASSERT_GE(run.PageCount(), 2);
        EXPECT_LT(run.BandTop(0, QStringLiteral("Section2")), 0) << "the first page has its own heading";
        for (int page = 1; page < run.PageCount(); ++page) EXPECT_EQ(run.BandTop(page, QStringLiteral("Section2")), 0) << page;
        const auto caption = [&](const char* band, const char* label) {
            return shown->Sections(QString::fromLatin1(band)).Controls(QString::fromLatin1(label)).Caption();
        };
        EXPECT_EQ(caption("Section2", "lblTitle"), QString::fromUtf8(title));
        EXPECT_EQ(caption("Section2", "lblWorkSettNum"), caption("Section4", "lblWorkSettNum"));
        EXPECT_TRUE(caption("Section2", "lblWorkSettNum").startsWith(QStringLiteral("No.GJ")));
        // Kept for review.
        shown->RenderPages(paper, 96, [&](int index, const QImage& image) {
            image.save(artefacts.filePath(QStringLiteral("estimate-30-%1-%2.png").arg(QString::fromUtf8(title)).arg(index + 1)));
        });
    }
}

// Every amount shows, and prints, with its two decimals however the
// estimate came into the window: lines typed in, fees worked out, saved,
// or opened from the stored figures (a labour line of 80, a fee of 0).
// Unit prices keep their four decimals and hours their own form.
TEST_F(Value, AmountsShowAndPrintWithTwoDecimalsHoweverTheEstimateCame) {
    auto& w = newEstimate();
    fillLines();
    const QRegularExpression money(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    const auto isMoney = [&](const QString& text) { return money.match(text).hasMatch(); };
    qrep::Report* shown = nullptr;
    workshop::frmValue::SetReportShow([&](qrep::Report& r, QPrinter&) { shown = &r; });
    const auto check = [&](const char* path, bool feesWorkedOut, bool print) {
        SCOPED_TRACE(path);
        std::vector<QLabel*> labels{w.lblTimeCount, w.lblSumPartFee, w.lblOtherFee};
        if (feesWorkedOut)
            labels.insert(labels.end(), {w.lblTimeFee, w.lblPartFee, w.lblPartManaFee, w.lblTimeManaFee, w.lblSuppFee,
                                         w.lblOtheFee, w.lblTaxFee, w.lblSumFee});
        for (QLabel* l : labels) EXPECT_TRUE(isMoney(l->text())) << l->objectName().toStdString() << " " << l->text().toStdString();
        const struct {
            grid::clsSpdFace& face;
            int amount;
        } grids[] = {{w.m_cSpdItem(), 11}, {w.m_cSpdPart(), 11}, {w.m_cSpdOther(), 5}};
        int lines = 0;
        for (const auto& g : grids)
            for (int row = 1; row <= g.face.clsSpread().MaxRows(); ++row) {
                const QString text = cell(g.face, row, g.amount);
                if (text.isEmpty()) continue;
                EXPECT_TRUE(isMoney(text)) << "row " << row << " " << text.toStdString();
                ++lines;
            }
        EXPECT_EQ(lines, 5);
        if (!print) return;
        shown = nullptr;
        qv::test::WhenModal<frmPrtValuDlg>([](frmPrtValuDlg& d) { d.cmdPrint_Click(); });
        w.cmdPrint_Click();
        ASSERT_NE(shown, nullptr);
        for (const char* name : {"lblTimeCost", "lblSuppCost", "lblPartCost", "lblDiscSum", "lblTax", "lblSum"}) {
            const QString text = shown->Sections(QStringLiteral("Section5")).Controls(QString::fromLatin1(name)).Caption();
            EXPECT_TRUE(isMoney(text)) << name << " " << text.toStdString();
        }
        auto rows = shown->DataSource();
        int printed = 0;
        for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
            const QString number = rows->Value(0).toTextOrEmpty(), amount = rows->Value(6).toTextOrEmpty();
            const bool line = !number.isEmpty() && number.at(0).isDigit() && !amount.isEmpty();
            if (!line && rows->Value(5).toTextOrEmpty() != QStringLiteral("合计：")) continue;
            EXPECT_TRUE(isMoney(amount)) << number.toStdString() << " " << amount.toStdString();
            ++printed;
        }
        EXPECT_EQ(printed, 5 + 3);
    };
    check("typed in", false, false);
    w.cmdCalculate_Click();
    check("worked out", true, false);
    save();
    check("saved", true, true);
    const int id = w.CurrentId();
    w.cmdNew_Click();
    picks.pick(QStringLiteral("GJ2026120001"), id);
    w.cmdOpen_Click();
    ASSERT_EQ(w.CurrentId(), id);
    check("opened", true, true);
    EXPECT_EQ(cell(w.m_cSpdItem(), 1, 10), QStringLiteral("30.0000"));
}

// Unit prices of four decimals: the grid and the sheet show them as kept,
// each line is quantity × price to the cent (15 × 0.3337 = 5.0055 is 5.01,
// 5 × 10.003 = 50.015 is 50.02), and the parts' 合计 is the sum of the
// lines shown, 55.03, not the exact 55.0205 rounded.
TEST_F(Value, FourDecimalPricesShowPrintAndAddUpAsKept) {
    auto& w = newEstimate();
    const struct {
        int row;
        const char* code;
        int offset;
        const char* price;
        const char* quantity;
        const char* amount;
    } lines[] = {{1, "P100", 0, "0.3337", "15", "5.01"}, {2, "P200", 1, "10.0030", "5", "50.02"}};
    for (const auto& l : lines) {
        picks.pick(QString::fromLatin1(l.code), p100 + l.offset);
        part(l.row, 3, QString::fromLatin1(l.code));
        part(l.row, 10, QString::fromLatin1(l.price));
        part(l.row, 8, QString::fromLatin1(l.quantity));
        EXPECT_EQ(cell(w.m_cSpdPart(), l.row, 10), QString::fromLatin1(l.price));
        EXPECT_EQ(cell(w.m_cSpdPart(), l.row, 11), QString::fromLatin1(l.amount));
    }
    EXPECT_EQ(w.lblSumPartFee->text(), QStringLiteral("55.03"));
    item(1, 5, QStringLiteral("BY01"));
    save();
    qrep::Report* shown = nullptr;
    workshop::frmValue::SetReportShow([&](qrep::Report& r, QPrinter&) { shown = &r; });
    qv::test::WhenModal<frmPrtValuDlg>([](frmPrtValuDlg& d) { d.cmdPrint_Click(); });
    w.cmdPrint_Click();
    ASSERT_NE(shown, nullptr);
    std::vector<QStringList> printed;
    auto rows = shown->DataSource();
    bool inParts = false;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
        QStringList r;
        for (int i = 0; i < 7; ++i) r << rows->Value(i).toTextOrEmpty();
        if (r[0] == QStringLiteral("[ --- 配件领用明细 --- ]")) inParts = true;
        else if (r[0] == QStringLiteral("[ --- 其他费用明细 --- ]")) inParts = false;
        else if (inParts && (r[0] == QStringLiteral("1") || r[0] == QStringLiteral("2") || r[5] == QStringLiteral("合计：")))
            printed.push_back(QStringList{r[4], r[5], r[6]});
    }
    EXPECT_EQ(printed, (std::vector<QStringList>{{"0.3337", "15", "5.01"}, {"10.003", "5", "50.02"}, {"", "合计：", "55.03"}}));
}

TEST_F(Value, ConversionWritesTheRepairIssueOnce) {
    auto& w = newEstimate();
    fillLines();
    save();
    // The second part already has stock in the default depot, written
    // without the month's ledger row: the issue of it is what is read here.
    s_db->execBreaking({QStringLiteral("库存数量与当前月度帐不符")},
                       QStringLiteral("Insert Into tb_part_StorStru(lngPartID,lngDepoID,dblQuanLeft,curPricCost) Values(?,1,4,55)"),
                       {qv::Variant(p100 + 1)});
    m_script.clear();
    m_script.answer(6);
    w.cmdOutput_Click();
    ASSERT_TRUE(gblnValueToAccept);
    workshop::frmAccept* r = Reception();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lblRONumber->text(), QStringLiteral("RO2026120001"));
    EXPECT_EQ(r->txtOwner->Text(), QStringLiteral("钱七"));
    EXPECT_EQ(r->txtValue->Text(), QStringLiteral("340.66"));
    ASSERT_EQ(r->m_cItemFace().clsSpread().MaxRows(), 3);
    EXPECT_EQ(r->m_cItemFace().clsSpread().GetText(1, 3), QString::number(byo1));
    EXPECT_EQ(r->m_cOtheFace().clsSpread().GetText(1, 3), QStringLiteral("QT01"));

    // Closing the estimate is refused while the order is unsaved.
    m_script.clear();
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages(), std::vector<QString>{
                              QStringLiteral("当前正在执行\"估价单转委托书\"操作，请先关闭\"业务接待\"窗体。")});
    // A later edit of the estimate's parts changes nothing of the copy.
    w.m_cSpdPart().clsSpread().SetText(1, 8, QStringLiteral("99"));

    Complete(*r);
    r->cmdSave_Click();
    EXPECT_EQ(count(QStringLiteral("tb_work_item")), 2);
    EXPECT_EQ(count(QStringLiteral("tb_work_otheCost")), 1);
    EXPECT_FALSE(gblnValueToAccept);
    ASSERT_EQ(count(QStringLiteral("tb_Bill_out")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Bill_out"), QStringLiteral("intTranType=3 And intState=1 And "
                                                                  "strRemark='估价单转委托书' And strBuddName='RO2026120001' "
                                                                  "And strSeqWater Like 'CK%'")),
              1);
    EXPECT_EQ(count(QStringLiteral("tb_Bill_outList")), 2);
    // New stock row at the dictionary price 8; cost 3 x 8 + 1 x 55.
    EXPECT_EQ(count(QStringLiteral("tb_part_StorStru"), QStringLiteral("lngPartID=") + QString::number(p100) +
                                                            QStringLiteral(" And dblQuanLeft=0 And curPricCost=8 And "
                                                                           "lngMaxStor=100 And lngMinStor=1")),
              1);
    EXPECT_EQ(value(QStringLiteral("Select curCostSum From tb_Bill_out")).toDouble(), 79.0);
    EXPECT_EQ(value(QStringLiteral("Select dblQuanLeft From tb_part_StorStru Where lngPartID=?"),
                    {qv::Variant(p100 + 1)}).toDouble(), 4.0);

    r->cmdSave_Click();
    EXPECT_EQ(count(QStringLiteral("tb_Bill_out")), 1);
}

// A part whose number the dictionary still keeps decomposed (E and an
// accent: two parts held it in two spellings when the file was upgraded,
// and the clerk has since renamed the other): the estimate's line stores
// the number composed, as every line does, and its repair issue still
// names the part.
TEST_F(Value, ALineStoresThePartNumberComposedAndItsIssueFindsThePart) {
    s_db->exec(QStringLiteral("Update tb_dict_part Set strCode=? Where ID=?"),
               {qv::Variant(QStringLiteral("CAFE\u0301-200")), qv::Variant(p100 + 1)});
    // A part of an earlier build, which the upgrade would have composed.
    s_db->guard().NotAsked(QStringLiteral("明细的配件编号与其配件不符 tb_Bill_OutList.strPartCode"));
    auto& w = newEstimate();
    fillLines();
    save();
    EXPECT_EQ(value(QStringLiteral("Select strPartCode From tb_value_part Where lngSerial=2")).toTextOrEmpty(),
              QStringLiteral("CAF\u00C9-200"))
        << "the estimate's line keeps the part number as spelt, not composed";
    m_script.clear();
    ASSERT_NE(ConvertAndSave(w), nullptr);
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("工单信息保存成功。")})
        << "the repair issue of the estimate's parts is not written";
    EXPECT_EQ(count(QStringLiteral("tb_Bill_outList"), QStringLiteral("lngPartId=") + QString::number(p100 + 1)), 1);
}

// A customer named by a saved estimate, renamed since in 客户档案: the
// estimate opened shows the present name, and 转任务委托书 gives the order
// that customer, not a second one of the old name.
TEST_F(Value, AConversionAfterTheCustomerWasRenamedMakesNoSecondCustomer) {
    if (count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='钱七'")) == 0)
        s_db->exec(QStringLiteral("Insert Into tb_client_owner (strCode, strCustom) Values ('K7', '钱七')"));
    const int owner = value(QStringLiteral("Select Min(ID) From tb_client_owner Where strCustom='钱七'")).toLong();
    auto& w = newEstimate();
    fillLines();
    save();
    const int id = w.CurrentId();
    s_db->exec(QStringLiteral("Update tb_client_owner Set strCustom='钱琦' Where ID=?"), {qv::Variant(owner)});
    const int owners = count(QStringLiteral("tb_client_owner"));
    w.cmdNew_Click();
    picks.pick(QStringLiteral("GJ2026120001"), id);
    w.cmdOpen_Click();
    EXPECT_EQ(w.txtOwner->Text(), QStringLiteral("钱琦"));
    m_script.clear();
    ASSERT_NE(ConvertAndSave(w), nullptr);
    EXPECT_EQ(count(QStringLiteral("tb_client_owner")), owners);
    EXPECT_EQ(value(QStringLiteral("Select client_owner_ID From tb_Work_Main")).toLong(), owner);
}

// Closing asks whenever typed work is unsaved, any header input as much as
// a line: 是 saves and closes only when the save worked, 否 closes without
// it, 取消 stays with everything typed. A new estimate untouched, one just
// saved and a saved one opened and left alone close without a word; a
// change after the save asks again. Each header input changed alone asks,
// the last one watched (里程) and a 颜色 typed that is not in its list
// included.
TEST_F(Value, ClosingWithUnsavedWorkAsksFirst) {
    newEstimate();
    save();
    const int id = est->CurrentId();
    const QString question = QStringLiteral("当前数据已经变动，是否保存？");
    const auto remark = [](workshop::frmValue& w) { w.txtRemark->setText(QStringLiteral("换刹车片")); };
    const struct {
        const char* name;
        bool saved;   // the saved estimate opened, else a new one
        std::function<void(workshop::frmValue&)> edit;
        bool titleBar;   // else 关闭
        std::vector<int> answers;
        std::vector<QString> messages;   // after the question
        bool closed;
        const char* stored;   // each estimate's owner and remark afterwards
    } cases[] = {
        {"new, untouched", false, {}, false, {}, {}, true, "钱七/"},
        {"saved, left alone", true, {}, true, {}, {}, true, "钱七/"},
        {"new, licence only, 取消", false, [](workshop::frmValue& w) { w.txtLicense->setText(QStringLiteral("京C1")); },
         false, {2}, {}, false, "钱七/"},
        {"new, licence only, 是 refused by the check", false,
         [](workshop::frmValue& w) { w.txtLicense->setText(QStringLiteral("京C1")); }, true, {6},
         {QStringLiteral("选择维修类型")}, false, "钱七/"},
        {"new, owner and phone, 否", false,
         [](workshop::frmValue& w) {
             w.txtOwner->setText(QStringLiteral("周九"));
             w.txtPhone->setText(QStringLiteral("13700000000"));
         },
         true, {7}, {}, true, "钱七/"},
        {"saved, remark, 取消", true, remark, false, {2}, {}, false, "钱七/"},
        {"saved, remark, 是", true, remark, true, {6, 6},
         {QStringLiteral("是否确定完成估价？"), QStringLiteral("估价单信息保存成功。")}, true, "钱七/换刹车片"},
        {"new, licence typed and saved, left alone", false,
         [this](workshop::frmValue&) {
             newEstimate(QStringLiteral("京C1"));
             save();
         },
         false, {}, {}, true, "钱七/,钱七/"},
        {"new, licence typed and saved, then owner, 是", false,
         [this](workshop::frmValue& w) {
             newEstimate(QStringLiteral("京C1"));
             save();
             w.txtOwner->setText(QStringLiteral("周九"));
         },
         true, {6, 6}, {QStringLiteral("是否确定完成估价？"), QStringLiteral("估价单信息保存成功。")}, true,
         "钱七/,周九/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = openValue();
        if (c.saved) {
            picks.pick(QStringLiteral("GJ2026120001"), id);
            w.cmdOpen_Click();
        } else {
            w.cmdNew_Click();
        }
        if (c.edit) c.edit(w);
        const QString shown = w.txtLicense->Text() + w.txtOwner->Text() + w.txtRemark->Text();
        m_script.clear();
        for (int answer : c.answers) m_script.answer(answer);
        if (c.titleBar) w.close();
        else w.cmdClose_Click();
        std::vector<QString> expected;
        if (!c.answers.empty()) expected.push_back(question);
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(w.isVisible(), !c.closed);
        if (!c.closed) {
            EXPECT_EQ(w.txtLicense->Text() + w.txtOwner->Text() + w.txtRemark->Text(), shown);
        }
        EXPECT_EQ(value(QStringLiteral("Select group_concat(e, ',') From (Select strCustom || '/' || strRemark As e "
                                       "From tb_value_main Order By ID)"))
                      .toTextOrEmpty(),
                  QString::fromUtf8(c.stored));
        s_db->exec(QStringLiteral("Update tb_value_main Set strRemark=''"));
        s_db->exec(QStringLiteral("Delete From tb_value_main Where ID<>%1").arg(id));
    }

    // Each watched input changed alone, on the saved estimate opened: 否 closes.
    using V = workshop::frmValue;
    const auto entry = [](qv::ctl::vkEntryProxy* V::*box) { return [box](V& w) { (w.*box)->setText(QStringLiteral("9")); }; };
    const auto list = [](qv::ctl::uComboBoxProxy* V::*box) {
        return [box](V& w) { (w.*box)->setListIndex((w.*box)->ListIndex() == 0 && (w.*box)->ListCount() > 1 ? 1 : -1); };
    };
    const std::pair<const char*, std::function<void(V&)>> inputs[] = {
        {"dtpValueDate", [](V& w) { w.dtpValueDate->setValue(QDate(2020, 1, 1)); }},
        {"txtTypeCode", entry(&V::txtTypeCode)}, {"cboType", list(&V::cboType)},         {"txtManCode", entry(&V::txtManCode)},
        {"cboMan", list(&V::cboMan)},            {"cboSettType", list(&V::cboSettType)}, {"txtLicense", entry(&V::txtLicense)},
        {"txtModel", entry(&V::txtModel)},       {"txtModeyear", entry(&V::txtModeyear)}, {"txtVin", entry(&V::txtVin)},
        {"txtEngine", entry(&V::txtEngine)},
        {"cboColor, a colour not in its list", [](V& w) { w.cboColor->setText(QStringLiteral("香槟金")); }},
        {"txtBussNo", entry(&V::txtBussNo)},     {"txtOwner", entry(&V::txtOwner)},      {"cboCustType", list(&V::cboCustType)},
        {"txtLinkMan", entry(&V::txtLinkMan)},   {"txtPhone", entry(&V::txtPhone)},      {"txtAddress", entry(&V::txtAddress)},
        {"txtRemark", entry(&V::txtRemark)},     {"txtMileage", entry(&V::txtMileage)},
    };
    for (const auto& [name, edit] : inputs) {
        SCOPED_TRACE(name);
        auto& w = openValue();
        picks.pick(QStringLiteral("GJ2026120001"), id);
        w.cmdOpen_Click();
        edit(w);
        m_script.clear();
        m_script.answer(7);
        w.close();
        EXPECT_EQ(messages(), std::vector<QString>{question});
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(Value, ConversionAsksBeforeDroppingAnUnsavedOrder) {
    auto& w = newEstimate();
    fillLines();
    save();
    shell::gfrmCommon()->ActiveForm(QStringLiteral("frmAccept"));
    workshop::frmAccept* open = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<workshop::frmAccept*>(top)) open = a;
    ASSERT_NE(open, nullptr);
    open->cmdNew_Click();
    open->txtOwner->setText(QStringLiteral("孙八"));
    m_script.clear();
    m_script.answer(6).answer(2);
    w.cmdOutput_Click();
    EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("确定要将此估价单转入委托书吗？"),
                                                QStringLiteral("当前数据已经变动，是否保存？")}));
    EXPECT_FALSE(gblnValueToAccept);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->txtOwner->Text(), QStringLiteral("孙八"));
    // No: the order goes, and a fresh reception window shows the estimate.
    m_script.answer(6).answer(7);
    w.cmdOutput_Click();
    EXPECT_TRUE(gblnValueToAccept);
    workshop::frmAccept* fresh = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<workshop::frmAccept*>(top); a && a->isVisible()) fresh = a;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->txtOwner->Text(), QStringLiteral("钱七"));
}

// The repair issue made of an estimate posts whole pieces: 数量 takes no
// fraction as typed, and a line an older file kept with one (1.5) shows as
// stored and is named before 转任务委托书 opens anything or makes a bill
// its audit refuses.
TEST_F(Value, PartsAreWholePiecesTypedAndConverted) {
    auto& w = newEstimate();
    fillLines();
    save();
    const int id = w.CurrentId();
    s_db->exec(QStringLiteral("Update tb_Value_Part Set dblAmount=1.5 Where strPartCode='P100'"));
    w.cmdNew_Click();
    picks.pick(QStringLiteral("GJ2026120001"), id);
    w.cmdOpen_Click();
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 8), QStringLiteral("1.50"));
    m_script.clear();
    w.cmdOutput_Click();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral(
                              "第1行配件P100的数量1.5不是整数，配件只能按整件领用，请先改正数量并保存。")});
    EXPECT_EQ(Reception(), nullptr);
    EXPECT_FALSE(gblnValueToAccept);
    EXPECT_EQ(count(QStringLiteral("tb_Bill_out")), 0);

    // Typed or pasted, 1.5 is refused in words naming the rule, the count kept.
    s_db->exec(QStringLiteral("Update tb_Value_Part Set dblAmount=3"));
    w.cmdNew_Click();
    picks.pick(QStringLiteral("GJ2026120001"), id);
    w.cmdOpen_Click();
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 8), QStringLiteral("3"));
    QApplication::setActiveWindow(&w);
    w.tabMain->setSelectedTab(2);
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "typed");
        w.spdPart->setFocus();
        w.m_cSpdPart().clsSpread().GotoCell(1, 8);
        m_script.clear();
        if (pasted) {
            QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.5"));
        }
        // Typed, the Tab that leaves it is refused with it: the keyboard
        // stays on the count. Pasted, it was refused in its box, which the
        // Tab leaves as it stands.
        if (w.spdPart->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("数量只能是整数！")});
        EXPECT_EQ(cell(w.m_cSpdPart(), 1, 8), QStringLiteral("3"));
        EXPECT_EQ(w.spdPart->ActiveCol(), pasted ? 9 : 8);
        w.spdPart->SetEditing(false);
    }

    // In a new estimate, on a row with no part number yet, a count typed
    // after the refusal goes into 数量 and is the count shown.
    w.cmdNew_Click();
    QApplication::setActiveWindow(&w);
    w.tabMain->setSelectedTab(2);
    w.spdPart->setFocus();
    w.m_cSpdPart().clsSpread().GotoCell(1, 8);
    m_script.clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.5"));
    if (w.spdPart->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("数量只能是整数！")});
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    if (w.spdPart->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(cell(w.m_cSpdPart(), 1, 8), QStringLiteral("2"));
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("数量只能是整数！")});
}

// Hours come off an item's norm in the estimate and in the order alike,
// down to none and never below: an estimate line the order takes as it
// stands, typed there too, and a line below zero refused in one box
// naming it, before anything is written or made.
TEST_F(Value, AddedHoursTakeTheNormDownToNoneInTheEstimateAndTheOrder) {
    const QString below = QStringLiteral("第1行工时项目BY01的工时定额1.5加附加工时-2不能小于零，");
    const struct {
        const char* added;
        const char* fee;        // 工时费用 at 30 an hour, BY02's half hour with it; empty when refused
        double stored;          // the order line's added hours
    } cases[] = {{"-1", "30.00", -1}, {"-1.5", "15.00", -1.5}, {"-0", "60.00", 0}, {"-2", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added);
        s_db->exec(QStringLiteral("Delete From tb_value_item"));
        s_db->exec(QStringLiteral("Delete From tb_value_main"));
        s_db->exec(QStringLiteral("Delete From tb_work_item"));
        s_db->exec(QStringLiteral("Delete From tb_Work_Main"));
        auto& w = newEstimate();
        item(1, 5, QStringLiteral("BY01"));
        item(2, 5, QStringLiteral("BY02"));
        item(1, 9, QString::fromLatin1(c.added));
        m_script.clear();
        save();
        if (!*c.fee) {
            EXPECT_EQ(messages(), std::vector<QString>{below + QStringLiteral("请先改正附加工时。")});
            EXPECT_EQ(count(QStringLiteral("tb_value_item")), 0);
            EXPECT_EQ(w.m_cSpdItem().clsSpread().NowRow(), 1);
            EXPECT_EQ(w.m_cSpdItem().clsSpread().NowCol(), 9);
            continue;
        }
        EXPECT_EQ(w.lblTimeCount->text(), QString::fromLatin1(c.fee));
        m_script.clear();
        workshop::frmAccept* r = ConvertAndSave(w);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("工单信息保存成功。")});
        EXPECT_EQ(value(QStringLiteral("Select dblAddTime From tb_work_item Where strCode='BY01'")).toDouble(), c.stored);

        // Typed in the order as in the estimate: the order keeps it.
        QApplication::setActiveWindow(r);
        r->spdList->setFocus();
        r->m_cItemFace().clsSpread().GotoCell(1, 9);
        m_script.clear();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-1.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(r->m_cItemFace().clsSpread().GetText(1, 9), QStringLiteral("-1.50"));
        r->cmdSave_Click();
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("工单信息保存成功。")});
        EXPECT_EQ(value(QStringLiteral("Select dblAddTime From tb_work_item Where strCode='BY01'")).toDouble(), -1.5);
        // Below zero, the order's save names the line in one box and writes nothing.
        r->m_cItemFace().clsSpread().GotoCell(1, 9);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        m_script.clear();
        r->cmdSave_Click();
        EXPECT_EQ(messages(), std::vector<QString>{below + QStringLiteral("请先改正附加工时。")});
        EXPECT_EQ(value(QStringLiteral("Select dblAddTime From tb_work_item Where strCode='BY01'")).toDouble(), -1.5);
        delete r;
        gblnValueToAccept = false;
    }

    // A line an older file kept below zero: 转任务委托书 names it and makes nothing.
    auto& w = newEstimate();
    item(1, 5, QStringLiteral("BY01"));
    item(1, 9, QStringLiteral("-1"));
    save();
    const int id = w.CurrentId();
    s_db->exec(QStringLiteral("Update tb_value_item Set dblAddTime=-2"));
    const int orders = count(QStringLiteral("tb_Work_Main"));
    w.cmdNew_Click();
    picks.pick(QStringLiteral("GJ2026120001"), id);
    w.cmdOpen_Click();
    m_script.clear();
    m_script.answer(6);
    w.cmdOutput_Click();
    EXPECT_EQ(messages(), std::vector<QString>{below + QStringLiteral("请先改正附加工时并保存。")});
    EXPECT_EQ(Reception(), nullptr);
    EXPECT_FALSE(gblnValueToAccept);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), orders);
}

// A figure past a cell's limits is refused once, in the box and words of
// the window's other refusals of a figure, naming the limit; the cell
// keeps what it had. A zero written with a minus is zero.
TEST_F(Value, AFigurePastACellsLimitsIsRefusedOnceInTheWindowsOwnWords) {
    auto& w = newEstimate();
    fillLines();
    auto& r = newOrder();
    addLines();
    const struct {
        const char* where;
        bool order;   // the reception's labour grid, else the estimate's
        int col;
        const char* typed;
        const char* held;
        const char* says;   // empty: taken
    } cases[] = {
        {"estimate 附加工时", false, 9, "100000", "0.50", "附加工时过大！"},
        {"estimate 附加工时", false, 9, "-100000", "0.50", "附加工时过小！"},
        {"estimate 估价价格", false, 10, "99999999", "12.5000", "估价价格过大！"},
        {"order 派工工时", true, 10, "10000000", "1.00", "派工工时过大！"},
        {"order 派工工时", true, 10, "-0", "0.00", ""},
        {"order 附加工时", true, 9, "-0", "0.00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + " " + c.typed);
        QWidget* window = c.order ? static_cast<QWidget*>(&r) : &w;
        vaSpread* grid = c.order ? r.spdList : (c.col == 10 ? w.spdPart : w.spdItem);
        grid::clsSpdFace& face = c.order ? r.m_cItemFace() : (c.col == 10 ? w.m_cSpdPart() : w.m_cSpdItem());
        if (!c.order) w.tabMain->setSelectedTab(c.col == 10 ? 2 : 1);
        QApplication::setActiveWindow(window);
        grid->setFocus();
        face.clsSpread().GotoCell(1, c.col);
        m_script.clear();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(face.clsSpread().GetText(1, c.col), QString::fromLatin1(c.held));
        if (!*c.says) {
            EXPECT_TRUE(m_script.calls().empty());
            continue;
        }
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(c.says));
        EXPECT_EQ(m_script.calls()[0].style, 64);
        EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("警告"));
        grid->SetEditing(false);
    }
}

TEST_F(Value, FailedRepairIssueKeepsTheFlag) {
    auto& w = newEstimate();
    fillLines();
    save();
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strIsDefault='否'"));
    workshop::frmAccept* r = ConvertAndSave(w);
    ASSERT_NE(r, nullptr);
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strIsDefault='是' Where ID=1"));
    EXPECT_TRUE(gblnValueToAccept);
    EXPECT_EQ(count(QStringLiteral("tb_Bill_out")), 0);
    ASSERT_FALSE(messages().empty());
    EXPECT_TRUE(messages().back().startsWith(QStringLiteral("估价单配件转维修领料单失败：")));
    // The next good save writes it.
    r->cmdSave_Click();
    EXPECT_EQ(count(QStringLiteral("tb_Bill_out")), 1);
    EXPECT_FALSE(gblnValueToAccept);
    // New in the reception drops a conversion.
    gblnValueToAccept = true;
    r->cmdNew_Click();
    EXPECT_FALSE(gblnValueToAccept);
}

} // namespace
