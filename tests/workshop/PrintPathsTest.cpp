// Every print path of the program, printed with long texts (40 to 60
// characters) and eight-digit amounts on a job that records what it draws:
// no text runs out of the rectangle it was given (a text cut ends in "…"),
// no figure prints as fill characters (#) in place of its digits, no type
// prints below 8 points, no text prints over another nor a line through
// one, no page is blank, every page that names its place says its own among
// all pages of the job, and each page of a report carries its heading. A
// grid's pages besides print rows of their own each, and repeat no column
// of figures on pages across; a document's pages each close the boxes they
// open, and none prints only what every page repeats.

#include "tests/workshop/AcceptFixture.h"
#include "tests/workshop/SettlementFixture.h"
#include "tests/workshop/ValueFixture.h"

#include "common/WindowRegistry.h"
#include "common/modAPI.h"
#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "grid/SpreadPages.h"
#include "grid/SpreadPrintSheet.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmPrtValuDlg.h"
#include "grid/forms/frmSpdPreview.h"
#include "grid/vaSpread.h"
#include "platform/db/EntryUses.h"
#include "platform/ui/CjkFont.h"
#include "platform/print/PageSource.h"
#include "platform/report/Report.h"
#include "reports/ReportMembers.h"
#include "reports/frmAnalysis.h"
#include "reports/frmReport.h"
#include "reports/frmStockAlarn.h"
#include "stock/frmCheckRpt.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/print/RecordingPrinter.h"
#include "workshop/PrinterSheetSurface.h"
#include "workshop/frmAccept.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"
#include "workshop/frmValue.h"
#include "workshop/frmPrtAssi.h"

#include <QDate>
#include <QFontMetricsF>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

using qv::test::RecordingPrinter;

// Texts of every length a clerk types: a long one, one a little wider than
// a narrow column, a short one.
const QString Long = QStringLiteral("华东汽车运输集团有限公司第三分公司车辆维修管理部调度中心前轮盘式制动器摩擦片总成陶瓷配方加强型带磨损报警传感器");

QString TextOf(int row, int col, int size) {
    if (size > 0 && size <= 10) return QStringLiteral("件");
    if (size > 0 && size <= 20) return QStringLiteral("RK20241200%1").arg(row * 10 + col % 10, 2, 10, QLatin1Char('0'));
    switch (row % 3) {
    case 1: return Long.mid(col % 7, 40 + (row + col) % 21);
    case 2: {
        static const QStringList medium{QStringLiteral("车窗升降器(加强型)"), QStringLiteral("马自达6 2.4L 自动挡"),
                                        QStringLiteral("汽油滤清器(高性能)"), QStringLiteral("前台销售库")};
        return medium[(row / 3 + col) % medium.size()];
    }
    default: return QStringLiteral("米其林");
    }
}

// The workshop's letterhead, every value long.
QString LongLetterhead() {
    QStringList set;
    for (const char* field : {"strClieName", "strAddress", "strEmail", "strTaxNum", "strBank", "strCountNum"})
        set << QStringLiteral("%1='%2'").arg(QLatin1String(field), Long.left(40));
    set << QStringLiteral("strPhone='010-88886666-12345678'") << QStringLiteral("strFax='010-88886666-12345678'")
        << QStringLiteral("strPost='100020'");
    return set.join(u',');
}

// Prints a document the window hands over on the recorder, on the paper
// and turned as the window's preview shows it.
void PrintDocument(RecordingPrinter& paper, qrep::Report& report, const QPrinter& job) {
    paper.LikeJob(job);
    if (report.FitToPaper()) paper.setPageOrientation(report.FittingOrientation(job.pageLayout()));
    EXPECT_GT(report.PrintOn(paper), 0);
}

// A report's column of short texts (a maker, a depot, a month: eight
// characters at most) prints them on one line, never broken: the columns
// share the page by what their texts need.
QStringList ShortTextsBroken(const qv::print::SheetPages& pages, const qv::print::PrintSheet& sheet) {
    QStringList out;
    for (int c = 1; c <= sheet.maxCols(); ++c) {
        if (sheet.colHidden(c) || sheet.colWidthTwips(c) <= 0) continue;
        double widest = 0;
        bool allShort = true;
        for (int r = 1; r <= sheet.maxRows() && allShort; ++r) {
            if (sheet.rowHidden(r)) continue;
            const qv::print::CellLook look = sheet.cell(c, r);
            if (look.text.size() > 8 || look.text.contains(u'\n')) allShort = false;
            else if (!look.text.isEmpty())
                widest = std::max(widest, QFontMetricsF(qv::print::TwipsFont(look.font)).horizontalAdvance(look.text));
        }
        if (allShort && widest > 0 && widest + 2 * qv::print::CellTextPadding > pages.colWidth(c) + 1)
            out << QStringLiteral("column %1 «%2» broken").arg(c).arg(sheet.cell(c, 0).text);
    }
    return out;
}

