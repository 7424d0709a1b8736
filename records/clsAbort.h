/*
 * Declares clsAbort, a RecordBase subclass whose typed getters and setters reach each column
 * through the RecordBase accessors by its index in the Column enum. It takes the lookup by code
 * and the full list from RecordBase unchanged.
 */
#pragma once
// Record class of the fault descriptions (tb_dict_abort) that the front desk
// picks for a car: code, description, remark.

#include "records/RecordBase.h"

namespace records {

class clsAbort : public RecordBase {
public:
    clsAbort();

    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    // A 16-bit Integer column, unlike the 32-bit Long IDs beside it.
    std::int16_t intUsedTime() const { return intAt(c_intUsedTime); }
    void setIntUsedTime(std::int16_t value) { setIntAt(c_intUsedTime, value); }
    std::int32_t lngCrtID() const { return lngAt(c_lngCrtID); }
    void setLngCrtID(std::int32_t value) { setLngAt(c_lngCrtID, value); }
    std::int32_t lngModID() const { return lngAt(c_lngModID); }
    void setLngModID(std::int32_t value) { setLngAt(c_lngModID, value); }
    QString strAbort() const { return strAt(c_strAbort); }
    void setStrAbort(const QString& value) { setStrAt(c_strAbort, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // The indexes passed to strAt, lngAt and intAt; they run in the same order as the kLayout
    // entries in clsAbort.cpp, so c_ID is 2. A new column needs an entry in both places.
    enum Column {
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_intUsedTime,
        c_lngCrtID,
        c_lngModID,
        c_strAbort,
        c_strCode,
        c_strRemark,
    };
};

} // namespace records
