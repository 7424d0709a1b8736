// The record set: typed values, moving, filter, find, sort, pages, clones,
// requery and editing, on the small fixture.

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/value/ValueRules.h"
#include "tests/db/DbFixture.h"

using qdb::RecordsetKind;

namespace {

// Runs f and returns the number of the DbError it throws, or 0 when f returns normally; any other
// exception leaves the helper and fails the test.
int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const qdb::DbError& e) {
        return e.number();
    }
    return 0;
}

// Lists strCode from the first row to Eof, so it follows the current filter and sort and leaves
// the cursor at Eof; an empty set gives an empty list without calling MoveFirst.
QStringList codes(qdb::Recordset& rs)
{
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Value(QStringLiteral("strCode")).toText();
    return out;
}

} // namespace

class RecordsetTest : public qdb::test::DbFixture {
protected:
    // Whole table by ID, so positions 1 to 5 are A1, b2, C3, a4, E5.
    qv::ComPtr<qdb::Recordset> all(RecordsetKind kind = RecordsetKind::StaticReadOnly)
    {
        return db->Query(QStringLiteral("Select * From tb_part Order by ID"), kind);
    }
};

TEST_F(RecordsetTest, ValuesAreTypedByTheDeclaredColumnTypes)
{
    auto rs = all();
    ASSERT_EQ(rs->RecordCount(), 5);
    // Column names match without regard to case; INTEGER reads as Long and SMALLINT as Integer.
    EXPECT_EQ(rs->Value(QStringLiteral("id")).type(), qv::VarType::Long);
    EXPECT_EQ(rs->Value(QStringLiteral("INTKIND")).type(), qv::VarType::Integer);
    EXPECT_EQ(rs->Value(QStringLiteral("dblQuan")).type(), qv::VarType::Double);
    // A1's 12.5 is raw 125000, the raw value being the amount times 10000.
    EXPECT_EQ(rs->Value(QStringLiteral("curPrice")), qv::Variant(qv::Currency::fromRaw(125000)));
    EXPECT_EQ(rs->Value(QStringLiteral("curPrice")).type(), qv::VarType::Currency);
    EXPECT_EQ(rs->Value(QStringLiteral("blnIsUse")), qv::Variant(true));
    EXPECT_EQ(rs->Value(QStringLiteral("dtmDate")).toDate(), qv::MakeDateTime(QDate(2024, 3, 1)));
    EXPECT_EQ(rs->Value(1).toText(), QStringLiteral("A1"));
    rs->MoveLast();
    EXPECT_TRUE(rs->Value(QStringLiteral("dtmDate")).isNull());
    // One row back from E5 is a4, whose 45.1234 is raw 451234.
    rs->MovePrevious();
    // Currency keeps its four decimals exactly.
    EXPECT_EQ(rs->Value(QStringLiteral("curPrice")).toCurrency(), qv::Currency::fromRaw(451234));
    // An unknown column name throws ErrItemNotFound rather than giving an empty value.
    EXPECT_EQ(errorNumber([&] { rs->Value(QStringLiteral("nope")); }), qdb::ErrItemNotFound);
}

TEST_F(RecordsetTest, MovesBetweenBofAndEof)
{
    auto rs = all();
    EXPECT_FALSE(rs->BOF());
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    // Stepping back from the first row reaches BOF without an error; only a second step, or
    // reading a value there, throws.
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    EXPECT_EQ(rs->AbsolutePosition(), qdb::PositionBOF);
    EXPECT_EQ(errorNumber([&] { rs->MovePrevious(); }), qdb::ErrNoCurrentRow);
    EXPECT_EQ(errorNumber([&] { rs->Value(0); }), qdb::ErrNoCurrentRow);
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 5);
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), qdb::ErrNoCurrentRow);
    rs->MoveFirst();
    // Move counts from the current row: two on from A1 is C3, and ten on runs past the end to Eof
    // instead of throwing.
    rs->Move(2);
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("C3"));
    rs->Move(10);
    EXPECT_TRUE(rs->Eof());

    auto empty = db->Query(QStringLiteral("Select * From tb_part Where ID < 0"), RecordsetKind::ForwardReadOnly);
    EXPECT_TRUE(empty->BOF());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(empty->PageCount(), 0);
}

