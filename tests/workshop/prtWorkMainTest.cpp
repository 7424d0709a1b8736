// The printed repair order: the labels and lines filled from the stored
// order, the terms file, the no-lines question, and the pages drawn.

#include "tests/workshop/AcceptFixture.h"

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRun.h"
#include "tests/print/RecordingPrinter.h"
#include "tests/support/PdfWords.h"
#include "common/modAPI.h"
#include "platform/ui/CjkFont.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

using qv::test::AcceptTest;

namespace {

class PrintOrder : public AcceptTest {
protected:
    void SetUp() override {
        AcceptTest::SetUp();
        SetMain(QStringLiteral("strClieName='顺达汽修厂',strAddress='长安街8号',strTaxNum='TX-1',strCountNum='6222'"));
        order = addOrder(QStringLiteral("RO2026120002"), 10);
        // Stored serials out of order: the sheet numbers lines by their ids.
        addItem(order, 5, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1.5);
        addItem(order, 2, QStringLiteral("BY02"), QStringLiteral("更换机滤"), 0.5);
        frmAcceptShown = nullptr;
        workshop::frmAccept::SetReportShow([this](qrep::Report& report) { frmAcceptShown = &report; });
    }
    void TearDown() override {
        workshop::frmAccept::SetReportShow({});
        AcceptTest::TearDown();
    }
    // Beside the program: only one test writes it, and removes it again.
    static QString termsPath() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("委托书.txt")); }
    workshop::frmAccept& opened() {
        auto& w = open();
        picks.pick(QStringLiteral("RO2026120002"), order);
        w.cmdOpen_Click();
        return w;
    }
    static QString caption(qrep::Report& r, const char* band, const char* label) {
        return r.Sections(QString::fromLatin1(band)).Controls(QString::fromLatin1(label)).Caption();
    }

    qrep::Report* frmAcceptShown = nullptr;
    int order = 0;
};