class PrintPaths : public qv::test::AcceptTest {
protected:
    void SetUp() override {
        AcceptTest::SetUp();
        modMiniTools::SetToday(QDate(2024, 12, 31));
        qv::print::SetPrinterProbe([] { return true; });
        SetMain(QStringLiteral("lngReportIndex=9,lngBillIndex=11"));
    }
    void TearDown() override {
        qv::print::SetPrinterProbe({});
        workshop::frmPay::SetPreviewShow({});
        modMiniTools::SetToday(std::nullopt);
        AcceptTest::TearDown();
    }

    // Rows 1..rows of the table, each column by its kind: a text as TextOf,
    // a date in 2024, a figure of eight digits, a key the row's own number
    // (so that the views join row to row), a state 2 (posted). A column
    // naming an entry names the entry of the row's number where its table
    // is among `entries` (filled so before), else none.
    static void Fill(const QString& table, int rows, const QStringList& entries) {
        s_db->exec(QStringLiteral("Delete From ") + table);
        struct Column {
            QString name, type;
        };
        std::vector<Column> columns;
        for (auto rs = gobjDataAccess->CreaRS(QStringLiteral("Pragma table_info(%1)").arg(table), vkStore::WwForwardReadOnly);
             rs && !rs->Eof(); rs->MoveNext())
            columns.push_back({rs->Value(1).toTextOrEmpty(), rs->Value(2).toTextOrEmpty().toUpper()});
        for (int row = 1; row <= rows; ++row) {
            QStringList names, marks;
            std::vector<qv::Variant> values;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const Column& column = columns[c];
                const QString lower = column.name.toLower();
                qv::Variant value;
                const QString entry = EntryNamedBy(table, column.name);
                if (!entry.isEmpty())
                    value = qv::Variant(entries.contains(entry) ? row : 0);
                else if (lower == QLatin1String("id") || lower.startsWith(QLatin1String("lng")) || lower.endsWith(QLatin1String("_id"))
                    || lower.endsWith(QLatin1String("id")))
                    value = qv::Variant(row);
                else if (column.type.contains(QLatin1String("CHAR")) || column.type.contains(QLatin1String("TEXT"))) {
                    const int open = int(column.type.indexOf(u'(')), close = int(column.type.indexOf(u')'));
                    const int size = open > 0 ? column.type.mid(open + 1, close - open - 1).toInt() : 0;
                    value = qv::Variant(TextOf(row, int(c), size));
                } else if (column.type.contains(QLatin1String("DATE")))
                    value = qv::Variant(QStringLiteral("2024-%1-15 09:30:00").arg(row % 12 + 1, 2, 10, QLatin1Char('0')));
                else if (column.type.contains(QLatin1String("CURRENCY")) || column.type.contains(QLatin1String("MONEY")))
                    value = qv::Variant(QStringLiteral("12345678.9%1").arg(row % 10));
                else if (column.type.contains(QLatin1String("DOUBLE")) || column.type.contains(QLatin1String("REAL")))
                    value = qv::Variant(row % 3 + 1);   // a quantity, a rate
                else if (lower.startsWith(QLatin1String("int")))
                    value = qv::Variant(2);
                else
                    value = qv::Variant(row);
                names << column.name;
                marks << QStringLiteral("?");
                values.push_back(value);
            }
            s_db->exec(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(table, names.join(u','), marks.join(u',')),
                       values);
        }
    }

    // The table of the entries the column of `table` names, or empty.
    static QString EntryNamedBy(const QString& table, const QString& column) {
        for (const qdb::EntryUse& use : qdb::EntryUses)
            if (table.compare(QLatin1String(use.records), Qt::CaseInsensitive) == 0
                && column.compare(QLatin1String(use.id), Qt::CaseInsensitive) == 0)
                return QString::fromLatin1(use.entryTable);
        // Stock rows and the ledger name their depot.
        if (column.compare(QLatin1String("lngDepoId"), Qt::CaseInsensitive) == 0) return QStringLiteral("tb_sys_Depot");
        return QString();
    }

    // Prints the grid the preview opened by `click` shows on the recorder, as
    // the preview's 打印 prints it; keeps the preview's count of pages and
    // what its pages do wrong beside their texts.
    bool PrintPreviewed(RecordingPrinter& paper, const std::function<void()>& click) {
        bool shown = false;
        m_previewPages = 0;
        m_sheetFaults.clear();
        qv::test::WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
            clsSpread* spread = preview.m_clsSpdToPreview;
            if (spread) {
                grid::SpreadPages& pages = grid::SpreadPages::Of(*spread->spdMain());
                pages.refresh();
                paper.LikeJob(spread->PrintJob());
                qv::print::PrintPages(pages, paper, 1, pages.pageCount());
                m_previewPages = pages.pageCount();
                const grid::SpreadPrintSheet sheet(spread->spdMain()->model());
                m_sheetFaults = qv::test::SheetFaults(pages.sheetPages(), sheet);
                m_shortBroken = ShortTextsBroken(pages.sheetPages(), sheet);
                shown = true;
            }
            preview.reject();
        });
        click();
        return shown;
    }
    int m_previewPages = 0;
    QStringList m_sheetFaults;
    QStringList m_shortBroken;   // reports' columns of short texts broken over lines
};

