#pragma once
// Record class of a stock bill header. The table is chosen by the bill's
// category: assigning BillType 1 or 4 selects tb_Bill_In and its lines, 2
// or 3 tb_Bill_Out, 5 tb_Bill_Move; any other value keeps the tables (none
// on a new object, which then cannot load or save). All SQL goes through
// clsBillTranSQL. Beside the pattern: the line test, deletion of a bill
// with its lines, the audit with its questions and refusals, and the
// line totals. A loaded category does not reselect the tables.

#include "records/RecordBase.h"
#include "records/RowAsRead.h"

namespace stock {

class clsBillTran : public records::RecordBase {
public:
    clsBillTran();

    std::int32_t TranType() const { return lngAt(c_TranType); }
    void setTranType(std::int32_t value) { setLngAt(c_TranType, value); }
    std::int32_t BillType() const { return lngAt(c_BillType); }
    void setBillType(std::int32_t value);
    qv::Currency curCostSum() const { return curAt(c_curCostSum); }
    void setCurCostSum(qv::Currency value) { setCurAt(c_curCostSum, value); }
    qv::Currency curPaySum() const { return curAt(c_curPaySum); }
    void setCurPaySum(qv::Currency value) { setCurAt(c_curPaySum, value); }
    qv::Currency curShouPaySum() const { return curAt(c_curShouPaySum); }
    void setCurShouPaySum(qv::Currency value) { setCurAt(c_curShouPaySum, value); }
    qv::Currency curTaxSum() const { return curAt(c_curTaxSum); }
    void setCurTaxSum(qv::Currency value) { setCurAt(c_curTaxSum, value); }
    double dblTaxRate() const { return dblAt(c_dblTaxRate); }
    void setDblTaxRate(double value) { setDblAt(c_dblTaxRate, value); }
    QString dtmBillDate() const { return strAt(c_dtmBillDate); }
    void setDtmBillDate(const QString& value) { setStrAt(c_dtmBillDate, value); }
    QString dtmChecDate() const { return strAt(c_dtmChecDate); }
    void setDtmChecDate(const QString& value) { setStrAt(c_dtmChecDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int16_t intNowMont() const { return intAt(c_intNowMont); }
    void setIntNowMont(std::int16_t value) { setIntAt(c_intNowMont, value); }
    std::int16_t intNowYear() const { return intAt(c_intNowYear); }
    void setIntNowYear(std::int16_t value) { setIntAt(c_intNowYear, value); }
    std::int16_t intState() const { return intAt(c_intState); }
    void setIntState(std::int16_t value) { setIntAt(c_intState, value); }
    std::int32_t lngDepotId() const { return lngAt(c_lngDepotId); }
    void setLngDepotId(std::int32_t value) { setLngAt(c_lngDepotId, value); }
    std::int32_t lngBuddId() const { return lngAt(c_lngBuddId); }
    void setLngBuddId(std::int32_t value) { setLngAt(c_lngBuddId, value); }
    QString dtmimpoDate() const { return strAt(c_dtmimpoDate); }
    void setDtmimpoDate(const QString& value) { setStrAt(c_dtmimpoDate, value); }
    QString strBuddName() const { return strAt(c_strBuddName); }
    void setStrBuddName(const QString& value) { setStrAt(c_strBuddName, value); }
    QString strChecker() const { return strAt(c_strChecker); }
    void setStrChecker(const QString& value) { setStrAt(c_strChecker, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    QString strSelfName() const { return strAt(c_strSelfName); }
    void setStrSelfName(const QString& value) { setStrAt(c_strSelfName, value); }
    QString strSeqWater() const { return strAt(c_strSeqWater); }
    void setStrSeqWater(const QString& value) { setStrAt(c_strSeqWater, value); }
    QString strType() const { return strAt(c_strType); }
    void setStrType(const QString& value) { setStrAt(c_strType, value); }
    QString strValue1() const { return strAt(c_strValue1); }
    void setStrValue1(const QString& value) { setStrAt(c_strValue1, value); }
    QString strValue2() const { return strAt(c_strValue2); }
    void setStrValue2(const QString& value) { setStrAt(c_strValue2, value); }
    QString strValue3() const { return strAt(c_strValue3); }
    void setStrValue3(const QString& value) { setStrAt(c_strValue3, value); }
    QString strValue4() const { return strAt(c_strValue4); }
    void setStrValue4(const QString& value) { setStrAt(c_strValue4, value); }
    QString strValue5() const { return strAt(c_strValue5); }
    void setStrValue5(const QString& value) { setStrAt(c_strValue5, value); }
    QString strVoucher() const { return strAt(c_strVoucher); }
    void setStrVoucher(const QString& value) { setStrAt(c_strVoucher, value); }
    std::int32_t lngInvoId() const { return lngAt(c_lngInvoId); }
    void setLngInvoId(std::int32_t value) { setLngAt(c_lngInvoId, value); }
    QString strInvoice() const { return strAt(c_strInvoice); }
    void setStrInvoice(const QString& value) { setStrAt(c_strInvoice, value); }

    // True when the bill (loaded first) has at least one line.
    bool IsHaveDetaInfo(std::int32_t nIdBill);
    // Deletes an unaudited bill and its lines in one transaction after the
    // user's Yes: the header rows deleted (1); 0 declined or not found;
    // -1 audited or a failed delete.
    // asRead: the header as a list read it. A stored header that differs
    // (audited or edited elsewhere, deleted) is a clash, before the question
    // and again inside the delete's bracket: -1, nothing deleted, nothing
    // said; asRead tells it. Without it the header as loaded for the
    // question is compared inside the bracket, and a clash is said here.
    std::int32_t DelBill(std::int32_t nIdBill, records::RowAsRead* asRead = nullptr);
    // The audit's checks and questions, then the audit driver: 1 audited;
    // -1 refused, declined or not posted; 0 a run-time failure after its message.
    // asRead: the header as a list read it. A stored header that differs
    // (audited or edited elsewhere, deleted) is a clash, before any other
    // check and again once the write lock is held: -1, nothing posted,
    // nothing said; asRead tells it. Without it the header as loaded for
    // the questions is compared with the write lock held, and a clash is
    // said here.
    std::int32_t Audit(std::int32_t nIdBill, records::RowAsRead* asRead = nullptr);
    // Line count, Sum(curSum) and Sum(curTaxSum) of the bill (0 without
    // lines); unchanged after a failure's message.
    void GetDetaInfoById(std::int32_t nIdBill, std::int32_t& nCounDeta, qv::Currency& nSumA, qv::Currency& nSumB);

    QString HeadTable() const { return m_headTable; }
    QString LineTable() const { return m_lineTable; }

protected:
    QString RowTable() const override { return m_headTable; }
    qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id) override;
    std::int32_t AddRow(const records::FieldLists& lists) override;
    std::int32_t EditRow(std::int32_t id, const records::FieldLists& lists) override;
    std::int32_t DeleteRow(std::int32_t id) override;
    std::int32_t AddResult(std::int32_t added) override
    {
        if (added > 0) setID(added);
        return added;
    }
    QString PlaceLine(const QString& member) const override;

private:
    bool AuditValid(std::int32_t nIdBill, std::int32_t nDepotId);

    enum Column {
        c_TranType,
        c_BillType,
        c_curCostSum,
        c_curPaySum,
        c_curShouPaySum,
        c_curTaxSum,
        c_dblTaxRate,
        c_dtmBillDate,
        c_dtmChecDate,
        c_ID,
        c_intNowMont,
        c_intNowYear,
        c_intState,
        c_lngDepotId,
        c_lngBuddId,
        c_dtmimpoDate,
        c_strBuddName,
        c_strChecker,
        c_strRemark,
        c_strSelfName,
        c_strSeqWater,
        c_strType,
        c_strValue1,
        c_strValue2,
        c_strValue3,
        c_strValue4,
        c_strValue5,
        c_strVoucher,
        c_lngInvoId,
        c_strInvoice,
    };
    QString m_headTable;
    QString m_lineTable;
};

} // namespace stock
