// The grid controller's layouts: the detail query of a document type, the
// line grid of every shipped stock type, a designed grid with the owner's
// SELECT, and what a failed query leaves.

#include "tests/grid/FaceFixture.h"

#include <set>

namespace {

const QString KeyWords = QStringLiteral(
    "Id,lngSerial,lngPartId,strPartCode,strPartName,strProdPlac,strMake,strModel,curPrice,curCostPric,dblAmount,"
    "strUnit,curSum,strShelf,curTaxRate,curTaxSum");

const QString OtherCosts = QStringLiteral(
    "Select id,intSerial,strOtheCostCode,strOtheCost,curSum from tb_Work_OtheCost Where lngWorkMainID = ?");

} // namespace

TEST_F(FaceTest, DetailQueryTakesTheIdsSetWhenItRuns)
{
    ASSERT_TRUE(face->setTranType(3));
    // The ids are set after the type: the query has them all the same.
    face->setIdPrim(42);
    face->setIdAddi(7);
    // No second condition: two blanks between the id and the closing part.
    EXPECT_EQ(face->DetailSql(),
              QStringLiteral("SELECT ") + KeyWords + QStringLiteral(" From tb_Bill_OutList Where lngBillId = 42  Order By ID"));

    // A second condition: the second id follows it without a blank.
    exec(QStringLiteral("Update tb_sys_Tran Set strSqlWherDetail2 = 'And lngDepotId =' Where ID = 3"));
    ASSERT_TRUE(face->setTranType(3));
    EXPECT_EQ(face->DetailSql(), QStringLiteral("SELECT ") + KeyWords
                                     + QStringLiteral(" From tb_Bill_OutList Where lngBillId = 42 And lngDepotId =7 Order By ID"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FaceTest, ATypeWithoutColumnDefinitionsIsRefusedWithTheSystemDataMessage)
{
    ASSERT_TRUE(face->setTranType(1));
    ASSERT_FALSE(face->DetailSql().isEmpty());
    exec(QStringLiteral("Insert Into tb_sys_Tran (ID, strName, strSqlFromDetail, strSqlWherDetail) Values "
                        "(30, 'x', 'From tb_Bill_InList', 'Where lngBillId =')"));
    EXPECT_FALSE(face->setTranType(30));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].message, QStringLiteral("系统数据出现错误，请联系系统管理员！"));
    EXPECT_EQ(boxes()[0].style, 48);
    EXPECT_EQ(boxes()[0].title, QString());
    EXPECT_EQ(boxes()[0].detail, QString());
    // Nothing of type 1 is left to lay out or to query.
    EXPECT_EQ(face->DetailSql(), QString());
    wrapper().setMaxCols(3);
    face->Face_LaySpd();
    EXPECT_EQ(spd->MaxCols(), 3);
    EXPECT_EQ(text(0, 1), QString());
}

// One shipped type: its price caption, whether it carries tax, whether its
// price is typed in.
struct TypeLayout {
    int type;
    const char* priceCaption;
    bool tax;
    bool priceLocked;
};

