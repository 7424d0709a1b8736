#pragma once
// What the reception window and the estimate window share about their
// headers: the caption, entry and button controls they are laid out with,
// the code boxes beside the receiver and repair-type lists, the vehicle's
// last mileage, finding or adding the owner and vehicle on a save, and the
// paper message of their printed documents.

#include <QString>
#include <cstdint>

class QLabel;
class QObject;
class QWidget;

namespace qrep {
class Report;
}
namespace records {
class RowAsRead;
}
namespace qv::ctl {
class uComboBoxProxy;
class vkEntryProxy;
class vkPressProxy;
}

namespace common {
class PickedEntry;
}

namespace workshop::AcceptHeader {

// ---- controls (positions in twips) ----
// A right-aligned caption, 315 high.
QLabel* Caption(QWidget* frame, const QString& text, int left, int top, int width);
// An empty entry box, 315 high; a number box takes digits and aligns right,
// any other keeps its text whole (common::KeepWhole).
qv::ctl::vkEntryProxy* Entry(QWidget* frame, const QString& name, int left, int top, int width, int maxLength,
                             bool number = false);
// A command button, 390 high.
qv::ctl::vkPressProxy* Button(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                              int width = 1100);
// The "…" button that opens a pick list, 315 square.
qv::ctl::vkPressProxy* Picker(QWidget* frame, const QString& name, int left, int top);

// Today as the dates the windows write ("yyyy-MM-dd").
QString TodayText();

// ---- code boxes ----
// An entry chosen in the list puts its code (strcode of the table's row) in
// the box; true when it did. A code not on file is said and selected.
bool ListToCode(qv::ctl::uComboBoxProxy* list, qv::ctl::vkEntryProxy* box, const QString& table);
// Enter in the code box selects the list entry of the typed code; true when
// it did (the window then moves on). A code not on file is said and selected.
bool CodeBoxEnter(qv::ctl::vkEntryProxy* box, qv::ctl::uComboBoxProxy* list, const QString& table);

// ---- vehicle and owner ----
// The mileage the vehicle with this licence has on file, as the header shows
// it: "0" for a licence not on file; for a vehicle without a mileage blank,
// or "0" when zeroWhenBlank. When read is given it keeps the mileage as
// read from that same row (cleared for a licence not on file), for a save
// that writes over it.
QString LastMileage(const QString& license, bool zeroWhenBlank, records::RowAsRead* read = nullptr);

// The model pick list: the chosen model in the box, its make in the box's
// tag, both entries kept as picked (modelPick, makePick); true when one
// was chosen.
bool PickModel(qv::ctl::vkEntryProxy* model, common::PickedEntry& modelPick, common::PickedEntry& makePick);

enum class ClientFound { Yes, No, LookupFailed };
// Kind 0: the vehicle by licence, 1: the owner by name. Found, id is its
// row's; otherwise id stays as it was.
ClientFound FindClient(int kind, const QString& text, std::int32_t& id);
// A new owner row created today with the given remark; its id, 0 when the
// database refused it.
std::int32_t AddOwner(const QString& name, const QString& phone, const QString& person, std::int32_t custTypeId,
                      const QString& address, const QString& remark);

// ---- printed documents ----
// The label of a band of a printed document.
void SetCaption(qrep::Report& report, const char* band, const char* label, const QString& text);
// A paper the document does not fit is said (in the preview) instead of the
// report's own error box.
void SayPaperErrors(qrep::Report& report, QObject* context);

} // namespace workshop::AcceptHeader