// What every print of `path` must show, with the heading each page carries
// (none for a document that names its pages otherwise).
// `jobPages`: the pages the preview counts; 0 where the job's own count is
// the only one.
void ExpectWhole(const char* path, const RecordingPrinter& paper, const QString& heading = QString(), int jobPages = 0,
                 const QStringList& sheetFaults = {}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(paper.texts().empty());
    const QStringList faults = paper.faults() + paper.pageFaults()
                               + paper.labelFaults(jobPages > 0 ? jobPages : paper.pages()) + sheetFaults;
    EXPECT_TRUE(faults.isEmpty()) << path << ":\n" << qPrintable(faults.mid(0, 12).join(u'\n'));
    if (!heading.isEmpty()) {
        EXPECT_EQ(paper.pagesWithout(heading), std::vector<int>()) << qPrintable(heading);
    }
}

// A document printed over pages: besides, each page's boxes closed on it,
// and every page prints something of its own beside what every page
// repeats (its title, its number, the column headings).
void ExpectDocument(const char* path, const RecordingPrinter& paper, const QString& heading, const QStringList& repeated) {
    ExpectWhole(path, paper, heading);
    SCOPED_TRACE(path);
    const QStringList open = paper.openBoxes();
    EXPECT_TRUE(open.isEmpty()) << qPrintable(open.mid(0, 8).join(u'\n'));
    EXPECT_EQ(paper.pagesOnly(repeated), std::vector<int>());
}

