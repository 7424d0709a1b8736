/*
 * Declares clsAuto, a RecordBase subclass whose accessors map each vehicle column to a typed
 * getter and setter by its index in the Column enum. It overrides LoadValue, so the mileage takes
 * its own conversion while a row loads, and it takes the lookup by code and the full list from
 * RecordBase.
 */
#pragma once
// Record class of a customer's vehicle (tb_client_auto). Make, model, type
// and colour are kept as texts, each beside the ID of its entry (0: the
// database finds the entry by the text). The mileage lngMileage is a Double despite
// its prefix: it loads from the stored value itself (Null gives 0, a
// fraction stays) and is written back as the plain number.

#include "records/RecordBase.h"

namespace records {

class clsAuto : public RecordBase {
public:
    // Binds the object to the layout built once in clsAuto.cpp.
    clsAuto();

    std::int32_t client_owner_ID() const { return lngAt(c_client_owner_ID); }
    void setClient_owner_ID(std::int32_t value) { setLngAt(c_client_owner_ID, value); }
    // Creation and modification times are held as text (PropType::String), not as date values.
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
    QString strAutoType() const { return strAt(c_strAutoType); }
    void setStrAutoType(const QString& value) { setStrAt(c_strAutoType, value); }
    QString strColor() const { return strAt(c_strColor); }
    void setStrColor(const QString& value) { setStrAt(c_strColor, value); }
    QString strEngine() const { return strAt(c_strEngine); }
    void setStrEngine(const QString& value) { setStrAt(c_strEngine, value); }
    QString strLisence() const { return strAt(c_strLisence); }
    void setStrLisence(const QString& value) { setStrAt(c_strLisence, value); }
    QString strMake() const { return strAt(c_strMake); }
    void setStrMake(const QString& value) { setStrAt(c_strMake, value); }
    QString strModel() const { return strAt(c_strModel); }
    void setStrModel(const QString& value) { setStrAt(c_strModel, value); }
    QString strModeYear() const { return strAt(c_strModeYear); }
    void setStrModeYear(const QString& value) { setStrAt(c_strModeYear, value); }
    QString strPerson() const { return strAt(c_strPerson); }
    void setStrPerson(const QString& value) { setStrAt(c_strPerson, value); }
    QString strPhone() const { return strAt(c_strPhone); }
    void setStrPhone(const QString& value) { setStrAt(c_strPhone, value); }
    QString strBussNo() const { return strAt(c_strBussNo); }
    void setStrBussNo(const QString& value) { setStrAt(c_strBussNo, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    QString strVin() const { return strAt(c_strVin); }
    void setStrVin(const QString& value) { setStrAt(c_strVin, value); }
    // Read and written through dblAt and setDblAt, matching the PropType::Double entry in the
    // layout; only the load path is special.
    double lngMileage() const { return dblAt(c_lngMileage); }
    void setLngMileage(double value) { setDblAt(c_lngMileage, value); }
    // Each ID and its text are separate columns: setting one leaves the other as it was, so a
    // caller changing a make or model sets both itself.
    std::int32_t lngModelID() const { return lngAt(c_lngModelID); }
    void setLngModelID(std::int32_t value) { setLngAt(c_lngModelID, value); }
    std::int32_t lngMakeID() const { return lngAt(c_lngMakeID); }
    void setLngMakeID(std::int32_t value) { setLngAt(c_lngMakeID, value); }
    std::int32_t lngAutoTypeID() const { return lngAt(c_lngAutoTypeID); }
    void setLngAutoTypeID(std::int32_t value) { setLngAt(c_lngAutoTypeID, value); }
    std::int32_t lngColorID() const { return lngAt(c_lngColorID); }
    void setLngColorID(std::int32_t value) { setLngAt(c_lngColorID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

protected:
    // Called for each column as a row loads; only c_lngMileage is handled here, and every other
    // index goes to RecordBase::LoadValue, so any further special column needs its own branch.
    qv::Variant LoadValue(int index, const qv::Variant& raw) const override;

private:
    // Accessor indexes in the order of kLayout in clsAuto.cpp; c_ID is 3, and c_lngMileage is 18,
    // the index LoadValue tests.
    enum Column {
        c_client_owner_ID,
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_lngCrtID,
        c_lngModID,
        c_strAutoType,
        c_strColor,
        c_strEngine,
        c_strLisence,
        c_strMake,
        c_strModel,
        c_strModeYear,
        c_strPerson,
        c_strPhone,
        c_strBussNo,
        c_strRemark,
        c_strVin,
        c_lngMileage,
        c_lngModelID,
        c_lngMakeID,
        c_lngAutoTypeID,
        c_lngColorID,
    };
};

} // namespace records
