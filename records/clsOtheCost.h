/*
 * Gives clsOtheCost typed properties. curPrice goes through curAt as a qv::Currency, the two dates
 * and three text columns through strAt, and the three Long columns through lngAt, each addressed
 * by its Column enumerator.
 */
#pragma once
// Record class of the other costs (tb_dict_otheCost): priced charges besides
// labour and parts that repair orders and estimates carry.

#include "records/RecordBase.h"

namespace records {

class clsOtheCost : public RecordBase {
public:
    clsOtheCost();

    // Amounts use qv::Currency rather than double.
    qv::Currency curPrice() const { return curAt(c_curPrice); }
    void setCurPrice(qv::Currency value) { setCurAt(c_curPrice, value); }
    // Dates are text, matching their String layout entries.
    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    // ID is enumerator 3 here, although its layout number is 0.
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngCrtID() const { return lngAt(c_lngCrtID); }
    void setLngCrtID(std::int32_t value) { setLngAt(c_lngCrtID, value); }
    std::int32_t lngModID() const { return lngAt(c_lngModID); }
    void setLngModID(std::int32_t value) { setLngAt(c_lngModID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strOtheCost() const { return strAt(c_strOtheCost); }
    void setStrOtheCost(const QString& value) { setStrAt(c_strOtheCost, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // The enumerators follow the layout's entry order; a column added to one list needs the same
    // place in the other.
    enum Column {
        c_curPrice,
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_lngCrtID,
        c_lngModID,
        c_strCode,
        c_strOtheCost,
        c_strRemark,
    };
};

} // namespace records
