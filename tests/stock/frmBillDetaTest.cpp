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
#include "platform/print/SheetPages.h"
#include "records/modGlobals.h"
#include "stock/frmBillDeta.h"
#include "stock/modCircJob.h"
#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/PickListScript.h"
#include "tests/support/PrinterScript.h"

#include <functional>

#include <QAction>
#include <QApplication>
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
    int typed(int type, const std::vector<Line>& lines, int state = 1) {
        const int id = bill(type, Category(type), 1, 0, QStringLiteral("华北配件"), lines);
        exec(QStringLiteral("Update ") + HeadTable(Category(type))
                 + QStringLiteral(" Set dblTaxRate=0.17,intState=?,strSeqWater='RK2004050007' Where ID=?"),
             {qv::Variant(state), qv::Variant(id)});
        return id;
    }
    std::unique_ptr<frmBillDeta> open(int type, int id) {
        std::unique_ptr<frmBillDeta> w(
            static_cast<frmBillDeta*>(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr)));
        w->setProperty("BillStyle", Category(type));
        w->setProperty("IdBill", id);
        w->resize(900, 600);
        return w;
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
    };
    for (const Case& c : {Case{1, true, false, 5}, Case{2, true, false, 2}, Case{3, false, false, 1},
                          Case{4, false, false, 3}, Case{5, false, false, 3}, Case{6, false, false, 0},
                          Case{7, false, false, 0}, Case{8, true, true, 0}}) {
        for (int state : {1, 2}) {
            SCOPED_TRACE(QStringLiteral("type %1 state %2").arg(c.type).arg(state).toStdString());
            exec("Delete From tb_Bill_InList");
            exec("Delete From tb_Bill_OutList");
            exec("Delete From tb_Bill_MoveList");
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
            const bool audited = state == 2;
            EXPECT_EQ(w->imgAudited->isVisibleTo(w.get()), audited);
            for (QAction* a : {w->btnSave, w->btnAudit, w->btnInsert, w->btnDelete}) EXPECT_EQ(a->isEnabled(), !audited);
            for (QAction* a : {w->btnPrint, w->btnFind, w->btnStock, w->btnExit}) EXPECT_TRUE(a->isEnabled());
            EXPECT_EQ(w->DetaFace().EditRows(), audited ? 1 : 2);
            EXPECT_FALSE(w->DetaFace().Changed());
            if (audited) {
                // As stored: the line's own tax, no rate put in.
                EXPECT_EQ(qv::Val(cells(*w).GetText(1, 16)), 0);
                EXPECT_EQ(w->lblSumB->text(), QStringLiteral("0.00"));
            } else {
                EXPECT_EQ(cells(*w).GetText(1, 15), QStringLiteral("0.17"));
                EXPECT_EQ(cells(*w).GetText(1, 16), QStringLiteral("3.40"));
                EXPECT_EQ(w->lblSumB->text(), c.type <= 2 ? QStringLiteral("3.40") : QStringLiteral("0.00"));
            }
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
    };
    const Case cases[] = {
        {"new part", 2, 103, "", "P-103", "103|6.5|B2|6.5|0.17", 11},
        {"no stock row", 2, 102, "", "P-102", "102|80||0|0.17", 11},
        {"duplicate", 2, 101, "该配件在单据中已经存在，请重新选择配件。", "xyz", "", 5},
        {"own part again", 1, 101, "该配件在单据中已经存在，请重新选择配件。", "xyz", "101|10|A1|5|0.17", 5},
        {"unusable", 2, 104, "该配件在本库房暂时不可用。", "", "", 5},
        {"cancelled new", 2, 0, "", "", "", 5},
        {"cancelled stored", 1, 0, "", "P-101", "101|10|A1|5|0.17", 5},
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
    }
}

