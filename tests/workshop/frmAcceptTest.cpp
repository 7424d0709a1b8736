// The reception window offscreen, pick lists and message boxes answered by
// script: numbers, the state table, the vehicle picker, the code boxes, the
// grid lookups, the save as one unit of work, delete and the status moves.

#include "tests/workshop/AcceptFixture.h"
#include "tests/workshop/HeaderFit.h"

#include "common/modMiniTools.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "records/clsWorkMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using qv::test::AcceptTest;

namespace {

// Drives the workshop reception window through its handlers and checks what it shows and what the
// database holds afterwards: labels, enabled controls, grid cells and row counts. Each test gets
// the window from open() or newOrder(), queues pick-list results on picks and message-box answers
// on m_script, then calls one handler and reads back the recorded boxes and the tables. Tables
// persist through a test's steps, so loops empty or restore what they touched. A result or answer
// must be queued before the click that takes it, and m_script.clear() before a click leaves only
// that click's boxes in calls(). refuse() makes chosen writes fail until the test drops the
// refuse_write trigger.
class Accept : public AcceptTest {};

// The next number is one past the highest stored sequence under the window's current month prefix.
// With no rows the sequence starts at 0001. With ...0007 stored under the same prefix, New gives
// ...0008. The ...0042 order under a different month's prefix is ignored even though its sequence
// is higher.
TEST_F(Accept, NumbersFollowTheMonthsStoredOrders) {
    auto& w = open();
    w.cmdNew_Click();
    EXPECT_EQ(w.lblRONumber->text(), QStringLiteral("RO2026120001"));
    // addOrder writes straight to the table, behind the window's back, so New must read the stored
    // orders again rather than count on its own.
    addOrder(QStringLiteral("RO2026120007"), 10);
    addOrder(QStringLiteral("RO2026110042"), 10);
    w.cmdNew_Click();
    EXPECT_EQ(w.lblRONumber->text(), QStringLiteral("RO2026120008"));
    // Nothing saved in between: the same number again.
    w.cmdNew_Click();
    // New alone never advances the sequence; only a stored order does.
    EXPECT_EQ(w.lblRONumber->text(), QStringLiteral("RO2026120008"));
}

TEST_F(Accept, DesignStateThenNewOrder) {
    auto& w = open();
    // Before New or Open the window is blank: the number shows only its prefix and the estimate
    // reads 0.00.
    EXPECT_EQ(w.lblRONumber->text(), QStringLiteral("RO."));
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：诊断"));
    EXPECT_EQ(w.txtValue->Text(), QStringLiteral("0.00"));
    for (auto* b : {w.cmdNew, w.cmdOpen, w.cmdClose}) EXPECT_TRUE(b->Enabled());
    for (auto* b : {w.cmdSave, w.cmdDelete, w.cmdPrint, w.cmdWorkTime, w.cmdQryAuto}) EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(w.txtLicense->Enabled());

    // The flag is set before New so the assertion below proves New clears it.
    gblnValueToAccept = true;
    w.cmdNew_Click();
    EXPECT_FALSE(gblnValueToAccept);
    for (auto* b : {w.cmdSave, w.cmdDelRow[0], w.cmdDelRow[1], w.cmdQryAuto}) EXPECT_TRUE(b->Enabled());
    for (auto* b : {w.cmdDelete, w.cmdPrint, w.cmdWorkTime}) EXPECT_FALSE(b->Enabled());
    EXPECT_TRUE(w.txtLicense->Enabled());
    EXPECT_FALSE(w.txtModel->Enabled());
    EXPECT_EQ(w.dtpInDate->Value(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(w.lblSouMileage->text(), QStringLiteral("0"));
    // Save mode 1 marks an order never saved, so the save inserts it; the first good save turns it
    // to 2.
    EXPECT_EQ(w.m_nSaveMode(), 1);
    // A new order's labour grid starts with a single editable row.
    EXPECT_EQ(w.m_cItemFace().EditRows(), 1);

    // Destroying the window clears the flag as well, not only New.
    gblnValueToAccept = true;
    window.reset();
    EXPECT_FALSE(gblnValueToAccept);
}

// Each status maps to a state text, a caption for the status-move button and the controls left
// usable. At 30 only delete and the rework move remain. At 40 and 60 everything but print is
// locked.
TEST_F(Accept, OpenAppliesTheStateTable) {
    const struct {
        int status;
        bool inputs, save, rowDelete, del, command;
        const char* text;
        const char* caption;
    } cases[] = {
        {10, true, true, true, true, true, "维修状态：诊断", "在修(&R)"},
        {20, true, true, true, true, true, "维修状态：在修", "竣工(&F)"},
        {30, false, false, false, true, true, "维修状态：竣工", "返工(&R)"},
        {40, false, false, false, false, false, "维修状态：结算", "返工(&R)"},
        {60, false, false, false, false, false, "维修状态：交车", "返工(&R)"},
    };
    auto& w = open();
    for (const auto& c : cases) {
        // The status is appended to the number, so each case's order gets its own number and can
        // be told apart in the table.
        const int id = addOrder(QStringLiteral("RO20261200%1").arg(c.status), c.status);
        addItem(id, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1);
        // The pick result must be queued before cmdOpen_Click, which asks the order pick list for
        // the order to load.
        picks.pick(QStringLiteral("RO"), id);
        w.cmdOpen_Click();
        SCOPED_TRACE(c.status);
        // The open asks frmQryWorkMain with state -1, whatever the status of the order that is
        // then chosen.
        EXPECT_EQ(picks.calls().back().member, QStringLiteral("frmQryWorkMain"));
        EXPECT_EQ(picks.calls().back().state, -1);
        EXPECT_EQ(w.lblState->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(w.cmdWorkTime->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w.cmdWorkTime->Enabled(), c.command);
        EXPECT_EQ(w.txtLicense->Enabled(), c.inputs);
        EXPECT_EQ(w.cmdQryAuto->Enabled(), c.inputs);
        EXPECT_EQ(w.cmdSave->Enabled(), c.save);
        EXPECT_EQ(w.cmdDelRow[0]->Enabled(), c.rowDelete);
        EXPECT_EQ(w.cmdDelete->Enabled(), c.del);
        EXPECT_TRUE(w.cmdPrint->Enabled());
        EXPECT_EQ(w.txtLicense->Text(), QStringLiteral("京A12345"));
        // Finished and later orders show their lines only, read-only.
        EXPECT_EQ(w.m_cItemFace().ReadOnly(), c.status > 20);
        // An editable order keeps a trailing empty row for typing, so one stored line shows as 2
        // rows. A read-only order shows just its 1.
        EXPECT_EQ(w.m_cItemFace().clsSpread().MaxRows(), c.status > 20 ? 1 : 2);
        EXPECT_EQ(itemCell(1, 5), QStringLiteral("BY01"));
        // Saving again keeps the status: only a never-saved order starts at 10.
        if (c.save) {
            // What the stored order lacks for the header checks is filled in first.
            for (auto* list : {w.cboType, w.cboMan, w.cboClieType}) list->setListIndex(0);
            w.txtAddress->setText(QStringLiteral("北京路1号"));
            // Cleared here so calls() then holds only the boxes this save raises.
            m_script.clear();
            w.cmdSave_Click();
            ASSERT_EQ(m_script.calls().size(), 1u);
            EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("工单信息保存成功。"));
            // An order opened at 20 and saved again is still stored at 20; only a new order is
            // written at 10.
            EXPECT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=%1").arg(id)).toLong(), c.status);
        }
    }
}

// An order of a 40-character owner and model shows both from their start
// to "…", whole in the tooltip, each time it is opened, the second time on
// the same order too.
TEST_F(Accept, AnOrderOpenedAgainShowsItsLongTextsFromTheirStart) {
    // Both texts are far wider than their boxes, so showing them from the start depends on the
    // cursor being reset on each load.
    const QString owner = QStringLiteral("广州市天河区恒通汽车销售服务有限公司第一分公司东风日产专营店汽车维修服务中心车队");
    const QString model = QStringLiteral("奇骏二点五升无级变速四驱至尊版七座豪华型天窗导航倒车影像全景款式二零二四年款式样");
    const int id = addOrder(QStringLiteral("RO2024120064"), 20);
    s_db->exec(QStringLiteral("Update tb_Work_Main Set strCustom=?, strModel=? Where ID=?"),
               {qv::Variant(owner), qv::Variant(model), qv::Variant(id)});
    auto& w = open();
    // The second pass opens the order already on screen, where the boxes' text does not change and
    // a reset tied to a text change alone would not run.
    for (int opened = 1; opened <= 2; ++opened) {
        SCOPED_TRACE(opened);
        picks.pick(QStringLiteral("RO2024120064"), id);
        w.cmdOpen_Click();
        // Lets queued layout and cursor updates run before the line edits are read.
        QApplication::processEvents();
        for (auto* box : {w.txtOwner, w.txtModel}) {
            // The proxies wrap their widget; the QLineEdit inside is what holds the shown text and
            // the cursor.
            auto* line = box->widget()->findChild<QLineEdit*>();
            ASSERT_TRUE(line);
            EXPECT_EQ(line->text(), box == w.txtOwner ? owner : model);
            EXPECT_EQ(line->cursorPosition(), 0) << box->objectName().toStdString();
            qv::test::ExpectReadable(line, line->text(), false);
        }
    }
}

// A vehicle with an order at any status below 60 is refused by the vehicle picker. At 60 (交车 in
// the state table) the vehicle may take a new order.
TEST_F(Accept, VehiclePickerRefusesAVehicleWithAnOpenOrder) {
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,sys_custType_ID) Values('李四','139',1)"));
    const int owner = lastId(QStringLiteral("tb_client_owner"));
    s_db->exec(QStringLiteral("Insert Into tb_client_auto(client_owner_ID,strLisence,strModel,strVin,lngMileage) "
                              "Values(?,'沪B777','宝来','VIN7',34000)"),
               {qv::Variant(owner)});
    const int vehicle = lastId(QStringLiteral("tb_client_auto"));
    for (const int status : {10, 20, 30, 40, 60}) {
        SCOPED_TRACE(status);
        // Emptied each round so exactly one order, at this round's status, refers to the vehicle.
        qv::test::EmptyTables(*s_db, {"tb_Work_Main"});
        addOrder(QStringLiteral("RO1"), status);
        // No Where clause: this ties every order to the vehicle, which here is the single order
        // just added.
        s_db->exec(QStringLiteral("Update tb_Work_Main Set client_auto_ID=?"), {qv::Variant(vehicle)});
        auto& w = newOrder(QStringLiteral(""));
        m_script.clear();
        picks.pick(QStringLiteral("沪B777"), vehicle);
        w.cmdQryAuto_Click();
        // In both cases the picked license and its ID in the tag are taken, so only the refusal
        // decides whether the rest of the vehicle is filled in.
        EXPECT_EQ(w.txtLicense->Text(), QStringLiteral("沪B777"));
        EXPECT_EQ(w.txtLicense->tag(), QString::number(vehicle));
        if (status == 60) {
            EXPECT_TRUE(m_script.calls().empty());
            EXPECT_EQ(w.txtModel->Text(), QStringLiteral("宝来"));
            EXPECT_EQ(w.txtOwner->Text(), QStringLiteral("李四"));
            // The previous-mileage label comes from the vehicle's stored mileage of 34000.
            EXPECT_EQ(w.lblSouMileage->text(), QStringLiteral("34000"));
        } else {
            ASSERT_EQ(m_script.calls().size(), 1u);
            EXPECT_EQ(m_script.calls()[0].message,
                      QStringLiteral("此车辆已经存在未交车的任务委托书，不能添加新的任务委托书！"));
            EXPECT_EQ(m_script.calls()[0].style, 48);
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
            // Refused: the model keeps the value the fresh order already had, so nothing of the
            // picked vehicle beyond its license is loaded.
            EXPECT_EQ(w.txtModel->Text(), QStringLiteral("帕萨特"));
        }
    }
}

// The type code and reception-man code boxes look up their lists. The colour list is cut to a
// maximum length. The estimate box formats what is a plain amount.
TEST_F(Accept, CodeBoxesAndLists) {
    s_db->exec(QStringLiteral("Insert Into tb_sys_RepaType(strCode,strType) Values('05','事故维修')"));
    auto& w = newOrder();
    EXPECT_EQ(w.txtTypeCode->Text(), QStringLiteral("00"));
    EXPECT_EQ(w.txtManCode->Text(), QStringLiteral("admin"));

    w.txtTypeCode->setText(QStringLiteral("05"));
    // 13 is the Enter key code; the handler takes both arguments by reference.
    int key = 13, shift = 0;
    w.txtTypeCode_KeyDown(key, shift);
    EXPECT_EQ(w.cboType->Text(), QStringLiteral("事故维修"));
    EXPECT_TRUE(m_script.calls().empty());

    // A code with no match raises an information box and leaves the typed text selected for
    // retyping: SelLength 2 covers all of "77".
    w.txtTypeCode->setText(QStringLiteral("77"));
    w.txtTypeCode_KeyDown(key, shift);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("未找到匹配数据。"));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(w.txtTypeCode->SelLength(), 2);

    w.cboColor->setText(QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
    w.cboColor_LostFocus();
    // Twenty characters are cut to 18 on leaving the box.
    EXPECT_EQ(w.cboColor->Text().size(), 18);

    // A plain amount is shown with two decimals; an empty box becomes 0.00.
    w.txtValue->setText(QStringLiteral("12.5"));
    w.txtValue_LostFocus();
    EXPECT_EQ(w.txtValue->Text(), QStringLiteral("12.50"));
    w.txtValue->setText(QString());
    w.txtValue_LostFocus();
    EXPECT_EQ(w.txtValue->Text(), QStringLiteral("0.00"));
    // No other figure is made of what is no amount: it stays for the save
    // to refuse.
    for (const char* kept : {"abc", "1e3", "12.345", "1,234.50"}) {
        w.txtValue->setText(QString::fromLatin1(kept));
        w.txtValue_LostFocus();
        EXPECT_EQ(w.txtValue->Text(), QString::fromLatin1(kept));
    }
    // An estimate is a sum of money, in whole fen: a third decimal is not typed.
    w.txtValue->setText(QString());
    // Typed through the real line edit, so the input limit applies: keys past the second decimal
    // are dropped. setText bypasses this, which is why the save checks below still meet 0.3333.
    QTest::keyClicks(w.txtValue->widget()->findChild<QLineEdit*>(), QStringLiteral("0.3333"));
    EXPECT_EQ(w.txtValue->Text(), QStringLiteral("0.33"));
}

// Labour grid columns as used here: 1 stored line ID, 3 item ID, 4 fault, 5 item code, 6 name, 7
// trade, 9 added time, 12 main mechanic. A lookup that finds one row fills the row. More than one
// opens the pick list, starting from the typed text.
TEST_F(Accept, GridLookups) {
    auto& w = newOrder();
    bool cancel = false;
    // One labour item: the row is filled from the dictionary.
    typeItem(1, 5, QStringLiteral("BY01"));
    // Column 3 receives the dictionary item's ID, which the save uses to tie the line to its item.
    EXPECT_EQ(itemCell(1, 3), QString::number(byo1));
    EXPECT_EQ(itemCell(1, 6), QStringLiteral("更换机油"));
    EXPECT_EQ(itemCell(1, 7), QStringLiteral("机修"));
    EXPECT_EQ(qv::Val(itemCell(1, 8)), 1.5);
    EXPECT_EQ(qv::Val(itemCell(1, 10)), 1.0);
    EXPECT_EQ(qv::Val(itemCell(1, 11)), 80.0);
    // A single match fills the row without opening any pick list.
    EXPECT_TRUE(picks.calls().empty());
    // Leaving row 1 for row 2 gives the grid a second row for the next lookup.
    w.m_cItemFace_LeaveCell(5, 1, 5, 2, cancel);

    // Two items begin with "BY": the pick list with the typed text; cancelled,
    // the kept code goes back.
    typeItem(2, 5, QStringLiteral("BY"));
    ASSERT_EQ(picks.calls().size(), 1u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryTimeItem"));
    EXPECT_EQ(picks.calls()[0].startKey, QStringLiteral("BY"));
    EXPECT_EQ(itemCell(2, 5), QStringLiteral("BY01"));
    // Chosen: that item fills the row. A typed % is no wildcard.
    const int xc01 = value(QStringLiteral("Select ID From tb_dict_item Where strCode='XC01'")).toLong();
    // Its trade's row deleted, as an older build let it be.
    s_db->execBreaking({QStringLiteral("记录所指的条目不存在 tb_dict_item.sys_itemType_ID → tb_sys_ItemType")},
                       QStringLiteral("Delete From tb_sys_ItemType Where ID=9"));
    picks.pick(QStringLiteral("XC01"), xc01);
    // "%" reaches the pick list as its literal start key, and the queued pick returns XC01.
    typeItem(2, 5, QStringLiteral("%"));
    EXPECT_EQ(picks.calls().back().startKey, QStringLiteral("%"));
    EXPECT_EQ(itemCell(2, 6), QStringLiteral("洗车"));
    EXPECT_EQ(itemCell(2, 7), QString());   // its type row is missing

    // Faults: one match gives the full text, none keeps the typed text.
    typeItem(1, 4, QStringLiteral("GZ01"));
    // A fault code with one match is replaced by that fault's full text.
    EXPECT_EQ(itemCell(1, 4), QStringLiteral("发动机异响"));
    typeItem(1, 4, QStringLiteral("漏油"));
    EXPECT_EQ(itemCell(1, 4), QStringLiteral("漏油"));

    // Main mechanic: by code, by exact name, by nothing.
    const struct {
        const char* typed;
        const char* shown;
        bool message;
    } workers[] = {{"W1", "王师傅", false}, {"李师傅", "李师傅", false}, {"W", "", true}, {"钱师傅", "", true}};
    for (const auto& c : workers) {
        m_script.clear();
        // With the active cell elsewhere, the lookup must write to the cell that was typed, and
        // leave the active cell (checked below) as it was.
        w.m_cItemFace().clsSpread().GotoCell(2, 5);   // the active cell is elsewhere
        typeItem(1, 12, QString::fromUtf8(c.typed));
        EXPECT_EQ(itemCell(1, 12), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(itemCell(2, 5), QStringLiteral("XC01"));
        ASSERT_EQ(m_script.calls().size(), c.message ? 1u : 0u) << c.typed;
        if (c.message) {
            EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("输入的主修人编号或主修人名称不存在，请重新输入！"));
            EXPECT_EQ(m_script.calls()[0].style, 16);
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
        }
    }

    // Other costs: one match fills, else the pick list; cancelled, the kept code.
    typeOther(1, 3, QStringLiteral("拖"));
    // "拖" matches one other cost by its name, so the code, name and sum of 100 are filled without
    // a pick list.
    EXPECT_EQ(otherCell(1, 3), QStringLiteral("QT01"));
    EXPECT_EQ(otherCell(1, 4), QStringLiteral("拖车费"));
    EXPECT_EQ(qv::Val(otherCell(1, 5)), 100.0);
    // Leaving row 1 for row 2 gives the other-cost grid a second row.
    w.m_cOtheFace_LeaveCell(3, 1, 3, 2, cancel);
    // Cleared so calls()[0] is this grid's pick list, not an earlier one.
    picks.clear();
    typeOther(2, 3, QStringLiteral("Q"));
    ASSERT_EQ(picks.calls().size(), 1u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryOther"));
    EXPECT_EQ(picks.calls()[0].startKey, QStringLiteral("Q"));
    // "Q" matches more than one cost, so the pick list opens. With no pick queued it is cancelled
    // and the kept code QT01 returns.
    EXPECT_EQ(otherCell(2, 3), QStringLiteral("QT01"));
}

// Each case spoils one input of an otherwise valid order and expects exactly one box with its
// message. Neither the order nor an owner may be written.
TEST_F(Accept, HeaderChecksStopTheSave) {
    const struct {
        const char* message;
        std::function<void(workshop::frmAccept&)> spoil;
    } cases[] = {
        {"选择维修类型", [](auto& w) { w.txtTypeCode->setText(QString()); }},
        {"选择维修类型", [](auto& w) { w.cboType->setListIndex(-1); }},
        {"选择接车人员", [](auto& w) { w.txtManCode->setText(QString()); }},
        {"选择接车人员", [](auto& w) { w.cboMan->setListIndex(-1); }},
        {"车辆车牌不能为空", [](auto& w) { w.txtLicense->setText(QString()); }},
        {"车型不能为空", [](auto& w) { w.txtModel->setText(QString()); }},
        {"车主姓名不能为空", [](auto& w) { w.txtOwner->setText(QString()); }},
        {"请选择车主客户类型", [](auto& w) { w.cboClieType->setListIndex(-1); }},
        {"车主联系地址不能为空", [](auto& w) { w.txtAddress->setText(QString()); }},
        {"车主联系电话不能为空", [](auto& w) { w.txtPhone->setText(QString()); }},
        {"接车里程不能为空", [](auto& w) { w.txtMileage->setText(QString()); }},
        // The estimate in whole fen, whatever put it in the box.
        {"估价金额只能精确到分！", [](auto& w) { w.txtValue->setText(QStringLiteral("0.3333")); }},
        {"估价金额只能精确到分！", [](auto& w) { w.txtValue->setText(QStringLiteral("12.345")); }},
        // Digits and one point as typed: no other form of a figure is
        // stored as one.
        {"估价金额不是有效的数字！", [](auto& w) { w.txtValue->setText(QStringLiteral("1e3")); }},
        {"估价金额不是有效的数字！", [](auto& w) { w.txtValue->setText(QStringLiteral("+60")); }},
        {"估价金额不是有效的数字！", [](auto& w) { w.txtValue->setText(QStringLiteral("６０")); }},
        {"估价金额不是有效的数字！", [](auto& w) { w.txtValue->setText(QStringLiteral("1,234.50")); }},
        {"估价金额不是有效的数字！", [](auto& w) { w.txtValue->setText(QStringLiteral("¥25.00")); }},
        {"估价金额不是有效的数字！", [](auto& w) { w.txtValue->setText(QStringLiteral("−0")); }},
        {"里程小于上次接车里程，是否继续保存？", [](auto& w) { w.lblSouMileage->setText(QStringLiteral("12001")); }},
    };
    // newOrder and addLines build a fresh valid order each round, so only the case's spoil makes
    // it fail.
    for (const auto& c : cases) {
        auto& w = newOrder();
        addLines();
        c.spoil(w);
        m_script.clear();
        w.cmdSave_Click();
        ASSERT_EQ(m_script.calls().size(), 1u) << c.message;
        EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(c.message));
        // Questions, which end in a full-width ？, come with style 36; every refusal here comes
        // with 64.
        EXPECT_EQ(m_script.calls()[0].style, m_script.calls()[0].message.contains(u'？') ? 36 : 64);
        // For the mileage case no answer is queued, so the question is declined and the save stops
        // before writing.
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 0) << c.message;
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 0) << c.message;
    }
    // Equal mileage asks nothing.
    auto& w = newOrder();
    // The typed mileage is 12000 and so is the previous one: only a strictly lower mileage raises
    // the question.
    addLines();
    w.lblSouMileage->setText(QStringLiteral("12000"));
    m_script.clear();
    w.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("工单信息保存成功。"));
}

