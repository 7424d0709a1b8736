// The stock bill detail window: loading each type, the header and footer,
// part pick, amounts and totals, the sign check, the one-transaction save,
// keys and toolbar, and the printed bill's rows, pages and paper.

#include "common/WindowRegistry.h"
#include "grid/SpreadModel.h"
#include "grid/SpreadPages.h"
#include "grid/SpreadPrintSheet.h"
#include "grid/cTran.h"
#include "grid/clsSpdFace.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditPart.h"
#include "platform/db/DbError.h"
#include "platform/print/SheetPages.h"
#include "records/modGlobals.h"
#include "reports/UpDown.h"
#include "reports/frmRptIOS.h"
#include "stock/clsBillTran.h"
#include "stock/frmBillDeta.h"
#include "stock/modCircJob.h"
#include "stock/modCircSQL.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/print/FixtureSheet.h"
#include "tests/print/RecordingPrinter.h"
#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/support/PickListScript.h"
#include "tests/support/PrinterScript.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

using stocktest::Line;

int Category(int type) {
    grid::cTran tran;
    tran.GetTranById(type);
    return tran.TheType();
}

class BillDeta : public stocktest::StockTest {
public:

    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }
    void SetUp() override {
        StockTest::SetUp();
        gstrShorName = QStringLiteral("顺达");
        exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit,curPrice) Values (103,'P-103','火花塞','只',9)");
        exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit,curPrice) Values (104,'P-104','雨刮','副',12)");
    }

    // A bill of the type in depot 1 at tax rate 0.17.
    // What the bill holds beyond it is written by written(id), before any
    // audit mark.
    int typed(int type, const std::vector<Line>& lines, int state = 1, const std::function<void(int)>& written = {}) {
        const int id = bill(type, Category(type), 1, 0, QStringLiteral("华北配件"), lines);
        // The lines of the types that bear tax stored with theirs, before
        // any audit mark: an audited bill takes no change.
        if (type <= 2) taxAt(type, id, 0.17);
        else exec(QStringLiteral("Update ") + HeadTable(Category(type)) + QStringLiteral(" Set dblTaxRate=0.17 Where ID=?"),
                  {qv::Variant(id)});
        if (written) written(id);
        // An audited one is marked so alone: no month stamped, nothing posted.
        const QStringList audited = state == 2 ? AuditedAlone : QStringList{};
        execBreaking(audited, QStringLiteral("Update ") + HeadTable(Category(type))
                                  + QStringLiteral(" Set intState=?,strSeqWater='RK2004050007' Where ID=?"),
                     {qv::Variant(state), qv::Variant(id)});
        return id;
    }
    // The bill's rate, and each line's rate and tax as a save at it stores
    // them, and the bill's tax theirs.
    void taxAt(int type, int id, double rate) {
        const QString head = HeadTable(Category(type));
        execTogether({{QStringLiteral("Update ") + head + QStringLiteral("List Set curTaxRate=?,curTaxSum=Round(curSum*?,2) Where lngBillId=?"),
                       {qv::Variant(rate), qv::Variant(rate), qv::Variant(id)}},
                      {QStringLiteral("Update ") + head + QStringLiteral(" Set dblTaxRate=?,curTaxSum=coalesce((Select round(sum(curTaxSum),4) From ")
                           + head + QStringLiteral("List Where lngBillId=?),0) Where ID=?"),
                       {qv::Variant(rate), qv::Variant(id), qv::Variant(id)}}});
    }
    std::unique_ptr<frmBillDeta> open(int type, int id) {
        std::unique_ptr<frmBillDeta> w(
            static_cast<frmBillDeta*>(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr)));
        w->setProperty("BillStyle", Category(type));
        w->setProperty("IdBill", id);
        w->resize(900, 600);
        return w;
    }
    // Takes away every bill, its lines with it.
    void noBills() {
        clear({"tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList", "tb_Bill_Out", "tb_Bill_MoveList", "tb_Bill_Move"});
    }
    static clsSpread& cells(frmBillDeta& w) { return w.DetaFace().clsSpread(); }
    // The user types text into a cell and leaves it.
    static void type(frmBillDeta& w, int row, int col, const QString& text) {
        cells(w).SetText(row, col, text);
        emit w.spdDeta->Change(col, row);
    }
    static void enterRow(frmBillDeta& w, int from, int to) {
        bool cancel = false;
        w.m_cDetaFace_LeaveCell(4, from, 4, to, cancel);
    }
    QStringList lineRows(int type) {
        return rows(QStringLiteral("Select * From ") + HeadTable(Category(type)) + QStringLiteral("List Order By ID"),
                    [](qdb::Recordset& r) {
            return QStringLiteral("%1 q=%2 sum=%3 n=%4")
                .arg(r.Value(QStringLiteral("lngPartId")).toLong())
                .arg(stocktest::Num(r.Value(QStringLiteral("dblAmount"))),
                     stocktest::Num(r.Value(QStringLiteral("curSum"))),
                     r.Value(QStringLiteral("lngSerial")).toTextOrEmpty());
        });
    }
    QString sums(int type, int id) {
        return rows(QStringLiteral("Select curPaySum,curTaxSum,curCostSum From ") + HeadTable(Category(type))
                        + QStringLiteral(" Where ID=") + QString::number(id),
                    [](qdb::Recordset& r) {
            return QStringLiteral("%1/%2/%3")
                .arg(stocktest::Num(r.Value(0)), stocktest::Num(r.Value(1)), stocktest::Num(r.Value(2)));
        }).join(QString());
    }

    qv::test::PickListScript picks;
};

TEST_F(BillDeta, LoadsEveryTypeUnauditedAndAudited) {
    struct Case {
        int type;
        bool tax;
        bool red;
        int scheme;
        const char* price;   // the heading of the price column, beside 成本价
    };
    QTemporaryDir dir;
    for (const Case& c : {Case{1, true, false, 5, "进价"}, Case{2, true, false, 2, "销售价"}, Case{3, false, false, 1, "领料价"},
                          Case{4, false, false, 3, "盘盈价"}, Case{5, false, false, 3, "盘亏价"}, Case{6, false, false, 0, "调拨价"},
                          Case{7, false, false, 0, "退料价"}, Case{8, true, true, 0, "进价"}}) {
        for (int state : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("type %1 state %2").arg(c.type).arg(state).toStdString());
            noBills();
            const int id = typed(c.type, {Line{101, 2, 10, 20, 5}}, state);
            auto w = open(c.type, id);
            grid::cTran tran;
            tran.GetTranById(c.type);
            EXPECT_EQ(w->TranType(), c.type);
            EXPECT_EQ(w->Scheme(), c.scheme);
            EXPECT_EQ(w->lblTitle->text(), QStringLiteral("顺达") + tran.Header());
            EXPECT_EQ(w->lblSelfPrompt->text(), tran.SelfPrompt() + QStringLiteral("："));
            EXPECT_EQ(w->lblBuddPrompt->text(), tran.BuddPrompt() + QStringLiteral("："));
            EXPECT_EQ(w->lblBuddName->text(), QStringLiteral("华北配件"));
            EXPECT_EQ(w->lblBuddName->x(), w->lblBuddPrompt->x() + w->lblBuddPrompt->width());
            EXPECT_EQ(w->lblSeqWater->text(), QStringLiteral("RK2004050007"));
            EXPECT_EQ(w->lblYear->text() + w->lblMonth->text() + w->lblDay->text(), QStringLiteral("2004518"));
            EXPECT_EQ(w->lblBill[5]->text(), c.tax ? QStringLiteral("税价合计") : QStringLiteral("金额合计"));
            EXPECT_EQ(w->lblSumB->isVisibleTo(w.get()), c.tax);
            EXPECT_EQ(w->lblBill[6]->isVisibleTo(w.get()), c.tax);
            EXPECT_EQ(w->lblRed->isVisibleTo(w.get()), c.red);
            EXPECT_EQ(w->btnPart->isVisible(), c.type == 1);
            EXPECT_EQ(w->lblItemSum->text(), QStringLiteral("1"));
            EXPECT_EQ(w->lblSumA->text(), QStringLiteral("20.00"));
            // Each column says what it holds, on screen and on paper: no
            // two shown columns under one heading.
            EXPECT_EQ(cells(*w).GetText(0, 9), QString::fromUtf8(c.price));
            EXPECT_EQ(cells(*w).GetText(0, 10), QStringLiteral("成本价"));
            QStringList headings;
            for (int col = 1; col <= cells(*w).MaxCols(); ++col)
                if (!cells(*w).ColHidden(col)) headings << cells(*w).GetText(0, col);
            EXPECT_EQ(headings.removeDuplicates(), 0) << qPrintable(headings.join(u'|'));
            if (state == 1) {
                w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
                w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("bill.pdf")));
                ASSERT_TRUE(w->PrintBill(true, true, true));
                // Print column k + 1 shows detail column k.
                EXPECT_EQ(w->PrintSpread().GetText(0, 10), QString::fromUtf8(c.price));
                EXPECT_EQ(w->PrintSpread().GetText(0, 11), QStringLiteral("成本价"));
            }
            const bool audited = state == 2;
            EXPECT_EQ(w->imgAudited->isVisibleTo(w.get()), audited);
            for (QAction* a : {w->btnSave, w->btnAudit, w->btnInsert, w->btnDelete}) EXPECT_EQ(a->isEnabled(), !audited);
            for (QAction* a : {w->btnPrint, w->btnFind, w->btnStock, w->btnExit}) EXPECT_TRUE(a->isEnabled());
            EXPECT_EQ(w->DetaFace().EditRows(), audited ? 1 : 2);
            EXPECT_FALSE(w->DetaFace().Changed());
            // As stored, open or audited: the line's own rate and tax.
            EXPECT_EQ(qv::Val(cells(*w).GetText(1, 15)), c.type <= 2 ? 0.17 : 0);
            EXPECT_EQ(qv::Val(cells(*w).GetText(1, 16)), c.type <= 2 ? 3.4 : 0);
            EXPECT_EQ(w->lblSumB->text(), c.type <= 2 ? QStringLiteral("3.40") : QStringLiteral("0.00"));
        }
    }
}

TEST_F(BillDeta, FooterOfThePrintedFreeFields) {
    const int id = typed(3, {});
    exec(QStringLiteral("Update tb_Bill_Out Set strValue1='123456789012',strValue2='abc',strValue3='',"
                        "strValue4='不印' Where ID=%1").arg(id));
    auto w = open(3, id);
    EXPECT_EQ(w->lblFooter->text(), QStringLiteral("经办人:1234567890") + QString(5, QLatin1Char(' '))
                                        + QStringLiteral("领料人:abc") + QString(12, QLatin1Char(' '))
                                        + QStringLiteral("车牌号码:") + QString(15, QLatin1Char(' ')));
    // No switch on: no footer; no printed title: the title stays.
    exec("Update tb_sys_Tran Set blnIsPrtLabel1=0,blnIsPrtLabel2=0,blnIsPrtLabel3=0,strHeader='' Where ID=3");
    w = open(3, id);
    EXPECT_EQ(w->lblFooter->text(), QString());
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("配件单据"));
}