TEST_F(PrintPaths, ReportWindowsAnalysesAndListsPrintEveryTextWhole) {
    // Every column is filled by its kind (Fill), not as a clerk would: the
    // rows name only the entries written here, figures that add up to nothing and
    // states no window leaves, and every report must still print them whole.
    for (const char* rule : {
                             "仓库无当前会计月",
                             "单据审核标记不符",
                             "单据明细金额不等于数量乘单价",
                             "单据金额合计与明细不符",
                             "已付金额不等于付款单合计",
                             "已审核单据无明细",
                             "已审核销售单无销售结算",
                             "库存数量与当前月度帐不符",
                             "月度帐与已审核单据不符",
                             "月度帐晚于仓库当前会计月",
                             "月度进销存报表期末不等于期初加入减出",
                             "未结算委托书有结算单",
                             "欠款多于结算金额减已收款",
                             "状态不合法的委托书",
                             "结算配件费不等于委托书配件合计"})
        s_db->guard().NotAsked(QString::fromUtf8(rule));
    // The entries first, so that the records name them.
    QStringList filled;
    for (const char* table : {"tb_sys_Depot", "tb_sys_PartType", "tb_dict_part", "tb_Work_Main", "tb_Work_Item", "tb_work_worker",
                              "tb_Financy_Sett", "tb_financy_pay", "tb_Bill_In", "tb_Bill_InList", "tb_Bill_Out",
                              "tb_Bill_OutList", "tb_Bill_Move", "tb_Bill_MoveList", "tb_Part_StorStru", "tb_sys_Tran",
                              "tb_Part_IOS"}) {
        Fill(QString::fromLatin1(table), 24, filled);
        filled << QString::fromLatin1(table);
    }
    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strDepot='前台销售库' Where ID % 2 = 0"));
    // A part's maker and make as short as they come, beside its long name.
    for (const char* table : {"tb_Bill_InList", "tb_Bill_OutList"})
        s_db->exec(QStringLiteral("Update %1 Set strProdPlac='米其林', strMake='马自达'").arg(QLatin1String(table)));
    // Repair types of which a heading wraps, one that wraps over more lines
    // than a heading takes, and a short one.
    s_db->exec(QStringLiteral("Delete From tb_sys_RepaType"));
    const QStringList types{QStringLiteral("发动机系统深度检修"), QStringLiteral("轮胎更换与定位"), Long.left(40),
                            QStringLiteral("保养"), QStringLiteral("钣金喷漆全车翻新"), QStringLiteral("变速箱总成大修"),
                            QStringLiteral("空调系统检测与加注"), QStringLiteral("电路故障诊断排查")};
    for (int i = 0; i < int(types.size()); ++i) {
        s_db->exec(QStringLiteral("Insert Into tb_sys_RepaType (strCode,strType) Values ('X',?)"), {qv::Variant(types[i])});
        s_db->exec(QStringLiteral("Update tb_Work_Main Set strRepaType=? Where ID % 8 = ?"), {qv::Variant(types[i]), qv::Variant(i)});
    }

    for (const reports::ReportMember& member : reports::ReportMembers()) {
        RecordingPrinter paper;
        std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(member.name, nullptr));
        auto* w = dynamic_cast<reports::frmReport*>(window.get());
        ASSERT_TRUE(w) << member.name.toStdString();
        // The depot reports are loaded by the menu that opens them.
        if (member.window) w->Form_Load();
        w->resize(1270, 900);
        w->dtpBegin->setValue(QDate(2015, 1, 1));
        if (w->dtpEnd) w->dtpEnd->setValue(QDate(2024, 12, 31));
        w->cmdSearch_Click();
        m_script.clear();
        if (!PrintPreviewed(paper, [&] { w->cmdPreview_Click(); })) {
            ADD_FAILURE() << member.name.toStdString() << " opens no preview";
            continue;
        }
        ExpectWhole(member.name.toLatin1().constData(), paper, member.printTitle, m_previewPages, m_sheetFaults);
        EXPECT_TRUE(m_shortBroken.isEmpty()) << member.name.toStdString() << ": " << qPrintable(m_shortBroken.join(u'|'));
    }

    // The analyses on A4, then on A5 with 27 types, of which some begin alike.
    for (int paperCode : {9, 11}) {
    if (paperCode == 11) {
        SetMain(QStringLiteral("lngReportIndex=11,lngBillIndex=11"));
        for (int i = int(types.size()); i < 27; ++i) {
            const QString type = i % 2 ? QStringLiteral("发动机系统%1号总成检修").arg(i) : QStringLiteral("事故维修第%1类").arg(i);
            s_db->exec(QStringLiteral("Insert Into tb_sys_RepaType (strCode,strType) Values ('X',?)"), {qv::Variant(type)});
            s_db->exec(QStringLiteral("Update tb_Work_Main Set strRepaType=? Where ID = ?"), {qv::Variant(type), qv::Variant(i - 3)});
        }
    }
    for (const reports::AnalysisMember& member : reports::AnalysisMembers()) {
        SCOPED_TRACE(paperCode);
        RecordingPrinter paper;
        std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(QString::fromLatin1(member.name), nullptr));
        auto* w = dynamic_cast<reports::frmAnalysis*>(window.get());
        ASSERT_TRUE(w) << member.name;
        w->resize(1270, 900);
        w->dtpBegin->setValue(QDate(2024, 1, 1));
        w->dtpEnd->setValue(QDate(2024, 12, 31));
        w->optDatePart[1]->setValue(true);   // 月
        w->cmdSearch_Click();
        m_script.clear();
        ASSERT_TRUE(PrintPreviewed(paper, [&] { w->cmdPreview_Click(); })) << member.name;
        ExpectWhole(member.name, paper, QString::fromUtf8(member.printTitle), m_previewPages, m_sheetFaults);
        EXPECT_TRUE(m_shortBroken.isEmpty()) << member.name << ": " << qPrintable(m_shortBroken.join(u'|'));
    }
    }

    {
        s_db->exec(QStringLiteral("Update tb_Part_StorStru Set dblQuanLeft=1, lngMinStor=5, lngMaxStor=9"));
        RecordingPrinter paper;
        frmStockAlarn w;
        w.Form_Load();
        ASSERT_TRUE(PrintPreviewed(paper, [&] { w.cmdPrint_Click(); }));
        ExpectWhole("frmStockAlarn", paper, QString(), m_previewPages, m_sheetFaults);
    }

    {
        // The count sheet of the depot's open month: 盘点校对表, 打印草稿.
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2024, intCurrMont=12 Where ID=1"));
        s_db->exec(QStringLiteral("Update tb_Part_IOS Set lngDepoId=1, intCurrYear=2024, intCurrMonth=12"));
        s_db->exec(QStringLiteral("Update tb_Part_StorStru Set lngDepoID=1"));
        RecordingPrinter paper;
        stock::frmCheckRpt w;
        w.setDepotId(1);
        w.setDepotName(QStringLiteral("前台销售库"));
        ASSERT_TRUE(PrintPreviewed(paper, [&] { w.cmdPrint_Click(); }));
        EXPECT_GT(w.Spread().MaxRows(), 0);
        ExpectWhole("frmCheckRpt", paper, QString(), m_previewPages, m_sheetFaults);
    }
}

