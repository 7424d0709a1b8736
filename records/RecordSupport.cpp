/*
 * Shared support for record classes: error capture and reporting in message boxes, the waiting
 * cursor, the save lists, statements and their execution. A Statement has two forms. The text
 * inlines the values, masked for password columns, and appears only in error reports. The sql with
 * ? marks and its params is what is executed. The Trapped wrappers build a statement and run it; a
 * failure is reported with the statement's text and gives null or -1. Every database call goes
 * through Db(), the global data access object, and raises ErrObjectNotSet when that object is
 * absent.
 */
#include "records/RecordSupport.h"

#include "platform/db/DbError.h"
#include "platform/db/WriteHold.h"
#include "platform/ui/ProgramMessage.h"
#include "platform/value/ValueError.h"
#include "platform/value/ValueRules.h"
#include "records/modGlobals.h"

#include <QCursor>
#include <QGuiApplication>

#include <exception>

namespace records {

namespace {

const QString CrLf = QStringLiteral("\r\n");

PlainMessageHandler& plainHandler()
{
    // A function-local static, constructed on first use.
    static PlainMessageHandler handler;
    return handler;
}

// Columns whose values an error report never shows.
bool IsSecretColumn(const QString& name)
{
    return name.compare(u"strPassword", Qt::CaseInsensitive) == 0
        || name.compare(u"strAutoPswd", Qt::CaseInsensitive) == 0;
}

qv::Args MaskedValues(const FieldLists& lists)
{
    // Works on a copy, masking by position in colF. The loop stops at the shorter list, so unequal
    // lengths cannot index past the end.
    qv::Args values = lists.colV;
    for (qsizetype i = 0; i < lists.colF.size() && i < static_cast<qsizetype>(values.size()); ++i)
        if (IsSecretColumn(lists.colF[i])) values[static_cast<std::size_t>(i)] = QStringLiteral("******");
    return values;
}

// The bound form's "a=?,b=?" or "?,?" and the values, checked as the text
// builder checks them (it has run before, so this only guards the binding).
qdb::Params BoundValues(const FieldLists& lists)
{
    // Unequal list lengths throw error 5 before any value is bound.
    if (lists.colV.size() != lists.colT.size() || static_cast<qsizetype>(lists.colV.size()) != lists.colF.size())
        throw qv::ValueError(5, QStringLiteral("无效的过程调用或参数"));
    qdb::Params params;
    params.reserve(lists.colV.size());
    for (std::size_t i = 0; i < lists.colV.size(); ++i)
        params.push_back(BoundValue(lists.colV[i], lists.colT[i].toLong()));
    return params;
}

} // namespace

// Call only inside a catch handler: the bare throw rethrows the exception being handled, and
// outside a handler it calls std::terminate.
ErrorInfo CurrentError()
{
    try {
        throw;
    } catch (const qv::ValueError& e) {
        return {e.number(), e.description()};
    } catch (const std::exception& e) {
        return {ErrInternal, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {ErrInternal, QStringLiteral("内部错误")};
    }
}

void RaiseObjectNotSet()
{
    throw qv::ValueError(ErrObjectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
}

QString ErrorText(const ErrorInfo& error, const QString& place)
{
    // Gives three lines joined by CrLf: the number, the description, then the place.
    return QStringLiteral("错误号:") + QString::number(error.number) + CrLf + QStringLiteral("错误描述:")
        + error.description + CrLf + place;
}

namespace {
// A busy database is one plain message, not a report of a fault.
bool TellIfBusy()
{
    return qdb::TellBusyOnce(std::current_exception(), [](const QString& message) { ShowMessage(message, 48); });
}
} // namespace

void ReportRecordError(const QString& place)
{
    // A busy database shows its own message once, so no error box follows it.
    if (TellIfBusy()) return;
    ShowMessage(ErrorText(CurrentError(), place), 48);
}

void ReportSqlError(const QString& place, const QString& sqlText)
{
    if (TellIfBusy()) return;
    // The appended SQL is the statement's text form, with password values masked.
    ShowMessage(ErrorText(CurrentError(), place) + CrLf + QStringLiteral("SQL: ") + sqlText, 16);
}

namespace {
std::int32_t ShowBox(const QString& text, std::int32_t style, const QString& title, const QString& detail)
{
    try {
        // Only a std::exception from the box becomes 0; any other exception reaches the caller.
        return qv::ui::ShowProgramMessage(text, style, title, detail);
    } catch (const std::exception&) {
        return 0;
    }
}
} // namespace

std::int32_t ShowMessage(const QString& text, std::int32_t style, const QString& title, const QString& detail)
{
    // What failed after a busy database was told is no news to the user.
    if (qdb::BusyTold() && (style & 7) == 0) return 1;
    // A message that only informs waits for the write lock to be let go.
    if ((style & 7) == 0 && qdb::TellAfterWrite([=] { ShowBox(text, style, title, detail); })) return 1;
    return ShowBox(text, style, title, detail);
}

void ShowPlainMessage(const QString& text, PlainIcon icon)
{
    // An installed handler replaces the box and receives only the text; the icon is not passed.
    if (plainHandler()) {
        plainHandler()(text);
        return;
    }
    if (!QGuiApplication::instance()) return;
    // The program's own box, OK alone, under the program's title.
    static constexpr std::int32_t styles[] = {0, 64, 48, 16};
    ShowMessage(text, styles[static_cast<int>(icon)], QGuiApplication::applicationDisplayName());
}

PlainMessageHandler SetPlainMessageHandler(PlainMessageHandler handler)
{
    // Returns the handler it replaces, so a caller can put it back.
    PlainMessageHandler previous = std::move(plainHandler());
    plainHandler() = std::move(handler);
    return previous;
}

WaitCursor::WaitCursor()
{
    // Under a QCoreApplication alone the cursor is left as it is. m_on makes restore undo only its
    // own override, and a second restore does nothing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_on = true;
    }
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (m_on) {
        QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }
}

void FieldLists::clear()
{
    colF.clear();
    colV.clear();
    colT.clear();
}

void FieldLists::add(const QString& name, const qv::Variant& value, std::int32_t kind)
{
    colF.append(name);
    colV.push_back(value);
    colT.push_back(qv::Variant(kind));
}

qv::Variant BoundValue(const qv::Variant& value, std::int32_t kind)
{
    // Number kinds keep number types and turn a Boolean into -1 or 0. Anything else goes through
    // Val of its text: "12abc" becomes 12.
    switch (kind) {
    case vkStore::WwFloat:
    case vkStore::WwLong:
        switch (value.type()) {
        case qv::VarType::Integer:
        case qv::VarType::Long:
        case qv::VarType::Single:
        case qv::VarType::Double:
        case qv::VarType::Currency:
            return value;
        case qv::VarType::Boolean:
            return qv::Variant(static_cast<std::int32_t>(value.toBool() ? -1 : 0));
        default:
            return qv::Variant(qv::Val(value.toTextOrEmpty()));
        }
    case vkStore::WwLogic:
        // Null and Empty bind as false rather than converting.
        return qv::Variant(value.isNull() || value.isEmpty() ? false : value.toBool());
    case vkStore::WwDateTime:
        if (value.type() == qv::VarType::Date) return qv::Variant(qv::DateTimeText(value.toDate()));
        return qv::Variant(value.toTextOrEmpty());
    default:
        return qv::Variant(value.toTextOrEmpty());
    }
}

Statement InsertStatement(const QString& table, const FieldLists& lists)
{
    Statement s;
    // The data access builds the report text from the masked values, while params bind the real
    // ones.
    s.text = Db().InsertIntoTable(table, lists.colF, MaskedValues(lists), lists.colT).toTextOrEmpty();
    s.params = BoundValues(lists);
    QStringList marks;
    for (qsizetype i = 0; i < lists.colF.size(); ++i) marks.append(QStringLiteral("?"));
    s.sql = QStringLiteral("Insert Into ") + table + QLatin1Char('(') + lists.colF.join(QLatin1Char(','))
        + QStringLiteral(") Values(") + marks.join(QLatin1Char(',')) + QStringLiteral(") ");
    return s;
}

Statement UpdateStatement(const QString& table, const FieldLists& lists, const Statement& condition)
{
    Statement s;
    s.text = Db().UpdateTable(table, lists.colF, MaskedValues(lists), lists.colT, condition.text).toTextOrEmpty();
    s.params = BoundValues(lists);
    QStringList pairs;
    for (const QString& name : lists.colF) pairs.append(name + QStringLiteral("=?"));
    s.sql = QStringLiteral("Update ") + table + QStringLiteral(" Set ") + pairs.join(QLatin1Char(','))
        + QStringLiteral(" Where ") + condition.sql;
    // The condition's params go after the Set values, matching the order of the ? marks, since the
    // Set marks come before the Where.
    s.params.insert(s.params.end(), condition.params.begin(), condition.params.end());
    return s;
}

Statement PlainStatement(const QString& sql)
{
    return Statement{sql, sql, {}};
}

Statement WithValue(const QString& head, const qv::Variant& value, bool quoted, const QString& tail)
{
    Statement s;
    const QString text = value.toTextOrEmpty();
    // With head "ID=", value 7, quoted false and an empty tail, text is "ID=7" and sql is "ID=?".
    s.text = head + (quoted ? QLatin1Char('\'') + text + QLatin1Char('\'') : text) + tail;
    s.sql = head + QLatin1Char('?') + tail;
    s.params.push_back(value);
    return s;
}

vkStore::_QoraDataAccess& Db()
{
    if (!gobjDataAccess) RaiseObjectNotSet();
    return *gobjDataAccess.get();
}

qv::ComPtr<qdb::Recordset> OpenCopy(const Statement& statement)
{
    qv::ComPtr<qdb::Recordset> fetched = OpenSet(statement);
    if (!fetched) RaiseObjectNotSet();
    // The caller gets the clone, and the fetched set is closed at once.
    qv::ComPtr<qdb::Recordset> copy = fetched->Clone();
    fetched->Close();
    return copy;
}

qv::ComPtr<qdb::Recordset> OpenSet(const Statement& statement)
{
    return Db().CreaRS(statement.sql, vkStore::WwForwardReadOnly, statement.params);
}

bool CommitTrans()
{
    try {
        // Only a std::exception from the commit becomes false; any other exception reaches the
        // caller.
        Db().ExecuteTrans();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::int32_t Execute(const Statement& statement)
{
    return Db().ExecCommand(statement.sql, vkStore::WwCmdText, statement.params);
}

qv::ComPtr<qdb::Recordset> TrappedRead(const QString& place, const std::function<Statement()>& build)
{
    Statement statement;
    try {
        statement = build();
        return OpenCopy(statement);
    } catch (...) {
        // If build threw, statement is still empty and the report shows an empty SQL line.
        ReportSqlError(place, statement.text);
        return nullptr;
    }
}

std::int32_t TrappedWrite(const QString& place, const std::function<Statement()>& build, bool identity)
{
    Statement statement;
    try {
        statement = build();
        const std::int32_t rows = Execute(statement);
        if (!identity) return rows;
        // With no row inserted, -1 is returned without asking for an identity.
        if (rows < 1) return -1;
        // Read on the same connection right after the insert.
        return Db().GetLastIdentity();
    } catch (...) {
        ReportSqlError(place, statement.text);
        return -1;
    }
}

} // namespace records