TEST_F(RecordsetTest, FilterCriteria)
{
    auto rs = all();
    // Text compares ignore case, LIKE takes both * and %, and # encloses dates. blnIsUse <> -1
    // leaves only C3, so a stored 1 counts as equal to -1. b2's 08:30 time keeps it out of dtmDate
    // = #2024-03-01#, while C3's unpadded 2024-3-15 still falls in the March range.
    const struct {
        const char* criteria;
        QStringList rows;
    } cases[] = {
        {"strCode = 'a1'", {"A1"}},
        {"strName LIKE '*filter'", {"A1", "a4"}},
        {"strName LIKE 'b%'", {"b2"}},
        {"curPrice > 10 AND blnIsUse = True", {"A1", "b2", "a4"}},
        {"blnIsUse = 0", {"C3"}},
        {"curPrice <= 12.5", {"A1", "C3", "E5"}},   // A1 costs exactly 12.5
        {"blnIsUse <> -1", {"C3"}},
        {"intKind = 1 OR strCode = 'E5'", {"A1", "C3", "E5"}},
        {"(intKind = 2 OR intKind = 3) AND dblQuan >= 1", {"b2", "E5"}},
        {"dtmDate >= #2024-03-02# AND dtmDate < #2024-04-01#", {"C3", "a4"}},
        {"dtmDate = #2024-03-01#", {"A1"}},
        {"dtmDate = Null", {"E5"}},
        {"strName = '机油'", {"E5"}},
        {"strCode = 'nobody'", {}},
    };
    for (const auto& c : cases) {
        rs->SetFilter(qv::Variant(QString::fromUtf8(c.criteria)));
        EXPECT_EQ(codes(*rs.get()), c.rows) << c.criteria;
        EXPECT_EQ(rs->RecordCount(), c.rows.size()) << c.criteria;
    }
    rs->SetFilter(qv::Variant(QStringLiteral("intKind = 2")));
    EXPECT_EQ(rs->Filter().toText(), QStringLiteral("intKind = 2"));
    // An empty string clears the filter, after which Filter reads back as the integer 0.
    rs->SetFilter(qv::Variant(QString()));
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(rs->Filter(), qv::Variant(std::int32_t(0)));
    // A criterion that does not parse, or that names an unknown column, throws ErrArgument, unlike
    // Value and SetSort, which throw ErrItemNotFound.
    EXPECT_EQ(errorNumber([&] { rs->SetFilter(qv::Variant(QStringLiteral("strCode = "))); }), qdb::ErrArgument);
    EXPECT_EQ(errorNumber([&] { rs->SetFilter(qv::Variant(QStringLiteral("nope = 1"))); }), qdb::ErrArgument);
}

TEST_F(RecordsetTest, FindSearchesForwardFromTheCurrentRow)
{
    auto rs = all();
    // With no skip the search starts at the current row, so A1 matches itself; a skip of 1 starts
    // one row on and reaches C3.
    rs->Find(QStringLiteral("intKind = 1"));
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("A1"));
    rs->Find(QStringLiteral("intKind = 1"), 1);
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("C3"));
    // No row after C3 has code a1, so the search ends at Eof.
    rs->Find(QStringLiteral("strCode = 'a1'"), 1);
    EXPECT_TRUE(rs->Eof());
    rs->MoveLast();
    // Backward from E5: its name fails the pattern, so the cursor stops at a4. From a4, backward
    // on price, a4, C3 and b2 fail and A1 at 12.5 matches.
    rs->Find(QStringLiteral("strName LIKE '%filter%'"), 0, qdb::SearchDirection::Backward);
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("a4"));
    rs->Find(QStringLiteral("curPrice = 12.5"), 0, qdb::SearchDirection::Backward);
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("A1"));
}

