/*
 * Holds one tb_value_main row through RecordBase. Every getter reads, and every setter writes, the
 * slot named by its Column value, using the typed helper that matches the layout's PropType. The
 * class adds no load or save logic of its own. It only makes RecordBase's GetObjByCode and GetObjs
 * public, so all database traffic runs in the base class. Getters and setters act on the object's
 * slots alone; nothing is written until the caller saves.
 */
#pragma once
// Record class of an estimate's header (tb_value_main): the customer's and
// vehicle's data as copied text, the settlement type and the fee totals.
// Beside each copied name the ID of its entry (lngRepaId and the lng...ID
// columns; 0: the database finds the entry by the text). Its
// lines live in tb_value_item, tb_value_part and tb_value_OtheCost.

#include "records/RecordBase.h"

namespace records {

// The using declarations further down make GetObjByCode and GetObjs callable from outside. Other
// RecordBase members keep the access the base gives them.
class clsValuMain : public RecordBase {
public:
    // Binds the object to kLayout, so the slots and Column values line up with tb_value_main's
    // entries.
    clsValuMain();

    // Fees are kept as qv::Currency through curAt and setCurAt, not as doubles, so totals are
    // added and compared in that type. No setter recomputes curSumFee from the other fees; a
    // caller that changes one fee sets the total itself.
    qv::Currency curOtheFee() const { return curAt(c_curOtheFee); }
    void setCurOtheFee(qv::Currency value) { setCurAt(c_curOtheFee, value); }
    qv::Currency curPartFee() const { return curAt(c_curPartFee); }
    void setCurPartFee(qv::Currency value) { setCurAt(c_curPartFee, value); }
    qv::Currency curPartManaFee() const { return curAt(c_curPartManaFee); }
    void setCurPartManaFee(qv::Currency value) { setCurAt(c_curPartManaFee, value); }
    qv::Currency curSumFee() const { return curAt(c_curSumFee); }
    void setCurSumFee(qv::Currency value) { setCurAt(c_curSumFee, value); }
    qv::Currency curSuppFee() const { return curAt(c_curSuppFee); }
    void setCurSuppFee(qv::Currency value) { setCurAt(c_curSuppFee, value); }
    qv::Currency curTaxFee() const { return curAt(c_curTaxFee); }
    void setCurTaxFee(qv::Currency value) { setCurAt(c_curTaxFee, value); }
    qv::Currency curTimeFee() const { return curAt(c_curTimeFee); }
    void setCurTimeFee(qv::Currency value) { setCurAt(c_curTimeFee, value); }
    qv::Currency curTimeManaFee() const { return curAt(c_curTimeManaFee); }
    void setCurTimeManaFee(qv::Currency value) { setCurAt(c_curTimeManaFee, value); }
    // The valuation date is plain text, as the layout types it String. Nothing here parses or
    // checks it, so callers supply the form the column takes.
    QString dtmValueDate() const { return strAt(c_dtmValueDate); }
    void setDtmValueDate(const QString& value) { setStrAt(c_dtmValueDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngMileage() const { return lngAt(c_lngMileage); }
    void setLngMileage(std::int32_t value) { setLngAt(c_lngMileage, value); }
    // The ID and its copied text are separate slots. setLngRepaId and setStrRepaType each write
    // one slot only, so a caller changing the entry sets both.
    std::int32_t lngRepaId() const { return lngAt(c_lngRepaId); }
    void setLngRepaId(std::int32_t value) { setLngAt(c_lngRepaId, value); }
    // Customer and vehicle details are stored as the text given, with no trimming or check.
    QString strAddress() const { return strAt(c_strAddress); }
    void setStrAddress(const QString& value) { setStrAt(c_strAddress, value); }
    QString strColor() const { return strAt(c_strColor); }
    void setStrColor(const QString& value) { setStrAt(c_strColor, value); }
    QString strCustom() const { return strAt(c_strCustom); }
    void setStrCustom(const QString& value) { setStrAt(c_strCustom, value); }
    QString strCustType() const { return strAt(c_strCustType); }
    void setStrCustType(const QString& value) { setStrAt(c_strCustType, value); }
    QString strEngine() const { return strAt(c_strEngine); }
    void setStrEngine(const QString& value) { setStrAt(c_strEngine, value); }
    QString strLicense() const { return strAt(c_strLicense); }
    void setStrLicense(const QString& value) { setStrAt(c_strLicense, value); }
    QString strMake() const { return strAt(c_strMake); }
    void setStrMake(const QString& value) { setStrAt(c_strMake, value); }
    QString strModel() const { return strAt(c_strModel); }
    void setStrModel(const QString& value) { setStrAt(c_strModel, value); }
    QString strModeYear() const { return strAt(c_strModeYear); }
    void setStrModeYear(const QString& value) { setStrAt(c_strModeYear, value); }
    QString strPhone() const { return strAt(c_strPhone); }
    void setStrPhone(const QString& value) { setStrAt(c_strPhone, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    QString strRepaType() const { return strAt(c_strRepaType); }
    void setStrRepaType(const QString& value) { setStrAt(c_strRepaType, value); }
    QString strSettType() const { return strAt(c_strSettType); }
    void setStrSettType(const QString& value) { setStrAt(c_strSettType, value); }
    QString strUser() const { return strAt(c_strUser); }
    void setStrUser(const QString& value) { setStrAt(c_strUser, value); }
    QString strValuNumb() const { return strAt(c_strValuNumb); }
    void setStrValuNumb(const QString& value) { setStrAt(c_strValuNumb, value); }
    QString strVin() const { return strAt(c_strVin); }
    void setStrVin(const QString& value) { setStrAt(c_strVin, value); }
    QString strLinkMan() const { return strAt(c_strLinkMan); }
    void setStrLinkMan(const QString& value) { setStrAt(c_strLinkMan, value); }
    QString strBussNo() const { return strAt(c_strBussNo); }
    void setStrBussNo(const QString& value) { setStrAt(c_strBussNo, value); }
    // The same pairing holds for owner, vehicle, model, make, colour, customer type, settlement
    // type and user. Each setter writes only its own ID slot and never the matching text.
    std::int32_t lngOwnerID() const { return lngAt(c_lngOwnerID); }
    void setLngOwnerID(std::int32_t value) { setLngAt(c_lngOwnerID, value); }
    std::int32_t lngAutoID() const { return lngAt(c_lngAutoID); }
    void setLngAutoID(std::int32_t value) { setLngAt(c_lngAutoID, value); }
    std::int32_t lngModelID() const { return lngAt(c_lngModelID); }
    void setLngModelID(std::int32_t value) { setLngAt(c_lngModelID, value); }
    std::int32_t lngMakeID() const { return lngAt(c_lngMakeID); }
    void setLngMakeID(std::int32_t value) { setLngAt(c_lngMakeID, value); }
    std::int32_t lngColorID() const { return lngAt(c_lngColorID); }
    void setLngColorID(std::int32_t value) { setLngAt(c_lngColorID, value); }
    std::int32_t lngCustTypeID() const { return lngAt(c_lngCustTypeID); }
    void setLngCustTypeID(std::int32_t value) { setLngAt(c_lngCustTypeID, value); }
    std::int32_t lngSettTypeID() const { return lngAt(c_lngSettTypeID); }
    void setLngSettTypeID(std::int32_t value) { setLngAt(c_lngSettTypeID, value); }
    std::int32_t lngUserID() const { return lngAt(c_lngUserID); }
    void setLngUserID(std::int32_t value) { setLngAt(c_lngUserID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // Values are positions in kLayout's list, not the layout numbers. For example, c_strBussNo is
    // 29 and matches the entry "strBussNo". Inserting a value here without inserting its entry at
    // the same place shifts every later accessor to the wrong slot.
    enum Column {
        c_curOtheFee,
        c_curPartFee,
        c_curPartManaFee,
        c_curSumFee,
        c_curSuppFee,
        c_curTaxFee,
        c_curTimeFee,
        c_curTimeManaFee,
        c_dtmValueDate,
        c_ID,
        c_lngMileage,
        c_lngRepaId,
        c_strAddress,
        c_strColor,
        c_strCustom,
        c_strCustType,
        c_strEngine,
        c_strLicense,
        c_strMake,
        c_strModel,
        c_strModeYear,
        c_strPhone,
        c_strRemark,
        c_strRepaType,
        c_strSettType,
        c_strUser,
        c_strValuNumb,
        c_strVin,
        c_strLinkMan,
        c_strBussNo,
        c_lngOwnerID,
        c_lngAutoID,
        c_lngModelID,
        c_lngMakeID,
        c_lngColorID,
        c_lngCustTypeID,
        c_lngSettTypeID,
        c_lngUserID,
    };
};

} // namespace records