TEST_F(BillDeta, PartPick) {
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    stock(104, 1, 5, 3, 4, 5);
    exec("Update tb_Part_StorStru Set blnIsUse=0 Where lngPartID=104");
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    struct Case {
        const char* name;
        int row;          // 1 the stored line, 2 the new row
        int pick;         // 0 cancelled
        const char* message;
        const char* code;   // column 4 afterwards
        const char* filled; // "part|price|shelf|cost|tax", empty when nothing was taken
        int cursorCol;
        const char* lines;  // the footer's count of lines, once saved: a new row left empty is none
    };
    const Case cases[] = {
        {"new part", 2, 103, "", "P-103", "103|6.5|B2|6.5|0.17", 11, nullptr},
        {"no stock row", 2, 102, "", "P-102", "102|80||0|0.17", 11, nullptr},
        {"duplicate", 2, 101, "该配件在单据中已经存在，请重新选择配件。", "xyz", "", 5, nullptr},
        {"own part again", 1, 101, "该配件在单据中已经存在，请重新选择配件。", "xyz", "101|10|A1|5|0.17", 5, nullptr},
        {"unusable", 2, 104, "该配件在本库房暂时不可用。", "", "", 5, "1"},
        {"cancelled new", 2, 0, "", "", "", 5, "1"},
        {"cancelled stored", 1, 0, "", "P-101", "101|10|A1|5|0.17", 5, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(1, id);
        script.clear();
        picks.clear();
        enterRow(*w, c.row == 1 ? 2 : 1, c.row);
        if (c.pick) picks.pick(QStringLiteral("x"), c.pick);
        type(*w, c.row, 4, QStringLiteral("xyz"));
        ASSERT_EQ(picks.calls().size(), 1u);
        EXPECT_EQ(picks.calls()[0].startKey, QStringLiteral("xyz"));
        EXPECT_EQ(picks.calls()[0].scheme, 5);
        EXPECT_EQ(picks.calls()[0].depotId, 1);
        EXPECT_EQ(messages().join(QString()), QString::fromUtf8(c.message));
        clsSpread& s = cells(*w);
        EXPECT_EQ(s.GetText(c.row, 4), QString::fromUtf8(c.code));
        const auto number = [&](int col) { return qv::FormatGeneral(s.GetDouble(c.row, col)); };
        const QString filled = s.GetText(c.row, 3).isEmpty()
                                   ? QString()
                                   : QStringList{s.GetText(c.row, 3), number(9), s.GetText(c.row, 14), number(10),
                                                 number(15)}
                                         .join(QLatin1Char('|'));
        EXPECT_EQ(filled, QString::fromUtf8(c.filled));
        EXPECT_EQ(s.NowCol(), c.cursorCol);
        if (c.pick == 103) {
            EXPECT_EQ(s.GetText(2, 5), QStringLiteral("火花塞"));
        }
        if (c.lines) {
            w->DoCommand(3);
            EXPECT_EQ(w->lblItemSum->text(), QLatin1String(c.lines));
            EXPECT_EQ(scalar(QStringLiteral("Select count(*) From tb_Bill_InList Where lngBillId=") + QString::number(id)).toText(),
                      QLatin1String(c.lines));
        }
    }
}

// A part back from a repair order is priced at the cost it went out at to
// that order (its last audited issue), not at the out price; a part never
// issued to it takes the depot's average cost. The price is not typed over:
// 100 typed into it leaves it as filled.
TEST_F(BillDeta, ReturnFromARepairOrderIsPricedAtTheCostItWentOutAt) {
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    stock(101, 1, 4, 5, 6, 7, QStringLiteral("C1"));
    const int first = bill(3, 3, 1, 50, QStringLiteral("RO2004050001"), {Line{103, 1, 7.2, 7.2, 6}});
    const int last = bill(3, 3, 1, 50, QStringLiteral("RO2004050001"), {Line{103, 2, 7, 14, 6.2}});
    execBreaking(AuditedAlone, QStringLiteral("Update tb_Bill_Out Set intState=2 Where ID In (?,?)"),
                 {qv::Variant(first), qv::Variant(last)});
    bill(3, 3, 1, 50, QStringLiteral("RO2004050001"), {Line{101, 1, 6, 6, 4}});   // not audited
    const int id = typed(7, {});
    exec(QStringLiteral("Update tb_Bill_In Set lngBuddId=50 Where ID=?"), {qv::Variant(id)});
    struct Case {
        const char* name;
        int pick;
        const char* filled;   // "part|price|shelf|cost"
    };
    for (const Case& c : {Case{"issued to the order", 103, "103|6.2|B2|6.2"}, Case{"never issued to it", 101, "101|5|C1|5"}}) {
        SCOPED_TRACE(c.name);
        auto w = open(7, id);
        picks.clear();
        picks.pick(QStringLiteral("x"), c.pick);
        type(*w, 1, 4, QStringLiteral("xyz"));
        clsSpread& s = cells(*w);
        const auto number = [&](int col) { return qv::FormatGeneral(s.GetDouble(1, col)); };
        const QString filled = QString::fromUtf8(c.filled);
        EXPECT_EQ((QStringList{s.GetText(1, 3), number(9), s.GetText(1, 14), number(10)}.join(QLatin1Char('|'))), filled);

        w->show();
        w->spdDeta->SetActiveCell(9, 1);
        w->spdDeta->setFocus();
        QTest::keyClicks(w->spdDeta, QStringLiteral("1"));
        for (auto* box : w->spdDeta->findChildren<QLineEdit*>())
            if (box->isVisible()) QTest::keyClicks(box, QStringLiteral("00"));
        w->spdDeta->SetEditing(false);
        EXPECT_EQ(number(9), filled.section(QLatin1Char('|'), 1, 1));
    }
}

// An audited transfer or return shows, on the line and in the total, the
// value it moved where its count times its cost does not give it: 1234
// pieces worth 1000.00 (cost 0.8104, which gives 1000.03) moved all at
// once to the other depot, or issued to an order and all brought back.
TEST_F(BillDeta, AnAuditedTransferOrReturnShowsTheValueItMoved) {
    const auto audit = [this](int category, int id) {
        script.clear();
        for (int i = 0; i < 4; ++i) script.answer(6);
        stock::clsBillTran record;
        record.setBillType(category);
        ASSERT_EQ(record.Audit(id), 1) << messages().join(QLatin1Char('|')).toStdString();
    };
    for (const int type : {6, 7}) {
        SCOPED_TRACE(type);
        clear({"tb_Part_StorStru", "tb_Part_IOS", "tb_work_part", "tb_Bill_InList", "tb_Bill_In", "tb_Bill_OutList",
               "tb_Bill_Out", "tb_Bill_MoveList", "tb_Bill_Move"});
        audit(1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {Line{101, 1000, 0.8, 800}}));
        audit(1, bill(1, 1, 1, 7, QStringLiteral("供应商甲"), {Line{101, 234, 0.8547, 200}}));
        const Line all{101, 1234, 0.8104, 1000.03, 0.8104};
        int id = 0;
        if (type == 6) {
            id = bill(6, 5, 1, 2, QStringLiteral("二库"), {all});
        } else {
            audit(3, bill(3, 3, 1, 50, QStringLiteral("RO2004050001"), {Line{101, 1234, 0.9725, 1200.07, 0.8104}}));
            id = bill(7, 4, 1, 50, QStringLiteral("RO2004050001"), {all});
        }
        audit(Category(type), id);
        auto w = open(type, id);
        EXPECT_EQ(cells(*w).GetText(1, 13), QStringLiteral("1000.00"));
        EXPECT_EQ(w->lblSumA->text(), QStringLiteral("1000.00"));
    }
}

// A key typed on a cell the clerk cannot change says, at the cell, where its
// value comes from and how it is changed, in the words of the type's columns;
// on an audited bill, opened so or audited in the window, that it is audited.
TEST_F(BillDeta, ALockedCellSaysWhereItsValueComesFrom) {
    stock(101, 1, 8, 4.5, 5, 6, QStringLiteral("C3"));
    const QString fromPart = QStringLiteral("随配件编码选定的配件带出，不能在此修改；要换配件，请改配件编码。");
    const QString audited = QStringLiteral("单据已审核，不能修改。");
    enum Bill { Open, Audited, AuditedHere };
    struct Case {
        int type;
        Bill bill;
        int col;
        QString said;
    };
    const std::vector<Case> cases = {
        {1, Open, 5, QStringLiteral("配件名称") + fromPart},
        {1, Open, 8, QStringLiteral("车型") + fromPart},
        {1, Open, 10, QStringLiteral("成本价") + fromPart},
        {1, Open, 12, QStringLiteral("单位") + fromPart},
        {1, Open, 13, QStringLiteral("金额由进价乘数量算出，不能在此修改；请改进价或数量。")},
        {1, Open, 15, QStringLiteral("税率取自单据的发票类型，不能在此修改。")},
        {1, Open, 16, QStringLiteral("税额由金额乘单据的税率算出，不能在此修改。")},
        {7, Open, 9, QStringLiteral("退料价") + fromPart},
        {7, Open, 13, QStringLiteral("金额由退料价乘数量算出，不能在此修改；请改数量。")},
        {4, Open, 9, QStringLiteral("盘盈价") + fromPart},
        {4, Open, 13, QStringLiteral("金额由盘盈价乘数量算出，不能在此修改；请改数量。")},
        {1, Audited, 11, audited},
        {1, Audited, 5, audited},
        {1, AuditedHere, 11, audited},
        {1, AuditedHere, 5, audited},
    };
    std::unique_ptr<frmBillDeta> w;
    std::pair<int, Bill> shown{0, Open};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 bill %2 column %3").arg(c.type).arg(c.bill).arg(c.col).toStdString());
        if (shown != std::pair{c.type, c.bill}) {
            w.reset();
            w = open(c.type, typed(c.type, {Line{101, 2, 10, 20, 5}}, c.bill == Audited ? 2 : 1));
            w->show();
            QApplication::setActiveWindow(w.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            if (c.bill == AuditedHere) {
                script.answer(6);
                w->btnAudit->trigger();
                ASSERT_EQ(w->txtPrompt->text(), QStringLiteral("数据审核：成功，完毕"));
            }
            shown = {c.type, c.bill};
        }
        const QString held = cells(*w).GetText(1, c.col);
        w->spdDeta->SetActiveCell(c.col, 1);
        w->spdDeta->setFocus();
        QTest::keyClicks(w->spdDeta, QStringLiteral("7"));
        QCoreApplication::processEvents();
        EXPECT_EQ(cells(*w).GetText(1, c.col), held);
        EXPECT_FALSE(w->DetaFace().Changed());
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), c.said.toStdString());
    }
}

TEST_F(BillDeta, AmountsTaxAndTotals) {
    struct Case {
        int type;
        const char* quantity;
        const char* price;
        const char* rowSum;
        const char* rowTax;
        const char* sumA;   // the amount total: the sum of the rows as shown
        const char* shownA;
        const char* shownB;
        bool redA;
    };
    // 5 × 10.0015 = 50.0075 shows 50.01, and the total counts 50.01; its
    // tax 8.501275 shows 8.50. 5 × 0.1001 = 0.5005 shows 0.50, and so does
    // the total.
    for (const Case& c : {Case{1, "5", "10.0015", "50.01", "8.50", "50.01", "50.01", "8.50", false},
                          Case{1, "5", "0.1001", "0.50", "0.09", "0.5", "0.50", "0.09", false},
                          Case{3, "5", "10.0015", "50.01", "8.50", "50.01", "50.01", "0.00", false},
                          Case{8, "-3", "10", "-30.00", "-5.10", "-30", "-30.00", "0.00", true}}) {
        SCOPED_TRACE(c.type);
        auto w = open(c.type, typed(c.type, {}));
        picks.pick(QStringLiteral("x"), 101);
        type(*w, 1, 4, QStringLiteral("P-101"));
        type(*w, 1, 9, QString::fromLatin1(c.price));
        type(*w, 1, 11, QString::fromLatin1(c.quantity));
        EXPECT_EQ(cells(*w).GetText(1, 13), QString::fromLatin1(c.rowSum));
        EXPECT_EQ(cells(*w).GetText(1, 16), QString::fromLatin1(c.rowTax));
        EXPECT_EQ(w->SumA(), qv::Currency::fromText(QString::fromLatin1(c.sumA)).value());
        EXPECT_EQ(w->lblSumA->text(), QString::fromLatin1(c.shownA));
        EXPECT_EQ(w->lblSumB->text(), QString::fromLatin1(c.shownB));
        EXPECT_EQ(w->lblSumA->palette().color(QPalette::WindowText), c.redA ? QColor(255, 0, 0) : QColor(64, 0, 0));
        EXPECT_EQ(w->lblItemSum->text(), QStringLiteral("1"));
    }
}

// A line emptied of its code, quantity and price holds no amount: the grid
// controller says nothing of an emptied cell, yet the line's amount and
// the footer follow it (42.21 with both lines, 0.67 after), as they do a
// quantity typed again.
TEST_F(BillDeta, AnEmptiedLineCountsNothingInTheFooter) {
    for (int kind : {1, 3}) {
        SCOPED_TRACE(kind);
        noBills();
        auto w = open(kind, typed(kind, {Line{101, 1, 0.67, 0.67}, Line{103, 2, 20.77, 41.54}}));
        ASSERT_EQ(w->lblSumA->text(), QStringLiteral("42.21"));
        for (int col : {4, 11, 9}) type(*w, 2, col, QString());
        EXPECT_EQ(cells(*w).GetText(2, 13), QStringLiteral("0.00"));
        EXPECT_EQ(w->lblSumA->text(), QStringLiteral("0.67"));
        EXPECT_EQ(w->lblSumB->text(), kind == 1 ? QStringLiteral("0.11") : QStringLiteral("0.00"));
        type(*w, 2, 9, QStringLiteral("20.77"));
        type(*w, 2, 11, QStringLiteral("1"));
        EXPECT_EQ(w->lblSumA->text(), QStringLiteral("21.44"));
    }
}

// Prices and costs of three and four decimals through the window: the
// cells hold them whole, saving stores them so with the row amounts as
// shown and the header's sums as the rows add them up (each row's cost to
// the cent), and a reopened bill counts its totals from them again.
TEST_F(BillDeta, PricesAndCostsKeepTheirFourDecimals) {
    struct Case {
        const char* name;
        int type;
        std::vector<Line> stored;
        std::function<void(BillDeta&, frmBillDeta&)> edit;
        QStringList lines;      // part price cost amount, as stored
        const char* sums;       // the header's curPaySum/curTaxSum/curCostSum
        QStringList cells;      // price and cost of each row after reopening, as the cells hold them
        const char* sumA;       // the amount total counted after reopening: the rows' sum
        const char* shownA;
        // A bill as the stock-take stores it: the header's sums beforehand
        // (curPaySum, curCostSum), and the first row's amount as its cell shows it.
        std::pair<double, double> storedSums = {0, 0};
        const char* firstAmount = nullptr;
    };
    const Case cases[] = {
        {"a loaded line's quantity changed", 1, {Line{101, 2, 10.003, 20.01, 5.3333}},
         [](BillDeta&, frmBillDeta& w) { type(w, 1, 11, QStringLiteral("3")); },
         // 3 × 10.003 = 30.009 shows 30.01; its tax 5.10153 shows 5.10.
         {"101 10.003 5.3333 30.01"}, "30.01/5.1/16", {"10.003 5.3333"}, "30.01", "30.01"},
        // 80.125 + 79.9999 = 160.1249 would show 160.12 below rows of 80.13 and 80.00.
        {"two lines whose rows add up to more than their exact amounts", 3,
         {Line{101, 1, 80.125, 80.13, 80.125}, Line{102, 1, 79.9999, 80, 79.9999}},
         [](BillDeta&, frmBillDeta& w) { type(w, 2, 11, QStringLiteral("1")); },
         {"101 80.125 80.125 80.13", "102 79.9999 79.9999 80"}, "160.13/0/160.13",
         {"80.125 80.125", "79.9999 79.9999"}, "160.13", "160.13"},
        {"a picked part keeps its average cost", 3, {},
         [](BillDeta& t, frmBillDeta& w) {
             t.picks.pick(QStringLiteral("x"), 103);
             type(w, 1, 4, QStringLiteral("P-103"));
             type(w, 1, 11, QStringLiteral("3"));
         },
         {"103 8.0001 6.6667 24"}, "24/0/20", {"8.0001 6.6667"}, "24", "24.00"},
        {"an amount of four decimals is stored as its cell shows it", 1, {Line{101, 2, 1.0099, 2.02, 5}},
         [](BillDeta&, frmBillDeta& w) { type(w, 1, 11, QStringLiteral("3")); },
         // 3 × 1.0099 = 3.0297: the line 3.03 and its tax 0.515049 as shown, 0.52.
         {"101 1.0099 5 3.03"}, "3.03/0.52/15", {"1.0099 5"}, "3.03", "3.03"},
        // A loss bill of the stock-take, its line at the average cost of four
        // decimals: opened and saved without an edit, its lines stay as they
        // are; its row shows and adds up to the cent, and the header an older
        // file kept at four decimals (231.4567) takes the total shown.
        {"a stock-take line keeps its amount at four decimals", 5,
         {Line{101, 1, 123.4567, 123.4567, 123.4567}, Line{102, 2, 54, 108, 54}},
         [](BillDeta&, frmBillDeta&) {},
         {"101 123.4567 123.4567 123.4567", "102 54 54 108"}, "231.46/0/231.46",
         {"123.4567 123.4567", "54 54"}, "231.46", "231.46", {231.4567, 231.46}, "123.46"},
        // Its amount as stored but its cost total a fen off its lines' (a
        // cost moved since): the cost total its lines add up to is stored.
        {"a stock-take bill whose cost total is off its lines'", 5,
         {Line{101, 1, 123.4567, 123.4567, 123.4567}, Line{102, 2, 54, 108, 54}},
         [](BillDeta&, frmBillDeta&) {},
         {"101 123.4567 123.4567 123.4567", "102 54 54 108"}, "231.46/0/231.46",
         {"123.4567 123.4567", "54 54"}, "231.46", "231.46", {231.4567, 231.45}, "123.46"},
    };
    stock(103, 1, 5, 6.6667, 8.0001, 9);
    // As a database made by an earlier build defines the two columns.
    exec("Update tb_sys_TranFace Set intThePrecision=2 Where intSerial In (9,10)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        noBills();
        const int id = typed(c.type, c.stored);
        // The sums as the stock-take stored them, off its lines' where a cost moved since.
        if (c.storedSums != std::pair<double, double>{0, 0})
            execBreaking({QStringLiteral("单据金额合计与明细不符")},
                         QStringLiteral("Update ") + HeadTable(Category(c.type)) + QStringLiteral(" Set curPaySum=?,curCostSum=? Where ID=?"),
                         {qv::Variant(c.storedSums.first), qv::Variant(c.storedSums.second), qv::Variant(id)});
        {
            auto w = open(c.type, id);
            if (c.firstAmount) {
                EXPECT_EQ(cells(*w).GetText(1, 13), QString::fromLatin1(c.firstAmount));
            }
            c.edit(*this, *w);
            w->DoCommand(3);
            EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
        }
        const QString list = HeadTable(Category(c.type)) + QStringLiteral("List");
        EXPECT_EQ(rows(QStringLiteral("Select * From ") + list + QStringLiteral(" Order By ID"),
                       [](qdb::Recordset& r) {
                           return QStringList{r.Value(QStringLiteral("lngPartId")).toText(),
                                              stocktest::Num(r.Value(QStringLiteral("curPrice"))),
                                              stocktest::Num(r.Value(QStringLiteral("curCostPric"))),
                                              stocktest::Num(r.Value(QStringLiteral("curSum")))}
                               .join(QLatin1Char(' '));
                       }),
                  c.lines);
        EXPECT_EQ(sums(c.type, id).toStdString(), c.sums);

        auto again = open(c.type, id);
        clsSpread& s = cells(*again);
        QStringList shown;
        for (int row = 1; row <= c.lines.size(); ++row)
            shown << qv::FormatGeneral(s.GetDouble(row, 9)) + QLatin1Char(' ') + qv::FormatGeneral(s.GetDouble(row, 10));
        EXPECT_EQ(shown, c.cells);
        EXPECT_EQ(again->SumA(), qv::Currency::fromText(QString::fromLatin1(c.sumA)).value());
        EXPECT_EQ(again->lblSumA->text(), QString::fromLatin1(c.shownA));
    }
}

