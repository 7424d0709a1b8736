// The dictionary list: laid out from its definition row, the count, the
// sort-and-search strip, the dialogs' call-backs, the delete checks and the
// width write-back.

#include "masterdata/frmListDict.h"
#include "tests/masterdata/DictFixture.h"
#include "tests/support/TestSupport.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/ListSortStrip.h"
#include "masterdata/PickListRows.h"
#include "masterdata/frmEditAbort.h"
#include "masterdata/frmEditModel.h"
#include "masterdata/frmEditOtheCost.h"
#include "masterdata/frmEditProv.h"
#include "masterdata/frmEditSetup.h"
#include "masterdata/frmEditWorker.h"
#include "masterdata/frmSetup.h"
#include "platform/db/EntryUses.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "shell/frmCommon.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolButton>

namespace {

using masterdata::frmListDict;
using masterdata::frmSetup;
using qv::test::DictTest;

class ListDict : public DictTest {
protected:
    static int Fault(const char* code, const char* text = "漏油") {
        return Insert(QStringLiteral("Insert Into tb_Dict_Abort (strCode, strAbort, strRemark) Values (?, ?, '')"),
                      {qv::Variant(QString::fromUtf8(code)), qv::Variant(QString::fromUtf8(text))});
    }
    static QString Def(const char* column, int id) {
        return Value(QStringLiteral("Select ") + QLatin1String(column) + QStringLiteral(" From tb_sys_dict Where ID=?"),
                     {qv::Variant(id)})
            .toTextOrEmpty();
    }
    static QStringList Column(frmListDict& list, int col) {
        QStringList texts;
        for (int r = 1; r < list.NextRow(); ++r) texts << list.spread()->GetText(r, col);
        return texts;
    }
    // Codes in another order than the ids, so that sorting moves rows.
    static void ManyFaults(int count) {
        gobjDataAccess->StartTrans();
        for (int i = 1; i <= count; ++i)
            s_db->exec(QStringLiteral("Insert Into tb_Dict_Abort (strCode, strAbort, strRemark) Values (?, ?, '')"),
                       {qv::Variant(QStringLiteral("F%1").arg(i * 7919 % 10007, 5, 10, QLatin1Char('0'))),
                        qv::Variant(QStringLiteral("故障%1").arg(i))});
        gobjDataAccess->ExecuteTrans();
    }
    // The codes one read of the list's own statement gives.
    static QStringList OneRead() {
        QStringList codes;
        const auto rs = gobjDataAccess->CreaRS(Def("strSQL", 1), vkStore::WwForwardReadOnly, {});
        for (; rs && !rs->Eof(); rs->MoveNext()) codes << rs->Value(1).toTextOrEmpty();
        return codes;
    }
    static void Idle(frmListDict& list) {
        qv::test::IdleUntil([&] { return list.ListComplete(); });
    }
};

TEST_F(ListDict, EveryShippedDictionaryIsLaidOutFromItsRow) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        frmListDict list;
        list.setDictEnum(n);
        const QStringList titles = Def("strColTitle", n).split(QLatin1Char('|'));
        const QStringList widths = Def("strColWidth", n).split(QLatin1Char('|'));
        clsSpread& spd = *list.spread();
        EXPECT_EQ(list.windowTitle(), Def("strDictTitle", n));
        EXPECT_EQ(list.lblTitle()->text(), Def("strDictTitle", n));
        ASSERT_EQ(spd.MaxCols() + 1, titles.size());
        for (int i = 0; i < titles.size(); ++i) EXPECT_EQ(spd.GetText(0, i), titles[i]);
        EXPECT_TRUE(spd.ColHidden(1));
        ASSERT_EQ(widths.size(), titles.size());
        for (int i = 0; i < widths.size(); ++i) EXPECT_EQ(spd.GetColWidth(i), widths[i].toDouble());
        // The sort list offers the visible columns, each with its column.
        ASSERT_EQ(list.strip()->cboSort->ListCount(), titles.size() - 2);
        EXPECT_EQ(list.strip()->cboSort->List(0), titles[2]);
        EXPECT_EQ(list.strip()->cboSort->ItemData(0), 2);
        EXPECT_EQ(list.strip()->cboSort->ListIndex(), -1);
        EXPECT_TRUE(list.strip()->imgDown->isVisibleTo(&list));
        EXPECT_FALSE(list.strip()->imgUp->isVisibleTo(&list));
    }
}

TEST_F(ListDict, WithoutStoredWidthsAColumnIsTwiceItsTitle) {
    const QString before = Def("strColWidth", 1);
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth='' Where ID=1"));
    frmListDict list;
    list.setDictEnum(1);
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth=? Where ID=1"), {qv::Variant(before)});
    EXPECT_EQ(list.spread()->GetColWidth(0), 4.0);   // 序号
    EXPECT_EQ(list.spread()->GetColWidth(1), 4.0);   // ID
    EXPECT_EQ(list.spread()->GetColWidth(3), 8.0);   // 故障描述
}

TEST_F(ListDict, AnEmptyDictionaryShowsOneBlankRow) {
    frmListDict list;
    list.setDictEnum(1);
    EXPECT_EQ(list.spread()->MaxRows(), 1);
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 0 个项目。"));

    list.cmdEdit_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请选中需要编辑的项目。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    list.cmdDelete_Click();
    EXPECT_EQ(m_script.calls().size(), 1u);

    // The first added row fills the blank row.
    const int id = Fault("F1");
    list.setID(id);
    list.FillDictListAfterSaveAdd();
    EXPECT_EQ(list.spread()->MaxRows(), 1);
    EXPECT_EQ(list.spread()->GetText(1, 2), QStringLiteral("F1"));
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1 个项目。"));
}

