#pragma once
// The workshop's letterhead on the printed documents: four lines below the
// title, each with two caption/value pairs (address and e-mail, post code
// and tax number, phone and bank, fax and account). The captions are bold
// texts; the values are labels the print fills from the system parameters.

#include "platform/report/ReportControl.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace records {
class clsSysMain;
}

namespace workshop {

// Where the columns stand on one document (twips).
struct LetterheadColumns {
    int captionLeft;
    int captionWidth;
    int valueLeft;
    int rightCaptionLeft;
    int rightCaptionWidth;
    int rightValueLeft;
    int emailWidth; // the e-mail value may run further right than the others
};

// Adds the four lines at 1215, 285 twips apart, each line in the order left
// caption, left value, right caption, right value. A document spaces its fax
// caption its own way; captionNames, when given, names the eight captions
// in that order.
void AddLetterhead(std::vector<qrep::ReportControl>& header, const LetterheadColumns& columns,
                   const QString& faxCaption, const std::array<const char*, 8>* captionNames = nullptr);

// Gives the workshop's name (lblName) and the letterhead's values from the
// system parameters to set, label by label, in the order the documents fill
// them.
void FillLetterhead(const records::clsSysMain& sys,
                    const std::function<void(const char* label, const QString& text)>& set);

} // namespace workshop