// The first save of a new order with an unknown owner and vehicle creates the owner, the vehicle,
// the order and one line in each grid.
TEST_F(Accept, SaveCreatesOwnerVehicleOrderAndLines) {
    auto& w = newOrder();
    // The model's tag carries the make name, stored with the new vehicle as strMake.
    w.txtModel->setTag(QStringLiteral("大众"));
    addLines();
    w.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("工单信息保存成功。"));
    // Now in mode 2, the next save updates the stored order instead of inserting one.
    EXPECT_EQ(w.m_nSaveMode(), 2);
    for (auto* b : {w.cmdWorkTime, w.cmdPrint, w.cmdDelete}) EXPECT_TRUE(b->Enabled());

    // The owner the save makes is marked with the automatic remark and the save's day as its
    // creation date.
    EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='张三' And strRemark='委托书自动生成' "
                                                                       "And dtmCrtDate='2026-12-12'")), 1);
    const int owner = lastId(QStringLiteral("tb_client_owner"));
    EXPECT_EQ(count(QStringLiteral("tb_client_auto"),
                    QStringLiteral("strLisence='京A12345' And strMake='大众' And lngMileage=12000 And lngCrtID=1 And "
                                   "strRemark='委托书自动生成' And client_owner_ID=") + QString::number(owner)), 1);
    const int vehicle = lastId(QStringLiteral("tb_client_auto"));
    const int order = lastId(QStringLiteral("tb_Work_Main"));
    // The order stores the list texts, not codes, and starts at status 10 with the typed mileage.
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main"),
                    QStringLiteral("strWorkNumb='RO2026120001' And intStatus=10 And strRepaType='一般维修' And "
                                   "strAccepter='系统管理员' And strClieType='普通客户' And lngMileage=12000 And client_auto_ID=")
                        + QString::number(vehicle) + QStringLiteral(" And client_owner_ID=") + QString::number(owner)), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item"), QStringLiteral("strCode='BY01' And strMaster='王师傅' And intSerial=1 And "
                                                                    "dblBaseTime=1.5 And dtmFinsTime='2026-12-12' And work_main_ID=")
                                                         + QString::number(order)), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_OtheCost"), QStringLiteral("strOtheCostCode='QT01' And curSum=100 And lngWorkMainID=")
                                                             + QString::number(order)), 1);

    // The grids now hold the stored lines: editing the added one and saving
    // again edits it, deleting it removes it.
    EXPECT_EQ(qv::Val(itemCell(1, 1)), double(value(QStringLiteral("Select ID From tb_Work_Item")).toLong()));
    // Column 9 is the added time, stored as dblAddTime.
    typeItem(1, 9, QStringLiteral("2"));
    w.cmdSave_Click();
    // Still one line: the second save updated it.
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item"), QStringLiteral("dblAddTime=2")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 1);
    // cmdDelRow acts on the active row, so the other-cost row is selected first; index 1 is the
    // other-cost grid's button.
    w.m_cOtheFace().clsSpread().GotoCell(1, 3);
    w.cmdDelRow_Click(1);
    w.cmdSave_Click();
    EXPECT_EQ(count(QStringLiteral("tb_Work_OtheCost")), 0);

    // A second order for the same vehicle is refused before anything is written.
    newOrder();
    // Same license as the order saved at status 10, which is still open, so this save must be
    // refused.
    addLines();
    m_script.clear();
    w.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("此车辆已经存在未交车的任务委托书，不能添加新的任务委托书！"));
    EXPECT_EQ(m_script.calls()[0].style, 48);
    // The refusal comes before any write: the first order is still the only one.
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 1);
}

