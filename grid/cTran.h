#pragma once
// Record class of the document types (tb_sys_Tran): what differs between
// the stock document types. Name and printed title, stock direction (1 in,
// 2 out), red reversal and tax flags, header and line tables, the SQL
// pieces of the line grid's query, captions of the own and counter-party
// fields, and the five free header fields with their print flags and
// defaults. The rows come with the database; readers load one type by id,
// read what they need and let the object go.
//
// Loads report their errors as "位置: cTran.GetTranById"; a yes/no column
// without a value is such an error. Save(1) answers the object's own ID
// (0 on a new object), not the new row's.

#include "platform/value/ValueRules.h"
#include "records/RecordBase.h"

#include <optional>

namespace grid {

class cTran : public records::RecordBase {
public:
    cTran();

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString code() const { return strAt(c_code); }
    void setCode(const QString& value) { setStrAt(c_code, value); }
    QString Name() const { return strAt(c_Name); }
    void setName(const QString& value) { setStrAt(c_Name, value); }
    std::int32_t TheType() const { return lngAt(c_TheType); }
    void setTheType(std::int32_t value) { setLngAt(c_TheType, value); }
    // Kept as a 32-bit number, handed out as a 16-bit one (an overflow is an error).
    std::int16_t Direction() const { return qv::CInt(lngAt(c_Direction)); }
    void setDirection(std::int16_t value) { setLngAt(c_Direction, value); }
    bool IsRed() const { return boolAt(c_IsRed); }
    void setIsRed(bool value) { setBoolAt(c_IsRed, value); }
    bool blnIsAboutTax() const { return boolAt(c_blnIsAboutTax); }
    void setBlnIsAboutTax(bool value) { setBoolAt(c_blnIsAboutTax, value); }
    QString Header() const { return strAt(c_Header); }
    void setHeader(const QString& value) { setStrAt(c_Header, value); }
    QString SelfPrompt() const { return strAt(c_SelfPrompt); }
    void setSelfPrompt(const QString& value) { setStrAt(c_SelfPrompt, value); }
    QString BuddPrompt() const { return strAt(c_BuddPrompt); }
    void setBuddPrompt(const QString& value) { setStrAt(c_BuddPrompt, value); }
    QString label1() const { return strAt(c_label1); }
    void setLabel1(const QString& value) { setStrAt(c_label1, value); }
    QString Label2() const { return strAt(c_Label2); }
    void setLabel2(const QString& value) { setStrAt(c_Label2, value); }
    QString Label3() const { return strAt(c_Label3); }
    void setLabel3(const QString& value) { setStrAt(c_Label3, value); }
    QString Label4() const { return strAt(c_Label4); }
    void setLabel4(const QString& value) { setStrAt(c_Label4, value); }
    QString Label5() const { return strAt(c_Label5); }
    void setLabel5(const QString& value) { setStrAt(c_Label5, value); }
    bool IsPrtLabel1() const { return boolAt(c_IsPrtLabel1); }
    void setIsPrtLabel1(bool value) { setBoolAt(c_IsPrtLabel1, value); }
    bool IsPrtLabel2() const { return boolAt(c_IsPrtLabel2); }
    void setIsPrtLabel2(bool value) { setBoolAt(c_IsPrtLabel2, value); }
    bool IsPrtLabel3() const { return boolAt(c_IsPrtLabel3); }
    void setIsPrtLabel3(bool value) { setBoolAt(c_IsPrtLabel3, value); }
    bool IsPrtLabel4() const { return boolAt(c_IsPrtLabel4); }
    void setIsPrtLabel4(bool value) { setBoolAt(c_IsPrtLabel4, value); }
    bool IsPrtLabel5() const { return boolAt(c_IsPrtLabel5); }
    void setIsPrtLabel5(bool value) { setBoolAt(c_IsPrtLabel5, value); }
    QString DefaValue1() const { return strAt(c_DefaValue1); }
    void setDefaValue1(const QString& value) { setStrAt(c_DefaValue1, value); }
    QString DefaValue2() const { return strAt(c_DefaValue2); }
    void setDefaValue2(const QString& value) { setStrAt(c_DefaValue2, value); }
    QString DefaValue3() const { return strAt(c_DefaValue3); }
    void setDefaValue3(const QString& value) { setStrAt(c_DefaValue3, value); }
    QString DefaValue4() const { return strAt(c_DefaValue4); }
    void setDefaValue4(const QString& value) { setStrAt(c_DefaValue4, value); }
    QString DefaValue5() const { return strAt(c_DefaValue5); }
    void setDefaValue5(const QString& value) { setStrAt(c_DefaValue5, value); }
    QString strSqlFromDetail() const { return strAt(c_strSqlFromDetail); }
    void setStrSqlFromDetail(const QString& value) { setStrAt(c_strSqlFromDetail, value); }
    QString strSqlOtheDetail() const { return strAt(c_strSqlOtheDetail); }
    void setStrSqlOtheDetail(const QString& value) { setStrAt(c_strSqlOtheDetail, value); }
    QString strSqlWherDetail() const { return strAt(c_strSqlWherDetail); }
    void setStrSqlWherDetail(const QString& value) { setStrAt(c_strSqlWherDetail, value); }
    QString strSqlWherDetail2() const { return strAt(c_strSqlWherDetail2); }
    void setStrSqlWherDetail2(const QString& value) { setStrAt(c_strSqlWherDetail2, value); }
    std::int16_t intColsFrozDetail() const { return intAt(c_intColsFrozDetail); }
    void setIntColsFrozDetail(std::int16_t value) { setIntAt(c_intColsFrozDetail, value); }
    std::int16_t intRowHeightList() const { return intAt(c_intRowHeightList); }
    void setIntRowHeightList(std::int16_t value) { setIntAt(c_intRowHeightList, value); }
    QString strPricFielName() const { return strAt(c_strPricFielName); }
    void setStrPricFielName(const QString& value) { setStrAt(c_strPricFielName, value); }
    QString strPrimTable() const { return strAt(c_strPrimTable); }
    void setStrPrimTable(const QString& value) { setStrAt(c_strPrimTable, value); }
    QString strSubTable() const { return strAt(c_strSubTable); }
    void setStrSubTable(const QString& value) { setStrAt(c_strSubTable, value); }
    QString strCalcSign() const { return strAt(c_strCalcSign); }
    void setStrCalcSign(const QString& value) { setStrAt(c_strCalcSign, value); }
    QString Remark() const { return strAt(c_Remark); }
    void setRemark(const QString& value) { setStrAt(c_Remark, value); }

