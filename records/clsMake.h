/*
 * Gives clsMake typed properties: the ID goes through lngAt and the three text columns through
 * strAt, each addressed by its Column enumerator.
 */
#pragma once
// Record class of the vehicle makes (tb_sys_make). The table has no audit
// columns.

#include "records/RecordBase.h"

namespace records {

class clsMake : public RecordBase {
public:
    clsMake();

    // ID is the only Long column in this class.
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strMake() const { return strAt(c_strMake); }
    void setStrMake(const QString& value) { setStrAt(c_strMake, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // The enumerators run in the same order as the layout entries, with ID first as enumerator 0.
    enum Column {
        c_ID,
        c_strCode,
        c_strMake,
        c_strRemark,
    };
};

} // namespace records