// Each case refuses one write late in the save: an other-cost insert, a labour insert, or an
// update of the vehicle. The whole save must roll back, down to the owner and vehicle inserted
// before it. The window must stay a never-saved order.
TEST_F(Accept, FailedSaveLeavesNothingAndTheNextSaveWritesItAll) {
    const struct {
        const char* name;
        const char* event;
        const char* table;
    } cases[] = {
        {"other-cost row", "INSERT", "tb_Work_OtheCost"},
        {"labour row", "INSERT", "tb_Work_Item"},
        {"mileage", "UPDATE", "tb_client_auto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied each round so the counts below see only this round's save.
        qv::test::EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_Work_OtheCost", "tb_client_owner", "tb_client_auto"});
        auto& w = newOrder();
        addLines();
        // "1=1" makes the trigger refuse every write of that kind to that table.
        refuse(QString::fromLatin1(c.event), QString::fromLatin1(c.table), QStringLiteral("1=1"));
        m_script.clear();
        w.cmdSave_Click();
        ASSERT_FALSE(m_script.calls().empty());
        // The failure box is the last one raised; a database error box may come before it.
        EXPECT_EQ(m_script.calls().back().message, QStringLiteral("工单信息保存失败。"));
        EXPECT_EQ(m_script.calls().back().style, 64);
        for (const char* table : {"tb_Work_Main", "tb_Work_Item", "tb_Work_OtheCost", "tb_client_owner", "tb_client_auto"})
            EXPECT_EQ(count(QLatin1String(table)), 0) << table;
        // Mode 1 and print still off: the window does not act as if anything was stored.
        EXPECT_EQ(w.m_nSaveMode(), 1);
        EXPECT_FALSE(w.cmdPrint->Enabled());

        // The failed attempt left nothing the retry could trip over, such as IDs it had been given
        // before the rollback.
        s_db->exec(QStringLiteral("Drop Trigger refuse_write"));
        m_script.clear();
        w.cmdSave_Click();
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("工单信息保存成功。"));
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 1);
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 1);
        EXPECT_EQ(count(QStringLiteral("tb_client_auto")), 1);
        EXPECT_EQ(count(QStringLiteral("tb_Work_Item")), 1);
        EXPECT_EQ(count(QStringLiteral("tb_Work_OtheCost")), 1);
        // The labour line points at the order this save stored, not at an ID from the rolled-back
        // attempt.
        EXPECT_EQ(count(QStringLiteral("tb_Work_Item"), QStringLiteral("work_main_ID=(Select max(ID) From tb_Work_Main)")), 1);
    }
}

