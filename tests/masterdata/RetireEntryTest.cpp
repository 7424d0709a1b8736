// Retiring an entry, the same way in every kind: a delete refused because
// records name the entry offers to retire it in its box; a retired entry is
// listed greyed, leaves what new documents choose from and keeps every
// record counted under it; 修改 in its list brings it back.

#include "tests/masterdata/DictFixture.h"
#include "tests/support/TestSupport.h"

#include "controls/proxies/uComboBoxProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmListDict.h"
#include "masterdata/frmQryAbort.h"
#include "masterdata/frmQryAuto.h"
#include "masterdata/frmQryDepot.h"
#include "masterdata/frmQryModel.h"
#include "masterdata/frmQryOther.h"
#include "masterdata/frmQryOwner.h"
#include "masterdata/frmQryPart.h"
#include "masterdata/frmQryProvider.h"
#include "masterdata/frmQryTimeItem.h"
#include "masterdata/frmSetup.h"
#include "platform/ui/OleColor.h"
#include "platform/value/ValueRules.h"
#include "records/EntryInUse.h"
#include "workshop/AcceptLookups.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace {

using masterdata::frmListDict;
using masterdata::frmSetup;
using qv::test::DictTest;

// The ids a pick list offers, read whole, from its id column.
template <class W>
QList<int> Offered(int idColumn) {
    // Opens the pick list as a fresh window and reads it whole: LoadList with an empty condition
    // gives the first screenful, and LoadRest reads the remainder at once, so ids far down the
    // list are counted without waiting for idle time.
    W w;
    w.Form_Load();
    w.LoadList(QString());
    w.LoadRest();
    QList<int> ids;
    // The id column is read as a number and converted with CLng; the returned list keeps the
    // grid's order, so duplicates and order are as shown.
    for (int row = 1; row <= w.Spread().MaxRows(); ++row) ids << qv::CLng(w.Spread().GetDouble(row, idColumn));
    return ids;
}

// The ids a drop-down list of a new document offers.
QList<int> InUseList(const char* table, const char* text) {
    // The combo proxy needs a parent form and looks up its control by the name cboType; the form
    // lives only for this call.
    QWidget form;
    qv::ctl::uComboBoxProxy list(&form, QStringLiteral("cboType"));
    // FillInUseList fills the list with the table's text column and stores the ID column as each
    // item's data, which the loop below collects, so the result is the ids a new document could
    // choose.
    modMiniTools::FillInUseList(&list, QString::fromLatin1(table), QString::fromLatin1(text), QStringLiteral("ID"));
    QList<int> ids;
    for (int i = 0; i < list.ListCount(); ++i) ids << list.ItemData(i);
    return ids;
}

// Closes the edit dialog 修改 opens once it is shown.
void CloseDialogWhenShown() {
    // A zero-delay single shot runs only once the event loop turns, which is inside the modal loop
    // that 修改 starts, so the dialog shown then is the one closed; if no modal widget is up,
    // nothing happens.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
}

// Greyed reads the foreground colour of column 2 of the given row and compares it with the system
// grey text colour; only that one cell is checked.
bool Greyed(clsSpread& spread, int row) {
    vaSpread* grid = spread.spdMain();
    grid->setRow(row);
    grid->setCol(2);
    return grid->ForeColor() == qv::ui::GrayText;
}

// One of the lists: a dictionary list (frmListDict) or a set-up list (frmSetup).
struct ListWindow {
    // Exactly one of the two is set per kind: a non-zero dict opens frmListDict with that value,
    // otherwise setup is passed to frmSetup; OnRow checks dict first.
    int dict = 0;
    int setup = 0;
};

// Runs act on the entry's row of its list, opened as its menu opens it;
// then whether the row is greyed.
bool OnRow(ListWindow window, int id, const std::function<void(clsSpread&, const std::function<void()>&,
                                                                    const std::function<void()>&)>& act) {
    // Finds the 1-based row whose column 1 holds the id, or -1 when none does; it is called again
    // after the act because deleting or editing can reload the list and move the row.
    const auto rowOf = [id](clsSpread& s) {
        for (int r = 1; r <= s.MaxRows(); ++r)
            if (qv::CLng(s.GetDouble(r, 1)) == id) return r;
        return -1;
    };
    // A dictionary list has to be filled with ReadAll after its kind is set; the set-up list is
    // searched straight after setSetupType with no such call.
    if (window.dict) {
        frmListDict list;
        list.setDictEnum(window.dict);
        list.ReadAll();
        const int row = rowOf(*list.spread());
        EXPECT_GT(row, 0);
        // The row is made current so that the window's delete and edit buttons act on this entry.
        list.spread()->GotoRow(row);
        // The act gets the grid and two closures wrapping this window's delete and edit buttons,
        // so each step of the test decides which button is pressed, and how often.
        act(*list.spread(), [&] { list.cmdDelete_Click(); }, [&] { list.cmdEdit_Click(); });
        // The row is found afresh after the act; greyed means the entry is retired as the list now
        // shows it.
        return Greyed(*list.spread(), rowOf(*list.spread()));
    }
    frmSetup list;
    list.setSetupType(window.setup);
    const int row = rowOf(*list.spread());
    EXPECT_GT(row, 0);
    list.spread()->GotoRow(row);
    act(*list.spread(), [&] { list.cmdDelete_Click(); }, [&] { list.cmdEdit_Click(); });
    return Greyed(*list.spread(), rowOf(*list.spread()));
}

