#pragma once
// Record class of the system parameters (tb_sys_Main, the one row with ID 1):
// the workshop's data for printed headers, the tax rate, the rights switch,
// automatic login, the part query and labour charging modes, papers, rows per
// printed page, the stock alarm and new-price switches. Readers create an
// object per use, load row 1 and release it.
//
// Its load differs from the pattern: Booleans take the stored value's own
// truth value (a Null is an error), and a load error is not reported as a
// record error but in the platform's plain box "系统数据设置错误" followed by
// the description, after which the load stops where it failed. An object
// whose last load stopped part-way refuses to save (-1, nothing written), so
// a half-loaded row never overwrites the stored one.

#include "records/RecordBase.h"

namespace records {

class clsSysMain : public RecordBase {
public:
    clsSysMain();

    // m_rec: the object's record set itself (not a copy); assigning it
    // replaces the set without refreshing RecordCount or the properties.
    qv::ComPtr<qdb::Recordset> m_rec() const { return m_rs; }
    void set_m_rec(qv::ComPtr<qdb::Recordset> value) { m_rs = std::move(value); }

    bool bIsHavRight() const { return boolAt(c_bIsHavRight); }
    void setBIsHavRight(bool value) { setBoolAt(c_bIsHavRight, value); }
    bool blnHasInited() const { return boolAt(c_blnHasInited); }
    void setBlnHasInited(bool value) { setBoolAt(c_blnHasInited, value); }
    bool blnIsAutoLogi() const { return boolAt(c_blnIsAutoLogi); }
    void setBlnIsAutoLogi(bool value) { setBoolAt(c_blnIsAutoLogi, value); }
    bool blnIsNotice() const { return boolAt(c_blnIsNotice); }
    void setBlnIsNotice(bool value) { setBoolAt(c_blnIsNotice, value); }
    bool blnIsUse() const { return boolAt(c_blnIsUse); }
    void setBlnIsUse(bool value) { setBoolAt(c_blnIsUse, value); }
    bool blnNewPrice() const { return boolAt(c_blnNewPrice); }
    void setBlnNewPrice(bool value) { setBoolAt(c_blnNewPrice, value); }
    double dblTaxRati() const { return dblAt(c_dblTaxRati); }
    void setDblTaxRati(double value) { setDblAt(c_dblTaxRati, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int16_t intIsLeft() const { return intAt(c_intIsLeft); }
    void setIntIsLeft(std::int16_t value) { setIntAt(c_intIsLeft, value); }
    std::int16_t intModeQuer() const { return intAt(c_intModeQuer); }
    void setIntModeQuer(std::int16_t value) { setIntAt(c_intModeQuer, value); }
    std::int16_t intSysVersion() const { return intAt(c_intSysVersion); }
    void setIntSysVersion(std::int16_t value) { setIntAt(c_intSysVersion, value); }
    std::int32_t lngBillIndex() const { return lngAt(c_lngBillIndex); }
    void setLngBillIndex(std::int32_t value) { setLngAt(c_lngBillIndex, value); }
    std::int32_t lngReportIndex() const { return lngAt(c_lngReportIndex); }
    void setLngReportIndex(std::int32_t value) { setLngAt(c_lngReportIndex, value); }
    QString strAddress() const { return strAt(c_strAddress); }
    void setStrAddress(const QString& value) { setStrAt(c_strAddress, value); }
    QString strAutoCode() const { return strAt(c_strAutoCode); }
    void setStrAutoCode(const QString& value) { setStrAt(c_strAutoCode, value); }
    QString strAutoPswd() const { return strAt(c_strAutoPswd); }
    void setStrAutoPswd(const QString& value) { setStrAt(c_strAutoPswd, value); }
    QString strBank() const { return strAt(c_strBank); }
    void setStrBank(const QString& value) { setStrAt(c_strBank, value); }
    QString strBoss() const { return strAt(c_strBoss); }
    void setStrBoss(const QString& value) { setStrAt(c_strBoss, value); }
    QString strClieName() const { return strAt(c_strClieName); }
    void setStrClieName(const QString& value) { setStrAt(c_strClieName, value); }
    QString strCountNum() const { return strAt(c_strCountNum); }
    void setStrCountNum(const QString& value) { setStrAt(c_strCountNum, value); }
    QString strEmail() const { return strAt(c_strEmail); }
    void setStrEmail(const QString& value) { setStrAt(c_strEmail, value); }
    QString strFax() const { return strAt(c_strFax); }
    void setStrFax(const QString& value) { setStrAt(c_strFax, value); }
    QString strLinkMan() const { return strAt(c_strLinkMan); }
    void setStrLinkMan(const QString& value) { setStrAt(c_strLinkMan, value); }
    QString strPhone() const { return strAt(c_strPhone); }
    void setStrPhone(const QString& value) { setStrAt(c_strPhone, value); }
    QString strPost() const { return strAt(c_strPost); }
    void setStrPost(const QString& value) { setStrAt(c_strPost, value); }
    QString strPwsOfInit() const { return strAt(c_strPwsOfInit); }
    void setStrPwsOfInit(const QString& value) { setStrAt(c_strPwsOfInit, value); }
    QString strShorName() const { return strAt(c_strShorName); }
    void setStrShorName(const QString& value) { setStrAt(c_strShorName, value); }
    QString strTaxNum() const { return strAt(c_strTaxNum); }
    void setStrTaxNum(const QString& value) { setStrAt(c_strTaxNum, value); }
    std::int16_t intPrintRows() const { return intAt(c_intPrintRows); }
    void setIntPrintRows(std::int16_t value) { setIntAt(c_intPrintRows, value); }
    std::int16_t intItemPayType() const { return intAt(c_intItemPayType); }
    void setIntItemPayType(std::int16_t value) { setIntAt(c_intItemPayType, value); }

    std::int32_t Save(std::int32_t nSaveMode) override;

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

protected:
    qv::Variant LoadValue(int index, const qv::Variant& raw) const override;
    bool LoadFields() override;

private:
    enum Column {
        c_bIsHavRight,
        c_blnHasInited,
        c_blnIsAutoLogi,
        c_blnIsNotice,
        c_blnIsUse,
        c_blnNewPrice,
        c_dblTaxRati,
        c_ID,
        c_intIsLeft,
        c_intModeQuer,
        c_intSysVersion,
        c_lngBillIndex,
        c_lngReportIndex,
        c_strAddress,
        c_strAutoCode,
        c_strAutoPswd,
        c_strBank,
        c_strBoss,
        c_strClieName,
        c_strCountNum,
        c_strEmail,
        c_strFax,
        c_strLinkMan,
        c_strPhone,
        c_strPost,
        c_strPwsOfInit,
        c_strShorName,
        c_strTaxNum,
        c_intPrintRows,
        c_intItemPayType,
    };
    bool m_halfLoaded = false;
};

} // namespace records
