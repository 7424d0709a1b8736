/*
 * Gives clsModel typed properties: each getter or setter passes its Column enumerator to lngAt or
 * strAt, the two helpers its Long and String columns need. The two dates are text, and sys_make_ID
 * holds a make's ID as a 32-bit integer.
 */
#pragma once
// Record class of the vehicle models (tb_sys_model), each of one make
// (sys_make_ID).

#include "records/RecordBase.h"

namespace records {

class clsModel : public RecordBase {
public:
    clsModel();

    QString dtmCrtDate() const { return strAt(c_dtmCrtDate); }
    void setDtmCrtDate(const QString& value) { setStrAt(c_dtmCrtDate, value); }
    QString dtmModDate() const { return strAt(c_dtmModDate); }
    void setDtmModDate(const QString& value) { setStrAt(c_dtmModDate, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngCrtID() const { return lngAt(c_lngCrtID); }
    void setLngCrtID(std::int32_t value) { setLngAt(c_lngCrtID, value); }
    std::int32_t lngModID() const { return lngAt(c_lngModID); }
    void setLngModID(std::int32_t value) { setLngAt(c_lngModID, value); }
    QString strCode() const { return strAt(c_strCode); }
    void setStrCode(const QString& value) { setStrAt(c_strCode, value); }
    QString strModel() const { return strAt(c_strModel); }
    void setStrModel(const QString& value) { setStrAt(c_strModel, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    // sys_make_ID is a 32-bit Long like ID; nothing in this class checks it against tb_sys_make.
    std::int32_t sys_make_ID() const { return lngAt(c_sys_make_ID); }
    void setSys_make_ID(std::int32_t value) { setLngAt(c_sys_make_ID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

private:
    // The enumerators run in the layout's entry order, so c_ID is 2 while ID's layout number is 0.
    enum Column {
        c_dtmCrtDate,
        c_dtmModDate,
        c_ID,
        c_lngCrtID,
        c_lngModID,
        c_strCode,
        c_strModel,
        c_strRemark,
        c_sys_make_ID,
    };
};

} // namespace records