// Another program (the parts import, say) holds the database for writing:
// the save asks the database once per statement it gets to, reports the
// lock once, says the save failed and leaves nothing.
TEST_F(Accept, ALockHeldElsewhereIsReportedOnceAndTheSaveFails) {
    // The wait for the other program, short here.
    const QString wait = s_db->scalar(QStringLiteral("PRAGMA busy_timeout")).toText();
    // Read and lowered so the save gives up on the held lock after 50 ms rather than the usual
    // wait.
    ASSERT_EQ(s_db->exec(QStringLiteral("PRAGMA busy_timeout = 50")), 0);
    // The guard puts the read value back when the test ends, including on a failed assertion.
    const auto restore = qScopeGuard([wait] { s_db->exec(QStringLiteral("PRAGMA busy_timeout = ") + wait); });
    // With the owner and vehicle already stored, the save reaches the lock at a different first
    // write than when it must insert them.
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known ? "owner and vehicle on file" : "new owner and vehicle");
        qv::test::EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_Work_OtheCost", "tb_client_owner", "tb_client_auto"});
        if (known) {
            s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,sys_custType_ID) Values('张三','138',1)"));
            s_db->exec(QStringLiteral("Insert Into tb_client_auto(client_owner_ID,strLisence,strModel) Values(?,'京A12345','帕萨特')"),
                       {qv::Variant(lastId(QStringLiteral("tb_client_owner")))});
        }
        auto& w = newOrder();
        addLines();
        // A second connection to the same file and key. BEGIN IMMEDIATE takes the write lock, so
        // every write of the window's save waits and fails busy.
        auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
        other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
        m_script.clear();
        w.cmdSave_Click();
        // Released only after the save has returned, so the whole save ran under the lock.
        other->Execute(QStringLiteral("ROLLBACK"));
        // One plain box: no report of a fault, no second box.
        const auto calls = m_script.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].message, QStringLiteral("另一个程序（如配件导入程序）正在写入数据库，请等它完成后再试。"));
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 0);
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), known ? 1 : 0);

        // The lock gone and the action over, the same save goes through.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        m_script.clear();
        w.cmdSave_Click();
        ASSERT_EQ(m_script.calls().size(), 1u);
        EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("工单信息保存成功。"));
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 1);
    }
}

