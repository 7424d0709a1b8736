#pragma once
// Record class of the users (tb_sys_user). strPassword holds the salted
// password hash ("pbkdf2-sha256$..."), never the password: setting the
// property stores the hash of the text given, and VerifyPassword checks a
// typed password against the stored hash. Nothing here shows or logs a
// password; error reports mask the column.

#include "records/RecordBase.h"

namespace records {

class clsUser : public RecordBase {
public:
    clsUser();

    // m_rec: the object's record set itself (not a copy); assigning it
    // replaces the set without refreshing RecordCount or the properties.
    qv::ComPtr<qdb::Recordset> m_rec() const { return m_rs; }
    void set_m_rec(qv::ComPtr<qdb::Recordset> value) { m_rs = std::move(value); }

    QString dtmLastLogiDate() const { return strAt(c_dtmLastLogiDate); }
    void setDtmLastLogiDate(const QString& value) { setStrAt(c_dtmLastLogiDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strName() const { return strAt(c_strName); }
    void setStrName(const QString& value) { setStrAt(c_strName, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    // The stored hash.
    QString strPassword() const { return strAt(c_strPassword); }
    // Stores a new salted hash of the password (an empty one included).
    void setStrPassword(const QString& password);
    // True when the password gives the stored hash; a stored text that is no
    // hash never matches.
    bool VerifyPassword(const QString& password) const;

    // Whether no user but `ignoreId` holds the name (trimmed, compared as the
    // column compares): a name is one user's, retired or not.
    static bool IsNameFree(const QString& name, std::int32_t ignoreId);

    // By name, strPassword takes a password and stores its hash as well.
    void SetField(const QString& name, const qv::Variant& value) override;

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    enum Column {
        c_dtmLastLogiDate,
        c_ID,
        c_strCode,
        c_strName,
        c_strPassword,
        c_strRemark,
    };
};

} // namespace records
