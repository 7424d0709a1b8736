// Come-back reminders: the list's date filters, the editor and its
// callbacks (adds, edits, failed adds, deletes), the vehicle pick, and the
// reminder dialog of a settlement with its day counts.

#include "tests/masterdata/CareFixture.h"
#include "tests/support/PickListScript.h"

#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditNotice.h"
#include "masterdata/frmNotice.h"
#include "masterdata/frmNoticeList.h"
#include "shell/RenderWindow.h"

#include <QLabel>
#include <QLayout>

namespace {

// Tests the reminder list (frmNoticeList), its editor (frmEditNotice) and the settlement's
// reminder dialog (frmNotice). Rows go straight into the shared database, and the helpers read the
// list back cell by cell.
class Notice : public qv::test::CareTest {
protected:
    // The editor and dialog hooks are set through static setters, and each test's lambda captures
    // that test's locals, so both hooks must be cleared before a later test opens a window and
    // calls a stale lambda.
    void TearDown() override {
        frmNoticeList::SetEditorShow({});
        frmNotice::SetDialogShow({});
        CareTest::TearDown();
    }
    // Inserts a reminder with a fixed plate, contact, phone and content. autoId links it to a car
    // row, and the default 0 links none. The returned id is the new row's, read by lastId right
    // after the insert.
    static int addNotice(const QString& owner, const QString& date, int autoId = 0, const QString& address = {}) {
        s_db->exec(QStringLiteral("Insert Into tb_Work_Notice(lngAutoID,strOwner,strLicense,strLinkMan,strLinkPhone,"
                                  "strAddress,strContent,dtmDate,strRemark) Values(?,?,'京A1','联系人','010',?,'保养',?,'')"),
                   {qv::Variant(autoId), qv::Variant(owner), qv::Variant(address), qv::Variant(date)});
        return lastId(QStringLiteral("tb_Work_Notice"));
    }
    // Inserts a customer row, then a car row pointing at it through client_owner_ID. The car's
    // contact 小王 and its phone are what a vehicle pick later copies into the editor. Returns the
    // car's id, which reminders keep in lngAutoID.
    static int addVehicle(const QString& owner, const QString& plate) {
        s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCode,strCustom) Values('C1',?)"), {qv::Variant(owner)});
        const int ownerId = lastId(QStringLiteral("tb_client_owner"));
        s_db->exec(QStringLiteral("Insert Into tb_client_auto(client_owner_ID,strLisence,strPerson,strPhone) "
                                  "Values(?,?,'小王','13900000000')"),
                   {qv::Variant(ownerId), qv::Variant(plate)});
        return lastId(QStringLiteral("tb_client_auto"));
    }
    // Row 0 holds the headers, so data rows run from 1 to MaxRows, and column 2 is the owner's
    // name.
    static QStringList owners(frmNoticeList& list) {
        QStringList names;
        for (int row = 1; row <= list.m_cSpread->MaxRows(); ++row) names << list.m_cSpread->GetText(row, 2);
        return names;
    }
    static int count() { return int(value(QStringLiteral("Select count(*) From tb_Work_Notice")).toDouble()); }
    // Loads the list, then sets the chosen option and also calls its click handler, so the list is
    // shown under that filter. Index 3 lists every reminder and 0 only today's.
    std::unique_ptr<frmNoticeList> openList(int filter) {
        auto list = std::make_unique<frmNoticeList>();
        list->Form_Load();
        list->optCondition[filter]->setValue(true);
        list->optCondition_Click(filter);
        return list;
    }
};