// A window's own grid (no shrinking texts, rows not printed whole) through
// the preview's 打印: a text of several lines in a narrow column prints all
// its lines, its row grown for them; a cell whose text fits keeps its row.
TEST_F(PrintPaths, APlainGridPrintsItsWrappedTextsWhole) {
    vaSpread grid;
    clsSpread spread;
    spread.Attach(&grid);
    spread.SetMaxColsAndRows(3, 6);
    spread.LaySpd(0, 9, false);
    spread.SetColWidth(1, 6);
    spread.SetColWidth(2, 12);
    spread.SetColWidth(3, 30);
    for (int row = 1; row <= 6; ++row) {
        spread.SetMultiLine(row, 2, true);
        spread.SetMultiLine(row, 3, true);
        spread.SetText(row, 1, QString::number(row));
        spread.SetText(row, 2, row % 2 ? Long.left(40) : QStringLiteral("米其林"));
        spread.SetText(row, 3, row == 3 ? QStringLiteral("第一行\n第二行") : QStringLiteral("前台销售库"));
    }
    RecordingPrinter paper;
    ASSERT_TRUE(PrintPreviewed(paper, [&] {
        frmSpdPreview preview;
        preview.setClsspdToPreview(&spread);
        preview.exec();
    }));
    ExpectWhole("a plain grid", paper, QString(), m_previewPages, m_sheetFaults);
    const QString drawn = paper.drawn().join(QString());
    EXPECT_TRUE(drawn.contains(Long.left(40))) << qPrintable(paper.drawn().join(u'|'));
    EXPECT_TRUE(drawn.contains(QStringLiteral("第二行")));
    // A row whose texts all fit keeps its own height.
    const grid::SpreadPages& pages = grid::SpreadPages::Of(grid);
    EXPECT_EQ(pages.sheetPages().rowHeight(2), grid::SpreadPrintSheet(grid.model()).rowHeightTwips(2));
    EXPECT_GT(pages.sheetPages().rowHeight(1), 2 * pages.sheetPages().rowHeight(2));
}

// The lines a text was wrapped over, as the recorder drew them: from the
// first drawn text that starts it, the texts that go on with it, in order.
std::vector<const RecordingPrinter::Text*> LinesOf(const RecordingPrinter& paper, const QString& text) {
    std::vector<const RecordingPrinter::Text*> lines;
    QString shown;
    for (const RecordingPrinter::Text& t : paper.texts()) {
        if (lines.empty() && !(text.startsWith(t.text) && !t.text.isEmpty())) continue;
        if (!text.startsWith(shown + t.text)) break;
        shown += t.text;
        lines.push_back(&t);
        if (shown == text) break;
    }
    return lines;
}

// The receipt on every document paper, its payer as long as a clerk types
// one: the payer's name, the amount and the number whole in their fields.
// A payer wrapped over lines keeps one rule, under its last line: an
// underline under each line would run along the top of the next line's
// glyphs.
TEST_F(PrintPaths, TheReceiptPrintsItsPayerWhole) {
    for (int paperCode : {9, 11, 258})
        for (int length : {40, 50, 55}) {
            SCOPED_TRACE(paperCode);
            SCOPED_TRACE(length);
            const QString payer = Long.left(length);
            SetMain(QStringLiteral("lngBillIndex=%1,strClieName=?").arg(paperCode).replace(QStringLiteral("?"), QStringLiteral("'") + Long.left(44) + QStringLiteral("'")));
            RecordingPrinter paper;
            workshop::frmPay::SetPreviewShow([&](qrep::Report& report, QPrinter& job) {
                paper.LikeJob(job);
                paper.setPageOrientation(report.FittingOrientation(job.pageLayout()));
                EXPECT_EQ(report.PrintOn(paper), 1);
            });
            workshop::frmPay w;
            w.Form_Load();
            w.txtCustom->setText(payer);
            w.txtPaySum->setText(QStringLiteral("12345678.90"));
            w.txtSettNumb->setText(QStringLiteral("JS2024120001"));
            w.lblSKNumber->setText(QStringLiteral("SK2024120001"));
            w.cmdPrint_Click();
            ExpectWhole("frmPay receipt", paper, QStringLiteral("收 款 收 据"));
            const std::vector<const RecordingPrinter::Text*> lines = LinesOf(paper, payer);
            ASSERT_FALSE(lines.empty()) << qPrintable(paper.drawn().join(u'|'));
            QString shown;
            for (const RecordingPrinter::Text* t : lines) shown += t->text;
            EXPECT_EQ(shown, payer) << qPrintable(paper.drawn().join(u'|'));
            // Rules along the payer: none from the middle of a line down into
            // the next line, one under the last line.
            int under = 0;
            for (const RecordingPrinter::Rule& r : paper.rules()) {
                if (r.line.y1() != r.line.y2() || std::max(r.line.x1(), r.line.x2()) <= lines[0]->box.left()
                    || std::min(r.line.x1(), r.line.x2()) >= lines[0]->box.right())
                    continue;
                const double y = r.line.y1();
                for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
                    const QRectF& line = lines[k]->box;
                    const QRectF& next = lines[k + 1]->box;
                    EXPECT_FALSE(y > line.center().y() && y < next.top() + 0.2 * next.height())
                        << "a rule at " << y << " between the payer's lines " << k + 1 << " (" << line.top() << ".."
                        << line.bottom() << ") and " << k + 2 << " (" << next.top() << ".." << next.bottom() << ")";
                }
                const QRectF& last = lines.back()->box;
                if (y > last.center().y() && y < last.bottom() + 0.5 * last.height()) ++under;
            }
            EXPECT_EQ(under, 1) << "rules under the payer's last line";
        }
}