TEST_F(PrintOrder, FillsTheSheetFromTheStoredOrder) {
    {
        QFile terms(termsPath());
        ASSERT_TRUE(terms.open(QIODevice::WriteOnly));
        QStringEncoder gb("GB18030");
        terms.write(gb.encode(QStringLiteral("一、车辆交修时请取走贵重物品。")));
    }
    auto& w = opened();
    w.txtOwner->setText(QStringLiteral("未保存的名字"));
    w.cmdPrint_Click();
    ASSERT_NE(frmAcceptShown, nullptr);
    qrep::Report& r = *frmAcceptShown;
    EXPECT_EQ(r.Caption(), QStringLiteral("委托书打印"));
    EXPECT_EQ(r.LeftMargin(), 1000);
    EXPECT_EQ(r.TopMargin(), 0);
    EXPECT_EQ(r.RightMargin(), 0);
    EXPECT_EQ(caption(r, "Section4", "lblName"), QStringLiteral("顺达汽修厂"));
    EXPECT_EQ(caption(r, "Section4", "lblAddress"), QStringLiteral("长安街8号"));
    EXPECT_EQ(caption(r, "Section4", "lblTaxNum"), QStringLiteral("TX-1"));
    EXPECT_EQ(caption(r, "Section4", "lblCountNum"), QStringLiteral("6222"));
    EXPECT_EQ(caption(r, "Section4", "lblClient"), QStringLiteral("张三"));
    EXPECT_EQ(caption(r, "Section4", "lblModel"), QStringLiteral("大众帕萨特2020"));
    EXPECT_EQ(caption(r, "Section4", "lblValue"), QStringLiteral("0.00"));
    EXPECT_EQ(caption(r, "Section4", "lblWorkMainNum"), QStringLiteral("NO.RO2026120002"));
    EXPECT_EQ(caption(r, "Section4", "lblBegiTime"), QStringLiteral("2026-12-01 09:30:00"));
    EXPECT_EQ(caption(r, "Section4", "lblUser"), QStringLiteral("王接待"));
    EXPECT_EQ(caption(r, "Section5", "lblRemark"), QStringLiteral("一、车辆交修时请取走贵重物品。"));

    auto rows = r.DataSource();
    ASSERT_TRUE(rows);
    rows->MoveFirst();
    QStringList lines;
    for (; !rows->Eof(); rows->MoveNext())
        lines << rows->Value(QStringLiteral("ID")).toText() + u':' + rows->Value(QStringLiteral("strCode")).toText() + u':'
                     + rows->Value(QStringLiteral("dblBaseTime")).toText();
    EXPECT_EQ(lines, QStringList({QStringLiteral("1:BY01:1.5"), QStringLiteral("2:BY02:0.5")}));

    // Drawn on a landscape report sheet: one page, ink in the header and the lines.
    const QPageLayout page(QPageSize(QSizeF(254.0, 279.4), QPageSize::Millimeter), QPageLayout::Landscape, QMarginsF());
    int pages = 0;
    bool ink = false;
    const int drawn = r.RenderPages(page, 96, [&](int, const QImage& image) {
        ++pages;
        // The title row of the labour list, 4455 twips down, 1000 in.
        const int y = (4455 + 180) * 96 / 1440, x0 = 1000 * 96 / 1440;
        for (int x = x0; x < x0 + 600 && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
    });
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(ink);

    // The terms in UTF-8, and without a file an empty box and no message.
    {
        QFile terms(termsPath());
        ASSERT_TRUE(terms.open(QIODevice::WriteOnly));
        terms.write(QStringLiteral("二、条款").toUtf8());
    }
    EXPECT_EQ(w.GetRemarkText(), QStringLiteral("二、条款"));
    QFile::remove(termsPath());
    m_script.clear();
    w.cmdPrint_Click();
    EXPECT_EQ(caption(r, "Section5", "lblRemark"), QString());
    EXPECT_TRUE(m_script.calls().empty());
}

// The terms text stays inside its 备注 box, however many clauses it has: the
// box takes the room left below it for a longer text (11 clauses stay at 7
// points or more), which is drawn smaller only beyond that, and nothing of
// it reaches the box's bottom rule or runs out below it. (The text is set on the filled sheet: the
// terms file beside the program is another test's.)
TEST_F(PrintOrder, TheTermsStayInsideTheirBox) {
    auto& w = opened();
    w.cmdPrint_Click();
    ASSERT_NE(frmAcceptShown, nullptr);
    qrep::Report& r = *frmAcceptShown;
    const QPageLayout page(QPageSize(QSizeF(254.0, 279.4), QPageSize::Millimeter), QPageLayout::Landscape, QMarginsF());
    for (int clauses : {3, 7, 11, 20}) {
        SCOPED_TRACE(clauses);
        QStringList text;
        for (int n = 1; n <= clauses; ++n)
            text << QStringLiteral("%1、车辆交修时请取走贵重物品，本厂对遗留物品不负保管责任。").arg(n);
        text << QStringLiteral("服务热线：010-88888888");
        r.Sections(QStringLiteral("Section5")).Controls(QStringLiteral("lblRemark")).SetCaption(text.join(QStringLiteral("\r\n")));
        const qrep::ReportRun run(r, page.paintRect(QPageLayout::Point).size() * 20.0, QDateTime::currentDateTime());
        ASSERT_EQ(run.PageCount(), 1);
        const int top = run.BandTop(0, QStringLiteral("Section5"));
        ASSERT_GE(top, 0);
        // The box: 3210..10140 across, 2940..4920 down in the band; the
        // sheet stands 1000 twips in. Pixels at 96 dots per inch.
        const auto px = [&run](double twips) { return int(twips * run.Scale() * 96 / 1440); };
        const int left = px(1000 + 3210) + 3, right = px(1000 + 10140) - 3;
        const int textTop = px(top + 3300);
        // The box takes the room below it on the page for a long text: its
        // bottom rule is the first row of ink across it under the text's top.
        int bottom = -1, lowest = -1;
        r.RenderPages(page, 96, [&](int, const QImage& image) {
            for (int y = textTop; y < image.height() && bottom < 0; ++y) {
                int ink = 0;
                for (int x = left; x < right; ++x) ink += qGray(image.pixel(x, y)) < 160;
                if (ink > (right - left) * 9 / 10) bottom = y;
            }
            for (int y = textTop; y < bottom - 1; ++y)
                for (int x = left; x < right; ++x)
                    if (qGray(image.pixel(x, y)) < 160) lowest = std::max(lowest, y);
        });
        ASSERT_GE(bottom, px(top + 4920) - 1) << "the box is shorter than declared";
        if (clauses <= 11) {
            // Up to 11 clauses at 7 points or more: a line each, 7 points apart at least.
            EXPECT_GE(bottom - textTop, (clauses + 1) * 7 * 96 / 72) << "drawn smaller than 7 points";
        }
        EXPECT_GT(lowest, textTop) << "no terms drawn";
        EXPECT_LT(lowest, bottom - 1) << "the terms reach or pass the box's bottom rule";
    }
}

// The order table's fields hold their longest texts whole in the face the
// sheet prints with: a 17-letter VIN, a document number, a date and time
// for the arrival and the promised hand-over (which once lost its date).
TEST_F(PrintOrder, TheOrderTableHoldsItsLongestTextsWhole) {
    auto& w = opened();
    w.cmdPrint_Click();
    ASSERT_NE(frmAcceptShown, nullptr);
    qrep::Report& r = *frmAcceptShown;
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"lblVin", "LSVNV2182E2123456"},
        {"lblBegiTime", "2024-12-28 13:36:12"},
        {"lblEndTime", "2024-12-28 09:43:31"},
        {"lblWorkMainNum", "NO.RO2024120061"},
        {"lblCliePhon", "010-88888888-123"},
    };
    const qrep::ReportFont& base = r.DefaultFont();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const qrep::ReportControl& label = r.Sections(QStringLiteral("Section4")).Controls(QLatin1String(c.label));
        QFont font = qv::ui::MakeFont(label.FontFamily().isEmpty() ? base.family : label.FontFamily(),
                                      label.FontSize() > 0 ? label.FontSize() : base.size,
                                      label.FontBold().value_or(base.bold));
        font.setHintingPreference(QFont::PreferNoHinting);
        // Pixels at 96 dots per inch: 15 twips each.
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(QString::fromUtf8(c.text)) * 15, label.Width());
    }
}

