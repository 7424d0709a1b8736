#pragma once
// Record class of the settlement types (tb_sys_settType): the prices and
// rates a repair order is settled with, and the flag of the default type.
// The taxed flag is kept in the text column strIsHavTax ("是" or "否") and
// carried as the Boolean blnIsHaveTax. GetDefault loads the default types
// in place of a load by code. Reports give the fixed place lines shared by
// such classes, GetDefault that of the load by id.

#include "records/RecordBase.h"

namespace records {

class clsSettType : public RecordBase {
public:
    clsSettType();

    double dblPartRate() const { return dblAt(c_dblPartRate); }
    void setDblPartRate(double value) { setDblAt(c_dblPartRate, value); }
    bool blnIsHaveTax() const { return boolAt(c_blnIsHaveTax); }
    void setBlnIsHaveTax(bool value) { setBoolAt(c_blnIsHaveTax, value); }
    double dblSuppRate() const { return dblAt(c_dblSuppRate); }
    void setDblSuppRate(double value) { setDblAt(c_dblSuppRate, value); }
    double dblTaxRate() const { return dblAt(c_dblTaxRate); }
    void setDblTaxRate(double value) { setDblAt(c_dblTaxRate, value); }
    double dblTimePric() const { return dblAt(c_dblTimePric); }
    void setDblTimePric(double value) { setDblAt(c_dblTimePric, value); }
    double dblTimeRate() const { return dblAt(c_dblTimeRate); }
    void setDblTimeRate(double value) { setDblAt(c_dblTimeRate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strIsDefault() const { return strAt(c_strIsDefault); }
    void setStrIsDefault(const QString& value) { setStrAt(c_strIsDefault, value); }
    QString strSettName() const { return strAt(c_strSettName); }
    void setStrSettName(const QString& value) { setStrAt(c_strSettName, value); }

    // The types flagged as default (strIsDefault "是") in ID order, the
    // lowest current; none flagged: RecordCount 0, the properties as they were.
    void GetDefault();
    using RecordBase::GetObjs;

protected:
    // Save(1) answers the object's own ID when the add succeeded, -1 when it failed.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }
    qv::Variant LoadValue(int index, const qv::Variant& raw) const override;
    void AddField(FieldLists& lists, int index) const override;
    QString PlaceLine(const QString& member) const override;

private:
    enum Column {
        c_dblPartRate,
        c_blnIsHaveTax,
        c_dblSuppRate,
        c_dblTaxRate,
        c_dblTimePric,
        c_dblTimeRate,
        c_ID,
        c_strIsDefault,
        c_strSettName,
    };
};

} // namespace records
