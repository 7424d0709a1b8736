#pragma once
// Record class of the labour lines of repair orders (tb_Work_Item), over its
// own table access clsWorkItemSQL. Its add answers a row count, so Save(1)
// answers the object's own ID when a row was inserted (-1 when not); the new
// line is found again through GetObjsByWorkMainID or its key.

#include "records/RecordBase.h"

namespace records {

class clsWorkItem : public RecordBase {
public:
    clsWorkItem();

    // A line's hours are its item's norm and the hours added to it; the
    // added hours may take hours off the norm, down to none, never below
    // (the settlement would pay labour back). Compared at the hundredths
    // the grids keep, so -0 and a sum a rounding below zero count as zero.
    static bool HoursBelowZero(double baseTime, double addTime);

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngItemId() const { return lngAt(c_lngItemId); }
    void setLngItemId(std::int32_t value) { setLngAt(c_lngItemId, value); }
    std::int16_t intSerial() const { return intAt(c_intSerial); }
    void setIntSerial(std::int16_t value) { setIntAt(c_intSerial, value); }
    double dblAddTime() const { return dblAt(c_dblAddTime); }
    void setDblAddTime(double value) { setDblAt(c_dblAddTime, value); }
    double dblAssiTime() const { return dblAt(c_dblAssiTime); }
    void setDblAssiTime(double value) { setDblAt(c_dblAssiTime, value); }
    double dblBaseTime() const { return dblAt(c_dblBaseTime); }
    void setDblBaseTime(double value) { setDblAt(c_dblBaseTime, value); }
    QString strAbort() const { return strAt(c_strAbort); }
    void setStrAbort(const QString& value) { setStrAt(c_strAbort, value); }
    QString strMaster() const { return strAt(c_strMaster); }
    void setStrMaster(const QString& value) { setStrAt(c_strMaster, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strItem() const { return strAt(c_strItem); }
    void setStrItem(const QString& value) { setStrAt(c_strItem, value); }
    std::int32_t work_Main_ID() const { return lngAt(c_work_Main_ID); }
    void setWork_Main_ID(std::int32_t value) { setLngAt(c_work_Main_ID, value); }
    QString strItemType() const { return strAt(c_strItemType); }
    void setStrItemType(const QString& value) { setStrAt(c_strItemType, value); }
    QString dtmFinsTime() const { return strAt(c_dtmFinsTime); }
    void setDtmFinsTime(const QString& value) { setStrAt(c_dtmFinsTime, value); }
    qv::Currency curPrice() const { return curAt(c_curPrice); }
    void setCurPrice(qv::Currency value) { setCurAt(c_curPrice, value); }

    // Refuses hours or an amount below zero in one box naming the column
    // (-1, nothing written), whoever filled the line: a negative would
    // take labour off the order's settlement.
    std::int32_t Save(std::int32_t nSaveMode) override;

    // Every line of one order as the record set that the database object
    // returned (no copy, no order); the object itself is untouched. None
    // when the query failed (the database object has shown why).
    qv::ComPtr<qdb::Recordset> GetObjsByWorkMainID(std::int32_t nWorkMainId);

protected:
    qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id) override;
    std::int32_t AddRow(const FieldLists& lists) override;
    std::int32_t EditRow(std::int32_t id, const FieldLists& lists) override;
    // The line and its workers' rows (tb_work_worker), inside the caller's bracket.
    std::int32_t DeleteRow(std::int32_t id) override;
    // The add answers rows inserted: the object's own ID stands for success.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }

private:
    enum Column {
        c_ID,
        c_lngItemId,
        c_intSerial,
        c_dblAddTime,
        c_dblAssiTime,
        c_dblBaseTime,
        c_strAbort,
        c_strMaster,
        c_strCode,
        c_strItem,
        c_work_Main_ID,
        c_strItemType,
        c_dtmFinsTime,
        c_curPrice,
    };
};

} // namespace records
