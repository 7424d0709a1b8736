#pragma once
// Record class of the invoice kinds (tb_sys_Invoice), each with the tax
// rate that a stock document of that kind takes.

#include "records/RecordBase.h"

namespace records {

class clsInvoice : public RecordBase {
public:
    clsInvoice();

    double dblTaxRate() const { return dblAt(c_dblTaxRate); }
    void setDblTaxRate(double value) { setDblAt(c_dblTaxRate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strName() const { return strAt(c_strName); }
    void setStrName(const QString& value) { setStrAt(c_strName, value); }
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
        c_dblTaxRate,
        c_ID,
        c_strCode,
        c_strName,
        c_strRemark,
    };
};

} // namespace records