// A 40-character owner wraps in its cell of the order table, the row grown
// to hold it: printed on A4 and on Letter, no rule runs through its lines.
TEST_F(PrintOrder, ALongOwnerWrapsClearOfItsCellsRules) {
    const QString owner = QStringLiteral("广州市天河区恒通汽车销售服务有限公司第一分公司东风日产专营店汽车维修服务中心车队");
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=? Where ID=?"), {qv::Variant(owner), qv::Variant(order)});
    auto& w = opened();
    w.cmdPrint_Click();
    ASSERT_NE(frmAcceptShown, nullptr);
    QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
    for (const auto& [name, size] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}}) {
        SCOPED_TRACE(name);
        const QString pdf = QDir(QStringLiteral(QORVANE_ARTEFACT_DIR))
                                .filePath(QStringLiteral("order-long-owner-%1.pdf").arg(QLatin1String(name)));
        ASSERT_GE(qrep::SavePdf(*frmAcceptShown, QPageLayout(QPageSize(size), QPageLayout::Portrait, QMarginsF()), pdf), 1);
        std::vector<qv::test::PdfWord> words;
        QString drawn;
        for (const qv::test::PdfWord& word : qv::test::PdfWords(pdf))
            if (word.text.size() > 1 && owner.contains(word.text)) {
                words.push_back(word);
                drawn += word.text;
            }
        EXPECT_EQ(drawn, owner);
        EXPECT_GT(words.size(), 1u) << "wrapped";
        EXPECT_EQ(qv::test::RulesThrough(pdf, words, pdf + QStringLiteral(".png")), QStringList());
    }
}