TEST_F(BillDeta, AmountsTaxAndTotals) {
    struct Case {
        int type;
        const char* quantity;
        const char* price;
        const char* rowSum;
        const char* rowTax;
        const char* sumA;   // the amount total, unrounded
        const char* shownA;
        const char* shownB;
        bool redA;
    };
    // 2.5 × 10.003 shows 25.01 and counts 25.0075; its tax 4.252775 shows 4.25.
    // 0.5 × 1.0099 = 0.50495 shows 0.50, rounded once; the amount total
    // counts it as money, 0.505.
    for (const Case& c : {Case{1, "2.5", "10.003", "25.01", "4.25", "25.0075", "25.01", "4.25", false},
                          Case{1, "0.5", "1.0099", "0.50", "0.09", "0.505", "0.51", "0.09", false},
                          Case{3, "2.5", "10.003", "25.01", "4.25", "25.0075", "25.01", "0.00", false},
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

// Prices and costs of three and four decimals through the window: the
// cells hold them whole, saving stores them so with the row amounts as
// shown and the header's sums unrounded, and a reopened bill counts its
// totals from them again.
TEST_F(BillDeta, PricesAndCostsKeepTheirFourDecimals) {
    struct Case {
        const char* name;
        int type;
        std::vector<Line> stored;
        std::function<void(BillDeta&, frmBillDeta&)> edit;
        QStringList lines;      // part price cost amount, as stored
        const char* sums;       // the header's curPaySum/curTaxSum/curCostSum
        QStringList cells;      // price and cost of each row after reopening, as the cells hold them
        const char* sumA;       // the amount total counted after reopening
        const char* shownA;
    };
    const Case cases[] = {
        {"a loaded line's quantity changed", 1, {Line{101, 2, 10.003, 20.01, 5.3333}},
         [](BillDeta&, frmBillDeta& w) { type(w, 1, 11, QStringLiteral("3")); },
         // 3 × 10.003 = 30.009 shows 30.01; its tax 5.10153 shows 5.10.
         {"101 10.003 5.3333 30.01"}, "30.009/5.1/15.9999", {"10.003 5.3333"}, "30.009", "30.01"},
        {"two lines whose exact amounts add up", 3,
         {Line{101, 1, 80.125, 80.13, 80.125}, Line{102, 1, 79.9999, 80, 79.9999}},
         [](BillDeta&, frmBillDeta& w) { type(w, 2, 11, QStringLiteral("1")); },
         {"101 80.125 80.125 80.13", "102 79.9999 79.9999 80"}, "160.1249/0/160.1249",
         {"80.125 80.125", "79.9999 79.9999"}, "160.1249", "160.12"},
        {"a picked part keeps its average cost", 3, {},
         [](BillDeta& t, frmBillDeta& w) {
             t.picks.pick(QStringLiteral("x"), 103);
             type(w, 1, 4, QStringLiteral("P-103"));
             type(w, 1, 11, QStringLiteral("3"));
         },
         {"103 8.0001 6.6667 24"}, "24.0003/0/20.0001", {"8.0001 6.6667"}, "24.0003", "24.00"},
        {"an amount of a fifth decimal is stored as its cell shows it", 1, {Line{101, 2, 1.0099, 2.02, 5}},
         [](BillDeta&, frmBillDeta& w) { type(w, 1, 11, QStringLiteral("0.5")); },
         // 0.5 × 1.0099 = 0.50495: the line 0.50 and its tax 0.09 as shown.
         {"101 1.0099 5 0.5"}, "0.505/0.09/2.5", {"1.0099 5"}, "0.505", "0.51"},
    };
    stock(103, 1, 5, 6.6667, 8.0001, 9);
    // As a database made by an earlier build defines the two columns.
    exec("Update tb_sys_TranFace Set intThePrecision=2 Where intSerial In (9,10)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"tb_Bill_InList", "tb_Bill_OutList"}) exec(QStringLiteral("Delete From ") + QLatin1String(table));
        const int id = typed(c.type, c.stored);
        {
            auto w = open(c.type, id);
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
        EXPECT_EQ(sums(c.type, id), QString::fromLatin1(c.sums));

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
    // The quantity cell shows two decimals, the price cell four.
    for (const Case& c : {Case{11, "99999999999999", "99999999999.00"}, Case{9, "1e30", "576.6000"},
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

TEST_F(BillDeta, WrongSignStopsTheSave) {
    struct Case {
        int type;
        const char* quantity;
        const char* message;
    };
    for (const Case& c : {Case{1, "-1", "第1行出现数量小于零，请核实处理！"}, Case{8, "3", "第1行出现数量大于零，请核实处理！"},
                          Case{8, "-3", ""}, Case{1, "2", ""}}) {
        SCOPED_TRACE(c.quantity);
        exec("Delete From tb_Bill_InList");
        auto w = open(c.type, typed(c.type, {}));
        script.clear();
        picks.pick(QStringLiteral("x"), 101);
        type(*w, 1, 4, QStringLiteral("P-101"));
        type(*w, 1, 11, QString::fromLatin1(c.quantity));
        w->DoCommand(3);
        const bool refused = *c.message != 0;
        EXPECT_EQ(messages().join(QString()), QString::fromUtf8(c.message));
        if (refused) {
            EXPECT_EQ(script.calls()[0].style, 16);
        }
        EXPECT_EQ(w->txtPrompt->text(), refused ? QStringLiteral("数据保存：失败，需核实") : QStringLiteral("数据保存：成功，完毕"));
        EXPECT_EQ(lineRows(c.type).size(), refused ? 0 : 1);
    }
}

TEST_F(BillDeta, AFailedSaveLeavesEverythingToTheNextSave) {
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    const int id = typed(1, {Line{101, 2, 10, 20, 5}, Line{102, 1, 80, 80, 70}});
    exec(QStringLiteral("Update tb_Bill_In Set curPaySum=100,curCostSum=0 Where ID=%1").arg(id));
    exec("Create Trigger refuse103 Before Insert On tb_Bill_InList When New.lngPartId=103 "
         "Begin Select Raise(Abort,'refused'); End");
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

// Closing with lines not saved asks first: 是 saves and closes, 否 closes
// without them, 取消 stays with everything typed. With nothing unsaved the
// window closes without a word. Esc in the grid and F10 close alike.
TEST_F(BillDeta, ClosingWithUnsavedLinesAsksFirst) {
    stock(103, 1, 5, 6.5, 7, 8, QStringLiteral("B2"));
    const int id = typed(1, {Line{101, 2, 10, 20, 5}});
    struct Case {
        const char* name;
        Qt::Key key;
        bool typeLine;
        int answer;
        bool closed;
        QStringList lines;   // stored afterwards
    };
    const QStringList stored{QStringLiteral("101 q=2 sum=20 n=1")};
    const QStringList added{QStringLiteral("101 q=2 sum=20 n=1"), QStringLiteral("103 q=3 sum=19.5 n=2")};
    const Case cases[] = {
        {"nothing typed", Qt::Key_Escape, false, 0, true, stored},
        {"取消 stays", Qt::Key_Escape, true, 2, false, stored},
        {"否 discards", Qt::Key_F10, true, 7, true, stored},
        {"是 saves", Qt::Key_Escape, true, 6, true, added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("Delete From tb_Bill_InList Where lngPartId<>101");
        auto w = open(1, id);
        w->show();
        script.clear();
        picks.clear();
        if (c.typeLine) {
            enterRow(*w, 1, 2);
            picks.pick(QStringLiteral("x"), 103);
            type(*w, 2, 4, QStringLiteral("P-103"));
            type(*w, 2, 11, QStringLiteral("3"));
        }
        if (c.answer) script.answer(c.answer);
        QTest::keyClick(w->spdDeta, c.key);
        const auto calls = script.calls();
        ASSERT_EQ(calls.size(), c.typeLine ? 1u : 0u);
        if (c.typeLine) {
            EXPECT_EQ(calls[0].message, QStringLiteral("当前数据已经变动，是否保存？"));
            EXPECT_EQ(calls[0].style, 35);
        }
        EXPECT_EQ(w->isVisible(), !c.closed);
        EXPECT_EQ(lineRows(1), c.lines);
        if (!c.closed) {
            EXPECT_EQ(cells(*w).GetText(2, 4), QStringLiteral("P-103"));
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
    for (QAction* a : {w->btnSave, w->btnAudit, w->btnInsert, w->btnDelete}) EXPECT_FALSE(a->isEnabled());
    // F3 on the audited bill writes nothing.
    exec(QStringLiteral("Update tb_Bill_In Set curPaySum=99 Where ID=%1").arg(id));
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
        const char* taxTotal;
    };
    for (const Case& c : {Case{8, 10, "1-8,T,F", "36", "7.20"}, Case{10, 10, "1-10,T,F", "55", "11.00"},
                          Case{11, 10, "1-10,S,F/11,S,T,F", "55 11 66", "13.2"},
                          Case{20, 10, "1-10,S,F/11-20,S,T,F", "55 155 210", "42"},
                          Case{25, 10, "1-10,S,F/11-20,S,F/21-25,S,T,F", "55 155 115 325", "65"},
                          Case{3, 0, "1-3,T,F", "6", "1.20"}, Case{0, 10, "T,F", "0", "0.00"}}) {
        SCOPED_TRACE(c.lines);
        exec("Delete From tb_Bill_InList");
        exec(QStringLiteral("Update tb_sys_Main Set intPrintRows=%1 Where ID=1").arg(c.perPage));
        std::vector<Line> lines;
        for (int i = 1; i <= c.lines; ++i) lines.push_back(Line{101, double(i), 2, 2.0 * i, 1});
        const int id = typed(1, lines);
        exec(QStringLiteral("Update tb_Bill_In Set dblTaxRate=0.1 Where ID=%1").arg(id));
        auto w = open(1, id);
        w->PrintSpread().PrintJob().setOutputFormat(QPrinter::PdfFormat);
        w->PrintSpread().PrintJob().setOutputFileName(dir.filePath(QStringLiteral("bill.pdf")));
        ASSERT_TRUE(w->PrintBill(true, true, true));
        EXPECT_EQ(Layout(*w), QString::fromLatin1(c.layout));
        clsSpread& p = w->PrintSpread();
        QStringList qty;
        QString tax;
        for (int row = 1; row <= p.MaxRows(); ++row) {
            const QString label = p.GetText(row, 5);
            // The float cells show two decimals.
            if (label == QStringLiteral("小计：") || label == QStringLiteral("总计："))
                qty << qv::FormatGeneral(p.GetDouble(row, 12));
            if (label == QStringLiteral("总计：")) {
                tax = p.GetText(row, 17);
                EXPECT_EQ(p.GetDouble(row, 14), 2 * p.GetDouble(row, 12));
            }
        }
        EXPECT_EQ(qty.join(QLatin1Char(' ')), QString::fromLatin1(c.qtySums));
        EXPECT_EQ(tax, QString::fromLatin1(c.taxTotal));
        // Hidden on screen, hidden in print: the line id and the change marks.
        EXPECT_TRUE(p.ColHidden(2));
        EXPECT_FALSE(p.ColHidden(5));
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

// A bill of two lines on the job the print prepares (the shipped document
// paper, landscape): one page, every printed header a caption of its
// column, every text whole on one line or wrapped inside its cell.
TEST_F(BillDeta, ATwoLineBillOnOnePageOfItsPaper) {
    const int id = typed(1, {Line{101, 2, 10, 20, 5}, Line{102, 1, 8, 8, 5}});
    auto w = open(1, id);
    // The model column as the screen may show it, and a name longer than its column.
    cells(*w).SetText(1, 8, QStringLiteral("桑塔纳2000"));
    cells(*w).SetText(2, 5, QStringLiteral("前轮盘式制动器摩擦片总成（陶瓷配方）"));
    const QDir artefacts(QStringLiteral(QORVANE_ARTEFACT_DIR));
    artefacts.mkpath(QStringLiteral("."));
    clsSpread& p = w->PrintSpread();
    p.PrintJob().setOutputFormat(QPrinter::PdfFormat);
    p.PrintJob().setOutputFileName(artefacts.filePath(QStringLiteral("bill-2-lines.pdf")));
    ASSERT_TRUE(w->PrintBill(true, true, true));
    EXPECT_EQ(p.PrintJob().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p.PrintJob().pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(p.PageCount(), 1);

    const grid::SpreadModel& model = p.spdMain()->model();
    const grid::SpreadPrintSheet sheet(model);
    const qv::print::SheetPages& pages = grid::SpreadPages::Of(*p.spdMain()).sheetPages();
    const std::vector<int> cols = pages.pageCols(1);
    // Header and grid inside the job's printable area, though the bill's own
    // margins are 0 but on the left; the columns drawn smaller to fit across.
    const QPageLayout job = p.PrintJob().pageLayout();
    const QRectF printable(job.paintRect(QPageLayout::Point).topLeft() * 20, job.paintRect(QPageLayout::Point).size() * 20);
    const QRectF area = pages.gridArea();
    EXPECT_GE(area.left(), printable.left() - 0.5);
    EXPECT_GE(area.top(), printable.top() - 0.5);
    EXPECT_LE(area.right(), printable.right() + 0.5);
    double across = 0;
    for (int col : cols) across += sheet.colWidthTwips(col);
    EXPECT_LT(pages.gridScale(), 1);
    EXPECT_LE(across * pages.gridScale(), area.width() + 0.5);
    QStringList headers;
    for (int col : cols) headers << sheet.cell(col, 0).text;
    EXPECT_EQ(headers.value(0), QStringLiteral("序号"));
    for (int col : cols) {
        const QString header = sheet.cell(col, 0).text;
        EXPECT_EQ(header, cells(*w).GetText(0, col - 1).isEmpty() ? QStringLiteral("序号") : cells(*w).GetText(0, col - 1))
            << col;
    }
    EXPECT_TRUE(headers.contains(QStringLiteral("车型")));
    EXPECT_TRUE(headers.contains(QStringLiteral("税额")));

    // Every text of the lines in its cell, as the page draws it (twips,
    // less the cell's padding on both sides).
    int seen = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int col : cols) {
            const qv::print::CellLook look = sheet.cell(col, row);
            if (look.text.isEmpty()) continue;
            const QFontMetricsF metrics(qv::print::TwipsFont(look.font));
            const double width = sheet.colWidthTwips(col) - 60;
            const QRectF need = metrics.boundingRect(QRectF(0, 0, width, 1e6),
                                                     look.multiLine ? Qt::TextWordWrap : Qt::TextSingleLine, look.text);
            EXPECT_LE(need.width(), width + 0.5) << look.text.toStdString();
            EXPECT_LE(need.height(), sheet.rowHeightTwips(row) + 0.5) << look.text.toStdString();
            seen += look.text == QStringLiteral("桑塔纳2000") || look.text.startsWith(QStringLiteral("前轮盘式"));
        }
    }
    EXPECT_EQ(seen, 2);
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

} // namespace