// The dispatch sheet: long item names wrap in their fields, a time of day
// prints on one line.
TEST_F(PrintPaths, TheDispatchSheetPrintsEveryFieldWhole) {
    const int id = addOrder(QStringLiteral("RO2026120001"), 20);
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=?, strModel=?, strVin=? Where ID=?"),
               {qv::Variant(Long.left(40)), qv::Variant(Long.mid(3, 44)), qv::Variant(QStringLiteral("LSVAB1234567890123")),
                qv::Variant(id)});
    const int worker = addWorker(QStringLiteral("W9"), Long.left(12));
    for (int k = 1; k <= 3; ++k)
        assign(id, addItem(id, k, QStringLiteral("X%1").arg(k), k == 1 ? Long.left(50) : QStringLiteral("更换机油"), 2),
               worker, 12345678, QStringLiteral("2026-12-02 09:30:45"));
    auto d = std::make_unique<workshop::frmPrtAssi>();
    d->setWorkNumb(QStringLiteral("RO2026120001"));
    for (int row = 1; row <= d->Spread().MaxRows(); ++row) d->SetTicked(row, true);
    RecordingPrinter paper;
    paper.setPageSize(QPageSize(QPageSize::A4));
    {
        workshop::PrinterSheetSurface surface(paper);
        m_script.answer(1);
        ASSERT_TRUE(d->PrintSheets(surface));
    }
    ExpectWhole("frmPrtAssi", paper, QStringLiteral("派  工  单"));
    // The time of day with its date on one line inside its field; in a
    // field narrower than it in the sheet's type, in smaller type.
    const QString time = QStringLiteral("2026-12-02 09:30:45");
    int oneLine = 0;
    for (const RecordingPrinter::Text& t : paper.texts())
        if (t.text == time) {
            ++oneLine;
            EXPECT_TRUE(t.given);
        }
    EXPECT_EQ(oneLine, 3) << qPrintable(paper.drawn().join(u'|'));
    RecordingPrinter narrow;
    {
        workshop::PrinterSheetSurface surface(narrow);
        surface.SetFont(QStringLiteral("宋体"), 9, false);
        const QFontMetricsF metrics(qv::ui::MakeFont(QStringLiteral("宋体"), 9), &narrow);
        surface.PrintWithin(time, int(metrics.horizontalAdvance(time) * 1440 / narrow.resolution() * 0.92));
        surface.EndDoc();
    }
    ASSERT_EQ(narrow.drawn(), QStringList{time});
    EXPECT_LT(narrow.texts()[0].points, 9);
    ExpectWhole("派工时间 in a narrow field", narrow);
}

// The repair order: a customer, model and items of 40 to 60 characters, on
// every paper the shop may set, as the window's own job lays it out; then
// one of 46 labour lines, a fault of 60 characters on every third, which
// goes on over pages at its own size, on the form as large as its boxes allow.
TEST_F(PrintPaths, TheRepairOrderPrintsEveryFieldWhole) {
    SetMain(LongLetterhead());
    const int id = addOrder(QStringLiteral("RO2026120002"), 10);
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=?, strModel=?, strVin=?, strLinkMan=? Where ID=?"),
               {qv::Variant(Long.left(40)), qv::Variant(Long.mid(3, 44)), qv::Variant(QStringLiteral("LSVAB1234567890123")),
                qv::Variant(Long.mid(5, 40)), qv::Variant(id)});
    for (int k = 1; k <= 3; ++k)
        addItem(id, k, QStringLiteral("XM%1").arg(k), k == 2 ? Long.left(60) : Long.mid(k, 40), 12345678);
    RecordingPrinter paper;
    workshop::frmAccept::SetReportShow([&](qrep::Report& report) {
        QPrinter job(QPrinter::HighResolution);
        ASSERT_EQ(modAPI::SetPrinterPaper(job, 2, modCommon::GetPaperIndex(1)), 1);
        PrintDocument(paper, report, job);
    });
    const QStringList repeated{QStringLiteral("任务委托书"), QStringLiteral("NO."),      QStringLiteral("〖工时项目〗"),
                               QStringLiteral("序号"),       QStringLiteral("代码"),     QStringLiteral("名称"),
                               QStringLiteral("基本工时"),   QStringLiteral("附加工时"), QStringLiteral("派工工时"),
                               QStringLiteral("故障描述")};
    auto& w = open();
    // On the form besides, every count of lines from 4 to 12 brings the
    // order's last page to another place of its box of pictures and its
    // signatures.
    int added = 3;
    for (int lines : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 46}) {
        for (int k = added + 1; k <= lines; ++k) {
            const int item = addItem(id, k, QStringLiteral("XM%1").arg(k), QStringLiteral("更换机油机滤"), 1.5);
            if (k % 3 == 0)
                s_db->exec(QStringLiteral("Update tb_Work_Item Set strAbort=? Where ID=?"),
                           {qv::Variant((Long + Long).mid(k % 7, 60)), qv::Variant(item)});
        }
        added = lines;
        picks.pick(QStringLiteral("RO2026120002"), id);
        w.cmdOpen_Click();
        for (int paperCode : {9, 11, 258}) {
            if (paperCode != 258 && lines != 3 && lines != 46) continue;
            SCOPED_TRACE(testing::Message() << "paper " << paperCode << ", " << lines << " lines");
            SetMain(QStringLiteral("lngReportIndex=%1").arg(paperCode));
            paper.clear();
            m_script.clear();
            m_script.answer(6);
            w.cmdPrint_Click();
            ExpectDocument("frmAccept 委托书 (prtWorkMain)", paper, QStringLiteral("任务委托书"), repeated);
            // Every paper holds the sheet's width: it prints at its own size,
            // its lines at 9 points and its rules across its 10125 twips,
            // however many pages its height takes; on the form, lower than
            // its box of pictures at that size, as large as lets a page hold
            // that box whole (8.4 points), never at the floor of 8.
            const double least = paperCode == 258 ? 8.3 : 8.95;
            double widest = 0;
            for (const RecordingPrinter::Rule& r : paper.rules()) widest = std::max(widest, std::abs(r.line.dx()));
            EXPECT_GE(widest * 1440 / paper.resolution(), 10125 * least / 9 - 15);
            for (const RecordingPrinter::Text& t : paper.texts()) {
                if (t.text == QStringLiteral("更换机油机滤")) {
                    EXPECT_GE(t.points, least) << "page " << t.page;
                }
            }
            const QString drawn = paper.drawn().join(QString());
            for (const QString& text : {Long.left(40), QStringLiteral("接车人签字"), QStringLiteral("备注:")})
                EXPECT_TRUE(drawn.contains(text)) << qPrintable(text);
        }
    }
    workshop::frmAccept::SetReportShow({});
}

