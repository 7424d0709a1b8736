#include "records/clsWorkItem.h"
#include "records/clsWorkItemSQL.h"

#include "platform/ui/EntryRefusal.h"

#include <cmath>
#include <utility>

namespace records {

namespace {

const RecordLayout kLayout("clsWorkItem", "tb_Work_Item", {
    {"ID", PropType::Long, 0},
    {"lngItemId", PropType::Long, 1},
    {"intSerial", PropType::Integer, 2},
    {"dblAddTime", PropType::Double, 3},
    {"dblAssiTime", PropType::Double, 4},
    {"dblBaseTime", PropType::Double, 5},
    {"strAbort", PropType::String, 6},
    {"strMaster", PropType::String, 7},
    {"strCode", PropType::String, 8},
    {"strItem", PropType::String, 9},
    {"work_main_ID", PropType::Long, 10, "work_Main_ID"},
    {"strItemType", PropType::String, 11},
    {"dtmFinsTime", PropType::String, 12},
    {"curPrice", PropType::Currency, 13},
});

} // namespace

clsWorkItem::clsWorkItem() : RecordBase(kLayout) {}

bool clsWorkItem::HoursBelowZero(double baseTime, double addTime)
{
    return std::round((baseTime + addTime) * 100) < 0;
}

std::int32_t clsWorkItem::Save(std::int32_t nSaveMode)
{
    if (nSaveMode != 3) {
        // Hours are kept as doubles, the amount as money: each compared in its own type.
        // The added hours alone may be negative, as far as the norm goes.
        const std::pair<bool, const char*> figures[] = {{dblBaseTime() < 0, "工时定额"},
                                                        {HoursBelowZero(dblBaseTime(), dblAddTime()), "工时定额加附加工时"},
                                                        {dblAssiTime() < 0, "派工工时"},
                                                        {curPrice() < qv::Currency(), "项目金额"}};
        for (const auto& [negative, name] : figures) {
            if (!negative) continue;
            ShowMessage(qv::ui::RefusalText(qv::ui::EntryRefusal::Negative, {QString::fromUtf8(name)}), 48);
            return -1;
        }
    }
    return RecordBase::Save(nSaveMode);
}

qv::ComPtr<qdb::Recordset> clsWorkItem::GetObjsByWorkMainID(std::int32_t nWorkMainId)
{
    WaitCursor wait;
    return OpenSet(WithValue(QStringLiteral("Select * From tb_work_item Where  work_main_ID ="),
                             qv::Variant(nWorkMainId), false));
}

qv::ComPtr<qdb::Recordset> clsWorkItem::QueryById(std::int32_t id)
{
    return clsWorkItemSQL().GetWorkItemById(id);
}

std::int32_t clsWorkItem::AddRow(const FieldLists& lists)
{
    return clsWorkItemSQL().Add(lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkItem::EditRow(std::int32_t id, const FieldLists& lists)
{
    return clsWorkItemSQL().Edit(id, lists.colF, lists.colV, lists.colT);
}

std::int32_t clsWorkItem::DeleteRow(std::int32_t id)
{
    // The workers' hours on a line are hours of that line only: they go
    // with it, in the same unit of work (the order's save), so that no
    // hours are left that no line stands for.
    const std::int32_t workers = TrappedWrite(QStringLiteral("In: clsWorkItem.DeleteRow"), [&] {
        return WithValue(QStringLiteral("Delete From tb_work_worker Where work_item_ID="), qv::Variant(id), false);
    });
    if (workers < 0) return -1;
    return clsWorkItemSQL().Delete(id);
}

} // namespace records
