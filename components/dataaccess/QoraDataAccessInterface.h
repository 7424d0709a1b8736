#pragma once
// What callers of the database component bind to: its identity, its
// enumerations and the dual interface _QoraDataAccess (early bound in slot
// order, or late bound through IDispatch by the DISPIDs below). Callers
// create it with qv::com::Create<vkStore::_QoraDataAccess>(
// vkStore::CLSID_QoraDataAccess, vkStore::IID__QoraDataAccess).
//
// All instances on one thread share one connection and one transaction
// flag. Members that report their own failures show a box through the
// message box component and return their sentinel (false, none, -1, "");
// StartTrans, ExecuteTrans, CancelTrans, GetLastIdentity and the three
// text builders let a failure reach the caller: early bound, as a thrown
// qv::ValueError (number and description); late bound, as DISP_E_EXCEPTION.
// StartTrans shows the engine's own refusal (another program writing past
// the wait) itself: the bracket then stands, and refuses every statement.
//
// Values that come from outside (typed, read back) travel as bound
// parameters: each ? in the statement takes the next value of `params`.

#include "platform/com/Dispatch.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qdb {
class Connection;
}

namespace vkStore {

inline const qv::Guid CLSID_QoraDataAccess = qv::Guid::parse(u"{C11598A6-4A14-46CB-BF5C-203F63205B3E}");
inline const qv::Guid IID__QoraDataAccess = qv::Guid::parse(u"{FBF168ED-5379-4FD3-867D-145484A41EBC}");
inline const QString ProgId_QoraDataAccess = QStringLiteral("vkStore.QoraDataAccess");

inline const qv::Guid GUID_WwCommandType = qv::Guid::parse(u"{FA0FABE7-BA62-498F-B11F-91F1851D4289}");
enum WwCommandType : std::int32_t {
    WwCmdText = 1,
    WwCmdStoredProc = 2,
};

inline const qv::Guid GUID_WwRecordSetType = qv::Guid::parse(u"{8764CC46-1068-414B-876C-786393FA20EF}");
enum WwRecordSetType : std::int32_t {
    WwForwardReadOnly = 0,
    WwStaticReadOnly = 1,
    WwDynamicOptimistic = 2,
};

inline const qv::Guid GUID_WwDataType = qv::Guid::parse(u"{49436520-2F2D-46E0-A8ED-E35F13623B3E}");
enum WwDataType : std::int32_t {
    WwText = 1,
    WwFloat = 2,
    WwLong = 3,
    WwLogic = 10,
    WwDateTime = 20,
};

inline constexpr qv::DispId DISPID_StartTrans = 0x6003000C;
inline constexpr qv::DispId DISPID_ExecuteTrans = 0x6003000D;
inline constexpr qv::DispId DISPID_CancelTrans = 0x6003000E;
inline constexpr qv::DispId DISPID_CreaConnCommon = 0x6003000F;
inline constexpr qv::DispId DISPID_CreaRS = 0x60030010;
inline constexpr qv::DispId DISPID_ExecCommand = 0x60030011;
inline constexpr qv::DispId DISPID_ExecCommandRS = 0x60030012;
inline constexpr qv::DispId DISPID_InsertIntoTable = 0x60030013;
inline constexpr qv::DispId DISPID_CreateFldSql = 0x60030014;
inline constexpr qv::DispId DISPID_UpdateTable = 0x60030015;
inline constexpr qv::DispId DISPID_GetLastIdentity = 0x60030016;
inline constexpr qv::DispId DISPID_GetServerDateTime = 0x60030017;

using Params = std::vector<qv::Variant>;

class _QoraDataAccess : public qv::IDispatch {
public:
    // 1-3: the transaction bracket of one unit of work. It takes the
    // database's write lock as it begins, waiting for another program's
    // write as any statement does. A second StartTrans rolls the pending
    // bracket back; ExecuteTrans commits and CancelTrans rolls back, each
    // only when a bracket is pending. A commit that fails is rolled back at
    // once and told in one box naming the cause; its error then goes on to
    // the caller, whose own failure messages are left out (qdb::BusyTold).
    virtual void StartTrans() = 0;
    virtual void ExecuteTrans() = 0;
    virtual void CancelTrans() = 0;
    // 4: opens the database; true when the connection is open.
    virtual bool CreaConnCommon() = 0;
    // 5: a client-side copy of the statement's rows, or none after a box.
    virtual qv::ComPtr<qdb::Recordset> CreaRS(const QString& sSqlStr, std::int32_t nRecType,
                                              const Params& params = {}) = 0;
    // 6: runs one statement in a transaction of its own (one level inside a
    // pending bracket); the rows affected, or -1 after rolling that level back.
    virtual std::int32_t ExecCommand(const QString& sSql, std::int32_t nCommandType = WwCmdText,
                                     const Params& params = {}) = 0;
    // 7: runs a statement on another connection, without a transaction.
    virtual qv::ComPtr<qdb::Recordset> ExecCommandRS(qdb::Connection* cnnConnection, const QString& sSql,
                                                     std::int32_t nCommandType = WwCmdText) = 0;
    // 8: "Insert Into t(c1,c2) Values(v1,v2) " from names, values and value kinds.
    virtual qv::Variant InsertIntoTable(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                        const qv::Args& colT) = 0;
    // 9: one value as SQL text of its kind, followed by ",".
    virtual QString CreateFldSql(const qv::Variant& vVar, std::int32_t nDataType) = 0;
    // 10: "Update t Set c1=v1,c2=v2 Where <sSqlWhere>".
    virtual qv::Variant UpdateTable(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                    const qv::Args& colT, const QString& sSqlWhere) = 0;
    // 11: the identity of the last row inserted on the connection; 0 before any.
    virtual std::int32_t GetLastIdentity() = 0;
    // 12: the database's date and time as "YYYY-MM-DD HH:MM:SS", or "".
    virtual QString GetServerDateTime() = 0;
};

} // namespace vkStore
