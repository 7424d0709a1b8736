// The Access-dialect adapter: statements as the program writes them, run
// on the small fixture, give what the Access engine gives.

#include "platform/db/AccessFunctions.h"
#include "platform/db/AccessSql.h"
#include "platform/db/DbError.h"
#include "platform/value/ValueRules.h"
#include "tests/db/DbFixture.h"

#include <QDate>

using qdb::TranslateAccessSql;

// Each case pairs a statement as the program writes it for Access with the exact text
// TranslateAccessSql must give, compared as strings without running anything. Traced: "# 2024-3-31
// 8:05#" becomes '2024-03-31 08:05:00', with the spaces dropped, the fields padded to two digits
// and seconds added. Top n leaves the select list and returns as LIMIT n at the end of its own
// select, inside a subquery's parentheses too. Double-quoted text becomes single-quoted.
TEST(AccessSql, Translations)
{
    // access is the input and engine the expected translation; both are read as UTF-8.
    const struct {
        const char* access;
        const char* engine;
    } cases[] = {
        {"Select * From t Where d BETWEEN # 2024-03-01# and # 2024-3-31 8:05#",
         "Select * From t Where d BETWEEN '2024-03-01' and '2024-03-31 08:05:00'"},
        {"Select * From t Where blnIsUse=true And x=False", "Select * From t Where blnIsUse=1 And x=0"},
        {"Select Top 5 a From t Order by a", "Select a From t Order by a LIMIT 5"},
        {"Select a From t Where a In (Select Top 1 b From u Order by b) ", "Select a From t Where a In (Select b From u Order by b LIMIT 1) "},
        {"Select a & 'x' & \"y\" From t", "Select a || 'x' || 'y' From t"},
        {"SELECT @@IDENTITY As Id", "SELECT last_insert_rowid() As Id"},
        {"Select Left(a,2), Right(a, 1) From t Left Join u On 1 Where IsNull(b)",
         "Select AccLeft(a,2), AccRight(a, 1) From t Left Join u On 1 Where AccIsNull(b)"},
        // Text literals stay as they are, whatever they hold.
        {"Select 'True & #2024-01-01# '' Top 3' From t", "Select 'True & #2024-01-01# '' Top 3' From t"},
        {"Select a From t Where b=?", "Select a From t Where b=?"},
        {"Insert Into t Select x1.a As c1, b, Sum(x) As c3 From u x1",
         "Insert Into t (c1,b,c3) Select x1.a As c1, b, Sum(x) As c3 From u x1"},
        {"Insert Into t(a) Select b From u", "Insert Into t(a) Select b From u"},
        {"Select Len(Trim(a)) From t Where Datepart('d',(d))='15' And x.Year(1)",
         "Select CAST(Len(Trim(a)) AS NUMERIC) From t Where CAST(Datepart('d',(d)) AS NUMERIC)='15' And x.Year(1)"},
        {"Select Top 1 Year(d) From t", "Select CAST(Year(d) AS NUMERIC) From t LIMIT 1"},
        {"UPDATE tb_W SET tb_W.a=60, tb_w.b = 'tb_W.x' WHERE tb_W.ID=(SELECT tb_W.ID FROM tb_W)",
         "UPDATE tb_W SET a=60, b = 'tb_W.x' WHERE tb_W.ID=(SELECT tb_W.ID FROM tb_W)"},
    };
    // The failure message carries the Access text, so a failing case can be found among the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(TranslateAccessSql(QString::fromUtf8(c.access)), QString::fromUtf8(c.engine)) << c.access;
}

// Runs statements through the fixture's db connection against the fixture's tb_part rows.
class AccessSqlRun : public qdb::test::DbFixture {
protected:
    // Gives column 0 of the first row of a static read-only record set; the statement is reported
    // if that set is empty.
    qv::Variant scalar(const QString& sql)
    {
        auto rs = db->Query(sql, qdb::RecordsetKind::StaticReadOnly);
        EXPECT_FALSE(rs->Eof()) << sql.toStdString();
        return rs->Value(0);
    }
    // Counts tb_part rows matching a WHERE text appended after "Where ".
    int count(const QString& where)
    {
        return scalar(QStringLiteral("Select Count(*) From tb_part Where ") + where).toLong();
    }
};