// A quantity of 99999999999 on a receipt: totals and the amount cell show
// every digit; a quantity or price that takes an amount beyond money's
// range is refused, the cell gets back what it had, and the bill saves.
TEST_F(BillDeta, AmountsShowWholeAndAmountsBeyondMoneyAreRefused) {
    auto w = open(1, typed(1, {}));
    picks.pick(QStringLiteral("x"), 101);
    type(*w, 1, 4, QStringLiteral("P-101"));
    type(*w, 1, 9, QStringLiteral("576.6"));
    type(*w, 1, 11, QStringLiteral("99999999999"));
    EXPECT_EQ(cells(*w).GetText(1, 13), QStringLiteral("57659999999423.40"));
    EXPECT_EQ(w->SumA(), qv::Currency::fromText(u"57659999999423.4").value());
    EXPECT_EQ(w->lblSumA->text(), QStringLiteral("57659999999423.40"));
    EXPECT_EQ(w->lblSumB->text(), QStringLiteral("9802199999901.98"));
    for (QLabel* label : {w->lblSumA, w->lblSumB})
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
            << label->objectName().toStdString();
    EXPECT_TRUE(messages().isEmpty());

    struct Case {
        int col;
        const char* typed;
        const char* kept;
    };
    // The quantity cell shows whole pieces, the price cell four decimals.
    for (const Case& c : {Case{11, "99999999999999", "99999999999"}, Case{9, "1e30", "576.6000"},
                          Case{9, "9223372036854", "576.6000"}}) {
        SCOPED_TRACE(c.typed);
        script.clear();
        emit w->spdDeta->EditMode(c.col, 1, 1, false);
        type(*w, 1, c.col, QString::fromLatin1(c.typed));
        ASSERT_EQ(messages(), QStringList{QStringLiteral("第1行金额过大，请核实处理！")});
        EXPECT_EQ(script.calls()[0].style, 16);
        EXPECT_EQ(cells(*w).GetText(1, c.col), QString::fromLatin1(c.kept));
        EXPECT_EQ(cells(*w).NowRow() * 100 + cells(*w).NowCol(), 100 + c.col);
        EXPECT_EQ(w->lblSumA->text(), QStringLiteral("57659999999423.40"));
    }
    script.clear();
    w->DoCommand(3);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("Select count(*) From tb_Bill_InList")).toLong(), 1);
    EXPECT_EQ(qv::Currency::fromDouble(scalar(QStringLiteral("Select curSum From tb_Bill_InList")).toDouble()).toText(),
              QStringLiteral("57659999999423.4"));
}

// A part whose price meets a quantity typed before it: the pick names that
// row; while it stays beyond range an edit or a deletion elsewhere keeps
// naming it, the other row's edit stays, and nothing ends in an error box.
TEST_F(BillDeta, APickedPriceBeyondMoneyNamesItsRowUntilMended) {
    exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit,curPrice) Values (105,'P-105','变速箱','台',100000)");
    auto w = open(1, typed(1, {}));
    const QStringList namesRow1{QStringLiteral("第1行金额过大，请核实处理！")};
    type(*w, 1, 11, QStringLiteral("99999999999"));
    EXPECT_TRUE(messages().isEmpty());

    struct Step {
        const char* name;
        std::function<void(BillDeta&, frmBillDeta&)> act;
        QStringList messages;
        const char* row2Sum;   // column 13 of row 2 afterwards
        int cursor;            // row × 100 + column
    };
    const Step steps[] = {
        {"the part picked into the row of the huge quantity",
         [](BillDeta& t, frmBillDeta& w) {
             t.picks.pick(QStringLiteral("x"), 105);
             type(w, 1, 4, QStringLiteral("P-105"));
         },
         namesRow1, "", 111},
        {"a part picked into the next row",
         [](BillDeta& t, frmBillDeta& w) {
             t.picks.pick(QStringLiteral("x"), 102);
             type(w, 2, 4, QStringLiteral("P-102"));
         },
         namesRow1, "", 111},
        {"the next row's quantity",
         [](BillDeta&, frmBillDeta& w) {
             emit w.spdDeta->EditMode(11, 2, 1, false);
             type(w, 2, 11, QStringLiteral("3"));
         },
         namesRow1, "240.00", 111},
        {"the next row's price",
         [](BillDeta&, frmBillDeta& w) {
             emit w.spdDeta->EditMode(9, 2, 1, false);
             type(w, 2, 9, QStringLiteral("90"));
         },
         namesRow1, "270.00", 111},
        {"the next row deleted",
         [](BillDeta&, frmBillDeta& w) {
             cells(w).GotoCell(2, 4);
             w.tbrDetail_ButtonClick(w.btnDelete);
         },
         namesRow1, "", 111},
        {"the save", [](BillDeta&, frmBillDeta& w) { w.DoCommand(3); }, namesRow1, "", 111},
        {"the row of the huge quantity mended", [](BillDeta&, frmBillDeta& w) { type(w, 1, 11, QStringLiteral("2")); },
         {}, "", 111},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        script.clear();
        step.act(*this, *w);
        EXPECT_EQ(messages(), step.messages);
        if (!script.calls().empty()) {
            EXPECT_EQ(script.calls()[0].style, 16);
        }
        EXPECT_EQ(cells(*w).GetText(2, 13), QString::fromLatin1(step.row2Sum));
        EXPECT_EQ(cells(*w).NowRow() * 100 + cells(*w).NowCol(), step.cursor);
    }
    EXPECT_EQ(w->lblItemSum->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lblSumA->text(), QStringLiteral("200000.00"));
    script.clear();
    w->DoCommand(3);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
}

// A later row beyond money's range: an edit of the first row that keeps it
// in range stays and the box names the later row; one that takes the first
// row beyond too is refused naming the first row, its cell put back. Either
// way the totals stay as shown: they cannot be counted while a row is beyond.
TEST_F(BillDeta, AnEditBesideALaterRowBeyondMoneyNamesTheRowAtFault) {
    exec("Insert Into tb_dict_part (ID,strCode,strName,strUnit,curPrice) Values (105,'P-105','变速箱','台',100000)");
    auto w = open(1, typed(1, {Line{101, 1, 100000, 100000}}));
    type(*w, 2, 11, QStringLiteral("99999999999"));
    picks.pick(QStringLiteral("x"), 105);
    type(*w, 2, 4, QStringLiteral("P-105"));
    ASSERT_EQ(messages(), QStringList{QStringLiteral("第2行金额过大，请核实处理！")});

    struct Step {
        int col;
        const char* typed;
        const char* message;
        const char* row1;   // the cell afterwards
        int cursor;         // row × 100 + column
    };
    for (const Step& step : {Step{11, "3", "第2行金额过大，请核实处理！", "3", 211},
                             Step{11, "99999999999", "第1行金额过大，请核实处理！", "3", 111},
                             Step{9, "1e30", "第1行金额过大，请核实处理！", "100000.0000", 109}}) {
        SCOPED_TRACE(step.typed);
        script.clear();
        emit w->spdDeta->EditMode(step.col, 1, 1, false);
        type(*w, 1, step.col, QString::fromLatin1(step.typed));
        ASSERT_EQ(messages(), QStringList{QString::fromUtf8(step.message)});
        EXPECT_EQ(script.calls()[0].style, 16);
        EXPECT_EQ(cells(*w).GetText(1, step.col), QString::fromLatin1(step.row1));
        EXPECT_EQ(cells(*w).NowRow() * 100 + cells(*w).NowCol(), step.cursor);
        EXPECT_EQ(w->lblSumA->text(), QStringLiteral("100000.00"));
    }
}

// An invoice type's tax rate above 1: two lines whose amounts and their
// total fit, each line's tax fits, but the tax total does not. The quantity
// that makes it so is refused as too large, not counted into an error.
TEST_F(BillDeta, ATaxTotalBeyondMoneyIsRefusedAsTooLarge) {
    // Amounts at the edge of money: a line's tax at this size holds no exact
    // cent, and the bill's tax total cannot be its lines' to the fen.
    db->guard().NotAsked(QStringLiteral("单据金额合计与明细不符"));
    const int id = typed(1, {Line{101, 1, 4e14, 4e14}, Line{102, 0, 4e14, 0}});
    taxAt(1, id, 1.5);
    auto w = open(1, id);
    EXPECT_EQ(w->lblSumA->text(), QStringLiteral("400000000000000.00"));
    EXPECT_EQ(w->lblSumB->text(), QStringLiteral("600000000000000.00"));
    emit w->spdDeta->EditMode(11, 2, 1, false);
    type(*w, 2, 11, QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("第2行金额过大，请核实处理！")});
    EXPECT_EQ(cells(*w).GetText(2, 11), QStringLiteral("0"));
    EXPECT_EQ(w->lblSumB->text(), QStringLiteral("600000000000000.00"));
}

// A refusal stops the save (and the audit, which saves first): a quantity
// of the wrong sign, or a line whose part was deleted meanwhile (a second
// copy of the program on the same file), named; no line, stock or ledger
// row is written.
TEST_F(BillDeta, WrongSignStopsTheSave) {
    struct Case {
        int type;
        const char* quantity;
        const char* message;
        bool partDeleted = false;
    };
    for (const Case& c : {Case{1, "-1", "第1行出现数量小于零，请核实处理！"}, Case{8, "3", "第1行出现数量大于零，请核实处理！"},
                          Case{8, "-3", ""}, Case{1, "2", ""},
                          // The file refuses the line naming the part gone.
                          Case{1, "2", "所选的配件「P-101」已不存在（可能已在另一处删除），不能保存。请重新选择配件。", true},
                          Case{8, "-3", "所选的配件「P-101」已不存在（可能已在另一处删除），不能保存。请重新选择配件。", true}}) {
        SCOPED_TRACE(c.quantity);
        noBills();
        exec("Insert Or Ignore Into tb_dict_part (ID,strCode,strName,strUnit,curPrice) Values (101,'P-101','机油滤清器','个',4.5)");
        auto w = open(c.type, typed(c.type, {}));
        script.clear();
        picks.pick(QStringLiteral("x"), 101);
        type(*w, 1, 4, QStringLiteral("P-101"));
        type(*w, 1, 11, QString::fromLatin1(c.quantity));
        if (c.partDeleted) exec("Delete From tb_dict_part Where ID=101");
        w->DoCommand(c.partDeleted ? 4 : 3);
        if (c.partDeleted) {
            EXPECT_EQ(stockRows(), QStringList());
            EXPECT_EQ(ledgerRows(), QStringList());
            ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        }
        const bool refused = *c.message != 0;
        EXPECT_EQ(messages().join(QString()), QString::fromUtf8(c.message));
        if (refused) {
            EXPECT_EQ(script.calls()[0].style, c.partDeleted ? 48 : 16);
        }
        EXPECT_EQ(w->txtPrompt->text(), refused ? QStringLiteral("数据保存：失败，需核实") : QStringLiteral("数据保存：成功，完毕"));
        EXPECT_EQ(lineRows(c.type).size(), refused ? 0 : 1);
    }
}