    // The type with that id; RecordCount 0 and the properties unchanged
    // when there is none.
    void GetTranById(std::int32_t nId) { GetObjById(nId); }
    // Every type of one document category.
    void GetTranByType(std::int32_t nTranType);

protected:
    qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id) override;
    qv::Variant LoadValue(int index, const qv::Variant& raw) const override;
    std::int32_t AddResult(std::int32_t added) override { return added < 1 ? -1 : ID(); }
    QString PlaceLine(const QString& member) const override;

private:
    enum Column {
        c_ID,
        c_code,
        c_Name,
        c_TheType,
        c_Direction,
        c_IsRed,
        c_blnIsAboutTax,
        c_Header,
        c_SelfPrompt,
        c_BuddPrompt,
        c_label1,
        c_Label2,
        c_Label3,
        c_Label4,
        c_Label5,
        c_IsPrtLabel1,
        c_IsPrtLabel2,
        c_IsPrtLabel3,
        c_IsPrtLabel4,
        c_IsPrtLabel5,
        c_DefaValue1,
        c_DefaValue2,
        c_DefaValue3,
        c_DefaValue4,
        c_DefaValue5,
        c_strSqlFromDetail,
        c_strSqlOtheDetail,
        c_strSqlWherDetail,
        c_strSqlWherDetail2,
        c_intColsFrozDetail,
        c_intRowHeightList,
        c_strPricFielName,
        c_strPrimTable,
        c_strSubTable,
        c_strCalcSign,
        c_Remark,
    };
    // Set while GetTranByType loads: the category the query asks for.
    std::optional<std::int32_t> m_byType;
};

} // namespace grid