// Values are compared by their text form, so the way numbers round shows. CStr(12) & CDbl('2.5') &
// CLng(2.5) & CInt(3.5) gives "12", "2.5", "2" and "4", which join to "122.524": halves round to
// the even neighbour, as Round(2.5)=2 and Round(0.125, 2)=0.12 do. Int(-2.5) goes down to -3. The
// Top 2 case checks only the first row, E5.
TEST_F(AccessSqlRun, StatementsOnTheFixture)
{
    const struct {
        const char* sql;
        const char* expected;   // the value's text
    } cases[] = {
        {"Select IIf(curPrice > 20, 'dear', 'cheap') From tb_part Where strCode='A1'", "cheap"},
        {"Select Format(dtmDate, 'yyyy-mm-dd') From tb_part Where strCode='b2'", "2024-03-01"},
        {"Select Format(curPrice, '0.00') From tb_part Where strCode='a4'", "45.12"},
        {"Select Format(7, '00')", "07"},
        {"Select Val('12.5元')", "12.5"},
        {"Select Year(dtmDate) & '/' & Month(dtmDate) & '/' & Day(dtmDate) From tb_part Where strCode='C3'", "2024/3/15"},
        {"Select DatePart('q', #2024-08-01#)", "3"},
        {"Select DatePart('q', #2024-09-30#) & DatePart('q', #2024-12-31#)", "34"},   // last months of their quarters
        {"Select Left(strName, 3) & Right(strName, 3) & Mid(strName, 5, 2) From tb_part Where strCode='A1'", "Oilterfi"},
        {"Select Len(strName) From tb_part Where strCode='E5'", "2"},
        {"Select '[' & Trim('  a b  ') & '|' & LTrim(' x') & '|' & RTrim('y ') & ']'", "[a b|x|y]"},
        {"Select UCase('aB') & LCase('Cd')", "ABcd"},
        {"Select InStr('Brake pad', 'PAD')", "7"},
        {"Select Nz(dtmDate, 'none') From tb_part Where strCode='E5'", "none"},
        {"Select CStr(12) & CDbl('2.5') & CLng(2.5) & CInt(3.5)", "122.524"},
        {"Select Int(-2.5) & ' ' & Round(2.5) & ' ' & Round(0.125, 2) & ' ' & Abs(-3)", "-3 2 0.12 3"},
        {"Select Sum(curPrice) From tb_part Where curPrice > 20", "125.1234"},
        {"Select Count(*) From tb_part Where IsNull(dtmDate)", "1"},
        {"Select Top 2 strCode From tb_part Order By ID Desc", "E5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scalar(QString::fromUtf8(c.sql)).toText(), QString::fromUtf8(c.expected)) << c.sql;
    // Len(Now()) of 19 is a date and a time to the second, as in "2024-03-01 08:30:00".
    EXPECT_EQ(scalar(QStringLiteral("Select Date()")).toText(), qv::DateText(QDate::currentDate()));
    EXPECT_EQ(scalar(QStringLiteral("Select Len(Now())")).toLong(), 19);
}

// Each literal differs in case from the stored text ('a1' for A1, 'oil%' for "Oil filter"), yet =,
// Like and In all match.
TEST_F(AccessSqlRun, TextComparesWithoutCase)
{
    EXPECT_EQ(count(QStringLiteral("strCode = 'a1'")), 1);
    EXPECT_EQ(count(QStringLiteral("strName Like 'oil%'")), 1);
    EXPECT_EQ(count(QStringLiteral("strCode In ('B2', 'c3')")), 2);
}

TEST_F(AccessSqlRun, DatesCompareAsDatesWhateverTheirTextForm)
{
    // Stored: 2024-03-01, 2024-03-01 08:30:00, 2024-3-15, 2024-03-31 23:59:59, Null.
    EXPECT_EQ(count(QStringLiteral("dtmDate = #2024-03-01 00:00:00#")), 1);   // a date alone is its midnight
    // Matches 03-01, 03-01 08:30:00 and 2024-3-15, the last stored unpadded; the 31st at 23:59:59
    // falls outside.
    EXPECT_EQ(count(QStringLiteral("dtmDate BETWEEN #2024-03-01# And #2024-03-15#")), 3);
    EXPECT_EQ(count(QStringLiteral("dtmDate BETWEEN # 2024-03-01 00:00:00# and # 2024-03-31 23:59:59#")), 4);
    EXPECT_EQ(count(QStringLiteral("dtmDate BETWEEN #2024-03-02# And #2024-03-31#")), 1);   // 23:59:59 is after the 31st's midnight
    // A quoted text without # marks still compares as a date: the 08:30 row, the 15th and the 31st
    // are later, 3 rows.
    EXPECT_EQ(count(QStringLiteral("dtmDate > '2024-03-01 08:00'")), 3);
    // Sorting descending puts the 15th, stored as "2024-3-15", between the 31st and the 1st; as
    // plain text it would sort first, since '3' is after '0'.
    auto rs = db->Query(QStringLiteral("Select strCode From tb_part Where dtmDate Is Not Null Order By dtmDate Desc"),
                        qdb::RecordsetKind::StaticReadOnly);
    QStringList order;
    for (; !rs->Eof(); rs->MoveNext()) order << rs->Value(0).toText();
    EXPECT_EQ(order, (QStringList{"a4", "C3", "b2", "A1"}));
}

// The Access engine compares a number with a quoted number as numbers (the
// reminder list compares a date part with today's part written as text).
TEST_F(AccessSqlRun, ANumberEqualsItsQuotedText)
{
    // Each where compares a number with quoted text, on either side of the operator.
    const struct {
        const char* where;
        int rows;
    } cases[] = {
        {"Datepart('d',dtmDate)='15'", 1},
        {"Datepart('m',dtmDate)='3'", 4},
        {"Datepart('ww',dtmDate)='9'", 2},
        {"intKind='1'", 2},
        {"'2'=intKind", 2},
        {"Year(dtmDate)<>'2024'", 0},
        {"strCode='a1'", 1},
    };
    // Year(dtmDate)<>'2024' matches none: every dated row is in 2024 and the Null row does not
    // match.
    for (const auto& c : cases) EXPECT_EQ(count(QString::fromUtf8(c.where)), c.rows) << c.where;
}

// tb_copy's columns run strName then strCode, the reverse of the select's, so "Oil filter/A1"
// shows that values go by alias and not by position.
TEST_F(AccessSqlRun, InsertSelectMatchesByAlias)
{
    db->Execute(QStringLiteral("Create Table tb_copy (ID INTEGER PRIMARY KEY AUTOINCREMENT, strName TEXT, strCode TEXT)"));
    db->Execute(QStringLiteral("Insert Into tb_copy Select strCode As strCode, strName As strName From tb_part Where strCode='A1'"));
    EXPECT_EQ(scalar(QStringLiteral("Select strName & '/' & strCode From tb_copy")).toText(), QStringLiteral("Oil filter/A1"));
}

// Right after the fixture is set up the last inserted ID is 5; one more insert makes it 6.
TEST_F(AccessSqlRun, IdentityOfTheLastInsert)
{
    EXPECT_EQ(scalar(QStringLiteral("SELECT @@IDENTITY As Id")).toLong(), 5);
    db->Execute(QStringLiteral("Insert Into tb_part (strCode) Values ('F6')"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT @@IDENTITY As Id")).toLong(), 6);
}

// Weeks start on Sunday and week 1 holds January 1. 2005-01-01 is a Saturday, so it is week 1 and
// Sunday the 2nd starts week 2. Week 1 of 2004 began Sunday 2003-12-28; 2004-02-25 is 59 days
// later, which falls in week 9, and 2004-12-31 is 369 days later, in week 53.
TEST(AccessFunctions, DatePartWeeksStartOnSundayAndWeekOneHoldsJanuaryFirst)
{
    const struct {
        QDate date;
        int week;
    } cases[] = {
        {QDate(2004, 2, 25), 9},
        {QDate(2005, 1, 1), 1},
        {QDate(2005, 1, 2), 2},
        {QDate(2004, 12, 31), 53},
    };
    for (const auto& c : cases) EXPECT_EQ(qdb::WeekOfYear(c.date), c.week) << c.date.toString().toStdString();
}

// A stored date text read by a record set is the same moment the value
// rules make of its date and time, across the calendar's corners.
TEST(AccessFunctions, DateTextsReadAsTheValueRulesDates)
{
    // The texts cover leap days, 1900 and 2000, the first and last representable days, slashes,
    // unpadded fields, a T separator and surrounding spaces.
    const char* texts[] = {"2024-03-05 08:30:07", "2024-02-29", "2023-03-01 00:00:00", "2000-02-29 23:59:59",
                           "1900-03-01", "1969-12-31 23:59:59", "1970-01-01", "0001-01-01", "9999-12-31 23:59:59",
                           "1582-10-04", "2024/3/5 8:30", " 2024-03-05T08:30:07 "};
    for (const char* text : texts) {
        qdb::DateParts parts;
        ASSERT_TRUE(qdb::ParseDateText(QString::fromLatin1(text), parts)) << text;
        // The parsed fields, put through the value rules, must give the same moment as the
        // parser's own conversion.
        EXPECT_EQ(parts.toDateTime(), qv::MakeDateTime(QDate(parts.year, parts.month, parts.day),
                                                       QTime(parts.hour, parts.minute, parts.second)))
            << text;
    }
    // These are refused: Feb 29 in non-leap 2023 and 1900 (divisible by 100 but not 400), year 0,
    // April 31, month 0, hour 24, a minute or second of 60, a missing separator, trailing or
    // embedded non-digits and a misplaced slash.
    for (const char* notADate : {"2023-02-29", "1900-02-29", "0000-01-01", "2024-04-31", "2024-00-10", "2024-03-05 24:00:00",
                                 "2024-03-05 08:60:00", "2024-03-05 08:30:60", "2024-03-0508:30:00", "2024-3-5x",
                                 "20x4-03-05", "2024-1/-05", "2024-03-05 08:3a:07", "2024-03-05 /8:30:07"}) {
        qdb::DateParts parts;
        EXPECT_FALSE(qdb::ParseDateText(QString::fromLatin1(notADate), parts)) << notADate;
    }
    qdb::DateParts parts;
    ASSERT_TRUE(qdb::ParseDateText(QStringLiteral("2024-03-05 08:30:07"), parts));
    // key packs the fields as the decimal digits yyyymmddhhmmss; a date alone gets 000000 for its
    // time.
    EXPECT_EQ(parts.key(), 20240305083007);
    ASSERT_TRUE(qdb::ParseDateText(QStringLiteral("1987-11-23"), parts));
    EXPECT_EQ(parts.key(), 19871123000000);
}

TEST(AccessFunctions, DateTextsCompareAsDates)
{
    // Texts are passed as pointers with byte lengths, not as null-terminated strings.
    auto cmp = [](const char* a, const char* b) {
        return qdb::CompareDateTexts(a, int(strlen(a)), b, int(strlen(b)));
    };
    EXPECT_EQ(cmp("2024-03-05", "2024-3-5 00:00:00"), 0);
    EXPECT_EQ(cmp("2024/3/5 8:00", "2024-03-05 08:00:00"), 0);
    EXPECT_LT(cmp("2024-03-05", "2024-03-05 00:00:01"), 0);
    EXPECT_LT(cmp("2024-12-01", "2025-1-1"), 0);
    // Blank texts sort before dates, and dates before other texts; those other texts compare
    // without case, so "ABC" equals "abc".
    EXPECT_LT(cmp("", "2024-01-01"), 0);         // blank first
    EXPECT_LT(cmp("2024-01-01", "abc"), 0);      // then dates, then other texts
    EXPECT_EQ(cmp("ABC", "abc"), 0);
}
