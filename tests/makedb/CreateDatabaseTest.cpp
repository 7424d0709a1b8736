// The contract of a new database: what CreateDatabase builds, the tables
// and views with the columns the program names, the shipped definition
// rows in the formats their readers parse, and every statement text the
// program sends, prepared through the data layer's dialect adapter.

#include "tests/makedb/SchemaCases.h"
#include "tools/makedb/CreateDatabase.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/security/PasswordHash.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

// Readable failure output for Qt texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// A list prints as its items joined by commas, so a failed comparison of key or field lists shows
// both sides on one line each.
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << list.join(QLatin1Char(',')).toStdString(); }
QT_END_NAMESPACE

using qdb::Connection;
using qdb::FieldType;
using qdb::Recordset;
using qdb::RecordsetKind;

namespace {

// Passed as CreateDatabase's third argument in every creation here; the creation test shows that a
// count of 1 is refused, so this value has to stay within the hash's accepted range.
constexpr int FastIterations = 1000;   // the hash's lowest count keeps fixtures quick
// The non-ASCII letters and the space mean the hash round trip in the first test is checked on
// multibyte UTF-8 text, not only ASCII.
const QString FirstPassword = QStringLiteral("初始 pw-1");

// The literals in this file and in the schema cases are UTF-8 char arrays, so they are read as
// UTF-8; reading them as Latin-1 would garble every Chinese text and expected value.
QString Q(const char* text) { return QString::fromUtf8(text); }

// Items are not trimmed: a space next to a comma would stay part of the column name and stop the
// str/dtm/bln prefix checks from matching.
QStringList SplitList(const char* text) { return Q(text).split(QLatin1Char(',')); }

// One database is created and opened once for the whole suite and shared by every test; tests that
// write wrap their changes in Begin and Rollback, so the shipped rows stay as created for the
// tests that read them.
class SchemaContract : public ::testing::Test {
protected:
    // The DATA folder does not exist yet inside the new temporary folder, so CreateDatabase has to
    // make it; the file is then opened with the program's own key, as the encryption test expects.
    static void SetUpTestSuite()
    {
        // Held through static pointers so the folder and the connection outlive each test and are
        // freed only in TearDownTestSuite; a QTemporaryDir removes its folder when destroyed.
        s_dir = new QTemporaryDir;
        s_path = s_dir->filePath(QStringLiteral("DATA/Qorvane.db"));
        qmakedb::CreateDatabase(s_path, FirstPassword, FastIterations);
        // The connection is opened only after CreateDatabase has returned, so it sees the finished
        // file.
        s_conn = new std::shared_ptr<Connection>(Connection::Open(s_path, qdb::DatabaseKey()));
    }
    // The connection goes first, so the database file is no longer held open when the temporary
    // folder and the file inside it are removed.
    static void TearDownTestSuite()
    {
        delete s_conn;
        s_conn = nullptr;
        delete s_dir;
        s_dir = nullptr;
    }

    // Valid only between SetUpTestSuite and TearDownTestSuite, while s_conn is set.
    static Connection& Db() { return **s_conn; }

    // Every read in the tests goes through a static read-only record set, the kind whose
    // RecordCount, Eof and MoveNext the tests rely on.
    static qv::ComPtr<Recordset> Read(const QString& sql)
    {
        return Db().Query(sql, RecordsetKind::StaticReadOnly);
    }

    // Prepares a statement through the adapter without running it; the
    // engine's message when it cannot.
    static QString PrepareError(const QString& sql)
    {
        // Prepare followed at once by Release never steps the statement, so inserts, updates and
        // deletes can be checked against the shared database without changing a row.
        try {
            Db().Release(Db().Prepare(sql, {}));
            return {};
        } catch (const qdb::DbError& e) {
            // An empty result means the statement prepared; the tests compare with QString(), so
            // the engine's message shows in the failure output when it did not.
            return e.description();
        }
    }

    // Names come in the record set's own column order, which the tests that read fields by
    // position compare against.
    static QStringList FieldNames(const qv::ComPtr<Recordset>& rs)
    {
        QStringList names;
        for (int i = 0; i < rs->FieldCount(); ++i)
            names << rs->FieldName(i);
        return names;
    }

    // Null and whitespace-only values both come back as an empty text, so comparisons with
    // QString() do not tell them apart.
    static QString Text(const qv::ComPtr<Recordset>& rs, const char* field)
    {
        return rs->Value(Q(field)).toTextOrEmpty().trimmed();
    }