// Closing asks whenever typed work is unsaved, any header input or either
// grid: 是 saves and closes only when the save worked, 否 closes without
// it, 取消 stays with everything typed. A saved order opened and left alone
// closes without a word; each header input changed alone asks, the last
// one watched (里程) and a 颜色 typed that is not in its list included.
TEST_F(Accept, ClosingWithUnsavedWorkAsksFirst) {
    // One order is saved first. The cases open it, or start a new order, and try to close in
    // different ways.
    newOrder();
    addLines();
    window->cmdSave_Click();
    const int id = window->m_cWorkMain()->ID();
    ASSERT_GT(id, 0);
    const QString question = QStringLiteral("当前数据已经变动，是否保存？");
    const auto remark = [](workshop::frmAccept& w) { w.txtRemark->setText(QStringLiteral("客户自带机油")); };
    // A field answers for each step of the case: which order is loaded, what is typed, how the
    // window is closed, the answers queued, the boxes expected after the question, whether it
    // closed, and what is stored after.
    const struct {
        const char* name;
        bool saved;   // the saved order opened, else a new one
        std::function<void(workshop::frmAccept&)> edit;
        bool titleBar;   // else 关闭
        std::vector<int> answers;
        std::vector<QString> messages;   // after the question
        bool closed;
        const char* stored;   // the saved order's remark, mileage and other-cost lines afterwards
    } cases[] = {
        {"new, untouched", false, {}, true, {}, {}, true, "/12000/1"},
        {"saved, left alone", true, {}, false, {}, {}, true, "/12000/1"},
        {"saved, remark, 取消", true, remark, false, {2}, {}, false, "/12000/1"},
        {"saved, remark, 否", true, remark, true, {7}, {}, true, "/12000/1"},
        {"saved, remark, 是", true, remark, true, {6}, {QStringLiteral("工单信息保存成功。")}, true,
         "客户自带机油/12000/1"},
        {"saved, an other cost only, 是", true,
         [](workshop::frmAccept& w) { type(w.spdOther, w.m_cOtheFace(), 2, 3, QStringLiteral("QT02")); },
         false, {6}, {QStringLiteral("工单信息保存成功。")}, true, "/12000/2"},
        {"new, owner and phone, 是 refused by the check", false,
         [](workshop::frmAccept& w) {
             w.txtOwner->setText(QStringLiteral("周九"));
             w.txtPhone->setText(QStringLiteral("13700000000"));
         },
         false, {6}, {QStringLiteral("选择维修类型")}, false, "/12000/1"},
        // Last: the mileage stored here makes a later save at a lower one ask about it.
        {"saved, mileage only, 是", true, [](workshop::frmAccept& w) { w.txtMileage->setText(QStringLiteral("12500")); },
         false, {6}, {QStringLiteral("工单信息保存成功。")}, true, "/12500/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = open();
        if (c.saved) {
            picks.pick(QStringLiteral("RO"), id);
            w.cmdOpen_Click();
        } else {
            w.cmdNew_Click();
        }
        if (c.edit) c.edit(w);
        // A snapshot of typed text, so a close that is cancelled or refused can be checked to keep
        // everything typed.
        const QString shown = w.txtOwner->Text() + w.txtRemark->Text() + otherCell(2, 3);
        m_script.clear();
        // Answer 6 is 是, 7 is 否 and 2 is 取消, as the case names show.
        for (int answer : c.answers) m_script.answer(answer);
        // close() goes through the close event, the title-bar path; cmdClose_Click is the 关闭
        // button.
        if (c.titleBar) w.close();
        else w.cmdClose_Click();
        std::vector<QString> expected;
        // The question comes only in cases that queue an answer: an untouched or unchanged window
        // closes silently.
        if (!c.answers.empty()) expected.push_back(question);
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(messages(), expected);
        EXPECT_EQ(w.isVisible(), !c.closed);
        if (!c.closed) {
            EXPECT_EQ(w.txtOwner->Text() + w.txtRemark->Text() + otherCell(2, 3), shown);
        }
        // Still one order: no new-order case writes one, whether it was closed with 否, left
        // untouched or stopped by a check.
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 1);
        // Remark, mileage and other-cost count as one string. For example "/12000/1" is an empty
        // remark, mileage 12000 and the one stored other-cost line.
        EXPECT_EQ(value(QStringLiteral("Select strRemark || '/' || lngMileage From tb_Work_Main Where ID=%1").arg(id))
                          .toTextOrEmpty() +
                      QStringLiteral("/") + QString::number(count(QStringLiteral("tb_Work_OtheCost"))),
                  QString::fromUtf8(c.stored));
        // Restored after each case so the next case opens the order as first saved.
        s_db->exec(QStringLiteral("Update tb_Work_Main Set strRemark='', lngMileage=12000"));
        s_db->exec(QStringLiteral("Delete From tb_Work_OtheCost Where strOtheCostCode='QT02'"));
    }

    // Each watched input changed alone, on the saved order opened: 否 closes.
    using A = workshop::frmAccept;
    // These helpers make an edit for a member pointer, so every watched input can be tried with
    // the same loop.
    const auto entry = [](qv::ctl::vkEntryProxy* A::*box) { return [box](A& w) { (w.*box)->setText(QStringLiteral("9")); }; };
    const auto list = [](qv::ctl::uComboBoxProxy* A::*box) {
        // Moves to the second entry when the list is at its first and has another entry, else
        // clears the selection, so the index always changes.
        return [box](A& w) { (w.*box)->setListIndex((w.*box)->ListIndex() == 0 && (w.*box)->ListCount() > 1 ? 1 : -1); };
    };
    const auto date = [](qv::ctl::DTPickerProxy* A::*box) { return [box](A& w) { (w.*box)->setValue(QDate(2020, 1, 1)); }; };
    const std::pair<const char*, std::function<void(A&)>> inputs[] = {
        {"dtpInDate", date(&A::dtpInDate)},     {"dtpOutDate", date(&A::dtpOutDate)},   {"cboMan", list(&A::cboMan)},
        {"txtManCode", entry(&A::txtManCode)},  {"cboType", list(&A::cboType)},          {"txtTypeCode", entry(&A::txtTypeCode)},
        {"txtValue", entry(&A::txtValue)},      {"txtLicense", entry(&A::txtLicense)},  {"txtModel", entry(&A::txtModel)},
        {"txtModeyear", entry(&A::txtModeyear)}, {"txtVin", entry(&A::txtVin)},          {"txtEngine", entry(&A::txtEngine)},
        {"cboColor, a colour not in its list", [](A& w) { w.cboColor->setText(QStringLiteral("香槟金")); }},
        {"txtOwner", entry(&A::txtOwner)},      {"txtBussNo", entry(&A::txtBussNo)},    {"cboClieType", list(&A::cboClieType)},
        {"txtAddress", entry(&A::txtAddress)},  {"txtLinkMan", entry(&A::txtLinkMan)},  {"txtRemark", entry(&A::txtRemark)},
        {"txtPhone", entry(&A::txtPhone)},      {"txtMileage", entry(&A::txtMileage)},
    };
    // Each input is tried on a freshly opened saved order, so only that one change can be what
    // makes the question appear.
    for (const auto& [name, edit] : inputs) {
        SCOPED_TRACE(name);
        auto& w = open();
        picks.pick(QStringLiteral("RO"), id);
        w.cmdOpen_Click();
        edit(w);
        m_script.clear();
        // 否: the question is asked once and the window closes without saving.
        m_script.answer(7);
        w.close();
        EXPECT_EQ(messages(), std::vector<QString>{question});
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(Accept, LabourRowWithoutItemIsRefusedBeforeWriting) {
    // A labour row whose code has no item ID behind it must stop the save before any write.
    auto& w = newOrder();
    addLines();
    // A cancelled pick list put a code into a new row: no item behind it.
    typeItem(2, 5, QStringLiteral("ZZ"));
    // Writing the code straight into the cell sets the text without a lookup, so column 3 keeps no
    // item ID.
    w.m_cItemFace().clsSpread().SetText(2, 5, QStringLiteral("ZZ"));
    // The mechanic is filled so only the missing item is wrong with the row.
    typeItem(2, 12, QStringLiteral("W1"));
    m_script.clear();
    w.cmdSave_Click();
    // The must-fill box says why; no failure box follows it.
    ASSERT_EQ(m_script.calls().size(), 1u);
    // The box names row 2 and the code column, with the detail line below it.
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("第 2 行 “项目代码” 列没有输入数据或数据错误。"));
    EXPECT_EQ(m_script.calls()[0].detail, QStringLiteral("单元格输入或基础数据维护错误！"));
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 0);
    EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 0);
}