TEST_F(Notice, FiltersCompareWholeDaysOfTodayItsWeekAndItsMonth) {
    // Thursday 31 December: its week runs Sunday 27 December to Saturday 2 January.
    modMiniTools::SetToday(QDate(2026, 12, 31));
    // Each owner name tells which side of a day, week or month boundary its date lies on. Times
    // later in the same day must not push a row out of that day.
    addNotice(QStringLiteral("today"), QStringLiteral("2026-12-31"));
    addNotice(QStringLiteral("today late"), QStringLiteral("2026-12-31 18:30:00"));
    addNotice(QStringLiteral("yesterday"), QStringLiteral("2026-12-30 23:59:59"));
    addNotice(QStringLiteral("week start"), QStringLiteral("2026-12-27"));
    addNotice(QStringLiteral("saturday before"), QStringLiteral("2026-12-26 23:00:00"));
    addNotice(QStringLiteral("new year"), QStringLiteral("2027-01-01"));
    addNotice(QStringLiteral("week end"), QStringLiteral("2027-01-02 10:00:00"));
    addNotice(QStringLiteral("sunday after"), QStringLiteral("2027-01-03"));
    addNotice(QStringLiteral("month start"), QStringLiteral("2026-12-01"));
    addNotice(QStringLiteral("other month"), QStringLiteral("2026-10-31"));
    addNotice(QStringLiteral("other year"), QStringLiteral("2025-12-31"));
    addNotice(QStringLiteral("next december"), QStringLiteral("2027-12-31"));

    // Filter 0 is today. Filter 1 is the Sunday-to-Saturday week, here 27 December to 2 January
    // across the year's end. Filter 2 is the calendar month of the same year, so 1 January and
    // next December fall out. Filter 3 is everything.
    const QStringList expected[] = {
        {"today", "today late"},
        {"today", "today late", "yesterday", "week start", "new year", "week end"},
        {"today", "today late", "yesterday", "week start", "saturday before", "month start"},
        {"today", "today late", "yesterday", "week start", "saturday before", "new year", "week end", "sunday after",
         "month start", "other month", "other year", "next december"},
    };
    auto list = openList(0);
    // The same list is filtered four times in a row, which also checks that each click replaces
    // the rows instead of adding to them.
    for (int filter = 0; filter < 4; ++filter) {
        SCOPED_TRACE(filter);
        list->optCondition_Click(filter);
        QStringList shown = owners(*list);
        QStringList want = expected[filter];
        // The order within a filter is not part of the rule, so both sides are sorted before
        // comparing.
        shown.sort();
        want.sort();
        EXPECT_EQ(shown, want);
        // m_nNextRow stays one past the last shown row, so six rows give 7.
        EXPECT_EQ(list->m_nNextRow, want.size() + 1);
    }
    // From the middle of a year: the week stays inside its own days.
    modMiniTools::SetToday(QDate(2027, 1, 3));
    list->optCondition_Click(1);
    // Sunday 3 January starts a new week, 3 to 9 January, so only the row dated that day remains.
    EXPECT_EQ(owners(*list), QStringList{QStringLiteral("sunday after")});
}

TEST_F(Notice, OpensOnTodayWithItsColumns) {
    addNotice(QStringLiteral("今天"), QStringLiteral("2026-12-12"));
    addNotice(QStringLiteral("明天"), QStringLiteral("2026-12-13"));
    frmNoticeList list;
    list.Form_Load();
    // The test sets no option, so Form_Load selects option 0 by itself. Only the row dated the
    // fixture's today, 2026-12-12, is listed.
    EXPECT_TRUE(list.optCondition[0]->Value());
    EXPECT_EQ(owners(list), QStringList{QStringLiteral("今天")});
    EXPECT_EQ(list.m_nNextRow, 2);
    const QString headers[] = {"车主名称", "车牌号码", "联系人", "联系电话", "联系地址", "提醒内容", "提醒日期"};
    // The headers sit in row 0, columns 2 to 8: owner, plate, contact, phone, address, content,
    // date.
    for (int col = 2; col <= 8; ++col) EXPECT_EQ(list.m_cSpread->GetText(0, col), headers[col - 2]);
    // The date cell may carry more than the day, so only its start is compared.
    EXPECT_TRUE(list.m_cSpread->GetText(1, 8).startsWith(QStringLiteral("2026-12-12")));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("客户来厂提醒"));
    EXPECT_EQ(list.lblTitle->text(), QStringLiteral("客户提醒"));
}

