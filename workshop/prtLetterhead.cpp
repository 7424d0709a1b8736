/*
 * Builds and fills the letterhead shared by the printed documents. AddLetterhead appends four rows
 * to a header's control list, each with a bold caption and a bold value label on both sides.
 * FillLetterhead passes the text for each value label to a caller's setter. The two functions must
 * agree on the value label names (lblAddress through lblCountNum), because the setter receives the
 * same names that AddLetterhead gave the labels.
 */
#include "workshop/prtLetterhead.h"

#include "records/clsSysMain.h"

namespace workshop {

using namespace qrep;

void AddLetterhead(std::vector<ReportControl>& header, const LetterheadColumns& columns, const QString& faxCaption,
                   const std::array<const char*, 8>* captionNames) {
    // Each row pairs a caption with the name of its value label. The fax caption comes from the
    // caller and the other seven are fixed.
    const struct {
        QString leftCaption;
        const char* leftValue;
        QString rightCaption;
        const char* rightValue;
    } lines[] = {
        {QStringLiteral("厂家地址:"), "lblAddress", QStringLiteral("电子信箱:"), "lblEmail"},
        {QStringLiteral("邮政编码:"), "lblPost", QStringLiteral("税   号:"), "lblTaxNum"},
        {QStringLiteral("联系电话:"), "lblPhone", QStringLiteral("开户银行:"), "lblBank"},
        {faxCaption, "lblFax", QStringLiteral("银行帐号:"), "lblCountNum"},
    };
    for (int i = 0; i < 4; ++i) {
        // Rows start at 1215 and step by the 285 row height, so the fourth row's top is 1215 +
        // 3*285 = 2070.
        const int top = 1215 + i * 285;
        ReportControl leftCaption = Label(columns.captionLeft, top, columns.captionWidth, 285, lines[i].leftCaption);
        ReportControl rightCaption =
            Label(columns.rightCaptionLeft, top, columns.rightCaptionWidth, 285, lines[i].rightCaption);
        // captionNames is read in pairs per row: row i uses entry 2i for its left caption and 2i+1
        // for its right, so row 2 takes entries 4 and 5.
        if (captionNames) {
            leftCaption.Named(QLatin1String((*captionNames)[2 * i]));
            rightCaption.Named(QLatin1String((*captionNames)[2 * i + 1]));
        }
        header.push_back(leftCaption.Bold());
        header.push_back(Label(QLatin1String(lines[i].leftValue), columns.valueLeft, top, 3945, 285).Bold());
        header.push_back(rightCaption.Bold());
        // Only the first row's right value, the e-mail, takes columns.emailWidth; the other right
        // values are 2970 wide.
        header.push_back(Label(QLatin1String(lines[i].rightValue), columns.rightValueLeft, top,
                               i == 0 ? columns.emailWidth : 2970, 285)
                             .Bold());
    }
}

// set is called once per label, starting with lblName, which AddLetterhead does not place.
void FillLetterhead(const records::clsSysMain& sys,
                    const std::function<void(const char* label, const QString& text)>& set) {
    set("lblName", sys.strClieName());
    set("lblAddress", sys.strAddress());
    set("lblEmail", sys.strEmail());
    set("lblPost", sys.strPost());
    set("lblTaxNum", sys.strTaxNum());
    set("lblPhone", sys.strPhone());
    set("lblBank", sys.strBank());
    set("lblFax", sys.strFax());
    set("lblCountNum", sys.strCountNum());
}

} // namespace workshop