    // Owns the folder that holds the database file; destroying it at teardown deletes the file
    // too.
    static inline QTemporaryDir* s_dir = nullptr;
    // Also used by the tests that read the file's raw bytes or try to create a database over it.
    static inline QString s_path;
    // The connection every test works on through Db().
    static inline std::shared_ptr<Connection>* s_conn = nullptr;
};

// ---------------------------------------------------------------- creation

TEST_F(SchemaContract, FirstPasswordIsStoredOnlyAsItsHash)
{
    // Row 1 of the user table is the administrator CreateDatabase writes with the first password.
    auto user = Read(QStringLiteral("Select * from tb_sys_user Where ID=1"));
    ASSERT_EQ(user->RecordCount(), 1);
    EXPECT_EQ(Text(user, "strName"), QStringLiteral("系统管理员"));
    const QString stored = Text(user, "strPassword");
    // The plain password text must not appear anywhere in the stored value, only its hash.
    EXPECT_FALSE(stored.contains(FirstPassword));
    // Verify has to accept the first password and reject any other, so the stored text is a usable
    // hash and not just a scrambled copy.
    EXPECT_TRUE(qsecurity::PasswordHash::Verify(FirstPassword, stored));
    EXPECT_FALSE(qsecurity::PasswordHash::Verify(QStringLiteral("x"), stored));
}

TEST_F(SchemaContract, AnExistingFileIsNeverOverwritten)
{
    // The whole file is read before the attempt, so the byte comparison afterwards proves nothing
    // was written at all, not only that the rows look the same.
    QFile before(s_path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();
    // A different password is used, so an overwrite would at least change the administrator's
    // stored hash.
    EXPECT_THROW(qmakedb::CreateDatabase(s_path, QStringLiteral("other"), FastIterations), std::runtime_error);
    QFile after(s_path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), content);
}

TEST_F(SchemaContract, TheFileIsEncryptedWithTheProgramKey)
{
    QFile file(s_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with the 16-byte header text "SQLite format 3" and a zero byte;
    // an encrypted file must not.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
    // The throw may come from Open itself or from the first query; both calls sit inside the one
    // check, so either place satisfies it.
    EXPECT_THROW(Connection::Open(s_path, QStringLiteral("not the key"))
                     ->Query(QStringLiteral("Select * From tb_sys_Main"), RecordsetKind::ForwardReadOnly),
                 qdb::DbError);
}

TEST_F(SchemaContract, AFolderIsCreatedAndAFailedCreationLeavesNothing)
{
    QTemporaryDir dir;
    // Neither a nor b exists yet, so creation has to make the whole chain of folders.
    const QString nested = dir.filePath(QStringLiteral("a/b/new.db"));
    qmakedb::CreateDatabase(nested, QStringLiteral("pw"), FastIterations);
    EXPECT_TRUE(QFile::exists(nested));

    // A hash that cannot be made (an iteration count out of range) stops
    // the creation before the file is touched.
    const QString failed = dir.filePath(QStringLiteral("failed.db"));
    EXPECT_ANY_THROW(qmakedb::CreateDatabase(failed, QStringLiteral("pw"), 1));
    // Besides the throw, no file may be left behind at the path of the failed creation.
    EXPECT_FALSE(QFile::exists(failed));
}

// ------------------------------------------------------------------ storage

TEST_F(SchemaContract, EveryTableHasAnIdentityThatIsNeverReused)
{
    // LIKE ignores ASCII case in SQLite, so tables named tb_ and Tb_ alike are listed;
    // sqlite_sequence and other engine tables fall outside the pattern.
    auto tables = Read(QStringLiteral("Select name, sql From sqlite_master Where type='table' And name Like 'tb%'"));
    // The lower bound keeps the loop from passing trivially on an empty or misread table list.
    ASSERT_GT(tables->RecordCount(), 50);
    for (; !tables->Eof(); tables->MoveNext()) {
        const QString sql = Text(tables, "sql");
        // The declared SQL text itself must carry AUTOINCREMENT on ID; the regex allows any
        // whitespace between ID and INTEGER.
        EXPECT_TRUE(sql.contains(QRegularExpression(QStringLiteral("\\bID\\s+INTEGER PRIMARY KEY AUTOINCREMENT\\b"))))
            << Text(tables, "name").toStdString();
    }

    // The inserts and the delete happen inside a transaction that is rolled back, so the shared
    // database keeps its shipped colours.
    Db().Begin();
    Db().Execute(QStringLiteral("Insert Into tb_sys_Color (strCode, strColor) Values ('T1', '灰色')"));
    const auto first = Db().LastInsertId();
    // Deleting the newest row is what tells the two kinds of key apart: a plain INTEGER PRIMARY
    // KEY takes max(rowid)+1, so with row n gone the next insert would get n again; AUTOINCREMENT
    // keeps n in sqlite_sequence and hands out n+1.
    Db().Execute(QStringLiteral("Delete From tb_sys_Color Where ID=") + QString::number(first));
    Db().Execute(QStringLiteral("Insert Into tb_sys_Color (strCode, strColor) Values ('T2', '灰色')"));
    EXPECT_GT(Db().LastInsertId(), first);
    Db().Rollback();
}

// Every column is declared with the type its name's prefix promises, so the
// record sets hand the program the value type it expects; texts compare
// without regard to case and date texts as dates.
TEST_F(SchemaContract, ColumnsAreDeclaredByTheirPrefix)
{
    // Columns whose storage differs from their prefix on purpose.
    const QHash<QString, FieldType> exceptions = {
        {QStringLiteral("tb_sys_Tran.intTheType"), FieldType::Long},
        {QStringLiteral("tb_sys_Depot.lngDefaMax"), FieldType::Double},
        {QStringLiteral("tb_sys_Depot.lngDefaMin"), FieldType::Double},
        {QStringLiteral("tb_client_auto.lngMileage"), FieldType::Double},
        {QStringLiteral("tb_Part_IOS.intAmouCostLeft"), FieldType::Currency},
        {QStringLiteral("tb_Financy_Sett.dblSettSum"), FieldType::Currency},
        {QStringLiteral("tb_Financy_Sett.dblPayed"), FieldType::Currency},
        {QStringLiteral("tb_Financy_Sett.dblWillPay"), FieldType::Currency},
        {QStringLiteral("tb_Bill_InList.curTaxRate"), FieldType::Double},
        {QStringLiteral("tb_Bill_OutList.curTaxRate"), FieldType::Double},
        {QStringLiteral("tb_Bill_MoveList.curTaxRate"), FieldType::Double},
        {QStringLiteral("tb_Bill_In.intTranType"), FieldType::Long},
        {QStringLiteral("tb_Bill_In.intBillType"), FieldType::Long},
        {QStringLiteral("tb_Bill_Out.intTranType"), FieldType::Long},
        {QStringLiteral("tb_Bill_Out.intBillType"), FieldType::Long},
        {QStringLiteral("tb_Bill_Move.intTranType"), FieldType::Long},
        {QStringLiteral("tb_Bill_Move.intBillType"), FieldType::Long},
    };
    // Prefixes are tried in this order and the first match wins; a column matching none of them
    // keeps the Long expected for IDs.
    const QList<QPair<QString, FieldType>> prefixes = {
        {QStringLiteral("str"), FieldType::Text},    {QStringLiteral("dtm"), FieldType::Date},
        {QStringLiteral("cur"), FieldType::Currency}, {QStringLiteral("dbl"), FieldType::Double},
        {QStringLiteral("bln"), FieldType::Boolean}, {QStringLiteral("int"), FieldType::Integer},
        {QStringLiteral("lng"), FieldType::Long},
    };
    auto tables = Read(QStringLiteral("Select name From sqlite_master Where type='table' And name Like 'tb%'"));
    int checked = 0;
    for (; !tables->Eof(); tables->MoveNext()) {
        const QString table = Text(tables, "name");
        const QByteArray tableUtf8 = table.toUtf8();
        sqlite3_stmt* info = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(Db().handle(), ("PRAGMA table_info(" + tableUtf8 + ")").constData(), -1,
                                     &info, nullptr), SQLITE_OK);
        while (sqlite3_step(info) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
            const QString declared = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2)));
            const QString key = table + QLatin1Char('.') + column;
            // Order of choice: a listed exception first, then ID and any name ending in _ID stay
            // Long, then bIsHavRight as Boolean, then the prefix. For example sys_partType_ID
            // stays Long without a prefix check, and lngPartID, which ends in ID but not _ID,
            // becomes Long by its lng prefix.
            FieldType expected = FieldType::Long;   // ID and the ..._ID references
            if (exceptions.contains(key)) {
                expected = exceptions.value(key);
            } else if (column != QLatin1String("ID") && !column.endsWith(QLatin1String("_ID"))) {
                if (column == QLatin1String("bIsHavRight"))
                    expected = FieldType::Boolean;
                else
                    for (const auto& [prefix, type] : prefixes)
                        if (column.startsWith(prefix)) { expected = type; break; }
            }
            // FieldTypeOfDeclared is the same mapping from declared type to field type that the
            // record sets use, so this checks the type the program will be handed.
            EXPECT_EQ(qdb::FieldTypeOfDeclared(declared), expected) << key.toStdString() << " " << declared.toStdString();

            // The engine reports each column's collation by name; text columns must compare
            // without case and date columns through the data layer's own date collation.
            const char* collation = nullptr;
            sqlite3_table_column_metadata(Db().handle(), nullptr, tableUtf8.constData(), column.toUtf8().constData(),
                                          nullptr, &collation, nullptr, nullptr, nullptr);
            if (expected == FieldType::Text) {
                // The collation name is compared without regard to case.
                EXPECT_STRCASEEQ(collation, "NOCASE") << key.toStdString();
            }
            if (expected == FieldType::Date) {
                EXPECT_STREQ(collation, qdb::DateCollation) << key.toStdString();
            }
            ++checked;
        }
        sqlite3_finalize(info);
    }
    // A floor on the number of columns seen, so a table list read wrongly cannot pass unnoticed.
    EXPECT_GT(checked, 500);

    // Views hand on their tables' declared types; only the computed
    // columns come typed by their values.
    const QSet<QString> computed = {QStringLiteral("View_StorStru.Name"), QStringLiteral("View_PartIOS.curAmouCostInit"),
                                    QStringLiteral("view_workSett.strWorkNumb"), QStringLiteral("vw_Work_Fixed.strRefusal")};
    // Only in the views are these money columns matched by name alone, whatever view holds them;
    // the table exceptions above give them Currency too.
    const QSet<QString> money = {QStringLiteral("intAmouCostLeft"), QStringLiteral("dblSettSum"),
                                 QStringLiteral("dblPayed"), QStringLiteral("dblWillPay")};
    auto views = Read(QStringLiteral("Select name From sqlite_master Where type='view'"));
    for (; !views->Eof(); views->MoveNext()) {
        const QString view = Text(views, "name");
        // Where 1=0 returns no rows but the full column list, which is all the types are read
        // from.
        auto rs = Read(QStringLiteral("Select * From ") + view + QStringLiteral(" Where 1=0"));
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const QString column = rs->FieldName(i);
            const QString key = view + QLatin1Char('.') + column;
            // Computed columns carry no declared type from a table, so their type is expected as
            // Unknown.
            if (computed.contains(key)) {
                EXPECT_EQ(rs->FieldTypeOf(i), FieldType::Unknown) << key.toStdString();
                continue;
            }
            FieldType expected = FieldType::Long;
            if (money.contains(column))
                expected = FieldType::Currency;
            else if (column != QLatin1String("ID") && !column.endsWith(QLatin1String("_ID"), Qt::CaseInsensitive))
                for (const auto& [prefix, type] : prefixes)
                    if (column.startsWith(prefix)) { expected = type; break; }
            EXPECT_EQ(rs->FieldTypeOf(i), expected) << key.toStdString();
        }
    }
}

