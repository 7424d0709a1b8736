// The dispatch sheet dialog: the worker list, the ticks, and the sheets as
// drawn, read back from a recording surface and once through a PDF job.

#include "tests/workshop/DispatchFixture.h"
#include "tests/support/PdfWords.h"
#include "tests/workshop/RecordingSurface.h"

#include "controls/proxies/vkPressProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "workshop/frmPrtAssi.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QTemporaryDir>

using qv::test::RecordingSurface;
using workshop::frmPrtAssi;

namespace {

class PrtAssi : public qv::test::DispatchTest {
protected:
    // An order with workers holding the given numbers of item rows.
    int order(const std::vector<int>& rowsPerWorker) {
        const int id = addOrder(QStringLiteral("RO2026120001"), 20);
        int worker = 0;
        for (int rows : rowsPerWorker) {
            ++worker;
            const int w = addWorker(QStringLiteral("W%1").arg(worker), QStringLiteral("工人%1").arg(worker));
            for (int k = 1; k <= rows; ++k)
                assign(id, addItem(id, k, QStringLiteral("X%1").arg(k), QStringLiteral("项目%1").arg(k), 2), w, 2);
        }
        return id;
    }
    std::unique_ptr<frmPrtAssi> dialog() {
        auto d = std::make_unique<frmPrtAssi>();
        d->setWorkNumb(QStringLiteral("RO2026120001"));
        return d;
    }
    using Word = qv::test::PdfWord;
    static std::vector<Word> Words(const QString& pdf) { return qv::test::PdfWords(pdf); }
    static int titleY(const RecordingSurface& s, int sheet, int* page = nullptr) {
        const auto titles = s.all(QStringLiteral("派  工  单"));
        if (page) *page = titles.at(std::size_t(sheet))->page;
        return titles.at(std::size_t(sheet))->y;
    }
};

TEST_F(PrtAssi, ListsTheOrdersWorkersUntickedAndTogglesByCommandAndMouse) {
    order({1, 2, 1});
    const auto d = dialog();
    clsSpread& s = d->Spread();
    ASSERT_EQ(s.MaxRows(), 3);
    QStringList codes;
    for (int r = 1; r <= 3; ++r) {
        codes << s.GetText(r, 2);
        EXPECT_FALSE(d->Ticked(r));
        EXPECT_EQ(s.GetText(r, 3), QStringLiteral("工人") + s.GetText(r, 2).mid(1));
    }
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"W1", "W2", "W3"}));

    d->spdWorker_Click(3, 1);   // the name cell: nothing
    EXPECT_FALSE(d->Ticked(1));
    d->spdWorker_Click(4, 1);   // the print cell toggles
    EXPECT_TRUE(d->Ticked(1));
    d->spdWorker_DblClick(3, 1);   // a double click anywhere on the row toggles
    EXPECT_FALSE(d->Ticked(1));
    d->spdWorker_Click(4, 0);
    d->spdWorker_DblClick(4, 0);   // the header row: nothing
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(d->Ticked(r));

    d->SetTicked(1, true);
    d->SetTicked(3, true);
    d->cmdSelectDiff_Click();
    EXPECT_FALSE(d->Ticked(1));
    EXPECT_TRUE(d->Ticked(2));
    EXPECT_FALSE(d->Ticked(3));
    d->cmdSelectAll_Click();
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(d->Ticked(r));
}

// The 打印 column stands whole in the grid's view, with as many workers as
// need a vertical scroll bar: no scrolling across to tick a worker.
TEST_F(PrtAssi, ThePrintTicksAreInViewWithoutScrolling) {
    order(std::vector<int>(30, 1));
    const auto d = dialog();
    d->show();
    QCoreApplication::processEvents();
    vaSpread& spd = *d->spdWorker;
    ASSERT_EQ(spd.MaxRows(), 30);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(spd.GetCellPos(4, 1, x, y, w, h));
    EXPECT_LE((x + w) / 15, spd.viewport()->mapTo(&spd, QPoint(spd.viewport()->width(), 0)).x());
    EXPECT_EQ(spd.LeftCol(), 1);
}