// A quantity posts as whole pieces, on a bill of every kind: a fraction
// typed or pasted into 数量 is refused in words, the cell keeps its pieces
// and the keyboard stays on it; a fraction a line kept from an older file
// or another program is named when the bill is saved, nothing stored.
TEST_F(BillDeta, AQuantityIsWholePiecesOnEveryKindOfBill) {
    for (int kind = 1; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        const double sign = kind == 8 ? -1 : 1;
        const int id = typed(kind, {Line{101, 2 * sign, 10, 20 * sign, 10}});
        auto w = open(kind, id);
        w->show();
        QApplication::setActiveWindow(w.get());
        const QString held = cells(*w).GetText(1, 11);
        const QString fraction = kind == 8 ? QStringLiteral("-2.5") : QStringLiteral("2.5");
        for (bool pasted : {false, true}) {
            SCOPED_TRACE(pasted ? "pasted" : "typed");
            script.clear();
            w->spdDeta->setFocus();
            w->spdDeta->SetActiveCell(11, 1);
            QCoreApplication::processEvents();
            if (pasted) {
                // This window's F2 prints: the box is opened as the grid opens it, its text pasted over.
                w->spdDeta->SetEditing(true);
                QLineEdit* box = nullptr;
                for (auto* editor : w->spdDeta->findChildren<QLineEdit*>())
                    if (editor->isVisible()) box = editor;
                ASSERT_NE(box, nullptr);
                box->setFocus();
                box->selectAll();
                QGuiApplication::clipboard()->setText(fraction);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                for (const QChar c : fraction) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            }
            if (w->spdDeta->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(messages(), QStringList{QStringLiteral("数量只能是整数！")});
            EXPECT_EQ(cells(*w).GetText(1, 11), held);
            EXPECT_TRUE(w->spdDeta->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w->spdDeta);
            EXPECT_EQ(w->spdDeta->ActiveRow(), 1);
            EXPECT_EQ(w->spdDeta->ActiveCol(), 11);
        }
        w.reset();
        // The line's amount and the bill's cost total stay as they were.
        execBreaking({QStringLiteral("单据明细金额不等于数量乘单价"), QStringLiteral("单据金额合计与明细不符")},
                     QStringLiteral("Update ") + HeadTable(Category(kind)) + QStringLiteral("List Set dblAmount=?"),
                     {qv::Variant(2.5 * sign)});
        w = open(kind, id);
        script.clear();
        type(*w, 1, 9, QStringLiteral("11"));
        w->DoCommand(3);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("第1行配件P-101的数量只能是整数！")});
        EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：失败，需核实"));
        EXPECT_EQ(lineRows(kind), QStringList{QStringLiteral("101 q=%1 sum=%2 n=1").arg(2.5 * sign).arg(20 * sign)});
        EXPECT_EQ(cells(*w).NowRow(), 1);
        EXPECT_EQ(cells(*w).NowCol(), 11);
        w.reset();
        execTogether({{QStringLiteral("Delete From ") + HeadTable(Category(kind)) + QStringLiteral("List")},
                      {QStringLiteral("Delete From ") + HeadTable(Category(kind))}});
    }
}

// A stock-take bill's line of the fraction that counts a book an older file
// kept (2.5) back to whole pieces is saved as its audit posts it; any other
// fraction on it is named as on every bill, nothing stored.
TEST_F(BillDeta, AStockTakeLineCountingAFractionalBookBackToWholePiecesIsSaved) {
    stock(101, 1, 2, 10, 12, 13.5);
    execBreaking({QStringLiteral("库存数量不是整数")}, QStringLiteral("Update tb_Part_StorStru Set dblQuanLeft=2.5 Where lngPartID=101 And lngDepoID=1"));
    const struct {
        int type;
        double amount;
        bool saved;
    } cases[] = {{5, 0.5, true}, {4, 0.5, true}, {5, 1.5, true}, {5, 0.3, false}, {4, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.amount);
        noBills();
        const int id = typed(c.type, {Line{101, c.amount, 10, c.amount * 10, 10}});
        auto w = open(c.type, id);
        script.clear();
        type(*w, 1, 9, QStringLiteral("11"));
        w->DoCommand(3);
        EXPECT_EQ(messages(), c.saved ? QStringList{} : QStringList{QStringLiteral("第1行配件P-101的数量只能是整数！")});
        EXPECT_EQ(w->txtPrompt->text(), c.saved ? QStringLiteral("数据保存：成功，完毕") : QStringLiteral("数据保存：失败，需核实"));
        EXPECT_EQ(lineRows(c.type), QStringList{QStringLiteral("101 q=%1 sum=%2 n=1")
                                                   .arg(c.amount)
                                                   .arg(c.amount * (c.saved ? 11 : 10))});
    }
}

// A bill whose first line an older file kept at 2.5 shows that quantity
// with four decimals and its whole counts as their pieces, on screen and on
// paper; a quantity typed on any of its lines is whole pieces all the same,
// and a fraction is refused in those words, however long.
TEST_F(BillDeta, ATypedFractionIsRefusedAsOneBesideAFractionAnOlderFileKept) {
    const struct {
        int row;
        const char* typed;
        const char* said;   // none: taken
        const char* held;
    } cases[] = {
        {2, "4.50004", "数量只能是整数！", "3"},
        {2, "4.5", "数量只能是整数！", "3"},
        {1, "4.50004", "数量只能是整数！", "2.5000"},
        {1, "0.5", "数量只能是整数！", "2.5000"},
        {2, "4", nullptr, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.typed);
        noBills();
        const int id = typed(2, {Line{101, 2.5, 10, 25, 10}, Line{102, 3, 10, 30, 10}});
        auto w = open(2, id);
        w->show();
        QApplication::setActiveWindow(w.get());
        script.clear();
        w->spdDeta->setFocus();
        w->spdDeta->SetActiveCell(11, c.row);
        QCoreApplication::processEvents();
        for (const QChar ch : QString::fromLatin1(c.typed)) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        if (w->spdDeta->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages(), c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList{});
        EXPECT_EQ(cells(*w).GetText(c.row, 11), QString::fromLatin1(c.held));
    }
    noBills();
    auto w = open(2, typed(2, {Line{101, 2.5, 10, 25, 10}, Line{102, 3, 10, 30, 10}}));
    EXPECT_EQ(cells(*w).GetText(1, 11), QStringLiteral("2.5000"));
    EXPECT_EQ(cells(*w).GetText(2, 11), QStringLiteral("3"));
    QTemporaryDir dir;
    w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
    w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("bill.pdf")));
    ASSERT_TRUE(w->PrintBill(true, true, true));
    EXPECT_EQ(w->PrintSpread().GetText(1, 12), QStringLiteral("2.5000"));
    EXPECT_EQ(w->PrintSpread().GetText(2, 12), QStringLiteral("3"));
}

TEST_F(BillDeta, AFailedSaveLeavesEverythingToTheNextSave) {
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    const int id = typed(1, {Line{101, 2, 10, 20, 5}, Line{102, 1, 80, 80, 70}});
    // Sums stored off the lines', which the next save puts right.
    execBreaking({QStringLiteral("单据金额合计与明细不符")},
                 QStringLiteral("Update tb_Bill_In Set curPaySum=100,curTaxSum=0,curCostSum=0 Where ID=%1").arg(id));
    exec("Create Trigger refuse103 Before Insert On tb_Bill_InList When New.lngPartId=103 "
         "Begin Select CDate('refused'); End");
    auto w = open(1, id);
    // A quote in a name is stored as typed.
    type(*w, 1, 11, QStringLiteral("4"));
    cells(*w).SetText(1, 5, QStringLiteral("O'Ring"));
    cells(*w).GotoCell(2, 4);
    w->tbrDetail_ButtonClick(w->btnDelete);
    picks.pick(QStringLiteral("x"), 103);
    type(*w, 2, 4, QStringLiteral("P-103"));
    type(*w, 2, 11, QStringLiteral("3"));
    const QStringList before = lineRows(1);

    w->DoCommand(3);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：失败，需核实"));
    EXPECT_EQ(lineRows(1), before);
    EXPECT_EQ(sums(1, id), QStringLiteral("100/0/0"));
    EXPECT_TRUE(w->DetaFace().Changed());
    EXPECT_EQ(cells(*w).GetText(2, 1), QString());

    exec("Drop Trigger refuse103");
    w->DoCommand(3);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
    EXPECT_EQ(lineRows(1), (QStringList{QStringLiteral("101 q=4 sum=40 n=1"), QStringLiteral("103 q=3 sum=19.5 n=2")}));
    EXPECT_EQ(scalar(QStringLiteral("Select strPartName From tb_Bill_InList Where lngPartId=101")).toTextOrEmpty(),
              QStringLiteral("O'Ring"));
    // 59.5 and its tax at 0.17; cost 4 × 5 + 3 × 6.5.
    EXPECT_EQ(sums(1, id), QStringLiteral("59.5/10.12/39.5"));
    EXPECT_GT(cells(*w).GetText(2, 1).toInt(), 0);
}

// A part whose number the dictionary still keeps decomposed (E and an
// accent, as an earlier build stored it): picked on a bill, its line is
// stored with the number composed, as every line is.
TEST_F(BillDeta, ALineStoresThePartNumberComposed) {
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    exec(QStringLiteral("Update tb_dict_part Set strCode='CAFE\u0301-103' Where ID=103"));
    // A part of an earlier build, which the upgrade would have composed.
    db->guard().NotAsked(QStringLiteral("明细的配件编号与其配件不符 tb_Bill_InList.strPartCode"));
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    auto w = open(1, id);
    picks.pick(QStringLiteral("x"), 103);
    type(*w, 2, 4, QStringLiteral("CAFE-103"));
    type(*w, 2, 11, QStringLiteral("3"));
    w->DoCommand(3);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
    // The line copies its part's number as the part spells it: the file
    // keeps a line's copy byte for byte its part's.
    EXPECT_EQ(scalar(QStringLiteral("Select strPartCode From tb_Bill_InList Where lngPartId=103")).toTextOrEmpty(),
              QStringLiteral("CAFE\u0301-103"));
}

// After 保存 and after 审核 the window shows the bill as the file holds it:
// a part renumbered by another copy after it was picked shows the number
// its line stored, not the one picked.
TEST_F(BillDeta, AfterSaveAndAuditTheWindowShowsWhatTheFileHolds) {
    const int receipt = bill(1, Category(1), 1, 0, QStringLiteral("华北配件"), {});
    auto in = open(1, receipt);
    picks.pick(QStringLiteral("x"), 103);
    type(*in, 1, 4, QStringLiteral("x"));
    type(*in, 1, 9, QStringLiteral("0.3337"));
    type(*in, 1, 11, QStringLiteral("3"));
    exec(QStringLiteral("Update tb_dict_part Set strCode='P-103-N' Where ID=103"));
    in->DoCommand(3);
    ASSERT_EQ(in->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
    EXPECT_EQ(scalar(QStringLiteral("Select strPartCode From tb_Bill_InList Where lngBillId=") + QString::number(receipt))
                  .toTextOrEmpty(),
              QStringLiteral("P-103-N"));
    EXPECT_EQ(cells(*in).GetText(1, 4), QStringLiteral("P-103-N"));
    script.clear();
    script.answer(6);
    in->DoCommand(4);
    ASSERT_EQ(in->txtPrompt->text(), QStringLiteral("数据审核：成功，完毕"));

    EXPECT_EQ(cells(*in).GetText(1, 4), QStringLiteral("P-103-N"));
    EXPECT_FALSE(in->imgAudited->isHidden());
}

TEST_F(BillDeta, KeysRunTheirCommands) {
    QTemporaryDir dir;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* status;
        int pickCalls;
        bool card;
    };
    const Case cases[] = {
        {Qt::Key_F2, Qt::NoModifier, "正在打印：请察看打印机状态", 0, false},
        {Qt::Key_F3, Qt::NoModifier, "数据保存：成功，完毕", 0, false},
        {Qt::Key_F4, Qt::NoModifier, "此处显示操作信息", 0, false},
        {Qt::Key_F5, Qt::NoModifier, "此处显示操作信息", 1, false},
        {Qt::Key_F6, Qt::NoModifier, "此处显示操作信息", 0, false},
        {Qt::Key_F7, Qt::NoModifier, "此处显示操作信息", 0, true},
        {Qt::Key_F8, Qt::NoModifier, "此处显示操作信息", 0, false},
        {Qt::Key_F9, Qt::NoModifier, "此处显示操作信息", 0, false},
        {Qt::Key_F, Qt::ControlModifier, "数据审核：失败，需核实", 0, false},
    };
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto w = open(1, id);
        w->show();
        w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
        w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("keys.pdf")));
        picks.clear();
        script.clear();
        script.answer(7);   // the audit's question: No
        QTest::keyClick(w.get(), c.key, c.modifiers);
        EXPECT_EQ(w->txtPrompt->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(int(picks.calls().size()), c.pickCalls);
        EXPECT_EQ(w->picCard->isVisibleTo(w.get()), c.card);
        EXPECT_EQ(w->btnStock->isChecked(), c.card);
    }
    // F7 again hides the card; F10 closes.
    auto w = open(1, id);
    w->show();
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_EQ(w->lblCardTitle->text(), QStringLiteral("机油滤清器"));
    EXPECT_TRUE(w->lblCardContent->text().startsWith(QStringLiteral("库  存：  0.0000\n\n最近进价：  0.0000")));
    QTest::keyClick(w.get(), Qt::Key_F7);
    EXPECT_FALSE(w->picCard->isVisible());
    QTest::keyClick(w.get(), Qt::Key_F10);
    EXPECT_FALSE(w->isVisible());
}