TEST_F(FaceTest, EveryStockTypeLaysOutItsLineGridFromItsDefinitions)
{
    const TypeLayout types[] = {
        {1, "进价", true, false},   {2, "销售价", true, false}, {3, "领料价", false, false}, {4, "成本价", false, true},
        {5, "成本价", false, true}, {6, "成本价", false, true}, {7, "退料价", false, false}, {8, "进价", true, false},
    };
    const QString tables[] = {QStringLiteral("tb_Bill_InList"), QStringLiteral("tb_Bill_OutList"),
                              QStringLiteral("tb_Bill_MoveList")};
    // Two bills of each table in the open month, their lines amounting to
    // their sums, each bill written whole.
    exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear = 2026, intCurrMont = 12 Where ID = 1"));
    for (const QString& table : tables)
        guard.Write(path, [&] {
            own().Execute(QStringLiteral("Insert Into ") + table.chopped(4)
                          + QStringLiteral(" (ID, lngDepotId, intTranType, intState, curPaySum) Values (50, 1, 3, 1, 28.01), "
                                           "(51, 1, 3, 1, 1)"));
            own().Execute(QStringLiteral("Insert Into ") + table
                          + QStringLiteral(" (ID, lngBillId, lngSerial, strPartCode, strPartName, dblAmount, curPrice, curSum) "
                                           "Values (8, 50, 2, 'P2', '滤清器', 1, 3, 3), (5, 50, 1, 'P1', '机油', 2.5, 10.003, "
                                           "25.01), (6, 51, 1, 'Q', 'q', 1, 1, 1)"));
        });

    for (const TypeLayout& t : types) {
        SCOPED_TRACE(t.type);
        fresh();
        face->setFocuBackColor(65280);
        face->setReadOnly(false);
        face->setIdPrim(50);
        face->setIdAddi(3);
        ASSERT_TRUE(face->setTranType(t.type));
        face->Face_LaySpd();
        ASSERT_TRUE(face->Data_Load());

        // Sixteen defined columns and the change flags.
        ASSERT_EQ(spd->MaxCols(), 17);
        EXPECT_EQ(text(0, 4), QStringLiteral("配件编码"));
        EXPECT_EQ(text(0, 9), QString::fromUtf8(t.priceCaption));
        EXPECT_EQ(text(0, 16), QStringLiteral("税额"));
        EXPECT_EQ(text(0, 17), QStringLiteral("ChgFlag.h"));

        std::set<int> hidden{1, 2, 3, 17};
        if (!t.tax) hidden.insert({15, 16});
        std::set<int> locked{1, 2, 3, 5, 6, 7, 8, 10, 12, 13, 15, 16};
        if (t.priceLocked) locked.insert(9);
        for (int c = 1; c <= 16; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(model().colHidden(c), hidden.count(c) == 1);
            EXPECT_EQ(model().style(1, c).locked, locked.count(c) == 1);
        }
        EXPECT_TRUE(model().colHidden(17));
        EXPECT_EQ(model().settings().colsFrozen, 5);
        EXPECT_EQ(model().rowHeight(1), 12.0);

        // Colours by index (3 blue), cell types, precision, alignment, widths
        // (0 reads as 8), must columns.
        EXPECT_EQ(model().style(1, 4).foreColor, 0xFF0000u);
        EXPECT_EQ(model().style(1, 11).foreColor, 0xFF0000u);
        EXPECT_EQ(model().style(1, 5).foreColor, 0u);
        EXPECT_EQ(model().style(1, 11).cellType, 2);
        EXPECT_EQ(model().style(1, 11).decimalPlaces, 2);
        EXPECT_EQ(wrapper().GetHAlign(1, 11), 1);
        EXPECT_EQ(wrapper().GetHAlign(1, 5), 0);
        EXPECT_EQ(wrapper().GetColWidth(1), 8.0);
        EXPECT_EQ(wrapper().GetColWidth(5), 18.0);
        EXPECT_EQ(wrapper().GetColItemdata(4), -1);
        EXPECT_EQ(wrapper().GetColItemdata(11), -1);
        EXPECT_EQ(wrapper().GetColItemdata(9), 0);

        // The bill's lines in the type's order, then the empty new row.
        EXPECT_EQ(face->EditRows(), 3);
        EXPECT_EQ(face->ListCount(), 2);
        EXPECT_EQ(spd->MaxRows(), 3);
        EXPECT_EQ(text(1, 1), QStringLiteral("5"));
        EXPECT_EQ(text(1, 4), QStringLiteral("P1"));
        EXPECT_EQ(text(2, 5), QStringLiteral("滤清器"));
        EXPECT_EQ(text(3, 4), QString());
        EXPECT_FALSE(face->Changed());
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FaceTest, ADesignedGridKeepsItsColumnsAndTakesTheOwnersBoundQuery)
{
    exec(QStringLiteral("Insert Into tb_Work_OtheCost (ID, lngWorkMainID, intSerial, strOtheCostCode, strOtheCost, "
                        "curSum) Values (11, 9, 5, 'A', '拖车', 50), (12, 9, 7, 'B', '洗车', 20), (13, 8, 1, 'C', 'c', 1)"));
    wrapper().SetMaxColsAndRows(5, 4);
    const char* headers[] = {"ID.h", "序号", "编码 ", " 名称.h ", "金额"};
    for (int c = 1; c <= 5; ++c) wrapper().SetText(0, c, QString::fromUtf8(headers[c - 1]));

    face->Face_LaySpd();
    EXPECT_EQ(spd->MaxCols(), 5);
    EXPECT_EQ(spd->MaxRows(), 1);
    EXPECT_EQ(text(0, 3), QStringLiteral("编码 "));
    EXPECT_TRUE(model().colHidden(1));
    EXPECT_TRUE(model().colHidden(4));
    EXPECT_FALSE(model().colHidden(3));

    // A text holding a quote is a value, not SQL.
    ASSERT_TRUE(face->Data_Load(OtherCosts, {qv::Variant(9)}));
    EXPECT_EQ(face->EditRows(), 3);
    EXPECT_EQ(spd->MaxCols(), 6);
    EXPECT_EQ(text(0, 6), QStringLiteral("ChgFlag.h"));
    EXPECT_TRUE(model().colHidden(6));
    EXPECT_EQ(text(2, 4), QStringLiteral("洗车"));
    EXPECT_EQ(text(2, 6), QString());
    ASSERT_TRUE(face->Data_Load(QStringLiteral("Select id,intSerial,strOtheCostCode from tb_Work_OtheCost Where "
                                               "strOtheCost = ?"),
                                {qv::Variant(QStringLiteral("x' Or 1=1 Or '"))}));
    EXPECT_EQ(face->ListCount(), 0);
    EXPECT_EQ(face->EditRows(), 1);

    // Read-only from an empty result: the layout's one blank row, no rows in
    // use, no change flags.
    fresh();
    wrapper().SetMaxColsAndRows(5, 4);
    face->setReadOnly(true);
    face->Face_LaySpd();
    ASSERT_TRUE(face->Data_Load(OtherCosts, {qv::Variant(77)}));
    EXPECT_EQ(face->EditRows(), 0);
    EXPECT_EQ(spd->MaxRows(), 1);
    EXPECT_EQ(spd->MaxCols(), 5);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FaceTest, AFailedQueryLeavesNoRowsOfTheLastLoad)
{
    exec(QStringLiteral("Insert Into tb_Work_OtheCost (ID, lngWorkMainID, intSerial, strOtheCostCode, strOtheCost) "
                        "Values (11, 9, 1, 'A', 'a'), (12, 9, 2, 'B', 'b')"));
    wrapper().SetMaxColsAndRows(5, 1);
    face->Face_LaySpd();
    ASSERT_TRUE(face->Data_Load(OtherCosts, {qv::Variant(9)}));
    gotoCell(1, 3);
    face->Face_DeleteRow();
    ASSERT_TRUE(face->Changed());

    EXPECT_FALSE(face->Data_Load(QStringLiteral("Select id From no_such_table")));
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().style, 48);
    EXPECT_TRUE(boxes().back().message.endsWith(QStringLiteral("\r\n位置: clsSpdFace.GetPSDetail")));
    EXPECT_EQ(spd->MaxRows(), 0);
    EXPECT_EQ(face->EditRows(), 0);
    EXPECT_EQ(face->ListCount(), 0);

    // Nothing to write: the deletion of the other document's row is forgotten.
    int raised = 0;
    QObject::connect(face.get(), &grid::clsSpdFace::UpdateRowData, [&](int, int, int&, bool&) { ++raised; });
    EXPECT_TRUE(face->Data_Save());
    EXPECT_EQ(raised, 0);
}

// A cell's refusal of what was typed that no figure rule names (a date out
// of range, a text not in a fixed list) comes once, in the box and title
// of the grids' other refusals, naming the cell and what was refused.
TEST_F(FaceTest, ACellsRefusalComesOnceInTheGridsOwnBox)
{
    wrapper().SetMaxColsAndRows(2, 2);
    wrapper().SetText(0, 1, QStringLiteral("交车日期"));
    script.clear();
    emit spd->EditRefused(1, 1, QStringLiteral(" 2026-13-45 "));
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].message,
              QStringLiteral("第 1 行 “交车日期” 列不能接受输入的“2026-13-45”：超出范围或格式不对，单元格保留原值。"));
    EXPECT_EQ(script.calls()[0].style, 64);
    EXPECT_EQ(script.calls()[0].title, QStringLiteral("警告"));
    EXPECT_TRUE(script.calls()[0].detail.isEmpty());
}
