// Binding: text fields read their fields by name in any letter case and
// show values through the value rules; names the report does not have are
// errors that say what is missing; a reused report shows only the last
// print's values.

#include "platform/value/ValueRules.h"
#include "tests/report/ReportFixture.h"
#include "tests/support/MessageBoxScript.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qrep;
using namespace qrep::test;

namespace {

// A detail of five fields side by side, 2000 twips apart, bound in letter
// cases that differ from the data source's field names.
ReportLayout FieldsLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("prtFields");
    layout.caption = QStringLiteral("字段");
    layout.width = 10000;
    layout.font = {QStringLiteral("宋体"), 9, false};
    // The detail band is 300 twips high and each field is 2000 wide from x = 0, so column c spans
    // 1440 + 2000c to 1440 + 2000(c + 1) on a page recorded in twips. RowTexts reads exactly those
    // boxes.
    layout.sections.emplace_back(QStringLiteral("Section1"), SectionKind::Detail, 300,
                                 std::vector<ReportControl>{
                                     Field(QStringLiteral("txtId"), QStringLiteral("id"), 0, 0, 2000, 300),
                                     Field(QStringLiteral("txtName"), QStringLiteral("STRNAME"), 2000, 0, 2000, 300),
                                     Field(QStringLiteral("txtSum"), QStringLiteral("CurSum"), 4000, 0, 2000, 300),
                                     Field(QStringLiteral("txtDate"), QStringLiteral("dtmdate"), 6000, 0, 2000, 300),
                                     Field(QStringLiteral("txtRate"), QStringLiteral("dblRATE"), 8000, 0, 2000, 300),
                                 });
    return layout;
}

// The data source spells each field in a letter case other than the layout's binding, for example
// "ID" against "id" and "strName" against "STRNAME". A lookup that matched case would find no
// field.
qv::ComPtr<qdb::Recordset> FieldRows() {
    auto rows = qdb::NewRecordset();
    rows->AppendField(QStringLiteral("ID"), qdb::FieldType::Long);
    rows->AppendField(QStringLiteral("strName"), qdb::FieldType::Text);
    rows->AppendField(QStringLiteral("curSum"), qdb::FieldType::Currency);
    rows->AppendField(QStringLiteral("dtmDate"), qdb::FieldType::Date);
    rows->AppendField(QStringLiteral("dblRate"), qdb::FieldType::Double);
    // Each row is begun by AddNew and written by Update. Values are set by column position, in the
    // order the fields were appended above.
    auto add = [&](qv::Variant id, qv::Variant name, qv::Variant sum, qv::Variant date, qv::Variant rate) {
        rows->AddNew();
        rows->SetValue(0, id);
        rows->SetValue(1, name);
        rows->SetValue(2, sum);
        rows->SetValue(3, date);
        rows->SetValue(4, rate);
        rows->Update();
    };
    // The raw currency 12345000 is expected to show as 1234.5, so the raw units are
    // ten-thousandths. The double 0.1 + 0.2 is not exactly 0.3, and the general number format is
    // expected to print it as "0.3".
    add(std::int32_t(7), qv::Variant::null(), qv::Currency::fromRaw(12345000), QDate(2024, 3, 5), 0.1 + 0.2);
    // A default Currency is expected to print "0". A date with a time prints both, unlike row 1's
    // date alone, and the Null rate leaves its column empty.
    add(std::int32_t(-1), QStringLiteral("李四"), qv::Currency(), qv::MakeDateTime(QDate(2024, 3, 5), QTime(8, 30)),
        qv::Variant::null());
    return rows;
}

