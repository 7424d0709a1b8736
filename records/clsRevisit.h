#pragma once
// Record class of the follow-up visits (tb_client_revisit) of settled
// repair orders; lngClientID holds the repair order's ID, not a customer's.

#include "records/RecordBase.h"

namespace records {

class clsRevisit : public RecordBase {
public:
    clsRevisit();

    // m_rec: the object's record set itself (not a copy); assigning it
    // replaces the set without refreshing RecordCount or the properties.
    qv::ComPtr<qdb::Recordset> m_rec() const { return m_rs; }
    void set_m_rec(qv::ComPtr<qdb::Recordset> value) { m_rs = std::move(value); }

    QString dtmVisitTime() const { return strAt(c_dtmVisitTime); }
    void setDtmVisitTime(const QString& value) { setStrAt(c_dtmVisitTime, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngClientID() const { return lngAt(c_lngClientID); }
    void setLngClientID(std::int32_t value) { setLngAt(c_lngClientID, value); }
    QString strContent() const { return strAt(c_strContent); }
    void setStrContent(const QString& value) { setStrAt(c_strContent, value); }
    QString strPhone() const { return strAt(c_strPhone); }
    void setStrPhone(const QString& value) { setStrAt(c_strPhone, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    QString strVisitor() const { return strAt(c_strVisitor); }
    void setStrVisitor(const QString& value) { setStrAt(c_strVisitor, value); }
    QString strVisitType() const { return strAt(c_strVisitType); }
    void setStrVisitType(const QString& value) { setStrAt(c_strVisitType, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    enum Column {
        c_dtmVisitTime,
        c_ID,
        c_lngClientID,
        c_strContent,
        c_strPhone,
        c_strRemark,
        c_strVisitor,
        c_strVisitType,
    };
};

} // namespace records
