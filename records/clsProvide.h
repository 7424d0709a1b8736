/*
 * Exposes each supplier column as a typed getter and setter pair. Each pair reads and writes,
 * through RecordBase's strAt, lngAt, setStrAt and setLngAt, the slot named by a private Column
 * value. The loaders GetObjByCode and GetObjs come from RecordBase and fill those slots. m_rec
 * hands out the record set m_rs that the base works on.
 */
#pragma once
// Record class of the supplier dictionary (tb_dict_provide), the
// counter-parties of parts receipts.

#include "records/RecordBase.h"

namespace records {

class clsProvide : public RecordBase {
public:
    clsProvide();

    // m_rec: the object's record set itself (not a copy); assigning it
    // replaces the set without refreshing RecordCount or the properties.
    qv::ComPtr<qdb::Recordset> m_rec() const { return m_rs; }
    void set_m_rec(qv::ComPtr<qdb::Recordset> value) { m_rs = std::move(value); }

    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngCrtID() const { return lngAt(c_lngCrtID); }
    void setLngCrtID(std::int32_t value) { setLngAt(c_lngCrtID, value); }
    std::int32_t lngModID() const { return lngAt(c_lngModID); }
    void setLngModID(std::int32_t value) { setLngAt(c_lngModID, value); }
    QString strAddress() const { return strAt(c_strAddress); }
    void setStrAddress(const QString& value) { setStrAt(c_strAddress, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strLinkMan() const { return strAt(c_strLinkMan); }
    void setStrLinkMan(const QString& value) { setStrAt(c_strLinkMan, value); }
    QString strPhone() const { return strAt(c_strPhone); }
    void setStrPhone(const QString& value) { setStrAt(c_strPhone, value); }
    QString strProvide() const { return strAt(c_strProvide); }
    void setStrProvide(const QString& value) { setStrAt(c_strProvide, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // Each enumerator is a slot index into the layout's column list, so its position must match
    // the entry of the same name in kLayout in clsProvide.cpp. Inserting or reordering on one side
    // alone makes every accessor after that point read another column.
    enum Column {
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_lngCrtID,
        c_lngModID,
        c_strAddress,
        c_strCode,
        c_strLinkMan,
        c_strPhone,
        c_strProvide,
        c_strRemark,
    };
};

} // namespace records
