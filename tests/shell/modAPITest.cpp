// Printer paper by code, the paper of a print job, the printer check of
// every print entry, the program's settings key, the readers of the
// parameter row, and the about box's version line.

#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "shell/frmAbout.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/PrinterScript.h"

#include "platform/com/Registry.h"
#include "reports/frmAnalysis.h"
#include "reports/frmReport.h"
#include "reports/frmStockAlarn.h"
#include "stock/frmCheckRpt.h"
#include "workshop/frmAccept.h"
#include "workshop/frmAssignWorker.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"
#include "workshop/frmValue.h"

#include <QApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QSysInfo>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

using qv::test::AppTest;

// Each code either maps to one standard page size or gives an invalid size. The table maps 9, 11,
// 8, 1 and 5 to A4, A5, A3, Letter and Legal, and treats 0, 256 and a negative code as invalid.
TEST(PrinterPaper, CodesMapToPageSizes) {
    struct Case {
        int code;
        QPageSize::PageSizeId id;
        bool valid;
    };
    for (const Case& c : {Case{9, QPageSize::A4, true}, Case{11, QPageSize::A5, true}, Case{8, QPageSize::A3, true},
                          Case{1, QPageSize::Letter, true}, Case{5, QPageSize::Legal, true},
                          Case{0, QPageSize::Custom, false}, Case{256, QPageSize::Custom, false},
                          Case{-3, QPageSize::Custom, false}}) {
        SCOPED_TRACE(c.code);
        const QPageSize size = modAPI::PageSizeOfCode(c.code);
        EXPECT_EQ(size.isValid(), c.valid);
        // The id is compared only for valid sizes, so the Custom entries in the invalid cases are
        // never checked.
        if (c.valid) {
            EXPECT_EQ(size.id(), c.id);
        }
    }
    // The two custom papers carry their own names and sizes. The report paper is 254 by 279.4 mm,
    // which is 10 by 11 inches at 25.4 mm each. The bill paper is 70 by 254 mm.
    const QPageSize report = modAPI::PageSizeOfCode(modAPI::PaperCodeReport);
    EXPECT_EQ(report.name(), QStringLiteral("报表打印纸"));
    EXPECT_NEAR(report.size(QPageSize::Millimeter).width(), 254.0, 0.01);
    EXPECT_NEAR(report.size(QPageSize::Millimeter).height(), 279.4, 0.01);
    const QPageSize bill = modAPI::PageSizeOfCode(modAPI::PaperCodeBill);
    EXPECT_EQ(bill.name(), QStringLiteral("单据打印纸"));
    EXPECT_NEAR(bill.size(QPageSize::Millimeter).width(), 70.0, 0.01);
    EXPECT_NEAR(bill.size(QPageSize::Millimeter).height(), 254.0, 0.01);
}

// The list may hold any number of papers, but the report and bill papers always end it, in that
// order, and every code in it resolves to a valid page size.
TEST(PrinterPaper, TheListAlwaysOffersTheTwoCustomPapers) {
    const auto papers = modAPI::PrinterPapers();
    ASSERT_GE(papers.size(), 2u);
    EXPECT_EQ(papers[papers.size() - 2].code, modAPI::PaperCodeReport);
    EXPECT_EQ(papers.back().code, modAPI::PaperCodeBill);
    for (const auto& paper : papers) EXPECT_TRUE(modAPI::PageSizeOfCode(paper.code).isValid()) << paper.code;
    EXPECT_TRUE(modAPI::CreatePaperForms(nullptr));
    EXPECT_EQ(modAPI::GetOSVersion(), 7);
}

