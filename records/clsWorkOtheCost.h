#pragma once
// Record class of the other costs of a repair order (tb_Work_OtheCost):
// code, name and amount copied from the other-cost dictionary, with a line
// number. lngOtherID is loaded and written with the row; nothing sets it.

#include "records/RecordBase.h"

namespace records {

class clsWorkOtheCost : public RecordBase {
public:
    clsWorkOtheCost();

    // m_rec: the object's record set itself (not a copy); assigning it
    // replaces the set without refreshing RecordCount or the properties.
    qv::ComPtr<qdb::Recordset> m_rec() const { return m_rs; }
    void set_m_rec(qv::ComPtr<qdb::Recordset> value) { m_rs = std::move(value); }

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    qv::Currency curSum() const { return curAt(c_curSum); }
    void setCurSum(qv::Currency value) { setCurAt(c_curSum, value); }
    std::int16_t intSerial() const { return intAt(c_intSerial); }
    void setIntSerial(std::int16_t value) { setIntAt(c_intSerial, value); }
    std::int32_t lngOtherID() const { return lngAt(c_lngOtherID); }
    void setLngOtherID(std::int32_t value) { setLngAt(c_lngOtherID, value); }
    std::int32_t lngWorkMainID() const { return lngAt(c_lngWorkMainID); }
    void setLngWorkMainID(std::int32_t value) { setLngAt(c_lngWorkMainID, value); }
    QString strOtheCost() const { return strAt(c_strOtheCost); }
    void setStrOtheCost(const QString& value) { setStrAt(c_strOtheCost, value); }
    QString strOtheCostCode() const { return strAt(c_strOtheCostCode); }
    void setStrOtheCostCode(const QString& value) { setStrAt(c_strOtheCostCode, value); }

    // Loads every charge of one order into the object (the first in the
    // properties) and returns a second, independent copy of them; none
    // after its own report (warning style) when the query failed.
    qv::ComPtr<qdb::Recordset> GetObjsByWorkMainID(std::int32_t nWorkMainId);

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    enum Column {
        c_ID,
        c_curSum,
        c_intSerial,
        c_lngOtherID,
        c_lngWorkMainID,
        c_strOtheCost,
        c_strOtheCostCode,
    };
};

} // namespace records
