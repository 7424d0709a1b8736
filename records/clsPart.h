/*
 * Gives clsPart typed properties. Each getter or setter passes its Column enumerator to the
 * RecordBase helper that matches the column's type: boolAt for the one Boolean, curAt for the five
 * Currency columns, dblAt for dblRefeDisc, lngAt for the Long columns, and strAt for text and
 * dates.
 */
#pragma once
// Record class of the parts dictionary (tb_dict_part): part number, name,
// type, the make and model it belongs to (by id and as text), unit,
// manufacturer, supply and estimate prices, pinyin code. The make id is read
// and written as sys_Make_ID and shown as the property sys_make_ID.

#include "records/RecordBase.h"

namespace records {

class clsPart : public RecordBase {
public:
    // Each instance takes the shared layout built in clsPart.cpp.
    clsPart();

    // blnUnitNi is the only Boolean column, read through boolAt.
    bool blnUnitNi() const { return boolAt(c_blnUnitNi); }
    void setBlnUnitNi(bool value) { setBoolAt(c_blnUnitNi, value); }
    // Five Currency columns follow, each read as a qv::Currency through curAt.
    qv::Currency curPrice() const { return curAt(c_curPrice); }
    void setCurPrice(qv::Currency value) { setCurAt(c_curPrice, value); }
    qv::Currency curRefeInPric() const { return curAt(c_curRefeInPric); }
    void setCurRefeInPric(qv::Currency value) { setCurAt(c_curRefeInPric, value); }
    qv::Currency curRefeRepaPric() const { return curAt(c_curRefeRepaPric); }
    void setCurRefeRepaPric(qv::Currency value) { setCurAt(c_curRefeRepaPric, value); }
    qv::Currency curRefeSalePric() const { return curAt(c_curRefeSalePric); }
    void setCurRefeSalePric(qv::Currency value) { setCurAt(c_curRefeSalePric, value); }
    qv::Currency curValuPric() const { return curAt(c_curValuPric); }
    void setCurValuPric(qv::Currency value) { setCurAt(c_curValuPric, value); }
    // dblRefeDisc is read as a plain double, not as a Currency.
    double dblRefeDisc() const { return dblAt(c_dblRefeDisc); }
    void setDblRefeDisc(double value) { setDblAt(c_dblRefeDisc, value); }
    // Dates are text, as their String layout entries require.
    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    // ID is enumerator 9 but layout number 0.
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngCrtID() const { return lngAt(c_lngCrtID); }
    void setLngCrtID(std::int32_t value) { setLngAt(c_lngCrtID, value); }
    std::int32_t lngModID() const { return lngAt(c_lngModID); }
    void setLngModID(std::int32_t value) { setLngAt(c_lngModID, value); }
    QString strAbbr() const { return strAt(c_strAbbr); }
    void setStrAbbr(const QString& value) { setStrAt(c_strAbbr, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    // Nothing in this class keeps strMake and strModel in step with sys_make_ID and sys_model_ID;
    // each setter writes only its own slot.
    QString strMake() const { return strAt(c_strMake); }
    void setStrMake(const QString& value) { setStrAt(c_strMake, value); }
    QString strModel() const { return strAt(c_strModel); }
    void setStrModel(const QString& value) { setStrAt(c_strModel, value); }
    QString strName() const { return strAt(c_strName); }
    void setStrName(const QString& value) { setStrAt(c_strName, value); }
    QString strProducer() const { return strAt(c_strProducer); }
    void setStrProducer(const QString& value) { setStrAt(c_strProducer, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    QString strUnit() const { return strAt(c_strUnit); }
    void setStrUnit(const QString& value) { setStrAt(c_strUnit, value); }
    // The property name differs in case from its layout entry, sys_Make_ID; the enumerator follows
    // the property's spelling.
    std::int32_t sys_make_ID() const { return lngAt(c_sys_make_ID); }
    void setSys_make_ID(std::int32_t value) { setLngAt(c_sys_make_ID, value); }
    // sys_model_ID and sys_partType_ID are 32-bit Longs, like ID.
    std::int32_t sys_model_ID() const { return lngAt(c_sys_model_ID); }
    void setSys_model_ID(std::int32_t value) { setLngAt(c_sys_model_ID, value); }
    std::int32_t sys_partType_ID() const { return lngAt(c_sys_partType_ID); }
    void setSys_partType_ID(std::int32_t value) { setLngAt(c_sys_partType_ID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // The enumerators follow the layout's entry order, 0 to 22, so each one is its entry's
    // position in that list. A column added to one list needs the same place in the other.
    enum Column {
        c_blnUnitNi,
        c_curPrice,
        c_curRefeInPric,
        c_curRefeRepaPric,
        c_curRefeSalePric,
        c_curValuPric,
        c_dblRefeDisc,
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_lngCrtID,
        c_lngModID,
        c_strAbbr,
        c_strCode,
        c_strMake,
        c_strModel,
        c_strName,
        c_strProducer,
        c_strRemark,
        c_strUnit,
        c_sys_make_ID,
        c_sys_model_ID,
        c_sys_partType_ID,
    };
};

} // namespace records