TEST_F(Notice, AddWithCloseClearedThenConfirmAgainKeepsOneRowUpdated) {
    auto list = openList(3);
    QString caption;
    bool accepted = true;
    // The hook stands in for showing the editor modally and drives it as a user would.
    frmNoticeList::SetEditorShow([&](frmEditNotice& d) {
        caption = d.captionLabel()->text();
        // A new reminder opens with close-after-save ticked and the date set to today. Clearing
        // the tick keeps the editor open after each save.
        EXPECT_EQ(d.chkClose->Value(), 1);
        EXPECT_EQ(d.dtpNotiDate->Value(), QStringLiteral("2026-12-12"));
        d.chkClose->setValue(0);
        d.txtLicense->setText(QStringLiteral("京A12345"));
        d.txtOwner->setText(QStringLiteral("张三"));
        d.txtContent->setText(QStringLiteral("保养"));
        d.cmdSave_Click();
        // After the first save, the editor turns from mode 1 (add, as the failed-add test shows)
        // to mode 2 and holds the new row's id. The second save must therefore update that row
        // instead of inserting another.
        EXPECT_EQ(d.SaveMode(), 2);
        EXPECT_EQ(d.ID(), lastId(QStringLiteral("tb_Work_Notice")));
        d.txtContent->setText(QStringLiteral("换机油"));
        d.cmdSave_Click();
        // With close-after-save cleared, neither save accepts the dialog, so accepted ends false.
        accepted = d.result() == QDialog::Accepted;
    });
    list->cmdCommand_Click(0);
    EXPECT_EQ(caption, QStringLiteral("客户提醒信息编辑-[新增]"));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(count(), 1);
    const int id = lastId(QStringLiteral("tb_Work_Notice"));
    EXPECT_EQ(text(QStringLiteral("Select strContent From tb_Work_Notice Where ID=?"), {id}), QStringLiteral("换机油"));
    // No vehicle was picked, so the reminder links to none.
    EXPECT_EQ(value(QStringLiteral("Select lngAutoID From tb_Work_Notice Where ID=?"), {id}).toDouble(), 0);
    // The list holds the one row, and it shows the second save's content.
    EXPECT_EQ(list->m_cSpread->MaxRows(), 1);
    EXPECT_EQ(list->m_cSpread->GetText(1, 7), QStringLiteral("换机油"));
    EXPECT_EQ(list->m_nNextRow, 2);
    EXPECT_EQ(list->ID(), id);
}

