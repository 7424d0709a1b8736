// The table access by table name, the dictionary gateway, and the
// statements of the own table access of orders, labour lines, worker
// assignments and fault lines.

#include "records/clsDictSQL.h"
#include "records/clsMakeDict.h"
#include "records/clsSpdFaceSQL.h"
#include "records/clsWorkAbortSQL.h"
#include "records/clsWorkItemSQL.h"
#include "records/clsWorkMain.h"
#include "records/clsWorkMainSQL.h"
#include "records/clsWorkWkrSQL.h"
#include "tests/records/RecordFixture.h"

using namespace records;

namespace {

// Builds a two-column tb_sys_make row, strCode and strMake both as text; callers pass codes
// holding a single quote so the quoting in the report text gets exercised.
FieldLists MakeRow(const QString& code, const QString& name)
{
    FieldLists lists;
    lists.add(QStringLiteral("strCode"), code, vkStore::WwText);
    lists.add(QStringLiteral("strMake"), name, vkStore::WwText);
    return lists;
}

} // namespace

// Each case sets the report text, with its values written inline, beside the SQL that runs with
// placeholders; spacing is compared exactly, so the double space after Where must stay.
TEST(WorkTableStatements, TextsAndBoundForms)
{
    struct StatementCase {
        Statement statement;
        const char* text;
        const char* sql;
    };
    // The spellings differ by class: the labour-line condition has no spaces around =, a blank
    // condition to DictsStatement adds no And, and the code lookup shows W'1 undoubled in the text
    // while the running SQL binds it.
    const StatementCase cases[] = {
        {clsWorkMainSQL::ByIdStatement(12), "Select * From tb_Work_Main Where  Id=12",
         "Select * From tb_Work_Main Where  Id=?"},
        {clsWorkMainSQL::ByWorkNumbStatement(QStringLiteral("RO2024050001")),
         "Select * From tb_Work_Main Where  strWorkNumb='RO2024050001'",
         "Select * From tb_Work_Main Where  strWorkNumb=?"},
        {clsWorkMainSQL::EditCondition(12), "Id = 12", "Id = ?"},
        {clsWorkMainSQL::DeleteStatement(QStringLiteral("12")), "Delete From tb_Work_Main Where Id = 12",
         "Delete From tb_Work_Main Where Id = ?"},
        {clsWorkItemSQL::ByIdStatement(12), "Select * From tb_Work_Item Where  Id=12",
         "Select * From tb_Work_Item Where  Id=?"},
        {clsWorkItemSQL::EditCondition(12), "Id=12", "Id=?"},
        {clsWorkItemSQL::DeleteStatement(12), "Delete from tb_Work_Item Where Id=12",
         "Delete from tb_Work_Item Where Id=?"},
        {clsWorkAbortSQL::ByIdStatement(-3), "Select * From tb_Work_Abort Where  Id=-3",
         "Select * From tb_Work_Abort Where  Id=?"},
        {clsWorkAbortSQL::EditCondition(12), "Id = 12", "Id = ?"},
        {clsWorkAbortSQL::DeleteStatement(QStringLiteral("12")), "Delete from tb_Work_Abort Where Id = 12",
         "Delete from tb_Work_Abort Where Id = ?"},
        {clsWorkWkrSQL::DictsStatement(QStringLiteral("tb_work_worker"), QStringLiteral("   "), {}),
         "Select * From tb_work_worker Where blnIsUse=true Order by ID ",
         "Select * From tb_work_worker Where blnIsUse=true Order by ID "},
        {clsWorkWkrSQL::DictsStatement(QStringLiteral("tb_work_worker"), QStringLiteral(" work_item_ID=5 "), {}),
         "Select * From tb_work_worker Where blnIsUse=true And  work_item_ID=5  Order by ID ",
         "Select * From tb_work_worker Where blnIsUse=true And  work_item_ID=5  Order by ID "},
        {clsDictSQL::ByCodeStatement(QStringLiteral("tb_work_worker"), QStringLiteral("W'1")),
         "Select * From tb_work_worker Where  blnIsUse=true And strCode='W'1'",
         "Select * From tb_work_worker Where  blnIsUse=true And strCode=?"},
    };
    for (const StatementCase& c : cases) {
        EXPECT_EQ(c.statement.text, QString::fromUtf8(c.text));
        EXPECT_EQ(c.statement.sql, QString::fromUtf8(c.sql));
        // Every value written into the text travels bound in the statement that runs.
        EXPECT_EQ(static_cast<qsizetype>(c.statement.params.size()), c.statement.sql.count(QLatin1Char('?')));
    }
}

