// The column definitions of the document types: their SQL, the load in
// column order, conversions, and what a failed load leaves.

#include "grid/clsFaceDetaSet.h"
#include "grid/clsFaceDetaSetSQL.h"
#include "tests/records/RecordFixture.h"

using grid::clsFaceDetaSet;
using grid::clsFaceDetaSetSQL;
using FaceDetaSetTest = RecordTest;

TEST(FaceDetaSetSql, StatementsAreSpeltAsTheSystemWritesThem)
{
    EXPECT_EQ(clsFaceDetaSetSQL::ByIdStatement(5).text, QStringLiteral("Select * From tb_sys_TranFace Where  Id = 5"));
    EXPECT_EQ(clsFaceDetaSetSQL::ByTranStatement(3).text,
              QStringLiteral("SELECT * FROM tb_sys_TranFace WHERE lngTranid = 3 ORDER BY intSerial "));
    EXPECT_EQ(clsFaceDetaSetSQL::ByTranStatement(3).sql,
              QStringLiteral("SELECT * FROM tb_sys_TranFace WHERE lngTranid = ? ORDER BY intSerial "));
}

TEST_F(FaceDetaSetTest, ATypesColumnsLoadInSerialOrderWhateverTheirIds)
{
    // Type 20: serial 2 stored before serial 1, serial 3 with blanks and
    // empty numbers.
    exec(QStringLiteral("Insert Into tb_sys_TranFace (ID, lngTranId, intSerial, strCaption, strKeyWord, dblColWidth, "
                        "blnIsMust) Values (500, 20, 2, 'B', 'b', 7.5, 1), (501, 20, 1, 'A', 'a', 0, 0), "
                        "(502, 20, 3, '  C.h ', ' c ', NULL, 0)"));
    exec(QStringLiteral("Update tb_sys_TranFace Set intDataType = NULL, lngMaxLength = NULL Where ID = 502"));
    clsFaceDetaSet set;
    set.GetFaceDetaSetByTranId(20);
    ASSERT_EQ(set.RecordCount(), 3);
    QStringList captions;
    for (int i = 0; i < 3; ++i, set.MoveNext()) captions.append(set.strCaption());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C.h")}));
    // MoveNext past the last row stays there.
    EXPECT_EQ(set.ID(), 502);
    EXPECT_EQ(set.lngTranCode(), 20);
    EXPECT_EQ(set.strKeyWord(), QStringLiteral("c"));
    EXPECT_EQ(set.dblColWidth(), 0.0);
    EXPECT_EQ(set.intDataType(), 0);
    EXPECT_EQ(set.lngMaxLength(), 0);
    set.MoveTo(2);
    EXPECT_TRUE(set.blnIsMust());
    EXPECT_EQ(set.dblColWidth(), 7.5);

    // A shipped type: sixteen columns, the price caption of its own.
    set.GetFaceDetaSetByTranId(3);
    ASSERT_EQ(set.RecordCount(), 16);
    set.MoveTo(9);
    EXPECT_EQ(set.intSerial(), 9);
    EXPECT_EQ(set.strCaption(), QStringLiteral("领料价"));
    EXPECT_EQ(set.strKeyWord(), QStringLiteral("curPrice"));
    EXPECT_EQ(set.intDataType(), 2);
    EXPECT_EQ(set.intThePrecision(), 4);   // money's four decimals
    EXPECT_EQ(set.intAlignment(), 1);
    EXPECT_FALSE(set.blnIsLock());

    // One row by its id.
    set.GetObjById(501);
    ASSERT_EQ(set.RecordCount(), 1);
    EXPECT_EQ(set.strCaption(), QStringLiteral("A"));

    // A type without definitions: an empty list, the properties as they were.
    set.GetFaceDetaSetByTranId(77);
    EXPECT_EQ(set.RecordCount(), 0);
    set.MoveFirst();
    EXPECT_EQ(set.strCaption(), QStringLiteral("A"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FaceDetaSetTest, AFailedColumnLoadLeavesAnEmptyList)
{
    clsFaceDetaSet set;
    set.GetFaceDetaSetByTranId(1);
    ASSERT_EQ(set.RecordCount(), 16);

    // An id beyond 16 bits cannot be asked for.
    set.GetFaceDetaSetByTranId(40000);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].style, 48);
    EXPECT_TRUE(boxes()[0].message.endsWith(QStringLiteral("\r\nIn: cObjs.GetFaceDetaSetByTranId")));
    EXPECT_EQ(set.RecordCount(), 0);
    set.MoveNext();   // nothing to move over, and no error

    // A query that cannot run: the SQL's report, then the list's.
    script.clear();
    set.GetFaceDetaSetByTranId(1);
    exec(QStringLiteral("DROP TABLE tb_sys_TranFace"));
    set.GetFaceDetaSetByTranId(2);
    ASSERT_GE(boxes().size(), 2u);
    const auto sqlBox = boxes()[boxes().size() - 2];
    EXPECT_EQ(sqlBox.style, 16);
    EXPECT_TRUE(sqlBox.message.endsWith(QStringLiteral(
        "\r\nIn: clsFaceDetaSetSQL.GetTranFaceByIdTran\r\nSQL: SELECT * FROM tb_sys_TranFace WHERE lngTranid = 2 "
        "ORDER BY intSerial ")));
    EXPECT_TRUE(boxes().back().message.endsWith(QStringLiteral("\r\nIn: cObjs.GetFaceDetaSetByTranId")));
    EXPECT_EQ(set.RecordCount(), 0);

    script.clear();
    set.GetObjById(5);
    ASSERT_GE(boxes().size(), 2u);
    EXPECT_TRUE(boxes()[boxes().size() - 2].message.endsWith(QStringLiteral(
        "\r\n位置: clsFaceDetaSetSQL.GetTranFaceById\r\nSQL: Select * From tb_sys_TranFace Where  Id = 5")));
    EXPECT_EQ(boxes().back().style, 48);
    EXPECT_TRUE(boxes().back().message.endsWith(QStringLiteral("\r\nIn: cAuto.GetAutoById")));
}

