/*
 * Builds the test layout, its rows and its page. SampleLayout sets up five bands in the order
 * report header, page header, detail, page footer, report footer, with positions and sizes in
 * twips. SampleRows fills a new record set with numbered rows. The detail fields name the same
 * columns that SampleRows appends, and SamplePage gives the paper the header's row counts are
 * worked out for.
 */
#include "platform/report/SampleLayout.h"

#include "platform/value/Currency.h"
#include "platform/value/ValueRules.h"

#include <QPageSize>
#include <QSizeF>

namespace qrep {

ReportLayout SampleLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("prtSample");
    layout.caption = QStringLiteral("样张打印");
    // The report width is 10125, and each full-width box, rule and label runs from 0 to 10125.
    layout.width = 10125;
    layout.font = {QStringLiteral("宋体"), 9, false};

    // The rule at 1950 is the lowest control of the 2000-twip band. In the benchmark, the direct
    // drawing writes the print date and time where "%D %T" stands.
    layout.sections.emplace_back(QStringLiteral("Section4"), SectionKind::ReportHeader, SampleReportHeight,
                                 std::vector<ReportControl>{
                                     Label(0, 0, 10125, 400, QStringLiteral("配件清单")).Font(QStringLiteral("黑体"), 15).Centre(),
                                     Label(QStringLiteral("lblClient"), 0, 500, 6000, 345).Bold().Border(),
                                     Label(6200, 500, 3925, 285, QStringLiteral("打印于 %D %T")).Right(),
                                     Label(QStringLiteral("lblNote"), 0, 960, 6000, 285).Underline(),
                                     Picture(7000, 900, 3000, 1000, QStringLiteral("report-sample.png")),
                                     HLine(0, 1950, 10125),
                                 });
    // Each heading starts 60 twips right of a rule and stops 60 short of the next one. For
    // example, 1260 + 4080 = 5340, which leaves 60 twips before the rule at 5400.
    layout.sections.emplace_back(QStringLiteral("Section2"), SectionKind::PageHeader, SamplePageHeaderHeight,
                                 std::vector<ReportControl>{
                                     Box(0, 0, 10125, 360),
                                     Label(60, 60, 1080, 240, QStringLiteral("序号")).Bold().Centre(),
                                     VLine(1200, 0, 360),
                                     Label(1260, 60, 4080, 240, QStringLiteral("名称")).Bold().Centre(),
                                     VLine(5400, 0, 360),
                                     Label(5460, 60, 2480, 240, QStringLiteral("金额")).Bold().Centre(),
                                     VLine(8000, 0, 360),
                                     Label(8060, 60, 2000, 240, QStringLiteral("日期")).Bold().Centre(),
                                 });
    // The fields use the same columns as the headings above them. Their bound names must match
    // SampleRows' fields, because a name the data source lacks throws 3265. The 345-twip box fills
    // the detail band.
    layout.sections.emplace_back(QStringLiteral("Section1"), SectionKind::Detail, SampleDetailHeight,
                                 std::vector<ReportControl>{
                                     Box(0, 0, 10125, 345),
                                     Field(QStringLiteral("txtID"), QStringLiteral("ID"), 60, 60, 1080, 240).Centre(),
                                     VLine(1200, 0, 345),
                                     Field(QStringLiteral("txtName"), QStringLiteral("strName"), 1260, 60, 4080, 240),
                                     VLine(5400, 0, 345),
                                     Field(QStringLiteral("txtAmount"), QStringLiteral("curAmount"), 5460, 60, 2480, 240).Right(),
                                     VLine(8000, 0, 345),
                                     Field(QStringLiteral("txtDate"), QStringLiteral("dtmDate"), 8060, 60, 2000, 240),
                                 });
    // Within the 390-twip band, the rule lies 30 twips down and the page-number label spans 90 to
    // 330.
    layout.sections.emplace_back(QStringLiteral("Section3"), SectionKind::PageFooter, SamplePageFooterHeight,
                                 std::vector<ReportControl>{
                                     HLine(0, 30, 10125),
                                     Label(0, 90, 10125, 240, QStringLiteral("第 %p 页 / 共 %P 页")).Centre(),
                                 });
    // The 1500-twip box fills the report footer. The multi-line remark label spans 1320 + 8700 =
    // 10020 twips, inside the box's 10125.
    layout.sections.emplace_back(QStringLiteral("Section5"), SectionKind::ReportFooter, SampleReportFooterHeight,
                                 std::vector<ReportControl>{
                                     Box(0, 0, 10125, 1500),
                                     Label(120, 60, 1200, 285, QStringLiteral("备注:")).Bold(),
                                     Label(QStringLiteral("lblRemark"), 1320, 60, 8700, 1380).MultiLine(),
                                 });
    return layout;
}

qv::ComPtr<qdb::Recordset> SampleRows(int count) {
    auto rows = qdb::NewRecordset();
    rows->AppendField(QStringLiteral("ID"), qdb::FieldType::Long);
    rows->AppendField(QStringLiteral("strName"), qdb::FieldType::Text);
    rows->AppendField(QStringLiteral("curAmount"), qdb::FieldType::Currency);
    rows->AppendField(QStringLiteral("dtmDate"), qdb::FieldType::Date);
    // A fixed start date makes every call give the same rows.
    const QDate first(2024, 1, 1);
    for (int k = 1; k <= count; ++k) {
        rows->AddNew();
        // Field indexes follow the AppendField order above: 0 ID, 1 strName, 2 curAmount, 3
        // dtmDate.
        rows->SetValue(0, qv::Variant(static_cast<std::int32_t>(k)));
        rows->SetValue(1, qv::Variant(QStringLiteral("配件 %1").arg(k)));
        // For the header's k × 1.25 to hold, the raw value is in ten-thousandths: k = 2 gives
        // 25000, that is 2.50.
        rows->SetValue(2, qv::Variant(qv::Currency::fromRaw(k * 12500)));
        rows->SetValue(3, qv::Variant(first.addDays(k - 1)));
        rows->Update();
    }
    return rows;
}

// 254 mm = 10 in = 14400 twips and 279.4 mm = 11 in = 15840 twips. Landscape puts the 11-inch side
// across. With no margins here, the layout's own 1440-twip margins set the printable area.
QPageLayout SamplePage() {
    return QPageLayout(QPageSize(QSizeF(254.0, 279.4), QPageSize::Millimeter, QStringLiteral("报表打印纸")),
                       QPageLayout::Landscape, QMarginsF());
}

} // namespace qrep