// Closing with lines not saved asks first: 是 saves and closes only when
// the save worked, 否 closes without them, 取消 stays with everything typed.
// With nothing unsaved the window closes without a word. Esc in the grid's
// open editor and F10 close alike.
TEST_F(BillDeta, ClosingWithUnsavedLinesAsksFirst) {
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    struct Case {
        const char* name;
        Qt::Key key;
        bool typeLine;
        const char* quantity;
        int answer;
        const char* refusal;   // the save's own message after the question
        bool closed;
        QStringList lines;   // stored afterwards
    };
    const QStringList stored{QStringLiteral("101 q=2 sum=20 n=1")};
    const QStringList added{QStringLiteral("101 q=2 sum=20 n=1"), QStringLiteral("103 q=3 sum=19.5 n=2")};
    const Case cases[] = {
        {"nothing typed", Qt::Key_Escape, false, "3", 0, "", true, stored},
        {"取消 stays", Qt::Key_Escape, true, "3", 2, "", false, stored},
        {"否 discards", Qt::Key_F10, true, "3", 7, "", true, stored},
        {"是 saves", Qt::Key_Escape, true, "3", 6, "", true, added},
        {"是 with a save refused stays", Qt::Key_F10, true, "-1", 6, "第2行出现数量小于零，请核实处理！", false, stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        execTogether({{QStringLiteral("Delete From tb_Bill_InList Where lngPartId<>101")}, TotalsFromLines(1)});
        auto w = open(1, id);
        w->show();
        script.clear();
        picks.clear();
        if (c.typeLine) {
            enterRow(*w, 1, 2);
            picks.pick(QStringLiteral("x"), 103);
            type(*w, 2, 4, QStringLiteral("P-103"));
            type(*w, 2, 11, QString::fromLatin1(c.quantity));
        }
        if (c.answer) script.answer(c.answer);
        // The key goes where the user's would: the grid's editor, open on
        // the current cell with nothing typed in it.
        QApplication::setActiveWindow(w.get());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && w->spdDeta->isAncestorOf(focus) && w->spdDeta->IsEditing());
        QTest::keyClick(focus, c.key);
        const auto calls = script.calls();
        ASSERT_EQ(calls.size(), c.typeLine ? 1u + (*c.refusal != 0) : 0u);
        if (c.typeLine) {
            EXPECT_EQ(calls[0].message, QStringLiteral("当前数据已经变动，是否保存？"));
            EXPECT_EQ(calls[0].style, 35);
        }
        if (*c.refusal) {
            EXPECT_EQ(calls[1].message, QString::fromUtf8(c.refusal));
        }
        EXPECT_EQ(w->isVisible(), !c.closed);
        EXPECT_EQ(lineRows(1), c.lines);
        if (!c.closed) {
            EXPECT_EQ(cells(*w).GetText(2, 4), QStringLiteral("P-103"));
            EXPECT_DOUBLE_EQ(cells(*w).GetDouble(2, 11), QString::fromLatin1(c.quantity).toDouble());
        }
    }
}

// The window's keys hold while the grid has the focus, where F2 would
// otherwise edit the cell; the grid is where typing goes from the start.
TEST_F(BillDeta, TheGridHasTheFocusAndTheWindowsKeys) {
    QTemporaryDir dir;
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    auto w = open(1, id);
    w->show();
    QApplication::setActiveWindow(w.get());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == w->spdDeta || w->spdDeta->isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "none") << " " << (focus ? focus->objectName().toStdString() : std::string());
    EXPECT_EQ(cells(*w).NowRow(), 1);
    EXPECT_EQ(cells(*w).NowCol(), 4);
    w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
    w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("grid.pdf")));
    QTest::keyClick(w->spdDeta, Qt::Key_F2);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("正在打印：请察看打印机状态"));
    EXPECT_FALSE(w->spdDeta->IsEditing());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("grid.pdf"))));
}

TEST_F(BillDeta, ToolbarAndAnAuditedBill) {
    stock(101, 1, 8, 4.5, 5, 6, QStringLiteral("C3"));
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    auto w = open(1, id);
    // The stock card from the pressed button, numbers in four decimals.
    w->btnStock->trigger();
    EXPECT_TRUE(w->picCard->isVisibleTo(w.get()));
    EXPECT_EQ(w->lblCardContent->text(),
              QStringLiteral("库  存：  8.0000\n\n最近进价：  4.5000\n\n领料价：  5.0000\n\n销售价：  6.0000\n\n"
                             "成本价：  4.5000\n\n仓位：  C3"));
    // Find: by the picked part's id.
    picks.pick(QStringLiteral("机油滤清器"), 101);
    w->btnFind->trigger();
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("查找：找到目标“机油滤清器”在第 1 行"));
    picks.pick(QStringLiteral("刹车片"), 102);
    w->btnFind->trigger();
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("查找：未找到目标“刹车片”"));
    // The audit saves the sums first, then stamps the bill.
    script.answer(6);
    w->btnAudit->trigger();
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据审核：成功，完毕"));
    EXPECT_EQ(header(1, id).left(7), QStringLiteral("state=2"));
    EXPECT_EQ(sums(1, id), QStringLiteral("20/3.4/10"));
    EXPECT_TRUE(w->imgAudited->isVisibleTo(w.get()));
    EXPECT_EQ(w->DetaFace().clsSpread().OperateMode(), 3);
    EXPECT_EQ(cells(*w).MaxRows(), 1);
    for (QAction* a : {w->btnSave, w->btnAudit, w->btnInsert, w->btnDelete}) EXPECT_FALSE(a->isEnabled());
    // F3 on the audited bill writes nothing.
    execOverAudited(QStringLiteral("Update tb_Bill_In Set curPaySum=99 Where ID=%1").arg(id), {QStringLiteral("单据金额合计与明细不符")});
    QTest::keyClick(w.get(), Qt::Key_F3);
    EXPECT_EQ(sums(1, id), QStringLiteral("99/3.4/10"));
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据审核：成功，完毕"));
}

TEST_F(BillDeta, ACellBeingEditedIsCommittedBeforeTheCommandAndThePartDialogOpens) {
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    auto w = open(1, id);
    w->show();
    w->spdDeta->SetActiveCell(11, 1);
    w->spdDeta->setFocus();
    QTest::keyClicks(w->spdDeta, QStringLiteral("7"));
    ASSERT_TRUE(w->spdDeta->IsEditing());
    QWidget* editor = nullptr;
    for (auto* box : w->spdDeta->findChildren<QLineEdit*>())
        if (box->isVisible()) editor = box;
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
    EXPECT_EQ(lineRows(1), QStringList{QStringLiteral("101 q=7 sum=70 n=1")});

    // 新增配件: the part dialog, adding, opened from outside its list.
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (auto* dialog = qobject_cast<masterdata::frmEditPart*>(QApplication::activeModalWidget())) {
            opened = dialog->LoadMode() && dialog->SaveMode() == 1;
            dialog->close();
        }
    });
    w->mnuAddPart->trigger();
    EXPECT_TRUE(opened);
}

// "1-10,S,F/11,S,T,F": line numbers, subtotal, total, footer; "/" a page
// break before the row, "_" an empty row.
QString Layout(frmBillDeta& w) {
    clsSpread& p = w.PrintSpread();
    const grid::SpreadModel& model = w.spdPrint->model();
    QStringList tokens;
    QString out;
    int runStart = 0, runEnd = 0;
    const auto flush = [&] {
        if (runStart) tokens << (runStart == runEnd ? QString::number(runStart)
                                                    : QStringLiteral("%1-%2").arg(runStart).arg(runEnd));
        runStart = 0;
    };
    for (int row = 1; row <= p.MaxRows(); ++row) {
        if (model.rowPageBreak(row)) {
            flush();
            out += tokens.join(QLatin1Char(',')) + QLatin1Char('/');
            tokens.clear();
        }
        const QString number = p.GetText(row, 1);
        if (!number.isEmpty()) {
            if (runStart && number.toInt() == runEnd + 1) runEnd++;
            else {
                flush();
                runStart = runEnd = number.toInt();
            }
            continue;
        }
        flush();
        const QString label = p.GetText(row, 5);
        tokens << (label == QStringLiteral("小计：")   ? QStringLiteral("S")
                   : label == QStringLiteral("总计：") ? QStringLiteral("T")
                   : label == w.lblFooter->text()      ? QStringLiteral("F")
                                                       : QStringLiteral("_"));
    }
    flush();
    return out + tokens.join(QLatin1Char(','));
}

TEST_F(BillDeta, PrintedBillRowsAndPages) {
    QTemporaryDir dir;
    struct Case {
        int lines;
        int perPage;
        const char* layout;
        const char* qtySums;   // column 12 of the subtotal and total rows
        const char* taxSums;   // column 17 of the same rows, as printed
    };
    for (const Case& c : {Case{8, 10, "1-8,T,F", "36", "7.20"}, Case{10, 10, "1-10,T,F", "55", "11.00"},
                          Case{11, 10, "1-10,S,F/11,S,T,F", "55 11 66", "11.00 2.20 13.20"},
                          Case{20, 10, "1-10,S,F/11-20,S,T,F", "55 155 210", "11.00 31.00 42.00"},
                          Case{25, 10, "1-10,S,F/11-20,S,F/21-25,S,T,F", "55 155 115 325", "11.00 31.00 23.00 65.00"},
                          Case{3, 0, "1-3,T,F", "6", "1.20"}, Case{0, 10, "T,F", "0", "0.00"}}) {
        SCOPED_TRACE(c.lines);
        noBills();
        exec(QStringLiteral("Update tb_sys_Main Set intPrintRows=%1 Where ID=1").arg(c.perPage));
        std::vector<Line> lines;
        for (int i = 1; i <= c.lines; ++i) lines.push_back(Line{101, double(i), 2, 2.0 * i, 1});
        const int id = typed(1, lines);
        taxAt(1, id, 0.1);
        auto w = open(1, id);
        w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
        w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("bill.pdf")));
        ASSERT_TRUE(w->PrintBill(true, true, true));
        EXPECT_EQ(Layout(*w), QString::fromLatin1(c.layout));
        clsSpread& p = w->PrintSpread();
        QStringList qty, tax;
        for (int row = 1; row <= p.MaxRows(); ++row) {
            const QString label = p.GetText(row, 5);
            // The float cells show two decimals; the tax, a text cell, is
            // written with two, on a page's subtotal as on the total.
            if (label == QStringLiteral("小计：") || label == QStringLiteral("总计：")) {
                qty << qv::FormatGeneral(p.GetDouble(row, 12));
                tax << p.GetText(row, 17);
            }
            if (label == QStringLiteral("总计：")) {
                EXPECT_EQ(p.GetDouble(row, 14), 2 * p.GetDouble(row, 12));
            }
        }
        EXPECT_EQ(qty.join(QLatin1Char(' ')), QString::fromLatin1(c.qtySums));
        EXPECT_EQ(tax.join(QLatin1Char(' ')), QString::fromLatin1(c.taxSums));
        // Hidden on screen, hidden in print: the line id and the change marks.
        EXPECT_TRUE(p.ColHidden(2));
        EXPECT_FALSE(p.ColHidden(5));
    }
}

// Lines of 3 × 12.3456: a stock-take line keeps 37.0368, a receipt's 37.04.
// Either shows 37.04 in its row, adds up what its rows show in the footer,
// prints the same rows and totals, and a count prints as the pieces it is.
TEST_F(BillDeta, ABillShowsAndPrintsItsAmountsToTheCentAndAddsUpWhatItShows) {
    QTemporaryDir dir;
    struct Case {
        int type;
        int state;
        int lines;
        double stored;        // each line's curSum in the file
        const char* shown;    // 金额合计
        const char* printed;  // the subtotal and total rows' amounts
        const char* kept;     // the header's curPaySum after a save
    };
    const Case cases[] = {
        {5, 1, 10, 37.0368, "370.40", "T 370.40", "370.4"},
        {5, 2, 10, 37.0368, "370.40", "T 370.40", nullptr},
        {4, 1, 12, 37.0368, "444.48", "S 370.40|S 74.08|T 444.48", "444.48"},
        {4, 2, 12, 37.0368, "444.48", "S 370.40|S 74.08|T 444.48", nullptr},
        {1, 1, 12, 37.04, "444.48", "S 370.40|S 74.08|T 444.48", "444.48"},
    };
    exec("Update tb_sys_Main Set intPrintRows=10 Where ID=1");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
        noBills();
        std::vector<Line> lines;
        for (int i = 0; i < c.lines; ++i) lines.push_back(Line{101, 3, 12.3456, c.stored, 12.3456});
        const int id = typed(c.type, lines, c.state);
        auto w = open(c.type, id);
        clsSpread& s = cells(*w);
        for (int row = 1; row <= c.lines; ++row) {
            EXPECT_EQ(s.GetText(row, 13), QStringLiteral("37.04")) << row;
            EXPECT_EQ(s.GetText(row, 11), QStringLiteral("3")) << row;
        }
        EXPECT_EQ(w->lblSumA->text(), QString::fromLatin1(c.shown));

        w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
        w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("bill.pdf")));
        ASSERT_TRUE(w->PrintBill(true, true, true));
        clsSpread& p = w->PrintSpread();
        QStringList totals;
        int printed = 0;
        for (int row = 1; row <= p.MaxRows(); ++row) {
            const QString label = p.GetText(row, 5);
            if (label == QStringLiteral("小计：") || label == QStringLiteral("总计："))
                totals << label.left(1).replace(QStringLiteral("小"), QStringLiteral("S")).replace(QStringLiteral("总"), QStringLiteral("T"))
                              + QLatin1Char(' ') + p.GetText(row, 14);
            if (p.GetText(row, 2).isEmpty()) continue;
            ++printed;
            EXPECT_EQ(p.GetText(row, 14), QStringLiteral("37.04")) << row;
            EXPECT_EQ(p.GetText(row, 12), QStringLiteral("3")) << row;
        }
        EXPECT_EQ(printed, c.lines);
        EXPECT_EQ(totals.join(QLatin1Char('|')), QString::fromLatin1(c.printed));

        // The file keeps each line's amount and the header its lines' sum.
        if (c.kept) {
            w->DoCommand(3);
            EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
            EXPECT_EQ(stocktest::Num(scalar(QStringLiteral("Select curPaySum From ") + HeadTable(Category(c.type))
                                            + QStringLiteral(" Where ID=") + QString::number(id))),
                      QString::fromLatin1(c.kept));
            EXPECT_EQ(stocktest::Num(scalar(QStringLiteral("Select Max(curSum) From ") + HeadTable(Category(c.type))
                                            + QStringLiteral("List Where lngBillId=") + QString::number(id))),
                      qv::FormatGeneral(c.stored));
        }
    }
}

