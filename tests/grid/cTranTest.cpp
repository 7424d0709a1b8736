// The document-type record: what the readers take from a shipped type, the
// conversions of a stored row, the category load, saves and failed loads.

#include "grid/cTran.h"
#include "tests/records/RecordFixture.h"

using grid::cTran;
using TranTest = RecordTest;

TEST_F(TranTest, AShippedTypeLoadsEveryColumnUnderItsPropertyName)
{
    cTran tran;
    tran.GetTranById(8);
    ASSERT_EQ(tran.RecordCount(), 1);
    EXPECT_EQ(tran.ID(), 8);
    EXPECT_EQ(tran.code(), QStringLiteral("CH"));
    EXPECT_EQ(tran.Name(), QStringLiteral("入库冲红"));
    EXPECT_EQ(tran.TheType(), 1);
    EXPECT_EQ(tran.Direction(), 1);
    EXPECT_TRUE(tran.IsRed());
    EXPECT_TRUE(tran.blnIsAboutTax());
    EXPECT_EQ(tran.Header(), QStringLiteral("入库冲红单"));
    EXPECT_EQ(tran.SelfPrompt(), QStringLiteral("入库库房"));
    EXPECT_EQ(tran.BuddPrompt(), QStringLiteral("供应商"));
    EXPECT_EQ(tran.label1(), QStringLiteral("经办人"));
    EXPECT_EQ(tran.Label5(), QStringLiteral("附注"));
    EXPECT_TRUE(tran.IsPrtLabel2());
    EXPECT_FALSE(tran.IsPrtLabel3());
    EXPECT_EQ(tran.strSqlFromDetail(), QStringLiteral("From tb_Bill_InList"));
    EXPECT_EQ(tran.strSqlWherDetail(), QStringLiteral("Where lngBillId ="));
    EXPECT_EQ(tran.strSqlWherDetail2(), QString());
    EXPECT_EQ(tran.strSqlOtheDetail(), QStringLiteral("Order By ID"));
    EXPECT_EQ(tran.intColsFrozDetail(), 5);
    EXPECT_EQ(tran.intRowHeightList(), 12);
    EXPECT_EQ(tran.strPricFielName(), QStringLiteral("curPricIn"));
    EXPECT_EQ(tran.strPrimTable(), QStringLiteral("tb_Bill_In"));
    EXPECT_EQ(tran.strSubTable(), QStringLiteral("tb_Bill_InList"));
    EXPECT_EQ(tran.strCalcSign(), QStringLiteral("-"));

    // Texts lose their blanks, a Null text is empty, a Null number 0, a
    // number rounds to a whole one.
    exec(QStringLiteral("Update tb_sys_Tran Set strName = '  调拨 ', strHeader = NULL, intColsFrozDetail = NULL, "
                        "intTheType = 4.6, strDefaValue2 = ' a b ' Where ID = 6"));
    tran.GetTranById(6);
    EXPECT_EQ(tran.Name(), QStringLiteral("调拨"));
    EXPECT_EQ(tran.Header(), QString());
    EXPECT_EQ(tran.intColsFrozDetail(), 0);
    EXPECT_EQ(tran.TheType(), 5);
    EXPECT_EQ(tran.DefaValue2(), QStringLiteral("a b"));

    // A type without a row is no error: nothing changes.
    tran.GetTranById(99);
    EXPECT_EQ(tran.RecordCount(), 0);
    EXPECT_EQ(tran.Name(), QStringLiteral("调拨"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TranTest, ACategoryLoadsItsTypesOnly)
{
    cTran tran;
    tran.GetTranByType(1);
    ASSERT_EQ(tran.RecordCount(), 3);
    QList<std::int32_t> ids;
    for (int i = 1; i <= tran.RecordCount(); ++i) {
        tran.MoveTo(i);
        ids.append(tran.ID());
    }
    EXPECT_EQ(ids, (QList<std::int32_t>{1, 4, 8}));
    // The one-row load afterwards asks by id again.
    tran.GetTranById(2);
    ASSERT_EQ(tran.RecordCount(), 1);
    EXPECT_EQ(tran.Name(), QStringLiteral("配件出库"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TranTest, SavesWriteEveryColumnAndAddAnswersTheObjectsOwnId)
{
    cTran tran;
    tran.setCode(QStringLiteral("ZZ"));
    tran.setName(QStringLiteral("试验'"));
    tran.setDirection(2);
    tran.setIsPrtLabel5(true);
    tran.setRemark(QStringLiteral("r"));
    // A new object answers its ID, 0, not the new row's.
    EXPECT_EQ(tran.Save(1), 0);
    const std::int32_t id = maxId(QStringLiteral("tb_sys_Tran"));
    EXPECT_EQ(id, 9);

    cTran loaded;
    loaded.GetTranById(id);
    EXPECT_EQ(loaded.Name(), QStringLiteral("试验'"));
    EXPECT_EQ(loaded.Direction(), 2);
    EXPECT_TRUE(loaded.IsPrtLabel5());
    EXPECT_EQ(loaded.Remark(), QStringLiteral("r"));
    // A loaded object answers its own id; two edits in a row each write once.
    loaded.setHeader(QStringLiteral("h1"));
    EXPECT_EQ(loaded.Save(2), 1);
    loaded.setHeader(QStringLiteral("h2"));
    EXPECT_EQ(loaded.Save(2), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select strHeader From tb_sys_Tran Where ID = 9")).toText(), QStringLiteral("h2"));
    EXPECT_EQ(loaded.Save(1), 9);
    EXPECT_EQ(maxId(QStringLiteral("tb_sys_Tran")), 10);
    EXPECT_EQ(loaded.Save(3), 1);
    EXPECT_TRUE(scalar(QStringLiteral("Select Count(*) From tb_sys_Tran Where ID = 9")).toLong() == 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TranTest, AFailedLoadIsReportedAsTheTypeLoadAndKeepsTheObject)
{
    cTran tran;
    tran.GetTranById(3);
    ASSERT_EQ(tran.Name(), QStringLiteral("维修领料"));

    // A yes/no column without a value cannot be read: the table is rebuilt
    // without its NOT NULL rules to hold one.
    exec(QStringLiteral("CREATE TABLE tran_copy AS SELECT * FROM tb_sys_Tran"));
    exec(QStringLiteral("DROP TABLE tb_sys_Tran"));
    exec(QStringLiteral("CREATE TABLE tb_sys_Tran AS SELECT * FROM tran_copy"));
    exec(QStringLiteral("Update tb_sys_Tran Set blnIsRed = NULL Where ID = 2"));
    tran.GetTranById(2);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].style, 48);
    EXPECT_TRUE(boxes()[0].message.startsWith(QStringLiteral("错误号:")));
    EXPECT_TRUE(boxes()[0].message.endsWith(QStringLiteral("\r\n位置: cTran.GetTranById")));

    // A query that cannot run: the table access reports first, the type
    // load follows, the object keeps its row.
    script.clear();
    tran.GetTranById(3);
    ASSERT_EQ(tran.Name(), QStringLiteral("维修领料"));
    exec(QStringLiteral("DROP TABLE tb_sys_Tran"));
    tran.GetTranByType(1);
    ASSERT_GE(boxes().size(), 2u);
    EXPECT_EQ(boxes().back().style, 48);
    EXPECT_TRUE(boxes().back().message.endsWith(QStringLiteral("\r\n位置: cTran.GetTranById")));
    EXPECT_EQ(tran.RecordCount(), 1);
    EXPECT_EQ(tran.Name(), QStringLiteral("维修领料"));
    tran.MoveFirst();
    EXPECT_EQ(tran.ID(), 3);
}