TEST_F(Accept, DeleteRemovesEveryDependantOrNothing) {
    // Status 30 still allows delete. The order gets one row in each dependant table, so every
    // table must be cleared by the delete.
    const int order = addOrder(QStringLiteral("RO2026120003"), 30);
    const int item = addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1);
    assign(order, item, addWorker(QStringLiteral("W5"), QStringLiteral("孙师傅")), 1);
    s_db->exec(QStringLiteral("Insert Into tb_Work_OtheCost(lngWorkMainID,strOtheCostCode) Values(?,'QT01')"), {qv::Variant(order)});
    s_db->exec(QStringLiteral("Insert Into tb_Work_Abort(work_main_ID,strAbort) Values(?,'异响')"), {qv::Variant(order)});
    s_db->exec(QStringLiteral("Insert Into tb_Work_Part(lngWorkMainID) Values(?)"), {qv::Variant(order)});
    auto& w = open();
    picks.pick(QStringLiteral("RO2026120003"), order);
    w.cmdOpen_Click();

    // No: nothing happens.
    w.cmdDelete_Click();
    // With no answer queued the confirmation is declined.
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定要删除此车辆维修信息。"));
    EXPECT_EQ(m_script.calls()[0].style, 292);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 1);

    // A dependant that cannot go keeps the whole order.
    refuse(QStringLiteral("DELETE"), QStringLiteral("tb_Work_OtheCost"), QStringLiteral("1=1"));
    // 是. The trigger refuses the other-cost delete, and the whole delete rolls back.
    m_script.answer(6);
    w.cmdDelete_Click();
    // The order and even the dependants whose deletes the trigger does not touch are all kept.
    EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_Work_Item")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_work_worker")), 1);
    EXPECT_EQ(w.lblRONumber->text(), QStringLiteral("RO2026120003"));

    s_db->exec(QStringLiteral("Drop Trigger refuse_write"));
    m_script.answer(6);
    w.cmdDelete_Click();
    for (const char* table : {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_Work_OtheCost", "tb_Work_Abort", "tb_Work_Part"})
        EXPECT_EQ(count(QLatin1String(table)), 0) << table;
    // After a real delete the window goes back to blank. Unlike the design state, the state label
    // ends up empty.
    EXPECT_EQ(w.lblRONumber->text(), QStringLiteral("RO."));
    EXPECT_EQ(w.lblState->text(), QString());
    EXPECT_EQ(w.txtValue->Text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w.cmdSave->Enabled());
    EXPECT_FALSE(w.cmdDelete->Enabled());
    EXPECT_FALSE(w.txtLicense->Enabled());
}

TEST_F(Accept, StatusMoves) {
    // One stored line, so finishing has a line to keep when it drops the empty row.
    const int order = addOrder(QStringLiteral("RO2026120005"), 10);
    addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1);
    auto& w = open();
    picks.pick(QStringLiteral("RO2026120005"), order);
    w.cmdOpen_Click();
    // Reads the single order's status straight from the table, not from the window.
    const auto status = [&] { return value(QStringLiteral("Select intStatus From tb_Work_Main")).toLong(); };

    w.cmdWorkTime_Click();   // No
    EXPECT_EQ(m_script.calls().back().message, QStringLiteral("是否确定车辆维修进入在修状态。"));
    EXPECT_EQ(m_script.calls().back().style, 36);
    EXPECT_EQ(status(), 10);

    m_script.answer(6);
    w.cmdWorkTime_Click();
    EXPECT_EQ(status(), 20);
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：在修"));
    EXPECT_EQ(w.cmdWorkTime->Caption(), QStringLiteral("竣工(&F)"));

    m_script.answer(6);
    w.cmdWorkTime_Click();
    EXPECT_EQ(m_script.calls().back().message, QStringLiteral("是否确定车辆维修进入竣工状态。"));
    EXPECT_EQ(status(), 30);
    EXPECT_EQ(w.cmdWorkTime->Caption(), QStringLiteral("返工(&R)"));
    EXPECT_EQ(w.m_cItemFace().clsSpread().MaxRows(), 1);   // the empty row is gone
    // Finished, the labour grid gets operate mode 3 and the save button is turned off.
    EXPECT_EQ(w.m_cItemFace().clsSpread().OperateMode(), 3);
    EXPECT_FALSE(w.cmdSave->Enabled());

    // A write that fails keeps the old status, text and caption.
    refuse(QStringLiteral("UPDATE"), QStringLiteral("tb_Work_Main"), QStringLiteral("1=1"));
    // The refused update must leave the stored status, the window's own record and its label all
    // at 30, still matching.
    m_script.answer(6);
    w.cmdWorkTime_Click();
    EXPECT_EQ(status(), 30);
    EXPECT_EQ(w.m_cWorkMain()->intStatus(), 30);
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：竣工"));
    s_db->exec(QStringLiteral("Drop Trigger refuse_write"));

    // Rework from 30 returns to 20, not to 10.
    m_script.answer(6);
    w.cmdWorkTime_Click();
    EXPECT_EQ(m_script.calls().back().message, QStringLiteral("是否确定车辆维修返工。"));
    EXPECT_EQ(status(), 20);
    // Back at 20 the grid is editable again, with its trailing empty row.
    EXPECT_FALSE(w.m_cItemFace().ReadOnly());
    EXPECT_EQ(w.m_cItemFace().clsSpread().MaxRows(), 2);
    EXPECT_TRUE(w.cmdSave->Enabled());
}

} // namespace

