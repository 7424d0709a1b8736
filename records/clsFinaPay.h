#pragma once
// Record class of the payment receipts (tb_financy_pay): an amount taken
// against one settlement, with its own receipt number. The customer column
// is read as "strcustom".

#include "records/RecordBase.h"

namespace records {

class clsFinaPay : public RecordBase {
public:
    clsFinaPay();

    // m_rec: the object's record set itself (not a copy); assigning it
    // replaces the set without refreshing RecordCount or the properties.
    qv::ComPtr<qdb::Recordset> m_rec() const { return m_rs; }
    void set_m_rec(qv::ComPtr<qdb::Recordset> value) { m_rs = std::move(value); }

    qv::Currency curPaySum() const { return curAt(c_curPaySum); }
    void setCurPaySum(qv::Currency value) { setCurAt(c_curPaySum, value); }
    QString dtmPayTime() const { return strAt(c_dtmPayTime); }
    void setDtmPayTime(const QString& value) { setStrAt(c_dtmPayTime, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngSettID() const { return lngAt(c_lngSettID); }
    void setLngSettID(std::int32_t value) { setLngAt(c_lngSettID, value); }
    QString strInvoice() const { return strAt(c_strInvoice); }
    void setStrInvoice(const QString& value) { setStrAt(c_strInvoice, value); }
    QString strPayNumb() const { return strAt(c_strPayNumb); }
    void setStrPayNumb(const QString& value) { setStrAt(c_strPayNumb, value); }
    QString strPayWay() const { return strAt(c_strPayWay); }
    void setStrPayWay(const QString& value) { setStrAt(c_strPayWay, value); }
    QString strUser() const { return strAt(c_strUser); }
    void setStrUser(const QString& value) { setStrAt(c_strUser, value); }
    QString strCustom() const { return strAt(c_strCustom); }
    void setStrCustom(const QString& value) { setStrAt(c_strCustom, value); }
    std::int32_t lngPayWayID() const { return lngAt(c_lngPayWayID); }
    void setLngPayWayID(std::int32_t value) { setLngAt(c_lngPayWayID, value); }
    std::int32_t lngUserID() const { return lngAt(c_lngUserID); }
    void setLngUserID(std::int32_t value) { setLngAt(c_lngUserID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    enum Column {
        c_curPaySum,
        c_dtmPayTime,
        c_ID,
        c_lngSettID,
        c_strInvoice,
        c_strPayNumb,
        c_strPayWay,
        c_strUser,
        c_strCustom,
        c_lngPayWayID,
        c_lngUserID,
    };
};

} // namespace records
