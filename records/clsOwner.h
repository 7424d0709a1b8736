/*
 * Gives clsOwner typed properties over tb_client_owner: each getter or setter passes its Column
 * enumerator to lngAt or strAt. Unlike the other record classes, its layout is not a file-level
 * constant. The default constructor fetches one shared clsOwner layout, and the protected
 * constructor takes any layout that Layout builds.
 */
#pragma once
// Record class of a customer, the owner of one or more vehicles
// (tb_client_owner). Vehicles point to it through client_owner_ID.

#include "records/RecordBase.h"

namespace records {

class clsOwner : public RecordBase {
public:
    clsOwner();

    // Dates are text, as their String layout entries require.
    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    // ID and the other Long columns come back as 32-bit integers.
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
    QString strCustom() const { return strAt(c_strCustom); }
    void setStrCustom(const QString& value) { setStrAt(c_strCustom, value); }
    QString strFax() const { return strAt(c_strFax); }
    void setStrFax(const QString& value) { setStrAt(c_strFax, value); }
    QString strMobile() const { return strAt(c_strMobile); }
    void setStrMobile(const QString& value) { setStrAt(c_strMobile, value); }
    QString strPerson() const { return strAt(c_strPerson); }
    void setStrPerson(const QString& value) { setStrAt(c_strPerson, value); }
    QString strPhone() const { return strAt(c_strPhone); }
    void setStrPhone(const QString& value) { setStrAt(c_strPhone, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    // sys_custType_ID is a Long held as a 32-bit integer, like ID.
    std::int32_t sys_custType_ID() const { return lngAt(c_sys_custType_ID); }
    void setSys_custType_ID(std::int32_t value) { setLngAt(c_sys_custType_ID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

protected:
    // The second customer class (clsClientOwner) has these members under
    // its own class name.
    explicit clsOwner(const RecordLayout& layout);
    // The column list is fixed inside Layout; only the class name varies between callers.
    static RecordLayout Layout(const char* className);

private:
    // The enumerators follow the entry order of Layout's list, 0 to 13, so c_ID is 2 while ID's
    // layout number is 0.
    enum Column {
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_lngCrtID,
        c_lngModID,
        c_strAddress,
        c_strCode,
        c_strCustom,
        c_strFax,
        c_strMobile,
        c_strPerson,
        c_strPhone,
        c_strRemark,
        c_sys_custType_ID,
    };
};

} // namespace records
