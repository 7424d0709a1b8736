/*
 * Declares clsDepot, whose getters and setters reach each depot column through RecordBase by its
 * index in the Column enum. The lookup by code and the full list come from RecordBase unchanged.
 */
#pragma once
// Record class of the depots (tb_sys_Depot): open accounting period, mark-up
// rates, default stock limits and the default-depot flag ("是" / "否").
// lngDefaMax and lngDefaMin are Doubles despite their prefix: the limits
// keep their decimals.

#include "records/RecordBase.h"

namespace records {

class clsDepot : public RecordBase {
public:
    clsDepot();

    // The rates are plain Doubles, not Currency amounts.
    double dblRepaRate() const { return dblAt(c_dblRepaRate); }
    void setDblRepaRate(double value) { setDblAt(c_dblRepaRate, value); }
    double dblSaleRate() const { return dblAt(c_dblSaleRate); }
    void setDblSaleRate(double value) { setDblAt(c_dblSaleRate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    // Two 16-bit values that together mark the open period; a four-digit year fits within their
    // range.
    std::int16_t intCurrMont() const { return intAt(c_intCurrMont); }
    void setIntCurrMont(std::int16_t value) { setIntAt(c_intCurrMont, value); }
    std::int16_t intCurrYear() const { return intAt(c_intCurrYear); }
    void setIntCurrYear(std::int16_t value) { setIntAt(c_intCurrYear, value); }
    double lngDefaMax() const { return dblAt(c_lngDefaMax); }
    void setLngDefaMax(double value) { setDblAt(c_lngDefaMax, value); }
    double lngDefaMin() const { return dblAt(c_lngDefaMin); }
    void setLngDefaMin(double value) { setDblAt(c_lngDefaMin, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strDepot() const { return strAt(c_strDepot); }
    void setStrDepot(const QString& value) { setStrAt(c_strDepot, value); }
    // A text column rather than a boolean; no accessor here checks that the value is one of the
    // two marks.
    QString strIsDefault() const { return strAt(c_strIsDefault); }
    void setStrIsDefault(const QString& value) { setStrAt(c_strIsDefault, value); }
    QString strMaster() const { return strAt(c_strMaster); }
    void setStrMaster(const QString& value) { setStrAt(c_strMaster, value); }
    QString strPlace() const { return strAt(c_strPlace); }
    void setStrPlace(const QString& value) { setStrAt(c_strPlace, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // Accessor indexes in the order of kLayout in clsDepot.cpp: c_ID is 2 and c_strRemark is 12,
    // so a new column takes the same place in both.
    enum Column {
        c_dblRepaRate,
        c_dblSaleRate,
        c_ID,
        c_intCurrMont,
        c_intCurrYear,
        c_lngDefaMax,
        c_lngDefaMin,
        c_strCode,
        c_strDepot,
        c_strIsDefault,
        c_strMaster,
        c_strPlace,
        c_strRemark,
    };
};

} // namespace records