TEST(PrinterPaper, SetOnTheJobItself) {
    qv::test::MessageBoxScript script;
    // The job writes PDF, so it needs no installed printer to take a paper.
    QPrinter job(QPrinter::HighResolution);
    job.setOutputFormat(QPrinter::PdfFormat);
    // The second argument picks the orientation: 2 gives landscape here and 1 gives portrait
    // below. Each call shown returns 1.
    EXPECT_EQ(modAPI::SetPrinterPaper(job, 2, modAPI::PaperCodeBill), 1);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(job.pageLayout().pageSize().name(), QStringLiteral("单据打印纸"));
    // A landscape bill runs 254 mm across and 70 mm down.
    const QSizeF bill = job.pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(bill.width(), 254.0, 0.01);
    EXPECT_NEAR(bill.height(), 70.0, 0.01);
    // Code 9 turns the same job back to portrait A4, so the earlier bill paper does not stick.
    EXPECT_EQ(modAPI::SetPrinterPaper(job, 1, 9), 1);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(job.pageLayout().pageSize().id(), QPageSize::A4);
    // A code without a paper keeps the job's paper.
    EXPECT_EQ(modAPI::SetPrinterPaper(job, 2, 0), 1);
    EXPECT_EQ(job.pageLayout().pageSize().id(), QPageSize::A4);
    // None of these calls, including the one with code 0, showed a message box.
    EXPECT_TRUE(script.calls().empty());
}

// Reading a missing key returns the default and also stores it, so the key exists afterwards.
TEST(Settings, MissingValuesAreStoredWithTheirDefault) {
    EXPECT_EQ(modAPI::GetRegSetting(QString(), QStringLiteral("FreshValue"), QString()).toString(), QString());
    EXPECT_TRUE(qv::com::OpenSettings()->contains(QStringLiteral("FreshValue")));
    EXPECT_EQ(modAPI::GetRegSetting(QString(), QStringLiteral("Other"), QStringLiteral("x")).toString(),
              QStringLiteral("x"));
    // Once a value is stored it wins over the default, so the read yields 2.1 rather than x.
    qv::com::OpenSettings()->setValue(QStringLiteral("Other"), QStringLiteral("2.1"));
    EXPECT_EQ(modAPI::GetRegSetting(QString(), QStringLiteral("Other"), QStringLiteral("x")).toString(),
              QStringLiteral("2.1"));
    // A section that starts with a backslash becomes a settings group, so section \Sub with key
    // Key is stored as Sub/Key.
    EXPECT_EQ(modAPI::GetRegSetting(QStringLiteral("\\Sub"), QStringLiteral("Key"), QStringLiteral("d")).toString(),
              QStringLiteral("d"));
    EXPECT_TRUE(qv::com::OpenSettings()->contains(QStringLiteral("Sub/Key")));
}

// Adds nothing to AppTest. It groups the tests that read program state and checks boxes through
// the fixture's m_script.
class Readers : public AppTest {};

// No printer installed: every print entry shows the notice once and opens
// nothing, neither a preview nor a dialog that could only fail.
TEST_F(Readers, EveryPrintEntryWithoutAPrinterGivesTheNoticeAndOpensNothing) {
    struct Entry {
        const char* window;
        std::function<void(QWidget*)> print;
    };
    // Each entry builds its window through the registry by name and presses its print button. The
    // two report windows use their preview button instead.
    const Entry entries[] = {
        {"frmAccept", [](QWidget* w) { static_cast<workshop::frmAccept*>(w)->cmdPrint_Click(); }},
        {"frmValue", [](QWidget* w) { static_cast<workshop::frmValue*>(w)->cmdPrint_Click(); }},
        {"frmSettlement", [](QWidget* w) { static_cast<workshop::frmSettlement*>(w)->cmdPrint_Click(); }},
        {"frmPay", [](QWidget* w) { static_cast<workshop::frmPay*>(w)->cmdPrint_Click(); }},
        {"frmAssignWorker", [](QWidget* w) { static_cast<workshop::frmAssignWorker*>(w)->cmdPrint_Click(); }},
        {"frmRptAccept", [](QWidget* w) { static_cast<reports::frmReport*>(w)->cmdPreview_Click(); }},
        {"frmAnalAccept", [](QWidget* w) { static_cast<reports::frmAnalysis*>(w)->cmdPreview_Click(); }},
        {"frmStockAlarn", [](QWidget* w) { static_cast<frmStockAlarn*>(w)->cmdPrint_Click(); }},
        {"frmCheckRpt", [](QWidget* w) { static_cast<stock::frmCheckRpt*>(w)->cmdPrint_Click(); }},
    };
    qv::test::PrinterScript none(false);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.window);
        const std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(QLatin1String(e.window), nullptr));
        ASSERT_TRUE(window);
        // The script is cleared after the window is built, so only boxes shown by the print call
        // are counted.
        m_script.clear();
        QStringList opened;
        // A modal dialog opened by the print call would block it. The timer polls every 5 ms,
        // records the dialog's object name and closes it, so the test ends and the failure names
        // what opened.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened << modal->objectName();
                modal->close();
            }
        });
        closer.start(5);
        e.print(window.get());
        closer.stop();
        EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(',')).toStdString();
        // Exactly one box appears per entry: the notice with style 64, and nothing before or after
        // it.
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("未找到打印设备，请确定系统已经正确安装打印设备。"));
        EXPECT_EQ(m_script.calls()[0].style, 64);
    }
}

