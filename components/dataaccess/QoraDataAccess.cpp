#include "components/dataaccess/QoraDataAccess.h"

#include "components/dataaccess/modCommon.h"
#include "platform/com/ComModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"
#include "platform/db/Schema.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"

#include <memory>

namespace vkStore {

namespace {

// The connection and the bracket flag of this thread, shared by every
// instance on it.
struct SharedState {
    std::shared_ptr<qdb::Connection> connection;
    // True from the first CreaConnCommon on, opened or not: a failed open
    // leaves a connection that refuses every statement, which is not the
    // same as having none.
    bool created = false;
    bool inTrans = false;
    // The pending bracket could not take the write lock as it began.
    bool neverBegun = false;
};

thread_local SharedState g;

// While a connection is held the library stays loaded: unloading it would
// drop the connection and a pending bracket with it.
void holdLibrary()
{
    static thread_local bool held = false;
    if (!held) {
        ++qv::com::ThisModule().locks;
        held = true;
    }
}

const QString CrLf = QStringLiteral("\r\n");

struct ErrorText {
    int number = 0;
    QString description;
    QString engineText;   // an engine error's own text, shown on the box's detail line
};

ErrorText errorOf(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const qdb::DbError*>(&e)) {
        const bool own = db->engineText() == db->description();
        return {db->number(), db->description(), own ? QString() : db->engineText()};
    }
    if (const auto* value = dynamic_cast<const qv::ValueError*>(&e)) return {value->number(), value->description(), {}};
    if (const auto* dispatch = dynamic_cast<const qv::DispatchError*>(&e))
        return {dispatch->info().number, dispatch->info().description, {}};
    return {5, QString::fromUtf8(e.what()), {}};
}

// "message", then "错误号:" n, "错误描述:" text and the place line.
QString errorReport(const QString& message, const ErrorText& error, const QString& place)
{
    return message + CrLf + QStringLiteral("错误号:") + QString::number(error.number) + CrLf
        + QStringLiteral("错误描述:") + error.description + CrLf + place;
}

// The error box of a member: its report, with the engine's own text on the
// detail line when the description is the user's-language one.
void showError(const QString& message, const std::exception& e, const QString& place, std::int32_t style)
{
    // A busy database is one plain message, whatever failed after it.
    if (qdb::BusyTold()) return;
    // Called while its exception is handled.
    if (qdb::TellBusyOnce(std::current_exception(), [](const QString& text) { modCommon::ShowMessage(text, 48); }))
        return;
    const ErrorText error = errorOf(e);
    modCommon::ShowMessage(errorReport(message, error, place), style, QString(), error.engineText);
    // A full or failing disk has undone the whole unit of work (the data
    // layer rolls it back as it fails): this box says why, and the callers'
    // own failure messages that follow are left out.
    if (qdb::StorageFailure(std::current_exception())) qdb::NoteFailureTold();
}

[[noreturn]] void noObject()
{
    throw qv::ValueError(91, QStringLiteral("对象变量或 With 块变量未设置"));
}

[[noreturn]] void notOpen()
{
    throw qdb::DbError(qdb::ErrNotOpen, QStringLiteral("连接无法用于执行此操作。在此上下文中它可能已被关闭或无效。"));
}

qdb::Connection& connection()
{
    if (!g.created) noObject();
    if (!g.connection) notOpen();
    return *g.connection;
}

} // namespace

void* QoraDataAccess::queryInterface(const qv::Guid& iid)
{
    if (iid == IID__QoraDataAccess || iid == qv::IID_IDispatch) return static_cast<_QoraDataAccess*>(this);
    if (iid == IID__QoraDataCursor) return static_cast<_QoraDataCursor*>(this);
    return nullptr;
}

// ---- transactions ---------------------------------------------------------

void QoraDataAccess::StartTrans()
{
    auto& cnn = connection();
    if (g.inTrans) {
        if (cnn.InTransaction()) cnn.Rollback();
        g.inTrans = false;
        g.neverBegun = false;
    }
    try {
        // The write lock first: another program's write is waited for here.
        cnn.Begin();
    } catch (const std::exception& e) {
        // Not to be had (another program writes on past the wait): said once,
        // and the bracket stands as one the engine has rolled back, so that
        // each of its statements is refused and none commits on its own.
        showError(QStringLiteral("开始事务时出错。"), e, QStringLiteral("In: cGlobalSQL.StartTrans()"), 48);
        g.neverBegun = true;
    }
    g.inTrans = true;
}