TEST_F(RecordsetTest, SortKeepsEqualRowsInTheirOrder)
{
    auto rs = all();
    // Kind 3 gives a4, kind 2 gives b2 then E5 by code, kind 1 gives A1 then C3.
    rs->SetSort(QStringLiteral("intKind DESC, strCode"));
    EXPECT_EQ(codes(*rs.get()), (QStringList{"a4", "b2", "E5", "A1", "C3"}));
    rs->SetSort(QStringLiteral("strCode ASC"));
    EXPECT_EQ(codes(*rs.get()), (QStringList{"A1", "a4", "b2", "C3", "E5"}));   // without regard to case
    // As text, 2024-3-15 would sort after 2024-03-31 because 3 follows 0; C3 before a4 shows the
    // values compare as dates.
    rs->SetSort(QStringLiteral("dtmDate"));
    EXPECT_EQ(codes(*rs.get()), (QStringList{"E5", "A1", "b2", "C3", "a4"}));   // Null first
    // The sort applies to the filtered rows only, and E5 at price 0 is last among the four with
    // kind below 3.
    rs->SetFilter(qv::Variant(QStringLiteral("intKind < 3")));
    rs->SetSort(QStringLiteral("curPrice DESC"));
    EXPECT_EQ(codes(*rs.get()), (QStringList{"b2", "A1", "C3", "E5"}));
    rs->SetSort(QString());
    EXPECT_EQ(codes(*rs.get()), (QStringList{"A1", "b2", "C3", "E5"}));
    EXPECT_EQ(errorNumber([&] { rs->SetSort(QStringLiteral("nope")); }), qdb::ErrItemNotFound);
}

TEST_F(RecordsetTest, Pages)
{
    // Adds 20 rows to the fixture's 5, making 25. Each strCode is written from an integer.
    for (int i = 0; i < 20; ++i) db->Execute(QStringLiteral("Insert Into tb_part (strCode) Values (?)"), {qv::Variant(i)});
    auto rs = all();
    EXPECT_EQ(rs->PageSize(), 10);
    // 25 rows in pages of 10 make 3 pages, the last holding rows 21 to 25.
    EXPECT_EQ(rs->PageCount(), 3);
    rs->SetAbsolutePage(3);
    EXPECT_EQ(rs->AbsolutePosition(), 21);
    EXPECT_EQ(rs->AbsolutePage(), 3);
    // With pages of 4 there are 7 pages; the cursor stays on row 21, which is on page (21 - 1) / 4
    // + 1 = 6.
    rs->SetPageSize(4);
    EXPECT_EQ(rs->PageCount(), 7);
    EXPECT_EQ(rs->AbsolutePage(), 6);
    EXPECT_EQ(errorNumber([&] { rs->SetAbsolutePage(8); }), qdb::ErrArgument);
    rs->SetAbsolutePosition(25);
    // Row 25 is the last inserted row, i = 19, whose integer reads back as the text 19.
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("19"));
}

// A set larger than one block of cells keeps every cell in its place,
// the rows read and a row added after them.
TEST_F(RecordsetTest, ALargeSetKeepsEveryCellInPlace)
{
    // One transaction wraps the 1200 inserts; the set then holds the 5 fixture rows and 1200 more.
    db->Begin();
    for (int i = 0; i < 1200; ++i)
        db->Execute(QStringLiteral("Insert Into tb_part (strCode, intKind, dtmDate) Values (?, ?, '2024-01-01')"),
                    {qv::Variant(QStringLiteral("L%1").arg(i)), qv::Variant(std::int32_t(i % 7))});
    db->Commit();
    auto rs = db->Query(QStringLiteral("Select * From tb_part Order by ID"), RecordsetKind::Editable);
    ASSERT_EQ(rs->RecordCount(), 1205);
    // Move counts from the first row, so row r is zero-based. Below 5 it is a fixture row;
    // otherwise it is L(r - 5) with kind (r - 5) % 7, so row 1204 is L1199 with kind 2.
    for (int row : {0, 4, 5, 292, 293, 1204}) {
        rs->MoveFirst();
        rs->Move(row);
        const QString code = row < 5 ? QStringList{"A1", "b2", "C3", "a4", "E5"}[row] : QStringLiteral("L%1").arg(row - 5);
        EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), code) << row;
        if (row >= 5) {
            EXPECT_EQ(rs->Value(QStringLiteral("intKind")).toLong(), (row - 5) % 7) << row;
        }
    }
    // A row added to the loaded set and written by Update is found by MoveLast and counted.
    rs->AddNew();
    rs->SetValue(QStringLiteral("strCode"), qv::Variant(QStringLiteral("last")));
    rs->Update();
    rs->MoveLast();
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("last"));
    EXPECT_EQ(rs->RecordCount(), 1206);
}

