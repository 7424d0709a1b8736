#pragma once
// The part picker: one call through which the estimate, the stock bill
// lines and the stock-take sheet let the user choose a part in the part
// finder (masterdata/frmQryPart). The finder registers itself here, so the
// shared services stand below the master-data windows.

#include <QString>
#include <cstdint>
#include <functional>

namespace modPopPart {

// What the finder's run left.
struct PartChoice {
    bool selected = false;
    std::int32_t id = 0;
    QString name{};
};

// (start text, scheme, depot id, show modally) → the choice.
using PartFinder = std::function<PartChoice(const QString&, std::int32_t, std::int32_t, bool)>;

// Installs the finder; returns the one installed before.
PartFinder SetPartFinder(PartFinder finder);

// Opens the finder on the start text for the scheme and depot and returns
// the chosen part's id, its name into partName; 0 with partName untouched
// when nothing was chosen (or no finder is installed). Ids are whole
// 32-bit record ids.
std::int32_t PickPart(const QString& startText, QString& partName, std::int32_t scheme, std::int32_t depotId,
                      bool showModal = true);

} // namespace modPopPart