// A list longer than a screenful opens with its first screenful; the rest
// follows in idle time to the rows of one read, and the count is right
// once it has. Sorting and a new row work on every row.
TEST_F(ListDict, ALongListReadsTheRestInIdleTime) {
    constexpr int kFaults = 1234;
    ManyFaults(kFaults);
    const QStringList all = OneRead();
    ASSERT_EQ(all.size(), kFaults);
    {
        frmListDict list;
        list.setDictEnum(1);
        ASSERT_FALSE(list.ListComplete());
        EXPECT_EQ(Column(list, 2), all.mid(0, masterdata::PickListRows::FirstRows));
        Idle(list);
        EXPECT_EQ(Column(list, 2), all);
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1234 个项目。"));
    }
    {
        frmListDict list;
        list.setDictEnum(1);
        list.strip()->cboSort->setListIndex(0);   // sorts by the code, every row
        QStringList sorted = all;
        sorted.sort();
        EXPECT_EQ(Column(list, 2), sorted);
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1234 个项目。"));
    }
    {
        // A row added while the rest is unread comes once, at the bottom.
        frmListDict list;
        list.setDictEnum(1);
        auto* dialog = static_cast<masterdata::frmEditAbort*>(frmListDict::GetEditForm(1));
        QTimer::singleShot(0, [&] {
            dialog->txtCode->setText(QStringLiteral("A0000"));
            dialog->txtAbort->setText(QStringLiteral("异响"));
            dialog->cmdSave_Click();
        });
        list.cmdNew_Click();
        ASSERT_TRUE(list.ListComplete());
        EXPECT_EQ(Column(list, 2), all + QStringList{QStringLiteral("A0000")});
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1235 个项目。"));
    }
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(ListDict, SortsTheListedRowsBothWays) {
    Fault("B2");
    Fault("A1");
    Fault("C3");
    frmListDict list;
    list.setDictEnum(1);
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 3 个项目。"));

    list.strip()->SortList(2);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请首先选择需要排序的列。"));
    EXPECT_EQ(Column(list, 2), (QStringList{"B2", "A1", "C3"}));

    list.strip()->cboSort->setListIndex(0);   // choosing the column sorts ascending
    EXPECT_EQ(Column(list, 2), (QStringList{"A1", "B2", "C3"}));
    EXPECT_FALSE(list.strip()->imgUp->isVisibleTo(&list));
    EXPECT_TRUE(list.strip()->imgDown->isVisibleTo(&list));

    list.strip()->imgDown->click();
    EXPECT_EQ(Column(list, 2), (QStringList{"C3", "B2", "A1"}));
    EXPECT_TRUE(list.strip()->imgUp->isVisibleTo(&list));
    EXPECT_FALSE(list.strip()->imgDown->isVisibleTo(&list));

    list.strip()->imgUp->click();
    EXPECT_EQ(Column(list, 2), (QStringList{"A1", "B2", "C3"}));
    // Ids travel with their rows.
    EXPECT_EQ(Value(QStringLiteral("Select strCode From tb_Dict_Abort Where ID=?"),
                    {qv::Variant(qv::CLng(list.spread()->GetDouble(1, 1)))}).toTextOrEmpty(),
              QStringLiteral("A1"));
    EXPECT_EQ(m_script.calls().size(), 1u);
}

// Money shows as the documents show it, and sorts by its value: a unit
// price with four decimals, as stored (10.003 is not 10.00), any other
// amount with two; hours, a quantity, stay as stored.
TEST_F(ListDict, UnitPricesShowFourDecimalsAmountsTwoAndSortByValue) {
    const struct {
        int dict;
        const char* insert;   // two rows, in this order
        int col;
        QStringList shown;    // column col, row by row
    } cases[] = {
        {2, "Insert Into tb_Dict_Item (strCode, strItem, dblBaseTime, curPrice) Values ('I1', '换油', 1.5, 370), "
            "('I2', '保养', 2, 250.8)", 7, {"370.0000", "250.8000"}},
        {2, "Insert Into tb_Dict_Item (strCode, strItem, dblBaseTime, curPrice) Values ('I1', '换油', 1.5, 370), "
            "('I2', '保养', 2, 250.8)", 4, {"1.5", "2"}},
        {3, "Insert Into tb_Dict_OtheCost (strCode, strOtheCost, curPrice) Values ('Q1', '拖车费', 0.5), "
            "('Q2', '洗车费', -12)", 4, {"0.5000", "-12.0000"}},
        {4, "Insert Into tb_Dict_Part (strCode, strName, curPrice, curValuPric) Values ('P1', '刹车片', 1136.4, 57.2), "
            "('P2', '机滤', 10.003, 0)", 9, {"1136.4000", "10.0030"}},
        {4, "Insert Into tb_Dict_Part (strCode, strName, curPrice, curValuPric) Values ('P1', '刹车片', 1136.4, 57.2), "
            "('P2', '机滤', 10.003, 415.557)", 10, {"57.2000", "415.5570"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        for (const char* table : {"tb_Dict_Item", "tb_Dict_OtheCost", "tb_Dict_Part"})
            s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
        ASSERT_GE(s_db->exec(QString::fromUtf8(c.insert)), 0);
        frmListDict list;
        list.setDictEnum(c.dict);
        EXPECT_EQ(Column(list, c.col), c.shown);
    }

    // Sorting by 供货价格 still goes by value.
    frmListDict list;
    list.setDictEnum(4);
    list.strip()->cboSort->setListIndex(9 - 2);
    EXPECT_EQ(Column(list, 9), (QStringList{"10.0030", "1136.4000"}));
    EXPECT_EQ(Column(list, 2), (QStringList{"P2", "P1"}));
}

TEST_F(ListDict, SearchFindsTheFirstMatchingRow) {
    Fault("AB12");
    Fault("XAB");
    Fault("cb3");
    frmListDict list;
    list.setDictEnum(1);

    list.strip()->cmdSearch_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("请首先按某列排序，提示：左边的排序下拉列表。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    m_script.clear();

    list.strip()->cboSort->setListIndex(0);
    const QStringList order = Column(list, 2);
    const char* first = order[0] == QLatin1String("AB12") ? "AB12" : order[0] == QLatin1String("XAB") ? "XAB" : "cb3";
    struct Case {
        const char* key;
        int fromLeft;
        const char* found;   // nullptr: no match, the current row stays
    };
    for (const Case& c : {Case{"xab", 1, "XAB"}, Case{"ab", 1, "AB12"}, Case{"B3", 1, nullptr}, Case{"B3", 0, "cb3"},
                          Case{"  x  ", 1, "XAB"}, Case{"", 1, first}, Case{"", 0, first}, Case{"zz", 0, nullptr}}) {
        SCOPED_TRACE(c.key);
        list.spread()->GotoRow(order.indexOf(QStringLiteral("XAB")) + 1);
        list.strip()->txtContent->setText(QString::fromUtf8(c.key));
        list.strip()->chkMatch->setValue(c.fromLeft);
        for (int twice = 0; twice < 2; ++twice) {
            list.strip()->cmdSearch_Click();
            const QString found = list.spread()->GetText(list.spread()->NowRow(), 2);
            EXPECT_EQ(found, c.found ? QString::fromUtf8(c.found) : QStringLiteral("XAB"));
        }
    }
    EXPECT_TRUE(m_script.calls().empty());
}

TEST_F(ListDict, ASavedRowIsReadAgainAtTheBottomOrInPlace) {
    Fault("B2");
    Fault("A1");
    frmListDict list;
    list.setDictEnum(1);
    list.strip()->cboSort->setListIndex(0);
    list.strip()->SortList(2);   // B2, A1

    masterdata::frmEditAbort dialog;
    dialog.m_frmList = &list;
    dialog.setSaveMode(1);
    dialog.setID(0);
    dialog.Form_Load();
    dialog.txtCode->setText(QStringLiteral("c9"));
    dialog.txtAbort->setText(QStringLiteral("异响"));
    dialog.cmdSave_Click();
    ASSERT_TRUE(m_script.calls().empty());
    // At the bottom whatever the order, and current.
    EXPECT_EQ(Column(list, 2), (QStringList{"B2", "A1", "C9"}));
    EXPECT_EQ(list.spread()->NowRow(), 3);
    EXPECT_EQ(list.spread()->GetText(3, 3), QStringLiteral("异响"));
    EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 3 个项目。"));

    list.spread()->GotoRow(1);
    dialog.setSaveMode(2);
    dialog.setID(qv::CLng(list.spread()->GetDouble(1, 1)));
    dialog.Form_Load();
    EXPECT_EQ(dialog.txtCode->Text(), QStringLiteral("B2"));
    dialog.txtAbort->setText(QStringLiteral("刹车异响"));
    dialog.cmdSave_Click();
    EXPECT_EQ(Column(list, 2), (QStringList{"B2", "A1", "C9"}));
    EXPECT_EQ(list.spread()->GetText(1, 3), QStringLiteral("刹车异响"));
    EXPECT_EQ(list.spread()->GetText(3, 3), QStringLiteral("异响"));
}

TEST_F(ListDict, NewAndEditOpenTheDictionarysDialog) {
    const int id = Fault("A1");
    frmListDict list;
    list.setDictEnum(1);
    auto* dialog = frmListDict::GetEditForm(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("frmEditAbort"));
    EXPECT_EQ(frmListDict::GetEditForm(1), dialog);

    QString caption;
    std::int32_t seenId = -1;
    const auto look = [&] {
        QTimer::singleShot(0, [&] {
            caption = dialog->captionLabel()->text();
            seenId = dialog->ID();
            dialog->cmdCancel_Click();
        });
    };
    look();
    list.cmdNew_Click();
    EXPECT_EQ(caption, QStringLiteral("故障描述信息编辑-[新增]"));
    EXPECT_EQ(seenId, 0);
    EXPECT_EQ(dialog->m_frmList, &list);

    look();
    list.spread()->GotoRow(1);
    emit list.spread()->DblClick(2, 1);
    EXPECT_EQ(caption, QStringLiteral("故障描述信息编辑-[修改]"));
    EXPECT_EQ(seenId, id);
    EXPECT_EQ(dialog->SaveMode(), 2);
}

TEST_F(ListDict, ReferenceChecksRefuseTheDelete) {
    struct Case {
        const char* name;
        int dict;
        const char* table;
        std::function<int()> row;   // the listed row's id, with whatever names it
        const char* refusal;        // nullptr: asked and deleted
    };
    const auto part = [] {
        return Insert(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName) Values ('P1', '机油滤清器')"));
    };
    const auto owner = [] {
        return Insert(QStringLiteral("Insert Into tb_client_owner (strCode, strCustom) Values ('C1', '张三')"));
    };
    const auto vehicle = [] {
        return Insert(QStringLiteral("Insert Into tb_client_auto (strLisence, client_owner_ID) Values ('京A12345', 0)"));
    };
    const Case cases[] = {
        {"part with a stock row", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_part_StorStru (lngPartID, lngDepoID) Values (?, 1)"), {qv::Variant(id)});
             return id;
         },
         "该配件已经存在出入库记录，不能删除。"},
        {"part on an unaudited receipt line", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngPartId) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该配件已经存在出入库记录，不能删除。"},
        {"part on a transfer line", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_Bill_MoveList (lngBillId, lngPartId) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该配件已经存在出入库记录，不能删除。"},
        {"owner with a vehicle", 7, "tb_client_owner",
         [&] {
             const int id = owner();
             Insert(QStringLiteral("Insert Into tb_client_auto (strLisence, client_owner_ID) Values ('京B1', ?)"),
                    {qv::Variant(id)});
             return id;
         },
         "该车主信息已经存在关联车辆信息，不能删除。"},
        {"vehicle with an estimate and an order: the estimate first", 6, "tb_client_auto",
         [&] {
             const int id = vehicle();
             Insert(QStringLiteral("Insert Into tb_value_main (strLicense) Values ('京A12345')"));
             Insert(QStringLiteral("Insert Into tb_work_main (client_auto_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该车辆信息已经存在关联估价信息，不能删除。"},
        {"vehicle with an order", 6, "tb_client_auto",
         [&] {
             const int id = vehicle();
             Insert(QStringLiteral("Insert Into tb_work_main (client_auto_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该车辆信息已经存在关联业务信息，不能删除。"},
        // Beyond those: whatever names the entry, counted.
        {"part on an order", 4, "tb_Dict_Part",
         [&] {
             const int id = part();
             Insert(QStringLiteral("Insert Into tb_work_part (lngWorkMainID, dict_part_ID) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该配件已被1条委托书配件使用，不能删除。"},
        {"fault on an order, by its code", 1, "tb_Dict_Abort",
         [] {
             const int id = Fault("F1");
             Insert(QStringLiteral("Insert Into tb_Work_Abort (work_main_ID, strCode) Values (1, 'f1')"));
             return id;
         },
         "该故障已被1条委托书故障使用，不能删除。"},
        {"labour item on orders and an estimate", 2, "tb_Dict_Item",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_Dict_Item (strCode, strItem) Values ('W1', '换机油')"));
             for (const char* line : {"Insert Into tb_Work_Item (lngItemId) Values (?)", "Insert Into tb_Work_Item (lngItemId) Values (?)",
                                      "Insert Into tb_value_item (lngItemId) Values (?)"})
                 Insert(QString::fromUtf8(line), {qv::Variant(id)});
             return id;
         },
         "该工时项目已被2条委托书工时项目、1条估价单工时项目使用，不能删除。"},
        {"other cost on an order", 3, "tb_Dict_OtheCost",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_Dict_OtheCost (strCode, strOtheCost) Values ('Q1', '拖车')"));
             Insert(QStringLiteral("Insert Into tb_Work_OtheCost (lngOtherID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该其他费用已被1条委托书其他费用使用，不能删除。"},
        {"worker with dispatched hours", 5, "tb_Dict_Worker",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_Dict_Worker (strCode, strName) Values ('G1', '李四')"));
             Insert(QStringLiteral("Insert Into tb_work_worker (dict_worker_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该员工已被1条派工记录使用，不能删除。"},
        {"owner of an order without a vehicle", 7, "tb_client_owner",
         [&] {
             const int id = owner();
             Insert(QStringLiteral("Insert Into tb_Work_Main (client_owner_ID) Values (?)"), {qv::Variant(id)});
             return id;
         },
         "该车主已被1条维修委托书使用，不能删除。"},
        {"model of a part", 8, "tb_sys_model",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel) Values ('M1', '卡罗拉')"));
             Insert(QStringLiteral("Insert Into tb_dict_part (strCode, sys_model_ID) Values ('P9', ?)"), {qv::Variant(id)});
             return id;
         },
         "该车型已被1条配件信息使用，不能删除。"},
        {"supplier of a receipt", 9, "tb_dict_provide",
         [] {
             const int id = Insert(QStringLiteral("Insert Into tb_dict_provide (strCode) Values ('S1')"));
             Insert(QStringLiteral("Insert Into tb_Bill_In (intTranType, lngBuddId) Values (1, ?)"), {qv::Variant(id)});
             return id;
         },
         "该供应商已被1条配件入库单使用，不能删除。"},
        {"unreferenced part", 4, "tb_Dict_Part", part, nullptr},
        {"a fault nothing names", 1, "tb_Dict_Abort", [] { return Fault("F1"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m_script.clear();
        const int id = c.row();
        frmListDict list;
        list.setDictEnum(c.dict);
        ASSERT_EQ(list.NextRow(), 2);
        list.spread()->GotoRow(1);
        const QString count = QStringLiteral("Select Count(*) From ") + QLatin1String(c.table) + QStringLiteral(" Where ID=?");

        if (c.refusal) {
            // The box offers to retire the entry; closed, it stays as it is.
            list.cmdDelete_Click();
            ASSERT_EQ(m_script.calls().size(), 1u);
            EXPECT_EQ(m_script.calls()[0].message.section(QStringLiteral("\r\n"), 0, 0), QString::fromUtf8(c.refusal));
            EXPECT_EQ(m_script.calls()[0].style, 36);
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
            EXPECT_EQ(Value(count, {qv::Variant(id)}).toLong(), 1);
            EXPECT_EQ(list.NextRow(), 2);
            continue;
        }
        m_script.answer(7);
        list.cmdDelete_Click();
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定删除此条信息。"));
        EXPECT_EQ(m_script.calls()[0].style, 292);
        EXPECT_EQ(Value(count, {qv::Variant(id)}).toLong(), 1);
        EXPECT_EQ(list.NextRow(), 2);

        m_script.answer(6);
        list.cmdDelete_Click();
        EXPECT_EQ(Value(count, {qv::Variant(id)}).toLong(), 0);
        EXPECT_EQ(list.NextRow(), 1);
        EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 0 个项目。"));
    }
}

// The dictionary's dialog over entry id, typed into, 确定.
template <class D>
std::function<void(int)> InDialog(std::function<void(D&)> type) {
    return [=](int id) {
        D d;
        d.setSaveMode(2);
        d.setID(id);
        d.Form_Load();
        type(d);
        d.cmdSave_Click();
    };
}

// A rename or recode of an entry that records copy is refused while they
// name it, in the save's own transaction: the analysis or query that counts
// the records under the entry's name still finds them, and the entry is not
// deleted after the rename. A change of another field still saves.
TEST_F(ListDict, ANameOrCodeRecordsCopyIsNotChangedWhileTheyNameTheEntry) {
    // The set-up lists are not emptied before each test: names of their own.
    const auto setupRow = [](frmSetup& w, int id) {
        for (int r = 1; r <= w.spread()->MaxRows(); ++r)
            if (qv::CLng(w.spread()->GetDouble(r, 1)) == id) return r;
        return -1;
    };
    // The list's editor over the entry, box k typed, 确定.
    const auto inSetup = [setupRow](int type, int k, const char* typed) {
        return [=](int id) {
            frmSetup w;
            w.setSetupType(type);
            w.spread()->GotoRow(setupRow(w, id));
            w.editor()->setID(id);
            w.editor()->txt(k)->setText(QString::fromUtf8(typed));
            w.editor()->cmdSave_Click();
        };
    };
    const auto deleteInSetup = [setupRow](int type) {
        return [=](int id) {
            frmSetup w;
            w.setSetupType(type);
            w.spread()->GotoRow(setupRow(w, id));
            w.cmdDelete_Click();
        };
    };
    const auto deleteInList = [](int dict) {
        return [=](int) {
            frmListDict list;
            list.setDictEnum(dict);
            list.spread()->GotoRow(1);
            list.cmdDelete_Click();
        };
    };
    const auto records = [](int id, std::initializer_list<const char*> rows) {
        for (const char* row : rows) {
            const QString sql = QString::fromUtf8(row);
            s_db->exec(sql, sql.contains(u'?') ? vkStore::Params{qv::Variant(id)} : vkStore::Params{});
        }
        return id;
    };
    struct Case {
        const char* list;
        std::function<int()> entry;        // the entry and the records naming it
        std::function<void(int)> rename;   // the new name or code typed and saved
        const char* refusal;
        const char* table;
        const char* column;                // the entry's name or code
        const char* stored;                // as stored: kept
        const char* counted;               // what the analysis or query finds under it (? the entry's id)
        int count;
        std::function<void(int)> remove;   // 删除 on the list
        const char* deleteRefusal;
    };
    const Case cases[] = {
        {"维修类型设置: orders by id and text, an estimate; 接车业务分析",
         [&] {
             return records(Insert(QStringLiteral("Insert Into tb_sys_RepaType (strCode, strType) Values ('R9', '保养甲')")),
                            {"Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (?, '保养甲')",
                             "Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (?, '保养甲')",
                             "Insert Into tb_value_main (lngRepaId, strRepaType) Values (?, '保养甲')"});
         },
         inSetup(2, 1, "保养甲服"), "该维修类型已被2条维修委托书、1条估价单使用，不能修改。", "tb_sys_RepaType", "strType", "保养甲",
         "Select Count(*) From tb_Work_Main w Join tb_sys_RepaType t On t.strType = w.strRepaType Where t.ID=?", 2,
         deleteInSetup(2), "该维修类型已被2条维修委托书、1条估价单使用，不能删除。"},
        {"车辆品牌设置: receipt and estimate part lines by text; 配件入库分析",
         [&] {
             return records(Insert(QStringLiteral("Insert Into tb_sys_make (strCode, strMake) Values ('B9', '宝马甲')")),
                            {"Insert Into tb_Bill_InList (lngBillId, strMake) Values (0, '宝马甲')",
                             "Insert Into tb_value_part (lngValuId, strMake) Values (0, '宝马甲')"});
         },
         inSetup(1, 1, "宝马甲X"), "该车辆品牌已被1条估价单配件、1条出入库单明细使用，不能修改。", "tb_sys_make", "strMake", "宝马甲",
         "Select Count(*) From tb_Bill_InList l Join tb_sys_make t On t.strMake = l.strMake Where t.ID=?", 1,
         deleteInSetup(1), "该车辆品牌已被1条估价单配件、1条出入库单明细使用，不能删除。"},
        {"车辆类型设置: vehicles by text",
         [&] {
             return records(Insert(QStringLiteral("Insert Into tb_sys_autoType (strCode, strAutoType) Values ('T9', 'SUV甲')")),
                            {"Insert Into tb_client_auto (strLisence, strAutoType) Values ('京A1', 'SUV甲')"});
         },
         inSetup(3, 1, "SUV甲X"), "该车辆类型已被1条车辆信息使用，不能修改。", "tb_sys_autoType", "strAutoType", "SUV甲",
         "Select Count(*) From tb_client_auto a Join tb_sys_autoType t On t.strAutoType = a.strAutoType Where t.ID=?", 1,
         deleteInSetup(3), "该车辆类型已被1条车辆信息使用，不能删除。"},
        {"结算类型设置: settlements and an estimate by text",
         [&] {
             return records(
                 Insert(QStringLiteral("Insert Into tb_sys_settType (strSettName, strIsDefault) Values ('GT甲', '否')")),
                 {"Insert Into tb_Financy_Sett (strSettType) Values ('GT甲')",
                  "Insert Into tb_value_main (strSettType) Values ('GT甲')"});
         },
         inSetup(11, 0, "GT乙"), "该结算类型已被1条结算单、1条估价单使用，不能修改。", "tb_sys_settType", "strSettName", "GT甲",
         "Select Count(*) From tb_Financy_Sett s Join tb_sys_settType t On t.strSettName = s.strSettType Where t.ID=?", 1,
         deleteInSetup(11), "该结算类型已被1条结算单、1条估价单使用，不能删除。"},
        {"故障 recoded: an order's fault by code, labour lines by description; 维修业务分析",
         [&] {
             return records(Fault("GZ001", "漏油"),
                            {"Insert Into tb_Work_Abort (work_main_ID, strCode, strAbort) Values (0, 'GZ001', '漏油')",
                             "Insert Into tb_Work_Item (work_main_ID, strAbort) Values (0, '漏油')",
                             "Insert Into tb_Work_Item (work_main_ID, strAbort) Values (0, '漏油')"});
         },
         InDialog<masterdata::frmEditAbort>([](auto& d) { d.txtCode->setText(QStringLiteral("GZ901")); }),
         "该故障已被1条委托书故障、2条委托书工时项目使用，不能修改。", "tb_Dict_Abort", "strCode", "GZ001",
         "Select Count(*) From tb_Work_Abort w Join tb_Dict_Abort t On t.strCode = w.strCode Where t.ID=?", 1,
         deleteInList(1), "该故障已被1条委托书故障、2条委托书工时项目使用，不能删除。"},
        {"其他费用 recoded: an order's cost by id, an estimate's by code",
         [&] {
             return records(
                 Insert(QStringLiteral("Insert Into tb_Dict_OtheCost (strCode, strOtheCost, curPrice) Values ('QT01', '拖车', 50)")),
                 {"Insert Into tb_Work_OtheCost (lngOtherID, strOtheCostCode, strOtheCost) Values (?, 'QT01', '拖车')",
                  "Insert Into tb_value_OtheCost (lngValuId, strOtheCostCode, strOtheCost) Values (0, 'QT01', '拖车')"});
         },
         InDialog<masterdata::frmEditOtheCost>([](auto& d) { d.txtCode->setText(QStringLiteral("QT09")); }),
         "该其他费用已被1条委托书其他费用、1条估价单其他费用使用，不能修改。", "tb_Dict_OtheCost", "strCode", "QT01",
         "Select Count(*) From tb_value_OtheCost o Join tb_Dict_OtheCost t On t.strCode = o.strOtheCostCode Where t.ID=?", 1,
         deleteInList(3), "该其他费用已被1条委托书其他费用、1条估价单其他费用使用，不能删除。"},
        {"企业员工维护: dispatched hours and a labour line's chief mechanic; 员工工时查询",
         [&] {
             return records(Insert(QStringLiteral("Insert Into tb_Dict_Worker (strCode, strName, intAge, sys_workType_ID, "
                                                  "sys_sex_ID) Values ('G1', '郝欣', 30, (Select Min(ID) From "
                                                  "tb_sys_workType), (Select Min(ID) From tb_Sys_sex))")),
                            {"Insert Into tb_Work_Main (strWorkNumb) Values ('RO2024050001')",
                             "Insert Into tb_Work_Item (work_main_ID, strMaster) Values ((Select Max(ID) From "
                             "tb_Work_Main), '郝欣')",
                             "Insert Into tb_work_worker (lngWorkMainId, work_item_ID, dict_worker_ID, strWkrCode, "
                             "strWkrName, dblGetTime) Values ((Select Max(ID) From tb_Work_Main), (Select Max(ID) From "
                             "tb_Work_Item), ?, 'G1', '郝欣', 2.5)"});
         },
         InDialog<masterdata::frmEditWorker>([](auto& d) { d.txtName->setText(QStringLiteral("郝新")); }),
         "该员工已被1条派工记录、1条委托书工时项目使用，不能修改。", "tb_Dict_Worker", "strName", "郝欣",
         "Select Count(*) From View_WorkerTime v Join tb_Dict_Worker t On t.strName = v.strWkrName Where t.ID=?", 1,
         deleteInList(5), "该员工已被1条派工记录、1条委托书工时项目使用，不能删除。"},
        {"车型: an estimate by text",
         [&] {
             return records(Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel, sys_make_ID) Values "
                                                  "('M1', '卡罗拉', (Select Min(ID) From tb_sys_make))")),
                            {"Insert Into tb_value_main (strModel) Values ('卡罗拉')"});
         },
         InDialog<masterdata::frmEditModel>([](auto& d) { d.txtModel->setText(QStringLiteral("卡罗拉X")); }),
         "该车型已被1条估价单使用，不能修改。", "tb_sys_model", "strModel", "卡罗拉",
         "Select Count(*) From tb_value_main v Join tb_sys_model t On t.strModel = v.strModel Where t.ID=?", 1,
         deleteInList(8), "该车型已被1条估价单使用，不能删除。"},
        {"供应商: a receipt and its red reversal",
         [&] {
             return records(
                 Insert(QStringLiteral("Insert Into tb_dict_provide (strCode, strProvide) Values ('S1', '丰田配件')")),
                 {"Insert Into tb_Bill_In (intTranType, lngBuddId, strBuddName) Values (1, ?, '丰田配件')",
                  "Insert Into tb_Bill_In (intTranType, lngBuddId, strBuddName) Values (8, ?, '丰田配件')"});
         },
         InDialog<masterdata::frmEditProv>([](auto& d) { d.txtProvide->setText(QStringLiteral("丰田配件公司")); }),
         "该供应商已被1条配件入库单、1条入库冲红单使用，不能修改。", "tb_dict_provide", "strProvide", "丰田配件",
         "Select Count(*) From tb_Bill_In b Join tb_dict_provide t On t.strProvide = b.strBuddName Where t.ID=?", 2,
         deleteInList(9), "该供应商已被1条配件入库单、1条入库冲红单使用，不能删除。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        SetUp();
        m_script.clear();
        const int id = c.entry();
        const QString readBack = QStringLiteral("Select Count(*) From ") + QLatin1String(c.table) + QStringLiteral(" Where ID=?");

        c.rename(id);
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        EXPECT_EQ(said.join(u'|').toStdString(), c.refusal);
        EXPECT_EQ(Value(QString::fromUtf8(c.counted), {qv::Variant(id)}).toLong(), c.count);
        // The stored name or code is the one records hold.
        EXPECT_EQ(Value(QStringLiteral("Select ") + QLatin1String(c.column) + QStringLiteral(" From ") + QLatin1String(c.table)
                            + QStringLiteral(" Where ID=?"),
                        {qv::Variant(id)})
                      .toTextOrEmpty()
                      .toStdString(),
                  c.stored);

        // The delete's box offers to retire the entry: 否 keeps it as it is.
        m_script.clear();
        m_script.answer(7);
        c.remove(id);
        said.clear();
        for (const auto& call : m_script.calls()) said << call.message.section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_EQ(said.join(u'|').toStdString(), c.deleteRefusal);
        EXPECT_EQ(Value(readBack, {qv::Variant(id)}).toLong(), 1);
    }

    // Beside the name, the entry's other fields save; an entry nothing
    // names is renamed.
    SetUp();
    m_script.clear();
    const int used = records(Insert(QStringLiteral("Insert Into tb_sys_autoType (strCode, strAutoType) Values ('T7', 'SUV丙')")),
                             {"Insert Into tb_client_auto (strLisence, strAutoType) Values ('京A2', 'SUV丙')"});
    const int unused = Insert(QStringLiteral("Insert Into tb_sys_autoType (strCode, strAutoType) Values ('T8', 'MPV甲')"));
    inSetup(3, 2, "七座以下")(used);
    inSetup(3, 1, "MPV乙")(unused);
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(Value(QStringLiteral("Select strRemark From tb_sys_autoType Where ID=?"), {qv::Variant(used)}).toTextOrEmpty(),
              QStringLiteral("七座以下"));
    EXPECT_EQ(Value(QStringLiteral("Select strAutoType From tb_sys_autoType Where ID=?"), {qv::Variant(unused)}).toTextOrEmpty(),
              QStringLiteral("MPV乙"));
}

// Every kind of record the table names: one record naming an entry is
// counted by the delete rule, and by the rename rule where the record keeps
// a copy of the entry's name or code; a record naming it by ID alone lets
// the name change.
TEST_F(ListDict, EveryKindOfRecordNamingAnEntryIsCounted) {
    int n = 0;
    for (const qdb::EntryUse& use : qdb::EntryUses) {
        const qdb::EntryKind* kind = nullptr;
        for (const qdb::EntryKind& k : qdb::EntryKinds)
            if (qstrcmp(k.table, use.entryTable) == 0) kind = &k;
        ASSERT_TRUE(kind) << use.entryTable;
        SCOPED_TRACE(std::string(use.entryTable) + " ← " + use.records + " " + use.noun);
        // A new entry (ids are never taken again) of a text no other row holds, in every column records match or copy.
        const QString text = QStringLiteral("名%1").arg(++n);
        QStringList columns = kind->copied ? QString::fromLatin1(kind->copied).split(u'|') : QStringList();
        if (use.of && !columns.contains(QLatin1String(use.of))) columns << QString::fromLatin1(use.of);
        if (columns.isEmpty()) columns << QStringLiteral("strRemark");
        const int id = Insert(QStringLiteral("Insert Into %1 (%2) Values (%3)")
                                  .arg(QLatin1String(use.entryTable), columns.join(u','),
                                       QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                              vkStore::Params(static_cast<std::size_t>(columns.size()), qv::Variant(text)));
        // One record naming it, as its kind does.
        QStringList names, values;
        if (use.id) names << QString::fromLatin1(use.id), values << QString::number(id);
        if (use.text) names << QString::fromLatin1(use.text), values << QStringLiteral("?");
        if (use.only) {
            // x.<column> = <number>
            const QStringList parts = QString::fromLatin1(use.only).mid(2).split(QStringLiteral(" = "));
            names << parts[0], values << parts[1];
        }
        Insert(QStringLiteral("Insert Into %1 (%2) Values (%3)").arg(QLatin1String(use.records), names.join(u','), values.join(u',')),
               use.text ? vkStore::Params(1, qv::Variant(text)) : vkStore::Params());

        const QString deleting = records::EntryInUse(QString::fromLatin1(use.entryTable), id);
        EXPECT_EQ(deleting.toStdString(),
                  use.fixed ? std::string(use.fixed)
                            : "该" + std::string(kind->entry) + "已被1条" + use.noun + "使用，不能删除。");

        if (!kind->copied) continue;
        QString renaming;
        const auto rename = [&] {
            return gobjDataAccess->ExecCommand(QStringLiteral("Update %1 Set %2=%2||'X' Where ID=?")
                                                   .arg(QLatin1String(use.entryTable), columns[0]),
                                               vkStore::WwCmdText, {qv::Variant(id)});
        };
        const std::int32_t written = records::WriteEntry(QString::fromLatin1(use.entryTable), id, rename, renaming);
        EXPECT_EQ(renaming.toStdString(),
                  use.copies ? "该" + std::string(kind->entry) + "已被1条" + use.noun + "使用，不能修改。" : std::string());
        EXPECT_EQ(written, use.copies ? 0 : 1);
        EXPECT_EQ(Value(QStringLiteral("Select %1 From %2 Where ID=?").arg(columns[0], QLatin1String(use.entryTable)),
                        {qv::Variant(id)})
                      .toTextOrEmpty(),
                  use.copies ? text : text + QLatin1Char('X'));
    }
}

// Of a list of two rows, one deleted: the other row is read and drawn from
// the texts the list keeps (a sanitized run sees any read of freed ones).
TEST_F(ListDict, AfterADeleteTheOtherRowIsDrawnFromLiveTexts) {
    for (int deleted : {1, 2}) {
        SCOPED_TRACE(deleted);
        SetUp();
        m_script.clear();
        Fault("F1", "漏油");
        Fault("F2", "异响");
        frmListDict list;
        list.setDictEnum(1);
        list.resize(600, 400);
        ASSERT_EQ(Column(list, 2), (QStringList{"F1", "F2"}));
        list.spread()->GotoRow(deleted);
        m_script.answer(6);
        list.cmdDelete_Click();
        const QString kept = deleted == 1 ? QStringLiteral("F2") : QStringLiteral("F1");
        EXPECT_EQ(Column(list, 2), QStringList{kept});
        EXPECT_EQ(list.spread()->GetText(1, 3), deleted == 1 ? QStringLiteral("异响") : QStringLiteral("漏油"));
        EXPECT_FALSE(list.spread()->spdMain()->grab().isNull());
    }
}

TEST_F(ListDict, ClosingWritesTheWidthsBackForTheNextOpening) {
    const QString before = Def("strColWidth", 1);
    shell::gfrmCommon()->ActiveDict(1);
    ASSERT_TRUE(shell::gfrmCommon()->DictLists().contains(QStringLiteral("Dict1")));
    auto* list = qobject_cast<frmListDict*>(shell::gfrmCommon()->DictLists().value(QStringLiteral("Dict1")).data());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->DictEnum(), 1);
    EXPECT_EQ(list->lblTitle()->text(), QStringLiteral("维修故障维护"));

    list->spread()->SetColWidth(2, 12.5);
    list->spread()->SetColWidth(3, 7.5);
    list->cmdClose_Click();
    EXPECT_FALSE(shell::gfrmCommon()->DictLists().contains(QStringLiteral("Dict1")));
    EXPECT_EQ(Def("strColWidth", 1), QStringLiteral("4|0|12.5|7.5|30"));
    // The rest of the row is written back as it was.
    EXPECT_EQ(Def("strDictTitle", 1), QStringLiteral("维修故障维护"));

    frmListDict again;
    again.setDictEnum(1);
    EXPECT_EQ(again.spread()->GetColWidth(2), 12.0);   // halves to even
    EXPECT_EQ(again.spread()->GetColWidth(3), 8.0);
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth=? Where ID=1"), {qv::Variant(before)});
}

TEST_F(ListDict, ClosingInTheWorkspaceClosesItsFrame) {
    const QString before = Def("strColWidth", 2);
    QMdiArea workspace;
    auto* list = new frmListDict;
    list->setDictEnum(2);
    QPointer<QMdiSubWindow> frame = workspace.addSubWindow(list);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    workspace.show();
    list->spread()->SetColWidth(3, 33);
    list->cmdClose_Click();
    EXPECT_TRUE(!frame || !frame->isVisible());
    EXPECT_EQ(Def("strColWidth", 2).split(QLatin1Char('|')).value(3), QStringLiteral("33"));
    s_db->exec(QStringLiteral("Update tb_sys_dict Set strColWidth=? Where ID=2"), {qv::Variant(before)});
}

} // namespace
