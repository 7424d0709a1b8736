/*
 * Overrides the base load so Boolean columns take the stored value's own truth value. It also
 * wraps LoadFields to record in m_halfLoaded whether the last load stopped part-way. Save reads
 * that flag and answers -1 before the base writes anything. The flag is cleared only by a load
 * that returns true, so after a failed load every save fails until a full reload succeeds.
 */
#include "records/clsSysMain.h"

namespace records {

namespace {

const RecordLayout kLayout("clsSysMain", "tb_sys_Main", {
    {"bIsHavRight", PropType::Boolean, 2},
    {"blnHasInited", PropType::Boolean, 3},
    {"blnIsAutoLogi", PropType::Boolean, 4},
    {"blnIsNotice", PropType::Boolean, 5},
    {"blnIsUse", PropType::Boolean, 6},
    {"blnNewPrice", PropType::Boolean, 7},
    {"dblTaxRati", PropType::Double, 8},
    {"ID", PropType::Long, 0},
    {"intIsLeft", PropType::Integer, 9},
    {"intModeQuer", PropType::Integer, 10},
    {"intSysVersion", PropType::Integer, 11},
    {"lngBillIndex", PropType::Long, 12},
    {"lngReportIndex", PropType::Long, 13},
    {"strAddress", PropType::String, 14},
    {"strAutoCode", PropType::String, 15},
    {"strAutoPswd", PropType::String, 16},
    {"strBank", PropType::String, 17},
    {"strBoss", PropType::String, 18},
    {"strClieName", PropType::String, 19},
    {"strCountNum", PropType::String, 20},
    {"strEmail", PropType::String, 21},
    {"strFax", PropType::String, 22},
    {"strLinkMan", PropType::String, 23},
    {"strPhone", PropType::String, 24},
    {"strPost", PropType::String, 25},
    {"strPwsOfInit", PropType::String, 26},
    {"strShorName", PropType::String, 27},
    {"strTaxNum", PropType::String, 28},
    {"intPrintRows", PropType::Integer, 1},
    {"intItemPayType", PropType::Integer, 29},
});

} // namespace

clsSysMain::clsSysMain() : RecordBase(kLayout) {}

qv::Variant clsSysMain::LoadValue(int index, const qv::Variant& raw) const
{
    // A yes/no column gives its own truth value; a Null is a load error.
    if (Layout().columns[static_cast<std::size_t>(index)].type == PropType::Boolean) return qv::Variant(raw.toBool());
    return RecordBase::LoadValue(index, raw);
}

bool clsSysMain::LoadFields()
{
    try {
        const bool loaded = RecordBase::LoadFields();
        // A load that returns false without throwing leaves the flag as it was.
        if (loaded) m_halfLoaded = false;
        return loaded;
    } catch (...) {
        // The columns before the failing one hold the new row's values.
        m_halfLoaded = true;
        ShowPlainMessage(QStringLiteral("系统数据设置错误") + CurrentError().description);
        return false;
    }
}

std::int32_t clsSysMain::Save(std::int32_t nSaveMode)
{
    // Checked before the mode is looked at, so the refusal holds for every save mode.
    if (m_halfLoaded) return -1;
    return RecordBase::Save(nSaveMode);
}

} // namespace records
