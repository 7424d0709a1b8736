// The cursor that reads a statement a block at a time: the blocks strung
// together are the rows of one read, and once the end (or a failure) is
// reached every later read gives no rows.

#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"
#include "tests/db/DbFixture.h"

namespace {

QStringList codes(const qv::ComPtr<qdb::Recordset>& rs)
{
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext()) out << rs->Value(0).toText();
    return out;
}

const QStringList kAll = {QStringLiteral("A1"), QStringLiteral("b2"), QStringLiteral("C3"), QStringLiteral("a4"),
                          QStringLiteral("E5")};

} // namespace

class RowCursorTest : public qdb::test::DbFixture {
protected:
    // Two more reads after the end: neither gives a row or leaves the end.
    static void ExpectStaysAtEnd(qdb::RowCursor& cursor)
    {
        for (int again = 0; again < 2; ++again) {
            SCOPED_TRACE(again);
            EXPECT_EQ(codes(cursor.Fetch(2)), QStringList());
            EXPECT_TRUE(cursor.AtEnd());
        }
    }
};

// Block sizes below, at and above the five rows of the table.
TEST_F(RowCursorTest, BlocksGiveTheRowsOfOneReadAndTheEndStays)
{
    for (int block : {1, 2, 5, 6}) {
        SCOPED_TRACE(block);
        qdb::RowCursor cursor(db, QStringLiteral("Select strCode From tb_part Order by ID"));
        QStringList read;
        for (int n = 0; !cursor.AtEnd() && n < 10; ++n) read << codes(cursor.Fetch(block));
        EXPECT_EQ(read, kAll);
        ASSERT_TRUE(cursor.AtEnd());
        ExpectStaysAtEnd(cursor);
    }
}

// The third row fails to compute: the read stops there for good, and the
// rows before it are not read a second time.
TEST_F(RowCursorTest, AFailedReadEndsTheCursor)
{
    // 3 × 12000 is beyond a 16-bit integer.
    qdb::RowCursor cursor(db, QStringLiteral("Select strCode, CInt(ID * 12000) From tb_part Order by ID"));
    EXPECT_EQ(codes(cursor.Fetch(2)), kAll.mid(0, 2));
    EXPECT_THROW(cursor.Fetch(2), qdb::DbError);
    ASSERT_TRUE(cursor.AtEnd());
    ExpectStaysAtEnd(cursor);
}

// Read as texts, every value gives the text its typed value gives, in
// every column type and whatever form it is stored in; the blocks and the
// end are those of Fetch.
TEST_F(RowCursorTest, TextsAreTheTextsOfTheTypedValues)
{
    db->Execute(QStringLiteral("CREATE TABLE tb_mixed (ID INTEGER PRIMARY KEY, t VARCHAR(20), d DATETIME, c CURRENCY, "
                               "n LONG, s SMALLINT, x DOUBLE, b BIT)"));
    const char* rows[] = {
        "'机油', '2024-03-05 08:30:07', 12.5, 7, 3, 2.5, 1",
        "'', '2024-03-05', '12.5', 2147483648, 40000, 1e300, 0",
        "NULL, '2024-03-05 00:00:00', NULL, NULL, NULL, NULL, NULL",
        "42, '2024/3/5 8:30', 0.1, 1.5, 2.5, 'abc', 'True'",
        "4.25, ' 2024-03-05T08:30:07 ', 'x', 'y', 'z', '', 'no'",
        "'a\tb', '', 1234567.8912, -7, -3, -0.0, 2",
        "X'4142', '2024-02-30', 1e20, 0, 0, 3.0, 'False'",
        "'机油', 45356.5, -12.345, 5, 5, 0.30000000000000004, ''",
        "'机油', 'not a date', 0, 9, 9, 10, NULL",
        "'机油', '   ', 99, 1, 1, 1, 1",
    };
    for (const char* row : rows)
        db->Execute(QStringLiteral("INSERT INTO tb_mixed (t, d, c, n, s, x, b) VALUES (%1)").arg(QString::fromUtf8(row)));
    const QString sql = QStringLiteral("Select t, d, c, n, s, x, b, t || '' As u, n * 2 As m, Null As z From tb_mixed Order by ID");
    for (int block : {1, 3, 100}) {
        SCOPED_TRACE(block);
        qdb::RowCursor typed(db, sql), texts(db, sql);
        int read = 0;
        while (!typed.AtEnd()) {
            const auto values = typed.Fetch(block);
            const qdb::TextBlock shown = texts.FetchTexts(block);
            ASSERT_EQ(shown.rows, values->RecordCount());
            ASSERT_EQ(shown.columns, values->FieldCount());
            ASSERT_EQ(shown.size(), std::size_t(shown.rows * shown.columns));
            int r = 0;
            for (values->MoveFirst(); !values->Eof(); values->MoveNext(), ++r)
                for (int f = 0; f < shown.columns; ++f)
                    EXPECT_EQ(shown.text(std::size_t(r * shown.columns + f)), values->Value(f).toTextOrEmpty())
                        << "row " << read + r << " field " << f;
            read += shown.rows;
            EXPECT_EQ(texts.AtEnd(), typed.AtEnd());
        }
        EXPECT_EQ(read, 10);
        EXPECT_EQ(texts.FetchTexts(block).rows, 0);
        EXPECT_TRUE(texts.AtEnd());
    }
    // A failed read ends the text cursor as it ends the other.
    qdb::RowCursor failing(db, QStringLiteral("Select strCode, CInt(ID * 12000) From tb_part Order by ID"));
    EXPECT_EQ(failing.FetchTexts(2).rows, 2);
    EXPECT_THROW(failing.FetchTexts(2), qdb::DbError);
    EXPECT_TRUE(failing.AtEnd());
    EXPECT_EQ(failing.FetchTexts(2).rows, 0);
}
