#pragma once
// Record class of the settlements (tb_financy_sett): the frozen amounts of
// one settled repair order, or of one audited sales issue, and the running
// totals of the money received against it. The settled, paid and owed
// amounts (dblSettSum, dblPayed, dblWillPay) are money in spite of their
// prefix, so that receipts taken off the owed amount end at exactly 0;
// dblTimePric is the hour price as a rate. Reports give the fixed place
// lines shared by such classes.

#include "records/RecordBase.h"

namespace records {

class clsFinaSett : public RecordBase {
public:
    clsFinaSett();

    qv::Currency curOtheFee() const { return curAt(c_curOtheFee); }
    void setCurOtheFee(qv::Currency value) { setCurAt(c_curOtheFee, value); }
    qv::Currency curPartDisc() const { return curAt(c_curPartDisc); }
    void setCurPartDisc(qv::Currency value) { setCurAt(c_curPartDisc, value); }
    qv::Currency curPartFee() const { return curAt(c_curPartFee); }
    void setCurPartFee(qv::Currency value) { setCurAt(c_curPartFee, value); }
    qv::Currency curPartMana() const { return curAt(c_curPartMana); }
    void setCurPartMana(qv::Currency value) { setCurAt(c_curPartMana, value); }
    qv::Currency curSuppFee() const { return curAt(c_curSuppFee); }
    void setCurSuppFee(qv::Currency value) { setCurAt(c_curSuppFee, value); }
    qv::Currency curTaxFee() const { return curAt(c_curTaxFee); }
    void setCurTaxFee(qv::Currency value) { setCurAt(c_curTaxFee, value); }
    qv::Currency curTimeDisc() const { return curAt(c_curTimeDisc); }
    void setCurTimeDisc(qv::Currency value) { setCurAt(c_curTimeDisc, value); }
    qv::Currency curTimeFee() const { return curAt(c_curTimeFee); }
    void setCurTimeFee(qv::Currency value) { setCurAt(c_curTimeFee, value); }
    qv::Currency curTimeMana() const { return curAt(c_curTimeMana); }
    void setCurTimeMana(qv::Currency value) { setCurAt(c_curTimeMana, value); }
    qv::Currency dblPayed() const { return curAt(c_dblPayed); }
    void setDblPayed(qv::Currency value) { setCurAt(c_dblPayed, value); }
    qv::Currency dblSettSum() const { return curAt(c_dblSettSum); }
    void setDblSettSum(qv::Currency value) { setCurAt(c_dblSettSum, value); }
    double dblTimePric() const { return dblAt(c_dblTimePric); }
    void setDblTimePric(double value) { setDblAt(c_dblTimePric, value); }
    qv::Currency dblWillPay() const { return curAt(c_dblWillPay); }
    void setDblWillPay(qv::Currency value) { setCurAt(c_dblWillPay, value); }
    QString dtmSettTime() const { return strAt(c_dtmSettTime); }
    void setDtmSettTime(const QString& value) { setStrAt(c_dtmSettTime, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    QString strCustom() const { return strAt(c_strCustom); }
    void setStrCustom(const QString& value) { setStrAt(c_strCustom, value); }
    QString strSettNumb() const { return strAt(c_strSettNumb); }
    void setStrSettNumb(const QString& value) { setStrAt(c_strSettNumb, value); }
    QString strSettType() const { return strAt(c_strSettType); }
    void setStrSettType(const QString& value) { setStrAt(c_strSettType, value); }
    QString strUser() const { return strAt(c_strUser); }
    void setStrUser(const QString& value) { setStrAt(c_strUser, value); }
    std::int32_t work_Main_ID() const { return lngAt(c_work_Main_ID); }
    void setWork_Main_ID(std::int32_t value) { setLngAt(c_work_Main_ID, value); }
    std::int16_t intItemPayType() const { return intAt(c_intItemPayType); }
    void setIntItemPayType(std::int16_t value) { setIntAt(c_intItemPayType, value); }
    std::int32_t lngSettTypeID() const { return lngAt(c_lngSettTypeID); }
    void setLngSettTypeID(std::int32_t value) { setLngAt(c_lngSettTypeID, value); }
    std::int32_t lngUserID() const { return lngAt(c_lngUserID); }
    void setLngUserID(std::int32_t value) { setLngAt(c_lngUserID, value); }

    // The table has no code column: no statement runs, and the object is
    // left without rows, its properties as they were.
    void GetObjByCode(const QString& sCode);
    using RecordBase::GetObjs;

protected:
    QString PlaceLine(const QString& member) const override { return FixedPlaceLine(member); }

private:
    enum Column {
        c_curOtheFee,
        c_curPartDisc,
        c_curPartFee,
        c_curPartMana,
        c_curSuppFee,
        c_curTaxFee,
        c_curTimeDisc,
        c_curTimeFee,
        c_curTimeMana,
        c_dblPayed,
        c_dblSettSum,
        c_dblTimePric,
        c_dblWillPay,
        c_dtmSettTime,
        c_ID,
        c_strCustom,
        c_strSettNumb,
        c_strSettType,
        c_strUser,
        c_work_Main_ID,
        c_intItemPayType,
        c_lngSettTypeID,
        c_lngUserID,
    };
};

} // namespace records
