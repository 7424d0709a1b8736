#include "records/clsAuto.h"

namespace records {

namespace {

const RecordLayout kLayout("clsAuto", "tb_client_auto", {
    {"client_owner_ID", PropType::Long, 1},
    {"dtmCrtDate", PropType::String, 2},
    {"dtmModDate", PropType::String, 3},
    {"ID", PropType::Long, 0},
    {"lngCrtID", PropType::Long, 4},
    {"lngModID", PropType::Long, 5},
    {"strAutoType", PropType::String, 6},
    {"strColor", PropType::String, 7},
    {"strEngine", PropType::String, 8},
    {"strLisence", PropType::String, 9},
    {"strMake", PropType::String, 10},
    {"strModel", PropType::String, 11},
    {"strModeYear", PropType::String, 12},
    {"strPerson", PropType::String, 13},
    {"strPhone", PropType::String, 14},
    {"strBussNo", PropType::String, 15},
    {"strRemark", PropType::String, 16},
    {"strVin", PropType::String, 17},
    {"lngMileage", PropType::Double, 18},
    {"lngModelID", PropType::Long, 19},
    {"lngMakeID", PropType::Long, 20},
    {"lngAutoTypeID", PropType::Long, 21},
    {"lngColorID", PropType::Long, 22},
});

} // namespace

clsAuto::clsAuto() : RecordBase(kLayout) {}

qv::Variant clsAuto::LoadValue(int index, const qv::Variant& raw) const
{
    // The mileage is not read through its text: the stored value itself
    // becomes a Double (a text that is no number is a load error).
    if (index == c_lngMileage) return qv::Variant(raw.isNull() ? 0.0 : raw.toDouble());
    return RecordBase::LoadValue(index, raw);
}

} // namespace records