class PrintSettlement : public qv::test::SettlementTest {
protected:
    void SetUp() override {
        SettlementTest::SetUp();
        qv::print::SetPrinterProbe([] { return true; });
    }
    void TearDown() override {
        qv::print::SetPrinterProbe({});
        SettlementTest::TearDown();
    }
};

// The settlement sheet: long lines, amounts of eight digits and four decimals.
TEST_F(PrintSettlement, TheSettlementSheetPrintsEveryFieldWhole) {
    SetMain(LongLetterhead());
    addSettType(QStringLiteral("普通结算"), 12345, 0.1, 0.1, 1, 0.06, true, true);
    const int custType = addCustType(QStringLiteral("会员"), 0.1, 0.2);
    const int order = addOrder(QStringLiteral("RO2026120005"), 30, custType);
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=?, strModel=? Where ID=?"),
               {qv::Variant(Long.left(40)), qv::Variant(Long.mid(3, 44)), qv::Variant(order)});
    addItem(order, QStringLiteral("BY01"), Long.left(50), 1234.5, 0.5);
    addItem(order, QStringLiteral("BY02"), QStringLiteral("四轮定位"), 1, 0);
    addPart(order, QStringLiteral("RK2024120032"), Long.mid(4, 44), 12, "12345678.90");
    addPart(order, QStringLiteral("RK2024120033"), QStringLiteral("机油滤清器"), 1, "12345678.9012");
    addOther(order, QStringLiteral("Q1"), Long.mid(2, 40), "12345678.90");
    workshop::frmSettlement w;
    w.Form_Load();
    {
        qv::test::PickListScript picks;
        picks.pick(QStringLiteral("RO2026120005"), order);
        w.cmdOpenWorkMain_Click();
    }
    m_script.answer(6).answer(7);
    w.cmdSave_Click();
    m_script.clear();
    RecordingPrinter paper;
    workshop::frmSettlement::SetReportShow([&](qrep::Report& report, QPrinter& job) { PrintDocument(paper, report, job); });
    w.cmdPrint_Click();
    ExpectWhole("frmSettlement 结算单 (prtWorkSett)", paper);
    // A sheet a little too long for one page, and one of 34 labour lines:
    // never below reading size, the title on every page.
    for (int lines : {22, 34}) {
        SCOPED_TRACE(lines);
        clsSpread& items = w.ItemSpread();
        items.setMaxRows(lines);
        for (int n = 1; n <= lines; ++n)
            for (int col = 1; col <= 5; ++col) items.SetText(n, col, QStringLiteral("%1-%2").arg(n).arg(col));
        paper.clear();
        w.cmdPrint_Click();
        ExpectWhole("frmSettlement 结算单, a long sheet", paper, QStringLiteral("维修结算单"));
    }
    // With the shop's terms of some lines beside the fees, on A5 and on the
    // 254×70 form. The form is lower than the sheet's head even at reading
    // size: the head goes on over the next pages, and the fees with the
    // terms after the lines, each page with the title and the sheet's
    // number, no rule of a box going on from the page before through them.
    workshop::frmSettlement::SetReportShow([&](qrep::Report& report, QPrinter& job) {
        QStringList terms;
        for (int n = 1; n <= 8; ++n) terms << QStringLiteral("%1. ").arg(n) + Long.mid(n, 30);
        report.Sections(5).Controls(QStringLiteral("lblRemark")).SetCaption(terms.join(u'\n'));
        PrintDocument(paper, report, job);
    });
    // A block's title and column headings print over some of its lines,
    // never over its 合计 row alone; the labour lines of every count from 2
    // to 12 bring each of the blocks after them to a page's foot.
    const QStringList repeated{QStringLiteral("维修结算单"), QStringLiteral("NO."), QStringLiteral("序号")};
    for (int paperCode : {11, 258}) {
        SetMain(QStringLiteral("lngReportIndex=%1").arg(paperCode));
        for (int lines : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22}) {
            if (paperCode == 11 && lines != 2 && lines != 22) continue;
            SCOPED_TRACE(testing::Message() << "paper " << paperCode << ", " << lines << " lines");
            w.ItemSpread().setMaxRows(lines);
            paper.clear();
            w.cmdPrint_Click();
            ExpectDocument(paperCode == 11 ? "frmSettlement 结算单 on A5" : "frmSettlement 结算单 on the 254×70 form", paper,
                           QStringLiteral("维修结算单"), repeated);
            EXPECT_EQ(paper.pagesWithout(QStringLiteral("NO.")), std::vector<int>());
            for (int p = 1; p <= paper.pages(); ++p) {
                const QStringList read = paper.linesOf(p);
                for (qsizetype k = 0; k + 2 < read.size(); ++k)
                    EXPECT_FALSE(read[k].contains(QStringLiteral("明细 --- ]")) && read[k + 2].contains(QStringLiteral("合计：")))
                        << "page " << p << ": " << qPrintable(read.join(u'\n'));
            }
            if (paperCode == 258) {
                EXPECT_GT(paper.pages(), 2);
            }
            const QString drawn = paper.drawn().join(QString());
            for (const QString& text : {Long.left(40), QStringLiteral("联系人"), QStringLiteral("合计："),
                                        QStringLiteral("结算总金额")})
                EXPECT_TRUE(drawn.contains(text)) << qPrintable(text);
        }
    }
    workshop::frmSettlement::SetReportShow({});
}