TEST_F(PrtAssi, NothingTickedOrNoWorkersAsksForAWorkerAndStaysOpen) {
    order({1});
    auto d = dialog();
    d->show();
    d->cmdPrintSelect_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("您还没有选择需要打印派工单的工人!"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
    EXPECT_TRUE(d->isVisible());

    m_script.clear();
    d->setWorkNumb(QStringLiteral("RO2026129999"));   // an order nobody works on
    EXPECT_EQ(d->Spread().MaxRows(), 0);
    d->cmdPrintAll_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("您还没有选择需要打印派工单的工人!"));
    EXPECT_TRUE(d->isVisible());
}

TEST_F(PrtAssi, OneSheetStandsAtItsCoordinates) {
    const int id = addOrder(QStringLiteral("RO2026120001"), 20);
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strModeYear=Null Where ID=?"), {qv::Variant(id)});
    const int w = addWorker(QStringLiteral("W1"), QStringLiteral("李师傅"));
    assign(id, addItem(id, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1.5), w, 1.5);
    assign(id, addItem(id, 2, QStringLiteral("BY02"), QStringLiteral("四轮定位"), 2), w, 2);
    const auto d = dialog();
    d->SetTicked(1, true);
    RecordingSurface s;
    ASSERT_TRUE(d->PrintSheets(s));
    EXPECT_TRUE(s.ended);
    EXPECT_FALSE(s.killed);

    // The first sheet's title on line 2; n = 2 items.
    const auto* title = s.find(QStringLiteral("派  工  单"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->x, 4500);
    EXPECT_EQ(title->y, 600);
    EXPECT_EQ(title->font, QStringLiteral("黑体"));
    EXPECT_EQ(title->size, 14);
    EXPECT_TRUE(title->bold);

    struct Expected {
        const char* text;
        int x, y;
    };
    const Expected cells[] = {
        {"检修人：", 600, 1200},          {"李师傅", 1500, 1200},        {"维修类型：", 2700, 1200},
        {"一般维修", 3600, 1200},         {"接待员：", 6300, 1200},      {"王接待", 7200, 1200},
        {"委托书号：", 600, 1500},        {"RO2026120001", 1500, 1500}, {"客户名称：", 2700, 1500},
        {"张三", 3600, 1500},             {"进厂日期：", 6300, 1500},    {"2026-12-01 09:30:00", 7200, 1500},
        {" 车牌号", 660, 1860},           {"京A12345", 1470, 1860},      {" VIN码", 2490, 1860},
        {"LSVAB1234", 3210, 1860},        {"  车型/年款", 5670, 1860},   {"大众 帕萨特 ", 7460, 1860},
        {"序号", 660, 2160},              {"维修编码", 1080, 2160},      {"               维修项目", 1980, 2160},
        {"派工工时", 5670, 2160},         {"      派工时间", 6570, 2160}, {" 质检员", 8460, 2160},
        {"1", 660, 2460},                 {"BY01", 1080, 2460},          {"更换机油", 1980, 2460},
        {"1.5", 5670, 2460},              {"2", 660, 2760},              {"四轮定位", 1980, 2760},
        {"制单员：系统管理员", 7460, 3060},
    };
    for (const Expected& e : cells) {
        const auto* t = s.find(QString::fromUtf8(e.text));
        ASSERT_TRUE(t) << e.text;
        EXPECT_EQ(t->x, e.x) << e.text;
        EXPECT_EQ(t->y, e.y) << e.text;
        if (t != title) {
            EXPECT_EQ(t->font, QStringLiteral("宋体")) << e.text;
            EXPECT_EQ(t->size, 9) << e.text;
            EXPECT_FALSE(t->bold) << e.text;
        }
    }
    // Each value is written inside its field, which ends before the next
    // caption or rule of its line: a long number or model is drawn smaller
    // there instead of running on.
    for (const char* value : {"RO2026120001", "大众 帕萨特 ", "LSVAB1234", "更换机油", "2026-12-01 09:30:00"})
        EXPECT_GT(s.find(QString::fromUtf8(value))->width, 0) << value;
    for (const auto& t : s.texts) {
        if (t.width < 0) continue;
        int end = 9300;
        for (const auto& o : s.texts)
            if (o.page == t.page && o.y == t.y && o.x > t.x) end = std::min(end, o.x);
        for (const auto& l : s.lines)
            if (l.page == t.page && l.x1 == l.x2 && l.x1 > t.x && l.y1 <= t.y && l.y2 > t.y) end = std::min(end, l.x1);
        EXPECT_LE(t.x + t.width, end) << t.text.toStdString();
    }

    // Nothing is printed in the inspector's cell.
    for (const auto& t : s.texts)
        if (t.y > 2160) {
            EXPECT_LT(t.x, 8400) << t.text.toStdString();
        }

    // Rules: vehicle row (line 6), column header (line 7), items (8, 9) closed at line 10.
    EXPECT_TRUE(s.hasLine(1, 600, 1800, 9300, 1800));
    for (int x : {600, 1410, 2430, 3150, 5610, 7400, 9300}) EXPECT_TRUE(s.hasLine(1, x, 1800, x, 2100)) << x;
    for (int x : {600, 1020, 1920, 5610, 6510, 8400, 9300}) {
        EXPECT_TRUE(s.hasLine(1, x, 2100, x, 2400)) << x;
        EXPECT_TRUE(s.hasLine(1, x, 2400, x, 2700)) << x;
        EXPECT_TRUE(s.hasLine(1, x, 2700, x, 3000)) << x;
    }
    EXPECT_TRUE(s.hasLine(1, 600, 3000, 9300, 3000));
}

TEST_F(PrtAssi, SheetsFollowOnAPageUntilTheFiftyTwoLineTestSendsOneToTheNext) {
    struct Case {
        std::vector<int> rows;
        std::vector<int> titleLines;
        std::vector<int> pages;
    };
    const Case cases[] = {
        // 20 + 7 + 20 = 47 stays; 48 + 7 + 30 = 85 goes to line 1 of page 2.
        {{10, 20, 30}, {2, 20, 1}, {1, 1, 2}},
        // The second sheet's test is exactly 52 (20 + 7 + 25): it stays.
        {{10, 25}, {2, 20}, {1, 1}},
        // One more row (53) moves it.
        {{10, 26}, {2, 1}, {1, 2}},
        // The first sheet never moves, however long.
        {{40}, {2}, {1}},
    };
    for (const Case& c : cases) {
        qv::test::EmptyTables(*s_db, {"tb_work_worker", "tb_Work_Item", "tb_dict_worker", "tb_Work_Main"});
        order(c.rows);
        const auto d = dialog();
        // Rows print in grid order: worker i on row i, whatever order the list came in.
        RecordingSurface s;
        d->cmdSelectAll_Click();
        ASSERT_EQ(d->Spread().MaxRows(), int(c.rows.size()));
        for (int r = 1; r <= d->Spread().MaxRows(); ++r)
            d->Spread().SetText(r, 1, value(QStringLiteral("Select ID From tb_dict_worker Where strCode=?"),
                                            {qv::Variant(QStringLiteral("W%1").arg(r))}).toText());
        ASSERT_TRUE(d->PrintSheets(s));
        for (std::size_t i = 0; i < c.titleLines.size(); ++i) {
            int page = 0;
            EXPECT_EQ(titleY(s, int(i), &page), 300 * c.titleLines[i]) << "case " << c.rows.size() << " sheet " << i;
            EXPECT_EQ(page, c.pages[i]) << "sheet " << i;
        }
        m_script.clear();
    }
}

TEST_F(PrtAssi, ASheetLongerThanAPageGoesOnWithItsRowsOnTheNextPage) {
    order({60});
    const auto d = dialog();
    d->SetTicked(1, true);
    RecordingSurface s;
    ASSERT_TRUE(d->PrintSheets(s));
    EXPECT_EQ(s.page, 2);
    for (const auto& t : s.texts) EXPECT_LE(t.y, 300 * 51 + 60) << t.text.toStdString();
    // Rows 1..44 on lines 8..51 of page 1; page 2 carries the title, the
    // order's number, the worker and the column headings (line 4) again,
    // and row 45 goes on under them on line 5.
    const auto* row44 = s.find(QStringLiteral("项目44"));
    const auto* row45 = s.find(QStringLiteral("项目45"));
    ASSERT_TRUE(row44 && row45);
    EXPECT_EQ(row44->page, 1);
    EXPECT_EQ(row44->y, 300 * 51 + 60);
    EXPECT_EQ(row45->page, 2);
    EXPECT_EQ(row45->y, 300 * 5 + 60);
    for (const char* text : {"派  工  单", "RO2026120001", "工人1", "维修编码", "派工工时"}) {
        const auto found = s.all(QString::fromUtf8(text));
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const auto* t) { return t->page == 2 && t->y < 300 * 5; }))
            << text;
    }
    EXPECT_TRUE(s.hasLine(2, 600, 300 * 5, 9300, 300 * 5));
    const auto* footer = s.find(QStringLiteral("制单员：系统管理员"));
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->page, 2);
    EXPECT_EQ(footer->y, 300 * 21 + 60);   // below rows 45..60 on lines 5..20
}