TEST_F(Readers, ParameterRowReaders) {
    // The parameter row is set from name=value pairs, and the readers below take their values from
    // it.
    SetMain(QStringLiteral("lngBillIndex=258,lngReportIndex=9,intPrintRows=12,intModeQuer=1"));
    // Index 0 reads the bill paper field (258) and index 1 the report paper field (9). Any other
    // index, such as 2, gives 0.
    EXPECT_EQ(modCommon::GetPaperIndex(0), 258);
    EXPECT_EQ(modCommon::GetPaperIndex(1), 9);
    EXPECT_EQ(modCommon::GetPaperIndex(2), 0);
    EXPECT_EQ(modCommon::GetPrintRows(), 12);
    EXPECT_EQ(modCommon::GetQueryMode(), 1);
}

TEST_F(Readers, AboutBoxShowsVersionAndServicePack) {
    struct Case {
        const char* version;
        const char* servicePack;
        const char* shown;
    };
    // The version is shown alone unless the service pack is set and not 0. Version 2.0 with pack 1
    // shows 2.0 (SP1), with 0 or empty it shows 2.0, and an empty version with an empty pack shows
    // nothing.
    for (const Case& c : {Case{"2.0", "1", "2.0 (SP1)"}, Case{"2.0", "0", "2.0"}, Case{"2.0", "", "2.0"},
                          Case{"", "", ""}}) {
        auto settings = qv::com::OpenSettings();
        settings->setValue(QStringLiteral("Version"), QString::fromLatin1(c.version));
        settings->setValue(QStringLiteral("ServicePack"), QString::fromLatin1(c.servicePack));
        // The settings handle is dropped before the box is built, because the label is checked
        // straight after construction and must already show the values just written.
        settings.reset();
        shell::frmAbout about;
        EXPECT_EQ(about.lblVersion()->text(), QString::fromLatin1(c.shown));
        // The caption stays the same whatever version is stored.
        EXPECT_EQ(about.captionLabel()->text(), QStringLiteral("关于Velmor汽车维修管理系统Qora"));
    }
}

TEST_F(Readers, SystemInformationStaysInTheProgram) {
    shell::frmAbout about;
    // Starting the system information view shows one message and nothing else. Its text depends on
    // whether SystemInformation returns anything.
    about.StartSysInfo();
    ASSERT_EQ(m_script.calls().size(), 1u);
    if (shell::frmAbout::SystemInformation().isEmpty()) {
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("此时系统信息不可用"));
    } else {
        // When information is available, the message carries it, including the kernel type of the
        // running system.
        EXPECT_TRUE(m_script.calls()[0].message.contains(QSysInfo::kernelType()));
    }
}

} // namespace
