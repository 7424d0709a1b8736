/*
 * Builds the payment receipt layout as a fresh value on each call. It has three bands: a page
 * header with the title, date and receipt number, a framed detail band of caption and value lines,
 * and an empty page footer. Labels built with a name first are placeholders whose text is set
 * elsewhere by that name. Unnamed labels are fixed captions.
 */
#include "workshop/prtPay.h"

namespace workshop {

using namespace qrep;

ReportLayout prtPay() {
    ReportLayout layout;
    layout.name = QStringLiteral("prtPay");
    layout.caption = QStringLiteral("付款收据打印预览");
    layout.width = 9000;
    layout.font = {QStringLiteral("宋体"), 10.5, false};

    // The 1080-high page header centres the title across the full 9000 width. The date and number
    // share the line at 720: the date runs from 120 to 3720, and the number runs from 5280 to
    // 8880, right-aligned.
    layout.sections.emplace_back(QStringLiteral("Section2"), SectionKind::PageHeader, 1080,
                                 std::vector<ReportControl>{
                                     Label(0, 60, 9000, 450, QStringLiteral("收 款 收 据")).Font(QStringLiteral("黑体"), 18).Centre(),
                                     Label(QStringLiteral("lblDate"), 120, 720, 3600, 285),
                                     Label(QStringLiteral("lblPayNum"), 5280, 720, 3600, 285).Right(),
                                 });
    // The 2700-high detail band is framed by a 2640-high box. Its five text lines sit at 180, 660,
    // 1140, 1620 and 2100, each 480 below the one before.
    layout.sections.emplace_back(QStringLiteral("Section1"), SectionKind::Detail, 2700,
                                 std::vector<ReportControl>{
                                     Box(0, 0, 9000, 2640),
                                     Label(240, 180, 900, 285, QStringLiteral("兹收到")),
                                     Label(QStringLiteral("lblCustom"), 1200, 180, 7500, 285).Underline(),
                                     Label(240, 660, 600, 285, QStringLiteral("交来")),
                                     Label(900, 660, 3300, 285, QStringLiteral("配件销售款")).Named(QStringLiteral("lblPayType")).Underline(),
                                     Label(4320, 660, 900, 285, QStringLiteral("共计：")),
                                     Label(QStringLiteral("lblSum"), 5220, 660, 3000, 285).Underline().Right(),
                                     Label(8340, 660, 400, 285, QStringLiteral("元")),
                                     Label(240, 1140, 1200, 285, QStringLiteral("人民币大写")),
                                     Label(QStringLiteral("lblTextCn"), 1500, 1140, 7300, 285),
                                     Label(240, 1620, 1000, 285, QStringLiteral("收款单位")),
                                     Label(QStringLiteral("lblCorp"), 1300, 1620, 7500, 285),
                                     Label(240, 2100, 800, 285, QStringLiteral("收款人")),
                                     Label(QStringLiteral("lblUser"), 1100, 2100, 2400, 285),
                                     Label(5100, 2100, 800, 285, QStringLiteral("交款人")),
                                     Label(QStringLiteral("lblPayer"), 5960, 2100, 2800, 285),
                                 });
    // The page footer is 300 high and holds no controls.
    layout.sections.emplace_back(QStringLiteral("Section3"), SectionKind::PageFooter, 300, std::vector<ReportControl>{});
    return layout;
}

} // namespace workshop