// ------------------------------------------------- tables, views, columns

// Each table and view the program names has the columns it names; for the
// record classes, the statements the SQL builders make from the save list
// prepare too.
TEST_F(SchemaContract, NamedTablesAndViewsHaveTheirColumns)
{
    // Each case gives a table or view, its columns as one comma list and whether the program saves
    // records to it.
    for (const auto& c : schema_cases::NamedColumns) {
        SCOPED_TRACE(c.table);
        const QString table = Q(c.table);
        const QStringList columns = SplitList(c.columns);
        // Preparing a select fails on any unknown table, view or column, so an empty error proves
        // every named column exists.
        const QString select = QStringLiteral("Select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" From ") +
                               table + QStringLiteral(" Where 1=0");
        EXPECT_EQ(PrepareError(select), QString());
        if (!c.saved)
            continue;
        QStringList values, pairs;
        for (const QString& column : columns) {
            // The statements are only prepared, never run, so each value only has to parse: texts
            // and dates as quoted strings, yes/no columns as True, everything else as 1.
            QString value = QStringLiteral("1");
            if (column.startsWith(QLatin1String("str"), Qt::CaseInsensitive))
                value = QStringLiteral("'x'");
            else if (column.startsWith(QLatin1String("dtm"), Qt::CaseInsensitive))
                value = QStringLiteral("'2024-05-01 08:30:00'");
            else if (column.startsWith(QLatin1String("bln"), Qt::CaseInsensitive) || column == QLatin1String("bIsHavRight"))
                value = QStringLiteral("True");
            values << value;
            pairs << column + QLatin1Char('=') + value;
        }
        // The insert and the update have the shape the program's SQL builders give them, with
        // every saved column listed.
        const QString insert = QStringLiteral("Insert Into ") + table + QLatin1Char('(') +
                               columns.join(QLatin1Char(',')) + QStringLiteral(") Values(") +
                               values.join(QLatin1Char(',')) + QStringLiteral(") ");
        const QString update = QStringLiteral("Update ") + table + QStringLiteral(" Set ") +
                               pairs.join(QLatin1Char(',')) + QStringLiteral(" Where Id=1");
        EXPECT_EQ(PrepareError(insert), QString()) << insert.toStdString();
        EXPECT_EQ(PrepareError(update), QString()) << update.toStdString();
    }
}

TEST_F(SchemaContract, ViewsReadByPositionHaveTheirGridsFieldOrder)
{
    for (const auto& v : schema_cases::FixedFieldOrders) {
        auto rs = Read(QStringLiteral("select * from ") + Q(v.view) + QStringLiteral(" Where 1=0"));
        // Compared as one comma-joined text, so a column in the wrong place fails just as a
        // missing one does.
        EXPECT_EQ(FieldNames(rs).join(QLatin1Char(',')), Q(v.fields)) << v.view;
    }
}

// ------------------------------------------------------------- statements

// Every statement text the program sends prepares through the adapter
// against the new database.
TEST_F(SchemaContract, ProgramStatementsPrepareThroughTheAdapter)
{
    // The schema cases list each statement with where in the program it is sent from, printed on
    // failure.
    int checked = 0;
    for (const auto& s : schema_cases::Statements) {
        EXPECT_EQ(PrepareError(Q(s.sql)), QString()) << s.where << ": " << s.sql;
        ++checked;
    }
    // The count guards against an empty or cut-short statement list passing by doing nothing.
    EXPECT_GT(checked, 200);
}

TEST_F(SchemaContract, UnusedMembersFindNothingToWorkOn)
{
    // Each of these statements must fail to prepare against the new database; the message itself
    // is not checked.
    for (const auto& s : schema_cases::NotProvided)
        EXPECT_NE(PrepareError(Q(s.sql)), QString()) << s.where;
}

// ------------------------------------------------------------- shipped rows

// Each dictionary list definition: one title more than its SELECT has
// fields, the row id first, and " Where Id=" appendable.
TEST_F(SchemaContract, DictionaryListDefinitionsKeepTheirFormat)
{
    // Exactly nine definitions, read in ID order; the loop below expects their IDs to run 1 to 9
    // without a gap.
    auto dict = Read(QStringLiteral("Select * From tb_sys_dict Order by ID"));
    ASSERT_EQ(dict->RecordCount(), 9);
    // Only these three definitions have their delete table checked by name; the others only have
    // to prepare a delete.
    const QHash<int, QString> exactTables = {{4, QStringLiteral("tb_Dict_Part")},
                                             {6, QStringLiteral("tb_Client_Auto")},
                                             {7, QStringLiteral("tb_Client_Owner")}};
    for (int id = 1; !dict->Eof(); dict->MoveNext(), ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(dict->Value(QStringLiteral("ID")).toLong(), id);
        const QString sql = Text(dict, "strSQL");
        const QStringList titles = Text(dict, "strColTitle").split(QLatin1Char('|'));
        const QString widths = Text(dict, "strColWidth");
        EXPECT_FALSE(Text(dict, "strDictTitle").isEmpty());
        // A where, order or group word in the stored SQL would break the " Where Id=" appended
        // below; the word boundaries keep names such as tb_Order from counting.
        EXPECT_FALSE(sql.contains(QRegularExpression(QStringLiteral("\\b(where|order|group)\\b"),
                                                     QRegularExpression::CaseInsensitiveOption)));
        auto rows = Read(sql);
        // Titles outnumber the select's fields by one: a select of ID and three columns carries
        // five titles.
        EXPECT_EQ(titles.size(), rows->FieldCount() + 1);
        EXPECT_EQ(rows->FieldName(0).compare(QLatin1String("ID"), Qt::CaseInsensitive), 0);
        // Widths are optional; when given, there is one per title.
        if (!widths.isEmpty()) {
            EXPECT_EQ(widths.split(QLatin1Char('|')).size(), titles.size());
        }
        // The appended clause must still parse and keep the same fields.
        EXPECT_EQ(Read(sql + QStringLiteral(" Where Id=1"))->FieldCount(), rows->FieldCount());
        // The table the row's dialog writes and the list deletes from.
        const QString table = Text(dict, "strTableName");
        // Only prepared, so no row is deleted from the shared database.
        EXPECT_EQ(PrepareError(QStringLiteral("Delete From ") + table + QStringLiteral(" Where ID=0")), QString());
        if (exactTables.contains(id)) {
            EXPECT_EQ(table, exactTables.value(id));
        }
    }
}

// Each set-up list definition: n titles give n - 2 edited fields, one input
// code and one check code per field, the first field a text field, and the
// default mark only on strIsDefault with a yes/no box.
TEST_F(SchemaContract, SetupListDefinitionsKeepTheirFormat)
{
    auto config = Read(QStringLiteral("Select * From tb_sys_config Order by ID"));
    ASSERT_EQ(config->RecordCount(), 13);
    // The only codes a definition may use; the test checks membership only, not what each code
    // does.
    const QSet<QString> inputCodes = {"0", "1", "2", "3", "6"};
    const QSet<QString> checkCodes = {"0", "1", "2"};
    for (int id = 1; !config->Eof(); config->MoveNext(), ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(config->Value(QStringLiteral("ID")).toLong(), id);
        const QString table = Text(config, "strTableName");
        // The definition's field list and table make the select that the set-up list reads.
        const QString select = QStringLiteral("select ") + Text(config, "strField") + QStringLiteral(" from ") + table;
        const QStringList titles = Text(config, "strColTitle").split(QLatin1Char('|'));
        const QStringList inputs = Text(config, "strCanNull").split(QLatin1Char('|'));
        const QStringList checks = Text(config, "strCheck").split(QLatin1Char('|'));
        const QString widths = Text(config, "strColWidth");
        EXPECT_FALSE(Text(config, "strTitle").isEmpty());

        auto rows = Read(select);
        const QStringList fields = FieldNames(rows);
        // With a select of ID, strA and strIsDefault: three fields, four titles, and two input and
        // two check codes, one for each field after ID, which is why code k belongs to fields[k +
        // 1].
        ASSERT_EQ(titles.size(), fields.size() + 1);
        EXPECT_EQ(fields.value(0).compare(QLatin1String("ID"), Qt::CaseInsensitive), 0);
        ASSERT_EQ(inputs.size(), titles.size() - 2);
        ASSERT_EQ(checks.size(), titles.size() - 2);
        if (!widths.isEmpty()) {
            EXPECT_EQ(widths.split(QLatin1Char('|')).size(), titles.size());
        }
        // The first edited field takes input code 0 or 1 only.
        EXPECT_TRUE(inputs.first() == QLatin1String("0") || inputs.first() == QLatin1String("1"));
        int defaults = 0;
        for (int k = 0; k < inputs.size(); ++k) {
            EXPECT_TRUE(inputCodes.contains(inputs[k])) << k;
            EXPECT_TRUE(checkCodes.contains(checks[k])) << k;
            // Check code 2 marks the default field: it must be strIsDefault and take input code 6,
            // and at most one field per definition may carry it.
            if (checks[k] == QLatin1String("2")) {
                ++defaults;
                EXPECT_EQ(fields[k + 1], QStringLiteral("strIsDefault"));
                EXPECT_EQ(inputs[k], QStringLiteral("6"));
            }
        }
        EXPECT_LE(defaults, 1);
        // Row 1 of every set-up table is shipped with the new database.
        EXPECT_EQ(Read(select + QStringLiteral(" Where Id=1"))->RecordCount(), 1) << "row 1 is the system's own";
        // The same row has to come back through an editable record set as well as a read-only one.
        EXPECT_EQ(Db().Query(select + QStringLiteral(" where ID = 1"), RecordsetKind::Editable)->RecordCount(), 1);
        if (defaults == 1) {
            // Only prepared, so no default mark is cleared in the shared database.
            EXPECT_EQ(PrepareError(QStringLiteral("update ") + table +
                                   QStringLiteral(" set strIsDefault = '否' where ID <>0")), QString());
        }
    }
}

// The eight stock document types and their line grids: the sixteen columns
// in the order the bill detail window relies on, and a detail query built
// as the grid controller builds it.
TEST_F(SchemaContract, DocumentTypesBuildTheBillLineGrid)
{
    // Each stock document type: its tb_sys_Tran ID, the category in intTheType, the value of
    // intDirection, and its header and line tables.
    struct Type { int id; int category; int direction; const char* header; const char* lines; };
    const Type types[] = {
        {1, 1, 1, "tb_Bill_In", "tb_Bill_InList"},  {2, 2, 2, "tb_Bill_Out", "tb_Bill_OutList"},
        {3, 3, 2, "tb_Bill_Out", "tb_Bill_OutList"}, {4, 1, 1, "tb_Bill_In", "tb_Bill_InList"},
        {5, 2, 2, "tb_Bill_Out", "tb_Bill_OutList"}, {6, 5, 2, "tb_Bill_Move", "tb_Bill_MoveList"},
        {7, 4, 1, "tb_Bill_In", "tb_Bill_InList"},  {8, 1, 1, "tb_Bill_In", "tb_Bill_InList"},
    };
    // The sixteen line columns every document type's grid must list, in this order.
    const QStringList lineColumns = {"Id", "lngSerial", "lngPartId", "strPartCode", "strPartName", "strProdPlac",
                                     "strMake", "strModel", "curPrice", "curCostPric", "dblAmount", "strUnit",
                                     "curSum", "strShelf", "curTaxRate", "curTaxSum"};
    // Read with no rows only to look up column names: each type's price field name must be a
    // column of the stock table.
    auto stock = Read(QStringLiteral("Select * From tb_Part_StorStru Where 1=0"));
    for (const Type& t : types) {
        SCOPED_TRACE(t.id);
        auto tran = Read(QStringLiteral("Select * From tb_sys_Tran Where Id=") + QString::number(t.id));
        ASSERT_EQ(tran->RecordCount(), 1);
        EXPECT_EQ(tran->Value(QStringLiteral("intTheType")).toLong(), t.category);
        EXPECT_EQ(tran->Value(QStringLiteral("intDirection")).toLong(), t.direction);
        EXPECT_EQ(Text(tran, "strPrimTable"), Q(t.header));
        EXPECT_EQ(Text(tran, "strSubTable"), Q(t.lines));
        // Only type 8 is marked red, and only types 1, 2 and 8 deal with tax.
        EXPECT_EQ(tran->Value(QStringLiteral("blnIsRed")).toBool(), t.id == 8);
        EXPECT_EQ(tran->Value(QStringLiteral("blnIsAboutTax")).toBool(), t.id == 1 || t.id == 2 || t.id == 8);
        EXPECT_GE(stock->FieldIndex(Text(tran, "strPricFielName")), 0);
        EXPECT_FALSE(Text(tran, "strName").isEmpty());

        // The grid columns come from tb_sys_TranFace in intSerial order, so their order is
        // compared as well as their names.
        auto face = Read(QStringLiteral("SELECT * FROM tb_sys_TranFace WHERE lngTranid = ") + QString::number(t.id) +
                         QStringLiteral(" ORDER BY intSerial "));
        QStringList keyWords;
        for (; !face->Eof(); face->MoveNext()) {
            keyWords << Text(face, "strKeyWord");
            EXPECT_FALSE(Text(face, "strCaption").isEmpty());
        }
        EXPECT_EQ(keyWords, lineColumns);

        const QString second = Text(tran, "strSqlWherDetail2");
        // The detail query is joined from the stored parts as the grid controller joins them: the
        // column list, the from part, the where part followed by the literal 1, the second where
        // part followed by 1 only when it is not empty, then the remaining part. Reading it runs
        // it, so the parts must join into valid SQL.
        const QString detail = QStringLiteral("SELECT ") + keyWords.join(QLatin1Char(',')) + QLatin1Char(' ') +
                               Text(tran, "strSqlFromDetail") + QLatin1Char(' ') + Text(tran, "strSqlWherDetail") +
                               QStringLiteral(" 1 ") + (second.isEmpty() ? QString() : second + QStringLiteral("1")) +
                               QLatin1Char(' ') + Text(tran, "strSqlOtheDetail");
        auto lines = Read(detail);
        EXPECT_EQ(lines->FieldCount(), 16) << detail.toStdString();
    }
    // The categories as the stock-take and the estimate conversion write them.
    auto categories = Read(QStringLiteral("Select ID, intTheType From tb_sys_Tran Where ID In (3,4,5) Order by ID"));
    QStringList got;
    for (; !categories->Eof(); categories->MoveNext())
        got << categories->Value(1).toText();
    EXPECT_EQ(got, QStringList({"3", "1", "2"}));
}

TEST_F(SchemaContract, UserOneHoldsEveryModuleRightInMenuOrder)
{
    // The dispatcher's module keys in menu order, each named by its menu
    // caption (the two stock-take types and the sales query have no menu
    // entry of their own and are named after what they open).
    const std::pair<const char*, const char*> modules[] = {
        {"frmRevisit", "维修跟踪回访"}, {"frmNoticeList", "客户提醒"},
        {"frmDictOwner", "客户档案"}, {"frmDictAuto", "车辆档案"}, {"frmDictModel", "车型档案"},
        {"frmDictPart", "配件信息维护"}, {"frmDictAbort", "维修故障维护"}, {"frmDictTime", "工时项目维护"},
        {"frmDictOther", "其他费用维护"}, {"frmDictProvider", "供应商信息维护"}, {"frmDictWorker", "企业员工维护"},
        {"frmValue", "维修估价"}, {"frmAccept", "业务接待"}, {"frmAssignWorker", "工时分配"},
        {"frmSettlement", "维修结算"}, {"frmPay", "结算付款"},
        {"frmBillIn", "配件入库"}, {"frmBillInBack", "入库冲红"}, {"frmBillSaleOut", "配件出库"},
        {"frmBillRepaOut", "维修领料"}, {"frmBillRepaBack", "维修退库"}, {"frmBillMove", "库房调拨"},
        {"frmBillChkIn", "盘盈入库"}, {"frmBillChkOut", "盘亏出库"}, {"frmCheckRpt", "盘点校对表"},
        {"frmMonthCheck", "月末结转"}, {"frmSetStorStru", "配件库存设置"},
        {"frmRptAccept", "委托书查询"}, {"frmRptSett", "结算单查询"}, {"frmRptPay", "付款单查询"},
        {"frmRptWill", "结算欠款查询"}, {"frmRptTimeItem", "维修工时查询"}, {"frmRptWorkerTime", "员工工时查询"},
        {"frmRptPartIn", "配件入库单查询"}, {"frmRptPartOut", "配件出库单查询"}, {"frmRptPartSale", "配件销售单查询"},
        {"frmRptCountIn", "配件入库统计报表"}, {"frmRptCountOut", "配件出库统计报表"}, {"frmRptStock", "配件库存报表"},
        {"frmRptIOS", "配件月度进销存报表"},
        {"frmAnalAccept", "接车业务分析"}, {"frmAnalRepair", "维修业务分析"}, {"frmAnalPartIn", "配件入库分析"},
        {"frmAnalPartOut", "配件出库分析"},
        {"frmSystemConfig", "系统参数设置"}, {"frmUserRight", "用户权限设置"},
        {"frmSetupMake", "车辆品牌设置"}, {"frmSetupAuto", "车辆类型设置"}, {"frmSetupColor", "车辆颜色设置"},
        {"frmSetupRepaType", "维修类型设置"}, {"frmSetupItemType", "工时类型设置"},
        {"frmSetupClientType", "客户类型设置"}, {"frmSetupSettleType", "结算类型设置"},
        {"frmSetupMoneyType", "货币类型设置"}, {"frmSetupInvoiceType", "发票类型设置"},
        {"frmSetupSeviceType", "回访类型设置"}, {"frmSetupWorkerType", "工种类型设置"},
        {"frmSetupPartType", "配件类型设置"}, {"frmSetupDepot", "仓库设置"}};
    QStringList keys, names;
    // Keys and captions are split into two lists, so the stored rights are compared with their
    // order as well as their content.
    for (const auto& [key, name] : modules) {
        keys << Q(key);
        names << Q(name);
    }
    // User 1's rights in intSerial order; each row must be enabled and carry its caption inside
    // its description.
    auto rights = Read(QStringLiteral(
        "Select ID,intSerial,strModuKey,strModuName,strDesc,blnEnabled from tb_sys_userright Where lngUserId=1 Order by intSerial "));
    QStringList gotKeys, gotNames;
    int lastSerial = 0;
    for (; !rights->Eof(); rights->MoveNext()) {
        gotKeys << Text(rights, "strModuKey");
        gotNames << Text(rights, "strModuName");
        // Serial numbers must rise strictly from above zero.
        EXPECT_GT(rights->Value(QStringLiteral("intSerial")).toLong(), lastSerial);
        lastSerial = rights->Value(QStringLiteral("intSerial")).toLong();
        EXPECT_TRUE(rights->Value(QStringLiteral("blnEnabled")).toBool());
        EXPECT_TRUE(Text(rights, "strDesc").contains(gotNames.last()));
    }
    EXPECT_EQ(gotKeys, keys);
    EXPECT_EQ(gotNames, names);

    // A new user's copy of the rights takes the column default: nothing allowed.
    Db().Begin();
    // The copy leaves blnEnabled out, so each copied row takes the column's default.
    Db().Execute(QStringLiteral("INSERT INTO tb_Sys_UserRight SELECT intSerial as intSerial,2 as lngUserId,  strModuKey as strModuKey,strModuName as strModuName, strDesc as strDesc From tb_Sys_UserRight WHERE lngUserId=1 "));
    auto copied = Read(QStringLiteral("Select Count(*) As n, Sum(blnEnabled) As allowed From tb_sys_userright Where lngUserId=2"));
    // One copied row per module, and the sum of blnEnabled over them is 0: no right allowed.
    EXPECT_EQ(copied->Value(0).toLong(), keys.size());
    EXPECT_EQ(copied->Value(1).toLong(), 0);
    // Rolled back, so user 2's rights never reach the shared database.
    Db().Rollback();
}

TEST_F(SchemaContract, ShippedCodesAndDefaults)
{
    // Each query must return exactly one row whose first column holds the expected text.
    struct Row { const char* sql; const char* expected; };
    const Row rows[] = {
        {"Select strSettName From tb_sys_settType Where strIsDefault = '是' Order by ID ", "普通结算"},
        {"Select strDepot From tb_sys_Depot Where strIsDefault='是' ", "主仓库"},
        {"Select strSettType From tb_Sys_SettWay Where strIsDefault ='是'", "人民币"},
        {"Select strPartType From tb_sys_PartType Where ID=1", "通用配件"},
        {"Select strName From tb_sys_BillStage Where ID=1", "未审核"},
        {"Select strName From tb_sys_BillStage Where ID=2", "已审核"},
        {"Select strSex From tb_Sys_sex Where ID=1", "男"},
        {"Select strSex From tb_Sys_sex Where ID=2", "女"},
        {"Select strState From tb_sys_State Where intValue=10", "诊断"},
        {"Select strState From tb_sys_State Where intValue=20", "在修"},
        {"Select strState From tb_sys_State Where intValue=30", "竣工"},
        {"Select strState From tb_sys_State Where intValue=40", "结算"},
        {"Select strState From tb_sys_State Where intValue=60", "交车"},
    };
    for (const Row& r : rows) {
        auto rs = Read(Q(r.sql));
        ASSERT_EQ(rs->RecordCount(), 1) << r.sql;
        EXPECT_EQ(rs->Value(0).toTextOrEmpty(), Q(r.expected)) << r.sql;
    }
    // Every shipped lookup table starts with a row whose ID is 1.
    for (const char* table : {"tb_sys_make", "tb_sys_RepaType", "tb_sys_autoType", "tb_sys_Color", "tb_sys_ItemType",
                              "tb_sys_workType", "tb_sys_PartType", "tb_sys_Depot", "tb_sys_custType",
                              "tb_Sys_SettWay", "tb_sys_settType", "tb_Sys_reviType", "tb_sys_Invoice"})
        EXPECT_EQ(Read(QStringLiteral("Select * From ") + Q(table) + QStringLiteral(" Where Id=1"))->RecordCount(), 1)
            << table;
    // At least one shipped invoice type carries a tax rate above zero.
    auto invoices = Read(QStringLiteral("Select dblTaxRate From tb_sys_Invoice Where dblTaxRate > 0"));
    EXPECT_GE(invoices->RecordCount(), 1);
}

TEST_F(SchemaContract, SystemParameterRowHasEveryValueSet)
{
    // The parameter table holds a single row, ID 1, and none of its columns may be null.
    auto main = Read(QStringLiteral("Select * From tb_sys_Main"));
    ASSERT_EQ(main->RecordCount(), 1);
    EXPECT_EQ(main->Value(QStringLiteral("ID")).toLong(), 1);
    for (int i = 0; i < main->FieldCount(); ++i)
        EXPECT_FALSE(main->Value(i).isNull()) << main->FieldName(i).toStdString();
    EXPECT_EQ(main->Value(QStringLiteral("intPrintRows")).toLong(), 10);
    EXPECT_FALSE(main->Value(QStringLiteral("blnIsAutoLogi")).toBool());
    // Not null by the loop above, yet empty after trimming.
    EXPECT_EQ(Text(main, "strClieName"), QString());
    // bIsHavRight is declared Boolean although its name has none of the prefixes.
    EXPECT_EQ(main->FieldTypeOf(main->FieldIndex(QStringLiteral("bIsHavRight"))), FieldType::Boolean);
}

// ------------------------------------------------------------------- views

// A sales settlement keeps a sales bill's id in work_Main_ID; the
// settlement view must not show it with the repair order that happens to
// have the same id.
TEST_F(SchemaContract, SettlementViewKeepsSalesSettlementsApartFromOrders)
{
    // Repair order 7 and sales bill 7 share an ID; the two settlements both point at 7 and differ
    // in number, settlement type and sum.
    Db().Begin();
    Db().Execute(QStringLiteral("Insert Into tb_Work_Main (ID, strWorkNumb, strLicense, intStatus, strLinkMan) "
                                "Values (7, 'RO2024050007', '京A00007', 40, '李四')"));
    Db().Execute(QStringLiteral("Insert Into tb_Bill_Out (ID, strSeqWater, intTranType, intBillType) "
                                "Values (7, 'CK2024050007', 2, 2)"));
    Db().Execute(QStringLiteral("Insert Into tb_Financy_Sett (ID, work_Main_ID, strSettNumb, strSettType, dblSettSum) "
                                "Values (1, 7, 'JS2024050001', '普通结算', 100)"));
    Db().Execute(QStringLiteral("Insert Into tb_Financy_Sett (ID, work_Main_ID, strSettNumb, strSettType, dblSettSum) "
                                "Values (2, 7, 'JS2024050002', '销售结算', 50)"));
    // Settlement 1 must show the repair order's number, licence and status; settlement 2 the sales
    // bill's number with no licence and no status.
    auto rs = Read(QStringLiteral("Select ID,strWorkNumb,strLicense,intStatus,work_Main_ID From view_workSett Order by ID"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(Text(rs, "strWorkNumb"), QStringLiteral("RO2024050007"));
    EXPECT_EQ(Text(rs, "strLicense"), QStringLiteral("京A00007"));
    EXPECT_EQ(rs->Value(QStringLiteral("intStatus")).toLong(), 40);
    rs->MoveNext();
    EXPECT_EQ(Text(rs, "strWorkNumb"), QStringLiteral("CK2024050007"));
    EXPECT_TRUE(rs->Value(QStringLiteral("strLicense")).isNull());
    EXPECT_TRUE(rs->Value(QStringLiteral("intStatus")).isNull());
    // The follow-up list of settled orders sees the repair settlement only.
    auto settled = Read(QStringLiteral("Select work_Main_ID From view_workSett where intStatus > 30 "));
    EXPECT_EQ(settled->RecordCount(), 1);
    Db().Rollback();
}

// What a settlement still owes is never more than its settled amount less
// the receipts stored against it, whatever program writes it: less only by
// a remainder written off (欠款不计). Settled 100, a receipt of 30, owing 70.
TEST_F(SchemaContract, WhatIsOwedIsNeverMoreThanTheSettledAmountLessTheReceipts)
{
    // Each case runs on the same start: settlement 1 settles 100, has 30 paid and owes 70, with
    // one receipt of 30 stored against it.
    const struct {
        const char* label;
        const char* sql;   // statements apart by ;
        // Whether the engine has to refuse the case's statements.
        bool refused;
    } cases[] = {
        {"a correction over the receipt", "UPDATE tb_Financy_Sett SET dblSettSum=80,dblWillPay=80 WHERE ID=1", true},
        {"owing a fen more", "UPDATE tb_Financy_Sett SET dblWillPay=70.01 WHERE ID=1", true},
        {"a receipt whose amount is not taken off", "INSERT INTO tb_financy_pay (lngSettID, curPaySum) VALUES (1, 20);"
                                                    "UPDATE tb_Financy_Sett SET dblPayed=50 WHERE ID=1", true},
        {"a receipt taken off", "INSERT INTO tb_financy_pay (lngSettID, curPaySum) VALUES (1, 20.5);"
                                "UPDATE tb_Financy_Sett SET dblPayed=50.5,dblWillPay=49.5 WHERE ID=1", false},
        {"the rest written off", "UPDATE tb_Financy_Sett SET dblWillPay=0 WHERE ID=1", false},
        {"the receipt deleted and given back", "DELETE FROM tb_financy_pay WHERE lngSettID=1;"
                                               "UPDATE tb_Financy_Sett SET dblPayed=dblPayed-30,dblWillPay=dblWillPay+30 WHERE ID=1",
         false},
        {"another column", "UPDATE tb_Financy_Sett SET strCustom='李四' WHERE ID=1", false},
        {"a settlement written owing more than it settles",
         "INSERT INTO tb_Financy_Sett (ID, strSettNumb, dblSettSum, dblPayed, dblWillPay) VALUES (2, 'JS2024050002', 100, 0, 100.01)",
         true},
        {"a settlement written owing what it settles",
         "INSERT INTO tb_Financy_Sett (ID, strSettNumb, dblSettSum, dblPayed, dblWillPay) VALUES (2, 'JS2024050002', 100, 0, 100)",
         false},
    };
    // Worked through the rule owing ≤ settled − receipts: 80 settled less 30 received leaves 50,
    // so owing 80 is refused; a new receipt of 20 makes 50 received, so still owing 70 is refused,
    // while 20.5 received with 49.5 owing fits exactly; with the receipt deleted, owing 100 of 100
    // fits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts its own transaction, so every case sees the same settlement and
        // receipt.
        Db().Begin();
        Db().Execute(QStringLiteral("INSERT INTO tb_Financy_Sett (ID, strSettNumb, strSettType, dblSettSum, dblPayed, "
                                    "dblWillPay) VALUES (1, 'JS2024050001', '普通结算', 100, 30, 70)"));
        Db().Execute(QStringLiteral("INSERT INTO tb_financy_pay (lngSettID, strPayNumb, curPaySum) VALUES (1, 'SK2024050001', 30)"));
        QString refusal;
        try {
            // Statements run in order; a refusal throws and skips the rest of the case.
            for (const QString& sql : Q(c.sql).split(QLatin1Char(';'))) Db().Execute(sql);
        } catch (const qdb::DbError& e) {
            // The engine's own text is kept here, which must carry the 欠款金额 wording when the case
            // is refused.
            refusal = e.engineText();
        }
        if (c.refused) EXPECT_TRUE(refusal.contains(QStringLiteral("欠款金额"))) << refusal.toStdString();
        else EXPECT_EQ(refusal, QString());
        // Rolled back only while a transaction is still open, which covers a transaction no longer
        // open after a refused statement.
        if (Db().InTransaction()) Db().Rollback();
    }
}

// A record written with its entry's ID holds the entry's text as the entry
// holds it at that moment, whatever text the writer brought (a name picked
// before another copy of the program corrected it); written with the text
// alone, it gets the ID of the entry holding the text; moved to another
// entry by the ID with a text of its own, it holds that entry's text.
TEST_F(SchemaContract, ARecordWrittenWithItsEntrysIDCopiesTheEntrysPresentText)
{
    // Each case names an entry table with the text column copied from it and a record table with
    // its ID and text columns; kind adds one more column and value the record needs.
    const struct {
        const char* label;
        const char* entry;    // the entry's table and its column the record copies
        const char* of;
        const char* record;   // the record's table, its ID and text columns, and columns of its kind
        const char* id;
        const char* text;
        const char* kind;     // "column, value" or empty
        bool filled;          // written with the text alone, it gets the entry's ID
    } cases[] = {
        {"model on an order", "tb_sys_model", "strModel", "tb_Work_Main", "lngModelID", "strModel", "", true},
        {"colour on a vehicle", "tb_sys_Color", "strColor", "tb_client_auto", "lngColorID", "strColor", "", true},
        // An estimate's repair type is written by its ID: its text alone
        // is given none.
        {"repair type on an estimate", "tb_sys_RepaType", "strType", "tb_value_main", "lngRepaId", "strRepaType", "", false},
        {"owner on an estimate", "tb_client_owner", "strCustom", "tb_value_main", "lngOwnerID", "strCustom", "", true},
        {"user on a settlement", "tb_sys_user", "strName", "tb_Financy_Sett", "lngUserID", "strUser", "", true},
        // A receipt names its supplier by ID: one written with the name
        // alone is counted by the name, and given no ID.
        {"supplier on a receipt", "tb_dict_provide", "strProvide", "tb_Bill_In", "lngBuddId", "strBuddName", "intTranType, 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString entry = Q(c.entry), of = Q(c.of), record = Q(c.record), id = Q(c.id), text = Q(c.text);
        // A kind of "intTranType, 1" becomes ", intTranType" and ", 1", slotted straight into the
        // column and value lists; an empty kind leaves both lists as they are.
        const QString kindColumn = *c.kind ? QStringLiteral(", ") + Q(c.kind).section(u',', 0, 0) : QString();
        const QString kindValue = *c.kind ? QStringLiteral(", ") + Q(c.kind).section(u',', 1).trimmed() : QString();
        // coalesce turns a null column into 0, so a record given no ID reads "0"; a missing row
        // reads "(none)".
        const auto value = [&](const QString& column, int row) {
            auto rs = Read(QStringLiteral("SELECT coalesce(%1, 0) FROM %2 WHERE ID = %3").arg(column, record).arg(row));
            return rs->Eof() ? QStringLiteral("(none)") : rs->Value(0).toTextOrEmpty();
        };
        Db().Begin();
        // IDs 9001 and up stay clear of the shipped rows; both entries start with the old texts 甲旧
        // and 乙旧.
        Db().Execute(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (9001, '甲旧'), (9002, '乙旧')").arg(entry, of));
        // Another copy corrects both names after the clerk picked them.
        Db().Execute(QStringLiteral("UPDATE %1 SET %2 = replace(%2, '旧', '新') WHERE ID IN (9001, 9002)").arg(entry, of));
        // The record brings the stale text 甲旧 with entry 9001's ID and must read back the entry's
        // present text 甲新.
        Db().Execute(QStringLiteral("INSERT INTO %1 (ID, %2, %3%4) VALUES (9101, 9001, '甲旧'%5)").arg(record, id, text, kindColumn, kindValue));
        EXPECT_EQ(value(text, 9101), QStringLiteral("甲新"));
        // Moved to entry 9002 with a stale text of its own, 乙旧, it must read 乙新.
        Db().Execute(QStringLiteral("UPDATE %1 SET %2 = 9002, %3 = '乙旧' WHERE ID = 9101").arg(record, id, text));
        EXPECT_EQ(value(text, 9101), QStringLiteral("乙新"));
        // Written with the text alone, the record gets 9001 where the case fills the ID and reads
        // 0 where it does not; its text stays as written.
        Db().Execute(QStringLiteral("INSERT INTO %1 (ID, %2%3) VALUES (9102, '甲新'%4)").arg(record, text, kindColumn, kindValue));
        EXPECT_EQ(value(id, 9102), c.filled ? QStringLiteral("9001") : QStringLiteral("0"));
        EXPECT_EQ(value(text, 9102), QStringLiteral("甲新"));
        Db().Rollback();
    }
}

// Two entries whose names differ only in letter case (the column compares
// without case): a record written with the text alone names the entry
// spelt as its text, and so does one whose text is changed with its ID
// left; renaming the other entry leaves it as it is.
TEST_F(SchemaContract, ARecordNamesTheEntrySpeltAsItsTextWhereTwoDifferOnlyInLetterCase)
{
    // Formats both vehicles as ID:type ID:type text, joined by " | ", so one comparison checks
    // every value.
    const auto rows = [] {
        QStringList out;
        for (auto rs = Read(QStringLiteral("SELECT ID, lngAutoTypeID, strAutoType FROM tb_client_auto WHERE ID IN (9101, 9102) "
                                           "ORDER BY ID"));
             !rs->Eof(); rs->MoveNext())
            out << rs->Value(0).toTextOrEmpty() + u':' + rs->Value(1).toTextOrEmpty() + u':' + rs->Value(2).toTextOrEmpty();
        return out.join(QStringLiteral(" | ")).toStdString();
    };
    Db().Begin();
    // Two vehicle types whose names differ only in letter case, in a column that compares without
    // case.
    Db().Execute(QStringLiteral("INSERT INTO tb_sys_autoType (ID, strCode, strAutoType) VALUES (9001, 'T1', 'suv甲'), "
                                "(9002, 'T2', 'SUV甲')"));
    // Each vehicle gets the ID of the type spelt exactly as its text: SUV甲 gives 9002 and suv甲
    // gives 9001.
    Db().Execute(QStringLiteral("INSERT INTO tb_client_auto (ID, strLisence, strAutoType) VALUES (9101, '京A1', 'SUV甲'), "
                                "(9102, '京A2', 'suv甲')"));
    EXPECT_EQ(rows(), "9101:9002:SUV甲 | 9102:9001:suv甲");
    // The text is changed while the ID is left as it was, and the ID follows the new spelling, to
    // 9002.
    Db().Execute(QStringLiteral("UPDATE tb_client_auto SET strAutoType = 'SUV甲' WHERE ID = 9102"));
    EXPECT_EQ(rows(), "9101:9002:SUV甲 | 9102:9002:SUV甲");
    // Renaming type 9001 leaves vehicle 9102 as it is, since it now names 9002.
    Db().Execute(QStringLiteral("UPDATE tb_sys_autoType SET strAutoType = 'suv乙' WHERE ID = 9001"));
    EXPECT_EQ(rows(), "9101:9002:SUV甲 | 9102:9002:SUV甲");
    Db().Rollback();
}

TEST_F(SchemaContract, StockAndLedgerViewsJoinTheirParts)
{
    Db().Begin();
    // Type 1 is the shipped 通用配件, which the stock view must show.
    Db().Execute(QStringLiteral("Insert Into tb_dict_part (ID, strCode, strName, sys_partType_ID) Values (5, 'A5', '滤芯', 1)"));
    // Quantity 2 below a minimum of 5, and blnIsUse 0, which the view shows as 否 in its computed
    // Name column.
    Db().Execute(QStringLiteral("Insert Into tb_Part_StorStru (ID, lngPartID, lngDepoID, dblQuanLeft, blnIsUse, lngMinStor) "
                                "Values (3, 5, 1, 2, 0, 5)"));
    // December holds a closing value of 12.3456, stored raw as 123456 at four decimals.
    Db().Execute(QStringLiteral("Insert Into tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, intAmouCostLeft) "
                                "Values (5, 1, 2023, 12, 12.3456)"));
    Db().Execute(QStringLiteral("Insert Into tb_Part_IOS (lngPartID, lngDepoId, intCurrYear, intCurrMonth, intAmouCostLeft) "
                                "Values (5, 1, 2024, 1, 20)"));
    auto stock = Read(QStringLiteral("Select * from View_StorStru Where ID=3"));
    ASSERT_EQ(stock->RecordCount(), 1);
    EXPECT_EQ(Text(stock, "Name"), QStringLiteral("否"));
    EXPECT_EQ(Text(stock, "strDepot"), QStringLiteral("主仓库"));
    EXPECT_EQ(Text(stock, "strPartType"), QStringLiteral("通用配件"));
    EXPECT_EQ(stock->FieldTypeOf(stock->FieldIndex(QStringLiteral("curPricIn"))), FieldType::Currency);
    // The quantity below the minimum is found when the view's two columns are compared.
    EXPECT_EQ(Read(QStringLiteral("select strCode from View_StorStru Where dblQuanLeft < lngMinStor"))->RecordCount(), 1);

    // Ordered by year, so December's row comes first and January's second.
    auto ledger = Read(QStringLiteral("Select intCurrMonth, curAmouCostInit From View_PartIOS Where lngDepoId=1 Order By  intCurrYear"));
    ASSERT_EQ(ledger->RecordCount(), 2);
    // December has no month before it, so it opens at zero.
    EXPECT_EQ(ledger->Value(1).toCurrency(), qv::Currency::fromInt(0));   // no month before
    ledger->MoveNext();
    // January opens at December's closing 12.3456, raw 123456.
    EXPECT_EQ(ledger->Value(1).toCurrency(), qv::Currency::fromRaw(123456));   // December's closing value
    Db().Rollback();
}

// The ledger's opening cost is the closing value of the month before, of
// the same part and depot, read through the ledger's index rather than a
// scan over every month of the part.
// A month opens at the closing value of the month last carried into it: a
// month-end may skip months, which then have no rows.
TEST_F(SchemaContract, LedgerOpeningCostIsTheClosingValueOfTheMonthLastCarried)
{
    Db().Begin();
    // Two parts, so a month of part 5 cannot be taken for part 6.
    Db().Execute(QStringLiteral("Insert Into tb_dict_part (ID, strCode, strName) Values (5, 'A5', '滤芯'), (6, 'A6', '刹车片')"));
    // ID, part, depot, year, month, closing value (raw, four decimals)
    Db().Execute(QStringLiteral("Insert Into tb_Part_IOS (ID, lngPartID, lngDepoId, intCurrYear, intCurrMonth, intAmouCostLeft) Values "
                                "(10, 5, 1, 2023, 12, 12.3456), (11, 5, 1, 2024, 1, 20), "
                                "(12, 5, 2, 2023, 12, 7), (13, 5, 2, 2024, 1, 8), "
                                "(21, 5, 1, 2024, 2, 40), (20, 5, 1, 2024, 2, 30), (22, 5, 1, 2024, 3, 50), "
                                "(23, 5, 2, 2024, 3, 9), "
                                "(24, 6, 1, 2024, 3, 60), (25, 5, 1, 2024, 12, 70), (26, 5, 1, 2025, 1, 80)"));
    // A ledger row, the case's label, and the raw opening value it must show.
    struct Case {
        const char* what;
        int part, depot, year, month;
        qint64 raw;
    };
    // Traced on the rows above: depot 2's January reads December's 7 as 70000; depot 1's February
    // has IDs 21 (40) and 20 (30), so March reads the lower ID's 30 as 300000; depot 2 has no
    // February, so March reads January's 8; part 6 has nothing before March, giving 0; December
    // reads March's 50, and the next January reads December's 70.
    const Case cases[] = {
        {"January reads December of the year before", 5, 1, 2024, 1, 123456},
        {"the other depot reads its own December", 5, 2, 2024, 1, 70000},
        {"no month before at all", 5, 1, 2023, 12, 0},
        {"the lowest ID among two rows of the month", 5, 1, 2024, 3, 300000},
        {"February skipped: March reads January", 5, 2, 2024, 3, 80000},
        {"a part without the month its neighbour has", 6, 1, 2024, 3, 0},
        {"carried from March: December reads March", 5, 1, 2024, 12, 500000},
        {"January after a December", 5, 1, 2025, 1, 700000},
    };
    for (const Case& c : cases) {
        auto rs = Read(QStringLiteral("Select curAmouCostInit From View_PartIOS Where lngPartID=%1 And lngDepoId=%2 "
                                      "And intCurrYear=%3 And intCurrMonth=%4")
                           .arg(c.part).arg(c.depot).arg(c.year).arg(c.month));
        // Each case matches exactly one ledger row.
        ASSERT_EQ(rs->RecordCount(), 1) << c.what;
        EXPECT_EQ(rs->Value(0).toCurrency(), qv::Currency::fromRaw(c.raw)) << c.what;
    }

    // The plan is asked for depot 1's March with no part given, so the lookup of the month before
    // has to go through the index per part.
    auto plan = Read(QStringLiteral("EXPLAIN QUERY PLAN Select curAmouCostInit From View_PartIOS "
                                    "Where lngDepoId=1 And intCurrYear=2024 And intCurrMonth=3"));
    QString details;
    // Each plan row's detail text is collected, one per line, for the match below and for the
    // failure output.
    for (; !plan->Eof(); plan->MoveNext()) details += plan->Value(QStringLiteral("detail")).toTextOrEmpty() + u'\n';
    // " v USING": the engine's plan text names the alias after "SEARCH" or
    // "AS". The part's months in the depot up to the month's year, never
    // the depot's months of every part.
    EXPECT_TRUE(details.contains(QStringLiteral(" v USING INDEX ix_Part_IOS_part (lngPartID=? AND lngDepoId=? AND intCurrYear<?)")))
        << details.toStdString();
    // Rolled back, so the shared database keeps no ledger rows.
    Db().Rollback();
}

} // namespace