namespace {

// Alt and a letter reaching a control of the window: true when the window
// claimed it for one of its buttons before the main window's menu bar.
bool ClaimedByWindow(QWidget* inside, Qt::Key key) {
    // A ShortcutOverride event carries Alt plus the key, as Qt sends before the shortcut itself.
    QKeyEvent event(QEvent::ShortcutOverride, key, Qt::AltModifier);
    // Qt constructs events accepted, so it is ignored first: only a handler that claims the key
    // can accept it.
    event.ignore();
    QApplication::sendEvent(inside, &event);
    return event.isAccepted();
}

TEST_F(Accept, EnabledButtonsOwnTheirAccessKeys) {
    // Keys are sent to a control inside the window, where focus would be while typing.
    auto& w = open();
    QWidget* inside = w.txtLicense->widget();
    EXPECT_TRUE(ClaimedByWindow(inside, Qt::Key_N));
    EXPECT_TRUE(ClaimedByWindow(inside, Qt::Key_C));
    EXPECT_TRUE(ClaimedByWindow(inside, Qt::Key_S));    // Save is off until New: its key does nothing, not the menu's
    EXPECT_FALSE(ClaimedByWindow(inside, Qt::Key_M));   // no button of its own
    // After New, Save is enabled and its key is still the window's.
    w.cmdNew_Click();
    EXPECT_TRUE(ClaimedByWindow(inside, Qt::Key_S));
}

} // namespace

namespace {

TEST_F(Accept, OwnerAndModelPickers) {
    // The customer has an address, link man and remark stored, so the picker has values to fill.
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,strPerson,strRemark,sys_custType_ID) "
                              "Values('李四','139','南京路','小李','老客户',1)"));
    const int owner = lastId(QStringLiteral("tb_client_owner"));
    auto& w = newOrder();
    // Cleared first so that filling it from the picked customer can be seen.
    w.cboClieType->setListIndex(-1);
    picks.pick(QStringLiteral("李四"), owner);
    w.cmdQryOwner_Click();
    EXPECT_EQ(w.txtOwner->Text(), QStringLiteral("李四"));
    EXPECT_EQ(w.txtOwner->tag(), QString::number(owner));
    EXPECT_EQ(w.txtAddress->Text(), QStringLiteral("南京路"));
    EXPECT_EQ(w.txtLinkMan->Text(), QStringLiteral("小李"));
    EXPECT_EQ(w.txtRemark->Text(), QStringLiteral("老客户"));
    EXPECT_EQ(w.cboClieType->Text(), QStringLiteral("普通客户"));
    // Cancelled: nothing changes.
    w.cmdQryOwner_Click();
    // No pick queued, so the list returns nothing and every field keeps the last pick.
    EXPECT_EQ(w.txtOwner->Text(), QStringLiteral("李四"));

    // pickModel queues the picked model together with its make name and make ID.
    picks.pickModel(QStringLiteral("高尔夫"), 4, QStringLiteral("大众"), 1);
    w.cmdQryModel_Click();
    EXPECT_EQ(picks.calls().back().member, QStringLiteral("frmQryModel"));
    // The make comes with its ID: a vehicle the save adds names it by ID.
    EXPECT_TRUE(picks.calls().back().makeIdWanted);
    EXPECT_EQ(w.txtModel->Text(), QStringLiteral("高尔夫"));
    // The tag holds the make name that the save writes with a new vehicle.
    EXPECT_EQ(w.txtModel->tag(), QStringLiteral("大众"));
}

