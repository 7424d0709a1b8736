/*
 * Maps the other-cost properties to tb_Work_OtheCost and loads all charges of one order. The load
 * puts the fetched rows into the object's own set, shows the first charge in the properties, and
 * hands the caller a separate clone.
 */
#include "records/clsWorkOtheCost.h"

namespace records {

namespace {

const RecordLayout kLayout("clsWorkOtheCost", "tb_Work_OtheCost", {
    {"ID", PropType::Long, 0},
    {"curSum", PropType::Currency, 1},
    {"intSerial", PropType::Integer, 2},
    {"lngOtherID", PropType::Long, 3},
    {"lngWorkMainID", PropType::Long, 4},
    {"strOtheCost", PropType::String, 5},
    {"strOtheCostCode", PropType::String, 6},
});

} // namespace

clsWorkOtheCost::clsWorkOtheCost() : RecordBase(kLayout) {}

qv::ComPtr<qdb::Recordset> clsWorkOtheCost::GetObjsByWorkMainID(std::int32_t nWorkMainId)
{
    WaitCursor wait;
    qv::ComPtr<qdb::Recordset> fetched;
    qv::ComPtr<qdb::Recordset> copy;
    try {
        fetched = OpenSet(WithValue(QStringLiteral("Select * from tb_Work_OtheCost Where lngWorkMainId="),
                                    qv::Variant(nWorkMainId), false));
        // An empty result is raised as an error, so the catch below reports it like a failed
        // query.
        if (!fetched) RaiseObjectNotSet();
        // Two clones are taken: m_rs drives the object's properties, and copy is the set returned
        // to the caller.
        m_rs = fetched->Clone();
        copy = fetched->Clone();
        fetched.reset();   // released, not closed
        // Refresh and then MoveFirst put the first charge into the properties.
        Refresh();
        MoveFirst();
    } catch (...) {
        wait.restore();
        // The cursor is restored before the message. The fetched set is closed only if it is still
        // held and open; 48 shows a warning-style box.
        if (fetched && fetched->State() == qdb::ObjectState::Open) fetched->Close();
        ShowMessage(ErrorText(CurrentError(), QStringLiteral("In: clsWorkOtheCost.GetObjsByWorkMainID")), 48);
    }
    return copy;
}

} // namespace records