// Each test and each kind in a loop starts from a fresh fixture; SetUp clears the scripted message
// boxes so only the boxes of the step under test are recorded.
class RetireEntry : public DictTest {
protected:
    void SetUp() override {
        DictTest::SetUp();
        m_script.clear();
    }
    // Writes each record statement, binding the entry's id only when the statement holds a '?',
    // and returns the id so an Insert can be wrapped in it and the new entry's id passed straight
    // on.
    static int Records(int id, std::initializer_list<const char*> rows) {
        for (const char* row : rows) {
            const QString sql = QString::fromUtf8(row);
            s_db->exec(sql, sql.contains(u'?') ? vkStore::Params{qv::Variant(id)} : vkStore::Params{});
        }
        return id;
    }
    // Joins every box as its style number, a space and its text, separated by '|', so one string
    // comparison checks how many boxes came, in what order, and what each said.
    static QString Said(const qv::test::MessageBoxScript& script) {
        QStringList said;
        for (const auto& call : script.calls()) said << QString::number(call.style) + QLatin1Char(' ') + call.message;
        return said.join(u'|');
    }
};

// For each kind: make an entry with one record naming it, retire it through a refused delete, see
// a second delete report it retired, bring it back through 修改, and see a declined offer leave it
// in use; the history count stays 1 throughout.
TEST_F(RetireEntry, EveryKindIsRetiredFromItsListAndBroughtBack) {
    // Each kind's record is written with its entry alone: the orders, bills
    // and other entries it names are not in the file, and its audited
    // receipt has no lines, audit marks or depot month.
    RowsBreak({"仓库无当前会计月", "单据审核标记不符", "已审核单据无明细",
               "记录所指的条目不存在 tb_Bill_In.lngBuddId → tb_dict_provide",
               "记录所指的条目不存在 tb_Work_Abort.lngAbortID → tb_dict_abort",
               "记录所指的条目不存在 tb_Work_Item.lngItemId → tb_dict_item",
               "记录所指的条目不存在 tb_Work_Item.work_main_ID → tb_Work_Main",
               "记录所指的条目不存在 tb_Work_Main.client_auto_ID → tb_client_auto",
               "记录所指的条目不存在 tb_Work_Main.client_owner_ID → tb_client_owner",
               "记录所指的条目不存在 tb_Work_OtheCost.lngOtherID → tb_dict_otheCost",
               "记录所指的条目不存在 tb_value_main.lngModelID → tb_sys_model",
               "记录所指的条目不存在 tb_work_part.dict_part_ID → tb_dict_part",
               "记录所指的条目不存在 tb_work_worker.dict_worker_ID → tb_dict_worker",
               "记录所指的条目不存在 tb_work_worker.lngWorkMainId → tb_Work_Main",
               "记录所指的条目不存在 tb_work_worker.work_item_ID → tb_Work_Item"});
    // A kind bundles the list window holding the entry, its table, a maker of the entry plus one
    // record naming it, the expected refusal text, a test of whether new documents are offered it,
    // and a count of its records.
    struct Kind {
        const char* what;
        ListWindow list;
        const char* table;
        const char* entry;                // after 该 in its boxes
        std::function<int()> make;        // the entry and one record naming it
        const char* refusal;              // the delete's refusal, before the offer
        std::function<bool(int)> offered; // to a new document
        const char* history;              // a query counting the entry's records (? its id)
    };
    // Some records name their entry by code or text rather than by id (故障 by strCode, 车型 by
    // strModel, 车辆品牌 by strMake, 结算类型 by strSettName), so their history queries join on that text
    // and still count the record once the entry is retired.
    const Kind kinds[] = {
        {"故障: an order's fault by code", {1, 0}, "tb_Dict_Abort", "故障",
         [] {
             // The order fault names the entry only by its code 'GZ1'; the statement holds no '?',
             // so Records binds nothing.
             return Records(Insert(QStringLiteral("Insert Into tb_Dict_Abort (strCode, strAbort) Values ('GZ1', '漏油')")),
                            {"Insert Into tb_Work_Abort (work_main_ID, strCode, strAbort) Values (0, 'GZ1', '漏油')"});
         },
         "该故障已被1条委托书故障使用，不能删除。",
         [](int id) { return Offered<frmQryAbort>(1).contains(id); },
         "Select Count(*) From tb_Work_Abort w Join tb_Dict_Abort t On t.strCode = w.strCode Where t.ID=?"},
        {"工时项目: a labour line by id", {2, 0}, "tb_Dict_Item", "工时项目",
         [] {
             // Here the '?' takes the new item's id, so the labour line names the entry by id.
             return Records(Insert(QStringLiteral("Insert Into tb_Dict_Item (strCode, strItem) Values ('I1', '换机油')")),
                            {"Insert Into tb_Work_Item (work_main_ID, lngItemId, strCode, strItem) Values (0, ?, 'I1', '换机油')"});
         },
         "该工时项目已被1条委托书工时项目使用，不能删除。",
         [](int id) { return Offered<frmQryTimeItem>(1).contains(id); },
         "Select Count(*) From tb_Work_Item Where lngItemId=?"},
        {"其他费用: an order's cost by id", {3, 0}, "tb_Dict_OtheCost", "其他费用",
         [] {
             // The cost line binds lngOtherID to the new entry's id and also carries its code and
             // text.
             return Records(
                 Insert(QStringLiteral("Insert Into tb_Dict_OtheCost (strCode, strOtheCost, curPrice) Values ('QT1', '拖车', 50)")),
                 {"Insert Into tb_Work_OtheCost (lngOtherID, strOtheCostCode, strOtheCost) Values (?, 'QT1', '拖车')"});
         },
         "该其他费用已被1条委托书其他费用使用，不能删除。",
         [](int id) { return Offered<frmQryOther>(1).contains(id); },
         "Select Count(*) From tb_Work_OtheCost Where lngOtherID=?"},
        {"配件: an order's part line", {4, 0}, "tb_Dict_Part", "配件",
         [] {
             // A part needs a model, so a model is inserted first and its id bound into the part;
             // only the part's id is passed to Records and returned.
             const int model = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel) Values ('MP1', '捷达甲')"));
             return Records(Insert(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName, sys_model_ID) Values "
                                                  "('P1', '机油滤清器', ?)"),
                                   {qv::Variant(model)}),
                            {"Insert Into tb_work_part (dict_part_ID, strCode) Values (?, 'P1')"});
         },
         "该配件已被1条委托书配件使用，不能删除。",
         [](int id) {
             // Parts are checked with frmQryPart instead of Offered because setScheme must come
             // before Form_Load; ReadAll fills the whole list and column 1 is scanned for the id.
             frmQryPart w;
             w.setScheme(5);
             w.Form_Load();
             w.ReadAll();
             for (int row = 1; row <= w.Spread().MaxRows(); ++row)
                 if (qv::CLng(w.Spread().GetDouble(row, 1)) == id) return true;
             return false;
         },
         "Select Count(*) From tb_work_part Where dict_part_ID=?"},
        {"员工: dispatched hours; 员工工时查询", {5, 0}, "tb_Dict_Worker", "员工",
         [] {
             // The worker takes the smallest ids of the work-type and sex tables; the order, the
             // labour line and the dispatch are then inserted in this order, each taking Max(ID)
             // of the table written just before, so they chain to these rows.
             return Records(Insert(QStringLiteral("Insert Into tb_Dict_Worker (strCode, strName, intAge, sys_workType_ID, sys_sex_ID) "
                                                  "Values ('G1', '郝欣', 30, (Select Min(ID) From tb_sys_workType), "
                                                  "(Select Min(ID) From tb_Sys_sex))")),
                            {"Insert Into tb_Work_Main (strWorkNumb) Values ('RO2024050001')",
                             "Insert Into tb_Work_Item (work_main_ID) Values ((Select Max(ID) From tb_Work_Main))",
                             "Insert Into tb_work_worker (lngWorkMainId, work_item_ID, dict_worker_ID, strWkrCode, "
                             "strWkrName, dblGetTime) Values ((Select Max(ID) From tb_Work_Main), (Select Max(ID) From "
                             "tb_Work_Item), ?, 'G1', '郝欣', 2.5)"});
         },
         "该员工已被1条派工记录使用，不能删除。",
         [](int id) { return workshop::AcceptLookups::FindWorkerIdByCode(QStringLiteral("G1")) == id; },
         "Select Count(*) From View_WorkerTime v Join tb_Dict_Worker t On t.strCode = v.strWkrCode Where t.ID=?"},
        {"车辆: an order", {6, 0}, "tb_Client_Auto", "车辆",
         [] {
             // The vehicle's order binds client_auto_ID to the new vehicle's id.
             return Records(Insert(QStringLiteral("Insert Into tb_Client_Auto (strLisence) Values ('京A10001')")),
                            {"Insert Into tb_Work_Main (client_auto_ID, strLicense) Values (?, '京A10001')"});
         },
         "该车辆信息已经存在关联业务信息，不能删除。",
         [](int id) { return Offered<frmQryAuto>(1).contains(id); },
         "Select Count(*) From tb_Work_Main Where client_auto_ID=?"},
        {"车主: an order", {7, 0}, "tb_Client_Owner", "车主",
         [] {
             // The owner's order binds client_owner_ID to the new owner's id.
             return Records(Insert(QStringLiteral("Insert Into tb_Client_Owner (strCode, strCustom) Values ('K1', '张三修理厂')")),
                            {"Insert Into tb_Work_Main (client_owner_ID, strCustom) Values (?, '张三修理厂')"});
         },
         "该车主已被1条维修委托书使用，不能删除。",
         [](int id) { return Offered<frmQryOwner>(1).contains(id); },
         "Select Count(*) From tb_Work_Main Where client_owner_ID=?"},
        {"车型: an estimate by text", {8, 0}, "tb_sys_model", "车型",
         [] {
             // The estimate names the model by its text alone; the model pick list carries ids in
             // column 4, hence Offered<frmQryModel>(4).
             return Records(Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel) Values ('M1', '卡罗拉')")),
                            {"Insert Into tb_value_main (strModel) Values ('卡罗拉')"});
         },
         "该车型已被1条估价单使用，不能删除。",
         [](int id) { return Offered<frmQryModel>(4).contains(id); },
         "Select Count(*) From tb_value_main v Join tb_sys_model t On t.strModel = v.strModel Where t.ID=?"},
        {"供应商: a receipt", {9, 0}, "tb_dict_provide", "供应商",
         [] {
             // The receipt binds lngBuddId to the new supplier's id and also carries its name.
             return Records(Insert(QStringLiteral("Insert Into tb_dict_provide (strCode, strProvide) Values ('S1', '丰田配件')")),
                            {"Insert Into tb_Bill_In (intTranType, lngBuddId, strBuddName) Values (1, ?, '丰田配件')"});
         },
         "该供应商已被1条配件入库单使用，不能删除。",
         [](int id) { return Offered<frmQryProvider>(1).contains(id); },
         "Select Count(*) From tb_Bill_In Where lngBuddId=?"},
        {"车辆品牌: a vehicle by text", {0, 1}, "tb_sys_make", "车辆品牌",
         [] {
             // The vehicle names the make by text only; whether it is offered is read from a new
             // document's drop-down list, not from a pick list.
             return Records(Insert(QStringLiteral("Insert Into tb_sys_make (strCode, strMake) Values ('B9', '宝马乙')")),
                            {"Insert Into tb_client_auto (strLisence, strMake) Values ('京A20001', '宝马乙')"});
         },
         "该车辆品牌已被1条车辆信息使用，不能删除。",
         [](int id) { return InUseList("tb_Sys_Make", "strMake").contains(id); },
         "Select Count(*) From tb_client_auto a Join tb_sys_make t On t.strMake = a.strMake Where t.ID=?"},
        {"维修类型: an order by id; 接车业务分析", {0, 2}, "tb_sys_RepaType", "维修类型",
         [] {
             // The order binds sys_RepaType_ID to the new repair type's id; it is offered through
             // the drop-down list.
             return Records(Insert(QStringLiteral("Insert Into tb_sys_RepaType (strCode, strType) Values ('R8', '保养乙')")),
                            {"Insert Into tb_Work_Main (sys_RepaType_ID, strRepaType) Values (?, '保养乙')"});
         },
         "该维修类型已被1条维修委托书使用，不能删除。",
         [](int id) { return InUseList("tb_sys_RepaType", "strType").contains(id); },
         "Select Count(*) From tb_Work_Main Where sys_RepaType_ID=?"},
        {"仓库: an audited receipt", {0, 8}, "tb_sys_Depot", "库房",
         [] {
             // The receipt is written with intState 2 and the depot's id; its boxes call the entry
             // 库房, and it counts as offered only when both the depot pick list and the drop-down
             // list hold it.
             return Records(Insert(QStringLiteral("Insert Into tb_sys_Depot (strCode, strDepot, strIsDefault) Values "
                                                  "('D8', '三号库', '否')")),
                            {"Insert Into tb_Bill_In (intTranType, intState, lngDepotId, strSelfName) Values (1, 2, ?, '三号库')"});
         },
         "该库房已被1条出入库单据使用，不能删除。",
         [](int id) { return Offered<frmQryDepot>(1).contains(id) && InUseList("tb_sys_Depot", "strDepot").contains(id); },
         "Select Count(*) From tb_Bill_In Where lngDepotId=?"},
        {"客户类型: a customer by id", {0, 9}, "tb_sys_custType", "客户类型",
         [] {
             // The owner binds sys_custType_ID to the new customer type's id.
             return Records(Insert(QStringLiteral("Insert Into tb_sys_custType (strCustType) Values ('大客户乙')")),
                            {"Insert Into tb_client_owner (strCustom, sys_custType_ID) Values ('李四', ?)"});
         },
         "该客户类型已被1条车主信息使用，不能删除。",
         [](int id) { return InUseList("tb_sys_custType", "strCustType").contains(id); },
         "Select Count(*) From tb_client_owner Where sys_custType_ID=?"},
        {"结算类型: a settlement by text", {0, 11}, "tb_sys_settType", "结算类型",
         [] {
             // The settlement names the type by its text alone, so its history query joins on
             // strSettName.
             return Records(Insert(QStringLiteral("Insert Into tb_sys_settType (strSettName, strIsDefault) Values ('GT丙', '否')")),
                            {"Insert Into tb_Financy_Sett (strSettType) Values ('GT丙')"});
         },
         "该结算类型已被1条结算单使用，不能删除。",
         [](int id) { return InUseList("tb_Sys_SettType", "strSettName").contains(id); },
         "Select Count(*) From tb_Financy_Sett s Join tb_sys_settType t On t.strSettName = s.strSettType Where t.ID=?"},
    };
    // Each kind runs the whole cycle from retiring to bringing back, on a state of its own.
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        // SetUp is called again so every kind starts with an empty box script.
        SetUp();
        const int id = k.make();
        // blnIsUse is 0 for a retired entry and non-zero for one in use; the later checks read it
        // directly rather than trusting the list.
        const QString inUse = QStringLiteral("Select blnIsUse From ") + QLatin1String(k.table) + QStringLiteral(" Where ID=?");
        // The count is read afresh on each call; it must stay 1 at every step, which shows
        // retiring or restoring never removes or moves the record.
        const auto counted = [&] { return Value(QString::fromUtf8(k.history), {qv::Variant(id)}).toLong(); };
        const QString entry = QString::fromUtf8(k.entry);
        // Before anything is changed, the entry has its one record and new documents are offered
        // it.
        ASSERT_EQ(counted(), 1);
        EXPECT_TRUE(k.offered(id));

        // 删除, answered 是: retired, not deleted, and greyed at once.
        m_script.answer(6);
        // Only delete is pressed, with 是 queued as the answer to the offer; true means the row is
        // greyed on the reloaded list straight away.
        EXPECT_TRUE(OnRow(k.list, id, [](clsSpread&, const auto& remove, const auto&) { remove(); }));
        // One box with style 36: the kind's refusal, then on a new line the offer to retire,
        // naming the entry's kind after 该.
        EXPECT_EQ(Said(m_script).toStdString(),
                  ("36 " + QString::fromUtf8(k.refusal) + QStringLiteral("\r\n是否停用该") + entry
                   + QStringLiteral("？停用后它不再出现在选择列表和新单据中，已有的记录和查询不变；在列表中修改它时可恢复使用。"))
                      .toStdString());
        // Retired, not deleted: the row still exists with blnIsUse 0, and new documents no longer
        // see it.
        EXPECT_EQ(Value(inUse, {qv::Variant(id)}).toLong(), 0);
        EXPECT_FALSE(k.offered(id));
        EXPECT_EQ(counted(), 1);

        // Listed greyed when the list opens; a second 删除 says it is retired.
        m_script.clear();
        // A second delete on a list opened afresh: the row is already greyed, and the single box
        // (style 64) adds that the entry is retired, with no question, so no answer is queued.
        EXPECT_TRUE(OnRow(k.list, id, [](clsSpread&, const auto& remove, const auto&) { remove(); }));
        EXPECT_EQ(Said(m_script).toStdString(),
                  ("64 " + QString::fromUtf8(k.refusal) + QStringLiteral("\r\n该") + entry + QStringLiteral("已停用。"))
                      .toStdString());

        // 修改 asks to bring it back; 否 edits it as it is, 是 brings it back.
        m_script.clear();
        // 否 is queued for the first edit: the question is declined, the edit dialog opens on the
        // entry as it is and is closed, and the row stays greyed.
        m_script.answer(7);
        CloseDialogWhenShown();
        EXPECT_TRUE(OnRow(k.list, id, [](clsSpread&, const auto&, const auto& edit) { edit(); }));
        // 是 for the second edit brings the entry back, so the row is no longer greyed; the closer
        // is armed again in case the dialog opens.
        m_script.answer(6);
        CloseDialogWhenShown();
        EXPECT_FALSE(OnRow(k.list, id, [](clsSpread&, const auto&, const auto& edit) { edit(); }));
        const QString back = QStringLiteral("36 该") + entry + QStringLiteral("已停用。是否恢复使用？");
        // Both edits asked the same question, so the script holds that box twice, joined by '|'.
        EXPECT_EQ(Said(m_script).toStdString(), (back + QLatin1Char('|') + back).toStdString());
        // Brought back: blnIsUse is non-zero again, new documents are offered the entry, and its
        // record is still counted once.
        EXPECT_NE(Value(inUse, {qv::Variant(id)}).toLong(), 0);
        EXPECT_TRUE(k.offered(id));
        EXPECT_EQ(counted(), 1);

        // 否 to the offer leaves the entry in use.
        m_script.clear();
        m_script.answer(7);
        // Delete again with 否 queued: the offer is declined, the row stays ungreyed and blnIsUse
        // keeps its non-zero value.
        EXPECT_FALSE(OnRow(k.list, id, [](clsSpread&, const auto& remove, const auto&) { remove(); }));
        EXPECT_NE(Value(inUse, {qv::Variant(id)}).toLong(), 0);
    }
}