TEST_F(FaceDetaSetTest, EditWritesOneDefinitionRow)
{
    const std::int32_t id = scalar(QStringLiteral("Select ID From tb_sys_TranFace Where lngTranId = 2 And intSerial = 4"))
                                .toLong();
    EXPECT_EQ(clsFaceDetaSetSQL().Edit(static_cast<std::int16_t>(id), {QStringLiteral("strCaption")},
                                       {qv::Variant(QStringLiteral("编码'"))}, {qv::Variant(1)}),
              1);
    EXPECT_EQ(scalar(QStringLiteral("Select strCaption From tb_sys_TranFace Where ID = ?"), {qv::Variant(id)}).toText(),
              QStringLiteral("编码'"));
    EXPECT_TRUE(boxes().empty());

    // A statement the database refuses has its own box and gives -1; uneven
    // lists fail before anything runs, in the box of the SQL object.
    EXPECT_EQ(clsFaceDetaSetSQL().Edit(static_cast<std::int16_t>(id), {QStringLiteral("noSuchColumn")},
                                       {qv::Variant(1)}, {qv::Variant(3)}),
              -1);
    script.clear();
    EXPECT_EQ(clsFaceDetaSetSQL().Edit(static_cast<std::int16_t>(id), {QStringLiteral("strCaption")},
                                       {qv::Variant(1), qv::Variant(2)}, {qv::Variant(3)}),
              -1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].style, 16);
    EXPECT_NE(boxes()[0].message.indexOf(QStringLiteral("\r\n位置: clsFaceDetaSetSQL.Edit\r\nSQL: ")), -1)
        << boxes()[0].message.toStdString();
}
