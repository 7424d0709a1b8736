// A stock bill printed as the store prints it: the window's print command
// to the default printer, a cups-pdf queue, on the document paper form
// (254 × 70 mm) with 10 lines a form. Every form holds its 10 lines and
// subtotal whatever the length of a line's texts: 60 lines take 6 forms.
// The lines print at the bill's 10 points, as its header line does, unless
// the bill must be drawn smaller, and never below 8 points. Each print goes
// to the printer that is the default when it prints.

#include "tests/printqueue/PrintedPdf.h"
#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"

#include "common/WindowRegistry.h"
#include "grid/cTran.h"
#include "grid/clsSpdFace.h"
#include "grid/clsSpread.h"
#include "stock/frmBillDeta.h"

#include <QDir>
#include <QPrinterInfo>
#include <QTransform>
#include <cstdio>

namespace {

class BillForms : public stocktest::StockTest {
public:
    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }

    // A bill of the lines, its window as the store opens it.
    std::unique_ptr<frmBillDeta> Opened(const std::vector<stocktest::Line>& lines,
                                        const QString& party = QStringLiteral("华北配件")) {
        grid::cTran tran;
        tran.GetTranById(1);
        const int id = bill(1, tran.TheType(), 1, 0, party, lines);
        std::unique_ptr<frmBillDeta> w(
            static_cast<frmBillDeta*>(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr)));
        w->setProperty("BillStyle", tran.TheType());
        w->setProperty("IdBill", id);
        w->resize(900, 600);
        return w;
    }
};

// The sheet comes out upright, the bill turned on it: its type measured
// with the bill's lines across, its header above the grid.
qv::test::TypeHeights BillType(const QImage& sheet) {
    for (int turn : {90, 270}) {
        const QImage turned = sheet.transformed(QTransform().rotate(turn));
        const qv::test::TypeHeights type = qv::test::MeasureType(turned);
        if (type.heading > 0 && type.footer == 0) return type;
    }
    return {};
}

TEST_F(BillForms, SixtyLinesTakeSixFormsOfTheDocumentPaper) {
    ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
    // Models and names longer than their columns, which once wrapped and
    // grew their lines; then names of 60 characters, on the form and on A5,
    // which once took a page's tenth line and its subtotal to a sheet of
    // their own.
    const QString longName = QStringLiteral(
        "前轮盘式制动器摩擦片总成（陶瓷配方低噪音长寿命型）适用于一汽大众迈腾速腾宝来高尔夫捷达及上汽大众帕萨特途观途安车型");
    const struct {
        int paper;
        QSizeF points;   // the sheet as it comes out, upright
        QString name;
        QString party = QStringLiteral("华北配件");
    } cases[] = {
        {258, QSizeF(198, 720), QStringLiteral("前轮盘式制动器摩擦片总成（陶瓷配方）")},
        {258, QSizeF(198, 720), longName},
        {11, qv::test::A5, longName},
        // A party of 40 characters takes a second heading line, and no sheet.
        {258, QSizeF(198, 720), longName, longName.left(40)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "paper " << c.paper << ", a name of " << c.name.size());
        exec(QStringLiteral("Update tb_sys_Main Set intPrintRows=10,lngBillIndex=%1 Where ID=1").arg(c.paper));
        exec(QStringLiteral("Update tb_dict_part Set strMake='一汽大众',strModel='速腾 1.4T 手动 2020 款舒适型',strName=? "
                            "Where ID=101"),
             {qv::Variant(c.name)});
        std::vector<stocktest::Line> lines;
        for (int i = 1; i <= 60; ++i) lines.push_back(stocktest::Line{101, double(i), 2, 2.0 * i, 1});
        const auto w = Opened(lines, c.party);
        for (int row = 1; row <= 60; ++row) w->DetaFace().clsSpread().SetText(row, 5, c.name);

        qv::test::PrintQueue queue;
        w->DoCommand(2);
        const auto pages = queue.Printed();
        EXPECT_EQ(pages.size(), 6u);
        QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
        for (const auto& page : pages) {
            page.image.save(
                QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("printed-bill-%1.png").arg(++n)));
            EXPECT_NEAR(page.points.width(), c.points.width(), 1.5);
            EXPECT_NEAR(page.points.height(), c.points.height(), 1.5);
            const QRect ink = qv::test::InkBounds(page.image);
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_GT(ink.left(), 0);
            EXPECT_LT(ink.right(), page.image.width() - 1);
        }
    }
}