class PrintEstimate : public qv::test::ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        qv::print::SetPrinterProbe([] { return true; });
    }
    void TearDown() override {
        qv::print::SetPrinterProbe({});
        ValueTest::TearDown();
    }
};

// The estimate of a long owner, model, address and contact, a part of a
// long name, and lines enough that it is drawn a little smaller to stay on
// one page, on every paper the shop may set: each value whole in its own
// box of the header table.
TEST_F(PrintEstimate, TheEstimatePrintsEveryFieldWhole) {
    SetMain(LongLetterhead());
    s_db->exec(QStringLiteral("Update tb_dict_part Set strName=? Where ID=?"), {qv::Variant(Long.mid(4, 44)), qv::Variant(p100)});
    auto& w = newEstimate();
    w.txtOwner->setText(Long.left(40));
    w.txtModel->setText(Long.mid(3, 44));
    w.txtAddress->setText(Long.mid(6, 50));
    w.txtLinkMan->setText(Long.mid(9, 18));
    fillLines();
    // Prices of eight digits and four decimals, and one of six.
    part(1, 10, QStringLiteral("12345678.9012"));
    part(2, 10, QStringLiteral("123456.7800"));
    for (int row = 3; row <= 12; ++row) item(row, 5, QStringLiteral("BY0%1").arg(row % 2 + 1));
    save();
    m_script.clear();
    RecordingPrinter paper;
    workshop::frmValue::SetReportShow([&](qrep::Report& report, QPrinter& job) { PrintDocument(paper, report, job); });
    auto print = [&](const char* path) {
        paper.clear();
        qv::test::WhenModal<frmPrtValuDlg>([](frmPrtValuDlg& d) { d.cmdPrint_Click(); });
        w.cmdPrint_Click();
        ExpectDocument(path, paper, QString(),
                       {QStringLiteral("业务估价单"), QStringLiteral("维修结算单"), QStringLiteral("NO."), QStringLiteral("序号")});
        const QString drawn = paper.drawn().join(QString());
        for (const QString& text : {Long.left(40), Long.mid(3, 44), Long.mid(6, 50), Long.mid(9, 18),
                                    QStringLiteral("12345678.9012"), QStringLiteral("123456.78")})
            EXPECT_TRUE(drawn.contains(text)) << path << ": " << qPrintable(text);
    };
    // That estimate, then longer ones: one a little too long for one page,
    // one of 34 labour lines; never below reading size.
    int row = 13;
    for (int lines : {12, 20, 34}) {
        SCOPED_TRACE(lines);
        for (; row <= lines; ++row) item(row, 5, QStringLiteral("BY0%1").arg(row % 2 + 1));
        for (int paperCode : {9, 11, 258}) {
            SCOPED_TRACE(paperCode);
            SetMain(QStringLiteral("lngReportIndex=%1").arg(paperCode));
            print(lines == 12 ? "frmValue 估价单 (prtValuMain)" : "frmValue 估价单, a long estimate");
        }
    }
    workshop::frmValue::SetReportShow({});
}

} // namespace
