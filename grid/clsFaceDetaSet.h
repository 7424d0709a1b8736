#pragma once
// The line-grid column definitions of one document type (tb_sys_TranFace),
// read-only, in column order: one property per column of the table (Id as
// ID, lngTranId as lngTranCode) over the object's own copy of the rows.
// There is no code lookup, no list of all rows and no save: the table comes
// with the database and only the grid controller reads it.

#include "records/RecordBase.h"

namespace grid {

class clsFaceDetaSet : public records::RecordBase {
public:
    clsFaceDetaSet();

    bool blnIsCipher() const { return boolAt(c_blnIsCipher); }
    void setBlnIsCipher(bool value) { setBoolAt(c_blnIsCipher, value); }
    bool blnIsFix() const { return boolAt(c_blnIsFix); }
    void setBlnIsFix(bool value) { setBoolAt(c_blnIsFix, value); }
    bool blnIsHide() const { return boolAt(c_blnIsHide); }
    void setBlnIsHide(bool value) { setBoolAt(c_blnIsHide, value); }
    bool blnIsLock() const { return boolAt(c_blnIsLock); }
    void setBlnIsLock(bool value) { setBoolAt(c_blnIsLock, value); }
    bool blnIsMultLine() const { return boolAt(c_blnIsMultLine); }
    void setBlnIsMultLine(bool value) { setBoolAt(c_blnIsMultLine, value); }
    bool blnIsMust() const { return boolAt(c_blnIsMust); }
    void setBlnIsMust(bool value) { setBoolAt(c_blnIsMust, value); }
    bool blnIsUpdate() const { return boolAt(c_blnIsUpdate); }
    void setBlnIsUpdate(bool value) { setBoolAt(c_blnIsUpdate, value); }
    bool blnIsWithId() const { return boolAt(c_blnIsWithId); }
    void setBlnIsWithId(bool value) { setBoolAt(c_blnIsWithId, value); }
    bool blnMustSelect() const { return boolAt(c_blnMustSelect); }
    void setBlnMustSelect(bool value) { setBoolAt(c_blnMustSelect, value); }
    double dblColWidth() const { return dblAt(c_dblColWidth); }
    void setDblColWidth(double value) { setDblAt(c_dblColWidth, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int16_t intAlignment() const { return intAt(c_intAlignment); }
    void setIntAlignment(std::int16_t value) { setIntAt(c_intAlignment, value); }
    std::int16_t intColColor() const { return intAt(c_intColColor); }
    void setIntColColor(std::int16_t value) { setIntAt(c_intColColor, value); }
    std::int16_t intDataType() const { return intAt(c_intDataType); }
    void setIntDataType(std::int16_t value) { setIntAt(c_intDataType, value); }
    std::int16_t intIMEMode() const { return intAt(c_intIMEMode); }
    void setIntIMEMode(std::int16_t value) { setIntAt(c_intIMEMode, value); }
    std::int16_t intMaxValue() const { return intAt(c_intMaxValue); }
    void setIntMaxValue(std::int16_t value) { setIntAt(c_intMaxValue, value); }
    std::int16_t intMinValue() const { return intAt(c_intMinValue); }
    void setIntMinValue(std::int16_t value) { setIntAt(c_intMinValue, value); }
    std::int16_t intSerial() const { return intAt(c_intSerial); }
    void setIntSerial(std::int16_t value) { setIntAt(c_intSerial, value); }
    std::int16_t intThePrecision() const { return intAt(c_intThePrecision); }
    void setIntThePrecision(std::int16_t value) { setIntAt(c_intThePrecision, value); }
    std::int16_t intTheType() const { return intAt(c_intTheType); }
    void setIntTheType(std::int16_t value) { setIntAt(c_intTheType, value); }
    std::int32_t lngMaxLength() const { return lngAt(c_lngMaxLength); }
    void setLngMaxLength(std::int32_t value) { setLngAt(c_lngMaxLength, value); }
    std::int32_t lngRowHeight() const { return lngAt(c_lngRowHeight); }
    void setLngRowHeight(std::int32_t value) { setLngAt(c_lngRowHeight, value); }
    std::int32_t lngTranCode() const { return lngAt(c_lngTranCode); }
    void setLngTranCode(std::int32_t value) { setLngAt(c_lngTranCode, value); }
    QString strCaption() const { return strAt(c_strCaption); }
    void setStrCaption(const QString& value) { setStrAt(c_strCaption, value); }
    QString strFixValue() const { return strAt(c_strFixValue); }
    void setStrFixValue(const QString& value) { setStrAt(c_strFixValue, value); }
    QString strKeyWord() const { return strAt(c_strKeyWord); }
    void setStrKeyWord(const QString& value) { setStrAt(c_strKeyWord, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    QString strTip() const { return strAt(c_strTip); }
    void setStrTip(const QString& value) { setStrAt(c_strTip, value); }

    // The column definitions of one document type, by ascending intSerial.
    // A failed load (the query refused, an id beyond 16 bits) is reported
    // and leaves an empty list, never the count of an earlier load.
    void GetFaceDetaSetByTranId(std::int32_t nTranId);

private:
    // Nothing writes the table through this class.
    using RecordBase::Save;

protected:
    qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id) override;
    QString PlaceLine(const QString& member) const override;

private:
    enum Column {
        c_blnIsCipher,
        c_blnIsFix,
        c_blnIsHide,
        c_blnIsLock,
        c_blnIsMultLine,
        c_blnIsMust,
        c_blnIsUpdate,
        c_blnIsWithId,
        c_blnMustSelect,
        c_dblColWidth,
        c_ID,
        c_intAlignment,
        c_intColColor,
        c_intDataType,
        c_intIMEMode,
        c_intMaxValue,
        c_intMinValue,
        c_intSerial,
        c_intThePrecision,
        c_intTheType,
        c_lngMaxLength,
        c_lngRowHeight,
        c_lngTranCode,
        c_strCaption,
        c_strFixValue,
        c_strKeyWord,
        c_strRemark,
        c_strTip,
    };
};

} // namespace grid