// Texts that come back down a column (a few names over and over, more
// names than are kept at once, then texts that never come back) read as
// stored, and a row's texts are its values' texts.
TEST_F(RecordsetTest, RepeatedTextsReadAsStored)
{
    // Codes below 300 cycle through 11 texts, 300 to 399 all share one text, and from 400 on each
    // text is new.
    const auto code = [](int i) {
        return i < 300 ? QStringLiteral("甲%1").arg(i % 11) : i < 400 ? QStringLiteral("乙") : QStringLiteral("U%1").arg(i);
    };
    // Every fifth name is NULL, the next is an empty but non-null string, and the rest are the
    // same text.
    const auto name = [](int i) { return i % 5 == 0 ? QString() : i % 5 == 1 ? QStringLiteral("") : QStringLiteral("刹车片"); };
    db->Begin();
    for (int i = 0; i < 600; ++i)
        db->Execute(QStringLiteral("Insert Into tb_part (strCode, strName, dtmDate) Values (?, ?, ?)"),
                    {qv::Variant(code(i)), name(i).isNull() ? qv::Variant::null() : qv::Variant(name(i)),
                     qv::Variant(i % 2 ? QStringLiteral("2024-03-05 08:30:07") : QStringLiteral("2024-3-5"))});
    db->Commit();
    // ID > 5 skips the fixture rows, so row i here is insert i; strAgain is a computed copy of
    // strCode.
    auto rs = db->Query(QStringLiteral("Select strCode, strName, strCode || '' As strAgain, dtmDate, intKind From tb_part "
                                       "Where ID > 5 Order by ID"),
                        RecordsetKind::StaticReadOnly);
    ASSERT_EQ(rs->RecordCount(), 600);
    std::vector<QString> texts;
    int i = 0;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++i) {
        ASSERT_EQ(rs->Value(0).toText(), code(i)) << i;
        ASSERT_EQ(rs->Value(2).toText(), code(i)) << i;
        ASSERT_EQ(rs->Value(1).isNull(), name(i).isNull()) << i;
        // texts is reused from row to row, and RowTexts must leave exactly five entries each time.
        rs->RowTexts(texts);
        ASSERT_EQ(texts.size(), 5u);
        for (int f = 0; f < 5; ++f) ASSERT_EQ(texts[std::size_t(f)], rs->Value(f).toTextOrEmpty()) << i << " " << f;
        // The date text is padded to 2024-03-05 and keeps its time only when one was stored.
        EXPECT_EQ(texts[3], i % 2 ? QStringLiteral("2024-03-05 08:30:07") : QStringLiteral("2024-03-05")) << i;
    }
}

TEST_F(RecordsetTest, ClonesShareRowsButNotTheirCursorFilterOrSort)
{
    auto rs = all();
    // The filter leaves A1 and C3, and the cursor ends on C3.
    rs->SetFilter(qv::Variant(QStringLiteral("intKind = 1")));
    rs->MoveLast();
    // The clone starts unfiltered on row 1, and sorting it leaves the original's order untouched.
    auto copy = rs->Clone();
    EXPECT_EQ(copy->RecordCount(), 5);
    EXPECT_EQ(copy->AbsolutePosition(), 1);
    copy->SetSort(QStringLiteral("strCode DESC"));
    EXPECT_EQ(codes(*rs.get()), (QStringList{"A1", "C3"}));
    // After Close the original throws ErrClosed, but the clone still reads the rows, and strCode
    // DESC puts E5 first.
    rs->Close();
    EXPECT_EQ(rs->State(), qdb::ObjectState::Closed);
    EXPECT_EQ(errorNumber([&] { rs->RecordCount(); }), qdb::ErrClosed);
    EXPECT_EQ(codes(*copy.get()).first(), QStringLiteral("E5"));
}