TEST_F(Notice, EditUpdatesTheCurrentRowAndKeepsVehicleAndAddress) {
    addNotice(QStringLiteral("甲"), QStringLiteral("2026-12-12"));
    const int vehicle = addVehicle(QStringLiteral("乙"), QStringLiteral("京A1"));
    const int second = addNotice(QStringLiteral("乙"), QStringLiteral("2026-12-20"), vehicle, QStringLiteral("长安街1号"));
    auto list = openList(3);
    // GotoRow makes row 2 current, and the double-click then opens the editor on the second
    // reminder, which the lambda checks by its id.
    list->m_cSpread->GotoRow(2);
    QString caption;
    frmNoticeList::SetEditorShow([&](frmEditNotice& d) {
        caption = d.captionLabel()->text();
        EXPECT_EQ(d.ID(), second);
        EXPECT_EQ(d.txtOwner->Text(), QStringLiteral("乙"));
        EXPECT_EQ(d.txtLicense->Text(), QStringLiteral("京A1"));
        EXPECT_EQ(d.txtPerson->Text(), QStringLiteral("联系人"));
        EXPECT_EQ(d.dtpNotiDate->Value(), QStringLiteral("2026-12-20"));
        d.txtPerson->setText(QStringLiteral("联系人改"));
        d.cmdSave_Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    list->m_cSpread_DblClick(2, 2);
    EXPECT_EQ(caption, QStringLiteral("客户提醒信息编辑-[编辑]"));
    EXPECT_EQ(owners(*list), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(list->m_cSpread->GetText(2, 4), QStringLiteral("联系人改"));
    // The address and the vehicle link, which the lambda leaves alone, both survive the update.
    EXPECT_EQ(list->m_cSpread->GetText(2, 6), QStringLiteral("长安街1号"));
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(value(QStringLiteral("Select lngAutoID From tb_Work_Notice Where ID=?"), {second}).toDouble(), vehicle);
}

// The car's owner renamed and its plate corrected, then the car sold to
// another customer: the reminder shows the car's plate and owner as they
// are now, in the list and in its editor; a reminder of a car not on file
// keeps its own.
TEST_F(Notice, AReminderShowsTheCarAndItsOwnerAsTheyAreNow) {
    // 丙's reminder links to the car. 丁's reminder has no car, so it keeps its own stored owner and
    // plate.
    const int vehicle = addVehicle(QStringLiteral("丙"), QStringLiteral("京A1"));
    addNotice(QStringLiteral("丙"), QStringLiteral("2026-12-12"), vehicle);
    addNotice(QStringLiteral("丁"), QStringLiteral("2026-12-13"));
    // Renames the car's owner and changes its plate after the reminder was written. The list must
    // show 丙公司 and 京A2, read through lngAutoID.
    s_db->exec(QStringLiteral("Update tb_client_owner Set strCustom='丙公司' Where ID=(Select client_owner_ID From "
                              "tb_client_auto Where ID=?)"),
               {vehicle});
    s_db->exec(QStringLiteral("Update tb_client_auto Set strLisence='京A2' Where ID=?"), {vehicle});
    auto list = openList(3);
    EXPECT_EQ(owners(*list), (QStringList{QStringLiteral("丙公司"), QStringLiteral("丁")}));
    EXPECT_EQ(list->m_cSpread->GetText(1, 3), QStringLiteral("京A2"));
    EXPECT_EQ(list->m_cSpread->GetText(2, 3), QStringLiteral("京A1"));

    // Moves the car to a new customer, 戊. The reopened list must follow the car to its new owner.
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCode,strCustom) Values('C2','戊')"));
    s_db->exec(QStringLiteral("Update tb_client_auto Set client_owner_ID=? Where ID=?"),
               {lastId(QStringLiteral("tb_client_owner")), vehicle});
    list = openList(3);
    EXPECT_EQ(owners(*list), (QStringList{QStringLiteral("戊"), QStringLiteral("丁")}));
    list->m_cSpread->GotoRow(1);
    QString shown;
    frmNoticeList::SetEditorShow([&](frmEditNotice& d) {
        shown = d.txtOwner->Text() + u'/' + d.txtLicense->Text();
        d.reject();
    });
    // The editor opened on row 1 shows the current owner and plate too, and reject closes it
    // without saving.
    list->m_cSpread_DblClick(2, 1);
    EXPECT_EQ(shown, QStringLiteral("戊/京A2"));
}

TEST_F(Notice, AFailedAddKeepsAddModeAndTheNextConfirmAddsOnce) {
    auto list = openList(3);
    // refuse makes inserts into tb_Work_Notice fail until allow() is called inside the editor.
    refuse(QStringLiteral("INSERT"), QStringLiteral("tb_Work_Notice"));
    frmNoticeList::SetEditorShow([&](frmEditNotice& d) {
        d.txtLicense->setText(QStringLiteral("京A12345"));
        d.txtOwner->setText(QStringLiteral("张三"));
        d.cmdSave_Click();
        EXPECT_NE(d.result(), QDialog::Accepted);
        // A failed add leaves the editor in add mode with no id, keeps the typed fields, and
        // leaves the list untouched.
        EXPECT_EQ(d.SaveMode(), 1);
        EXPECT_EQ(d.ID(), 0);
        EXPECT_EQ(list->m_cSpread->MaxRows(), 0);
        EXPECT_EQ(d.txtOwner->Text(), QStringLiteral("张三"));
        allow();
        // The retry inserts once, and count() below shows the failed attempt left no row behind.
        d.cmdSave_Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    list->cmdCommand_Click(0);
    ASSERT_FALSE(m_script.calls().empty());
    // The first message box is the one raised by the failed insert.
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(owners(*list), QStringList{QStringLiteral("张三")});
}

TEST_F(Notice, DeleteThenAddLeavesNoGapAndAnEmptyListSaysWhatIsMissing) {
    // Three reminders dated today, listed under filter 0 in insert order.
    for (const char* owner : {"一", "二", "三"}) addNotice(QString::fromUtf8(owner), QStringLiteral("2026-12-12"));
    auto list = openList(0);
    list->m_cSpread->GotoRow(2);
    // The script answers the confirm box. Answer 7 leaves the row, as count() shows, while 6 in
    // the next step deletes it.
    m_script.answer(7);
    list->cmdCommand_Click(2);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("是否确定要删除此提醒信息。"));
    EXPECT_EQ(m_script.calls()[0].style, 292);
    EXPECT_EQ(count(), 3);
    m_script.answer(6);
    list->cmdCommand_Click(2);
    EXPECT_EQ(count(), 2);
    // The middle row goes and the rest close up, so the next row becomes 3.
    EXPECT_EQ(owners(*list), (QStringList{QStringLiteral("一"), QStringLiteral("三")}));
    EXPECT_EQ(list->m_nNextRow, 3);

    frmNoticeList::SetEditorShow([](frmEditNotice& d) {
        // A single space in plate and owner passes the editor's checks here. The messages for
        // empty fields come in the editor test below.
        d.txtLicense->setText(QStringLiteral(" "));
        d.txtOwner->setText(QStringLiteral(" "));
        d.txtContent->setText(QStringLiteral("新"));
        d.cmdSave_Click();
    });
    list->cmdCommand_Click(0);
    // The new row lands at row 3, right after the two remaining rows, becomes current, and moves
    // the next row to 4.
    EXPECT_EQ(list->m_cSpread->MaxRows(), 3);
    EXPECT_EQ(list->m_cSpread->GetText(3, 7), QStringLiteral("新"));
    EXPECT_EQ(list->m_cSpread->NowRow(), 3);
    EXPECT_EQ(list->m_nNextRow, 4);

    // Empty list: edit and delete both name what is missing.
    s_db->exec(QStringLiteral("Delete From tb_Work_Notice"));
    // After the table is emptied, filter 3 reloads an empty grid and resets the next row to 1.
    list->optCondition_Click(3);
    EXPECT_EQ(list->m_cSpread->MaxRows(), 0);
    EXPECT_EQ(list->m_nNextRow, 1);
    m_script.clear();
    int opened = 0;
    // Counts editor openings: with nothing selected, neither button may open it.
    frmNoticeList::SetEditorShow([&](frmEditNotice&) { ++opened; });
    list->cmdCommand_Click(1);
    list->cmdCommand_Click(2);
    EXPECT_EQ(opened, 0);
    // The edit button and the delete button both give the same message here.
    EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("请选择要编辑的提醒信息。"), QStringLiteral("请选择要编辑的提醒信息。")}));
    EXPECT_EQ(m_script.calls()[1].style, 64);
}

