/*
 * Reads the tb_sys_TranFace column definitions through RecordBase, either one row by id or all
 * rows of one document type, sorted into column order. Both paths get their record set from
 * clsFaceDetaSetSQL. Errors are labelled by PlaceLine, and a failed list load is reported rather
 * than thrown, leaving the object empty.
 */
#include "grid/clsFaceDetaSet.h"

#include "grid/clsFaceDetaSetSQL.h"
#include "platform/value/ValueRules.h"

namespace grid {

using records::PropType;

namespace {

// The list order must match enum Column in the header, because each accessor indexes by that enum.
const records::RecordLayout kLayout("clsFaceDetaSet", "tb_sys_TranFace", {
    {"blnIsCipher", PropType::Boolean, 0},
    {"blnIsFix", PropType::Boolean, 0},
    {"blnIsHide", PropType::Boolean, 0},
    {"blnIsLock", PropType::Boolean, 0},
    {"blnIsMultLine", PropType::Boolean, 0},
    {"blnIsMust", PropType::Boolean, 0},
    {"blnIsUpdate", PropType::Boolean, 0},
    {"blnIsWithId", PropType::Boolean, 0},
    {"blnMustSelect", PropType::Boolean, 0},
    {"dblColWidth", PropType::Double, 0},
    {"Id", PropType::Long, 0, "ID"},
    {"intAlignment", PropType::Integer, 0},
    {"intColColor", PropType::Integer, 0},
    {"intDataType", PropType::Integer, 0},
    {"intIMEMode", PropType::Integer, 0},
    {"intMaxValue", PropType::Integer, 0},
    {"intMinValue", PropType::Integer, 0},
    {"intSerial", PropType::Integer, 0},
    {"intThePrecision", PropType::Integer, 0},
    {"intTheType", PropType::Integer, 0},
    {"lngMaxLength", PropType::Long, 0},
    {"lngRowHeight", PropType::Long, 0},
    {"lngTranId", PropType::Long, 0, "lngTranCode"},
    {"strCaption", PropType::String, 0},
    {"strFixValue", PropType::String, 0},
    {"strKeyWord", PropType::String, 0},
    {"strRemark", PropType::String, 0},
    {"strTip", PropType::String, 0},
});

} // namespace

clsFaceDetaSet::clsFaceDetaSet() : RecordBase(kLayout) {}

qv::ComPtr<qdb::Recordset> clsFaceDetaSet::QueryById(std::int32_t id)
{
    // The one-row load inherited from RecordBase fetches its row through the SQL helper's query by
    // id.
    return clsFaceDetaSetSQL().GetTranFaceById(id);
}

QString clsFaceDetaSet::PlaceLine(const QString& member) const
{
    // The reports keep the names the loads have always shown.
    if (member == QLatin1String("GetObjById")) return QStringLiteral("In: cAuto.GetAutoById");
    // Every other member is reported as "In: cObjs." plus its name, e.g. "In:
    // cObjs.GetFaceDetaSetByTranId" for the list load below.
    return QStringLiteral("In: cObjs.") + member;
}

void clsFaceDetaSet::GetFaceDetaSetByTranId(std::int32_t nTranId)
{
    try {
        m_rs = clsFaceDetaSetSQL().GetTranFaceByIdTran(qv::CInt(nTranId));
        // A null record set is raised as an error so that it takes the same clearing path as a
        // refused query.
        if (!m_rs) records::RaiseObjectNotSet();
        // Sorting before MoveFirst makes the current row the one with the lowest intSerial.
        m_rs->SetSort(QStringLiteral("intSerial"));
        Refresh();
        MoveFirst();
    } catch (...) {
        // An empty list: a count left from an earlier load would lay out
        // columns that are not there.
        m_rs.reset();
        m_count = 0;
        // The error is reported and not rethrown, so callers go on with an empty list instead of
        // an exception.
        records::ReportRecordError(PlaceLine(QStringLiteral("GetFaceDetaSetByTranId")));
    }
}

} // namespace grid