TEST_F(RecordTest, StatementsOfASaveListTheColumnsInSaveOrder)
{
    clsWorkMain order;
    QStringList saved;
    // saveOrder holds indexes into Layout().columns; the names joined by commas must match this
    // list exactly, so reordering either one changes every order statement.
    for (int index : order.Layout().saveOrder)
        saved << QString::fromLatin1(order.Layout().columns[static_cast<std::size_t>(index)].column);
    EXPECT_EQ(saved.join(QLatin1Char(',')),
              QStringLiteral("client_auto_ID,client_owner_ID,dtmAccept,dtmFinish,lngMileage,strAddress,strColor,"
                             "strCustom,strEngine,strRepaType,strLicense,strMake,strModel,strModeYear,strPhone,"
                             "strRemark,strAccepter,strVin,strWorkNumb,sys_RepaType_ID,sys_user_ID,curvalue,intStatus,"
                             "strLinkMan,strClieType,lngClieTypeId,strBussNo,lngModelID,lngMakeID,lngColorID"));

    // The long column gets 12abc: the text shows 12 and the bound value reads 12.0, so only the
    // leading digits count as the number.
    FieldLists lists;
    lists.add(QStringLiteral("strCode"), QStringLiteral("u'1"), vkStore::WwText);
    lists.add(QStringLiteral("strPassword"), QStringLiteral("pbkdf2-sha256$1$abc$def"), vkStore::WwText);
    lists.add(QStringLiteral("lngCrtID"), QStringLiteral("12abc"), vkStore::WwLong);
    const Statement insert = InsertStatement(QStringLiteral("tb_sys_user"), lists);
    // The report's text never shows a password column's value.
    EXPECT_EQ(insert.text, QStringLiteral("Insert Into tb_sys_user(strCode,strPassword,lngCrtID) "
                                          "Values('u''1','******',12) "));
    // Text and SQL name the same columns in the same order; only the Values part differs, with
    // quoted literals in one and placeholders in the other.
    EXPECT_EQ(insert.sql, QStringLiteral("Insert Into tb_sys_user(strCode,strPassword,lngCrtID) Values(?,?,?) "));
    ASSERT_EQ(insert.params.size(), 3u);
    // The password is hidden only in the text: the bound value carries the real string to the
    // database.
    EXPECT_EQ(insert.params[1].toText(), QStringLiteral("pbkdf2-sha256$1$abc$def"));
    EXPECT_EQ(insert.params[2].toDouble(), 12.0);
}

TEST_F(RecordTest, TableAccessReadsAndWritesByTableName)
{
    const QString make = QStringLiteral("tb_sys_make");
    // Beside the row a new database ships with (ID 1), this adds ID 5 in use and ID 3 not in use;
    // GetDicts with a blank condition counts all three, the unused one too, and reads ID 1 first,
    // while the code lookup finds nothing for A because it asks for blnIsUse=true.
    exec(QStringLiteral("Insert Into tb_sys_make (ID, strCode, strMake, blnIsUse) Values "
                        "(5, 'B', 'b', 1), (3, 'A', 'a', 0)"));
    clsDictSQL sql;
    auto all = sql.GetDicts(make, QStringLiteral("  "));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->RecordCount(), 3);
    EXPECT_EQ(all->Value(QStringLiteral("ID")).toLong(), 1);
    auto defaults = sql.GetDicts(QStringLiteral("tb_sys_settType"), QStringLiteral("strIsDefault = '是'"));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->RecordCount(), 1);
    auto none = sql.GetDictById(make, 999);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->RecordCount(), 0);
    auto unused = sql.GetDictByCode(make, QStringLiteral("A"));
    ASSERT_TRUE(unused);
    EXPECT_EQ(unused->RecordCount(), 0);

    const FieldLists row = MakeRow(QStringLiteral("C'1"), QStringLiteral("c"));
    // Add answers the new ID, here 6, one past the highest ID 5; Edit and Delete answer the rows
    // touched, 0 for the missing ID 999 and 1 for the added row.
    const std::int32_t id = sql.Add(make, row.colF, row.colV, row.colT);
    EXPECT_EQ(id, 6);
    EXPECT_EQ(scalar(QStringLiteral("Select strCode From tb_sys_make Where ID = 6")).toText(), QStringLiteral("C'1"));
    EXPECT_EQ(sql.Edit(make, 999, row.colF, row.colV, row.colT), 0);
    EXPECT_EQ(sql.Delete(make, 999), 0);
    EXPECT_EQ(sql.Edit(make, id, row.colF, row.colV, row.colT), 1);
    EXPECT_EQ(sql.Delete(make, id), 1);
    // clsSpdFaceSQL's Add answers 1 here, not the new ID.
    EXPECT_EQ(clsSpdFaceSQL().Add(make, row.colF, row.colV, row.colT), 1);
    EXPECT_TRUE(boxes().empty());

    // Empty lists fail in the builder: the box names the member and the
    // table, and its SQL line is empty.
    EXPECT_EQ(sql.Add(make, {}, {}, {}), -1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].style, 16);
    EXPECT_TRUE(boxes()[0].message.endsWith(QStringLiteral("\r\nIn: clsDictSQL.Add.tb_sys_make\r\nSQL: ")));

    // A table that does not exist: the database object's box, then this one's.
    script.clear();
    // A missing table yields a null result and two boxes; the second shows the statement built
    // from an empty condition: no Where, just Order by ID.
    EXPECT_FALSE(sql.GetDicts(QStringLiteral("tb_none"), QString()));
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(boxes()[1].message.endsWith(
        QStringLiteral("In: clsDictSQL.GetDicts.tb_none\r\nSQL: Select * From tb_none Order by ID ")));
}

