#pragma once
// Record class of the customer types (tb_sys_custType) with the discount
// rates that settlement grants: dblTimeDisc on labour, dblRepaDisc on parts.

#include "records/RecordBase.h"

namespace records {

class clsCustType : public RecordBase {
public:
    clsCustType();

    double dblRepaDisc() const { return dblAt(c_dblRepaDisc); }
    void setDblRepaDisc(double value) { setDblAt(c_dblRepaDisc, value); }
    double dblSaleDisc() const { return dblAt(c_dblSaleDisc); }
    void setDblSaleDisc(double value) { setDblAt(c_dblSaleDisc, value); }
    double dblTimeDisc() const { return dblAt(c_dblTimeDisc); }
    void setDblTimeDisc(double value) { setDblAt(c_dblTimeDisc, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strCustType() const { return strAt(c_strCustType); }
    void setStrCustType(const QString& value) { setStrAt(c_strCustType, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

protected:
    // Save(1) answers the object's own ID when the add succeeded (the new
    // row's identity is neither returned nor stored), -1 when it failed.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }

private:
    enum Column {
        c_dblRepaDisc,
        c_dblSaleDisc,
        c_dblTimeDisc,
        c_ID,
        c_strCustType,
        c_strRemark,
    };
};

} // namespace records
