#pragma once
// Record class of the come-back reminders (tb_Work_Notice). Save(1) answers
// the new row's identity, which the reminder editor takes as the reminder's
// ID.

#include "records/RecordBase.h"

namespace records {

class clsNotice : public RecordBase {
public:
    clsNotice();

    // m_rec: the object's record set itself (not a copy); assigning it
    // replaces the set without refreshing RecordCount or the properties.
    qv::ComPtr<qdb::Recordset> m_rec() const { return m_rs; }
    void set_m_rec(qv::ComPtr<qdb::Recordset> value) { m_rs = std::move(value); }

    QString dtmDate() const { return strAt(c_dtmDate); }
    void setDtmDate(const QString& value) { setStrAt(c_dtmDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngAutoID() const { return lngAt(c_lngAutoID); }
    void setLngAutoID(std::int32_t value) { setLngAt(c_lngAutoID, value); }
    QString strAddress() const { return strAt(c_strAddress); }
    void setStrAddress(const QString& value) { setStrAt(c_strAddress, value); }
    QString strContent() const { return strAt(c_strContent); }
    void setStrContent(const QString& value) { setStrAt(c_strContent, value); }
    QString strLicense() const { return strAt(c_strLicense); }
    void setStrLicense(const QString& value) { setStrAt(c_strLicense, value); }
    QString strLinkMan() const { return strAt(c_strLinkMan); }
    void setStrLinkMan(const QString& value) { setStrAt(c_strLinkMan, value); }
    QString strLinkPhone() const { return strAt(c_strLinkPhone); }
    void setStrLinkPhone(const QString& value) { setStrAt(c_strLinkPhone, value); }
    QString strOwner() const { return strAt(c_strOwner); }
    void setStrOwner(const QString& value) { setStrAt(c_strOwner, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    enum Column {
        c_dtmDate,
        c_ID,
        c_lngAutoID,
        c_strAddress,
        c_strContent,
        c_strLicense,
        c_strLinkMan,
        c_strLinkPhone,
        c_strOwner,
        c_strRemark,
    };
};

} // namespace records
