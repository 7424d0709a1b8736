#pragma once
// What the record classes and their table access share: the error reports
// they show through the message box component, the waiting cursor around
// loads and saves, the three column lists of a save, and the statements
// they run through the program's database object.
//
// A statement has two forms. The text form is the statement with its
// values written in, as the error reports show it after "SQL: " (password
// columns masked); the bound form is what runs: the same statement with a
// ? for every value, the values travelling as bound parameters, so no
// typed or stored text can change a statement.

#include "components/dataaccess/QoraDataAccessInterface.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace records {

// ---- errors ----

// "Object variable not set": a record set that a load expected is missing
// (the database object has already shown why).
inline constexpr int ErrObjectNotSet = 91;
// An error that did not come with a run-time number.
inline constexpr int ErrInternal = 51;

struct ErrorInfo {
    int number = 0;
    QString description;
};

// The error being handled; call only inside a catch block.
ErrorInfo CurrentError();
[[noreturn]] void RaiseObjectNotSet();

// "错误号:" n CR LF "错误描述:" text CR LF place.
QString ErrorText(const ErrorInfo& error, const QString& place);
// The record classes' report: the error being handled, warning style (48).
void ReportRecordError(const QString& place);
// The table access's report: error style (16), with "SQL: " and the
// statement's text form as far as it was built.
void ReportSqlError(const QString& place, const QString& sqlText);

// ---- message path ----

// Shows a message through a new message box object (vkNotice.QoraMsgBox)
// and returns the button pressed; 0 when no box could be shown. Never throws:
// the classes that call it report their own failures and must go on.
// A message with OK alone asked for while the program holds the database's
// write lock answers 1 at once and is shown once the write has ended
// (platform/db/WriteHold.h).
std::int32_t ShowMessage(const QString& text, std::int32_t style, const QString& title = QString(),
                         const QString& detail = QString());
// A plain message: OK only, under the program's title, without an icon
// unless one is given, in the program's own box as every message. Tests
// put a handler in its place so that nothing waits for a click; the
// previous handler is returned.
enum class PlainIcon { None, Information, Warning, Critical };
void ShowPlainMessage(const QString& text, PlainIcon icon = PlainIcon::None);
using PlainMessageHandler = std::function<void(const QString&)>;
PlainMessageHandler SetPlainMessageHandler(PlainMessageHandler handler);

// ---- waiting cursor ----

// The hourglass while an object lives or until restore().
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void restore();

private:
    bool m_on = false;
};

// ---- statements ----

// The three parallel lists of a save: column names, values, value kinds
// (vkStore::WwDataType: 1 text, 2 and 3 number, 10 logical, 20 date and time).
struct FieldLists {
    QStringList colF;
    qv::Args colV;
    qv::Args colT;

    void clear();
    void add(const QString& name, const qv::Variant& value, std::int32_t kind);
};

struct Statement {
    QString text;        // with the values written in: for reports only
    QString sql;         // with ? for every value: what runs
    qdb::Params params;  // the values of the ?, in order
};

// A value as it is bound for its kind: text for 1, a number for 2 and 3
// (a text read by the leading-number rule), a Boolean for 10, the date and
// time text for 20.
qv::Variant BoundValue(const qv::Variant& value, std::int32_t kind);

// "Insert Into t(c1,c2) Values(v1,v2) ". The text form comes from the
// database object's builder, so empty or uneven lists fail there, before
// anything runs.
Statement InsertStatement(const QString& table, const FieldLists& lists);
// "Update t Set c1=v1,c2=v2 Where <condition>".
Statement UpdateStatement(const QString& table, const FieldLists& lists, const Statement& condition);
// A statement without values, or "<head><value>" with one bound value,
// the value written into the text form as text (quoted) or as a number.
Statement PlainStatement(const QString& sql);
Statement WithValue(const QString& head, const qv::Variant& value, bool quoted, const QString& tail = QString());

// ---- the database object ----

// gobjDataAccess; error 91 when start-up has not created it.
vkStore::_QoraDataAccess& Db();
// CreaRS with kind 0; a copy (clone) of its rows, the fetched set closed.
// Error 91 when CreaRS returned none (it has shown its own box).
qv::ComPtr<qdb::Recordset> OpenCopy(const Statement& statement);
// CreaRS with kind 0, the set itself; none after the database object's box.
qv::ComPtr<qdb::Recordset> OpenSet(const Statement& statement);
// ExecCommand with command type 1: rows affected, -1 after its own box.
std::int32_t Execute(const Statement& statement);
// ExecuteTrans: false when the commit failed, the bracket then rolled back
// and the cause told in the database object's one box.
bool CommitTrans();

// ---- the table access's trap ----

// A read of a table-access member: the statement built, its rows copied.
// Any error shows the table access's report (place line, "SQL: " and the
// text form as far as it was built) and gives none.
qv::ComPtr<qdb::Recordset> TrappedRead(const QString& place, const std::function<Statement()>& build);
// A write: the rows affected (-1 after the database object's own box);
// with identity, the new row's ID, or -1 when no row was inserted. Any
// error shows the report and gives -1.
std::int32_t TrappedWrite(const QString& place, const std::function<Statement()>& build, bool identity = false);

} // namespace records