// A total one digit longer than any line (199999999.98 over lines of
// 99999999.99) shows whole in the footer and prints whole, the page's
// subtotal and the bill's total as the lines: no rule through a figure.
TEST_F(BillDeta, ATotalLongerThanItsLinesShowsAndPrintsWhole) {
    QTemporaryDir dir;
    const int id = typed(1, {Line{101, 1, 99999999.99, 99999999.99, 1}, Line{101, 1, 99999999.99, 99999999.99, 1}});
    auto w = open(1, id);
    EXPECT_EQ(w->lblSumA->text(), QStringLiteral("199999999.98"));
    EXPECT_LE(QFontMetrics(w->lblSumA->font()).horizontalAdvance(w->lblSumA->text()), w->lblSumA->contentsRect().width());
    const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
    w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
    w->PrintSpread().PrintJob().setOutputFileName(pdf);
    ASSERT_TRUE(w->PrintBill(true, true, true));
    clsSpread& p = w->PrintSpread();
    bool total = false;
    for (int row = 1; row <= p.MaxRows(); ++row)
        if (p.GetText(row, 5) == QStringLiteral("总计：")) total = p.GetText(row, 14) == QStringLiteral("199999999.98");
    EXPECT_TRUE(total);
    EXPECT_EQ(qv::test::FiguresCutInPdf(pdf), QStringList());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("199999999.98")));
}

// A bill whose lines' tax another writer kept half to even (112.50 at 13 %
// is 14.625, kept as 14.62): shown, totalled, saved and printed as stored,
// open or audited, never worked out again to 14.63 a line. So at any rate
// of the header (its invoice type changed since, 4 points away or to none):
// each line keeps the tax it stored until the clerk changes it.
TEST_F(BillDeta, ABillShowsAndPrintsTheTaxItsLinesStored) {
    QTemporaryDir dir;
    for (const char* rate : {"0.13", "0.17", "0"})
    for (int state : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "header rate " << rate << ", state " << state);
        noBills();
        const int id = typed(1, {Line{101, 1, 112.5, 112.5, 100}, Line{102, 1, 112.5, 112.5, 100},
                                 Line{103, 1, 112.5, 112.5, 100}}, state, [&](int id) {
            execTogether({{QStringLiteral("Update tb_Bill_In Set dblTaxRate=%2,curPaySum=337.5,curTaxSum=43.86,curCostSum=300 Where ID=%1")
                               .arg(id)
                               .arg(QLatin1String(rate))},
                          {QStringLiteral("Update tb_Bill_InList Set curTaxRate=0.13,curTaxSum=14.62 Where lngBillId=%1").arg(id)}});
        });
        auto w = open(1, id);
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(cells(*w).GetText(row, 16), QStringLiteral("14.62"));
        EXPECT_EQ(w->lblSumB->text(), QStringLiteral("43.86"));
        EXPECT_FALSE(w->DetaFace().Changed());
        const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
        w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
        w->PrintSpread().PrintJob().setOutputFileName(pdf);
        ASSERT_TRUE(w->PrintBill(true, true, true));
        EXPECT_EQ(sums(1, id), QStringLiteral("337.5/43.86/300"));
        clsSpread& p = w->PrintSpread();
        QString total;
        for (int row = 1; row <= p.MaxRows(); ++row)
            if (p.GetText(row, 5) == QStringLiteral("总计：")) total = p.GetText(row, 17);
        EXPECT_EQ(total, QStringLiteral("43.86"));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(printed.contains(QStringLiteral("43.86"))) << qPrintable(printed);
        EXPECT_FALSE(printed.contains(QStringLiteral("14.63"))) << qPrintable(printed);
        if (state == 2) continue;
        // Line 1 changed to 2 pieces: it is taxed at the header's rate, the
        // others keep theirs, and the header's sums are its lines'.
        type(*w, 1, 11, QStringLiteral("2"));
        w->DoCommand(3);
        EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
        const QStringList taxes = rows(QStringLiteral("Select curTaxRate,curTaxSum From tb_Bill_InList Order By ID"),
                                       [](qdb::Recordset& r) {
            return stocktest::Num(r.Value(0)) + QLatin1Char('/') + stocktest::Num(r.Value(1));
        });
        const double first = qv::ValToCurrency(qv::FormatMoney(225 * QString::fromLatin1(rate).toDouble())).toDouble();
        EXPECT_EQ(taxes, QStringList({QString::fromLatin1(rate) + QLatin1Char('/') + stocktest::Num(first),
                                      QStringLiteral("0.13/14.62"), QStringLiteral("0.13/14.62")}));
        EXPECT_EQ(sums(1, id), QStringLiteral("450/%1/400").arg(stocktest::Num(first + 29.24)));
    }
}

TEST_F(BillDeta, PrintedOnTheBillPaperAndPreviewed) {
    QTemporaryDir dir;
    exec("Update tb_sys_Main Set intPrintRows=5,lngBillIndex=258 Where ID=1");
    std::vector<Line> lines;
    for (int i = 1; i <= 11; ++i) lines.push_back(Line{101, double(i), 2, 2.0 * i, 1});
    const int id = typed(1, lines);
    auto w = open(1, id);
    const QString file = dir.filePath(QStringLiteral("bill.pdf"));
    w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
    w->PrintSpread().PrintJob().setOutputFileName(file);
    w->DoCommand(2);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("正在打印：请察看打印机状态"));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(pdf.readAll());
    EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 3);
    // 254 mm across, 70 mm down, in points.
    const auto box = QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)")).match(content);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 720.0, 0.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 198.4, 0.5);
    EXPECT_TRUE(w->PrintSpread().spdMain()->PrintHeader().contains(QStringLiteral("日期：2004-05-18")));

    bool previewed = false;
    QTimer::singleShot(0, [&previewed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            previewed = qobject_cast<frmSpdPreview*>(modal) != nullptr;
            modal->close();
        }
    });
    w->mnuPreview->trigger();
    EXPECT_TRUE(previewed);
}

} // namespace

namespace {

// A bill on the job the print prepares (A5 and the document paper,
// landscape), as the page draws it: every printed header a caption of its
// column, the lines at the bill's own 10 points unless the bill is drawn
// smaller to fit, and then never below 8; the columns share the width by
// what their texts need, so that short texts (a producer, a make, a shelf,
// the headings) stay on one line while a 60-character name wraps, over
// three lines where the paper has the room and over more before the bill
// goes below its own size, in the room they leave; every text inside its cell
// and the page, every line declared at the first line's height.
TEST_F(BillDeta, ABillPrintsAtItsOwnSizeItsColumnsByWhatTheyNeed) {
    const QString longName = QStringLiteral(
        "前轮盘式制动器摩擦片总成（陶瓷配方低噪音长寿命型）适用于一汽大众迈腾速腾宝来高尔夫捷达及上汽大众帕萨特途观途安车型");
    const struct {
        const char* what;
        int paper;           // lngBillIndex
        QString name;        // on line 2
        bool smaller;        // drawn smaller than 10 points
        int mostLines = 3;   // the name's lines at most
    } cases[] = {
        {"two lines on A5", 11, QStringLiteral("刹车片"), false},
        // The name wraps over more lines before the bill goes below its 10 points.
        {"a 60-character name on A5", 11, longName, false, 6},
        {"a 60-character name on the document paper", 258, longName, false},
    };
    const QDir artefacts(QStringLiteral(QORVANE_ARTEFACT_DIR));
    artefacts.mkpath(QStringLiteral("."));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("Update tb_sys_Main Set lngBillIndex=%1 Where ID=1").arg(c.paper));
        const int id = typed(1, {Line{101, 2, 10, 20, 5, QStringLiteral("A-01-02")}, Line{102, 1, 8, 8, 5, QStringLiteral("B-12")}});
        auto w = open(1, id);
        cells(*w).SetText(2, 5, c.name);
        for (int row = 1; row <= 2; ++row) {
            cells(*w).SetText(row, 6, QStringLiteral("米其林"));
            cells(*w).SetText(row, 7, QStringLiteral("一汽大众"));
            cells(*w).SetText(row, 8, QStringLiteral("迈腾"));
        }
        clsSpread& p = w->PrintSpread();
        p.PrintJob().setOutputFormat(QPrinter::PdfFormat);
        p.PrintJob().setOutputFileName(artefacts.filePath(QStringLiteral("bill-%1-%2.pdf").arg(c.paper).arg(c.name.size())));
        ASSERT_TRUE(w->PrintBill(true, true, true));
        EXPECT_EQ(p.PrintJob().pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(p.PageCount(), 1);

        const grid::SpreadModel& model = p.spdMain()->model();
        const grid::SpreadPrintSheet sheet(model);
        const qv::print::SheetPages& pages = grid::SpreadPages::Of(*p.spdMain()).sheetPages();
        const std::vector<int> cols = pages.pageCols(1);
        const double scale = pages.gridScale();
        if (c.smaller) {
            EXPECT_TRUE(scale < 1 && scale >= 0.8 - 0.001) << scale;
        } else {
            EXPECT_EQ(scale, 1);
        }
        // Header and grid inside the job's printable area, though the bill's
        // own margins are 0 but on the left.
        const QPageLayout job = p.PrintJob().pageLayout();
        const QRectF printable(job.paintRect(QPageLayout::Point).topLeft() * 20, job.paintRect(QPageLayout::Point).size() * 20);
        const QRectF area = pages.gridArea();
        EXPECT_GE(area.left(), printable.left() - 0.5);
        EXPECT_GE(area.top(), printable.top() - 0.5);
        EXPECT_LE(area.right(), printable.right() + 0.5);
        EXPECT_EQ(pages.pageRows(1).back(), model.maxRows());
        double down = 0, across = 0;
        for (int row : pages.pageRows(1)) down += pages.rowHeight(row);
        for (int col : cols) across += pages.colWidth(col);
        EXPECT_LE(area.top() + down * scale, printable.bottom() + 0.5);
        EXPECT_LE(across * scale, area.width() + 0.5);
        QStringList headers;
        for (int col : cols) headers << sheet.cell(col, 0).text;
        EXPECT_EQ(headers.value(0), QStringLiteral("序号"));
        for (int col : cols) {
            EXPECT_EQ(sheet.cell(col, 0).text,
                      cells(*w).GetText(0, col - 1).isEmpty() ? QStringLiteral("序号") : cells(*w).GetText(0, col - 1))
                << col;
        }
        for (const char* header : {"车型", "税额", "产地", "仓位"})
            EXPECT_TRUE(headers.contains(QString::fromUtf8(header))) << header;
        for (int row = 1; row <= 2; ++row) EXPECT_EQ(sheet.rowHeightTwips(row), sheet.rowHeightTwips(1)) << row;

        // The page as drawn, at 15 twips to the pixel.
        qv::test::TextRecorder device(pages.paperSize().toSize() / 15);
        QPainter painter(&device);
        painter.scale(1 / 15.0, 1 / 15.0);
        pages.drawPage(painter, 1);
        painter.end();
        const std::vector<qv::test::DrawnText> drawn = device.texts();
        const double gridTop = area.top() / 15;
        for (const qv::test::DrawnText& t : drawn) {
            if (t.at.y() < gridTop) continue;   // the page header
            EXPECT_GE(t.size * 15, 160 - 1) << t.text.toStdString() << " below 8 points";
            EXPECT_NEAR(t.size * 15, 200 * scale, 2) << t.text.toStdString();
        }
        // Short texts whole on one line, headings included.
        for (const char* text : {"米其林", "一汽大众", "迈腾", "A-01-02", "B-12", "配件编码", "配件名称", "成本价"}) {
            const QString whole = QString::fromUtf8(text);
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& t) { return t.text == whole; }))
                << text << " is not drawn on one line";
        }
        // The name whole, over three lines at most: its lines start where its first does.
        QString name;
        int lines = 0;
        const auto first = std::find_if(drawn.begin(), drawn.end(), [&](const auto& t) {
            return t.at.y() >= gridTop && !t.text.isEmpty() && c.name.startsWith(t.text);
        });
        ASSERT_NE(first, drawn.end());
        for (auto t = first; t != drawn.end(); ++t)
            if (std::abs(t->at.x() - first->at.x()) < 0.5 && t->at.y() >= first->at.y() && name.size() < c.name.size())
                name += t->text, ++lines;
        EXPECT_EQ(name, c.name);
        EXPECT_LE(lines, c.mostLines);
        if (c.name.size() > 40) {
            EXPECT_GE(lines, 2);
        }
    }
}

// A long bill as a new user prints it through the preview: 60 lines of
// texts of 40 to 60 characters and eight-digit amounts, ten to a page, on A5
// and on the document paper. One sheet wide at reading size (its text columns wrap
// before its type goes below 8 points), its footer of printed header fields
// whole, nothing printed over anything, every page numbered among all pages
// of the job, no page without lines of its own.
TEST_F(BillDeta, ALongBillPrintsOneSheetWideAndReadsAsOneJob) {
    const QString longName = QStringLiteral("前轮盘式制动器摩擦片总成陶瓷配方低噪音长寿命型适用于一汽大众迈腾速腾宝来高尔夫捷达车型");
    for (int paper : {11, 258}) {
        SCOPED_TRACE(paper);
        exec(QStringLiteral("Update tb_sys_Main Set intPrintRows=10,lngBillIndex=%1 Where ID=1").arg(paper));
        std::vector<Line> lines;
        for (int i = 1; i <= 60; ++i) lines.push_back(Line{i % 2 ? 101 : 102, 2, 12345678.9, 24691357.8, 1});
        const int id = typed(1, lines);
        auto w = open(1, id);
        for (int row = 1; row <= 60; ++row) {
            cells(*w).SetText(row, 5, longName.left(40 + row % 21));
            cells(*w).SetText(row, 6, row % 3 ? QStringLiteral("米其林") : longName.mid(2, 40));
            cells(*w).SetText(row, 7, row % 4 ? QStringLiteral("一汽大众") : longName.mid(5, 44));
            cells(*w).SetText(row, 8, row % 5 ? QStringLiteral("迈腾") : longName.mid(8, 40));
        }
        w->lblFooter->setText(QStringLiteral("发票号码：FP2024120000123456    经手人：") + longName.left(20)
                              + QStringLiteral("    备注：") + longName.left(40));
        qv::test::RecordingPrinter recorded;
        int previewed = 0;
        QStringList sheetFaults;
        bool oneWide = true;
        double usedWidth = 0;
        qv::test::WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
            clsSpread* spread = preview.m_clsSpdToPreview;
            if (spread) {
                grid::SpreadPages& pages = grid::SpreadPages::Of(*spread->spdMain());
                pages.refresh();
                recorded.LikeJob(spread->PrintJob());
                qv::print::PrintPages(pages, recorded, 1, pages.pageCount());
                previewed = pages.pageCount();
                const grid::SpreadPrintSheet sheet(spread->spdMain()->model());
                sheetFaults = qv::test::SheetFaults(pages.sheetPages(), sheet);
                std::vector<int> all;
                for (int col = 0; col <= sheet.maxCols(); ++col)
                    if (!sheet.colHidden(col) && sheet.colWidthTwips(col) > 0 && (col > 0 || sheet.rowHeadersShown()))
                        all.push_back(col);
                // Drawn smaller or not, the bill takes the sheet's whole
                // width: no stretch left unused at the right while its
                // names wrap in narrower columns.
                double across = 0;
                for (int col : all) across += pages.sheetPages().colWidth(col);
                usedWidth = across * pages.sheetPages().gridScale() / pages.sheetPages().gridArea().width();
                for (int page = 1; page <= previewed; ++page) {
                    oneWide = oneWide && pages.sheetPages().pageCols(page) == all;
                    // Each sheet holds a page's lines with their subtotal:
                    // neither goes on to a sheet of its own.
                    bool numbered = false, subtotal = false;
                    for (int row : pages.sheetPages().pageRows(page)) {
                        if (row == 0) continue;
                        numbered = numbered || !sheet.cell(1, row).text.isEmpty();
                        const QString label = sheet.cell(5, row).text;
                        subtotal = subtotal || label == QStringLiteral("小计：") || label == QStringLiteral("总计：");
                    }
                    if (!numbered || !subtotal)
                        sheetFaults << QStringLiteral("page %1 of %2: %3").arg(page).arg(previewed)
                                           .arg(numbered ? QStringLiteral("lines without their subtotal")
                                                         : QStringLiteral("a subtotal without its lines"));
                }
            }
            preview.reject();
        });
        ASSERT_TRUE(w->PrintBill(false, true, true));
        EXPECT_EQ(previewed, 6);
        EXPECT_TRUE(oneWide);
        EXPECT_GE(usedWidth, 0.99) << "of the sheet's width used";
        const QStringList faults =
            recorded.faults(8) + recorded.pageFaults() + recorded.labelFaults(previewed) + sheetFaults;
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.mid(0, 12).join(u'\n'));
        EXPECT_TRUE(recorded.drawn().join(QString()).contains(QStringLiteral("FP2024120000123456")));
    }
}

