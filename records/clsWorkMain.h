#pragma once
// Record class of the repair order (tb_Work_Main), the header of one repair
// job from reception to hand-over, over its own table access clsWorkMainSQL.
// Save(1) stores the new order's identity in ID and answers it, so the
// order's lines can be keyed by it and later saves address the new row.
// intStatus: 10 diagnosis, 20 in repair, 30 finished, 40 settled, 60 handed
// over. A save writes every column from the object's values: the last save
// of an order wins. The entries whose names the order copies are named by
// ID beside the text (sys_RepaType_ID, sys_user_ID, lngClieTypeId,
// lngModelID, lngMakeID, lngColorID). Saving mode 3 deletes the order row only.

#include "records/RecordBase.h"
#include "platform/value/ValueRules.h"

namespace records {

class clsWorkMain : public RecordBase {
public:
    clsWorkMain();

    // The status takes and gives a 32-bit number and keeps a 16-bit one:
    // a value outside -32768..32767 is an overflow error that reaches the
    // caller and keeps the old status.
    std::int32_t intStatus() const { return intAt(c_intStatus); }
    void setIntStatus(std::int32_t value) { setIntAt(c_intStatus, qv::CInt(value)); }

    std::int32_t client_auto_ID() const { return lngAt(c_client_auto_ID); }
    void setClient_auto_ID(std::int32_t value) { setLngAt(c_client_auto_ID, value); }
    std::int32_t client_owner_ID() const { return lngAt(c_client_owner_ID); }
    void setClient_owner_ID(std::int32_t value) { setLngAt(c_client_owner_ID, value); }
    QString dtmAccept() const { return strAt(c_dtmAccept); }
    void setDtmAccept(const QString& value) { setStrAt(c_dtmAccept, value); }
    QString dtmFinish() const { return strAt(c_dtmFinish); }
    void setDtmFinish(const QString& value) { setStrAt(c_dtmFinish, value); }
    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngMileage() const { return lngAt(c_lngMileage); }
    void setLngMileage(std::int32_t value) { setLngAt(c_lngMileage, value); }
    QString strAddress() const { return strAt(c_strAddress); }
    void setStrAddress(const QString& value) { setStrAt(c_strAddress, value); }
    QString strColor() const { return strAt(c_strColor); }
    void setStrColor(const QString& value) { setStrAt(c_strColor, value); }
    QString strCustom() const { return strAt(c_strCustom); }
    void setStrCustom(const QString& value) { setStrAt(c_strCustom, value); }
    QString strEngine() const { return strAt(c_strEngine); }
    void setStrEngine(const QString& value) { setStrAt(c_strEngine, value); }
    QString strRepaType() const { return strAt(c_strRepaType); }
    void setStrRepaType(const QString& value) { setStrAt(c_strRepaType, value); }
    QString strLicense() const { return strAt(c_strLicense); }
    void setStrLicense(const QString& value) { setStrAt(c_strLicense, value); }
    QString strMake() const { return strAt(c_strMake); }
    void setStrMake(const QString& value) { setStrAt(c_strMake, value); }
    QString strModel() const { return strAt(c_strModel); }
    void setStrModel(const QString& value) { setStrAt(c_strModel, value); }
    QString strModeYear() const { return strAt(c_strModeYear); }
    void setStrModeYear(const QString& value) { setStrAt(c_strModeYear, value); }
    QString strPhone() const { return strAt(c_strPhone); }
    void setStrPhone(const QString& value) { setStrAt(c_strPhone, value); }
    QString strRemark() const { return strAt(c_strRemark); }
    void setStrRemark(const QString& value) { setStrAt(c_strRemark, value); }
    QString strAccepter() const { return strAt(c_strAccepter); }
    void setStrAccepter(const QString& value) { setStrAt(c_strAccepter, value); }
    QString strVin() const { return strAt(c_strVin); }
    void setStrVin(const QString& value) { setStrAt(c_strVin, value); }
    QString strWorkNumb() const { return strAt(c_strWorkNumb); }
    void setStrWorkNumb(const QString& value) { setStrAt(c_strWorkNumb, value); }
    std::int32_t sys_RepaType_ID() const { return lngAt(c_sys_RepaType_ID); }
    void setSys_RepaType_ID(std::int32_t value) { setLngAt(c_sys_RepaType_ID, value); }
    std::int32_t sys_user_ID() const { return lngAt(c_sys_user_ID); }
    void setSys_user_ID(std::int32_t value) { setLngAt(c_sys_user_ID, value); }
    qv::Currency curValue() const { return curAt(c_curValue); }
    void setCurValue(qv::Currency value) { setCurAt(c_curValue, value); }
    QString strLinkMan() const { return strAt(c_strLinkMan); }
    void setStrLinkMan(const QString& value) { setStrAt(c_strLinkMan, value); }
    QString strClieType() const { return strAt(c_strClieType); }
    void setStrClieType(const QString& value) { setStrAt(c_strClieType, value); }
    std::int32_t lngClieTypeId() const { return lngAt(c_lngClieTypeId); }
    void setLngClieTypeId(std::int32_t value) { setLngAt(c_lngClieTypeId, value); }
    QString strBussNo() const { return strAt(c_strBussNo); }
    void setStrBussNo(const QString& value) { setStrAt(c_strBussNo, value); }
    // The model, make and colour the texts were copied from; 0 leaves the
    // database to find the entry by the text.
    std::int32_t lngModelID() const { return lngAt(c_lngModelID); }
    void setLngModelID(std::int32_t value) { setLngAt(c_lngModelID, value); }
    std::int32_t lngMakeID() const { return lngAt(c_lngMakeID); }
    void setLngMakeID(std::int32_t value) { setLngAt(c_lngMakeID, value); }
    std::int32_t lngColorID() const { return lngAt(c_lngColorID); }
    void setLngColorID(std::int32_t value) { setLngAt(c_lngColorID, value); }

protected:
    qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id) override;
    std::int32_t AddRow(const FieldLists& lists) override;
    std::int32_t EditRow(std::int32_t id, const FieldLists& lists) override;
    std::int32_t DeleteRow(std::int32_t id) override;
    // The new order's identity becomes the object's ID.
    std::int32_t AddResult(std::int32_t added) override
    {
        if (added > 0) setID(added);
        return added;
    }

private:
    enum Column {
        c_client_auto_ID,
        c_client_owner_ID,
        c_dtmAccept,
        c_dtmFinish,
        c_ID,
        c_lngMileage,
        c_strAddress,
        c_strColor,
        c_strCustom,
        c_strEngine,
        c_strRepaType,
        c_strLicense,
        c_strMake,
        c_strModel,
        c_strModeYear,
        c_strPhone,
        c_strRemark,
        c_strAccepter,
        c_strVin,
        c_strWorkNumb,
        c_sys_RepaType_ID,
        c_sys_user_ID,
        c_curValue,
        c_intStatus,
        c_strLinkMan,
        c_strClieType,
        c_lngClieTypeId,
        c_strBussNo,
        c_lngModelID,
        c_lngMakeID,
        c_lngColorID,
    };
};

} // namespace records