void QoraDataAccess::ExecuteTrans()
{
    if (!g.inTrans) return;
    // The bracket is over before the commit returns: the messages kept
    // while it held the write lock are shown from within it.
    const bool begun = !g.neverBegun;
    g.inTrans = false;
    g.neverBegun = false;
    // A bracket that never began wrote nothing: each statement was refused.
    if (!begun) return;
    try {
        connection().Commit();
    } catch (const std::exception& e) {
        // Rolled back by the connection as it failed, the write lock let go:
        // said here, once, naming the cause; the caller's own messages after
        // it are left out, and the failure goes on to end its action.
        showError(QStringLiteral("提交事务时出错，本次操作的数据都没有保存。"), e,
                  QStringLiteral("In: cGlobalSQL.ExecuteTrans()"), 48);
        qdb::NoteFailureTold();
        throw;
    }
}

void QoraDataAccess::CancelTrans()
{
    if (!g.inTrans) return;
    auto& cnn = connection();
    // Over before the rollback returns, as for a commit.
    g.inTrans = false;
    g.neverBegun = false;
    // The engine or the connection may already have rolled the bracket back
    // (a full disk, say); the connection then only closes it.
    try {
        cnn.Rollback();
    } catch (...) {
        g.inTrans = cnn.InTransaction();
        throw;
    }
}

// ---- connection ---------------------------------------------------------------

bool QoraDataAccess::CreaConnCommon()
{
    g.connection.reset();
    g.created = true;
    try {
        g.connection = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
        // The program's messages wait while this connection holds the write lock.
        g.connection->KeepMessagesWhileWriting();
        holdLibrary();
        // A file of an earlier build has just been brought up to date: said once.
        if (const auto upgrade = qdb::TakeSchemaUpgrade())
            modCommon::ShowMessage(qdb::SchemaUpgradeText(*upgrade), 64);
        return true;
    } catch (const std::exception& e) {
        showError(QStringLiteral("创建数据连接失败，请检查！"), e, QStringLiteral("In: cGlobalSQL.CreaConnCommon()"), 16);
        return false;
    }
}

// ---- statements -------------------------------------------------------------

namespace {

// A read of CreaRS or CreaCursor: without a connection, or when the
// statement fails, the box and nothing read.
template <class Read>
auto ReadOrBox(Read&& read) -> decltype(read())
{
    if (!g.created) {
        modCommon::ShowMessage(QStringLiteral("数据连结尚未有建立，请检查。"), 48);
        return {};
    }
    try {
        if (!g.connection) notOpen();
        return read();
    } catch (const std::exception& e) {
        showError(QStringLiteral("创建结果集时出现错误，请密切注意下一个将要出现的对话框中的提示。"), e,
                  QStringLiteral("In: cGlobalSQL.CreaRS()"), 48);
        return {};
    }
}

} // namespace

qv::ComPtr<qdb::Recordset> QoraDataAccess::CreaRS(const QString& sSqlStr, std::int32_t nRecType, const Params& params)
{
    return ReadOrBox([&] {
        if (nRecType < WwForwardReadOnly || nRecType > WwDynamicOptimistic)
            throw qdb::DbError(qdb::ErrNotSupported, QStringLiteral("对象或提供者不能执行所需的操作。"));
        return g.connection->Query(sSqlStr, static_cast<qdb::RecordsetKind>(nRecType), params);
    });
}

std::unique_ptr<qdb::RowCursor> QoraDataAccess::CreaCursor(const QString& sSqlStr, const Params& params)
{
    return ReadOrBox([&] { return std::make_unique<qdb::RowCursor>(g.connection, sSqlStr, params); });
}

qv::ComPtr<qdb::Recordset> QoraDataAccess::Fetch(qdb::RowCursor& cursor, int maxRows)
{
    return ReadOrBox([&] { return cursor.Fetch(maxRows); });
}

std::optional<qdb::TextBlock> QoraDataAccess::FetchTexts(qdb::RowCursor& cursor, int maxRows)
{
    return ReadOrBox([&] { return std::optional<qdb::TextBlock>(cursor.FetchTexts(maxRows)); });
}

std::int32_t QoraDataAccess::ExecCommand(const QString& sSql, std::int32_t, const Params& params)
{
    // Without a connection the command's own transaction cannot begin, and
    // that failure is the caller's.
    auto& cnn = connection();
    // Each statement is its own nested level: the engine undoes all of a
    // failed statement and keeps the earlier work of a pending bracket (its
    // statement journal), and outside a bracket a statement commits alone.
    // A savepoint per statement would give the same and cost a journalled,
    // encrypted copy of every page the statement touches.
    try {
        // A bracket the engine has already rolled back (a full disk, say)
        // must not let this statement commit on its own.
        if (g.inTrans && !cnn.InTransaction())
            throw qdb::DbError(qdb::ErrNotSupported, QStringLiteral("事务已被数据库回滚"));
        return cnn.Execute(sSql, params);
    } catch (const std::exception& e) {
        showError(QStringLiteral("执行命令时出错。"), e, QStringLiteral("In: cGlobalSQL.ExecCommand()"), 48);
        return -1;
    }
}

