/*
 * Declares the class that implements both _QoraDataAccess and _QoraDataCursor on top of
 * qv::ComObject. The library's class table creates it with the module state and hands it out as
 * _QoraDataAccess. queryInterface gives out each interface, and IDispatch, by IID. Late-bound
 * callers reach it through GetIDOfName, which matches a member name to its DISPID ignoring case,
 * and then Invoke.
 */
#pragma once
// The database object: the one gateway of the programs to the database
// file. The instance holds nothing; the connection and the transaction
// flag belong to the thread (every instance of a thread shares them).

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "components/dataaccess/QoraDataCursorInterface.h"
#include "platform/com/ComObject.h"

namespace vkStore {

class QoraDataAccess final : public qv::ComObject<_QoraDataAccess, _QoraDataCursor> {
public:
    // The module state only goes to ComObject; the class declares no fields of its own.
    explicit QoraDataAccess(qv::ModuleState& module) : ComObject(module) {}

    // The bracket flags are thread-local in the .cpp, so StartTrans on one instance can be closed
    // by ExecuteTrans or CancelTrans on another instance of the same thread.
    void StartTrans() override;
    void ExecuteTrans() override;
    void CancelTrans() override;
    bool CreaConnCommon() override;
    qv::ComPtr<qdb::Recordset> CreaRS(const QString& sSqlStr, std::int32_t nRecType, const Params& params) override;
    std::int32_t ExecCommand(const QString& sSql, std::int32_t nCommandType, const Params& params) override;
    qv::ComPtr<qdb::Recordset> ExecCommandRS(qdb::Connection* cnnConnection, const QString& sSql,
                                             std::int32_t nCommandType) override;
    qv::Variant InsertIntoTable(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                const qv::Args& colT) override;
    QString CreateFldSql(const qv::Variant& vVar, std::int32_t nDataType) override;
    qv::Variant UpdateTable(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                            const qv::Args& colT, const QString& sSqlWhere) override;
    std::int32_t GetLastIdentity() override;
    QString GetServerDateTime() override;
    // The cursor members share CreaRS's handling: a box and an empty result when no connection was
    // created or the read throws.
    std::unique_ptr<qdb::RowCursor> CreaCursor(const QString& sSqlStr, const Params& params) override;
    qv::ComPtr<qdb::Recordset> Fetch(qdb::RowCursor& cursor, int maxRows) override;
    std::optional<qdb::TextBlock> FetchTexts(qdb::RowCursor& cursor, int maxRows) override;

    // Late bound, ExecCommandRS, InsertIntoTable and UpdateTable answer DISP_E_TYPEMISMATCH, and a
    // thrown error becomes DISP_E_EXCEPTION with its number and description.
    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;

protected:
    // IDispatch maps to the _QoraDataAccess base; any unknown IID gets nullptr.
    void* queryInterface(const qv::Guid& iid) override;
};

} // namespace vkStore
