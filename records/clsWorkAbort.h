#pragma once
// Record class of the fault lines of repair orders (tb_Work_Abort), over its
// own table access clsWorkAbortSQL. Save(1) stores the new line's identity in
// ID and answers it, so a following Save(2) or Save(3) addresses that row.

#include "records/RecordBase.h"

namespace records {

class clsWorkAbort : public RecordBase {
public:
    clsWorkAbort();

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int16_t intSerial() const { return intAt(c_intSerial); }
    void setIntSerial(std::int16_t value) { setIntAt(c_intSerial, value); }
    QString strAbort() const { return strAt(c_strAbort); }
    void setStrAbort(const QString& value) { setStrAt(c_strAbort, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strMaster() const { return strAt(c_strMaster); }
    void setStrMaster(const QString& value) { setStrAt(c_strMaster, value); }
    QString strReason() const { return strAt(c_strReason); }
    void setStrReason(const QString& value) { setStrAt(c_strReason, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    std::int32_t work_Main_ID() const { return lngAt(c_work_Main_ID); }
    void setWork_Main_ID(std::int32_t value) { setLngAt(c_work_Main_ID, value); }

protected:
    qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id) override;
    std::int32_t AddRow(const FieldLists& lists) override;
    std::int32_t EditRow(std::int32_t id, const FieldLists& lists) override;
    std::int32_t DeleteRow(std::int32_t id) override;
    // The new line's identity becomes the object's ID.
    std::int32_t AddResult(std::int32_t added) override
    {
        if (added > 0) setID(added);
        return added;
    }
    QString PlaceLine(const QString& member) const override;

private:
    enum Column {
        c_ID,
        c_intSerial,
        c_strAbort,
        c_strCode,
        c_strMaster,
        c_strReason,
        c_strRemark,
        c_work_Main_ID,
    };
};

} // namespace records