TEST_F(Notice, EditorChecksPlateAndOwnerAndPicksAVehicle) {
    // A customer name with a quote checks that the pick and the save carry it through unchanged.
    const int vehicle = addVehicle(QStringLiteral("O'Brien"), QStringLiteral("京B99999"));
    frmEditNotice d;
    d.Form_Load();
    // The first save has neither plate nor owner and stops at the plate. The second has a plate
    // and stops at the owner. Nothing is inserted.
    d.cmdSave_Click();
    d.txtLicense->setText(QStringLiteral("京B1"));
    d.cmdSave_Click();
    EXPECT_EQ(messages(), (std::vector<QString>{QStringLiteral("请输入或选择车牌号码。"), QStringLiteral("请输入车主名称。")}));
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(count(), 0);

    qv::test::PickListScript picks;
    // A cancelled pick leaves the typed plate. The next pick answers with the car's plate and id,
    // and the editor fills owner, contact and phone from that car.
    picks.cancel();
    d.cmdQryOwner_Click();
    EXPECT_EQ(d.txtLicense->Text(), QStringLiteral("京B1"));
    picks.pick(QStringLiteral("京B99999"), vehicle);
    d.cmdQryOwner_Click();
    ASSERT_EQ(picks.calls().size(), 2u);
    EXPECT_EQ(picks.calls()[1].member, QStringLiteral("frmQryAuto"));
    EXPECT_EQ(d.txtLicense->Text(), QStringLiteral("京B99999"));
    EXPECT_EQ(d.txtOwner->Text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(d.txtPerson->Text(), QStringLiteral("小王"));
    EXPECT_EQ(d.txtPhone->Text(), QStringLiteral("13900000000"));
    d.cmdSave_Click();
    EXPECT_EQ(count(), 1);
    // The reminder names the car picked by its ID: it follows the car.
    EXPECT_EQ(value(QStringLiteral("Select lngAutoID From tb_Work_Notice")).toDouble(), vehicle);
    EXPECT_EQ(text(QStringLiteral("Select strOwner From tb_Work_Notice")), QStringLiteral("O'Brien"));
}

// The dialog raised after a settlement. Each test starts with the car above and the dialog loaded,
// linked to the car through setAutoId and given the settlement date 2026-12-10.
class SettlementNotice : public Notice {
protected:
    void SetUp() override {
        Notice::SetUp();
        vehicle = addVehicle(QStringLiteral("O'Brien"), QStringLiteral("京B99999"));
        dialog = std::make_unique<frmNotice>();
        dialog->Form_Load();
        dialog->setAutoId(vehicle);
        dialog->setSettTime(QStringLiteral("2026-12-10"));
    }
    // Option 1 turns the date into a day count after the settlement, typed into txtNoticeDate.
    void byDays(const QString& days) {
        dialog->optDate[1]->setValue(true);
        dialog->optDate_Click(1);
        dialog->txtNoticeDate->setText(days);
    }
    int vehicle = 0;
    std::unique_ptr<frmNotice> dialog;
};

TEST_F(SettlementNotice, ShowsTheVehicleAndTheSettlementAndOffersAChosenDay) {
    EXPECT_EQ(dialog->captionLabel()->text(), QStringLiteral("来厂提醒设置"));
    EXPECT_EQ(dialog->lblMastName->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(dialog->lblLicense->text(), QStringLiteral("京B99999"));
    EXPECT_EQ(dialog->lblSettleDate->text(), QStringLiteral("2026-12-10"));
    // Option 0 uses the picker's date: the picker is enabled and the count box disabled. The
    // picker starts on the fixture's today, 2026-12-12, not on the settlement date.
    EXPECT_TRUE(dialog->optDate[0]->Value());
    EXPECT_TRUE(dialog->dtpNoticeDate->Enable());
    EXPECT_FALSE(dialog->txtNoticeDate->Enabled());
    EXPECT_EQ(dialog->dtpNoticeDate->Value(), QStringLiteral("2026-12-12"));
    byDays(QStringLiteral("5"));
    EXPECT_FALSE(dialog->dtpNoticeDate->Enable());
    EXPECT_TRUE(dialog->txtNoticeDate->Enabled());

    // Option 0 takes the picker's day, whatever the day count says.
    dialog->optDate[0]->setValue(true);
    dialog->optDate_Click(0);
    dialog->dtpNoticeDate->setValue(QDate(2027, 2, 1));
    dialog->txtContent->setText(QStringLiteral("复查"));
    int shown = 0;
    // ShowModal calls this hook once instead of blocking, and the hook's save accepts the dialog.
    frmNotice::SetDialogShow([&](frmNotice& d) {
        ++shown;
        d.cmdSave_Click();
    });
    dialog->ShowModal();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // dtmDate||'' reads the stored value as text, so the check covers exactly what was written,
    // including a time part when there is one.
    EXPECT_EQ(text(QStringLiteral("Select dtmDate||'' From tb_Work_Notice")), QStringLiteral("2027-02-01"));
    EXPECT_EQ(value(QStringLiteral("Select lngAutoID From tb_Work_Notice")).toDouble(), vehicle);
    EXPECT_EQ(text(QStringLiteral("Select strOwner From tb_Work_Notice")), QStringLiteral("O'Brien"));
    EXPECT_EQ(text(QStringLiteral("Select strLicense From tb_Work_Notice")), QStringLiteral("京B99999"));
    EXPECT_EQ(text(QStringLiteral("Select strContent From tb_Work_Notice")), QStringLiteral("复查"));
}

TEST_F(SettlementNotice, DayCountsAfterTheSettlement) {
    struct Case {
        QString days, stored;   // stored empty: refused
    };
    // Traced from the settlement day, 2026-12-10. An empty or unreadable count adds 0 days. 30
    // days run through 31 December to 9 January. 1.5 days add 36 hours. " 1 5" reads as 15, giving
    // 25 December. -3 goes back to 7 December. "3天" reads as 3. Both very large counts are refused
    // with an error box, and nothing is stored.
    const Case cases[] = {
        {QString(), QStringLiteral("2026-12-10")},
        {QStringLiteral("abc"), QStringLiteral("2026-12-10")},
        {QStringLiteral("30"), QStringLiteral("2027-01-09")},
        {QStringLiteral("1.5"), QStringLiteral("2026-12-11 12:00:00")},
        {QStringLiteral(" 1 5"), QStringLiteral("2026-12-25")},
        {QStringLiteral("-3"), QStringLiteral("2026-12-07")},
        {QStringLiteral("3天"), QStringLiteral("2026-12-13")},
        {QStringLiteral("99999999"), QString()},
        {QStringLiteral("3000000"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days.toStdString());
        // Each case starts from an empty table and a fresh dialog, so count() and the single
        // message box belong to that case alone.
        s_db->exec(QStringLiteral("Delete From tb_Work_Notice"));
        m_script.clear();
        frmNotice d;
        d.Form_Load();
        d.setAutoId(vehicle);
        d.setSettTime(QStringLiteral("2026-12-10"));
        d.optDate[1]->setValue(true);
        d.optDate_Click(1);
        d.txtNoticeDate->setText(c.days);
        // A content of one space passes the empty-content check.
        d.txtContent->setText(QStringLiteral(" "));
        d.cmdSave_Click();
        if (c.stored.isEmpty()) {
            EXPECT_EQ(count(), 0);
            ASSERT_EQ(m_script.calls().size(), 1u);
            EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("保存提醒信息出错，请检查输入是否合法。"));
            EXPECT_EQ(m_script.calls()[0].style, 16);
            EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("提示"));
            EXPECT_NE(d.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(m_script.calls().empty());
            EXPECT_EQ(text(QStringLiteral("Select dtmDate||'' From tb_Work_Notice")), c.stored);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        }
    }
}

TEST_F(SettlementNotice, EmptyContentOrAFailedInsertKeepsTheDialogOpen) {
    // With no content yet, the save stops with an info message and inserts nothing.
    dialog->cmdSave_Click();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("请填写提醒内容。")});
    EXPECT_EQ(m_script.calls()[0].style, 64);
    EXPECT_EQ(count(), 0);

    m_script.clear();
    // With inserts refused, the save shows the input-error box and leaves the dialog open and not
    // accepted.
    refuse(QStringLiteral("INSERT"), QStringLiteral("tb_Work_Notice"));
    dialog->txtContent->setText(QStringLiteral("复查"));
    dialog->cmdSave_Click();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    ASSERT_FALSE(m_script.calls().empty());
    EXPECT_EQ(m_script.calls().back().message, QStringLiteral("保存提醒信息出错，请检查输入是否合法。"));
    EXPECT_EQ(m_script.calls().back().title, QStringLiteral("提示"));
    EXPECT_EQ(count(), 0);
}