// An order of 42 lines and 11 clauses of terms on the 254×70 form, which
// is lower than the sheet's head, with no margins and with a printer's of
// up to 8 mm: every page holds something of the order (never a box's blank
// foot alone); the column headings stand only over lines, never over the
// head's rows or over nothing; the damage and fuel boxes, and the signature
// boxes with the terms, each on one page, which holds them whole where it
// can at reading size.
TEST_F(PrintOrder, OnTheDocumentFormEachPageHoldsWholeBoxesAndHeadingsOnlyOverLines) {
    for (int k = 3; k <= 42; ++k)
        addItem(order, k + 10, QStringLiteral("XM%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("检查底盘各部件"), 1);
    SetMain(QStringLiteral("lngReportIndex=258"));
    auto& w = opened();
    w.cmdPrint_Click();
    ASSERT_NE(frmAcceptShown, nullptr);
    qrep::Report& r = *frmAcceptShown;
    QStringList terms;
    for (int n = 1; n <= 11; ++n) terms << QStringLiteral("%1、车辆交修时请取走贵重物品，本厂对遗留物品不负保管责任。").arg(n);
    r.Sections(QStringLiteral("Section5")).Controls(QStringLiteral("lblRemark")).SetCaption(terms.join(u'\n'));
    // On the form as the printers' margins leave it: none, and a few
    // millimetres to a side.
    for (double margin : {0.0, 2.0, 3.0, 4.0, 5.0, 6.0, 8.0}) {
    SCOPED_TRACE(testing::Message() << "margins of " << margin << " mm");
    qv::test::RecordingPrinter paper;
    paper.setPageSize(modAPI::BillPaper());
    paper.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    paper.setPageOrientation(r.FittingOrientation(paper.pageLayout()));
    const int pages = r.PrintOn(paper);
    ASSERT_GT(pages, 1);
    // Texts by page, top down.
    std::vector<std::vector<const qv::test::RecordingPrinter::Text*>> onPage(std::size_t(pages) + 1);
    for (const auto& t : paper.texts()) onPage[std::size_t(t.page)].push_back(&t);
    const auto pageOf = [&](const QString& text) {
        for (int p = 1; p <= pages; ++p)
            for (const auto* t : onPage[std::size_t(p)])
                if (t->text == text) return p;
        return 0;
    };
    const QStringList own{QStringLiteral("任务委托书"), QStringLiteral("NO.RO2026120002"), QStringLiteral("/")};
    static const QRegularExpression time(QStringLiteral("^\\d+:\\d+(:\\d+)?$"));
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QString page = QString::number(p), all = QString::number(pages);
        const auto* heading = static_cast<const qv::test::RecordingPrinter::Text*>(nullptr);
        bool content = false, lineBelow = false, rowAbove = false;
        for (const auto* t : onPage[std::size_t(p)]) {
            if (t->text == QStringLiteral("序号")) heading = t;
            const bool line = t->text.startsWith(QStringLiteral("XM")) || t->text.startsWith(QStringLiteral("BY"));
            if (heading && line && t->box.top() > heading->box.bottom()) lineBelow = true;
            if (heading && (t->text == QStringLiteral("车主姓名") || t->text == QStringLiteral("客户类型"))) rowAbove = true;
            if (!own.contains(t->text) && t->text != page && t->text != all && !time.match(t->text).hasMatch()
                && !t->text.contains(u'年'))
                content = true;
        }
        EXPECT_TRUE(content) << "a page of nothing but its own header and footer";
        // Its label: its place among all the job's pages, either side of the "/".
        const auto* slash = static_cast<const qv::test::RecordingPrinter::Text*>(nullptr);
        for (const auto* t : onPage[std::size_t(p)])
            if (t->text == QStringLiteral("/")) slash = t;
        ASSERT_TRUE(slash);
        std::vector<const qv::test::RecordingPrinter::Text*> line;
        for (const auto* t : onPage[std::size_t(p)])
            if (std::abs(t->box.center().y() - slash->box.center().y()) < 1) line.push_back(t);
        std::sort(line.begin(), line.end(), [](const auto* a, const auto* b) { return a->box.left() < b->box.left(); });
        const auto at = std::find(line.begin(), line.end(), slash) - line.begin();
        ASSERT_TRUE(at > 0 && at + 1 < qsizetype(line.size()));
        EXPECT_EQ(line[std::size_t(at - 1)]->text, page);
        EXPECT_EQ(line[std::size_t(at + 1)]->text, all);
        if (heading) {
            EXPECT_TRUE(lineBelow) << "column headings over no line";
            EXPECT_FALSE(rowAbove) << "column headings over the head's rows";
        }
    }
    // Where a page holds them at reading size.
    for (const QStringList& box : {QStringList{QStringLiteral("损毁标记"), QStringLiteral("损毁描述:"), QStringLiteral("进厂油量"),
                                               QStringLiteral("油量描述:")},
                                   QStringList{QStringLiteral("接车人签字 :"), QStringLiteral("客户签字:"), QStringLiteral("备注:")}}) {
        if (margin > 5) break;
        SCOPED_TRACE(box.join(u' ').toStdString());
        for (const QString& text : box) EXPECT_EQ(pageOf(text), pageOf(box.front())) << qPrintable(text);
    }
    QString drawnTerms;
    for (const auto* t : onPage[std::size_t(pageOf(QStringLiteral("备注:")))])
        if (t->text.contains(QStringLiteral("贵重物品"))) drawnTerms += t->text;
    EXPECT_EQ(drawnTerms, terms.join(QString())) << "the terms beside their caption, whole";
    EXPECT_EQ(paper.faults(), QStringList());
    // For review.
    if (margin == 0) {
        QDir().mkpath(QStringLiteral(QORVANE_ARTEFACT_DIR));
        EXPECT_EQ(qrep::SavePngPages(r, paper.pageLayout(), 96, QStringLiteral(QORVANE_ARTEFACT_DIR), QStringLiteral("order-form")).size(),
                  pages);
    }
    }
}

TEST_F(PrintOrder, OrderWithoutLinesAsksFirst) {
    s_db->exec(QStringLiteral("Delete From tb_Work_Item"));
    auto& w = opened();
    w.cmdPrint_Click();   // No
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("任务委托书中无任何维修项目，确定要打印该委托书吗？"));
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(frmAcceptShown, nullptr);
    m_script.answer(6);
    w.cmdPrint_Click();
    ASSERT_NE(frmAcceptShown, nullptr);
    EXPECT_EQ(frmAcceptShown->DataSource()->RecordCount(), 0);
}