TEST_F(RecordsetTest, RequeryReadsTheStatementAgain)
{
    auto rs = db->Query(QStringLiteral("Select * From tb_part Where intKind = ?"), RecordsetKind::ForwardReadOnly,
                        {qv::Variant(1)});
    rs->SetSort(QStringLiteral("strCode DESC"));
    EXPECT_EQ(rs->RecordCount(), 2);
    // The parameter selects kind 1, giving A1 and C3. The set is a snapshot, so D9 is not counted
    // until Requery runs the statement again with the same parameter and the sort still applied.
    db->Execute(QStringLiteral("Insert Into tb_part (strCode, intKind) Values ('D9', 1)"));
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->Requery();
    EXPECT_EQ(codes(*rs.get()), (QStringList{"D9", "C3", "A1"}));
}

TEST_F(RecordsetTest, ReadOnlySetsRefuseEdits)
{
    auto rs = all(RecordsetKind::ForwardReadOnly);
    EXPECT_FALSE(rs->Editable());
    // A forward read-only set refuses both a value change and a new row with ErrNotSupported.
    EXPECT_EQ(errorNumber([&] { rs->SetValue(QStringLiteral("strName"), qv::Variant("x")); }), qdb::ErrNotSupported);
    EXPECT_EQ(errorNumber([&] { rs->AddNew(); }), qdb::ErrNotSupported);
}

TEST_F(RecordsetTest, EditableSetWritesThrough)
{
    auto rs = db->Query(QStringLiteral("select * from tb_part where ID = 2"), RecordsetKind::Editable);
    ASSERT_TRUE(rs->Editable());
    // ID 2 is b2. The name's apostrophes and the text 81.0001, kept as currency raw 810001, both
    // reach the table through Update.
    rs->SetValue(QStringLiteral("strName"), qv::Variant(QStringLiteral("O'Brien's pad")));
    rs->SetValue(QStringLiteral("curPrice"), qv::Variant(QStringLiteral("81.0001")));
    rs->Update();
    auto check = db->Query(QStringLiteral("Select strName, curPrice From tb_part Where ID = 2"), RecordsetKind::StaticReadOnly);
    EXPECT_EQ(check->Value(0).toText(), QStringLiteral("O'Brien's pad"));
    EXPECT_EQ(check->Value(1).toCurrency(), qv::Currency::fromRaw(810001));

    // A new row gets its identity and the table's defaults back.
    auto add = db->Query(QStringLiteral("select * from tb_part where ID = 0"), RecordsetKind::Editable);
    // The query selects no row. AddNew adds one, and Update gives back ID 6, the next after the
    // fixture's five, with blnIsUse's default 1 as true.
    add->AddNew();
    add->SetValue(1, qv::Variant(QStringLiteral("N1")));
    // The unpadded text 2024-5-6 is stored as a date and reads back as 6 May 2024.
    add->SetValue(QStringLiteral("dtmDate"), qv::Variant(QStringLiteral("2024-5-6")));
    add->Update();
    EXPECT_EQ(add->Value(0).toLong(), 6);
    EXPECT_EQ(add->Value(QStringLiteral("blnIsUse")), qv::Variant(true));
    EXPECT_EQ(add->RecordCount(), 1);
    check = db->Query(QStringLiteral("Select dtmDate From tb_part Where strCode = 'N1'"), RecordsetKind::StaticReadOnly);
    EXPECT_EQ(check->Value(0).toDate(), qv::MakeDateTime(QDate(2024, 5, 6)));

    add->Delete();
    EXPECT_EQ(add->RecordCount(), 0);
    check = db->Query(QStringLiteral("Select Count(*) From tb_part Where strCode = 'N1'"), RecordsetKind::StaticReadOnly);
    EXPECT_EQ(check->Value(0).toLong(), 0);
}