// On pages of 8 and 13 lines (the 254 × 70 form with and without a
// printer's margins): the column headings never end a page without a row
// under them, and the footer line never goes to a page without rows; a
// first page too short for a row under its head holds the sheet's head.
TEST_F(PrtAssi, EveryPageHoldsRowsUnderItsHeadingsAndBesideItsFooter) {
    const struct {
        int pageLines, rows;
    } cases[] = {{8, 1}, {8, 42}, {13, 5}, {13, 37}, {13, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows on pages of " << c.pageLines << " lines");
        qv::test::EmptyTables(*s_db, {"tb_work_worker", "tb_Work_Item", "tb_dict_worker", "tb_Work_Main"});
        order({c.rows});
        const auto d = dialog();
        d->SetTicked(1, true);
        RecordingSurface s;
        s.height = c.pageLines * 300;
        ASSERT_TRUE(d->PrintSheets(s));
        int printed = 0;
        for (int page = 1; page <= s.page; ++page) {
            int rows = 0;
            bool headings = false, footer = false, head = false;
            for (const auto& t : s.texts) {
                if (t.page != page) continue;
                rows += t.text.startsWith(QStringLiteral("项目"));
                headings = headings || t.text == QStringLiteral("维修编码");
                footer = footer || t.text.startsWith(QStringLiteral("制单员"));
                head = head || t.text == QStringLiteral(" 车牌号");
            }
            printed += rows;
            EXPECT_TRUE(rows > 0 || (head && !headings && !footer))
                << "page " << page << " of " << s.page << (headings ? ": headings" : "") << (footer ? ": footer" : "")
                << " without rows";
        }
        EXPECT_EQ(printed, c.rows);
        m_script.clear();
    }
}

TEST_F(PrtAssi, AWorkerWithoutRowsLeftFailsTheRunAndDiscardsIt) {
    order({2, 2});
    const auto d = dialog();
    d->cmdSelectAll_Click();
    s_db->exec(QStringLiteral("Delete From tb_work_worker Where dict_worker_ID=?"),
               {qv::Variant(d->Spread().GetText(2, 1).toInt())});
    RecordingSurface s;
    EXPECT_FALSE(d->PrintSheets(s));
    EXPECT_TRUE(s.killed);
    EXPECT_FALSE(s.ended);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("打印机出错，请检查!"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("错误提示"));
}

TEST_F(PrtAssi, PrintAllDrawsOnThePrintJobThenReportsAndCloses) {
    order({3, 1});
    // Kept among the build's artefacts for review.
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    const QString pdf = QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("dispatch-sheets.pdf"));
    QFile::remove(pdf);
    auto d = dialog();
    d->PrintJob().setOutputFormat(QPrinter::PdfFormat);
    d->PrintJob().setOutputFileName(pdf);
    d->show();
    d->cmdPrintAll_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("打印输出完毕，请检查打印机状态。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_TRUE(m_script.calls()[0].title.isEmpty());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_GT(file.size(), 1000);
}

// Printed on a job: a model too long for its field even at 7 points wraps
// there, whole, at no less than 7 points beside the 9-point captions; its
// row grows, so the headings stand below its last line.
TEST_F(PrtAssi, ALongModelPrintsWholeAtReadingSizeInAGrownRow) {
    const int id = order({1});
    const QString model = QStringLiteral("奇骏 2.5L CVT 四驱至尊版XLT 2024");
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strMake=?, strModel=?, strModeYear=Null Where ID=?"),
               {qv::Variant(QStringLiteral("日产")), qv::Variant(model), qv::Variant(id)});
    // Kept among the build's artefacts for review.
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    const QString pdf = QDir(QStringLiteral(QORVANE_ARTEFACT_DIR)).filePath(QStringLiteral("dispatch-long-model.pdf"));
    QFile::remove(pdf);
    auto d = dialog();
    d->PrintJob().setOutputFormat(QPrinter::PdfFormat);
    d->PrintJob().setOutputFileName(pdf);
    d->SetTicked(1, true);
    d->show();
    d->cmdPrintAll_Click();

    const std::vector<Word> words = Words(pdf);
    const auto find = [&](const QString& t) {
        return std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == t; });
    };
    const auto caption = find(QStringLiteral("车型/年款"));
    const auto heading = find(QStringLiteral("序号"));
    ASSERT_NE(caption, words.end());
    ASSERT_NE(heading, words.end());
    QString drawn;
    double last = 0;
    for (const Word& w : words)
        if (w.left >= caption->right && w.top >= caption->top - 2 && w.top < heading->top) {
            drawn += w.text;
            last = std::max(last, w.bottom);
            EXPECT_GE((w.bottom - w.top) / (caption->bottom - caption->top), 7.0 / 9 - 0.02) << w.text.toStdString();
        }
    EXPECT_EQ(drawn, QString(QStringLiteral("日产") + model).remove(QLatin1Char(' ')));
    EXPECT_GT(last, caption->bottom) << "wrapped";
    EXPECT_LT(last, heading->top) << "the row has not grown";
}