// The heading line of a bill on every paper the shop may set, its party
// as long as a clerk types one, through the preview as it prints: the
// party (with its prompt) on the left, the date in the middle and the
// number on the right never meet; a party too long for its own room wraps
// there, whole or ending in "…".
TEST_F(BillDeta, TheHeadingKeepsPartyDateAndNumberApart) {
    const QString longParty = QStringLiteral("华东汽车运输集团有限公司第三分公司车辆维修管理部调度中心配件采购供应站");
    const struct {
        int type;
        int paper;   // lngBillIndex: A4, A5, the 254 × 70 mm form
        int length;
    } cases[] = {{1, 9, 40}, {1, 11, 40}, {1, 258, 40}, {3, 11, 40}, {3, 258, 40}, {1, 11, 20}, {1, 258, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", paper " << c.paper << ", " << c.length << " characters");
        exec(QStringLiteral("Update tb_sys_Main Set intPrintRows=10,lngBillIndex=%1 Where ID=1").arg(c.paper));
        const QString party = longParty.left(c.length);
        const int id = typed(c.type, {Line{101, 2, 10, 20, 5}, Line{102, 1, 8, 8, 5}});
        exec(QStringLiteral("Update ") + HeadTable(Category(c.type)) + QStringLiteral(" Set strBuddName=? Where ID=?"),
             {qv::Variant(party), qv::Variant(id)});
        auto w = open(c.type, id);
        ASSERT_EQ(w->lblBuddName->text(), party);
        qv::test::RecordingPrinter recorded;
        int previewed = 0;
        qv::test::WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
            if (clsSpread* spread = preview.m_clsSpdToPreview) {
                grid::SpreadPages& pages = grid::SpreadPages::Of(*spread->spdMain());
                pages.refresh();
                recorded.LikeJob(spread->PrintJob());
                qv::print::PrintPages(pages, recorded, 1, pages.pageCount());
                previewed = pages.pageCount();
            }
            preview.reject();
        });
        ASSERT_TRUE(w->PrintBill(false, true, true));
        ASSERT_GT(previewed, 0);
        const QStringList faults = recorded.faults(8) + recorded.pageFaults();
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.mid(0, 12).join(u'\n'));

        const QString said = w->lblBuddPrompt->text() + party;
        const QString date = QStringLiteral("日期：2004-05-18");
        std::vector<const qv::test::RecordingPrinter::Text*> partyLines;
        const qv::test::RecordingPrinter::Text* dated = nullptr;
        const qv::test::RecordingPrinter::Text* numbered = nullptr;
        QString shown;
        for (const auto& t : recorded.texts()) {
            if (t.page != 1) continue;
            if (t.text == date) dated = &t;
            if (t.text.endsWith(QStringLiteral("RK2004050007"))) numbered = &t;
            if (!t.text.isEmpty() && (partyLines.empty() ? said.startsWith(t.text) : !dated && !numbered)) {
                partyLines.push_back(&t);
                shown += t.text;
            }
        }
        ASSERT_TRUE(dated && numbered && !partyLines.empty()) << qPrintable(recorded.drawn().join(u'|'));
        // Whole, or cut where it says so.
        if (shown.endsWith(QChar(0x2026))) {
            EXPECT_TRUE(said.startsWith(shown.chopped(1))) << qPrintable(shown);
        } else {
            EXPECT_EQ(shown, said);
        }
        // Ink apart: every line of the party ends left of the date, the
        // date left of the number, a space between them.
        const double space = 0.2 * dated->box.height();
        for (const auto* t : partyLines)
            EXPECT_LT(t->box.right() + space, dated->box.left())
                << qPrintable(t->text) << " " << t->box.right() << " meets the date at " << dated->box.left();
        EXPECT_LT(dated->box.right() + space, numbered->box.left());
    }
}

// A bill of many pages on every paper the shop may set, its party as long
// as a clerk types one: as many sheets as pages of lines, each holding its
// lines with their 小计, the last with the 总计 and the closing footer (the
// heading taking the lines it needs costs no sheet).
TEST_F(BillDeta, EveryPageOfLinesIsOneSheetAndTheLastHoldsTheTotalAndFooter) {
    const QString longParty = QStringLiteral("华东汽车运输集团有限公司第三分公司车辆维修管理部调度中心配件采购供应站");
    const struct {
        int paper;   // lngBillIndex: A4, A5, the 254 × 70 mm form
        int type;    // 1 入库, 2 销售出库
        int party;   // characters
        int lines;
        int sheets;
        int printRows = 10;   // 单据打印行数
    } cases[] = {{258, 1, 40, 60, 6}, {258, 1, 6, 60, 6},  {258, 2, 40, 60, 6}, {258, 1, 40, 200, 20},
                 {11, 1, 40, 60, 6},  {11, 2, 40, 60, 6},  {9, 1, 40, 60, 6},   {9, 2, 6, 60, 6},
                 {258, 1, 40, 61, 7}, {258, 1, 40, 9, 1},
                 // More lines set than the form holds: its sheets take what they hold.
                 {258, 1, 6, 15, 2, 15}, {258, 1, 40, 30, 3, 15}, {258, 2, 6, 30, 3, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "paper " << c.paper << ", type " << c.type << ", party of " << c.party
                                        << ", " << c.lines << " lines, " << c.printRows << " a page");
        noBills();
        exec(QStringLiteral("Update tb_sys_Main Set intPrintRows=%1,lngBillIndex=%2 Where ID=1").arg(c.printRows).arg(c.paper));
        std::vector<Line> lines;
        for (int i = 1; i <= c.lines; ++i) lines.push_back(Line{i % 2 ? 101 : 102, 2, 12.5, 25, 1});
        const int id = typed(c.type, lines);
        exec(QStringLiteral("Update ") + HeadTable(Category(c.type)) + QStringLiteral(" Set strBuddName=? Where ID=?"),
             {qv::Variant(longParty.left(c.party)), qv::Variant(id)});
        auto w = open(c.type, id);
        w->lblFooter->setText(QStringLiteral("经办人：张三    发票号码：FP2024120000123456"));
        int sheets = 0;
        QStringList faults;
        qv::test::WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
            if (clsSpread* spread = preview.m_clsSpdToPreview) {
                grid::SpreadPages& pages = grid::SpreadPages::Of(*spread->spdMain());
                pages.refresh();
                const qv::print::SheetPages& laid = pages.sheetPages();
                const grid::SpreadPrintSheet sheet(spread->spdMain()->model());
                sheets = laid.pageCount();
                for (int page = 1; page <= sheets; ++page) {
                    int numbered = 0;
                    bool subtotal = false, total = false, footer = false;
                    for (int row : laid.pageRows(page)) {
                        if (row == 0) continue;
                        if (!sheet.cell(1, row).text.isEmpty()) ++numbered;
                        const QString label = sheet.cell(5, row).text;
                        subtotal = subtotal || label == QStringLiteral("小计：");
                        total = total || label == QStringLiteral("总计：");
                        footer = footer || label.startsWith(QStringLiteral("经办人"));
                    }
                    const bool last = page == sheets;
                    if (numbered == 0 || !footer || (c.sheets > 1 && !subtotal) || total != last)
                        faults << QStringLiteral("sheet %1 of %2: %3 lines%4%5%6")
                                      .arg(page).arg(sheets).arg(numbered)
                                      .arg(subtotal ? QStringLiteral(", 小计") : QString(),
                                           total ? QStringLiteral(", 总计") : QString(),
                                           footer ? QStringLiteral(", footer") : QString());
                }
            }
            preview.reject();
        });
        ASSERT_TRUE(w->PrintBill(false, true, true));
        EXPECT_EQ(sheets, c.sheets);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
    }
}

// The printer check comes before the print grid is built: without a
// printer, the notice, and neither a print nor a preview.
TEST_F(BillDeta, WithoutAPrinterTheNoticeAndNoPrintOrPreview) {
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    auto w = open(1, id);
    qv::test::PrinterScript none(false);
    bool previewed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&previewed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            previewed = true;
            modal->close();
        }
    });
    closer.start(5);
    EXPECT_FALSE(w->PrintBill(false, true, true));
    EXPECT_FALSE(w->PrintBill(true, true, true));
    closer.stop();
    EXPECT_FALSE(previewed);
    const QString notice = QStringLiteral("未找到打印设备，请确定系统已经正确安装打印设备。");
    EXPECT_EQ(messages(), (QStringList{notice, notice}));
}

// Awkward prices from the bill window to the monthly report: a receipt in
// May, the month-end, an issue in June. Every row is quantity × price to
// the cent; the footer, the printed total and the header's stored sums
// are what the rows add up to (15 × 0.3337 = 5.0055 shows 5.01, and the
// four rows 421.51, not the 421.50 of the exact products); the ledger
// takes receipts at their rows and issues at their costs rounded once, so
// that every month of every part closes to the cent in the report.
TEST_F(BillDeta, MoneyAddsUpFromTheBillWindowToTheMonthlyReport) {
    struct Row {
        int part;
        const char* price;
        const char* quantity;
        const char* amount;   // the row as shown
        const char* tax;
    };
    struct Bill {
        const char* name;
        int type;
        const char* date;
        std::vector<Row> rows;
        const char* sumA;       // footer, printed total and stored curPaySum
        const char* sumB;       // the tax of the rows, where the type bears tax
        const char* costSum;    // stored curCostSum: the rows' costs to the cent
        QStringList ledger;     // the month's ledger rows after the audit
    };
    const Bill bills[] = {
        {"receipt", 1, "2004-05-18",
         {{101, "0.3337", "15", "5.01", "0.85"}, {102, "1.0099", "3", "3.03", "0.52"},
          {103, "90.8625", "4", "363.45", "61.79"}, {104, "10.0030", "5", "50.02", "8.50"}},
         "421.51", "71.66", "0",
         {"101@1 2004-5 init=0 in=15/5.01 out=0/0/0 left=15 value=5.01",
          "102@1 2004-5 init=0 in=3/3.03 out=0/0/0 left=3 value=3.03",
          "103@1 2004-5 init=0 in=4/363.45 out=0/0/0 left=4 value=363.45",
          "104@1 2004-5 init=0 in=5/50.02 out=0/0/0 left=5 value=50.02"}},
        // Out at the average costs the receipt left: 0.334, 1.01, 90.8625
        // and 10.004; 3 × 90.8625 = 272.5875 goes out as 272.59.
        {"issue after the month-end", 2, "2004-06-18",
         {{101, "0.5", "10", "5.00", "0.85"}, {102, "1.2345", "1", "1.23", "0.21"},
          {103, "99.9999", "3", "300.00", "51.00"}, {104, "12.345", "3", "37.04", "6.30"}},
         "343.27", "58.36", "306.95",
         {"101@1 2004-6 init=15 in=0/0 out=10/5/3.34 left=5 value=1.67",
          "102@1 2004-6 init=3 in=0/0 out=1/1.23/1.01 left=2 value=2.02",
          "103@1 2004-6 init=4 in=0/0 out=3/300/272.59 left=1 value=90.86",
          "104@1 2004-6 init=5 in=0/0 out=3/37.04/30.01 left=2 value=20.01"}},
    };
    QTemporaryDir dir;
    for (const Bill& b : bills) {
        SCOPED_TRACE(b.name);
        if (b.type != 1) {
            ASSERT_TRUE(modCircSQL::CirculateMonth(1, 2004, 5, 2004, 6));
            modMiniTools::SetToday(QDate(2004, 6, 20));
        }
        const int id = bill(b.type, Category(b.type), 1, 0, QStringLiteral("客户甲"), {}, QString::fromLatin1(b.date));
        exec(QStringLiteral("Update ") + HeadTable(Category(b.type)) + QStringLiteral(" Set dblTaxRate=0.17 Where ID=?"),
             {qv::Variant(id)});
        auto w = open(b.type, id);
        for (int r = 1; r <= int(b.rows.size()); ++r) {
            const Row& row = b.rows[std::size_t(r - 1)];
            picks.pick(QStringLiteral("x"), row.part);
            type(*w, r, 4, QStringLiteral("x"));
            type(*w, r, 9, QString::fromLatin1(row.price));
            type(*w, r, 11, QString::fromLatin1(row.quantity));
        }
        QStringList amounts, taxes, expectedAmounts, expectedTaxes;
        for (int r = 1; r <= int(b.rows.size()); ++r) {
            amounts << cells(*w).GetText(r, 13);
            taxes << cells(*w).GetText(r, 16);
            expectedAmounts << QString::fromLatin1(b.rows[std::size_t(r - 1)].amount);
            expectedTaxes << QString::fromLatin1(b.rows[std::size_t(r - 1)].tax);
        }
        EXPECT_EQ(amounts, expectedAmounts);
        EXPECT_EQ(taxes, expectedTaxes);
        EXPECT_EQ(w->lblSumA->text(), QString::fromLatin1(b.sumA));
        EXPECT_EQ(w->lblSumB->text(), QString::fromLatin1(b.sumB));

        script.clear();
        script.answer(6);
        w->DoCommand(4);
        ASSERT_EQ(w->txtPrompt->text(), QStringLiteral("数据审核：成功，完毕")) << messages().join(QLatin1Char('|')).toStdString();
        const auto money = [](const char* text) { return qv::Currency::fromText(QString::fromLatin1(text)).value(); };
        EXPECT_EQ(sums(b.type, id), money(b.sumA).toText() + QLatin1Char('/') + money(b.sumB).toText() + QLatin1Char('/')
                                        + money(b.costSum).toText());
        EXPECT_EQ(stocktest::Num(scalar(QStringLiteral("Select Sum(curSum) From ") + HeadTable(Category(b.type))
                                        + QStringLiteral("List Where lngBillId=") + QString::number(id))),
                  money(b.sumA).toText());

        w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
        w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("bill.pdf")));
        ASSERT_TRUE(w->PrintBill(true, true, true));
        clsSpread& p = w->PrintSpread();
        const int total = p.MaxRows() - 1;
        ASSERT_EQ(p.GetText(total, 5), QStringLiteral("总计："));
        EXPECT_EQ(p.GetText(total, 14), QString::fromLatin1(b.sumA));
        EXPECT_EQ(p.GetText(total, 17), QString::fromLatin1(b.sumB));

        const QDate date = QDate::fromString(QString::fromLatin1(b.date), Qt::ISODate);
        const QString period = QStringLiteral(" %1-%2 ").arg(date.year()).arg(date.month());
        QStringList month;
        for (const QString& row : ledgerRows())
            if (row.contains(period)) month << row;
        EXPECT_EQ(month, b.ledger);
    }

    // The report of each month: opening + receipts - issues = closing on
    // every row and on the totals row, to the cent.
    auto report = std::make_unique<reports::frmRptIOS>();
    report->setProperty("DepotId", 1);
    report->setProperty("DepotName", QStringLiteral("主仓库"));
    report->show();
    for (int step : {0, -1}) {
        SCOPED_TRACE(step);
        report->updMonth->Step(step);
        report->cmdSearch_Click();
        clsSpread& r = *report->m_spdResult;
        ASSERT_EQ(r.MaxRows(), 5);
        EXPECT_EQ(r.GetText(5, 1), QStringLiteral("总计："));
        for (int row = 1; row <= 5; ++row) {
            const auto cell = [&](int col) { return qv::ValToCurrency(r.GetText(row, col)); };
            EXPECT_EQ(cell(12) + cell(10) - cell(13), cell(14)) << row;
        }
    }
}

} // namespace

