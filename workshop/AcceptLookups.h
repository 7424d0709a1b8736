#pragma once
// What the reception window and the labour-item window share about the
// labour and other-cost grids of a repair order: their two pages on a tab
// strip, their columns and load queries, the dictionary lookups of a typed cell text (exactly one row
// counts as found), filling a row from the dictionary, and writing one row
// when a grid is saved.

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class clsSpread;
class vaSpread;

namespace grid {
class clsSpdFace;
}
namespace qv::ctl {
class vkPressProxy;
class xpHarloTabProxy;
}

namespace workshop::AcceptLookups {

// Labour grid: the reception's has the main mechanic in column 12.
enum ItemCol {
    ColId = 1, ColSerial, ColItemId, ColAbort, ColCode, ColItem, ColItemType, ColBaseTime, ColAddTime, ColAssiTime,
    ColPrice, ColMaster
};
enum OtherCol { OtherColId = 1, OtherColSerial, OtherColCode, OtherColName, OtherColSum };

// The strip "xpHarloTab2" with the tabs "工时项目" and "其它项目" (the first
// selected), and below it the frames famItem and famOther (hidden), each
// with its grid and its "删除行" button. Positions in twips.
struct GridPages {
    qv::ctl::xpHarloTabProxy* tab = nullptr;
    QWidget* frame[2] = {nullptr, nullptr};
    vaSpread* grid[2] = {nullptr, nullptr};
    qv::ctl::vkPressProxy* delRow[2] = {nullptr, nullptr};
};
// A press on a "删除行" button calls deleteRow with the page's index (0, 1).
GridPages PlaceGridPages(QWidget* window, int left, int top, int width, int pageHeight,
                         const std::function<void(int index)>& deleteRow);
// The page of the selected tab shows, the other hides; any other tab
// number changes nothing.
void ShowGridPage(const GridPages& pages);

// The added hours of a labour line, in an order's grids as in an
// estimate's: a minus takes hours off the item's norm.
extern const QString AddedHoursMin;
extern const QString AddedHoursMax;

// The designed columns (reception widths with the mechanic, the labour-item
// window's without).
void LayItemColumns(clsSpread& spread, bool withMaster);
void LayOtherColumns(clsSpread& spread, bool reception);
// The order's lines; one bound value, the order's id.
QString ItemRowsSql(bool withMaster);
QString OtherRowsSql();
// Lays a grid out afresh and loads the order's lines into it, read only or
// not. The item grid needs requiredCol and the code, and keeps the item's
// name, type and base hours locked; the other-cost grid needs the code and
// keeps the name locked.
void LoadItemRows(grid::clsSpdFace& face, std::int32_t workMainId, bool readOnly, bool withMaster, int requiredCol);
void LoadOtherRows(grid::clsSpdFace& face, std::int32_t workMainId, bool readOnly);

// The id of the one dictionary row whose code or name begins with text
// (the workers: whose code begins with it, or whose name is it); 0 for
// none or several.
std::int32_t FindAbortId(const QString& text);
std::int32_t FindItemId(const QString& text);
std::int32_t FindOtherId(const QString& text);
std::int32_t FindWorkerIdByCode(const QString& text);
std::int32_t FindWorkerIdByName(const QString& text);

void FillItemRow(clsSpread& spread, std::int32_t itemId, int row);
void FillOtherRow(clsSpread& spread, std::int32_t otherId, int row);
// A typed code: the one matching item fills the row, else the pick list
// opens with the text as its key; cancelled, the kept code goes back.
void PickItem(clsSpread& spread, int row, const QString& text, const QString& keptCode);
void PickOther(clsSpread& spread, int row, const QString& text, const QString& keptCode);

// False, after the controller's message for the code column, when a row to
// be saved names no labour item (no item id, or base hours that are no
// number): such a row cannot be written.
bool ItemRowsWritable(grid::clsSpdFace& face);
// Whether the labour line in row of a grid laid out as an order's (code,
// norm and added hours in their columns) has hours below zero; if so one
// box names the row, its item and the rule, ending with wayOn, and the
// cursor goes to its added hours.
bool RefuseHoursBelowZero(clsSpread& spread, int row, const QString& wayOn);
// One row write of a grid save; false when the record class refused it.
// The mechanic is written only by the reception.
bool WriteItemRow(clsSpread& spread, int row, int saveMode, std::int32_t id, std::int32_t workMainId, bool withMaster);
bool WriteOtherRow(clsSpread& spread, int row, int saveMode, std::int32_t id, std::int32_t workMainId);

} // namespace workshop::AcceptLookups