TEST_F(RecordTest, DictionaryGatewayListsMovesAndSaves)
{
    clsMakeDict dict;
    // On an empty list RecordNo is 0, MoveNext is harmless, FindFirst sets Nomatch, and a filter
    // keeps the count at 0.
    dict.GetDictListById(QStringLiteral("Select ID,strCode,strMake From tb_sys_make Where ID > ?"), {qv::Variant(100)});
    EXPECT_EQ(dict.RecordCount(), 0);
    EXPECT_EQ(dict.RecordNo(), 0);
    dict.MoveNext();
    dict.FindFirst(QStringLiteral("strCode = 'x'"));
    EXPECT_TRUE(dict.Nomatch());
    dict.setFilter(QStringLiteral("strCode = 'x'"));
    EXPECT_EQ(dict.RecordCount(), 0);

    const QString table = QStringLiteral("tb_sys_make");
    FieldLists row = MakeRow(QStringLiteral("Q'2"), QStringLiteral("  padded  "));
    // Mode 1 adds and answers the new ID; with ID 999, modes 2 and 3 find no row and answer 0;
    // mode 4 answers 0 even for the existing row.
    const std::int32_t id = dict.Save(table, 1, row.colF, row.colV, row.colT, 0);
    EXPECT_EQ(id, maxId(table));
    EXPECT_EQ(dict.Save(table, 4, row.colF, row.colV, row.colT, id), 0);
    EXPECT_EQ(dict.Save(table, 2, row.colF, row.colV, row.colT, 999), 0);
    EXPECT_EQ(dict.Save(table, 3, row.colF, row.colV, row.colT, 999), 0);

    // Two rows now: the shipped one and the one just added, in ID order. Positions count from 1,
    // and moving past either end leaves the position unchanged.
    dict.GetDictListById(QStringLiteral("Select ID,strCode,strMake From tb_sys_make Order by ID"));
    ASSERT_EQ(dict.RecordCount(), 2);
    EXPECT_EQ(dict.RecordNo(), 1);
    dict.MovePrevious();
    EXPECT_EQ(dict.RecordNo(), 1);
    dict.MoveLast();
    dict.MoveNext();
    EXPECT_EQ(dict.RecordNo(), 2);
    // Field serials count the selected columns from 0 at ID, so 1 is strCode and 2 is strMake; the
    // padded name reads back without its spaces.
    EXPECT_EQ(dict.GetValueByFieldNameSerial(1), QStringLiteral("Q'2"));
    EXPECT_EQ(dict.GetValueByFieldNameSerial(2), QStringLiteral("padded"));
    // MoveTo with 3 or 0 is out of range for two rows, so the position stays at 2.
    dict.MoveTo(3);
    dict.MoveTo(0);
    EXPECT_EQ(dict.RecordNo(), 2);
    dict.FindFirst(QStringLiteral("strCode = 'Q''2'"));
    EXPECT_FALSE(dict.Nomatch());
    // After a miss Nomatch is set and RecordNo reads 1, even though the previous match was row 2.
    dict.FindFirst(QStringLiteral("strCode = 'none'"));
    EXPECT_TRUE(dict.Nomatch());
    EXPECT_EQ(dict.RecordNo(), 1);
    dict.setFilter(QStringLiteral("ID = ") + QString::number(id));
    EXPECT_EQ(dict.RecordCount(), 1);
    // Mode 3 with empty lists still answers 1, so it needs no column lists; modes 1 and 2 do.
    EXPECT_EQ(dict.Save(table, 3, {}, {}, {}, id), 1);
    EXPECT_TRUE(boxes().empty());

    // Empty lists: the statement class's box; an add then answers 0, an edit -1.
    EXPECT_EQ(dict.Save(table, 1, {}, {}, {}, 0), 0);
    // Mode 1's box names cMakeDictSQL.Add and mode 2's names cMakeDictSQL.Edit; with empty lists
    // the add answers 0 and the edit answers -1.
    EXPECT_EQ(dict.Save(table, 2, {}, {}, {}, 1), -1);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_TRUE(boxes()[0].message.endsWith(QStringLiteral("In: cMakeDictSQL.Add\r\nSQL: ")));
    EXPECT_TRUE(boxes()[1].message.endsWith(QStringLiteral("In: cMakeDictSQL.Edit\r\nSQL: ")));

    // A refused query leaves the list as it was.
    script.clear();
    dict.GetDictListById(QStringLiteral("Select * From tb_none"));
    // The filtered single row survives the failed query; the box ends with the member line and has
    // no SQL line after it.
    EXPECT_EQ(dict.RecordCount(), 1);
    ASSERT_EQ(boxes().size(), 3u);
    EXPECT_TRUE(boxes()[2].message.endsWith(QStringLiteral("In: cMakeDict.GetDictListById")));
}
