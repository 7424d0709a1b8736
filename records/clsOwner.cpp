/*
 * Builds the tb_client_owner layout under a given class name, so that clsOwner and classes built
 * on it can share one column list.
 */
#include "records/clsOwner.h"

namespace records {

// Returns a new layout on each call, and the caller keeps it alive.
RecordLayout clsOwner::Layout(const char* className) {
    return RecordLayout(className, "tb_client_owner", {
    {"dtmCrtDate", PropType::String, 1},
    {"dtmModDate", PropType::String, 2},
    {"ID", PropType::Long, 0},
    {"lngCrtID", PropType::Long, 3},
    {"lngModID", PropType::Long, 4},
    {"strAddress", PropType::String, 5},
    {"strCode", PropType::String, 6},
    {"strCustom", PropType::String, 7},
    {"strFax", PropType::String, 8},
    {"strMobile", PropType::String, 9},
    {"strPerson", PropType::String, 10},
    {"strPhone", PropType::String, 11},
    {"strRemark", PropType::String, 12},
    {"sys_custType_ID", PropType::Long, 13},
    });
}

clsOwner::clsOwner() : clsOwner([]() -> const RecordLayout& {
    // A function-local static is built once, when the first clsOwner is constructed, and outlives
    // every object that refers to it.
    static const RecordLayout layout = Layout("clsOwner");
    return layout;
}()) {}

clsOwner::clsOwner(const RecordLayout& layout) : RecordBase(layout) {}

} // namespace records
