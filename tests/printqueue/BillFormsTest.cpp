// A stock bill printed as the store prints it: the window's print command
// to the default printer, a cups-pdf queue, on the document paper form
// (254 × 70 mm) with 10 lines a form. Every form holds its 10 lines and
// subtotal whatever the length of a line's texts: 60 lines take 6 forms.

#include "tests/printqueue/PrintedPdf.h"
#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"

#include "common/WindowRegistry.h"
#include "grid/cTran.h"
#include "stock/frmBillDeta.h"

#include <QDir>
#include <QPrinterInfo>

namespace {

class BillForms : public stocktest::StockTest {
public:
    static void SetUpTestSuite() { qv::test::RegisterShellControls(); }
};

TEST_F(BillForms, SixtyLinesTakeSixFormsOfTheDocumentPaper) {
    ASSERT_FALSE(QPrinterInfo::defaultPrinter().isNull()) << "the print server has no default printer";
    exec("Update tb_sys_Main Set intPrintRows=10,lngBillIndex=258 Where ID=1");
    // Models and names longer than their columns, which once wrapped and
    // grew their lines.
    exec("Update tb_dict_part Set strMake='一汽大众',strModel='速腾 1.4T 手动 2020 款舒适型',"
         "strName='前轮盘式制动器摩擦片总成（陶瓷配方）' Where ID=101");
    grid::cTran tran;
    tran.GetTranById(1);
    std::vector<stocktest::Line> lines;
    for (int i = 1; i <= 60; ++i) lines.push_back(stocktest::Line{101, double(i), 2, 2.0 * i, 1});
    const int id = bill(1, tran.TheType(), 1, 0, QStringLiteral("华北配件"), lines);
    std::unique_ptr<frmBillDeta> w(
        static_cast<frmBillDeta*>(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr)));
    w->setProperty("BillStyle", tran.TheType());
    w->setProperty("IdBill", id);
    w->resize(900, 600);

    qv::test::PrintQueue queue;
    w->DoCommand(2);
    const auto pages = queue.Printed();
    ASSERT_EQ(pages.size(), 6u);
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    int n = 0;
    for (const auto& page : pages) {
        page.image.save(QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("printed-bill-%1.png").arg(++n)));
        // The form, upright as it comes out, the bill turned on it.
        EXPECT_NEAR(page.points.width(), 198, 1.5);
        EXPECT_NEAR(page.points.height(), 720, 1.5);
        const QRect ink = qv::test::InkBounds(page.image);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.left(), 0);
        EXPECT_LT(ink.right(), page.image.width() - 1);
    }
}

} // namespace
