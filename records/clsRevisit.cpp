/*
 * Builds the single layout of the follow-up visit table and gives it to the base class whenever a
 * clsRevisit is constructed.
 */
#include "records/clsRevisit.h"

namespace records {

namespace {

// Entry order matches the header's Column enum.
const RecordLayout kLayout("clsRevisit", "tb_client_revisit", {
    {"dtmVisitTime", PropType::String, 1},
    {"ID", PropType::Long, 0},
    {"lngClientID", PropType::Long, 2},
    {"strContent", PropType::String, 3},
    {"strPhone", PropType::String, 4},
    {"strRemark", PropType::String, 5},
    {"strVisitor", PropType::String, 6},
    {"strVisitType", PropType::String, 7},
});

} // namespace

clsRevisit::clsRevisit() : RecordBase(kLayout) {}

} // namespace records