qv::ComPtr<qdb::Recordset> QoraDataAccess::ExecCommandRS(qdb::Connection* cnnConnection, const QString& sSql,
                                                         std::int32_t)
{
    try {
        if (!cnnConnection) noObject();
        return cnnConnection->Query(sSql, qdb::RecordsetKind::StaticReadOnly);
    } catch (const std::exception& e) {
        showError(QStringLiteral("执行命令时出错。"), e, QStringLiteral("In: cGlobalSQL.ExecCommandRS()"), 48);
        return {};
    }
}

// ---- text builders ------------------------------------------------------------

QString QoraDataAccess::CreateFldSql(const qv::Variant& vVar, std::int32_t nDataType)
{
    switch (nDataType) {
    case WwText: {
        // A quote inside the value is doubled so that the value stays one literal.
        QString text = vVar.toTextOrEmpty();
        text.replace(u'\'', QStringLiteral("''"));
        return u'\'' + text + QStringLiteral("',");
    }
    case WwFloat:
    case WwLong: return qv::FormatGeneral(qv::Val(vVar.toText())) + u',';
    case WwLogic: return vVar.toBool() ? QStringLiteral("True,") : QStringLiteral("False,");
    case WwDateTime: {
        const QString text = vVar.toTextOrEmpty();
        if (text.trimmed().isEmpty()) return QStringLiteral("'',");
        std::optional<QDateTime> when;
        if (vVar.type() == qv::VarType::Date) when = vVar.toDate();
        else when = qv::ParseDate(text);
        if (!when) {
            modCommon::ShowMessage(text + QStringLiteral("不是一个合理的日期表达。"), 64);
            return QString();
        }
        return u'\'' + qv::DateTimeText(*when) + QStringLiteral("',");
    }
    default: return QString();
    }
}

namespace {

// Entry i of the three lists as one "value," fragment; a missing entry or a
// value that comes back without a fragment refuses the statement.
QString fragment(_QoraDataAccess& self, const QStringList& colF, const qv::Args& colV, const qv::Args& colT,
                 qsizetype i)
{
    if (i >= static_cast<qsizetype>(colV.size()) || i >= static_cast<qsizetype>(colT.size()))
        throw qv::ValueError(qdb::ErrSubscript, QStringLiteral("下标越界"));
    const QString text = self.CreateFldSql(colV[std::size_t(i)], colT[std::size_t(i)].toLong());
    if (text.isEmpty())
        throw qv::ValueError(qdb::ErrInvalidCall,
                             QStringLiteral("无效的过程调用或参数：字段 ") + colF[i] + QStringLiteral(" 的值无法写入语句"));
    return text;
}

[[noreturn]] void emptyLists()
{
    throw qv::ValueError(qdb::ErrInvalidCall, QStringLiteral("无效的过程调用或参数"));
}

} // namespace

qv::Variant QoraDataAccess::InsertIntoTable(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                            const qv::Args& colT)
{
    if (colF.isEmpty()) emptyLists();
    QString columns, values;
    for (qsizetype i = 0; i < colF.size(); ++i) {
        columns += colF[i] + u',';
        values += fragment(*this, colF, colV, colT, i);
    }
    columns.chop(1);
    values.chop(1);
    return qv::Variant(QStringLiteral("Insert Into ") + sTableName + u'(' + columns + QStringLiteral(") ")
                       + QStringLiteral("Values(") + values + QStringLiteral(") "));
}

qv::Variant QoraDataAccess::UpdateTable(const QString& sTableName, const QStringList& colF, const qv::Args& colV,
                                        const qv::Args& colT, const QString& sSqlWhere)
{
    if (colF.isEmpty()) emptyLists();
    QString list;
    for (qsizetype i = 0; i < colF.size(); ++i) list += colF[i] + u'=' + fragment(*this, colF, colV, colT, i);
    list.chop(1);
    return qv::Variant(QStringLiteral("Update ") + sTableName + QStringLiteral(" Set ") + list
                       + QStringLiteral(" Where ") + sSqlWhere);
}

// ---- identity and clock -----------------------------------------------------

