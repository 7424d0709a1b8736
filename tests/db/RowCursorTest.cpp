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