TEST_F(Notice, DrawsAsItOpensAndStretchesWithTheWindow) {
    // Opens the list the way the shell does, by its form name, and renders it off screen.
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmNoticeList"), QString());
    auto* l = dynamic_cast<frmNoticeList*>(window.get());
    ASSERT_TRUE(l);
    const QImage image = window->grab().toImage();
    const QRect title = l->lblTitle->geometry().intersected(image.rect());
    ASSERT_FALSE(title.isEmpty());
    // Counts pixels darker than mid-gray inside the title label. More than 20 means its text was
    // actually drawn, not just an empty rectangle.
    int dark = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20);
    // For two window sizes, the layout must keep the grid frame, the bottom frame and Image2
    // ending 20 pixels from the right edge. QRect::right() is the last pixel, hence the +1.
    for (const QSize size : {QSize(1000, 700), QSize(1200, 800)}) {
        l->resize(size);
        l->layout()->activate();
        const int right = size.width() - 20;
        EXPECT_EQ(l->ActivateForm->geometry().right() + 1, right);
        // The grid fills its frame's full height.
        EXPECT_EQ(l->spdNotice->height(), l->ActivateForm->height());
        EXPECT_EQ(l->fraBottom->geometry().right() + 1, right);
        // The bottom frame sits two of its own heights above the window's bottom: in a 700-pixel
        // window, a 40-pixel frame would start at 620.
        EXPECT_EQ(l->fraBottom->geometry().top(), size.height() - 2 * l->fraBottom->height());
        // The grid frame reaches down to within 10 pixels of the bottom frame's top, or past it.
        EXPECT_GT(l->ActivateForm->geometry().bottom() + 10, l->fraBottom->geometry().top());
        EXPECT_EQ(l->Image2->geometry().right() + 1, right);
    }
}

} // namespace
