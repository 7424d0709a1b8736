#pragma once
// Record class of the parts issued to a repair order (tb_work_part), net of
// returns. Stock posting writes the rows by its own statements; the class
// reads them. strUnit is a column of the table that the class does not map:
// GetObjsByWorkMainID hands it on in its record set.

#include "records/RecordBase.h"

namespace records {

class clsWorkPart : public RecordBase {
public:
    clsWorkPart();

    qv::Currency curSum() const { return curAt(c_curSum); }
    void setCurSum(qv::Currency value) { setCurAt(c_curSum, value); }
    double dblAmount() const { return dblAt(c_dblAmount); }
    void setDblAmount(double value) { setDblAt(c_dblAmount, value); }
    std::int32_t dict_part_ID() const { return lngAt(c_dict_part_ID); }
    void setDict_part_ID(std::int32_t value) { setLngAt(c_dict_part_ID, value); }
    std::int32_t lngWorkMainID() const { return lngAt(c_lngWorkMainID); }
    void setLngWorkMainID(std::int32_t value) { setLngAt(c_lngWorkMainID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strPartName() const { return strAt(c_strPartName); }
    void setStrPartName(const QString& value) { setStrAt(c_strPartName, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }

    // Every part of one order as a record set of its own (the set that the
    // database object returned, unsorted); the object itself is untouched.
    // None when the query failed (the database object has shown why).
    qv::ComPtr<qdb::Recordset> GetObjsByWorkMainID(std::int32_t nWorkMainId);

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

protected:
    // Save(1) answers the object's own ID when the add succeeded (the new
    // row's identity is neither returned nor stored), -1 when it failed.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }

private:
    enum Column {
        c_curSum,
        c_dblAmount,
        c_dict_part_ID,
        c_lngWorkMainID,
        c_strCode,
        c_strPartName,
        c_ID,
    };
};

} // namespace records