// A document that names a retired entry still shows it: its drop-down list
// gets that one entry back when the document is shown, and no other.
TEST_F(RetireEntry, ADocumentNamingARetiredEntryStillShowsIt) {
    // Two repair types: one stays in use, the other is retired before the list is filled.
    const int kept = Insert(QStringLiteral("Insert Into tb_sys_RepaType (strCode, strType) Values ('R6', '钣金丁')"));
    const int retired = Insert(QStringLiteral("Insert Into tb_sys_RepaType (strCode, strType) Values ('R7', '喷漆丁')"));
    ASSERT_TRUE(records::SetRetired(QStringLiteral("tb_sys_RepaType"), retired, true));
    QWidget form;
    qv::ctl::uComboBoxProxy list(&form, QStringLiteral("cboType"));
    // The count taken just after filling excludes the retired type, which the next lines depend
    // on.
    modMiniTools::FillInUseList(&list, QStringLiteral("tb_sys_RepaType"), QStringLiteral("strtype"), QStringLiteral("ID"));
    const int count = list.ListCount();
    // Looking up an entry in use finds it and leaves the number of items as it was.
    ASSERT_GE(modMiniTools::IndexOfItemData(&list, kept), 0);
    EXPECT_EQ(list.ListCount(), count);
    // Looking up the retired entry finds it too: the list gains exactly that one item, with the
    // entry's text and id, which is how a document naming it still shows it.
    const int at = modMiniTools::IndexOfItemData(&list, retired);
    ASSERT_GE(at, 0);
    EXPECT_EQ(list.List(at), QStringLiteral("喷漆丁"));
    EXPECT_EQ(list.ItemData(at), retired);
    EXPECT_EQ(list.ListCount(), count + 1);
    // An id no table holds gives -1.
    EXPECT_EQ(modMiniTools::IndexOfItemData(&list, 99999), -1);
    // The repair type is put back in use so it leaves no retired entry behind.
    records::SetRetired(QStringLiteral("tb_sys_RepaType"), retired, false);
}