namespace {

// Lines 1..n of part 101, one each at (i % 97) + 0.25: amounts of whole
// cents, so that every way of totalling them agrees.
void AddLines(int billId, int n) {
    const QString sql = QStringLiteral(
        "INSERT INTO tb_Bill_InList (lngBillId,lngPartId,lngSerial,strPartCode,strPartName,strUnit,strShelf,"
        "dblAmount,curPrice,curSum,curCostPric,curTaxRate,curTaxSum) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT %1,101,i,'P-101','机油滤清器','个','A1',1,(i % 97) + 0.25,(i % 97) + 0.25,1,"
        "0.17,Round(((i % 97) + 0.25) * 0.17, 2) FROM n")
                               .arg(billId)
                               .arg(n);
    ASSERT_EQ(gobjDataAccess->ExecCommand(sql, vkStore::WwCmdText, {}), n);
}

qv::Currency LinesTotal(int n) {
    qv::Currency total;
    for (int i = 1; i <= n; ++i) total += *qv::Currency::fromText(QString::number(i % 97) + QStringLiteral(".25"));
    return total;
}

// A bill of more lines than a 16-bit count holds opens whole, saves the
// sums of all its lines, audits them all and prints them all; the bill
// of 32,767 lines that grows by one typed line opens whole again.
TEST_F(BillDeta, ABillBeyond32767LinesOpensSavesAuditsAndPrintsWhole) {
    // The lines are written with their tax and the header without its
    // sums, which the window's save works out from them.
    db->guard().NotAsked(QStringLiteral("单据金额合计与明细不符"));
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    {
        SCOPED_TRACE("32,767 lines and one typed");
        const int id = typed(1, {});
        AddLines(id, 32767);
        auto w = open(1, id);
        ASSERT_TRUE(w->Loaded());
        EXPECT_EQ(w->lblItemSum->text(), QStringLiteral("32767"));
        picks.pick(QStringLiteral("x"), 103);
        type(*w, 32768, 4, QStringLiteral("P-103"));
        type(*w, 32768, 11, QStringLiteral("2"));
        w->DoCommand(3);
        EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
        w.reset();
        w = open(1, id);
        ASSERT_TRUE(w->Loaded());
        EXPECT_EQ(w->DetaFace().EditRows(), 32769);
        EXPECT_EQ(w->lblItemSum->text(), QStringLiteral("32768"));
        EXPECT_EQ(w->SumA(), LinesTotal(32767) + *qv::Currency::fromText(u"13"));
        EXPECT_EQ(cells(*w).GetText(32768, 3), QStringLiteral("103"));
        w.reset();
        // The bill deleted whole, as its list deletes it.
        execTogether({{QStringLiteral("Delete From tb_Bill_InList")}, {QStringLiteral("Delete From tb_Bill_In Where ID=%1").arg(id)}});
    }
    const int n = 40000;
    const int id = typed(1, {});
    AddLines(id, n);
    auto w = open(1, id);
    ASSERT_TRUE(w->Loaded());
    EXPECT_EQ(w->DetaFace().EditRows(), n + 1);
    EXPECT_EQ(w->lblItemSum->text(), QStringLiteral("40000"));
    // Five digits show whole in the window's font, between 合计: and 项.
    EXPECT_EQ(w->lblItemSum->font(), w->font());
    EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(w->lblItemSum->text()), w->lblItemSum->width());
    EXPECT_LE(w->lblBill[4]->x() + QFontMetrics(w->font()).horizontalAdvance(w->lblBill[4]->text()), w->lblItemSum->x());
    EXPECT_LT(w->lblItemSum->geometry().right(), w->lblItemUnit->x());
    EXPECT_EQ(w->lblItemUnit->text(), QStringLiteral("项"));
    EXPECT_EQ(w->SumA(), LinesTotal(n));
    EXPECT_EQ(cells(*w).GetText(n, 15), QStringLiteral("0.17"));

    w->DoCommand(3);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据保存：成功，完毕"));
    EXPECT_EQ(scalar(QStringLiteral("Select curPaySum From tb_Bill_In Where ID=%1").arg(id)).toCurrency(), LinesTotal(n));
    EXPECT_EQ(scalar(QStringLiteral("Select curPaySum - (Select Sum(curSum) From tb_Bill_InList Where lngBillId=%1) "
                                    "From tb_Bill_In Where ID=%1").arg(id)).toDouble(), 0);
    EXPECT_EQ(scalar(QStringLiteral("Select curCostSum From tb_Bill_In Where ID=%1").arg(id)).toDouble(), n);

    // The preview pages every line: 2,000 pages of 20 and the totals.
    exec("Update tb_sys_Main Set intPrintRows=20 Where ID=1");
    int pages = 0;
    QTimer::singleShot(0, [&pages, &w] {
        pages = grid::SpreadPages::Of(*w->spdPrint).pageCount();
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    w->mnuPreview->trigger();
    EXPECT_GE(pages, 2000);
    int printed = 0;
    for (int row = 1; row <= w->PrintSpread().MaxRows(); ++row)
        if (!w->PrintSpread().GetText(row, 1).isEmpty()) printed = w->PrintSpread().GetText(row, 1).toInt();
    EXPECT_EQ(printed, n);

    script.answer(6);
    w->DoCommand(4);
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据审核：成功，完毕"));
    EXPECT_EQ(header(1, id).left(7), QStringLiteral("state=2"));
    EXPECT_EQ(scalar(QStringLiteral("Select dblQuanLeft From tb_Part_StorStru Where lngPartID=101 And lngDepoID=1"))
                  .toDouble(),
              n);
}

// A bill whose lines cannot be read shows no lines and is neither saved,
// audited nor printed: its stored sums and state stay.
TEST_F(BillDeta, ABillWhoseLinesFailedToLoadIsNeverWritten) {
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    exec(QStringLiteral("Update tb_Bill_In Set curPaySum=20,curTaxSum=3.4,curCostSum=10 Where ID=%1").arg(id));
    db->guard().Unreadable(QStringLiteral("the lines' table is renamed away to make the lines' load fail"));
    exec("Alter Table tb_Bill_InList Rename To tb_Bill_InList_away");
    auto w = open(1, id);
    exec("Alter Table tb_Bill_InList_away Rename To tb_Bill_InList");
    EXPECT_FALSE(w->Loaded());
    QStringList reported;
    for (const auto& call : script.calls()) reported << call.message;
    EXPECT_TRUE(reported.join(QString()).contains(QStringLiteral("clsSpdFace.GetPSDetail")));
    EXPECT_EQ(w->txtPrompt->text(), QStringLiteral("数据载入：失败，需核实"));
    for (QAction* a : {w->btnPrint, w->btnSave, w->btnAudit, w->btnInsert, w->btnDelete}) EXPECT_FALSE(a->isEnabled());
    script.clear();
    script.answer(6);
    w->DoCommand(3);
    w->DoCommand(4);
    w->mnuPreview->trigger();
    EXPECT_FALSE(w->PrintBill(false, true, true));
    EXPECT_TRUE(script.calls().empty());
    EXPECT_EQ(sums(1, id), QStringLiteral("20/3.4/10"));
    EXPECT_EQ(header(1, id).left(7), QStringLiteral("state=1"));
}

} // namespace

namespace {

// What a cell cannot hold is not changed unseen: a price beyond the cell's
// range is refused with the row and column named, a shelf is typed up to
// the width the line keeps and stored as shown.
TEST_F(BillDeta, TypedCellsTheLineCannotHoldAreRefusedOrStopped) {
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    auto w = open(1, id);
    w->show();
    const auto typeInto = [&](int col, const QString& text) {
        w->spdDeta->SetActiveCell(col, 1);
        w->spdDeta->setFocus();
        QTest::keyClicks(w->spdDeta, text.left(1));
        QLineEdit* editor = nullptr;
        for (auto* box : w->spdDeta->findChildren<QLineEdit*>())
            if (box->isVisible()) editor = box;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        w->spdDeta->SetEditing(false);
    };
    const QString price = cells(*w).GetText(1, 9);
    for (const char* digits : {"12345678901234", "123456789012345"}) {
        SCOPED_TRACE(digits);
        script.clear();
        typeInto(9, QString::fromLatin1(digits));
        ASSERT_EQ(script.calls().size(), 1u);
        EXPECT_EQ(script.calls()[0].message, QStringLiteral("进价过大！"));
        EXPECT_EQ(script.calls()[0].style, 64);
        EXPECT_EQ(cells(*w).GetText(1, 9), price);
    }
    script.clear();
    typeInto(14, QString(300, u'S'));
    EXPECT_EQ(cells(*w).GetText(1, 14), QString(30, u'S'));
    w->DoCommand(3);
    EXPECT_EQ(scalar(QStringLiteral("Select strShelf From tb_Bill_InList Where lngBillId=%1").arg(id)).toTextOrEmpty(),
              QString(30, u'S'));
}

// A price is an amount: its cell takes digits and one point as the keys
// type them, as the amount boxes do. A figure written out (full-width
// digits, a currency sign, thousands, an exponent, a plus, a typographic
// minus) is refused whole in the box's words, typed or pasted, and the
// cell keeps its price; a plain figure is taken.
TEST_F(BillDeta, APriceCellTakesAFigureOnlyAsTyped) {
    auto w = open(1, typed(1, {Line{101, 2, 10, 20, 5}}));
    w->show();
    QApplication::setActiveWindow(w.get());
    const QString refused = QStringLiteral("进价不是有效的数字！");
    const struct {
        const char* entry;
        const char* kept;   // the price cell afterwards; none: refused
    } entries[] = {{"６０", nullptr},   {"¥25.00", nullptr}, {"￥25.00", nullptr}, {"1,234.50", nullptr},
                   {"1e3", nullptr},    {"+60", nullptr},    {"−0", nullptr},     {"60", "60.0000"},
                   {"12.3456", "12.3456"}};
    for (bool pasted : {false, true}) {
        for (const auto& e : entries) {
            const QString entry = QString::fromUtf8(e.entry);
            SCOPED_TRACE((entry + (pasted ? QStringLiteral(" pasted") : QStringLiteral(" typed"))).toStdString());
            cells(*w).SetText(1, 9, QStringLiteral("10.0000"));
            script.clear();
            w->spdDeta->setFocus();
            w->spdDeta->SetActiveCell(9, 1);
            QCoreApplication::processEvents();
            if (pasted) {
                w->spdDeta->SetEditing(true);
                QLineEdit* box = nullptr;
                for (auto* editor : w->spdDeta->findChildren<QLineEdit*>())
                    if (editor->isVisible()) box = editor;
                ASSERT_NE(box, nullptr);
                box->setFocus();
                box->selectAll();
                QGuiApplication::clipboard()->setText(entry);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                for (const QChar c : entry) {
                    QWidget* focus = QApplication::focusWidget();
                    if (c.unicode() < 0x80) QTest::keyClick(focus, c.toLatin1());
                    else QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
                }
            }
            if (w->spdDeta->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(messages(), e.kept ? QStringList{} : QStringList{refused});
            EXPECT_EQ(cells(*w).GetText(1, 9), e.kept ? QString::fromLatin1(e.kept) : QStringLiteral("10.0000"));
        }
    }
}

} // namespace