TEST_F(PrintOrder, ErrorsOfTheRunTime) {
    auto& w = opened();
    const struct {
        int number;
        const char* message;
        const char* detail;
    } cases[] = {
        {qrep::ErrPaperTooSmall, "报表打印纸机设置不正确。", "纸张设置太小。"},
        {qrep::ErrPrinter, "系统打印时出错，原因：打印机不可用", ""},
    };
    for (const auto& c : cases) {
        const int number = c.number;
        workshop::frmAccept::SetReportShow([number](qrep::Report&) {
            throw qrep::ReportError(number, QStringLiteral("打印机不可用"));
        });
        m_script.clear();
        w.cmdPrint_Click();
        ASSERT_EQ(m_script.calls().size(), 1u) << c.number;
        EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(c.message));
        EXPECT_EQ(m_script.calls()[0].style, 16);
        EXPECT_EQ(m_script.calls()[0].detail, QString::fromUtf8(c.detail));
    }
    // A failure while the preview draws: its own message, none of the run time's.
    m_script.clear();
    bool showError = true;
    emit w.PrtWorkMain().Error(qrep::JobPreview, qrep::ReportError(qrep::ErrPrinter, QStringLiteral("纸张")), &showError);
    EXPECT_FALSE(showError);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("[系统参数设置]中报表打印纸机设置不正确。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(m_script.calls()[0].detail, QStringLiteral("纸张"));
    showError = true;
    emit w.PrtWorkMain().Error(qrep::JobPrint, qrep::ReportError(qrep::ErrPrinter, QStringLiteral("纸张")), &showError);
    EXPECT_FALSE(showError);
    EXPECT_EQ(m_script.calls().size(), 1u);
}

} // namespace