// A new document or line naming a retired entry is refused whoever writes
// it (another copy of the program whose list was read before the
// retirement, a record written with the entry's text alone), in one box
// naming the entry; a document that named it before goes on saving, and a
// stock-take bill still counts a retired part.
TEST_F(RetireEntry, ANewRecordNamingARetiredEntryIsRefusedAnOldOneSaves) {
    // In the statements ?1 is the entry's id and ?2 the record's id; a record with no ?1 names its
    // entry by text alone.
    struct Case {
        const char* what;
        const char* table;
        const char* entry;        // a new entry of the kind; ?1 none
        const char* record;       // a new record naming it: ?1 its ID
        const char* resave;       // the record as saved again: ?1 the entry's ID, ?2 the record's
        const char* refusal;
    };
    const Case cases[] = {
        {"an order's model by ID", "tb_sys_model", "Insert Into tb_sys_model (strCode, strModel) Values ('M7', '卡罗拉戊')",
         "Insert Into tb_Work_Main (intStatus, lngModelID, strModel) Values (10, ?1, '卡罗拉戊')",
         "Update tb_Work_Main Set strRemark = '改', lngModelID = ?1 Where ID = ?2",
         "车型「卡罗拉戊」已停用，不能用于新的维修委托书。请另选车型，或在车型列表中修改它以恢复使用。"},
        {"an estimate's model by its text alone", "tb_sys_model",
         "Insert Into tb_sys_model (strCode, strModel) Values ('M8', '凯美瑞戊')",
         "Insert Into tb_value_main (strModel) Values ('凯美瑞戊')",
         "Update tb_value_main Set strRemark = '改' Where ID = ?2",
         "车型「凯美瑞戊」已停用，不能用于新的估价单。请另选车型，或在车型列表中修改它以恢复使用。"},
        {"an order's part line", "tb_dict_part", "Insert Into tb_dict_part (strCode, strName) Values ('P-戊', '滤清器')",
         "Insert Into tb_work_part (dict_part_ID, dblAmount) Values (?1, 1)",
         "Update tb_work_part Set dblAmount = 2, dict_part_ID = ?1 Where ID = ?2",
         "配件「P-戊」已停用，不能用于新的委托书配件。请另选配件，或在配件列表中修改它以恢复使用。"},
        {"a worker dispatched", "tb_dict_worker", "Insert Into tb_dict_worker (strCode, strName) Values ('W7', '郝戊')",
         "Insert Into tb_work_worker (dict_worker_ID, dblGetTime) Values (?1, 1)",
         "Update tb_work_worker Set dblGetTime = 2 Where ID = ?2",
         "员工「郝戊」已停用，不能用于新的派工记录。请另选员工，或在员工列表中修改它以恢复使用。"},
        {"a supplier's receipt", "tb_dict_provide", "Insert Into tb_dict_provide (strCode, strProvide) Values ('S7', '戊配件')",
         "Insert Into tb_Bill_In (intTranType, intState, lngBuddId) Values (1, 1, ?1)",
         "Update tb_Bill_In Set strRemark = '改' Where ID = ?2",
         "供应商「戊配件」已停用，不能用于新的配件入库单。请另选供应商，或在供应商列表中修改它以恢复使用。"},
        {"a receipt naming its supplier by the name alone", "tb_dict_provide",
         "Insert Into tb_dict_provide (strCode, strProvide) Values ('S8', '己配件')",
         "Insert Into tb_Bill_In (intTranType, intState, strBuddName) Values (1, 1, '己配件')",
         "Update tb_Bill_In Set strRemark = '改' Where ID = ?2",
         "供应商「己配件」已停用，不能用于新的配件入库单。请另选供应商，或在供应商列表中修改它以恢复使用。"},
        {"a receipt taken by a user", "tb_sys_user", "Insert Into tb_sys_user (strCode, strName) Values ('u7', '江戊')",
         "Insert Into tb_financy_pay (lngUserID, strUser) Values (?1, '江戊')",
         "Update tb_financy_pay Set strUser = '江戊' Where ID = ?2",
         "用户「江戊」已停用，不能用于新的收款记录。请另选用户，或在用户列表中修改它以恢复使用。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a clerk's action of its own: the last one's refusal
        // box has been told.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_script.clear();
        // Each case makes its own entry, in use, and a record naming it before it is retired.
        const int entry = Insert(QString::fromUtf8(c.entry));
        const QString record = QString::fromUtf8(c.record);
        // Binds ?1 to the entry and ?2 to the given record, for re-saving the record written
        // before the retirement.
        const auto params = [&](int row) { return vkStore::Params{qv::Variant(entry), qv::Variant(row)}; };
        // The entry's id is bound only when the record statement uses ?1; text-only records get no
        // parameters.
        const auto named = [&] {
            return record.contains(QStringLiteral("?1")) ? vkStore::Params{qv::Variant(entry)} : vkStore::Params{};
        };
        const int before = Insert(record, named());
        ASSERT_TRUE(records::SetRetired(QString::fromUtf8(c.table), entry, true));

        // The document that named it goes on saving.
        EXPECT_EQ(s_db->exec(QString::fromUtf8(c.resave), params(before)), 1);
        EXPECT_EQ(Said(m_script).toStdString(), "");

        // A new one is refused, nothing of it kept.
        const QString table = record.section(u' ', 2, 2);
        // The table's row count before the refused write, compared afterwards to show nothing of
        // it was kept.
        const int rows = Value(QStringLiteral("Select Count(*) From ") + table).toLong();
        m_script.clear();
        // A refused write returns -1 and shows exactly one box, whose text contains the refusal
        // naming the entry by its text or code.
        EXPECT_EQ(s_db->exec(record, named()), -1);
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_TRUE(m_script.calls()[0].message.contains(QString::fromUtf8(c.refusal)))
            << m_script.calls()[0].message.toStdString();
        EXPECT_EQ(Value(QStringLiteral("Select Count(*) From ") + table).toLong(), rows);

        // Brought back, it is named again.
        m_script.clear();
        // Once back in use, the same record is written (one row) with no box.
        ASSERT_TRUE(records::SetRetired(QString::fromUtf8(c.table), entry, false));
        EXPECT_EQ(s_db->exec(record, named()), 1);
        EXPECT_EQ(Said(m_script).toStdString(), "");
    }

    // An open order moved onto a retired model is refused the same way; a
    // stock-take bill counts a retired part.
    m_script.clear();
    // Two models: the order is written on the one kept in use, then moved onto the one retired.
    const int kept = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel) Values ('M9', '雅阁戊')"));
    const int gone = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel) Values ('M10', '思域戊')"));
    const int order = Insert(QStringLiteral("Insert Into tb_Work_Main (intStatus, lngModelID, strModel) Values (10, ?, '雅阁戊')"),
                             {qv::Variant(kept)});
    ASSERT_TRUE(records::SetRetired(QStringLiteral("tb_sys_model"), gone, true));
    // Moving an open order onto the retired model is refused with -1, and the order keeps its
    // earlier model text.
    EXPECT_EQ(s_db->exec(QStringLiteral("Update tb_Work_Main Set lngModelID = ?, strModel = '思域戊' Where ID = ?"),
                         {qv::Variant(gone), qv::Variant(order)}),
              -1);
    EXPECT_EQ(Value(QStringLiteral("Select strModel From tb_Work_Main Where ID = ?"), {qv::Variant(order)}).toTextOrEmpty(),
              QStringLiteral("雅阁戊"));
    m_script.clear();
    // A retired part on a bill line with intTranType 5 is still accepted (one row) and raises no
    // box.
    const int part = Insert(QStringLiteral("Insert Into tb_dict_part (strCode, strName) Values ('P-己', '火花塞')"));
    ASSERT_TRUE(records::SetRetired(QStringLiteral("tb_dict_part"), part, true));
    const int bill = Insert(QStringLiteral("Insert Into tb_Bill_Out (intTranType, intState) Values (5, 1)"));
    EXPECT_EQ(s_db->exec(QStringLiteral("Insert Into tb_Bill_OutList (lngBillId, lngPartId) Values (?, ?)"),
                         {qv::Variant(bill), qv::Variant(part)}),
              1);
    EXPECT_EQ(Said(m_script).toStdString(), "");
}