TEST_F(RecordsetTest, DeleteLeavesTheCursorOnTheDeletedRowUntilItMoves)
{
    auto rs = db->Query(QStringLiteral("select * from tb_part"), RecordsetKind::Editable);
    // The set opens on A1 and Move(1) goes to b2. After Delete the cursor stays on the deleted
    // row, so reading throws until MoveNext reaches C3.
    rs->Move(1);
    rs->Delete();
    EXPECT_EQ(errorNumber([&] { rs->Value(0); }), qdb::ErrNoCurrentRow);
    rs->MoveNext();
    EXPECT_EQ(rs->Value(QStringLiteral("strCode")).toText(), QStringLiteral("C3"));
    EXPECT_EQ(codes(*rs.get()), (QStringList{"A1", "C3", "a4", "E5"}));
}

TEST_F(RecordsetTest, ViewColumnsKeepTheirTypesAndCopiesSeeDeletions)
{
    db->Execute(QStringLiteral("Create View View_Part As Select p.ID, p.curPrice, p.dtmDate, "
                               "Case When p.blnIsUse <> 0 Then '是' Else '否' End As Name From tb_part p"));
    auto view = db->Query(QStringLiteral("Select * From View_Part"), RecordsetKind::StaticReadOnly);
    // The view's columns keep the Currency and Date types of the tb_part columns they come from.
    EXPECT_EQ(view->FieldTypeOf(1), qdb::FieldType::Currency);
    EXPECT_EQ(view->FieldTypeOf(2), qdb::FieldType::Date);
    EXPECT_EQ(view->Value(QStringLiteral("name")).toText(), QStringLiteral("是"));

    auto rs = db->Query(QStringLiteral("select * from tb_part"), RecordsetKind::Editable);
    // Both sets start on A1; deleting it through rs leaves the clone without its current row too.
    auto copy = rs->Clone();
    rs->Delete();
    EXPECT_EQ(errorNumber([&] { copy->Value(0); }), qdb::ErrNoCurrentRow);
}

TEST(MemoryRecordset, BuiltFieldByFieldAndRowByRow)
{
    // A set with no statement: fields are appended first, then each row is added with AddNew,
    // given values and kept by Update.
    auto rs = qdb::NewRecordset();
    rs->AppendField(QStringLiteral("strName"), qdb::FieldType::Text);
    rs->AppendField(QStringLiteral("curSum"), qdb::FieldType::Currency);
    rs->AppendField(QStringLiteral("dtmDate"), qdb::FieldType::Date);
    const struct {
        const char* name;
        const char* sum;
    } rows[] = {{"b", "2.5"}, {"a", "10"}, {"c", "0.0001"}};
    for (const auto& r : rows) {
        rs->AddNew();
        rs->SetValue(0, qv::Variant(QString::fromUtf8(r.name)));
        rs->SetValue(1, qv::Variant(QString::fromUtf8(r.sum)));
        rs->SetValue(2, qv::Variant(QStringLiteral("2024-01-02")));
        rs->Update();
    }
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Source(), QString());
    // As currency, 10 sorts above 2.5, so a comes first; as text, 2.5 would.
    rs->SetSort(QStringLiteral("curSum DESC"));
    rs->MoveFirst();
    EXPECT_EQ(rs->Value(QStringLiteral("strname")).toText(), QStringLiteral("a"));
    EXPECT_EQ(rs->Value(1).type(), qv::VarType::Currency);
    EXPECT_EQ(rs->Value(2).type(), qv::VarType::Date);
    // Once rows exist no field can be added, and a set built this way cannot be requeried; both
    // throw ErrNotSupported.
    EXPECT_EQ(errorNumber([&] { rs->AppendField(QStringLiteral("late"), qdb::FieldType::Text); }), qdb::ErrNotSupported);
    EXPECT_EQ(errorNumber([&] { rs->Requery(); }), qdb::ErrNotSupported);
}