std::int32_t QoraDataAccess::GetLastIdentity()
{
    auto rs = CreaRS(QStringLiteral("SELECT @@IDENTITY As Id"), WwForwardReadOnly, {});
    if (!rs) noObject();
    const QString text = rs->Value(QStringLiteral("ID")).toTextOrEmpty();
    rs->Close();
    return qv::CLng(qv::Val(text));
}

QString QoraDataAccess::GetServerDateTime()
{
    // The engine's clock through the dialect's Now().
    try {
        auto rs = CreaRS(QStringLiteral("select Now()"), WwForwardReadOnly, {});
        if (!rs) return QString();
        const QDateTime now = rs->Value(0).toDate();
        rs->Close();
        return qv::DateTimeText(now);
    } catch (const std::exception&) {
        return QString();
    }
}

// ---- late binding -------------------------------------------------------------

qv::DispId QoraDataAccess::GetIDOfName(const QString& name)
{
    static const std::pair<const char*, qv::DispId> names[] = {
        {"StartTrans", DISPID_StartTrans},           {"ExecuteTrans", DISPID_ExecuteTrans},
        {"CancelTrans", DISPID_CancelTrans},         {"CreaConnCommon", DISPID_CreaConnCommon},
        {"CreaRS", DISPID_CreaRS},                   {"ExecCommand", DISPID_ExecCommand},
        {"ExecCommandRS", DISPID_ExecCommandRS},     {"InsertIntoTable", DISPID_InsertIntoTable},
        {"CreateFldSql", DISPID_CreateFldSql},       {"UpdateTable", DISPID_UpdateTable},
        {"GetLastIdentity", DISPID_GetLastIdentity}, {"GetServerDateTime", DISPID_GetServerDateTime},
    };
    for (const auto& [text, id] : names)
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return id;
    return qv::DISPID_UNKNOWN;
}

qv::HRESULT QoraDataAccess::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                                   qv::ExcepInfo* error)
{
    if (!(kind & qv::DISPATCH_METHOD)) return qv::DISP_E_MEMBERNOTFOUND;
    auto arg = [&](std::size_t i) -> const qv::Variant& {
        static const qv::Variant missing;
        return i < args.size() ? args[i] : missing;
    };
    auto set = [&](const qv::Variant& value) {
        if (result) *result = value;
    };
    auto object = [](const qv::ComPtr<qdb::Recordset>& rs) {
        return rs ? qv::Variant(qv::ComPtr<qv::IUnknown>(static_cast<qv::IUnknown*>(rs.get()))) : qv::Variant();
    };
    try {
        switch (id) {
        case DISPID_StartTrans: StartTrans(); return qv::S_OK;
        case DISPID_ExecuteTrans: ExecuteTrans(); return qv::S_OK;
        case DISPID_CancelTrans: CancelTrans(); return qv::S_OK;
        case DISPID_CreaConnCommon: set(qv::Variant(CreaConnCommon())); return qv::S_OK;
        case DISPID_CreaRS:
            if (args.size() < 2) return qv::DISP_E_BADPARAMCOUNT;
            set(object(CreaRS(arg(0).toText(), arg(1).toLong(), {})));
            return qv::S_OK;
        case DISPID_ExecCommand:
            if (args.empty()) return qv::DISP_E_BADPARAMCOUNT;
            set(qv::Variant(ExecCommand(arg(0).toText(), arg(1).isEmpty() ? WwCmdText : arg(1).toLong(), {})));
            return qv::S_OK;
        case DISPID_CreateFldSql:
            if (args.size() < 2) return qv::DISP_E_BADPARAMCOUNT;
            set(qv::Variant(CreateFldSql(arg(0), arg(1).toLong())));
            return qv::S_OK;
        case DISPID_GetLastIdentity: set(qv::Variant(GetLastIdentity())); return qv::S_OK;
        case DISPID_GetServerDateTime: set(qv::Variant(GetServerDateTime())); return qv::S_OK;
        // The builders take lists and ExecCommandRS a connection: early bound only.
        case DISPID_ExecCommandRS:
        case DISPID_InsertIntoTable:
        case DISPID_UpdateTable: return qv::DISP_E_TYPEMISMATCH;
        default: return qv::DISP_E_MEMBERNOTFOUND;
        }
    } catch (const std::exception& e) {
        if (error) {
            const ErrorText text = errorOf(e);
            error->number = text.number;
            error->source = ProgId_QoraDataAccess;
            error->description = text.description;
        }
        return qv::DISP_E_EXCEPTION;
    }
}

} // namespace vkStore