// The texts of one recorded row, column by column; "-" where nothing was drawn.
QStringList RowTexts(const TextRecorder& page, int row) {
    QStringList out;
    // The layout has only a detail band, so row r starts below the 1440 margin at 300 twips per
    // row. For example, row 1 spans 1740 to 2040.
    const double top = 1440 + row * 300;
    for (int col = 0; col < 5; ++col) {
        const QStringList texts = page.TextsIn(1440 + col * 2000, top, 1440 + (col + 1) * 2000, top + 300);
        // Several texts in one box are joined with '|'. An empty box becomes "-", which is also
        // what a Null field yields.
        out << (texts.isEmpty() ? QStringLiteral("-") : texts.join(QLatin1Char('|')));
    }
    return out;
}

} // namespace

TEST(ReportBinding, FieldsByNameInAnyCaseThroughTheValueRules) {
    Report report(FieldsLayout());
    report.SetDataSource(FieldRows());
    const Pages pages = RecordPages(report);
    ASSERT_EQ(pages.size(), 1u);
    // A Null prints nothing; numbers in the general number format; a date
    // alone as its day, a date with a time with the time.
    EXPECT_EQ(RowTexts(*pages[0], 0), (QStringList{"7", "-", "1234.5", "2024-03-05", "0.3"}));
    EXPECT_EQ(RowTexts(*pages[0], 1), (QStringList{"-1", "李四", "0", "2024-03-05 08:30:00", "-"}));
}

TEST(ReportBinding, NamesTheReportDoesNotHaveThrowWithWhatIsMissing) {
    Report report(SampleLayout());
    // Each case is a call that must throw a ReportError with the given number and a description
    // containing every listed text.
    const struct {
        const char* what;
        std::function<void()> call;
        int number;
        QStringList mentions;
    } cases[] = {
        {"band by name", [&] { report.Sections(QStringLiteral("Section9")); }, ErrNotFound, {"prtSample", "Section9"}},
        {"band position 0", [&] { report.Sections(0); }, ErrNotFound, {"prtSample", "0"}},
        {"band position 6", [&] { report.Sections(6); }, ErrNotFound, {"prtSample", "6"}},
        {"control", [&] { report.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("lblNope")); }, ErrNotFound,
         {"Section4", "lblNope"}},
        {"control of another band", [&] { report.Sections(1).Controls(QStringLiteral("txtID")); }, ErrNotFound,
         {"Section4", "txtID"}},
        {"caption of a text field",
         [&] { report.Sections(QStringLiteral("Section1")).Controls(QStringLiteral("txtID")).SetCaption(QStringLiteral("x")); },
         ErrNoSuchProperty, {"txtID"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // This is reached only when the call returns normally. Exceptions of any other type
            // are not caught here and end the test.
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.number(), c.number);
            for (const QString& m : c.mentions) EXPECT_TRUE(e.description().contains(m)) << e.description().toStdString();
        }
    }
    // Found in any letter case, by name or by position.
    EXPECT_EQ(&report.Sections(QStringLiteral("section1")), &report.Sections(3));
    EXPECT_EQ(report.Sections(3).Controls(QStringLiteral("TXTNAME")).DataField(), QStringLiteral("strName"));
}