// The customer picked, its name then typed over: the save asks whether the
// name is a correction of that customer's. 是 corrects it (no second
// customer, the order and the customer's earlier open order show the new
// name), 否 makes a customer of the typed name, 取消 saves nothing. A name
// corrected in its letter case alone is a correction too.
TEST_F(Accept, ANameTypedOverThePickedCustomerIsACorrectionWhenTheClerkSaysSo) {
    // The earlier order at status 30 is tied to the customer and copies its name, so a correction
    // can be seen to reach it.
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,strPerson,sys_custType_ID) "
                              "Values('张三汽车修里厂','139','南京路','小李',1)"));
    const int owner = lastId(QStringLiteral("tb_client_owner"));
    s_db->exec(QStringLiteral("Insert Into tb_Work_Main(strWorkNumb,intStatus,client_owner_ID,strCustom) "
                              "Values('RO2026110001',30,?,'张三汽车修里厂')"),
               {qv::Variant(owner)});
    // Answer 2 saves nothing, 7 makes a second customer, 6 renames the picked one. The last case
    // differs in letter case only.
    const struct {
        const char* stored;    // the picked customer's name
        const char* typed;     // typed over it
        int answer;
        const char* saved;     // the message after the question, if any
        int owners;            // customers afterwards
        const char* names;     // the picked customer's name, the earlier order's
    } cases[] = {
        {"张三汽车修里厂", "张三汽车修理厂", 2, nullptr, 1, "张三汽车修里厂/张三汽车修里厂"},
        {"张三汽车修里厂", "张三汽车修理厂", 7, "工单信息保存成功。", 2, "张三汽车修里厂/张三汽车修里厂"},
        {"张三汽车修里厂", "张三汽车修理厂", 6, "工单信息保存成功。", 1, "张三汽车修理厂/张三汽车修理厂"},
        {"abc汽修", "ABC汽修", 6, "工单信息保存成功。", 1, "ABC汽修/ABC汽修"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " answered " + std::to_string(c.answer));
        const QString stored = QString::fromUtf8(c.stored), typed = QString::fromUtf8(c.typed);
        // Each case starts from the one picked customer and its earlier order alone, with the name
        // reset to the case's stored spelling.
        s_db->together([&] {
            s_db->exec(QStringLiteral("Delete From tb_client_owner Where ID<>?"), {qv::Variant(owner)});
            s_db->exec(QStringLiteral("Delete From tb_Work_Item"));
            s_db->exec(QStringLiteral("Delete From tb_Work_OtheCost"));
            s_db->exec(QStringLiteral("Delete From tb_client_auto"));
            s_db->exec(QStringLiteral("Delete From tb_Work_Main Where strWorkNumb<>'RO2026110001'"));
            s_db->exec(QStringLiteral("Update tb_client_owner Set strCustom=? Where ID=?"), {qv::Variant(stored), qv::Variant(owner)});
        });
        auto& w = newOrder();
        picks.pick(stored, owner);
        w.cmdQryOwner_Click();
        addLines();
        w.txtOwner->setText(typed);
        m_script.clear();
        m_script.answer(c.answer);
        w.cmdSave_Click();
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        // Another letter case can only be a correction: 否 keeps the name.
        const bool caseOnly = stored.compare(typed, Qt::CaseInsensitive) == 0;
        QStringList expected{(caseOnly ? QStringLiteral("车主“%1”的名称改为“%2”吗？\n是：更正该车主的名称；否：保留原名称“%1”。")
                                       : QStringLiteral("车主“%1”的名称改为“%2”吗？\n是：更正该车主的名称；否：另建车主“%2”。"))
                                 .arg(stored, typed)};
        if (c.saved) expected << QString::fromUtf8(c.saved);
        EXPECT_EQ(said.join(u'|').toStdString(), expected.join(u'|').toStdString());
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), c.owners);
        // The customer's name and the earlier order's copy are read in one string, so both must
        // match.
        EXPECT_EQ(value(QStringLiteral("Select o.strCustom || '/' || m.strCustom From tb_client_owner o, tb_Work_Main m "
                                       "Where o.ID=? And m.strWorkNumb='RO2026110001'"),
                        {qv::Variant(owner)})
                      .toTextOrEmpty()
                      .toStdString(),
                  c.names);
        // On 是 the new order is tied to the same customer, so two orders refer to it.
        if (c.answer == 6) {
            EXPECT_EQ(count(QStringLiteral("tb_Work_Main"), QStringLiteral("client_owner_ID=") + QString::number(owner)), 2);
        }
    }
}

TEST_F(Accept, ConvertedEstimateIsWrittenAfterTheFirstGoodSave) {
    // Counts the hook's calls: the hook must run once, after the first save that succeeds.
    int written = 0;
    // The hook is static, shared by every window, so it is cleared again at the end of the test.
    workshop::frmAccept::SetValueToAcceptWriter([&](workshop::frmAccept& window) {
        ++written;
        EXPECT_GT(window.m_cWorkMain()->ID(), 0);
        gblnValueToAccept = false;
    });
    auto& w = newOrder();
    addLines();
    gblnValueToAccept = true;
    // The first save fails, so the hook must not run and the flag stays set.
    refuse(QStringLiteral("INSERT"), QStringLiteral("tb_Work_Item"), QStringLiteral("1=1"));
    w.cmdSave_Click();
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(gblnValueToAccept);
    s_db->exec(QStringLiteral("Drop Trigger refuse_write"));
    // This save succeeds. The hook sees the stored order, with its ID, and clears the flag.
    w.cmdSave_Click();
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(gblnValueToAccept);
    // The flag is now clear, so a further save does not run the hook again.
    w.cmdSave_Click();
    EXPECT_EQ(written, 1);
    workshop::frmAccept::SetValueToAcceptWriter({});
}

TEST_F(Accept, ResizeStretchesTheVehicleFrameAndKeepsTheButtonsRight) {
    // Layout distances are in twips, 15 to a pixel here.
    auto& w = open();
    w.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_NEAR(w.Frame2->geometry().right() + 1, 1000 - 20, 1);   // 300 twips from the right edge
    // Close ends 100 twips from the button frame's right edge.
    EXPECT_NEAR(w.cmdClose->widget()->geometry().right() + 1, w.Frame5->width() - 7, 1);
    const int frameWidth = w.Frame2->width();
    // Too narrow: the widths stay as they are.
    w.resize(w.Frame2->x() + 15, 700);
    QApplication::processEvents();
    // A width leaving no room for the frame keeps its last width rather than shrinking it.
    EXPECT_EQ(w.Frame2->width(), frameWidth);
}

} // namespace