// The system administrator is never retired: the program could not be
// logged into; another user is, and comes back.
TEST_F(RetireEntry, TheAdministratorIsNotRetired) {
    // User id 1 cannot be retired: SetRetired returns false after a style-64 box, and the user
    // stays in use.
    EXPECT_FALSE(records::SetRetired(QStringLiteral("tb_sys_user"), 1, true));
    EXPECT_EQ(Said(m_script).toStdString(), "64 不能停用系统管理员。");
    EXPECT_FALSE(records::IsRetired(QStringLiteral("tb_sys_user"), 1));
    // Any other user can be retired and brought back, each call returning true and IsRetired
    // following it.
    const int user = Insert(QStringLiteral("Insert Into tb_sys_user (strCode, strName) Values ('u9', '江嘉')"));
    EXPECT_TRUE(records::SetRetired(QStringLiteral("tb_sys_user"), user, true));
    EXPECT_TRUE(records::IsRetired(QStringLiteral("tb_sys_user"), user));
    EXPECT_TRUE(records::SetRetired(QStringLiteral("tb_sys_user"), user, false));
    EXPECT_FALSE(records::IsRetired(QStringLiteral("tb_sys_user"), user));
    // A table that keeps no entries is not written.
    EXPECT_FALSE(records::SetRetired(QStringLiteral("tb_Work_Main"), 1, true));
}

} // namespace
