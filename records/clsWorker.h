/*
 * Worker record class. Each accessor reads or writes one slot of the base record by its Column
 * index, and the enum follows the order of the layout list in clsWorker.cpp. GetObjByCode and
 * GetObjs are made public from RecordBase.
 */
#pragma once
// Record class of a repair worker (tb_dict_worker). The age intAge is a
// 16-bit integer: a stored 35.5 loads as 36 and 36.5 as 36 (halves to
// even); a value outside the 16-bit range is a load error.

#include "records/RecordBase.h"

namespace records {

class clsWorker : public RecordBase {
public:
    clsWorker();

    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    // The setter takes a 16-bit value, so no overflow can arise when setting the age. That differs
    // from clsWorkMain's status, whose setter takes a 32-bit value.
    std::int16_t intAge() const { return intAt(c_intAge); }
    void setIntAge(std::int16_t value) { setIntAt(c_intAge, value); }
    // Nothing in this class stamps creation or modification. The dates and the creator and
    // modifier ids are stored exactly as given.
    std::int32_t lngCrtID() const { return lngAt(c_lngCrtID); }
    void setLngCrtID(std::int32_t value) { setLngAt(c_lngCrtID, value); }
    std::int32_t lngModID() const { return lngAt(c_lngModID); }
    void setLngModID(std::int32_t value) { setLngAt(c_lngModID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strName() const { return strAt(c_strName); }
    void setStrName(const QString& value) { setStrAt(c_strName, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    std::int32_t sys_sex_ID() const { return lngAt(c_sys_sex_ID); }
    void setSys_sex_ID(std::int32_t value) { setLngAt(c_sys_sex_ID, value); }
    std::int32_t sys_workType_ID() const { return lngAt(c_sys_workType_ID); }
    void setSys_workType_ID(std::int32_t value) { setLngAt(c_sys_workType_ID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // The accessors use these values as positions. A new property needs the enum and the layout
    // list kept in the same order.
    enum Column {
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_intAge,
        c_lngCrtID,
        c_lngModID,
        c_strCode,
        c_strName,
        c_strRemark,
        c_sys_sex_ID,
        c_sys_workType_ID,
    };
};

} // namespace records
