#pragma once
// Record class of the worker assignments (tb_work_worker): one worker
// dispatched to one labour line with the hours credited, over its own table
// access clsWorkWkrSQL. GetObjs keeps only rows in use; the add answers a row
// count, so Save(1) answers the object's own ID when a row was inserted
// (-1 when not). blnIsFini is written back as loaded.
// A worker's hours belong to an order in repair or finished (20, 30): a save
// of any mode reads the stored status of the order inside its own bracket
// and, in any other status (settled, handed over) or with the order gone,
// writes nothing, answers -1 and AsRead() names the order's state.

#include "records/RecordBase.h"

namespace records {

class clsWorkWkr : public RecordBase {
public:
    clsWorkWkr();

    // The object's own record set (a second reference, not a copy); none
    // before the first load.
    qv::ComPtr<qdb::Recordset> RecordSet() const { return m_rs; }

    std::int32_t ID() const { return lngAt(c_ID); }
    void setID(std::int32_t value) { setLngAt(c_ID, value); }
    std::int32_t lngSerial() const { return lngAt(c_lngSerial); }
    void setLngSerial(std::int32_t value) { setLngAt(c_lngSerial, value); }
    bool blnIsFini() const { return boolAt(c_blnIsFini); }
    void setBlnIsFini(bool value) { setBoolAt(c_blnIsFini, value); }
    std::int32_t dict_worker_ID() const { return lngAt(c_dict_worker_ID); }
    void setDict_worker_ID(std::int32_t value) { setLngAt(c_dict_worker_ID, value); }
    QString dtmAssign() const { return strAt(c_dtmAssign); }
    void setDtmAssign(const QString& value) { setStrAt(c_dtmAssign, value); }
    QString dtmFinish() const { return strAt(c_dtmFinish); }
    void setDtmFinish(const QString& value) { setStrAt(c_dtmFinish, value); }
    QString strWkrCode() const { return strAt(c_strWkrCode); }
    void setStrWkrCode(const QString& value) { setStrAt(c_strWkrCode, value); }
    QString strWkrName() const { return strAt(c_strWkrName); }
    void setStrWkrName(const QString& value) { setStrAt(c_strWkrName, value); }
    std::int32_t work_item_ID() const { return lngAt(c_work_item_ID); }
    void setWork_item_ID(std::int32_t value) { setLngAt(c_work_item_ID, value); }
    double dblGetTime() const { return dblAt(c_dblGetTime); }
    void setDblGetTime(double value) { setDblAt(c_dblGetTime, value); }
    std::int32_t lngWorkMainID() const { return lngAt(c_lngWorkMainID); }
    void setLngWorkMainID(std::int32_t value) { setLngAt(c_lngWorkMainID, value); }

    using RecordBase::GetObjByCode;
    using RecordBase::GetObjs;

    std::int32_t Save(std::int32_t nSaveMode) override;

    // The states of an order whose workers' hours may change.
    static constexpr std::int32_t InRepair = 20, Finished = 30;
    // The order's stored status allows its workers' hours to change; else
    // refusal names its state (RowAsRead::StoredStateIn).
    static bool OrderTakesHours(std::int32_t workMainId, RowAsRead& refusal);

protected:
    qv::ComPtr<qdb::Recordset> QueryById(std::int32_t id) override;
    qv::ComPtr<qdb::Recordset> QueryByCode(const QString& code) override;
    qv::ComPtr<qdb::Recordset> QueryAll(const QString& where, const qdb::Params& params) override;
    std::int32_t AddRow(const FieldLists& lists) override;
    std::int32_t EditRow(std::int32_t id, const FieldLists& lists) override;
    std::int32_t DeleteRow(std::int32_t id) override;
    // The add answers rows inserted: the object's own ID stands for success.
    std::int32_t AddResult(std::int32_t added) override { return added >= 1 ? ID() : -1; }

private:
    enum Column {
        c_ID,
        c_lngSerial,
        c_blnIsFini,
        c_dict_worker_ID,
        c_dtmAssign,
        c_dtmFinish,
        c_strWkrCode,
        c_strWkrName,
        c_work_item_ID,
        c_dblGetTime,
        c_lngWorkMainID,
    };
};

} // namespace records
