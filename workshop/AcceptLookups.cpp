/*
 * Builds and fills the two grids of a repair order, its labour items and its other costs, and
 * writes their rows back. PlaceGridPages makes a tab strip with one frame per grid, and
 * ShowGridPage shows the frame of the selected tab. A grid is laid out by LayItemColumns or
 * LayOtherColumns and filled by LoadItemRows or LoadOtherRows from a query bound to the order's
 * id; the column order must match the ItemCol and OtherCol enums. A typed code goes through
 * PickItem or PickOther, which use the Find lookups (a prefix match that counts only when exactly
 * one row is found) and then fill the row from the dictionary. At save, ItemRowsWritable and
 * RefuseHoursBelowZero check the labour rows before WriteItemRow and WriteOtherRow write each row
 * through its record class.
 */
#include "workshop/AcceptLookups.h"

#include "common/modCommon.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/SpreadCodes.h"
#include "grid/SpreadColumns.h"
#include "grid/clsSpdFace.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmQryOther.h"
#include "masterdata/frmQryTimeItem.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/Twips.h"
#include "platform/value/Currency.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "records/RecordSupport.h"
#include "records/clsItem.h"
#include "records/clsOtheCost.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkOtheCost.h"

namespace workshop::AcceptLookups {

namespace {

// Hours and amounts of an order's lines are none below zero: a negative
// would take labour off the settlement. The added hours take a minus, so
// far as the line's norm goes (checked at the save).
const QString MinHours = QStringLiteral("0");
const QString MaxHours = QStringLiteral("9999999.99");

// A float cell with two decimals, right aligned; the range is given as texts and defaults to 0
// through 9999999.99.
SpreadColumn Decimal(const QString& header, double width, const QString& min = MinHours,
                     const QString& max = MaxHours) {
    return SpreadColumn(header, width, grid::CellTypeFloat, 2, min, max, false, false, grid::HAlignRight);
}

// Unlike the other hour columns, the added hours take the signed range defined below, so a minus
// can be typed; the sum with the norm is checked later by RefuseHoursBelowZero.
SpreadColumn AddedHours(double width) {
    return Decimal(QStringLiteral("附加工时"), width, AddedHoursMin, AddedHoursMax);
}

// A zero-width edit column that carries the ids and serials the writes read back.
SpreadColumn Hidden(const QString& header) {
    return SpreadColumn(header, 0, grid::CellTypeEdit, -1, {}, {}, false, true);
}

// Typed text matches itself in a LIKE pattern; only the appended % acts.
QString LikePrefix(const QString& text) {
    // Each backslash, % and _ gets a backslash in front, to match the ESCAPE '\\' of the queries:
    // "5%_a" becomes "5\%\_a%".
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out + u'%';
}

// The id of the only row of sql (its ? bound to value), else 0.
std::int32_t OnlyId(const QString& sql, const qdb::Params& params) {
    // A null set or an empty set gives 0.
    const auto rs = records::Db().CreaRS(sql, 0, params);
    if (!rs || rs->Eof()) return 0;
    // The ID is read by Val, so a Null or non-numeric ID also gives 0.
    const std::int32_t id = qv::CLng(qv::Val(rs->Value(QStringLiteral("ID")).toTextOrEmpty()));
    rs->MoveNext();
    // A second row makes the match ambiguous and gives 0: if two items begin with "A1", typing
    // "A1" finds none.
    return rs->Eof() ? id : 0;
}

std::int32_t CodeOrName(const QString& table, const QString& nameColumn, const QString& text,
                        const QString& columns = QStringLiteral("*")) {
    // The same pattern is bound to both placeholders, so a text matches the start of either the
    // code or the name.
    const qv::Variant like(LikePrefix(text));
    // A retired entry is not found: it is no longer put on a document.
    return OnlyId(QStringLiteral("Select ") + columns + QStringLiteral(" from ") + table +
                      QStringLiteral(" Where (strCode Like ? ESCAPE '\\' or ") + nameColumn +
                      QStringLiteral(" Like ? ESCAPE '\\') And ") + records::InUseOnly(),
                  {like, like});
}

// Hours and amounts typed into a cell: an empty or non-numeric text is 0.
double Hours(const QString& text) { return qv::Val(text); }

} // namespace

const QString AddedHoursMin = QStringLiteral("-99999.99");
const QString AddedHoursMax = QStringLiteral("99999.99");

GridPages PlaceGridPages(QWidget* window, int left, int top, int width, int pageHeight,
                         const std::function<void(int index)>& deleteRow) {
    GridPages pages;
    // The strip is 360 high, and the frames are placed directly below it at top + 360.
    pages.tab = new qv::ctl::xpHarloTabProxy(window, QStringLiteral("xpHarloTab2"));
    pages.tab->move(left, top, width, 360);
    while (pages.tab->NumberOfTabs() < 2) pages.tab->AddTab();
    pages.tab->setTabCaption(1, QStringLiteral("工时项目"));
    pages.tab->setTabCaption(2, QStringLiteral("其它项目"));
    pages.tab->setSelectedTab(1);
    // Page 0 holds the labour grid and page 1 the other-cost grid, and deleteRow receives that
    // same index.
    for (int i = 0; i < 2; ++i) {
        QWidget* frame = new QWidget(window);
        frame->setObjectName(i == 0 ? QStringLiteral("famItem") : QStringLiteral("famOther"));
        frame->setGeometry(qv::ui::TwipsRect(left + 50, top + 360, width - 100, pageHeight));
        auto* grid = new vaSpread(frame);
        grid->setObjectName(i == 0 ? QStringLiteral("spdList") : QStringLiteral("spdOther"));
        // The grid is 230 narrower and 600 shorter than its frame, which leaves room for the
        // button at pageHeight - 500.
        grid->setGeometry(qv::ui::TwipsRect(0, 0, width - 230, pageHeight - 600));
        auto* button = new qv::ctl::vkPressProxy(frame, QStringLiteral("cmdDelRow"), &qv::com::StoredDefaults());
        button->setCaption(QStringLiteral("删除行"));
        button->move(0, pageHeight - 500, 1100, 390);
        // i is captured by value, so each button reports its own page.
        qv::ui::Connect(button, &qv::ctl::vkPressProxy::Click, window, [deleteRow, i] { deleteRow(i); });
        pages.frame[i] = frame;
        pages.grid[i] = grid;
        pages.delRow[i] = button;
    }
    // Only the labour page starts visible, matching tab 1 being selected.
    pages.frame[1]->hide();
    return pages;
}

void ShowGridPage(const GridPages& pages) {
    const int tab = pages.tab->SelectedTab();
    // Tab n shows frame[n - 1].
    if (tab != 1 && tab != 2) return;
    pages.frame[0]->setVisible(tab == 1);
    pages.frame[1]->setVisible(tab == 2);
}

void LayItemColumns(clsSpread& spread, bool withMaster) {
    if (withMaster) {
        // The order of these columns is the ItemCol enum: ID in 1 through the price in 11, and the
        // mechanic in 12 only when withMaster is set.
        LayColumns(spread, {Hidden(QStringLiteral("ID")), Hidden(QStringLiteral("serial")), Hidden(QStringLiteral("ItemId")),
                            {QStringLiteral("故障描述"), 16}, {QStringLiteral("项目代码"), 12.5},
                            {QStringLiteral("项目名称"), 19.87}, {QStringLiteral("项目类型"), 11.37},
                            Decimal(QStringLiteral("工时定额"), 12.5), AddedHours(11.5),
                            Decimal(QStringLiteral("派工工时"), 12.12), Decimal(QStringLiteral("项目金额"), 11.5),
                            {QStringLiteral("主修人"), 10.62}});
    } else {
        LayColumns(spread, {Hidden(QStringLiteral("ID")), Hidden(QStringLiteral("serial")), Hidden(QStringLiteral("ItemId")),
                            {QStringLiteral("故障描述"), 12}, {QStringLiteral("项目代码"), 9},
                            {QStringLiteral("项目名称"), 16}, {QStringLiteral("项目类型"), 8},
                            Decimal(QStringLiteral("工时定额"), 9.25), AddedHours(8.75),
                            Decimal(QStringLiteral("派工工时"), 8.5), Decimal(QStringLiteral("项目金额"), grid::DefaultColWidth)});
    }
    spread.setMaxRows(1);
}

void LayOtherColumns(clsSpread& spread, bool reception) {
    // The order of these columns is the OtherCol enum, from the ID in 1 to the sum in 5.
    LayColumns(spread, {Hidden(QStringLiteral("ID")), Hidden(QStringLiteral("Serial")),
                        {QStringLiteral("项目代码"), reception ? 19.75 : 17.5},
                        {QStringLiteral("项目名称"), reception ? 73.12 : 37.75},
                        Decimal(QStringLiteral("项目金额"), reception ? 21.5 : 14.87)});
    spread.setMaxRows(1);
}

QString ItemRowsSql(bool withMaster) {
    // The selected fields follow the grid's column order; strMaster becomes column 12 only when
    // withMaster is set.
    return QStringLiteral("Select id,intSerial,lngItemId,strAbort,strcode,stritem,strItemType,dblBaseTime,dblAddtime,"
                          "dblAssiTime,curPrice") +
           (withMaster ? QStringLiteral(",strMaster") : QString()) +
           QStringLiteral(" from tb_Work_Item Where work_main_ID =?");
}

QString OtherRowsSql() {
    return QStringLiteral("Select id,intSerial,strOtheCostCode,strOtheCost,curSum from tb_Work_OtheCost "
                          "Where lngWorkMainID =?");
}

void LoadItemRows(grid::clsSpdFace& face, std::int32_t workMainId, bool readOnly, bool withMaster, int requiredCol) {
    // The read-only flag is set before the grid is laid out and loaded, and the required and
    // locked columns are set after the load.
    face.setReadOnly(readOnly);
    face.Face_LaySpd();
    face.Data_Load(ItemRowsSql(withMaster), {qv::Variant(workMainId)});
    face.SetCannotEmptyCol(requiredCol);
    face.SetCannotEmptyCol(ColCode);
    // Name, type and base hours come only from the dictionary through FillItemRow, so they cannot
    // be typed.
    for (int col : {ColItem, ColItemType, ColBaseTime}) face.clsSpread().LockCol(col);
}

void LoadOtherRows(grid::clsSpdFace& face, std::int32_t workMainId, bool readOnly) {
    face.setReadOnly(readOnly);
    face.Face_LaySpd();
    face.Data_Load(OtherRowsSql(), {qv::Variant(workMainId)});
    face.SetCannotEmptyCol(OtherColCode);
    face.clsSpread().LockCol(OtherColName);
}

std::int32_t FindAbortId(const QString& text) {
    // Only these columns are selected; ID must be among them, since OnlyId reads it.
    return CodeOrName(QStringLiteral("tb_Dict_abort"), QStringLiteral("strAbort"), text,
                      QStringLiteral("ID,strCode,strAbort,strRemark"));
}
std::int32_t FindItemId(const QString& text) { return CodeOrName(QStringLiteral("tb_Dict_item"), QStringLiteral("stritem"), text); }
std::int32_t FindOtherId(const QString& text) {
    return CodeOrName(QStringLiteral("tb_dict_otheCost"), QStringLiteral("strOtheCost"), text);
}
std::int32_t FindWorkerIdByCode(const QString& text) {
    // Only the code is matched by prefix here.
    return OnlyId(QStringLiteral("Select * from tb_Dict_worker Where strCode Like ? ESCAPE '\\' And ") + records::InUseOnly(),
                  {qv::Variant(LikePrefix(text))});
}
std::int32_t FindWorkerIdByName(const QString& text) {
    // The name must be equal, so no escaping is needed.
    return OnlyId(QStringLiteral("Select * from tb_Dict_worker Where strName= ? And ") + records::InUseOnly(),
                  {qv::Variant(text)});
}

void FillItemRow(clsSpread& spread, std::int32_t itemId, int row) {
    records::clsItem item;
    item.GetObjById(itemId);
    // The hidden item id is what ItemRowsWritable checks to decide that a row names an item.
    spread.SetText(row, ColItemId, QString::number(item.ID()));
    spread.SetText(row, ColCode, item.strCode());
    spread.SetText(row, ColItem, item.strItem());
    // The type's name is looked up by its id in tb_sys_itemtype.
    spread.SetText(row, ColItemType, modMiniTools::GetFieldById(item.sys_itemType_ID(), QStringLiteral("tb_sys_itemtype"),
                                                                QStringLiteral("strItemType"))
                                         .toTextOrEmpty());
    spread.SetText(row, ColBaseTime, qv::FormatGeneral(item.dblBaseTime()));
    spread.SetText(row, ColAddTime, qv::FormatGeneral(item.dblAddTime()));
    spread.SetText(row, ColAssiTime, qv::FormatGeneral(item.dblAssignTime()));
    spread.SetText(row, ColPrice, item.curPrice().toText());
}

void FillOtherRow(clsSpread& spread, std::int32_t otherId, int row) {
    records::clsOtheCost other;
    other.GetObjById(otherId);
    spread.SetText(row, OtherColCode, other.strCode());
    spread.SetText(row, OtherColName, other.strOtheCost());
    spread.SetText(row, OtherColSum, other.curPrice().toText());
}

void PickItem(clsSpread& spread, int row, const QString& text, const QString& keptCode) {
    // An id below 1 means no match or several. Typing "A", which matches two items, opens the list
    // keyed by "A".
    std::int32_t id = FindItemId(text);
    if (id < 1) {
        QString picked;
        // The dialog sets id when something is picked. When it is cancelled, only the code cell
        // gets the kept code back, and the other cells stay as they were.
        if (!frmQryTimeItem::GetItemID(picked, id, text)) {
            spread.SetText(row, ColCode, keptCode);
            return;
        }
    }
    FillItemRow(spread, id, row);
}

void PickOther(clsSpread& spread, int row, const QString& text, const QString& keptCode) {
    std::int32_t id = FindOtherId(text);
    if (id < 1) {
        QString picked;
        if (!frmQryOther::GetOtherID(picked, id, text)) {
            spread.SetText(row, OtherColCode, keptCode);
            return;
        }
    }
    FillOtherRow(spread, id, row);
}

bool ItemRowsWritable(grid::clsSpdFace& face) {
    clsSpread& s = face.clsSpread();
    // Data rows are numbered from 1. Rows that RowToSave does not mark are not checked.
    for (std::int32_t row = 1; row <= face.DataRows(); ++row) {
        if (!face.RowToSave(row)) continue;
        bool isNumber = false;
        s.GetText(row, ColBaseTime).trimmed().toDouble(&isNumber);
        // The check stops at the first bad row and refuses it at its code column.
        if (qv::Val(s.GetText(row, ColItemId)) == 0 || !isNumber) {
            face.RefuseCell(row, ColCode);
            return false;
        }
        // The hours check shows its own message before the function returns false.
        if (RefuseHoursBelowZero(s, row, QStringLiteral("请先改正附加工时。"))) return false;
    }
    return true;
}

bool RefuseHoursBelowZero(clsSpread& spread, int row, const QString& wayOn) {
    // Whether the hours are below zero is decided by clsWorkItem from the norm and the added hours
    // as the cells hold them.
    const double base = spread.GetDouble(row, ColBaseTime);
    const double added = spread.GetDouble(row, ColAddTime);
    if (!records::clsWorkItem::HoursBelowZero(base, added)) return false;
    spread.GotoCell(row, ColAddTime);
    modCommon::ShowMessage(QStringLiteral("第") + QString::number(row) + QStringLiteral("行工时项目")
                               + spread.GetText(row, ColCode) + QStringLiteral("的工时定额") + qv::FormatGeneral(base)
                               + QStringLiteral("加附加工时") + qv::FormatGeneral(added)
                               + QStringLiteral("不能小于零，") + wayOn,
                           48);
    return true;
}

// The record is first loaded by id. With saveMode 3, no cell is read, and the loaded record is
// saved as it is.
bool WriteItemRow(clsSpread& spread, int row, int saveMode, std::int32_t id, std::int32_t workMainId, bool withMaster) {
    records::clsWorkItem line;
    line.GetObjById(id);
    if (saveMode != 3) {
        bool isNumber = false;
        const double baseTime = spread.GetText(row, ColBaseTime).trimmed().toDouble(&isNumber);
        // Base hours that are not a number return false before any field is set and before
        // anything is saved.
        if (!isNumber) return false;
        line.setIntSerial(qv::CInt(qv::Val(spread.GetText(row, ColSerial))));
        line.setWork_Main_ID(workMainId);
        line.setLngItemId(qv::CLng(qv::Val(spread.GetText(row, ColItemId))));
        line.setStrAbort(spread.GetText(row, ColAbort));
        if (withMaster) line.setStrMaster(spread.GetText(row, ColMaster));
        line.setStrCode(spread.GetText(row, ColCode));
        line.setStrItem(spread.GetText(row, ColItem));
        line.setStrItemType(spread.GetText(row, ColItemType));
        line.setDblBaseTime(baseTime);
        // Added and dispatched hours go through Val, so an empty cell is written as 0.
        line.setDblAddTime(Hours(spread.GetText(row, ColAddTime)));
        line.setDblAssiTime(Hours(spread.GetText(row, ColAssiTime)));
        // Every write stamps the finish time with today's date, formatted yyyy-MM-dd.
        line.setDtmFinsTime(modMiniTools::Today().toString(QStringLiteral("yyyy-MM-dd")));
        line.setCurPrice(qv::ValToCurrency(spread.GetText(row, ColPrice)));
    }
    // A result of Save below zero counts as refused.
    return line.Save(saveMode) >= 0;
}

bool WriteOtherRow(clsSpread& spread, int row, int saveMode, std::int32_t id, std::int32_t workMainId) {
    records::clsWorkOtheCost other;
    other.GetObjById(id);
    // As with the labour rows, saveMode 3 saves the loaded record without reading the cells.
    if (saveMode != 3) {
        other.setIntSerial(qv::CInt(qv::Val(spread.GetText(row, OtherColSerial))));
        other.setLngWorkMainID(workMainId);
        other.setStrOtheCostCode(spread.GetText(row, OtherColCode));
        other.setStrOtheCost(spread.GetText(row, OtherColName));
        other.setCurSum(qv::ValToCurrency(spread.GetText(row, OtherColSum)));
    }
    return other.Save(saveMode) >= 0;
}

} // namespace workshop::AcceptLookups