// A customer of 40 characters wraps over three lines in its field, an item
// of 60 in its cell and one of 45 in the next; its header line and its rows
// grow and push what follows down: on A4 and on Letter, as the
// dispatch window prepares the job (landscape), no two texts' boxes
// overlap, no rule runs through a text, and a wrapped value's last line
// keeps its room above the next line's texts. A wrapped item is in the
// type of its one-line neighbour, its row as tall as its lines.
TEST_F(PrtAssi, ALongCustomerPushesTheTableDownAndNothingPrintsOverAnything) {
    const int id = order({3});
    const QString custom = QStringLiteral("广州市天河区恒通汽车销售服务有限公司第一分公司东风日产专营店汽车维修服务中心车队");
    ASSERT_EQ(custom.size(), 40);
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=?, strVin='LE4S002D7MC6NCRU9' Where ID=?"),
               {qv::Variant(custom), qv::Variant(id)});
    // An item of 60 characters: its row grows as the header lines do.
    const QString item = QStringLiteral("更换前轮盘式制动器摩擦片总成并检查制动盘磨损程度必要时光盘处理");
    s_db->exec(QStringLiteral("Update tb_Work_Item Set strItem=? Where intSerial=1"),
               {qv::Variant(item.repeated(2).left(60))});
    s_db->exec(QStringLiteral("Update tb_Work_Item Set strItem=? Where intSerial=2"),
               {qv::Variant(QStringLiteral("检查发动机冷却系统各管路接头有无渗漏并补充冷却液测试节温器开启温度及水泵工作状态与散热风扇"))});
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    for (const auto& [name, size] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}}) {
        SCOPED_TRACE(name);
        const QString pdf = QDir(QStringLiteral(QORVANE_ARTEFACT_DIR))
                                .filePath(QStringLiteral("dispatch-long-customer-%1.pdf").arg(QLatin1String(name)));
        QFile::remove(pdf);
        auto d = dialog();
        d->PrintJob().setOutputFormat(QPrinter::PdfFormat);
        d->PrintJob().setOutputFileName(pdf);
        d->PrintJob().setPageSize(QPageSize(size));
        d->PrintJob().setPageOrientation(QPageLayout::Landscape);
        d->SetTicked(1, true);
        d->show();
        d->cmdPrintSelect_Click();
        m_script.clear();

        const std::vector<Word> words = Words(pdf);
        // A caption ends where its field begins (its colon's blank half
        // parts them on paper): its first line reads as one word with it.
        const QString caption = QStringLiteral("客户名称：");
        QString drawn;
        for (const Word& w : words) {
            const QString t = w.text.startsWith(caption) ? w.text.mid(caption.size()) : w.text;
            if (custom.contains(t) && t.size() > 1) drawn += t;
        }
        EXPECT_EQ(drawn, custom) << "printed whole";
        EXPECT_EQ(qv::test::Overlapping(words), QStringList());
        // Each wrapped item's last line and the first text below it.
        for (const int serial : {1, 2}) {
            SCOPED_TRACE(serial);
            const QString text = s_db->scalar(QStringLiteral("Select strItem From tb_Work_Item Where intSerial=?"),
                                              {qv::Variant(serial)}).toTextOrEmpty();
            double left = 1e9, last = 0;
            for (const Word& w : words)
                if (w.page == 1 && w.text.size() > 1 && text.contains(w.text)) {
                    left = std::min(left, w.left);
                    last = std::max(last, w.bottom);
                }
            ASSERT_GT(last, 0);
            double next = 1e9;
            for (const Word& w : words)
                if (w.page == 1 && w.top > last - 0.5 && w.right > left - 200 && !text.contains(w.text))
                    next = std::min(next, w.top);
            ASSERT_LT(next, 1e9);
            // The row keeps 6 points below its text, the next row's text
            // stands 3 points below its rule.
            EXPECT_GE(next - last, 9) << "points between the last line and the next";
        }
        // A wrapped item prints in the type of the one-line item below it,
        // and its row is as many sheet lines (15 points) tall as its lines.
        const auto at = [&](const QString& text, double left = -1) {
            return std::find_if(words.begin(), words.end(), [&](const Word& w) {
                return w.page == 1 && w.text == text && (left < 0 || std::abs(w.left - left) < 1);
            });
        };
        const auto one = at(QStringLiteral("项目3")), number = at(QStringLiteral("序号"));
        ASSERT_NE(one, words.end());
        ASSERT_NE(number, words.end());
        for (const auto& [serial, lines] : {std::pair{1, 4}, std::pair{2, 3}}) {
            SCOPED_TRACE(serial);
            const QString text = s_db->scalar(QStringLiteral("Select strItem From tb_Work_Item Where intSerial=?"),
                                              {qv::Variant(serial)}).toTextOrEmpty();
            std::vector<double> tops;
            for (const Word& w : words)
                if (w.page == 1 && w.text.size() > 1 && text.contains(w.text)) {
                    tops.push_back(w.top);
                    EXPECT_NEAR(w.bottom - w.top, one->bottom - one->top, 0.05) << w.text.toStdString();
                    EXPECT_NEAR(w.right - w.left, (one->right - one->left) / 2.5 * w.text.size(), 0.5)
                        << w.text.toStdString();
                }
            EXPECT_EQ(int(tops.size()), lines);
            const auto row = at(QString::number(serial), number->left), next = at(QString::number(serial + 1), number->left);
            ASSERT_NE(row, words.end());
            ASSERT_NE(next, words.end());
            EXPECT_NEAR(next->top - row->top, 15.0 * lines, 0.1) << "the row's height";
        }
        EXPECT_EQ(qv::test::RulesThrough(pdf, words, pdf + QStringLiteral(".png")), QStringList());
    }
}

} // namespace