// Measured at 200 dpi: the tallest glyphs of the lines against those of
// the bill's 10-point header line, on A5 and on the document paper, for a
// bill of short texts and one with a 60-character name.
TEST_F(BillForms, TheLinesPrintAtTheBillsOwnSize) {
    ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
    const QString longName = QStringLiteral(
        "前轮盘式制动器摩擦片总成（陶瓷配方低噪音长寿命型）适用于一汽大众迈腾速腾宝来高尔夫捷达及上汽大众帕萨特途观途安车型");
    const struct {
        const char* what;
        int paper;
        QString name;
        bool smaller;   // may be drawn smaller, down to 8 points
        int mostLines = 3;   // lines of a cell at most
    } cases[] = {
        {"A5, two lines", 11, QStringLiteral("刹车片"), false},
        {"the document paper, two lines", 258, QStringLiteral("刹车片"), false},
        // The name wraps over more lines before the bill goes below its 10 points.
        {"A5, a 60-character name", 11, longName, false, 6},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("Update tb_sys_Main Set intPrintRows=10,lngBillIndex=%1 Where ID=1").arg(c.paper));
        const auto w = Opened({stocktest::Line{101, 2, 10, 20, 5}, stocktest::Line{102, 1, 8, 8, 5}});
        clsSpread& lines = w->DetaFace().clsSpread();
        lines.SetText(2, 5, c.name);
        for (int row = 1; row <= 2; ++row) {
            lines.SetText(row, 6, QStringLiteral("米其林"));
            lines.SetText(row, 7, QStringLiteral("一汽大众"));
            lines.SetText(row, 8, QStringLiteral("迈腾"));
        }
        qv::test::PrintQueue queue;
        w->DoCommand(2);
        const auto pages = queue.Printed(1, 200);
        ASSERT_EQ(pages.size(), 1u);
        QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
        pages.front().image.save(
            QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("printed-bill-type-%1.png").arg(++n)));
        const qv::test::TypeHeights type = BillType(pages.front().image);
        ASSERT_GT(type.heading, 10) << "no header line above the grid";
        std::printf("%s at 200 dpi: lines %d px, 10-point header line %d px, at most %d lines a cell\n", c.what,
                    type.body, type.heading, type.lines);
        // One pixel is allowed for the edge of a glyph.
        EXPECT_GE(type.body + 1, type.heading * 8 / 10) << "below 8 points";
        if (!c.smaller) {
            EXPECT_GE(type.body + 1, type.heading) << "smaller than the bill's 10 points";
        }
        EXPECT_LE(type.lines, c.mostLines);
    }
}

// An open bill printed once, the default printer changed, printed again:
// the second print goes to the new default, as a window opened anew does.
TEST_F(BillForms, EachPrintGoesToThePrinterThatIsTheDefaultThen) {
    const qv::test::DefaultPrinterKept printers;
    const QString& first = printers.first;
    const QString& second = printers.second;
    ASSERT_FALSE(first.isEmpty()) << "the print server has no default printer";
    exec("Update tb_sys_Main Set intPrintRows=10,lngBillIndex=11 Where ID=1");
    const auto w = Opened({stocktest::Line{101, 2, 10, 20, 5}});
    const int onFirst = qv::test::FinishedJobs(first), onSecond = qv::test::FinishedJobs(second);
    {
        qv::test::PrintQueue queue;
        w->DoCommand(2);
        EXPECT_EQ(queue.Printed().size(), 1u);
    }
    EXPECT_EQ(qv::test::FinishedJobs(first), onFirst + 1);
    ASSERT_TRUE(qv::test::MakeDefault(second));
    {
        qv::test::PrintQueue queue;
        w->DoCommand(2);
        const auto pages = queue.Printed();
        ASSERT_EQ(pages.size(), 1u);
        // On the bill's own paper, not the new printer's Letter.
        EXPECT_NEAR(pages.front().points.width(), qv::test::A5.width(), 1.5);
        EXPECT_NEAR(pages.front().points.height(), qv::test::A5.height(), 1.5);
    }
    EXPECT_EQ(qv::test::FinishedJobs(first), onFirst + 1);
    EXPECT_EQ(qv::test::FinishedJobs(second), onSecond + 1) << "the second print did not go to the new default printer";
}

} // namespace
