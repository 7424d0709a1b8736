#pragma once
// A small layout with every kind of band and control, and rows for it: the
// fixture of the report tests, of review pictures and of the benchmark.
// Not part of the program.
//
// On the sample page (the report paper, landscape, no unprintable edge)
// with the layout's 1440-twip margins, page 1 holds 25 detail rows under
// the report header and every later page 31.

#include "platform/db/Recordset.h"
#include "platform/report/ReportLayout.h"

#include <QPageLayout>

namespace qrep {

// Bands: report header Section4, page header Section2, detail Section1,
// page footer Section3, report footer Section5. Labels set at print time:
// lblClient (bordered, bold) and lblNote (underlined) in Section4,
// lblRemark (multi-line) in Section5. The detail's fields txtID, txtName,
// txtAmount and txtDate show ID, strName, curAmount and dtmDate.
ReportLayout SampleLayout();

// Rows 1..count: ID k, strName "配件 k", curAmount k × 1.25 (currency),
// dtmDate 2024-01-01 plus k − 1 days.
qv::ComPtr<qdb::Recordset> SampleRows(int count);

// 254.0 × 279.4 mm, landscape: 15840 × 14400 twips.
QPageLayout SamplePage();

// Twips the sample layout's bands are high.
inline constexpr int SampleReportHeight = 2000;
inline constexpr int SamplePageHeaderHeight = 360;
inline constexpr int SampleDetailHeight = 345;
inline constexpr int SamplePageFooterHeight = 390;
inline constexpr int SampleReportFooterHeight = 1500;

} // namespace qrep