TEST(ReportBinding, DrawingErrorsGoThroughTheErrorEvent) {
    auto unknownField = [] {
        ReportLayout layout = SampleLayout();
        // Replacing sections[2] keeps the band's name and kind but binds its one field to a name
        // the sample rows lack.
        layout.sections[2] = ReportSection(QStringLiteral("Section1"), SectionKind::Detail, 345,
                                           {Field(QStringLiteral("txtName"), QStringLiteral("strNope"), 0, 0, 2000, 300)});
        auto report = std::make_unique<Report>(layout);
        report->SetDataSource(SampleRows(3));
        return report;
    };
    auto noSource = [] { return std::make_unique<Report>(SampleLayout()); };
    auto missingPicture = [] {
        ReportLayout layout = SampleLayout();
        // The expected description carries the picture's name with a "resources/" prefix, so the
        // error reports the path as it was resolved.
        layout.sections[0] = ReportSection(QStringLiteral("Section4"), SectionKind::ReportHeader, 2000,
                                           {Picture(0, 0, 1000, 1000, QStringLiteral("no-such-picture.png"))});
        auto report = std::make_unique<Report>(layout);
        report->SetDataSource(SampleRows(3));
        return report;
    };
    const struct {
        const char* what;
        std::function<std::unique_ptr<Report>()> make;
        int number;
        QStringList mentions;
    } cases[] = {
        {"unknown bound field", unknownField, ErrNoSuchField, {"strNope", "txtName", "Section1"}},
        {"no data source", noSource, ErrNoDataSource, {"prtSample"}},
        {"missing picture", missingPicture, ErrFileNotFound, {"resources/no-such-picture.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = c.make();
        ErrorLog log;
        // Listen must be connected before RenderPages, because the error is reported only through
        // the Error event during the render.
        Listen(*report, log);
        int drawn = 0;
        // A failed render returns 0 pages and never calls the page callback, even for the pages
        // before the error.
        EXPECT_EQ(report->RenderPages(SamplePage(), 96, [&](int, const QImage&) { ++drawn; }), 0);
        EXPECT_EQ(drawn, 0) << "no page is drawn with a blank in it";
        EXPECT_EQ(log.calls, 1);
        EXPECT_EQ(log.jobType, JobPrint);
        EXPECT_EQ(log.number, c.number);
        for (const QString& m : c.mentions) EXPECT_TRUE(log.description.contains(m)) << log.description.toStdString();
    }
}

TEST(ReportBinding, TheOutFlagDecidesWhetherTheRunTimeShowsItsOwnBox) {
    // Both values are written by the handler into the event's out flag. Only the value left there
    // decides whether a box appears.
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show ? "flag left set" : "flag cleared");
        auto report = std::make_unique<Report>(SampleLayout());   // no data source: error 91
        ErrorLog log;
        Listen(*report, log, show);
        QString boxText;
        {
            // The program's own box, as every message.
            qv::test::MessageBoxScript script;
            report->RenderPages(SamplePage(), 96, [](int, const QImage&) {});
            for (const qv::test::MessageBoxCall& call : script.calls()) boxText += call.message;
            if (show) {
                ASSERT_EQ(script.calls().size(), 1u);
                EXPECT_EQ(script.calls()[0].style, 48);
            }
        }
        EXPECT_EQ(log.calls, 1);
        if (show)
            EXPECT_TRUE(boxText.contains(log.description)) << boxText.toStdString();
        else
            EXPECT_TRUE(boxText.isEmpty()) << boxText.toStdString();
    }
}

TEST(ReportBinding, AReusedReportShowsOnlyTheLastPrintsValues) {
    Report report(SampleLayout());
    // Between prints, the same Report gets a new caption and a new data source. Nothing is
    // rebuilt, so any state left from the last run would show on the next one.
    auto print = [&](const QString& client, int rows) {
        report.Sections(QStringLiteral("Section4")).Controls(QStringLiteral("lblClient")).SetCaption(client);
        report.SetDataSource(SampleRows(rows));
        return RecordPages(report);
    };
    // Thirty rows fill two pages, and the last row, "配件 30", lands on the second.
    const Pages a = print(QStringLiteral("甲客户"), 30);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(a[1]->Texts().contains(QStringLiteral("配件 30")));

    // The second print has 2 rows and one page. Row 3, the first client's caption and the earlier
    // two-page count must all be gone, and the footer must read "共 1 页".
    const Pages b = print(QStringLiteral("乙客户"), 2);
    ASSERT_EQ(b.size(), 1u);
    const QStringList texts = b[0]->Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("乙客户")));
    EXPECT_FALSE(texts.contains(QStringLiteral("甲客户")));
    EXPECT_TRUE(texts.contains(QStringLiteral("配件 2")));
    EXPECT_FALSE(texts.contains(QStringLiteral("配件 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("第 1 页 / 共 1 页")));
}
