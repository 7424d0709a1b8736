/*
 * Gives clsItem typed properties over its layout. Each getter or setter passes a private Column
 * enumerator to the RecordBase helper that matches the column's PropType: Double columns go
 * through dblAt, String through strAt, Long through lngAt and Currency through curAt. GetObjByCode
 * and GetObjs are made public from RecordBase unchanged.
 */
#pragma once
// Record class of the labour-item dictionary (tb_dict_item): code, name,
// item type, base, additional and dispatch hours, amount.

#include "records/RecordBase.h"

namespace records {

class clsItem : public RecordBase {
public:
    clsItem();

    double dblAddTime() const { return dblAt(c_dblAddTime); }
    void setDblAddTime(double value) { setDblAt(c_dblAddTime, value); }
    double dblAssignTime() const { return dblAt(c_dblAssignTime); }
    void setDblAssignTime(double value) { setDblAt(c_dblAssignTime, value); }
    double dblBaseTime() const { return dblAt(c_dblBaseTime); }
    void setDblBaseTime(double value) { setDblAt(c_dblBaseTime, value); }
    // Creation and change dates are held as text, as their String layout entries require.
    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    // Long columns come back as 32-bit integers.
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngCrtID() const { return lngAt(c_lngCrtID); }
    void setLngCrtID(std::int32_t value) { setLngAt(c_lngCrtID, value); }
    std::int32_t lngModID() const { return lngAt(c_lngModID); }
    void setLngModID(std::int32_t value) { setLngAt(c_lngModID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strItem() const { return strAt(c_strItem); }
    void setStrItem(const QString& value) { setStrAt(c_strItem, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    std::int32_t sys_itemType_ID() const { return lngAt(c_sys_itemType_ID); }
    void setSys_itemType_ID(std::int32_t value) { setLngAt(c_sys_itemType_ID, value); }
    // curPrice is the only Currency column, and it is last in both the layout and the enum.
    qv::Currency curPrice() const { return curAt(c_curPrice); }
    void setCurPrice(qv::Currency value) { setCurAt(c_curPrice, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // The enumerators follow the layout's entry order, so each one is its entry's position in that
    // list. A column added to one list needs the same place in the other.
    enum Column {
        c_dblAddTime,
        c_dblAssignTime,
        c_dblBaseTime,
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_lngCrtID,
        c_lngModID,
        c_strCode,
        c_strItem,
        c_strRemark,
        c_sys_itemType_ID,
        c_curPrice,
    };
};

} // namespace records
