// A window that read a record earlier saves it after another step stored a
// later state (the step runs on another connection, as another window's
// unit of work or another program such as the parts import): the stored
// record stays the later step's, and the window either shows the stored
// record (nothing typed) or says what changed and, asked, keeps what was
// typed: kept, the next save writes what was typed and nothing else over
// the stored record. A window told of the step follows it before any key
// is pressed.

#include "tests/workshop/ValueFixture.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "grid/clsSpread.h"
#include "masterdata/frmEditOwner.h"
#include "masterdata/frmEditPart.h"
#include "masterdata/frmEditRevisit.h"
#include "masterdata/frmEditSetup.h"
#include "masterdata/frmEditStorStru.h"
#include "masterdata/frmListDict.h"
#include "masterdata/frmEditNotice.h"
#include "masterdata/frmNoticeList.h"
#include "masterdata/frmRevisit.h"
#include "masterdata/frmSetup.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/InjectedFailure.h"
#include "platform/security/PasswordHash.h"
#include "records/clsFinaSett.h"
#include "records/clsWorkItem.h"
#include "records/clsWorkMain.h"
#include "records/clsWorkOtheCost.h"
#include "records/clsWorkPart.h"
#include "records/clsWorkWkr.h"
#include "shell/frmEditUser.h"
#include "shell/frmSystemConfig.h"
#include "shell/frmUserRight.h"
#include "stock/clsBillTran.h"
#include "stock/frmBillDeta.h"
#include "grid/clsSpdFace.h"
#include "grid/vaSpread.h"
#include "workshop/frmAssignEdit.h"
#include "stock/frmBillList.h"
#include "stock/frmBillShape.h"
#include "stock/frmCheckRpt.h"
#include "stock/frmMonthCheck.h"
#include "workshop/frmAssignWorker.h"
#include "workshop/frmEditFee.h"
#include "workshop/frmPay.h"
#include "workshop/frmSettlement.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <thread>

using qv::test::ValueTest;

namespace {

class SaveOverStored : public ValueTest {
protected:
    // A window holding one record: how it opens (the record's id), what the
    // clerk types, how it saves, what it shows of the compared columns.
    struct Holder {
        std::function<int()> open;
        std::function<void()> edit;
        std::function<void()> save;
        std::function<QString()> shown;
        const char* stored;   // the compared columns as stored, by the record's id
    };

    Holder reception() {
        // Taken in and put into repair in this window, as the front desk does.
        return {[this] {
                    workshop::frmAccept& w = newOrder();
                    w.cmdSave_Click();
                    m_script.answer(6);
                    w.cmdWorkTime_Click();
                    return w.m_cWorkMain()->ID();
                },
                [this] { window->txtRemark->setText(QStringLiteral("客户要求加急")); },
                [this] { window->cmdSave_Click(); },
                [this] { return window->lblState->text() + QLatin1Char('/') + window->txtRemark->Text(); },
                "Select intStatus||'/'||ifnull(strRemark,'') From tb_Work_Main Where ID=?"};
    }
    Holder estimate() {
        // Saved, then opened again: the car's last reading shown is 5000.
        return {[this] {
                    newEstimate();
                    save();
                    const int id = est->CurrentId();
                    picks.pick(QStringLiteral("GJ"), id);
                    est->cmdOpen_Click();
                    return id;
                },
                [this] { est->txtRemark->setText(QStringLiteral("客户自带机油")); },
                [this] { est->cmdSave_Click(); },
                [this] { return est->lblSouMileage->text() + QLatin1Char('/') + est->txtRemark->Text(); },
                "Select (Select cast(lngMileage As Integer) From tb_client_auto Where strLisence='京B55555')||'/'||"
                "ifnull(strRemark,'') "
                "From tb_value_main Where ID=?"};
    }
    Holder estimateDelete() {
        Holder h = estimate();
        h.save = [this] { est->cmdDelete_Click(); };
        return h;
    }
    Holder estimateConvert() {
        Holder h = estimate();
        h.save = [this] { est->cmdOutput_Click(); };
        return h;
    }
    // An order of the front desk with one labour line dispatched in full.
    int dispatchedOrder(int status) {
        const int id = addOrder(QStringLiteral("RO2026120001"), status);
        const int line = addItem(id, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1);
        assign(id, line, addWorker(QStringLiteral("W7"), QStringLiteral("孙师傅")), 1);
        return id;
    }
    Holder dispatch(int status = 20) {
        // Opened in repair its command is 竣工, finished 返工. Shown: that
        // command's caption and whether 竣工/返工, 修改 and 删除 are enabled.
        return {[this, status] {
                    const int id = dispatchedOrder(status);
                    assignment = std::make_unique<workshop::frmAssignWorker>();
                    assignment->setWorkMainID(id);
                    return id;
                },
                [] {},
                [this] { assignment->cmdFinish_Click(); },
                [this] {
                    QString shown = assignment->cmdFinish->Caption();
                    for (auto* b : {assignment->cmdFinish, assignment->cmdEdit, assignment->cmdDelete})
                        shown += b->Enabled() ? u'+' : u'-';
                    return shown;
                },
                "Select intStatus||'/'||ifnull(strRemark,'')||'/'||ifnull((Select group_concat(strWkrCode||':'||"
                "printf('%g',dblGetTime)) From tb_work_worker Where lngWorkMainId=m.ID),'') From tb_Work_Main m "
                "Where ID=?"};
    }
    // 删除 of W7's row, the grid's first.
    Holder dispatchDelete() {
        Holder h = dispatch();
        h.save = [this] {
            assignment->Spread().GotoRow(1);
            assignment->cmdDelete_Click();
        };
        return h;
    }
    // 修改: the editor gives W7 half an hour and saves.
    Holder dispatchEdit() {
        Holder h = dispatch();
        h.save = [this] {
            workshop::frmAssignWorker::SetEditorShow([](workshop::frmAssignEdit& e) {
                e.WorkerFace().clsSpread().SetText(1, 7, QStringLiteral("0.5"));
                emit e.spdWorker->Change(7, 1);
                e.cmdSave_Click();
            });
            assignment->Spread().GotoRow(1);
            assignment->cmdEdit_Click();
            workshop::frmAssignWorker::SetEditorShow({});
        };
        return h;
    }
    // 编辑派工项目 open with W7's half hour typed; its 保存. Shown: the
    // hours in the grid.
    Holder dispatchEditor() {
        Holder h = dispatch();
        h.open = [this] {
            const int id = dispatchedOrder(20);
            editor = std::make_unique<workshop::frmAssignEdit>();
            editor->setWorkMainID(id);
            editor->setItemID(qv::CLng(
                value(QStringLiteral("Select ID From tb_Work_Item Where work_main_ID=?"), {qv::Variant(id)}).toDouble()));
            editor->Form_Load();
            return id;
        };
        h.edit = [this] {
            editor->WorkerFace().clsSpread().SetText(1, 7, QStringLiteral("0.5"));
            emit editor->spdWorker->Change(7, 1);
        };
        h.save = [this] { editor->cmdSave_Click(); };
        h.shown = [this] { return editor->WorkerFace().clsSpread().GetText(1, 7); };
        return h;
    }
    // 业务接待's status command (在修 shown: 竣工) and its 删除.
    Holder receptionMove() {
        Holder h = reception();
        h.save = [this] { window->cmdWorkTime_Click(); };
        return h;
    }
    Holder receptionDelete() {
        Holder h = reception();
        h.save = [this] { window->cmdDelete_Click(); };
        return h;
    }
    // 业务接待 on an order in repair with two labour lines, W1 on each (1.5
    // and 3.1 hours): 删除行 on the second, then 保存. Shown: the codes of
    // the grid's lines.
    Holder receptionLines() {
        Holder h = reception();
        h.open = [this] {
            workshop::frmAccept& w = newOrder();
            addLines();
            typeItem(2, 5, QStringLiteral("BY02"));
            typeItem(2, 12, QStringLiteral("W1"));
            w.cmdSave_Click();
            m_script.answer(6);
            w.cmdWorkTime_Click();
            const int id = w.m_cWorkMain()->ID();
            const int worker = qv::CLng(value(QStringLiteral("Select ID From tb_dict_worker Where strCode='W1'")).toDouble());
            for (const auto& [serial, hours] : {std::pair{1, 1.5}, std::pair{2, 3.1}})
                assign(id,
                       qv::CLng(value(QStringLiteral("Select ID From tb_Work_Item Where work_main_ID=? And intSerial=?"),
                                      {qv::Variant(id), qv::Variant(serial)})
                                    .toDouble()),
                       worker, hours);
            return id;
        };
        h.edit = [this] {
            window->m_cItemFace().clsSpread().GotoCell(2, 5);
            window->cmdDelRow_Click(0);
        };
        h.shown = [this] {
            QStringList codes;
            for (int row = 1; row <= window->m_cItemFace().clsSpread().MaxRows(); ++row)
                if (!itemCell(row, 5).isEmpty()) codes << itemCell(row, 5);
            return codes.join(u',');
        };
        h.stored = "Select intStatus||'/'||ifnull((Select group_concat(strWkrCode||':'||printf('%g',dblGetTime)) From "
                   "tb_work_worker Where lngWorkMainId=m.ID),'') From tb_Work_Main m Where ID=?";
        return h;
    }
    // 用户权限设置's tree read before the step; its 编辑用户 then opens
    // 用户信息 on the user as the tree shows him, and the clerk types there.
    Holder userListed() {
        Holder h = userEditor();
        h.open = [this] {
            s_db->exec(QStringLiteral("Insert Into tb_sys_user(strCode,strName) Values('zs','张三')"));
            listedUser = lastId(QStringLiteral("tb_sys_user"));
            rights = std::make_unique<shell::frmUserRight>();
            return listedUser;
        };
        h.edit = [] {};
        h.save = [this] {
            ASSERT_TRUE(rights->UserNode(listedUser));
            user = std::make_unique<shell::frmEditUser>();
            user->setID(listedUser);
            user->setSaveMode(2);
            user->txtUserCode->setText(QStringLiteral("zs"));
            user->txtUsername->setText(QStringLiteral("张三"));
            user->txtRemark->setText(QStringLiteral("前台"));
            user->cmdSave_Click();
        };
        return h;
    }
    // The settlement window composing the order's settlement (新建).
    int composing(int id) {
        settlement = std::make_unique<workshop::frmSettlement>();
        settlement->Form_Load();
        picks.pick(QStringLiteral("RO"), id);
        settlement->cmdOpenWorkMain_Click();
        return id;
    }
    Holder settling() {
        // Composing the settlement of the completed order.
        return {[this] { return composing(dispatchedOrder(30)); },
                [] {},
                [this] { settlement->cmdSave_Click(); },
                [this] { return settlement->cmdSave->Caption() + (settlement->cmdSave->Enabled() ? u'+' : u'-'); },
                "Select intStatus||'/'||(Select count(*) From tb_Financy_Sett) From tb_Work_Main Where ID=?"};
    }
    // The same with two oil filters issued to the order (24.00): shown, the
    // settled amount, 77.70 (labour 45.00, its fee 4.50, supplies 3.00,
    // the parts' fee 1.20).
    Holder settlingSum() {
        Holder h = settling();
        h.open = [this] {
            const int id = dispatchedOrder(30);
            s_db->exec(QStringLiteral("Insert Into tb_Work_Part(lngWorkMainID,strCode,strPartName,strUnit,dblAmount,curSum) "
                                      "Values(?,'P100','机油滤清器','个',2,24)"),
                       {qv::Variant(id)});
            return composing(id);
        };
        h.shown = [this] {
            return settlement->cmdSave->Caption() + (settlement->cmdSave->Enabled() ? u'+' : u'-') + QLatin1Char('/') +
                   settlement->txtSum->Caption();
        };
        h.stored = "Select intStatus||'/'||ifnull((Select printf('%.2f',dblSettSum) From tb_Financy_Sett "
                   "Where work_Main_ID=m.ID),'') From tb_Work_Main m Where ID=?";
        return h;
    }
    // The same under 保险结算, chosen in the window's list: its own rates.
    Holder settlingChosenType() {
        Holder h = settlingSum();
        const auto open = h.open;
        h.open = [this, open] {
            const int id = open();
            settlement->cboType->setListIndex(modMiniTools::IndexOfItemData(settlement->cboType, 2));
            return id;
        };
        const auto shown = h.shown;
        h.shown = [this, shown] { return settlement->cboType->Text() + QLatin1Char('/') + shown(); };
        return h;
    }
    int settledOrder() {
        const int order = dispatchedOrder(40);
        s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(work_Main_ID,strSettNumb,strSettType,dtmSettTime,strCustom,"
                                  "strUser,dblSettSum,dblPayed,dblWillPay) Values(?,'JS2026120001','普通结算',"
                                  "'2026-12-10','张三','李结算',501.75,0,501.75)"),
                   {qv::Variant(order)});
        return lastId(QStringLiteral("tb_Financy_Sett"));
    }
    Holder cancelling() {
        // Showing the settlement, whose command is 取消结算.
        return {[this] {
                    const int id = settledOrder();
                    settlement = std::make_unique<workshop::frmSettlement>();
                    settlement->Form_Load();
                    picks.pick(QStringLiteral("JS"), id);
                    settlement->cmdOpenSett_Click();
                    return id;
                },
                [] {},
                [this] { settlement->cmdSave_Click(); },
                [this] {
                    return settlement->cmdSave->Caption() + (settlement->cmdSave->Enabled() ? u'+' : u'-') +
                           (settlement->cmdModifyFee->Enabled() ? u'+' : u'-') + QLatin1Char('/') +
                           settlement->txtSum->Caption();
                },
                "Select (Select intStatus From tb_Work_Main)||'/'||dblSettSum||'/'||(Select count(*) From tb_financy_pay) "
                "From tb_Financy_Sett Where ID=?"};
    }
    Holder correcting() {
        // 修改实收 of the shown settlement to 450.
        Holder h = cancelling();
        h.save = [this] {
            workshop::frmSettlement::SetEditFeeShow([](workshop::frmEditFee& d) {
                d.txtFee->setText(QStringLiteral("450"));
                d.cmdSave_Click();
            });
            settlement->cmdModifyFee_Click();
            workshop::frmSettlement::SetEditFeeShow({});
        };
        return h;
    }
    Holder paying() {
        // A receipt of 200 typed against the settlement, owing 501.75.
        return {[this] {
                    const int id = settledOrder();
                    cashier = std::make_unique<workshop::frmPay>();
                    cashier->Form_Load();
                    cashier->setSettID(id);
                    return id;
                },
                [this] { cashier->txtPaySum->setText(QStringLiteral("200")); },
                [this] { cashier->cmdSave_Click(); },
                [this] { return cashier->txtWillPaySum->Text() + QLatin1Char('/') + cashier->txtPaySum->Text(); },
                "Select dblPayed||'/'||(Select count(*) From tb_financy_pay) From tb_Financy_Sett Where ID=?"};
    }
    Holder handingOver() {
        Holder h = paying();
        h.save = [this] { cashier->cmdDelivery_Click(); };
        h.stored = "Select ifnull((Select intStatus From tb_Work_Main Where ID=s.work_Main_ID),'')||'/'||dblPayed "
                   "From tb_Financy_Sett s Where ID=?";
        return h;
    }
    Holder partEditor() {
        return {[this] {
                    s_db->exec(QStringLiteral("Insert Into tb_sys_model(strCode,strModel,sys_make_ID) Values('PS','帕萨特',1)"));
                    const int model = lastId(QStringLiteral("tb_sys_model"));
                    s_db->exec(QStringLiteral("Insert Into tb_dict_part(strCode,strName,strUnit,sys_partType_ID,"
                                              "sys_model_ID,strModel,curPrice) Values('P1','机油滤清器','个',"
                                              "(Select min(ID) From tb_Sys_Parttype),?,'帕萨特',30)"),
                               {qv::Variant(model)});
                    const int id = lastId(QStringLiteral("tb_dict_part"));
                    part = std::make_unique<masterdata::frmEditPart>();
                    part->setSaveMode(2);
                    part->setID(id);
                    part->Form_Load();
                    return id;
                },
                [this] { part->txtRemark->setText(QStringLiteral("原厂")); },
                [this] { part->cmdSave_Click(); },
                [this] { return part->txtRemark->Text(); },
                "Select curPrice||'/'||ifnull(strRemark,'') From tb_dict_part Where ID=?"};
    }
    Holder settings() {
        return {[this] {
                    config = std::make_unique<shell::frmSystemConfig>();
                    return 1;
                },
                [this] { config->txtFax->setText(QStringLiteral("010-7777")); },
                [this] { config->cmdOK_Click(); },
                [this] { return config->txtPhone->Text() + QLatin1Char('/') + config->txtFax->Text(); },
                "Select ifnull(strPhone,'')||'/'||ifnull(strFax,'') From tb_sys_Main Where ID=?"};
    }
    // The settings with five boxes typed, the rest as shown.
    Holder settingsTyped() {
        Holder h = settings();
        h.edit = [this] {
            config->txtClieName->setText(QStringLiteral("顺达汽车维修"));
            config->txtShorName->setText(QStringLiteral("顺达汽修"));
            config->txtAddress->setText(QStringLiteral("北京路2号"));
            config->txtPhone->setText(QStringLiteral("010-5678"));
            config->txtTaxReta->setText(QStringLiteral("0.3333"));
        };
        h.shown = [this] { return config->txtClieName->Text() + QLatin1Char('/') + config->txtFax->Text(); };
        h.stored = "Select strClieName||'/'||strShorName||'/'||strAddress||'/'||strPhone||'/'||dblTaxRati||'/'||"
                   "ifnull(strFax,'')||'/'||ifnull(strBoss,'') From tb_sys_Main Where ID=?";
        return h;
    }
    // 客户信息编辑-[修改] with a new phone typed.
    Holder customerEditor() {
        return {[this] {
                    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCode,strCustom,strPhone,strAddress,"
                                              "sys_custType_ID) Values('C1','张三','010-1','北京',"
                                              "(Select min(ID) From tb_sys_custType))"));
                    const int id = lastId(QStringLiteral("tb_client_owner"));
                    owner = std::make_unique<masterdata::frmEditOwner>();
                    owner->setSaveMode(2);
                    owner->setID(id);
                    owner->Form_Load();
                    return id;
                },
                [this] { owner->txtPhone->setText(QStringLiteral("13900000000")); },
                [this] { owner->cmdSave_Click(); },
                [this] { return owner->txtPhone->Text() + QLatin1Char('/') + owner->txtAddress->Text(); },
                "Select strPhone||'/'||strAddress From tb_client_owner Where ID=?"};
    }
    // 用户权限设置 for a user with every right ticked: 全部取消.
    Holder userRights() {
        return {[this] {
                    s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId<>1"));
                    s_db->exec(QStringLiteral("Insert Into tb_sys_user(strCode,strName) Values('ls','李四')"));
                    const int id = lastId(QStringLiteral("tb_sys_user"));
                    s_db->exec(QStringLiteral("Insert Into tb_sys_userright(intSerial,lngUserId,strModuKey,strModuName,"
                                              "strDesc,blnEnabled) Select intSerial,?,strModuKey,strModuName,strDesc,1 "
                                              "From tb_sys_userright Where lngUserId=1"),
                               {qv::Variant(id)});
                    rights = std::make_unique<shell::frmUserRight>();
                    rights->tvwUser_NodeClick(rights->UserNode(id));
                    return id;
                },
                [this] { rights->mnuCancelAll_Click(); },
                [this] { rights->cmdSave_Click(); },
                [this] {
                    clsSpread& spd = *rights->spread();
                    int ticked = 0;
                    for (int row = 1; row <= spd.MaxRows(); ++row) ticked += spd.GetText(row, 5) == u"1";
                    return QString::number(ticked);
                },
                "Select (Select count(*) From tb_sys_userright Where lngUserId=u.ID And blnEnabled<>0)||'/'||"
                "(Select strDesc From tb_sys_userright Where ID=(Select max(ID) From tb_sys_userright "
                "Where lngUserId=u.ID)) From tb_sys_user u Where ID=?"};
    }
    Holder userEditor() {
        return {[this] {
                    s_db->exec(QStringLiteral("Insert Into tb_sys_user(strCode,strName) Values('zs','张三')"));
                    const int id = lastId(QStringLiteral("tb_sys_user"));
                    user = std::make_unique<shell::frmEditUser>();
                    user->setID(id);
                    user->setSaveMode(2);
                    return id;
                },
                [this] { user->txtRemark->setText(QStringLiteral("前台")); },
                [this] { user->cmdSave_Click(); },
                [this] { return user->txtUsername->Text() + QLatin1Char('/') + user->txtRemark->Text(); },
                "Select strName||'/'||ifnull(strRemark,'') From tb_sys_user Where ID=?"};
    }

    // A receipt of two spark plugs dated in the main depot's open month, unaudited.
    int receiptBill() {
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2026,intCurrMont=12 Where ID=1"));
        // The bill and its line as one write: its total is its line's.
        int id = 0;
        s_db->together([&] {
            s_db->exec(QStringLiteral("Delete From tb_Bill_InList"));
            s_db->exec(QStringLiteral("Delete From tb_Bill_In"));
            s_db->exec(QStringLiteral("Insert Into tb_dict_part(strCode,strName,strUnit,curPrice) Values('P-9','火花塞','只',9)"));
            const int partId = lastId(QStringLiteral("tb_dict_part"));
            s_db->exec(QStringLiteral("Insert Into tb_Bill_In(intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,"
                                      "dtmChecDate,strChecker,intState,lngDepotId,strSelfName,lngBuddId,strBuddName,curPaySum,"
                                      "curCostSum,curTaxSum) Values(1,1,'RK2026120001','2026-12-10','2026-12-10','','',1,1,"
                                      "'主仓库',0,'华北配件',20,20,0)"));
            id = lastId(QStringLiteral("tb_Bill_In"));
            s_db->exec(QStringLiteral("Insert Into tb_Bill_InList(lngBillId,lngPartId,lngSerial,strPartCode,strPartName,"
                                      "strUnit,strShelf,dblAmount,curPrice,curSum,curCostPric,curTaxSum) "
                                      "Values(?,?,1,'P-9','火花塞','只','A1',2,10,20,10,0)"),
                       {qv::Variant(id), qv::Variant(partId)});
        });
        return id;
    }
    // The list of a type's bills of this year, its first current.
    void listBills(int type) {
        list = std::make_unique<stock::frmBillList>();
        list->setTranType(type);
        list->setBillStyle(type);
        list->optCondition_Click(2);
        list->spread()->GotoRow(1);
    }
    // The receipt list with the receipt current.
    Holder billListed(int command) {
        return {[this] {
                    const int id = receiptBill();
                    listBills(1);
                    return id;
                },
                [] {},
                [this, command] { list->cmdCommand_Click(command); },
                [this] {
                    clsSpread& spd = *list->spread();
                    return (spd.MaxRows() > 0 ? spd.GetText(1, 5) : QString()) + QLatin1Char('/') +
                           QString::number(spd.MaxRows());
                },
                "Select intState||'/'||strChecker||'/'||(Select count(*) From tb_Bill_InList Where lngBillId=h.ID)||'/'||"
                "(Select count(*) From tb_Part_IOS Where lngPartID In (Select lngPartId From tb_Bill_InList)) "
                "From tb_Bill_In h Where ID=?"};
    }
    // The detail window's 审核 (Ctrl+F), with its four editing buttons shown.
    Holder billDetailAudit() {
        Holder h = billDetail();
        h.open = [this, open = h.open] {
            s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2026,intCurrMont=12 Where ID=1"));
            return open();
        };
        h.save = [this] { bill->DoCommand(4); };
        h.shown = [this] {
            QString buttons;
            for (QAction* b : {bill->btnSave, bill->btnAudit, bill->btnInsert, bill->btnDelete})
                buttons += b->isEnabled() ? u'+' : u'-';
            return QString::fromUtf8(bill->imgAudited->isVisibleTo(bill.get()) ? "已审核/" : "未审核/") + buttons;
        };
        h.stored = "Select intState||'/'||strChecker||'/'||(Select count(*) From tb_Part_IOS Where lngPartID In "
                   "(Select lngPartId From tb_Bill_InList)) From tb_Bill_In h Where ID=?";
        return h;
    }
    // One part with stock and a ledger row of 4 in the main depot, open in
    // December. The stock and its month's row are one write; the row opens
    // at 4 worth 80, which no month before it nor any bill brought: named
    // for it alone.
    void countedPart() {
        s_db->exec(QStringLiteral("Update tb_sys_Depot Set intCurrYear=2026,intCurrMont=12 Where ID=1"));
        EmptyTables(*s_db, {"tb_Part_IOS", "tb_Part_StorStru", "tb_Bill_In", "tb_Bill_Out"});
        s_db->exec(QStringLiteral("Insert Into tb_dict_part(strCode,strName,strUnit,curPrice) Values('P-7','空气滤','个',30)"));
        const int partId = lastId(QStringLiteral("tb_dict_part"));
        s_db->together([&] {
            s_db->exec(QStringLiteral("Insert Into tb_Part_StorStru(lngPartID,lngDepoID,dblQuanLeft,curPricCost,curPricIn,"
                                      "curPricOut,curPricSale,strShelf,strUnit,blnIsUse) Values(?,1,4,20,20,25,30,'B1','个',1)"),
                       {qv::Variant(partId)});
            s_db->exec(QStringLiteral("Insert Into tb_Part_IOS(lngDepoId,lngPartID,intCurrYear,intCurrMonth,dblQuanInit,"
                                      "dblQuanLeft,dblQuanFact,intAmouCostLeft) Values(1,?,2026,12,4,4,4,80)"),
                       {qv::Variant(partId)});
        }, {QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("月度进销存报表期末不等于期初加入减出")});
    }
    // 月末结转 of the main depot, at the step the command runs from.
    Holder monthEnd(bool goOn) {
        return {[this, goOn] {
                    countedPart();
                    gstrUserPswd = qsecurity::PasswordHash::Hash(QStringLiteral("Secret1"), 1000);
                    closing = std::make_unique<stock::frmMonthCheck>();
                    closing->setDepotId(1);
                    closing->setDepotName(QStringLiteral("主仓库"));
                    closing->optAnswer[1]->setValue(true);
                    closing->optAnswer_Click(1);
                    closing->txtPswd->setText(QStringLiteral("Secret1"));
                    if (goOn) closing->cmdStart_Click();
                    return 1;
                },
                [] {},
                [this] { closing->cmdStart_Click(); },
                [this] {
                    return QString::number(closing->Step()) + QLatin1Char('/') + QString::number(closing->OpenYear()) +
                           QLatin1Char('-') + QString::number(closing->OpenMonth()) + QLatin1Char('/') +
                           closing->cmdStart->Caption();
                },
                "Select intCurrYear||'/'||intCurrMont||'/'||(Select count(*) From tb_Part_IOS Where lngDepoId=d.ID) "
                "From tb_sys_Depot d Where ID=?"};
    }
    // 盘点校对表 of the main depot; typed: 6 counted where the book says 4.
    Holder stockTake() {
        return {[this] {
                    countedPart();
                    sheet = std::make_unique<stock::frmCheckRpt>();
                    sheet->setDepotName(QStringLiteral("主仓库"));
                    sheet->setDepotId(1);
                    sheet->ReadAll();
                    return 1;
                },
                [this] {
                    sheet->Spread().SetText(1, stock::frmCheckRpt::ColFact, QStringLiteral("6"));
                    emit sheet->spdList->Change(stock::frmCheckRpt::ColFact, 1);
                },
                [this] { sheet->cmdExport_Click(); },
                [this] {
                    return sheet->lblFiscMonth->text() + QLatin1Char('/') +
                           sheet->Spread().GetText(1, stock::frmCheckRpt::ColFact);
                },
                "Select intCurrYear||'/'||intCurrMont||'/'||(Select count(*) From tb_Bill_In Where intTranType=4)||'/'||"
                "(Select count(*) From tb_Bill_Out Where intTranType=5) From tb_sys_Depot Where ID=?"};
    }
    // 盘点校对表's 保存草稿 of the count typed.
    Holder stockTakeDraft() {
        Holder h = stockTake();
        h.save = [this] { sheet->cmdSave_Click(); };
        h.stored = "Select group_concat(printf('%g',dblQuanFact)) From tb_Part_IOS Where lngDepoId=?";
        return h;
    }
    // The 6 counted saved as a draft: nothing typed stands on the sheet.
    Holder stockTakeSaved() {
        Holder h = stockTake();
        h.edit = [this] {
            sheet->Spread().SetText(1, stock::frmCheckRpt::ColFact, QStringLiteral("6"));
            emit sheet->spdList->Change(stock::frmCheckRpt::ColFact, 1);
            m_script.answer(1);
            sheet->cmdSave_Click();
        };
        return h;
    }
    // 生成单据 as the bills' lines store it; shown: the book beside the count.
    Holder stockTakeLines() {
        Holder h = stockTake();
        h.shown = [this] {
            return sheet->lblFiscMonth->text() + u'/' + sheet->Spread().GetText(1, stock::frmCheckRpt::ColBook) + u'/' +
                   sheet->Spread().GetText(1, stock::frmCheckRpt::ColFact);
        };
        h.stored = "Select ifnull((Select group_concat(printf('%g',l.dblAmount)||'x'||printf('%.4f',l.curPrice)||'='||"
                   "printf('%.4f',l.curSum)||'/'||printf('%.4f',b.curPaySum)) From tb_Bill_InList l Join tb_Bill_In b On "
                   "b.ID=l.lngBillId Where b.intTranType=4),'')||'/'||(Select count(*) From tb_Bill_OutList) "
                   "From tb_sys_Depot Where ID=?";
        return h;
    }
    // A repair issue of three of the four air filters in stock, unaudited,
    // in its list (维修领料) with the bill current.
    Holder issueListed() {
        Holder h = billListed(3);
        h.open = [this] {
            countedPart();
            const int partId = lastId(QStringLiteral("tb_dict_part"));
            const int order = addOrder(QStringLiteral("RO2026120002"), 20);
            // The bill and its line as one write: its total is its line's.
            int id = 0;
            s_db->together([&] {
                s_db->exec(QStringLiteral("Insert Into tb_Bill_Out(intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,"
                                          "dtmChecDate,strChecker,intState,lngDepotId,strSelfName,lngBuddId,strBuddName,"
                                          "curPaySum,curCostSum,curTaxSum) Values(3,3,'CK2026120001','2026-12-10','2026-12-10','','',"
                                          "1,1,'主仓库',?,'RO2026120002',90,60,0)"),
                           {qv::Variant(order)});
                id = lastId(QStringLiteral("tb_Bill_Out"));
                s_db->exec(QStringLiteral("Insert Into tb_Bill_OutList(lngBillId,lngPartId,lngSerial,strPartCode,strPartName,"
                                          "strUnit,strShelf,dblAmount,curPrice,curSum,curCostPric,curTaxSum) "
                                          "Values(?,?,1,'P-7','空气滤','个','B1',3,30,90,20,0)"),
                           {qv::Variant(id), qv::Variant(partId)});
            });
            listBills(3);
            return id;
        };
        h.stored = "Select intState||'/'||strChecker||'/'||(Select printf('%g',dblQuanLeft) From tb_Part_StorStru "
                   "Where lngDepoID=h.lngDepotId) From tb_Bill_Out h Where ID=?";
        return h;
    }
    // The receipt with three lines; typed: its second line deleted. Shown
    // and stored: the line numbers.
    Holder billLines() {
        Holder h = billDetail();
        h.open = [this] {
            const int id = receiptBill();
            // The lines and the bill's totals with them, as one write.
            s_db->together([&] {
                for (int serial : {2, 3})
                    s_db->exec(QStringLiteral("Insert Into tb_Bill_InList(lngBillId,lngPartId,lngSerial,strPartCode,"
                                              "strPartName,strUnit,strShelf,dblAmount,curPrice,curSum,curCostPric,curTaxSum) "
                                              "Select lngBillId,lngPartId,?,strPartCode,strPartName,strUnit,strShelf,?,10,?,10,0 "
                                              "From tb_Bill_InList Where lngBillId=? And lngSerial=1"),
                               {qv::Variant(serial), qv::Variant(serial), qv::Variant(serial * 10), qv::Variant(id)});
                s_db->exec(QStringLiteral("Update tb_Bill_In Set curPaySum=70,curCostSum=70 Where ID=?"), {qv::Variant(id)});
            });
            return openBill(id);
        };
        h.edit = [this] {
            bill->DetaFace().clsSpread().GotoCell(2, 4);
            bill->tbrDetail_ButtonClick(bill->btnDelete);
        };
        h.shown = [this] {
            clsSpread& s = bill->DetaFace().clsSpread();
            QStringList shown;
            for (int row = 1; row < bill->DetaFace().EditRows(); ++row)
                shown << s.GetText(row, 2) + u':' + s.GetText(row, 11);
            return shown.join(u',');
        };
        h.stored = "Select group_concat(a) From (Select lngSerial||':'||printf('%g',dblAmount) a From tb_Bill_InList "
                   "Where lngBillId=? Order By lngSerial,ID)";
        return h;
    }
    // 用户权限设置 with one right unticked here: the first shown.
    Holder userRightsOne() {
        Holder h = userRights();
        h.edit = [this] {
            rights->spread()->SetValue(1, 5, qv::Variant(false));
            emit rights->spread()->spdMain()->Change(5, 1);
        };
        h.stored = "Select (Select count(*) From tb_sys_userright Where lngUserId=u.ID And blnEnabled<>0)||'/'||"
                   "(Select blnEnabled From tb_sys_userright Where lngUserId=u.ID Order By intSerial Limit 1) "
                   "From tb_sys_user u Where ID=?";
        return h;
    }

    // The receipt in its detail window.
    int openBill(int id) {
        bill.reset(static_cast<frmBillDeta*>(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr)));
        bill->setProperty("BillStyle", 1);
        bill->setProperty("IdBill", id);
        bill->show();
        return id;
    }
    // A receipt of two spark plugs in its detail window, unaudited.
    Holder billDetail() {
        return {[this] { return openBill(receiptBill()); },
                [this] {
                    bill->DetaFace().clsSpread().SetText(1, 11, QStringLiteral("5"));
                    emit bill->spdDeta->Change(11, 1);
                },
                [this] { bill->btnSave->trigger(); },
                [this] {
                    return QString::fromUtf8(bill->imgAudited->isVisibleTo(bill.get()) ? "已审核/" : "未审核/") +
                           bill->DetaFace().clsSpread().GetText(1, 11) + (bill->isVisible() ? "" : "/关闭");
                },
                "Select intState||'/'||strChecker||'/'||strSeqWater||'/'||(Select group_concat(printf('%g',dblAmount)) "
                "From tb_Bill_InList Where lngBillId=h.ID) From tb_Bill_In h Where ID=?"};
    }
    // 单据属性 of the receipt bill, [编辑]: its remark typed.
    Holder billShapeEdit() {
        return {[this] {
                    const int id = receiptBill();
                    s_db->exec(QStringLiteral("Update tb_Bill_In Set strValue1=(Select strName From tb_sys_user Where ID=1),"
                                              "lngInvoId=(Select min(ID) From tb_sys_invoice),strRemark=Null Where ID=?"),
                               {qv::Variant(id)});
                    shape = std::make_unique<stock::frmBillShape>();
                    shape->Form_Load();
                    shape->setSaveMode(2);
                    shape->setTranType(1);
                    shape->setID(id);
                    return id;
                },
                [this] { shape->txtRemark->setText(QStringLiteral("月底前付款")); },
                [this] { shape->cmdSave_Click(); },
                [this] { return shapeShown(); },
                "Select ifnull(strRemark,'') From tb_Bill_In Where ID=?"};
    }
    // 单据属性-[新增] of a receipt: maker, supplier and invoice kind picked, a remark typed.
    Holder billShapeNew() {
        return {[this] {
                    receiptBill();
                    shape = std::make_unique<stock::frmBillShape>();
                    shape->Form_Load();
                    shape->setTranType(1);
                    shape->setSaveMode(1);
                    return 0;
                },
                [this] {
                    shape->cboMan->setListIndex(0);
                    shape->txtBudd->setText(QStringLiteral("华北配件"));
                    shape->cboInvoice->setListIndex(0);
                    shape->txtRemark->setText(QStringLiteral("月底前付款"));
                },
                [this] { shape->cmdSave_Click(); },
                [this] { return shapeShown(); },
                "Select count(*)||'/'||ifnull(max(strRemark),'') From tb_Bill_In Where ID>?"};
    }
    QString shapeShown() const {
        return shape->cboMan->Text() + u'/' + shape->txtBudd->Text() + u'/' + shape->txtRemark->Text() +
               (shape->result() == QDialog::Accepted ? QStringLiteral("/关闭") : QString());
    }
    // The part editor with the compared columns the parts import changes.
    Holder partImport() {
        Holder h = partEditor();
        h.shown = [this] { return part->txtCode->Text() + QLatin1Char('/') + part->txtRemark->Text(); };
        h.stored = "Select strCode||'/'||ifnull(strRemark,'') From tb_dict_part Where ID=?";
        return h;
    }
    // The stock settings of one part in the main depot.
    Holder stockRow() {
        return {[this] {
                    s_db->exec(QStringLiteral("Delete From tb_Part_StorStru"));
                    s_db->exec(QStringLiteral("Insert Into tb_dict_part(strCode,strName,strUnit,curPrice) "
                                              "Values('P-8','刹车片','套',80)"));
                    // A stock row without its month's ledger row: its editor is what is held here.
                    s_db->execBreaking({QStringLiteral("库存数量与当前月度帐不符")},
                                       QStringLiteral("Insert Into tb_Part_StorStru(lngPartID,lngDepoID,dblQuanLeft,curPricCost,"
                                              "curPricIn,curPricOut,curPricSale,strShelf,strUnit,blnIsUse) "
                                              "Values(?,1,4,10,10,15,20,'A1','套',1)"),
                               {qv::Variant(lastId(QStringLiteral("tb_dict_part")))});
                    const int id = lastId(QStringLiteral("tb_Part_StorStru"));
                    stock = std::make_unique<masterdata::frmEditStorStru>();
                    stock->setID(id);
                    return id;
                },
                [this] { stock->txtShelf->setText(QStringLiteral("B9")); },
                [this] { stock->cmdSave_Click(); },
                [this] { return stock->txtInPrice->Text() + QLatin1Char('/') + stock->txtShelf->Text(); },
                "Select printf('%g',curPricIn)||'/'||strShelf||'/'||printf('%g',dblQuanLeft) From tb_Part_StorStru "
                "Where ID=?"};
    }
    // The depot list's row editor on the main depot.
    Holder depotEditor() {
        return {[this] {
                    s_db->exec(QStringLiteral("Update tb_sys_Depot Set strMaster='王库管',strRemark=Null Where ID=1"));
                    depots = std::make_unique<masterdata::frmSetup>();
                    depots->setSetupType(8);
                    for (int row = 1; row <= depots->spread()->MaxRows(); ++row)
                        if (qv::CLng(depots->spread()->GetDouble(row, 1)) == 1) depots->spread()->GotoRow(row);
                    depots->editor()->setID(1);
                    return 1;
                },
                [this] { depots->editor()->txt(7)->setText(QStringLiteral("东区")); },
                [this] { depots->editor()->cmdSave_Click(); },
                [this] { return depots->editor()->txt(2)->Text() + QLatin1Char('/') + depots->editor()->txt(7)->Text(); },
                "Select strMaster||'/'||ifnull(strRemark,'') From tb_sys_Depot Where ID=?"};
    }
    // The depot list read before another editor's save; its 修改 opens the
    // editor on the row as the list shows it, and the clerk types there.
    Holder depotListed() {
        Holder h = depotEditor();
        h.open = [this] {
            s_db->exec(QStringLiteral("Update tb_sys_Depot Set strMaster='王库管',strRemark=Null Where ID=1"));
            depots = std::make_unique<masterdata::frmSetup>();
            depots->setSetupType(8);
            for (int row = 1; row <= depots->spread()->MaxRows(); ++row)
                if (qv::CLng(depots->spread()->GetDouble(row, 1)) == 1) depots->spread()->GotoRow(row);
            return 1;
        };
        h.save = [this] {
            depots->editor()->setID(1);
            depots->editor()->txt(7)->setText(QStringLiteral("东区"));
            depots->editor()->cmdSave_Click();
        };
        return h;
    }
    // The stock row's editor, with the sale price among what it shows.
    Holder stockRowSale() {
        Holder h = stockRow();
        h.shown = [this] { return stock->txtSalePrice->Text() + QLatin1Char('/') + stock->txtShelf->Text(); };
        h.stored = "Select printf('%g',curPricSale)||'/'||strShelf From tb_Part_StorStru Where ID=?";
        return h;
    }
    // A follow-up visit opened from the follow-up list, as its 修改 opens it.
    Holder visitEditor() {
        return {[this] {
                    s_db->exec(QStringLiteral("Delete From tb_client_revisit"));
                    s_db->exec(QStringLiteral("Delete From tb_Financy_Sett"));
                    const int order = addOrder(QStringLiteral("RO2026120009"), 40);
                    s_db->exec(QStringLiteral("Insert Into tb_Financy_Sett(work_Main_ID,strSettType,dtmSettTime,strCustom) "
                                              "Values(?,'维修结算','2026-12-12 10:00:00','张三')"),
                               {qv::Variant(order)});
                    s_db->exec(QStringLiteral("Insert Into tb_client_revisit(lngClientID,strVisitor,strVisitType,"
                                              "dtmVisitTime,strPhone,strContent,strRemark) "
                                              "Values(?,'王回访','电话回访','2026-12-12','010-1','车况良好',Null)"),
                               {qv::Variant(order)});
                    const int id = lastId(QStringLiteral("tb_client_revisit"));
                    visits = std::make_unique<frmRevisit>();
                    visits->Form_Load();
                    visits->cmdSearch_Click();
                    visits->ReadAllOrders();
                    visits->m_cSpdRevist->GotoRow(1);
                    visit = new frmEditRevisit(visits.get());
                    visit->Form_Load();
                    visit->setClientID(order);
                    visit->setRevisitID(id);
                    return id;
                },
                [this] { visit->txtRemark->setText(QStringLiteral("再访")); },
                [this] { visit->cmdSave_Click(); },
                [this] { return visit->txtContent->Text() + QLatin1Char('/') + visit->txtRemark->Text(); },
                "Select strContent||'/'||ifnull(strRemark,'') From tb_client_revisit Where ID=?"};
    }

    QString stored(const Holder& h, int id) {
        return value(QString::fromUtf8(h.stored), {qv::Variant(id)}).toTextOrEmpty();
    }

    std::unique_ptr<workshop::frmAssignWorker> assignment;
    std::unique_ptr<workshop::frmAssignEdit> editor;
    std::unique_ptr<workshop::frmSettlement> settlement;
    std::unique_ptr<workshop::frmPay> cashier;
    std::unique_ptr<masterdata::frmEditPart> part;
    std::unique_ptr<shell::frmSystemConfig> config;
    std::unique_ptr<shell::frmEditUser> user;
    std::unique_ptr<masterdata::frmEditOwner> owner;
    std::unique_ptr<shell::frmUserRight> rights;
    std::unique_ptr<frmBillDeta> bill;
    std::unique_ptr<stock::frmBillShape> shape;
    std::unique_ptr<stock::frmBillList> list;
    std::unique_ptr<stock::frmMonthCheck> closing;
    std::unique_ptr<stock::frmCheckRpt> sheet;
    std::unique_ptr<masterdata::frmEditStorStru> stock;
    std::unique_ptr<masterdata::frmSetup> depots;
    std::unique_ptr<frmRevisit> visits;
    frmEditRevisit* visit = nullptr;   // the list's child
    int listedUser = 0;                 // the user the rights window's tree lists
};

TEST_F(SaveOverStored, TheLaterStepStaysAndTheWindowShowsItOrKeepsWhatWasTyped) {
    enum Kind { Reception, Estimate, EstimateDelete, EstimateConvert, Dispatch, Settling, Cancelling, Correcting, Paying, HandingOver, Part,
                Settings, User,
                Bill, PartImport, StockRow, Depot, Visit, DepotListed, StockRowSale, SettingsTyped, Customer, Rights,
                DispatchRework, DispatchDelete, DispatchEdit, DispatchEditor, ReceptionMove, ReceptionDelete,
                BillListDelete, BillListAudit, BillDetailAudit, MonthEndGoOn, MonthEndStart, StockTake, RightsOne,
                StockTakeDraft, StockTakeLines, IssueListAudit, BillLines, ReceptionLines, UserListed, SettlingSum,
                SettlingChosenType, StockTakeSaved };
    // The audit as the bill list stamps a bill; the parts import's mark on a
    // part whose number a workbook row takes, and the part it brings in
    // under that number.
    const char* const audit = "Update tb_Bill_In Set intState=2,dtmChecDate='2026-12-12',strChecker='王会计',"
                              "intNowYear=2026,intNowMont=12 Where ID=?";
    const char* const importMark = "Update tb_dict_part Set strCode='导入生成' Where strcode<>'导入生成' And "
                                   "strcode=(Select strCode From tb_dict_part Where ID=?)";
    // The main depot's December carried over to January by another program.
    const char* const carried = "Update tb_sys_Depot Set intCurrYear=2027,intCurrMont=1 Where ID=1;"
                                "Insert Into tb_Part_IOS(lngDepoId,lngPartID,intCurrYear,intCurrMonth,dblQuanInit,"
                                "dblQuanLeft,dblQuanFact,intAmouCostLeft) Select lngDepoId,lngPartID,2027,1,dblQuanLeft,"
                                "dblQuanLeft,dblQuanLeft,intAmouCostLeft From tb_Part_IOS Where lngDepoId=1 And "
                                "intCurrYear=2026 And intCurrMonth=12";
    // A receipt audited elsewhere raised the counted part's book to 5; the
    // stock-take's closing box.
    const char* const bookMoved = "Update tb_Part_IOS Set dblQuanLeft=5 Where lngDepoId=?";
    const char* const exported = "导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。";
    // An audit's own refusal of a bill audited while its question was up.
    const char* const auditedMeanwhile = "本单据已经审核，您不能再次审核！";
    const char* const importNew = "Update tb_dict_part Set strCode='导入生成' Where ID=?;"
                                  "Insert Into tb_dict_part(strCode,strName,strUnit,curPrice) Values('P1','机油滤芯','个',35)";
    // Another copy of the program adds to the labour line of the order (of
    // the settlement shown) an hour: 返工, 附加工时, 竣工 there.
    const char* const hoursAdded = "Update tb_Work_Item Set dblAddTime=1.5 Where work_main_ID=?";
    // A settled order's lines take no change from any command (the database
    // refuses it); written around that rule, as another tool might, the
    // window's own compare still finds it.
    const char* const settledHoursAdded =
        "Update tb_Work_Main Set intStatus=-intStatus Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?);"
        "Update tb_Work_Item Set dblAddTime=1.5 Where work_main_ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?);"
        "Update tb_Work_Main Set intStatus=-intStatus Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?)";
    constexpr int Yes = 6;
    const struct {
        const char* label;
        Kind holder;
        const char* step;      // run elsewhere, with ? the record's id (statements apart by ;)
        bool edited;
        const char* after;     // stored after the window's save: the step's state
        int style;             // the box the save shows (0: none, the save went through)
        const char* shows;     // what the window shows after it
        int asks = 0;          // questions the command asks before it writes, answered yes
        // Asked whether to read the record again (36), the clerk's answer:
        // 否 keeps what was typed (then the same command again, nothing more
        // typed, stores again: what was typed over the stored record), 是
        // shows the stored record (the command again writes nothing new).
        const char* again = nullptr;   // nullptr: the same as after
        int answer = 7;
        // The step runs while the command's first question is up (answered
        // yes), not before the command: the command looks again with the
        // write lock held.
        bool whileAsked = false;
        // A second step elsewhere after the first answer: the next save
        // meets it and asks again, answered 否 too; the save after that
        // stores `again`.
        const char* second = nullptr;
        const char* words = nullptr;   // the box's words, where they are the point
    } cases[] = {
        {"竣工, nothing typed", Reception, "Update tb_Work_Main Set intStatus=30 Where ID=?", false, "30/", 64,
         "维修状态：竣工/"},
        // Kept over a status that takes no edits: the window goes on in it.
        {"竣工, typed", Reception, "Update tb_Work_Main Set intStatus=30 Where ID=?", true, "30/", 36,
         "维修状态：竣工/客户要求加急"},
        {"竣工, typed, read again", Reception, "Update tb_Work_Main Set intStatus=30 Where ID=?", true, "30/", 36,
         "维修状态：竣工/", 0, nullptr, Yes},
        {"结算, nothing typed", Reception, "Update tb_Work_Main Set intStatus=40 Where ID=?", false, "40/", 64,
         "维修状态：结算/"},
        {"交车, typed", Reception, "Update tb_Work_Main Set intStatus=60 Where ID=?", true, "60/", 36,
         "维修状态：交车/客户要求加急"},
        {"返工 elsewhere, typed", Reception, "Update tb_Work_Main Set intStatus=10 Where ID=?", true, "10/", 36,
         "维修状态：诊断/客户要求加急", 0, "10/客户要求加急"},
        {"another clerk's edit, typed", Reception, "Update tb_Work_Main Set strRemark='车主来电' Where ID=?", true,
         "20/车主来电", 36, "维修状态：在修/客户要求加急", 0, "20/客户要求加急"},
        {"another clerk's edit, nothing typed", Reception,
         "Update tb_Work_Main Set strRemark='车主来电' Where ID=?", false, "20/车主来电", 64, "维修状态：在修/车主来电"},
        {"deleted, typed", Reception, "Delete From tb_Work_Main Where ID=?", true, "", 48, "/"},
        // 转委托书: the order taken in for the car at a later reading.
        {"维修估价 after 转委托书, nothing typed", Estimate,
         "Update tb_client_auto Set lngMileage=12000 Where strLisence='京B55555'", false, "12000/", 64, "12000/"},
        {"维修估价 after 转委托书, typed", Estimate,
         "Update tb_client_auto Set lngMileage=12000 Where strLisence='京B55555'", true, "12000/", 36,
         "12000/客户自带机油", 0, "12000/客户自带机油"},
        {"维修估价 deleted elsewhere, nothing typed", Estimate, "Delete From tb_value_main Where ID=?", false, "", 48,
         "0/"},
        {"维修估价 deleted elsewhere, typed", Estimate, "Delete From tb_value_main Where ID=?", true, "", 48, "0/"},
        // Moved on elsewhere: said before the command's question, which is
        // not asked.
        {"维修估价 edited elsewhere, then deleted here", EstimateDelete,
         "Update tb_value_main Set strRemark='车主来电' Where ID=?", false, "5000/车主来电", 64, "5000/车主来电"},
        {"维修估价 edited elsewhere, then 转任务委托书 here", EstimateConvert,
         "Update tb_value_main Set strRemark='车主来电' Where ID=?", false, "5000/车主来电", 64, "5000/车主来电"},
        // 工时分配 in repair (竣工, 删除, 修改), finished (返工), and the
        // editor open: the order's state reached elsewhere meanwhile.
        {"工时分配 竣工 over 竣工 elsewhere", Dispatch, "Update tb_Work_Main Set intStatus=30 Where ID=?", false,
         "30//W7:1", 64, "返工(&R)+++"},
        {"工时分配 over 结算, then 竣工 there", Dispatch, "Update tb_Work_Main Set intStatus=40 Where ID=?", false,
         "40//W7:1", 64, "竣工(&F)---"},
        {"工时分配 竣工 over 交车", Dispatch, "Update tb_Work_Main Set intStatus=60 Where ID=?", false, "60//W7:1", 64,
         "竣工(&F)---"},
        {"工时分配 over another clerk's edit, then 竣工 there", Dispatch,
         "Update tb_Work_Main Set strRemark='车主来电' Where ID=?", false, "20/车主来电/W7:1", 64, "竣工(&F)+++"},
        {"工时分配 返工 over 返工 elsewhere", DispatchRework, "Update tb_Work_Main Set intStatus=20 Where ID=?", false,
         "20//W7:1", 64, "竣工(&F)+++"},
        {"工时分配 返工 over 结算", DispatchRework, "Update tb_Work_Main Set intStatus=40 Where ID=?", false, "40//W7:1",
         64, "返工(&R)---"},
        {"工时分配 返工 over 交车", DispatchRework, "Update tb_Work_Main Set intStatus=60 Where ID=?", false, "60//W7:1",
         64, "返工(&R)---"},
        // Finished, the hours still change; the window follows the status.
        {"工时分配 删除 over 竣工 elsewhere", DispatchDelete, "Update tb_Work_Main Set intStatus=30 Where ID=?", false,
         "30//", 0, "返工(&R)+++", 1},
        {"工时分配 删除 over 结算", DispatchDelete, "Update tb_Work_Main Set intStatus=40 Where ID=?", false, "40//W7:1",
         64, "竣工(&F)---"},
        {"工时分配 删除 over 交车", DispatchDelete, "Update tb_Work_Main Set intStatus=60 Where ID=?", false, "60//W7:1",
         64, "竣工(&F)---"},
        {"工时分配 修改 over 竣工 elsewhere", DispatchEdit, "Update tb_Work_Main Set intStatus=30 Where ID=?", false,
         "30//W7:0.5", 0, "返工(&R)+++"},
        {"工时分配 修改 over 结算", DispatchEdit, "Update tb_Work_Main Set intStatus=40 Where ID=?", false, "40//W7:1", 64,
         "竣工(&F)---"},
        {"工时分配 修改 over 交车", DispatchEdit, "Update tb_Work_Main Set intStatus=60 Where ID=?", false, "60//W7:1", 64,
         "竣工(&F)---"},
        {"编辑派工项目 保存 over 竣工 elsewhere", DispatchEditor, "Update tb_Work_Main Set intStatus=30 Where ID=?", true,
         "30//W7:0.5", 0, "0.50"},
        // The typed hours stay on screen, told not saved.
        {"编辑派工项目 保存 over 交车", DispatchEditor, "Update tb_Work_Main Set intStatus=60 Where ID=?", true,
         "60//W7:1", 48, "0.50"},
        {"编辑派工项目 保存, the order deleted", DispatchEditor, "Delete From tb_Work_Main Where ID=?", true, "", 48,
         "0.50"},
        // Settled elsewhere just as its row is written (a trigger stands in
        // for the other copy): the database's rule refuses the row in its
        // own words, and the window shows the workers as stored: the rows
        // typed could never be saved.
        {"编辑派工项目 保存, the order settled as its row is written", DispatchEditor,
         "Create Trigger refuse_write Before Update On tb_work_worker Begin "
         "Update tb_Work_Main Set intStatus=40 Where ID=new.lngWorkMainId; End",
         true, "20//W7:1", 48, "1.00", 0, nullptr, 7, false, nullptr,
         "委托书RO2026120001已结算，不能再改动它的维修项目、派工、配件和其他费用，请先取消结算。"},
        // 竣工 computes from the order's lines and hours as stored: changed
        // elsewhere, the stored lines are shown, or a shortfall said, and
        // nothing is stored.
        {"工时分配 竣工, a line's hours lowered elsewhere", Dispatch,
         "Update tb_Work_Item Set dblAssiTime=0.5 Where work_main_ID=?", false, "20//W7:1", 64, "竣工(&F)+++"},
        {"编辑派工项目 保存, its line deleted elsewhere", DispatchEditor, "Delete From tb_Work_Item Where work_main_ID=?",
         true, "20//W7:1", 48, "0.50", 0, nullptr, 7, false, nullptr,
         "该记录已被删除，本窗口中的内容是在此之前读取的，没有保存。"},
        {"工时分配 竣工, a line's hours raised while its question is up", Dispatch,
         "Update tb_Work_Item Set dblAssiTime=2 Where work_main_ID=?", false, "20//W7:1", 64, "竣工(&F)+++", 1,
         nullptr, 7, true},
        // The deleted line takes its workers along, one given hours on it
        // elsewhere too (the save's box: 工单信息保存成功。).
        {"业务接待 删除行 of a dispatched line, a worker given hours on it elsewhere", ReceptionLines,
         "Insert Into tb_work_worker(lngWorkMainId,work_item_ID,strWkrCode,strWkrName,dblGetTime) Select work_main_ID,"
         "ID,'W2','周师傅',2 From tb_Work_Item Where work_main_ID=? And intSerial=2",
         true, "20/W1:1.5", 64, "BY01"},
        {"业务接待 竣工 over 竣工 elsewhere", ReceptionMove, "Update tb_Work_Main Set intStatus=30 Where ID=?", false,
         "30/", 64, "维修状态：竣工/"},
        {"业务接待 竣工 over 交车", ReceptionMove, "Update tb_Work_Main Set intStatus=60 Where ID=?", false, "60/", 64,
         "维修状态：交车/"},
        {"业务接待 删除 over 结算", ReceptionDelete, "Update tb_Work_Main Set intStatus=40 Where ID=?", false, "40/", 64,
         "维修状态：结算/"},
        {"维修结算 over 返工, then 结算 there", Settling, "Update tb_Work_Main Set intStatus=20 Where ID=?", false, "20/0",
         64, "结算-"},
        {"维修结算 over a corrected settlement, then 取消结算 there", Cancelling,
         "Update tb_Financy_Sett Set dblSettSum=400,dblWillPay=400 Where ID=?", false, "40/400/0", 64,
         "取消结算++/400.00"},
        // Handed over: neither cancelled nor corrected any more.
        {"维修结算 over 交车, then 取消结算 there", Cancelling,
         "Update tb_Work_Main Set intStatus=60 Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?)", false,
         "60/501.75/0", 64, "取消结算--/501.75"},
        {"维修结算 over a payment, then 取消结算 there", Cancelling,
         "Insert Into tb_financy_pay(lngSettID,strPayNumb,curPaySum) Values(?,'SK2026120001',100)", false,
         "40/501.75/1", 64, "取消结算++/501.75"},
        {"维修结算 修改实收 over another correction", Correcting,
         "Update tb_Financy_Sett Set dblSettSum=480,dblWillPay=480 Where ID=?", true, "40/480/0", 36,
         "取消结算++/480.00", 0, "40/450/0"},
        {"维修结算 修改实收 over 交车", Correcting,
         "Update tb_Work_Main Set intStatus=60 Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?)", false,
         "60/501.75/0", 64, "取消结算--/501.75"},
        {"结算付款 over 取消结算, typed", Paying, "Delete From tb_Financy_Sett Where ID=?", true, "", 48, "0.00/200"},
        // Kept, the receipt is paid against the settlement as stored.
        {"结算付款 over another payment, typed", Paying,
         "Update tb_Financy_Sett Set dblPayed=100,dblWillPay=401.75 Where ID=?", true, "100/0", 36, "401.75/200", 0,
         "300/1"},
        {"结算付款 over 取消结算, then 交车 there", HandingOver, "Delete From tb_Financy_Sett Where ID=?", false, "", 48,
         "0.00/0"},
        {"结算付款 交车 over 交车 elsewhere", HandingOver,
         "Update tb_Work_Main Set intStatus=60 Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?)", false,
         "60/0", 64, "501.75/0"},
        {"the parts import changed the part", Part, "Update tb_dict_part Set curPrice=45 Where ID=?", true, "45/", 36,
         "原厂", 0, "45/原厂"},
        {"another editor's save of the settings", Settings, "Update tb_sys_Main Set strPhone='010-9999' Where ID=?",
         true, "010-9999/", 36, "/010-7777", 0, "010-9999/010-7777"},
        {"five settings typed, 传真 and 负责人 set elsewhere", SettingsTyped,
         "Update tb_sys_Main Set strFax='010-7777',strBoss='王经理' Where ID=?", true,
         "顺达汽修/顺达/北京路1号/010-1234/0.17/010-7777/王经理", 36, "顺达汽车维修/010-7777", 0,
         "顺达汽车维修/顺达汽修/北京路2号/010-5678/0.3333/010-7777/王经理"},
        // Two clashes kept one after the other: what the first kept stays.
        {.label = "five settings typed, 传真 set elsewhere, 否, then 负责人 set elsewhere, 否",
         .holder = SettingsTyped,
         .step = "Update tb_sys_Main Set strFax='010-7777' Where ID=?",
         .edited = true,
         .after = "顺达汽修/顺达/北京路1号/010-1234/0.17/010-7777/",
         .style = 36,
         .shows = "顺达汽车维修/010-7777",
         .again = "顺达汽车维修/顺达汽修/北京路2号/010-5678/0.3333/010-7777/王经理",
         .second = "Update tb_sys_Main Set strBoss='王经理' Where ID=?"},
        {"five settings typed, 传真 and 负责人 set elsewhere, read again", SettingsTyped,
         "Update tb_sys_Main Set strFax='010-7777',strBoss='王经理' Where ID=?", true,
         "顺达汽修/顺达/北京路1号/010-1234/0.17/010-7777/王经理", 36, "顺达汽修/010-7777", 0, nullptr, Yes},
        // 用户信息 opened from a tree read before the user was deleted elsewhere.
        {"用户信息 确定, the user deleted elsewhere before it opened", UserListed,
         "Delete From tb_sys_user Where ID=?;Delete From tb_sys_userright Where lngUserId=?", false, "", 48,
         "张三/前台"},
        {"another editor's save of the user", User, "Update tb_sys_user Set strName='张三丰' Where ID=?", true,
         "张三丰/", 36, "张三丰/前台", 0, "张三丰/前台"},
        // The boxes not typed in show the stored customer under the typed phone.
        {"客户信息编辑, the address changed elsewhere, typed", Customer,
         "Update tb_client_owner Set strAddress='上海' Where ID=?", true, "010-1/上海", 36, "13900000000/上海", 0,
         "13900000000/上海"},
        {"客户信息编辑, the address changed elsewhere, typed, read again", Customer,
         "Update tb_client_owner Set strAddress='上海' Where ID=?", true, "010-1/上海", 36, "010-1/上海", 0, nullptr,
         Yes},
        // 全部取消 over a right whose description another editor changed.
        {"用户权限设置, one right changed elsewhere", Rights,
         "Update tb_sys_userright Set strDesc='仅查询' Where ID=(Select max(ID) From tb_sys_userright "
         "Where lngUserId=?)",
         true, "59/仅查询", 36, "0", 0, "0/仅查询"},
        {"用户权限设置, one right changed elsewhere, read again", Rights,
         "Update tb_sys_userright Set strDesc='仅查询' Where ID=(Select max(ID) From tb_sys_userright "
         "Where lngUserId=?)",
         true, "59/仅查询", 36, "59", 0, nullptr, Yes},
        // Stock and master data.
        {"配件单据明细, 审核 elsewhere, nothing typed", Bill, audit, false, "2/王会计/RK2026120001/2", 64, "已审核/2"},
        // An audit is a later step: kept on screen, the lines are never written.
        {"配件单据明细, 审核 elsewhere, typed", Bill, audit, true, "2/王会计/RK2026120001/2", 36, "未审核/5"},
        {"配件单据明细, the bill deleted elsewhere, typed", Bill, "Delete From tb_Bill_In Where ID=?", true, "", 48,
         "未审核/5/关闭"},
        {"配件单据明细, the bill deleted elsewhere, nothing typed", Bill, "Delete From tb_Bill_In Where ID=?", false, "",
         48, "未审核/2/关闭"},
        {"the parts import numbers the open part 导入生成, nothing typed", PartImport, importMark, false, "导入生成/", 64,
         "导入生成/"},
        {"the parts import numbers the open part 导入生成, typed", PartImport, importMark, true, "导入生成/", 36,
         "导入生成/原厂", 0, "导入生成/原厂"},
        // The number taken by the new part is not the clerk's: the clash
        // comes first and alone.
        {"the parts import brings a new part under the open part's number, typed", PartImport, importNew, true,
         "导入生成/", 36, "导入生成/原厂", 0, "导入生成/原厂"},
        {"a receipt's audit moved the open stock row's purchase price, typed", StockRow,
         "Update tb_Part_StorStru Set curPricIn=12,dblQuanLeft=dblQuanLeft+5 Where ID=?", true, "12/A1/9", 36,
         "12.00/B9", 0, "12/B9/9"},
        {"only the open stock row's quantity moved, typed", StockRow,
         "Update tb_Part_StorStru Set dblQuanLeft=dblQuanLeft+5 Where ID=?", true, "10/B9/9", 0, "10.00/B9"},
        {"another editor's save of the depot, typed", Depot, "Update tb_sys_Depot Set strMaster='刘主管' Where ID=?",
         true, "刘主管/", 36, "刘主管/东区", 0, "刘主管/东区"},
        {"another editor's save of the depot, nothing typed", Depot,
         "Update tb_sys_Depot Set strMaster='刘主管' Where ID=?", false, "刘主管/", 64, "刘主管/"},
        {"a window that says no more than the record: another clerk's visit edit, typed", Visit,
         "Update tb_client_revisit Set strContent='已回访两次' Where ID=?", true, "已回访两次/", 48, "车况良好/再访"},
        {"the depot list's row moved on before its editor opened, typed there", DepotListed,
         "Update tb_sys_Depot Set strMaster='刘主管' Where ID=?", false, "刘主管/", 36, "刘主管/东区", 0, "刘主管/东区"},
        {"only the open stock row's sale price moved, typed", StockRowSale,
         "Update tb_Part_StorStru Set curPricSale=25 Where ID=?", true, "25/A1", 36, "25.00/B9", 0, "25/B9"},
        // A command that acts in some states only: the stored state is read
        // first, no question comes before a refusal, and the window shows
        // the record as stored after it.
        {"单据列表 删除, 审核 elsewhere", BillListDelete, audit, false, "2/王会计/1/0", 64, "已审核/1"},
        {"单据列表 删除, deleted elsewhere", BillListDelete, "Delete From tb_Bill_In Where ID=?", false, "", 48, "/0"},
        {"单据列表 删除, 审核 elsewhere while its question is up", BillListDelete, audit, false, "2/王会计/1/0", 64,
         "已审核/1", 1, nullptr, 7, true},
        {"单据列表 审核, 审核 elsewhere while its question is up", BillListAudit, audit, false, "2/王会计/1/0", 64,
         "已审核/1", 1, nullptr, 7, true, nullptr, auditedMeanwhile},
        // Asked with the bill's month the depot's open month: carried over
        // meanwhile, the audit is not posted into a month it did not ask about.
        {"单据列表 审核, the month carried over while its question is up", BillListAudit, carried, false, "1//1/0", 48,
         "未审核/1", 1, nullptr, 7, true},
        {"配件单据明细 审核, 审核 elsewhere", BillDetailAudit, audit, false, "2/王会计/0", 64, "已审核/----"},
        {"配件单据明细 审核, 审核 elsewhere while its question is up", BillDetailAudit, audit, false, "2/王会计/0", 64,
         "已审核/----", 1, nullptr, 7, true, nullptr, auditedMeanwhile},
        {"库房月末结转 继续, the month carried over elsewhere", MonthEndGoOn, carried, false, "2027/1/2", 64,
         "1/2027-1/开始(&B)"},
        {"库房月末结转 开始, the month carried over elsewhere", MonthEndStart, carried, false, "2027/1/2", 64,
         "1/2027-1/开始(&B)"},
        {"盘点校对表 生成单据, the month carried over elsewhere", StockTake, carried, false, "2027/1/0/0", 64,
         "2027年 1 月/4"},
        // Kept: the stored month's sheet with the count typed over it; the
        // next 生成单据 makes the bills in that month.
        {"盘点校对表 生成单据, the month carried over elsewhere, counts typed", StockTake, carried, true, "2027/1/0/0",
         36, "2027年 1 月/6", 0, "2027/1/1/0"},
        {"盘点校对表 生成单据, the month carried over while its question is up", StockTake, carried, false,
         "2027/1/0/0", 64, "2027年 1 月/4", 1, nullptr, 7, true},
        // Counts saved as a draft go over the new month's sheet as typed
        // ones do: the carry-over starts its rows at the book, and the
        // closed month's counts are read by nothing.
        {"盘点校对表 生成单据, the month carried over elsewhere, counts saved", StockTakeSaved, carried, true,
         "2027/1/0/0", 36, "2027年 1 月/6", 0, "2027/1/1/0"},
        {"盘点校对表 生成单据, the month carried over while its question is up, counts saved", StockTakeSaved, carried,
         true, "2027/1/0/0", 36, "2027年 1 月/6", 1, "2027/1/1/0", 7, true},
        {"盘点校对表 生成单据, the month carried over elsewhere, counts saved, read again", StockTakeSaved, carried,
         true, "2027/1/0/0", 36, "2027年 1 月/4", 0, nullptr, Yes},
        // The draft goes over the month the sheet is of, compared with the
        // write lock held: carried over, no count lands in the closed month.
        {"盘点校对表 保存草稿, the month carried over elsewhere, counts typed", StockTakeDraft, carried, true, "4,4", 36,
         "2027年 1 月/6", 0, "4,6"},
        {"盘点校对表 保存草稿, the month carried over elsewhere, counts typed, read again", StockTakeDraft, carried, true,
         "4,4", 36, "2027年 1 月/4", 0, nullptr, Yes},
        // A receipt audited elsewhere raised the book to 5 since the sheet
        // was read: no bill is made from the count taken against 4; one box
        // names the part, and the sheet shows the new book beside the count.
        // The bills go at the cost as stored, each line's amount at four
        // decimals, the bill's total as it shows them, to the cent.
        {"盘点校对表 生成单据, the book moved elsewhere", StockTakeLines, bookMoved, true, "/0", 48,
         "2026年 12 月/5/6", 1, nullptr, 7, false, nullptr, nullptr},
        {"盘点校对表 生成单据, the book moved while its question is up", StockTakeLines, bookMoved, true, "/0", 48,
         "2026年 12 月/5/6", 1, nullptr, 7, true, nullptr, nullptr},
        {"盘点校对表 生成单据, the average cost moved to four decimals elsewhere", StockTakeLines,
         "Update tb_Part_StorStru Set curPricCost=363.7633 Where lngDepoID=?", true, "2x363.7633=727.5266/727.5300/0",
         64, "2026年 12 月/4/6", 1, nullptr, 7, false, nullptr, exported},
        // Audited by another copy while its question was up: said as such,
        // before the stock (which that audit took) is looked at.
        {.label = "维修领料 单据列表 审核, 审核 elsewhere while its question is up",
         .holder = IssueListAudit,
         .step = "Update tb_Bill_Out Set intState=2,dtmChecDate='2026-12-12',strChecker='王会计',intNowYear=2026,"
                 "intNowMont=12 Where ID=?;Update tb_Part_StorStru Set dblQuanLeft=dblQuanLeft-3",
         .edited = false,
         .after = "2/王会计/1",
         .style = 64,
         .shows = "已审核/1",
         .asks = 1,
         .whileAsked = true,
         .words = auditedMeanwhile},
        // Saved lines are numbered 1..n, whatever was deleted between them.
        {"配件单据明细, a line deleted; the part's price changed elsewhere", BillLines,
         "Update tb_dict_part Set curPrice=12", true, "1:2,2:3", 0, "1:2,2:3"},
        // A settlement is of the order's lines, fees and type as stored when
        // it is written: changed elsewhere, nothing is stored, one box says
        // so and the window shows the settlement worked out again.
        {"维修结算 结算, the line's hours changed elsewhere", SettlingSum, hoursAdded, false, "30/", 48, "结算+/112.70"},
        {"维修结算 结算, the line's hours changed while its question is up", SettlingSum, hoursAdded, false, "30/", 48,
         "结算+/112.70", 1, nullptr, 7, true},
        {"维修结算 结算, the type's labour fee rate changed elsewhere", SettlingSum,
         "Update tb_sys_settType Set dblTimeRate=0.2 Where ID=1", false, "30/", 48, "结算+/82.20"},
        {"维修结算 结算, the type's labour fee rate changed while its question is up", SettlingSum,
         "Update tb_sys_settType Set dblTimeRate=0.2 Where ID=1", false, "30/", 48, "结算+/82.20", 1, nullptr, 7, true},
        {"维修结算 结算 under a type chosen in the window, its labour fee rate changed elsewhere", SettlingChosenType,
         "Update tb_sys_settType Set dblTimeRate=0.2 Where ID=2", false, "30/", 48, "保险结算/结算+/123.07"},
        {"维修结算 结算 under a type chosen in the window, its labour fee rate changed while its question is up",
         SettlingChosenType, "Update tb_sys_settType Set dblTimeRate=0.2 Where ID=2", false, "30/", 48,
         "保险结算/结算+/123.07", 1, nullptr, 7, true},
        {"维修结算 结算, the part's quantity changed while its question is up", SettlingSum,
         "Update tb_Work_Part Set dblAmount=3,curSum=36 Where lngWorkMainID=?", false, "30/", 48, "结算+/90.30", 1,
         nullptr, 7, true},
        // A saved settlement is corrected, paid and handed over as shown, of
        // the order as shown.
        {"维修结算 修改实收, the order's hours changed elsewhere", Correcting, settledHoursAdded, false, "40/501.75/0", 48,
         "取消结算++/501.75"},
        {"维修结算 修改实收, the order's hours changed while its question is up", Correcting, settledHoursAdded, false,
         "40/501.75/0", 48, "取消结算++/501.75", 1, nullptr, 7, true},
        {"结算付款 保存, the order's hours changed elsewhere, typed", Paying, settledHoursAdded, true, "0/0", 48,
         "501.75/200"},
        {"结算付款 交车, the order's hours changed elsewhere", HandingOver, settledHoursAdded, false, "40/0", 48,
         "501.75/0"},
        {"结算付款 交车, the order's hours changed while its question is up", HandingOver, settledHoursAdded, false,
         "40/0", 48, "501.75/0", 1, nullptr, 7, true},
        // The save goes through (its box: 保存成功。) and shows every right as stored.
        {"用户权限设置, one right unticked here, another by another program", RightsOne,
         "Update tb_sys_userright Set blnEnabled=0 Where ID=(Select max(ID) From tb_sys_userright Where lngUserId=?)",
         true, "57/0", 64, "57"},
        // Kept: the typed right stays unticked, the others show as stored.
        {"用户权限设置, the typed right's description and another right changed elsewhere", RightsOne,
         "Update tb_sys_userright Set strDesc='仅查询' Where ID=(Select ID From tb_sys_userright "
         "Where lngUserId=? Order By intSerial Limit 1);Update tb_sys_userright Set blnEnabled=0 Where ID=(Select max(ID) From tb_sys_userright "
         "Where lngUserId=?)",
         true, "58/1", 36, "57", 0, "57/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        window.reset();
        est.reset();
        assignment.reset();
        editor.reset();
        settlement.reset();
        cashier.reset();
        part.reset();
        config.reset();
        user.reset();
        owner.reset();
        rights.reset();
        bill.reset();
        shape.reset();
        stock.reset();
        depots.reset();
        visits.reset();
        list.reset();
        closing.reset();
        sheet.reset();
        // The previous row's refusal ends with its action.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        s_db->exec(QStringLiteral("Drop Trigger If Exists refuse_write"));
        EmptyTables(*s_db, {"tb_Work_Main", "tb_value_main", "tb_client_owner", "tb_Bill_In", "tb_Bill_Out",
                            "tb_dict_part"});
        s_db->exec(QStringLiteral("Update tb_sys_settType Set dblTimeRate=iif(ID=1,0.1,0.035)"));
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID<>1"));
        s_db->exec(QStringLiteral("Update tb_sys_Main Set strClieName='顺达汽修',strShorName='顺达',strAddress='北京路1号',"
                                  "strPhone='010-1234',strFax=Null,strBoss=Null,dblTaxRati=0.17 Where ID=1"));
        const std::function<Holder()> holders[] = {
            [this] { return reception(); }, [this] { return estimate(); },  [this] { return estimateDelete(); },
            [this] { return estimateConvert(); },
            [this] { return dispatch(); },  [this] { return settling(); },  [this] { return cancelling(); },
            [this] { return correcting(); },
            [this] { return paying(); },    [this] { return handingOver(); }, [this] { return partEditor(); },
            [this] { return settings(); },  [this] { return userEditor(); }, [this] { return billDetail(); },
            [this] { return partImport(); }, [this] { return stockRow(); }, [this] { return depotEditor(); },
            [this] { return visitEditor(); }, [this] { return depotListed(); }, [this] { return stockRowSale(); },
            [this] { return settingsTyped(); }, [this] { return customerEditor(); }, [this] { return userRights(); },
            [this] { return dispatch(30); }, [this] { return dispatchDelete(); }, [this] { return dispatchEdit(); },
            [this] { return dispatchEditor(); }, [this] { return receptionMove(); }, [this] { return receptionDelete(); },
            [this] { return billListed(4); }, [this] { return billListed(3); }, [this] { return billDetailAudit(); },
            [this] { return monthEnd(true); }, [this] { return monthEnd(false); }, [this] { return stockTake(); },
            [this] { return userRightsOne(); }, [this] { return stockTakeDraft(); },
            [this] { return stockTakeLines(); }, [this] { return issueListed(); }, [this] { return billLines(); },
            [this] { return receptionLines(); }, [this] { return userListed(); }, [this] { return settlingSum(); },
            [this] { return settlingChosenType(); }, [this] { return stockTakeSaved(); }};
        const Holder h = holders[c.holder]();
        const int id = h.open();
        if (c.edited) h.edit();
        const auto stepElsewhere = [&] {
            // A trigger is one statement, its body's semicolons and all.
            const QString steps = QString::fromUtf8(c.step);
            // The step is one write of another program, which leaves what
            // these rules refuse: named for its rows alone.
            QStringList breaks;
            if (steps == QString::fromUtf8(audit)) breaks << QStringLiteral("月度帐与已审核单据不符");   // no ledger moved
            else if (steps == QLatin1String(carried))   // the closed month's report left as it was
                breaks << QStringLiteral("月度进销存报表期末不等于期初加入减出");
            else if (steps == QLatin1String(bookMoved))   // the ledger's closing alone, away from the stock row
                breaks << QStringLiteral("月度帐期末数量不等于期初加入减出") << QStringLiteral("库存数量与当前月度帐不符");
            else if (steps.startsWith(QLatin1String("Update tb_Bill_Out Set intState=2")))   // the stock moved, not the ledger
                breaks << QStringLiteral("月度帐与已审核单据不符") << QStringLiteral("库存数量与当前月度帐不符");
            else if (steps.startsWith(QLatin1String("Update tb_Work_Main Set intStatus=40")))   // no settlement
                breaks << QStringLiteral("已结算委托书无结算单");
            else if (steps.startsWith(QLatin1String("Delete From tb_Work_Main")))   // its lines left
                breaks << QStringLiteral("记录所指的条目不存在 tb_Work_Item.work_main_ID → tb_Work_Main")
                       << QStringLiteral("记录所指的条目不存在 tb_work_worker.lngWorkMainId → tb_Work_Main");
            else if (steps.startsWith(QLatin1String("Delete From tb_Work_Item")))   // its workers left
                breaks << QStringLiteral("记录所指的条目不存在 tb_work_worker.work_item_ID → tb_Work_Item");
            else if (steps.startsWith(QLatin1String("Delete From tb_Bill_In ")))   // its lines left
                breaks << QStringLiteral("记录所指的条目不存在 tb_Bill_InList.lngBillId → tb_Bill_In");
            else if (steps.startsWith(QLatin1String("Insert Into tb_financy_pay")))   // the settlement's sums not moved
                breaks << QStringLiteral("欠款多于结算金额减已收款") << QStringLiteral("已付金额不等于付款单合计");
            s_db->together([&] {
                for (const QString& step : steps.startsWith(QStringLiteral("Create Trigger")) ? QStringList{steps}
                                                                                             : steps.split(u';'))
                    EXPECT_GE(s_db->exec(step, step.contains(u'?') ? vkStore::Params{qv::Variant(id)} : vkStore::Params{}),
                              0)
                        << "the step elsewhere";
            }, breaks);
        };
        if (!c.whileAsked) stepElsewhere();
        m_script.clear();
        for (int i = 0; i < c.asks; ++i) m_script.answer(6);
        m_script.answer(c.answer);   // asked whether to read it again
        if (c.whileAsked) m_script.whileShown([&](const qv::test::MessageBoxCall&) { stepElsewhere(); });
        h.save();
        EXPECT_EQ(stored(h, id).toStdString(), c.after);
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        if (c.style == 0) {
            // Written: the command's own questions only.
            EXPECT_EQ(said.size(), c.asks) << said.join(u'|').toStdString();
            EXPECT_EQ(h.shown().toStdString(), c.shows);
            continue;
        }
        // One box: the clash, before any other check.
        EXPECT_EQ(said.size(), c.asks + 1) << said.join(u'|').toStdString();
        if (said.size() != c.asks + 1) continue;
        EXPECT_EQ(m_script.calls()[c.asks].style, c.style) << m_script.calls()[c.asks].message.toStdString();
        if (c.words) {
            EXPECT_EQ(m_script.calls()[c.asks].message.toStdString(), c.words);
        }
        const QString shown = h.shown();
        if (c.holder == Settings) EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.shows))) << shown.toStdString();
        else EXPECT_EQ(shown.toStdString(), c.shows);
        // The same command again, nothing more typed, its questions answered
        // yes: what was kept is stored over the stored record.
        if (c.style == 36) {
            if (c.second) {
                ASSERT_GE(s_db->exec(QString::fromUtf8(c.second), {qv::Variant(id)}), 0) << "the second step elsewhere";
                m_script.clear();
                m_script.answer(7);
                h.save();
                ASSERT_EQ(m_script.calls().size(), 1u) << "the second clash";
                EXPECT_EQ(m_script.calls()[0].style, 36) << m_script.calls()[0].message.toStdString();
            }
            m_script.clear();
            m_script.answer(6).answer(6).answer(6);
            h.save();
            EXPECT_EQ(stored(h, id).toStdString(), c.again ? c.again : c.after)
                << [&] {
                       QStringList again;
                       for (const auto& call : m_script.calls()) again << call.message;
                       return again.join(u'|').toStdString();
                   }();
        }
    }
}

// The worker row's own save, whatever window calls it: the order's state
// is read inside the write, and only an order in repair or finished takes
// hours (an add, a change to half an hour, a delete of W7's row).
TEST_F(SaveOverStored, AWorkersHoursAreWrittenOnlyWhileTheirOrderIsInRepairOrFinished) {
    const auto workers = [](int order) {
        return value(QStringLiteral("Select ifnull(group_concat(strWkrCode||':'||printf('%g',dblGetTime)),'') From "
                                    "(Select * From tb_work_worker Where lngWorkMainId=? Order By ID)"),
                     {qv::Variant(order)})
            .toTextOrEmpty()
            .toStdString();
    };
    for (const int status : {20, 30, 40, 60}) {
        for (const int mode : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(status) + " mode " + std::to_string(mode));
            // The previous row's refusal ends with its action.
            ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
            EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_dict_worker"});
            const int order = dispatchedOrder(status);
            records::clsWorkWkr worker;
            if (mode == 1) {
                worker.setLngWorkMainID(order);
                worker.setWork_item_ID(qv::CLng(value(QStringLiteral("Select max(ID) From tb_Work_Item")).toDouble()));
                worker.setStrWkrCode(QStringLiteral("W8"));
                worker.setStrWkrName(QStringLiteral("周师傅"));
                worker.setDblGetTime(2);
            } else {
                worker.GetObjById(lastId(QStringLiteral("tb_work_worker")));
                worker.setDblGetTime(0.5);
            }
            m_script.clear();
            const int result = worker.Save(mode);
            const bool open = status == 20 || status == 30;
            const char* const written[] = {"W7:1,W8:2", "W7:0.5", ""};
            // An add answers the object's own ID (none here), a change or a
            // delete the rows written; a refusal -1.
            EXPECT_EQ(result >= 0, open) << result;
            EXPECT_EQ(workers(order), open ? written[mode - 1] : "W7:1");
            if (open) {
                EXPECT_TRUE(m_script.calls().empty());
                continue;
            }
            ASSERT_EQ(m_script.calls().size(), 1u);
            EXPECT_EQ(m_script.calls()[0].message,
                      QStringLiteral("该单据的状态已改为“") + (status == 40 ? QStringLiteral("结算") : QStringLiteral("交车")) +
                          QStringLiteral("”，本窗口中的内容是在此之前读取的，没有保存。"));
            EXPECT_EQ(m_script.calls()[0].style, 48);
        }
    }
}

// A settled or handed-over order's figures never move, whatever writes
// them: each writer of its labour lines, other costs and parts adds,
// changes and deletes on an order finished (written), settled and handed
// over (refused in one box naming the order, nothing stored). The worker
// rows are written through the database object itself, as a writer that
// does not read the order's state first would write them.
TEST_F(SaveOverStored, ASettledOrHandedOverOrdersFiguresNeverMoveWhateverWritesThem) {
    const auto figures = [](int order) {
        const qv::Variant o(order);
        return value(QStringLiteral(
                         "Select ifnull((Select group_concat(strCode||':'||printf('%g',dblAssiTime)) From tb_Work_Item "
                         "Where work_main_ID=?),'')||'|'||ifnull((Select group_concat(strOtheCost||':'||curSum) From "
                         "tb_Work_OtheCost Where lngWorkMainID=?),'')||'|'||ifnull((Select group_concat(strCode||':'||"
                         "printf('%g',dblAmount)||':'||curSum) From tb_work_part Where lngWorkMainID=?),'')||'|'||"
                         "ifnull((Select group_concat(strWkrCode||':'||printf('%g',dblGetTime)) From tb_work_worker "
                         "Where lngWorkMainId=?),'')"),
                     {o, o, o, o})
            .toTextOrEmpty()
            .toStdString();
    };
    const auto last = [](const char* table) { return lastId(QString::fromLatin1(table)); };
    const struct {
        const char* writer;
        std::function<int(int order)> write;   // the save's result
    } writers[] = {
        {"labour line add", [](int order) {
             records::clsWorkItem line;
             line.setWork_Main_ID(order);
             line.setStrCode(QStringLiteral("BY02"));
             line.setDblAssiTime(2);
             return line.Save(1);
         }},
        {"labour line change", [&](int) {
             records::clsWorkItem line;
             line.GetObjById(last("tb_Work_Item"));
             line.setDblAssiTime(1.5);
             return line.Save(2);
         }},
        {"labour line delete", [&](int) {
             records::clsWorkItem line;
             line.GetObjById(last("tb_Work_Item"));
             return line.Save(3);
         }},
        {"other cost add", [](int order) {
             records::clsWorkOtheCost other;
             other.setLngWorkMainID(order);
             other.setStrOtheCost(QStringLiteral("拖车费"));
             other.setCurSum(qv::Currency::fromInt(50));
             return other.Save(1);
         }},
        {"other cost change", [&](int) {
             records::clsWorkOtheCost other;
             other.GetObjById(last("tb_Work_OtheCost"));
             other.setCurSum(qv::Currency::fromInt(80));
             return other.Save(2);
         }},
        {"other cost delete", [&](int) {
             records::clsWorkOtheCost other;
             other.GetObjById(last("tb_Work_OtheCost"));
             return other.Save(3);
         }},
        {"part add", [](int order) {
             records::clsWorkPart part;
             part.setLngWorkMainID(order);
             part.setStrCode(QStringLiteral("P02"));
             part.setDblAmount(2);
             part.setCurSum(qv::Currency::fromDouble(545.18));
             return part.Save(1);
         }},
        {"part change", [&](int) {
             records::clsWorkPart part;
             part.GetObjById(last("tb_work_part"));
             part.setDblAmount(3);
             return part.Save(2);
         }},
        {"part delete", [&](int) {
             records::clsWorkPart part;
             part.GetObjById(last("tb_work_part"));
             return part.Save(3);
         }},
        {"worker add", [](int order) {
             return gobjDataAccess->ExecCommand(
                 QStringLiteral("Insert Into tb_work_worker(lngWorkMainId,work_item_ID,strWkrCode,strWkrName,dblGetTime) "
                                "Select work_main_ID,ID,'W8','周师傅',2 From tb_Work_Item Where work_main_ID=?"),
                 vkStore::WwCmdText, {qv::Variant(order)});
         }},
        {"worker change", [](int order) {
             return gobjDataAccess->ExecCommand(
                 QStringLiteral("Update tb_work_worker Set dblGetTime=0.5 Where lngWorkMainId=?"), vkStore::WwCmdText,
                 {qv::Variant(order)});
         }},
        {"worker delete", [](int order) {
             return gobjDataAccess->ExecCommand(QStringLiteral("Delete From tb_work_worker Where lngWorkMainId=?"),
                                                vkStore::WwCmdText, {qv::Variant(order)});
         }},
    };
    for (const auto& w : writers) {
        for (const int status : {30, 40, 60}) {
            SCOPED_TRACE(std::string(w.writer) + " at " + std::to_string(status));
            ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
            EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_Work_OtheCost", "tb_work_part"});
            const int order = dispatchedOrder(status);
            WriteHistory(*s_db, order, [&] {
                s_db->exec(QStringLiteral("Insert Into tb_Work_OtheCost(lngWorkMainID,strOtheCost,curSum) Values(?,'洗车',20)"),
                           {qv::Variant(order)});
                s_db->exec(QStringLiteral("Insert Into tb_work_part(lngWorkMainID,strCode,dblAmount,curSum) "
                                          "Values(?,'P01',1,12.5)"),
                           {qv::Variant(order)});
            });
            const std::string before = figures(order);
            m_script.clear();
            const int result = w.write(order);
            if (status == 30) {
                EXPECT_NE(figures(order), before);
                EXPECT_TRUE(m_script.calls().empty());
                continue;
            }
            EXPECT_LT(result, 0);
            EXPECT_EQ(figures(order), before);
            EXPECT_EQ(m_script.calls().size(), 1u);
            if (m_script.calls().size() != 1) continue;
            EXPECT_EQ(m_script.calls()[0].message,
                      QStringLiteral("委托书RO2026120001") +
                          (status == 40 ? QStringLiteral("已结算，不能再改动它的维修项目、派工、配件和其他费用，请先取消结算。")
                                        : QStringLiteral("已交车，不能再改动它的维修项目、派工、配件和其他费用。")));
        }
    }
}

TEST_F(SaveOverStored, AnOpenReceptionFollowsTheCompletionAndTheSavedStateStays) {
    const int id = addOrder(QStringLiteral("RO2026120001"), 20);
    const int item = addItem(id, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1);
    assign(id, item, addWorker(QStringLiteral("W7"), QStringLiteral("孙师傅")), 1);
    picks.pick(QStringLiteral("RO"), id);
    auto& w = open();
    w.cmdOpen_Click();
    ASSERT_EQ(w.lblState->text(), QStringLiteral("维修状态：在修"));

    workshop::frmAssignWorker dispatch;
    dispatch.setWorkMainID(id);
    m_script.answer(6);
    dispatch.cmdFinish_Click();
    ASSERT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(id)}).toLong(), 30);
    // Told, the reception shows the stored order and what it allows.
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：竣工"));
    EXPECT_FALSE(w.cmdSave->Enabled());
    EXPECT_EQ(w.cmdWorkTime->Caption(), QStringLiteral("返工(&R)"));
    // Its own status command then starts from the stored state.
    m_script.clear();
    m_script.answer(6);
    w.cmdWorkTime_Click();
    EXPECT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(id)}).toLong(), 20);
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：在修"));
}

// 联系电话 typed in the reception, unsaved, while 工时分配 completes the
// order: the window goes on in 竣工 with the typed number, its close
// question asks, and the number is stored only where the status allows.
TEST_F(SaveOverStored, AReceptionFollowingTheCompletionOverTypedWorkKeepsItAndItsCloseAsks) {
    const int worker = addWorker(QStringLiteral("W8"), QStringLiteral("周师傅"));
    const struct {
        const char* label;
        int answer;        // to the close question; 0: 返工 and 保存 instead of closing
        const char* said;  // every box after the question, apart by |
        bool open;         // the window still open
        const char* stored;   // status/phone/remark
        // xyz typed in 故障描述 of the first line (Enter) in place of the
        // number; after 返工 and 保存 the window's own 竣工, answered yes.
        bool line = false;
        bool settled = false;   // then settled elsewhere, before the close
        // Set by another program just before the completion, with ? the order.
        const char* elsewhere = nullptr;
        // 保存 first meets a full disk on a write to this table; then 保存 again.
        const char* diskFull = nullptr;
    } cases[] = {
        // The order can no longer take the typed number here: said, naming
        // it; the window shows the stored order and a second close asks nothing.
        {"是: said not saved, naming the number; the stored order shown", 6,
         "当前数据已经变动，是否保存？|该单据的状态已改为“竣工”，本窗口中的内容是在此之前读取的，没有保存："
         "“138000000009”。窗口现在显示保存的记录。",
         true, "30/13800000000/"},
        {"a line typed, 是: said, naming the lines", 6,
         "当前数据已经变动，是否保存？|该单据的状态已改为“竣工”，本窗口中的内容是在此之前读取的，没有保存："
         "工时项目中的修改。窗口现在显示保存的记录。",
         true, "30/13800000000/", true},
        {"settled elsewhere meanwhile, 是: the state said is the stored one", 6,
         "当前数据已经变动，是否保存？|该单据的状态已改为“结算”，本窗口中的内容是在此之前读取的，没有保存："
         "“138000000009”。窗口现在显示保存的记录。",
         true, "40/13800000000/", false, true},
        {"否: closes, nothing written", 7, "当前数据已经变动，是否保存？", false, "30/13800000000/"},
        {"取消: the window stays", 2, "当前数据已经变动，是否保存？", true, "30/13800000000/"},
        {"返工, then 保存: the typed number is stored", 0, "是否确定车辆维修返工。|工单信息保存成功。", true,
         "20/138000000009/"},
        // What the window kept when it followed the completion is renewed
        // by its own 返工 and save: its 竣工 is stored as confirmed.
        {"a kept line, 返工, 保存, then 竣工 here: stored 竣工", 0,
         "是否确定车辆维修返工。|工单信息保存成功。|是否确定车辆维修进入竣工状态。", true, "30/13800000000/", true},
        // The remark set elsewhere with the completion, its box still showing
        // the remark as first read: a save the disk refused leaves the
        // window's memory as before it, so the save after it stores the typed
        // number and keeps that remark.
        {.label = "the remark set elsewhere too; 返工, 保存 on a full disk, 保存 again: the typed number and that "
                  "remark stored",
         .answer = 0,
         .said = "是否确定车辆维修返工。|执行命令时出错。\r\n错误号:13\r\n错误描述:磁盘已满，数据无法写入。\r\n"
                 "In: cGlobalSQL.ExecCommand()|工单信息保存成功。",
         .open = true,
         .stored = "20/138000000009/车主来电",
         .elsewhere = "Update tb_Work_Main Set strRemark='车主来电' Where ID=?",
         .diskFull = "tb_client_auto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        window.reset();
        // The previous row's refusal ends with its action.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_Work_OtheCost", "tb_client_auto",
                            "tb_client_owner"});
        workshop::frmAccept& w = newOrder();
        addLines();
        w.cmdSave_Click();
        m_script.answer(6);
        w.cmdWorkTime_Click();
        const int order = w.m_cWorkMain()->ID();
        const int item = qv::CLng(
            value(QStringLiteral("Select ID From tb_Work_Item Where work_main_ID=?"), {qv::Variant(order)}).toDouble());
        s_db->exec(QStringLiteral("Update tb_Work_Item Set dblAssiTime=1 Where ID=?"), {qv::Variant(item)});
        assign(order, item, worker, 1);
        if (c.line) typeItem(1, 4, QStringLiteral("xyz"));
        else w.txtPhone->setText(QStringLiteral("138000000009"));
        if (c.elsewhere) {
            ASSERT_GE(s_db->exec(QString::fromUtf8(c.elsewhere), {qv::Variant(order)}), 0);
        }
        {
            workshop::frmAssignWorker dispatch;
            dispatch.setWorkMainID(order);
            m_script.clear();
            m_script.answer(6);
            dispatch.cmdFinish_Click();
        }
        ASSERT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toLong(),
                  30);
        EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：竣工"));
        EXPECT_EQ(c.line ? itemCell(1, 4) : w.txtPhone->Text(), c.line ? QStringLiteral("xyz") : QStringLiteral("138000000009"));
        EXPECT_FALSE(w.cmdSave->Enabled());
        // Settled by another program, whose settlement the test does not write.
        if (c.settled)
            s_db->execBreaking({QStringLiteral("已结算委托书无结算单")},
                               QStringLiteral("Update tb_Work_Main Set intStatus=40 Where ID=?"), {qv::Variant(order)});
        m_script.clear();
        if (c.answer) {
            m_script.answer(c.answer);
            w.close();
        } else {
            m_script.answer(6);
            w.cmdWorkTime_Click();
            if (c.diskFull) {
                qdb::FailNextWrite(QString::fromUtf8(c.diskFull), qdb::FullDisk);
                try {
                    w.cmdSave_Click();
                } catch (const qdb::DbError&) {
                    // Ends the action, as the program's event loop ends it: told already.
                }
                qdb::ClearInjectedFailures();
                ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
            }
            w.cmdSave_Click();
            if (c.line) {
                m_script.answer(6);
                w.cmdWorkTime_Click();
                EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：竣工"));
                EXPECT_EQ(value(QStringLiteral("Select strAbort From tb_Work_Item Where ID=?"), {qv::Variant(item)})
                              .toTextOrEmpty(),
                          QStringLiteral("xyz"));
            }
        }
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        EXPECT_EQ(said.join(u'|').toStdString(), c.said);
        EXPECT_EQ(w.isVisible(), c.open);
        EXPECT_EQ(value(QStringLiteral("Select intStatus||'/'||strPhone||'/'||ifnull(strRemark,'') From tb_Work_Main "
                                       "Where ID=?"),
                        {qv::Variant(order)})
                      .toTextOrEmpty()
                      .toStdString(),
                  c.stored);
        if (c.answer == 6) {
            EXPECT_EQ(w.txtPhone->Text(), QStringLiteral("13800000000"));
            EXPECT_NE(itemCell(1, 4), QStringLiteral("xyz"));
            m_script.clear();
            w.close();
            EXPECT_TRUE(m_script.calls().empty());
            EXPECT_FALSE(w.isVisible());
        }
    }
}

TEST_F(SaveOverStored, AnOpenEstimateFollowsTheCarTakenInAndItsDeletionElsewhere) {
    auto& w = newEstimate();
    item(1, 5, QStringLiteral("BY01"));
    save();
    const int id = w.CurrentId();
    ASSERT_EQ(w.lblSouMileage->text(), QStringLiteral("5000"));

    // 转任务委托书, and the order saved with the car's reading at the desk.
    m_script.clear();
    m_script.answer(6);
    w.cmdOutput_Click();
    workshop::frmAccept* r = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<workshop::frmAccept*>(top)) r = a;
    ASSERT_NE(r, nullptr);
    r->cboType->setListIndex(0);
    r->cboMan->setListIndex(0);
    r->cboClieType->setListIndex(0);
    r->m_cItemFace().clsSpread().SetText(1, 12, QStringLiteral("W1"));
    emit r->spdList->Change(12, 1);
    r->txtMileage->setText(QStringLiteral("12000"));
    m_script.clear();
    r->cmdSave_Click();
    ASSERT_EQ(value(QStringLiteral("Select cast(lngMileage As Integer) From tb_client_auto Where strLisence='京B55555'"))
                  .toLong(),
              12000);
    // The estimate shows the stored reading: its save asks before writing a lower one.
    EXPECT_EQ(w.lblSouMileage->text(), QStringLiteral("12000"));

    // Deleted in another estimate window: this one is back to its opening state.
    workshop::frmValue other;
    other.Form_Load();
    picks.pick(QStringLiteral("GJ"), id);
    other.cmdOpen_Click();
    m_script.clear();
    m_script.answer(6);
    other.cmdDelete_Click();
    ASSERT_EQ(count(QStringLiteral("tb_value_main")), 0);
    EXPECT_EQ(w.lblGJNumber->text(), QStringLiteral("GJ."));
    EXPECT_EQ(w.CurrentId(), 0);
    for (auto* b : {w.cmdSave, w.cmdDelete, w.cmdPrint, w.cmdOutput}) EXPECT_FALSE(b->Enabled());
}

TEST_F(SaveOverStored, AnOpenBillDetailFollowsTheListsAuditAndItsSaveNeverUndoesIt) {
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "nothing typed");
        bill.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        // The previous pass's audited bill goes with the ledger and stock it moved.
        EmptyTables(*s_db, {"tb_Part_IOS", "tb_Part_StorStru", "tb_Bill_In"});
        const Holder h = billDetail();
        const int id = h.open();
        if (typed) h.edit();
        // 审核 in the bill list: its two questions answered yes.
        m_script.clear();
        m_script.answer(6).answer(6);
        stock::clsBillTran list;
        list.setBillType(1);
        ASSERT_EQ(list.Audit(id), 1);
        EXPECT_EQ(stored(h, id), QStringLiteral("2/") + gstrUserName + QStringLiteral("/RK2026120001/2"));
        // Nothing typed: shown audited at once, nothing left to save. Typed:
        // the lines stay on screen and their save is refused.
        EXPECT_EQ(h.shown(), typed ? QStringLiteral("未审核/5") : QStringLiteral("已审核/2"));
        EXPECT_EQ(bill->btnSave->isEnabled(), typed);
        m_script.clear();
        m_script.answer(7);
        h.save();
        EXPECT_EQ(stored(h, id), QStringLiteral("2/") + gstrUserName + QStringLiteral("/RK2026120001/2"));
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        EXPECT_EQ(said.size(), typed ? 1 : 0) << said.join(u'|').toStdString();
        EXPECT_EQ(said.join(QString()).startsWith(QStringLiteral("该单据已被审核")), typed);
    }
}

// The clash question stands (another clerk changed the bill's supplier)
// and meanwhile another copy audits the bill: after 否 the window shows it
// audited, and one box says the lines typed were not kept, rather than
// dropping them unsaid.
TEST_F(SaveOverStored, ABillAuditedWhileItsClashQuestionStandsSaysTheTypedLinesWereNotKept) {
    const Holder h = billDetail();
    const int id = h.open();
    h.edit();
    ASSERT_GE(s_db->exec(QStringLiteral("Update tb_Bill_In Set strBuddName='华南配件' Where ID=?"), {qv::Variant(id)}), 0);
    m_script.clear();
    m_script.answer(7);
    // Audited by another program, whose posting to the ledger the test does
    // not write.
    m_script.whileShown([&](const qv::test::MessageBoxCall&) {
        EXPECT_GE(s_db->execBreaking({QStringLiteral("月度帐与已审核单据不符")},
                                     QStringLiteral("Update tb_Bill_In Set intState=2,dtmChecDate='2026-12-12',"
                                                    "strChecker='王会计',intNowYear=2026,intNowMont=12 Where ID=?"),
                                     {qv::Variant(id)}),
                  0);
    });
    h.save();
    EXPECT_EQ(stored(h, id).toStdString(), "2/王会计/RK2026120001/2");
    QStringList said;
    for (const auto& call : m_script.calls()) said << QString::number(call.style) + u':' + call.message;
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("36:"))) << said[0].toStdString();
    EXPECT_EQ(said[1].toStdString(), "48:该单据已被审核，录入的配件明细没有保存。");
    EXPECT_EQ(h.shown().toStdString(), "已审核/2");
    EXPECT_FALSE(bill->btnSave->isEnabled());
}

// After 否 to the clash question the window shows every field and row the
// clerk did not touch as stored and keeps what was typed; its next save,
// nothing moved on since, asks nothing and stores the typed values over
// the stored record. A record moved on again asks again.
TEST_F(SaveOverStored, AfterNoTheWindowShowsWhatIsStoredAndAsksAgainOnlyWhenMovedOnAgain) {
    int user = 0;
    const auto tick = [this](int row, bool on) {
        rights->spread()->SetValue(row, 5, qv::Variant(on));
        emit rights->spread()->spdMain()->Change(5, row);
    };
    // 维修跟踪回访, 客户提醒, 客户档案, 车辆档案: the rights' first four rows.
    const auto ticks = [this] {
        QString shown;
        for (int row = 1; row <= 4; ++row) shown += rights->spread()->GetText(row, 5) == u"1" ? u'1' : u'0';
        return shown;
    };
    const char* const ticksStored = "Select group_concat(e,'') From (Select (blnEnabled<>0) e From tb_sys_userright "
                                    "Where lngUserId=? And intSerial<=4 Order By intSerial)";
    const char* const right = "Update tb_sys_userright Set blnEnabled=%2 Where lngUserId=? And strModuKey='%1'";
    const auto setRight = [right](const char* key, int on) {
        return QString::fromLatin1(right).arg(QLatin1String(key)).arg(on);
    };
    struct Round {
        QString step;        // run elsewhere, with ? the record's id (statements apart by ;)
        const char* shows;   // after 保存 → 否
        QStringList breaks = {};   // what the step's rows break, for them alone
    };
    // The settlement as the settlement window read it, for its 金额修改.
    records::RowAsRead feeRead;
    std::unique_ptr<workshop::frmEditFee> fee;
    const auto line = [](grid::clsSpdFace& face, int row, int col) { return face.clsSpread().GetText(row, col); };
    const Holder stockTaken = stockTake();
    // The main depot's open month carried over by another program, the
    // part's book in the new month set to book: the stock row is left at
    // the old book.
    const QStringList bookApart = {QStringLiteral("库存数量与当前月度帐不符")};
    const auto carry = [](int fromYear, int fromMonth, int toYear, int toMonth, int book) {
        return QStringLiteral("Update tb_sys_Depot Set intCurrYear=%3,intCurrMont=%4 Where ID=?;"
                              "Insert Into tb_Part_IOS(lngDepoId,lngPartID,intCurrYear,intCurrMonth,dblQuanInit,"
                              "dblQuanLeft,dblQuanFact,intAmouCostLeft) Select lngDepoId,lngPartID,%3,%4,%5,%5,%5,"
                              "intAmouCostLeft From tb_Part_IOS Where lngDepoId=1 And intCurrYear=%1 And intCurrMonth=%2")
            .arg(fromYear)
            .arg(fromMonth)
            .arg(toYear)
            .arg(toMonth)
            .arg(book);
    };
    const struct {
        const char* label;
        std::function<int()> open;   // the record's id
        std::function<void()> type;
        std::function<void()> save;
        std::vector<Round> rounds;
        std::function<QString()> shown;
        const char* stored;          // with ? the record's id
        const char* after;           // stored after the next save, which asks nothing of the clash
        const char* said;            // that save's boxes, its own questions answered yes
    } cases[] = {
        {"用户权限设置: 维修跟踪回访 and 客户档案 saved; 客户档案 unticked, 客户提醒 ticked; 维修跟踪回访, 客户提醒 and "
         "车辆档案 set elsewhere",
         [&] {
             s_db->exec(QStringLiteral("Insert Into tb_sys_user(strCode,strName) Values('ls','李四')"));
             user = lastId(QStringLiteral("tb_sys_user"));
             s_db->exec(QStringLiteral("Insert Into tb_sys_userright(intSerial,lngUserId,strModuKey,strModuName,strDesc,"
                                       "blnEnabled) Select intSerial,?,strModuKey,strModuName,strDesc,0 "
                                       "From tb_sys_userright Where lngUserId=1"),
                        {qv::Variant(user)});
             rights = std::make_unique<shell::frmUserRight>();
             rights->tvwUser_NodeClick(rights->UserNode(user));
             tick(1, true);
             tick(3, true);
             rights->cmdSave_Click();
             return user;
         },
         [&] {
             tick(3, false);
             tick(2, true);
         },
         [&] { rights->cmdSave_Click(); },
         {{setRight("frmRevisit", 0) + u';' + setRight("frmNoticeList", 1) + u';' + setRight("frmDictAuto", 1), "0101"},
          // The row typed unticked, unticked elsewhere too: asked again, it stays as typed.
          {setRight("frmDictOwner", 0), "0101"}},
         ticks, ticksStored, "0101", "保存成功。"},
        {"系统设置: five settings typed; 负责人, 传真 and 单据打印行数 set elsewhere, three rounds",
         [&] {
             config = std::make_unique<shell::frmSystemConfig>();
             return 1;
         },
         [&] {
             config->txtClieName->setText(QStringLiteral("顺达汽车维修"));
             config->txtShorName->setText(QStringLiteral("顺达汽修"));
             config->txtAddress->setText(QStringLiteral("北京路2号"));
             config->txtPhone->setText(QStringLiteral("010-5678"));
             config->txtTaxReta->setText(QStringLiteral("0.3333"));
         },
         [&] { config->cmdOK_Click(); },
         {{QStringLiteral("Update tb_sys_Main Set strBoss='王经理',strFax='010-7777',intPrintRows=30 Where ID=?"),
           "顺达汽车维修/王经理/010-7777/30"},
          {QStringLiteral("Update tb_sys_Main Set strBoss='李经理' Where ID=?"), "顺达汽车维修/李经理/010-7777/30"},
          {QStringLiteral("Update tb_sys_Main Set strFax='010-8888',intPrintRows=40 Where ID=?"),
           "顺达汽车维修/李经理/010-8888/40"}},
         [&] {
             return config->txtClieName->Text() + u'/' + config->txtBoss->Text() + u'/' + config->txtFax->Text() + u'/' +
                    config->txtPrintRows->Text();
         },
         "Select strClieName||'/'||strPhone||'/'||ifnull(strBoss,'')||'/'||ifnull(strFax,'')||'/'||intPrintRows "
         "From tb_sys_Main Where ID=?",
         "顺达汽车维修/010-5678/李经理/010-8888/40", "系统设置保存成功。"},
        {"维修估价: a part line and the remark typed; the phone and the other part line set elsewhere",
         [&] {
             newEstimate();
             fillLines();
             save();
             const int id = est->CurrentId();
             picks.pick(QStringLiteral("GJ"), id);
             est->cmdOpen_Click();
             return id;
         },
         [&] {
             est->txtRemark->setText(QStringLiteral("客户自带机油"));
             ValueTest::part(1, 8, QStringLiteral("5"));
         },
         [&] { est->cmdSave_Click(); },
         {{QStringLiteral("Update tb_value_main Set strPhone='13911112222' Where ID=?;"
                          "Update tb_value_part Set dblAmount=4,cursum=4*curValuPric Where lngValuId=? And lngSerial=2"),
           "13911112222/客户自带机油/5/4"},
          {QStringLiteral("Update tb_value_main Set strPhone='13933334444' Where ID=?"), "13933334444/客户自带机油/5/4"}},
         [&] {
             return est->txtPhone->Text() + u'/' + est->txtRemark->Text() + u'/' +
                    QString::number(est->m_cSpdPart().clsSpread().GetDouble(1, 8)) + u'/' +
                    QString::number(est->m_cSpdPart().clsSpread().GetDouble(2, 8));
         },
         "Select strPhone||'/'||ifnull(strRemark,'')||'/'||(Select group_concat(a) From (Select printf('%g',dblAmount) a "
         "From tb_value_part Where lngValuId=m.ID Order By lngSerial)) From tb_value_main m Where ID=?",
         "13933334444/客户自带机油/5,4", "是否确定完成估价？|估价单信息保存成功。"},
        {"结算付款: 200 typed; the settlement paid 100 by another receipt elsewhere",
         [&] {
             const int id = settledOrder();
             cashier = std::make_unique<workshop::frmPay>();
             cashier->Form_Load();
             cashier->setSettID(id);
             return id;
         },
         [&] { cashier->txtPaySum->setText(QStringLiteral("200")); },
         [&] { cashier->cmdSave_Click(); },
         {{QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,curPaySum) Values(?,'SK2026120901',100);"
                          "Update tb_Financy_Sett Set dblPayed=100,dblWillPay=401.75 Where ID=?"),
           "100.00/401.75/200/1"},
          {QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,curPaySum) Values(?,'SK2026120902',50);"
                          "Update tb_Financy_Sett Set dblPayed=150,dblWillPay=351.75 Where ID=?"),
           "150.00/351.75/200/2"}},
         [&] {
             return cashier->txtHasPaySum->Text() + u'/' + cashier->txtWillPaySum->Text() + u'/' +
                    cashier->txtPaySum->Text() + u'/' + QString::number(cashier->Spread().MaxRows());
         },
         "Select dblPayed||'/'||dblWillPay||'/'||(Select group_concat(printf('%g',curPaySum)) From tb_financy_pay "
         "Where lngSettID=s.ID) From tb_Financy_Sett s Where ID=?",
         "350/151.75/100,50,200", "付款保存成功！"},
        {"金额修改: 450 typed; the settlement corrected to 480 and its customer renamed elsewhere",
         [&] {
             const int id = settledOrder();
             settlement = std::make_unique<workshop::frmSettlement>();
             settlement->Form_Load();
             picks.pick(QStringLiteral("JS"), id);
             settlement->cmdOpenSett_Click();
             records::clsFinaSett sett;
             sett.GetObjById(id);
             feeRead = sett.AsRead();
             // As the settlement window opens it over the settlement it shows.
             fee = std::make_unique<workshop::frmEditFee>();
             fee->setSettID(id);
             fee->setTarget(settlement->txtSum);
             fee->setAsRead(&feeRead);
             fee->lblSum->setText(QStringLiteral("501.75"));
             fee->txtFee->setText(QStringLiteral("501.75"));
             fee->show();
             return id;
         },
         [&] { fee->txtFee->setText(QStringLiteral("450")); },
         [&] { fee->cmdSave_Click(); },
         {{QStringLiteral("Update tb_Financy_Sett Set dblSettSum=480,dblWillPay=480,strCustom='李四' Where ID=?"),
           "480.00/480.00/450"},
          {QStringLiteral("Update tb_Financy_Sett Set dblSettSum=470,dblWillPay=470 Where ID=?"), "470.00/470.00/450"}},
         [&] { return fee->lblSum->text() + u'/' + settlement->txtSum->Caption() + u'/' + fee->txtFee->Text(); },
         "Select dblSettSum||'/'||dblWillPay||'/'||strCustom From tb_Financy_Sett Where ID=?", "450/450/李四",
         "确定要将实收金额修改为450.00元吗？"},
        {"配件单据明细: the first line's quantity typed; the supplier and the second line set elsewhere",
         [&] {
             const int id = receiptBill();
             // The second line and the bill's totals with it, as one write.
             s_db->together([&] {
                 s_db->exec(QStringLiteral("Insert Into tb_Bill_InList(lngBillId,lngPartId,lngSerial,strPartCode,strPartName,"
                                           "strUnit,strShelf,dblAmount,curPrice,curSum,curCostPric,curTaxSum) "
                                           "Select lngBillId,lngPartId,2,strPartCode,strPartName,strUnit,strShelf,1,10,10,10,0 "
                                           "From tb_Bill_InList Where lngBillId=?"),
                            {qv::Variant(id)});
                 s_db->exec(QStringLiteral("Update tb_Bill_In Set curPaySum=30,curCostSum=30 Where ID=?"), {qv::Variant(id)});
             });
             bill.reset(static_cast<frmBillDeta*>(common::CreateRegisteredWindow(QStringLiteral("frmBillDeta"), nullptr)));
             bill->setProperty("BillStyle", 1);
             bill->setProperty("IdBill", id);
             bill->show();
             return id;
         },
         [&] {
             bill->DetaFace().clsSpread().SetText(1, 11, QStringLiteral("5"));
             emit bill->spdDeta->Change(11, 1);
         },
         [&] { bill->btnSave->trigger(); },
         {{QStringLiteral("Update tb_Bill_In Set strBuddName='华东配件',curPaySum=40,curCostSum=40 Where ID=?;"
                          "Update tb_Bill_InList Set dblAmount=2,curSum=20 Where lngBillId=? And lngSerial=2"),
           "华东配件/5/2"},
          {QStringLiteral("Update tb_Bill_In Set strBuddName='华南配件' Where ID=?"), "华南配件/5/2"}},
         [&] {
             return bill->lblBuddName->text() + u'/' + line(bill->DetaFace(), 1, 11) + u'/' +
                    line(bill->DetaFace(), 2, 11);
         },
         "Select strBuddName||'/'||(Select group_concat(a) From (Select printf('%g',dblAmount) a From tb_Bill_InList "
         "Where lngBillId=h.ID Order By lngSerial)) From tb_Bill_In h Where ID=?",
         "华南配件/5,2", ""},
        {"业务接待: the remark and the first labour line's added time typed; the phone, the second line and the "
         "other cost set elsewhere",
         [&] {
             workshop::frmAccept& w = newOrder();
             addLines();
             typeItem(2, 5, QStringLiteral("XC01"));
             typeItem(2, 12, QStringLiteral("W2"));
             w.cmdSave_Click();
             return w.m_cWorkMain()->ID();
         },
         [&] {
             window->txtRemark->setText(QStringLiteral("客户要求加急"));
             typeItem(1, 9, QStringLiteral("2"));
         },
         [&] { window->cmdSave_Click(); },
         {{QStringLiteral("Update tb_Work_Main Set strPhone='13911112222' Where ID=?;"
                          "Update tb_Work_Item Set dblAddtime=1 Where work_main_ID=? And intSerial=2;"
                          "Update tb_Work_OtheCost Set curSum=120 Where lngWorkMainID=?"),
           "13911112222/客户要求加急/2/1/120"},
          {QStringLiteral("Update tb_Work_Main Set strPhone='13933334444' Where ID=?"),
           "13933334444/客户要求加急/2/1/120"}},
         [&] {
             return window->txtPhone->Text() + u'/' + window->txtRemark->Text() + u'/' +
                    QString::number(window->m_cItemFace().clsSpread().GetDouble(1, 9)) + u'/' +
                    QString::number(window->m_cItemFace().clsSpread().GetDouble(2, 9)) + u'/' +
                    QString::number(window->m_cOtheFace().clsSpread().GetDouble(1, 5));
         },
         "Select strPhone||'/'||ifnull(strRemark,'')||'/'||(Select group_concat(a) From (Select printf('%g',dblAddtime) "
         "a From tb_Work_Item Where work_main_ID=m.ID Order By intSerial))||'/'||(Select printf('%g',curSum) From "
         "tb_Work_OtheCost Where lngWorkMainID=m.ID) From tb_Work_Main m Where ID=?",
         "13933334444/客户要求加急/2,1/120", "工单信息保存成功。"},
        {"盘点校对表: 6 counted; the month carried over elsewhere, the book moved in the new month, twice",
         stockTaken.open, stockTaken.edit, stockTaken.save,
         {{carry(2026, 12, 2027, 1, 5), "2027年 1 月/5/6", bookApart}, {carry(2027, 1, 2027, 2, 3), "2027年 2 月/3/6", bookApart}},
         [&] {
             return sheet->lblFiscMonth->text() + u'/' + sheet->Spread().GetText(1, stock::frmCheckRpt::ColBook) +
                    u'/' + sheet->Spread().GetText(1, stock::frmCheckRpt::ColFact);
         },
         "Select intCurrYear||'/'||intCurrMont||'/'||ifnull((Select group_concat(printf('%g',l.dblAmount)) From "
         "tb_Bill_InList l Join tb_Bill_In b On b.ID=l.lngBillId Where b.intTranType=4),'') From tb_sys_Depot "
         "Where ID=?",
         "2027/2/3", "您确认清点的数据已经录入正确，并保存到系统吗？|导出生成盘盈、盘亏单成功，请审核相应单据调整帐面库存。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        window.reset();
        sheet.reset();
        rights.reset();
        config.reset();
        est.reset();
        cashier.reset();
        fee.reset();
        settlement.reset();
        bill.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        EmptyTables(*s_db, {"tb_Work_Main", "tb_value_main", "tb_client_owner"});
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID<>1"));
        s_db->exec(QStringLiteral("Delete From tb_sys_userright Where lngUserId<>1"));
        s_db->exec(QStringLiteral("Update tb_sys_Main Set strClieName='顺达汽修',strShorName='顺达',strAddress='北京路1号',"
                                  "strPhone='010-1234',strFax=Null,strBoss=Null,dblTaxRati=0.17,intPrintRows=20 Where ID=1"));
        const int id = c.open();
        c.type();
        for (const Round& round : c.rounds) {
            SCOPED_TRACE(round.step.toStdString());
            // The step is one write of another program.
            s_db->together([&] {
                for (const QString& step : round.step.split(u';'))
                    EXPECT_GE(s_db->exec(step, step.contains(u'?') ? vkStore::Params{qv::Variant(id)} : vkStore::Params{}),
                              0)
                        << "the step elsewhere";
            }, round.breaks);
            ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
            m_script.clear();
            m_script.answer(7);
            c.save();
            ASSERT_EQ(m_script.calls().size(), 1u) << "the clash, asked once";
            EXPECT_EQ(m_script.calls()[0].style, 36) << m_script.calls()[0].message.toStdString();
            EXPECT_EQ(c.shown().toStdString(), round.shows);
        }
        // Nothing moved on since: stored without a question.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        m_script.clear();
        m_script.answer(6);
        c.save();
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        EXPECT_EQ(said.join(u'|').toStdString(), c.said);
        EXPECT_EQ(value(QString::fromUtf8(c.stored), {qv::Variant(id)}).toTextOrEmpty().toStdString(), c.after);
        if (rights) {
            EXPECT_EQ(c.shown().toStdString(), c.after);
        }
    }
}

// Lines typed on an order in 诊断 that another copy of the program put
// into repair: after 否 the window follows 在修 and its lines still take
// typing, and the next save stores them all.
TEST_F(SaveOverStored, LinesTypedInDiagnosisKeptOverARepairElsewhereStillTakeTyping) {
    workshop::frmAccept& w = newOrder();
    addLines();
    w.cmdSave_Click();
    const int order = w.m_cWorkMain()->ID();
    ASSERT_EQ(w.lblState->text(), QStringLiteral("维修状态：诊断"));
    typeItem(2, 5, QStringLiteral("BY02"));
    typeItem(2, 12, QStringLiteral("W2"));
    s_db->exec(QStringLiteral("Update tb_Work_Main Set intStatus=20 Where ID=?"), {qv::Variant(order)});
    m_script.clear();
    m_script.answer(7);
    w.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].style, 36);
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：在修"));
    EXPECT_EQ(itemCell(2, 5), QStringLiteral("BY02"));
    // Editable, with the empty new row below the lines.
    grid::clsSpdFace& face = w.m_cItemFace();
    EXPECT_EQ(face.clsSpread().OperateMode(), 2);
    EXPECT_FALSE(face.ReadOnly());
    EXPECT_EQ(face.clsSpread().MaxRows(), 3);
    EXPECT_TRUE(w.cmdSave->Enabled());
    typeItem(3, 5, QStringLiteral("XC01"));
    typeItem(3, 12, QStringLiteral("W1"));
    EXPECT_EQ(itemCell(3, 6), QStringLiteral("洗车"));
    // The clash box's action has ended.
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    m_script.clear();
    w.cmdSave_Click();
    QStringList said;
    for (const auto& call : m_script.calls()) said << call.message;
    EXPECT_EQ(said.join(u'|'), QStringLiteral("工单信息保存成功。"));
    EXPECT_EQ(value(QStringLiteral("Select intStatus||'/'||(Select group_concat(strcode) From (Select strcode From "
                                   "tb_Work_Item Where work_main_ID=m.ID Order By intSerial)) From tb_Work_Main m "
                                   "Where ID=?"),
                    {qv::Variant(order)})
                  .toTextOrEmpty(),
              QStringLiteral("20/BY01,BY02,XC01"));
}

// 业务接待's status command whose write stores nothing (the row kept as it
// was by the database): said, and the window goes on in the stored status.
TEST_F(SaveOverStored, AReceptionStatusMoveThatStoresNothingSaysSo) {
    workshop::frmAccept& w = newOrder();
    addLines();
    w.cmdSave_Click();
    m_script.answer(6);
    w.cmdWorkTime_Click();
    const int order = w.m_cWorkMain()->ID();
    ASSERT_EQ(w.lblState->text(), QStringLiteral("维修状态：在修"));
    ASSERT_GE(s_db->exec(QStringLiteral("Create Trigger hold_status Before Update Of intStatus On tb_Work_Main "
                                        "Begin Select RAISE(IGNORE); End")),
              0);
    m_script.clear();
    m_script.answer(6);
    w.cmdWorkTime_Click();
    s_db->exec(QStringLiteral("Drop Trigger hold_status"));
    QStringList said;
    for (const auto& call : m_script.calls()) said << call.message;
    EXPECT_EQ(said.join(u'|'), QStringLiteral("是否确定车辆维修进入竣工状态。|维修状态保存失败。"));
    ASSERT_EQ(m_script.calls().size(), 2u);
    EXPECT_EQ(m_script.calls()[1].style, 48);
    EXPECT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toLong(), 20);
    EXPECT_EQ(w.lblState->text(), QStringLiteral("维修状态：在修"));
    EXPECT_EQ(w.cmdWorkTime->Caption(), QStringLiteral("竣工(&F)"));
    EXPECT_TRUE(w.cmdSave->Enabled());
}

// A list whose row was deleted elsewhere says so when the row's 修改 meets
// it, or its editor's save does, and no longer shows the row.
TEST_F(SaveOverStored, AListToldItsRowWasDeletedElsewhereNoLongerShowsIt) {
    const auto customer = [](const char* code, const char* name) {
        s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCode,strCustom,strPhone,strAddress,sys_custType_ID) "
                                  "Values(?,?,'010-1','北京',(Select min(ID) From tb_sys_custType))"),
                   {qv::Variant(QString::fromUtf8(code)), qv::Variant(QString::fromUtf8(name))});
        return lastId(QStringLiteral("tb_client_owner"));
    };
    const auto depot = [] {
        s_db->exec(QStringLiteral("Insert Into tb_sys_Depot(strCode,strDepot,strMaster) Values('K9','西库','刘库管')"));
        return lastId(QStringLiteral("tb_sys_Depot"));
    };
    const auto listed = [](clsSpread& spd, int id) {
        for (int row = 1; row <= spd.MaxRows(); ++row)
            if (qv::CLng(spd.GetDouble(row, 1)) == id) return row;
        return 0;
    };
    const char* const said = "该记录已被删除，本窗口中的内容是在此之前读取的，没有保存。";
    enum List { Customers, Depots, Visits, Notices };
    const struct {
        const char* label;
        List list;            // 客户档案 and its editor, the depot list and its row editor, 维修跟踪回访's visits
        bool whileEditing;    // deleted while the editor is open, found by its save; else before 修改
    } cases[] = {
        {"客户档案 修改 on a customer deleted elsewhere", Customers, false},
        {"客户档案 修改, the customer deleted while its editor is open, 确定", Customers, true},
        {"库房 修改, the depot deleted while its editor is open, 确定", Depots, true},
        {"维修跟踪回访 修改, the visit deleted while its editor is open, 确定", Visits, true},
        {"客户提醒 修改, the reminder deleted while its editor is open, 确定", Notices, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        depots.reset();
        visits.reset();
        // The previous row's refusal ends with its action.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        s_db->exec(QStringLiteral("Delete From tb_client_auto"));
        s_db->exec(QStringLiteral("Delete From tb_client_owner"));
        s_db->exec(QStringLiteral("Delete From tb_sys_Depot Where ID<>1"));
        m_script.clear();
        int id = 0;
        if (c.list == Notices) {
            s_db->exec(QStringLiteral("Delete From tb_Work_Notice"));
            s_db->exec(QStringLiteral("Insert Into tb_Work_Notice(dtmDate,strOwner,strLicense,strContent) "
                                      "Values('2026-12-12','张三','京A12345','保养'),('2026-12-12','李四','京B55555','换机油')"));
            id = lastId(QStringLiteral("tb_Work_Notice"));
            frmNoticeList reminders;
            reminders.Form_Load();
            reminders.optCondition_Click(3);
            clsSpread& spd = *reminders.m_cSpread;
            ASSERT_GT(listed(spd, id), 0);
            spd.GotoRow(listed(spd, id));
            bool opened = false;
            frmNoticeList::SetEditorShow([&](frmEditNotice& d) {
                opened = true;
                s_db->exec(QStringLiteral("Delete From tb_Work_Notice Where ID=?"), {qv::Variant(id)});
                d.txtContent->setText(QStringLiteral("换机油和机滤"));
                d.cmdSave_Click();
            });
            reminders.cmdCommand_Click(1);
            frmNoticeList::SetEditorShow({});
            EXPECT_TRUE(opened);
            EXPECT_EQ(listed(spd, id), 0);
            EXPECT_EQ(reminders.m_nNextRow, 2);
        } else if (c.list == Visits) {
            const Holder h = visitEditor();
            id = h.open();
            delete visit;
            visit = nullptr;
            clsSpread& spd = *visits->m_cSpdRevist;
            ASSERT_EQ(listed(spd, id), 1);
            bool opened = false;
            frmRevisit::SetEditorShow([&](frmEditRevisit& e) {
                opened = true;
                s_db->exec(QStringLiteral("Delete From tb_client_revisit Where ID=?"), {qv::Variant(id)});
                e.txtRemark->setText(QStringLiteral("再访"));
                e.cmdSave_Click();
            });
            spd.GotoRow(1);
            visits->cmdEdit_Click();
            frmRevisit::SetEditorShow({});
            EXPECT_TRUE(opened);
            EXPECT_EQ(listed(spd, id), 0);
        } else if (c.list == Depots) {
            id = depot();
            depots = std::make_unique<masterdata::frmSetup>();
            depots->setSetupType(8);
            clsSpread& spd = *depots->spread();
            const int rows = spd.MaxRows();
            ASSERT_GT(listed(spd, id), 0);
            spd.GotoRow(listed(spd, id));
            depots->editor()->setID(id);
            s_db->exec(QStringLiteral("Delete From tb_sys_Depot Where ID=?"), {qv::Variant(id)});
            depots->editor()->txt(7)->setText(QStringLiteral("东区"));
            depots->editor()->cmdSave_Click();
            EXPECT_EQ(listed(spd, id), 0);
            EXPECT_EQ(spd.MaxRows(), rows - 1);
        } else {
            customer("C1", "张三");
            id = customer("C2", "李四");
            masterdata::frmListDict list;
            list.setDictEnum(7);
            clsSpread& spd = *list.spread();
            ASSERT_EQ(spd.MaxRows(), 2);
            spd.GotoRow(listed(spd, id));
            auto* dialog = static_cast<masterdata::frmEditOwner*>(masterdata::frmListDict::GetEditForm(7));
            bool opened = false;
            if (!c.whileEditing) s_db->exec(QStringLiteral("Delete From tb_client_owner Where ID=?"), {qv::Variant(id)});
            // The editor, once open: deleted meanwhile, a phone typed, 确定.
            QTimer editing;
            editing.setSingleShot(true);
            QObject::connect(&editing, &QTimer::timeout, [&] {
                if (!dialog->isVisible()) return;
                opened = true;
                if (c.whileEditing) {
                    s_db->exec(QStringLiteral("Delete From tb_client_owner Where ID=?"), {qv::Variant(id)});
                    dialog->txtPhone->setText(QStringLiteral("13900000000"));
                    dialog->cmdSave_Click();
                }
                if (dialog->isVisible()) dialog->cmdCancel_Click();
            });
            editing.start(0);
            list.cmdEdit_Click();
            EXPECT_EQ(opened, c.whileEditing);
            EXPECT_EQ(listed(spd, id), 0);
            EXPECT_EQ(spd.MaxRows(), 1);
            EXPECT_EQ(list.lblRemark()->text(), QStringLiteral("〖备注〗共 1 个项目。"));
        }
        QStringList boxes;
        for (const auto& call : m_script.calls()) boxes << call.message;
        EXPECT_EQ(boxes.join(u'|').toStdString(), said);
    }
}

// Another program holding the database for writing while the clerk saves
// (the parts import through its whole run): the save waits up to five
// seconds. A write held for 2 s is outlasted and the typed edit is stored;
// one held for 6 s gets the one plain busy box after about five seconds and
// nothing of the save is stored. The record is read back column by column:
// the typed column (and the columns the save itself stamps) as saved, every
// other column as it was.
enum class HeldHolder { Reception, Estimate, Part, Settings, User, Bill, StockRow, Depot, Visit };

struct HeldWrite {
    const char* label;
    HeldHolder holder;
    int holdMs;   // 0: no write held elsewhere
};

void PrintTo(const HeldWrite& h, std::ostream* os) { *os << h.label; }

class SaveOverStoredHeld : public SaveOverStored, public ::testing::WithParamInterface<HeldWrite> {
protected:
    struct Record {
        Holder holder;
        const char* row;                             // the record, with ? its id
        std::map<QString, QString> typed;             // column: its value after a save that stores
        std::set<QString> stamped = {};               // columns the save itself writes anew
        int asks = 0;                                 // questions before the write, answered yes
    };
    Record record(HeldHolder kind) {
        switch (kind) {
        case HeldHolder::Reception:
            return {reception(), "Select * From tb_Work_Main Where ID=?", {{"strRemark", "客户要求加急"}}};
        case HeldHolder::Estimate:
            return {estimate(), "Select * From tb_value_main Where ID=?", {{"strRemark", "客户自带机油"}}, {}, 1};
        case HeldHolder::Part:
            // The make follows the model; the save stamps its clerk and day.
            return {partEditor(), "Select * From tb_dict_part Where ID=?", {{"strRemark", "原厂"}},
                    {"strMake", "sys_Make_ID", "lngModID", "dtmModDate"}};
        case HeldHolder::Settings:
            // The settings' save keeps the logged-in user's code for the next login.
            return {settings(), "Select * From tb_sys_Main Where ID=?", {{"strFax", "010-7777"}}, {"strAutoCode"}};
        case HeldHolder::User:
            return {userEditor(), "Select * From tb_sys_user Where ID=?", {{"strRemark", "前台"}}, {"dtmLastLogiDate"}};
        case HeldHolder::Bill:
            return {billDetail(), "Select * From tb_Bill_InList Where lngBillId=?",
                    {{"dblAmount", "5"}, {"curSum", "50"}}};
        case HeldHolder::StockRow:
            return {stockRow(), "Select * From tb_Part_StorStru Where ID=?", {{"strShelf", "B9"}}};
        case HeldHolder::Depot: return {depotEditor(), "Select * From tb_sys_Depot Where ID=?", {{"strRemark", "东区"}}};
        case HeldHolder::Visit:
            return {visitEditor(), "Select * From tb_client_revisit Where ID=?", {{"strRemark", "再访"}}};
        }
        return {};
    }
    std::map<QString, QString> columns(const char* row, int id) {
        std::map<QString, QString> values;
        const auto rs = gobjDataAccess->CreaRS(QString::fromUtf8(row), vkStore::WwForwardReadOnly, {qv::Variant(id)});
        if (!rs || rs->Eof()) return values;
        for (int i = 0; i < rs->FieldCount(); ++i) values[rs->FieldName(i)] = rs->Value(i).toTextOrEmpty();
        return values;
    }
};

// The write lock held on a connection of its own, in a thread of its own,
// from construction until ms later.
class WriteHeldElsewhere {
public:
    explicit WriteHeldElsewhere(int ms) {
        if (ms == 0) return;
        std::promise<void> held;
        auto ready = held.get_future();
        m_thread = std::thread([ms, &held] {
            auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
            other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
            held.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            other->Rollback();
        });
        ready.wait();
    }
    ~WriteHeldElsewhere() {
        if (m_thread.joinable()) m_thread.join();
    }
    WriteHeldElsewhere(const WriteHeldElsewhere&) = delete;
    WriteHeldElsewhere& operator=(const WriteHeldElsewhere&) = delete;

private:
    std::thread m_thread;
};

TEST_P(SaveOverStoredHeld, TheSaveWaitsForTheOtherProgramThenStoresOrSaysSoOnce) {
    const HeldWrite& c = GetParam();
    ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    s_db->exec(QStringLiteral("Delete From tb_dict_part"));
    s_db->exec(QStringLiteral("Update tb_sys_Main Set strClieName='顺达汽修',strShorName='顺达',strAddress='北京路1号',"
                              "strPhone='010-1234',strFax=Null Where ID=1"));
    const Record r = record(c.holder);
    const int id = r.holder.open();
    r.holder.edit();
    const auto before = columns(r.row, id);
    ASSERT_FALSE(before.empty());
    m_script.clear();
    for (int i = 0; i < r.asks; ++i) m_script.answer(6);
    qint64 ms = 0;
    {
        const WriteHeldElsewhere held(c.holdMs);
        QElapsedTimer waited;
        waited.start();
        r.holder.save();
        ms = waited.elapsed();
    }
    const auto after = columns(r.row, id);
    const auto calls = m_script.calls();
    const bool stores = c.holdMs < 5000;
    if (stores) {
        for (const auto& call : calls) EXPECT_NE(call.style, 48) << call.message.toStdString();
        // Outlasted: the save went on as the other program let go.
        if (c.holdMs > 0) {
            EXPECT_GE(ms, c.holdMs - 100);
        }
    } else {
        ASSERT_EQ(calls.size(), std::size_t(r.asks) + 1);
        EXPECT_EQ(calls.back().message, QStringLiteral("另一个程序（如配件导入程序）正在写入数据库，请等它完成后再试。"));
        EXPECT_EQ(calls.back().style, 48);
        // About five seconds: the wait the README promises, then the box.
        EXPECT_GE(ms, 4900);
        EXPECT_LT(ms, c.holdMs);
    }
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [column, was] : before) {
        SCOPED_TRACE(column.toStdString());
        const auto typed = r.typed.find(column);
        if (stores && typed != r.typed.end()) {
            EXPECT_EQ(after.at(column), typed->second);
        } else if (!stores || !r.stamped.count(column)) {
            EXPECT_EQ(after.at(column), was);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AWriteHeldElsewhere, SaveOverStoredHeld,
    ::testing::Values(HeldWrite{"reception_none", HeldHolder::Reception, 0},
                      HeldWrite{"reception_2s", HeldHolder::Reception, 2000},
                      HeldWrite{"reception_6s", HeldHolder::Reception, 6000},
                      HeldWrite{"estimate_2s", HeldHolder::Estimate, 2000},
                      HeldWrite{"part_none", HeldHolder::Part, 0}, HeldWrite{"part_2s", HeldHolder::Part, 2000},
                      HeldWrite{"settings_2s", HeldHolder::Settings, 2000}, HeldWrite{"user_2s", HeldHolder::User, 2000},
                      HeldWrite{"bill_none", HeldHolder::Bill, 0}, HeldWrite{"bill_2s", HeldHolder::Bill, 2000},
                      HeldWrite{"stock_row_2s", HeldHolder::StockRow, 2000},
                      HeldWrite{"stock_row_6s", HeldHolder::StockRow, 6000},
                      HeldWrite{"depot_2s", HeldHolder::Depot, 2000}, HeldWrite{"visit_2s", HeldHolder::Visit, 2000}),
    [](const ::testing::TestParamInfo<HeldWrite>& info) { return std::string(info.param.label); });



// Another copy's step while the command's question stands (交车's question
// about the amount owed) or in the command's own event-loop turn (the
// carry-over lets the window repaint before it writes): the command looks
// again with the write lock held, writes nothing, names the change in one
// box, and the window shows the stored state.
TEST_F(SaveOverStored, AStepElsewhereWhileTheCommandRunsIsToldAndShown) {
    const char* const carried = "Update tb_sys_Depot Set intCurrYear=2027,intCurrMont=1 Where ID=1;"
                                "Insert Into tb_Part_IOS(lngDepoId,lngPartID,intCurrYear,intCurrMonth,dblQuanInit,"
                                "dblQuanLeft,dblQuanFact,intAmouCostLeft) Select lngDepoId,lngPartID,2027,1,dblQuanLeft,"
                                "dblQuanLeft,dblQuanLeft,intAmouCostLeft From tb_Part_IOS Where lngDepoId=1 And "
                                "intCurrYear=2026 And intCurrMonth=12";
    const char* const changed = "该记录已被其他操作员或程序修改，本窗口中的内容是在此之前读取的。窗口现在显示保存的记录。";
    enum When { WhileAsked, InItsTurn };
    const struct {
        const char* label;
        std::function<Holder()> holder;
        const char* step;   // run elsewhere, with ? the record's id (statements apart by ;)
        When when;
        const char* after;
        int style;
        const char* words;
        const char* shows;
    } cases[] = {
        {"交车 over 取消结算", [this] { return handingOver(); },
         "Update tb_Work_Main Set intStatus=30 Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?);"
         "Delete From tb_Financy_Sett Where ID=?",
         WhileAsked, "", 48, "该记录已被删除，本窗口中的内容是在此之前读取的，没有保存。", "0.00/0"},
        {"交车 over 交车 elsewhere", [this] { return handingOver(); },
         "Update tb_Work_Main Set intStatus=60 Where ID=(Select work_Main_ID From tb_Financy_Sett Where ID=?)",
         WhileAsked, "60/0", 64, "该单据的状态已改为“交车”，本窗口中的内容是在此之前读取的。窗口现在显示保存的记录。",
         "501.75/0"},
        // The settlement alone moved on: not handed over.
        {"交车 over 实收 corrected elsewhere", [this] { return handingOver(); },
         "Update tb_Financy_Sett Set dblSettSum=480,dblWillPay=480 Where ID=?", WhileAsked, "40/0", 64, changed, "480.00/0"},
        {"交车 over a receipt taken elsewhere", [this] { return handingOver(); },
         "Insert Into tb_financy_pay(lngSettID,strPayNumb,curPaySum) Values(?,'SK2026120001',100);"
         "Update tb_Financy_Sett Set dblPayed=100,dblWillPay=401.75 Where ID=?",
         WhileAsked, "40/100", 64, changed, "401.75/0"},
        {"月末结转 over a carry-over in its own turn", [this] { return monthEnd(true); }, carried, InItsTurn,
         "2027/1/2", 64,
         "该库房的当前会计月份已改为“2027年1月”，本窗口中的内容是在此之前读取的。窗口现在显示保存的记录。",
         "1/2027-1/开始(&B)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        cashier.reset();
        closing.reset();
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_Financy_Sett", "tb_financy_pay"});
        const Holder h = c.holder();
        const int id = h.open();
        const auto stepElsewhere = [&] {
            // The step is one write of another program.
            s_db->together([&] {
                for (const QString& step : QString::fromUtf8(c.step).split(u';'))
                    EXPECT_GE(s_db->exec(step, step.contains(u'?') ? vkStore::Params{qv::Variant(id)} : vkStore::Params{}),
                              0)
                        << "the step elsewhere";
            });
        };
        m_script.clear();
        m_script.answer(6);
        if (c.when == WhileAsked) m_script.whileShown([&](const qv::test::MessageBoxCall&) { stepElsewhere(); });
        else QTimer::singleShot(0, stepElsewhere);
        h.save();
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(h, id).toStdString(), c.after);
        QStringList told;
        for (const auto& call : m_script.calls())
            if ((call.style & 7) == 0) told << call.message;
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_EQ(told[0].toStdString(), c.words);
        EXPECT_EQ(m_script.calls().back().style, c.style);
        EXPECT_EQ(h.shown().toStdString(), c.shows);
        if (cashier) {
            EXPECT_FALSE(cashier->cmdDelivery->Enabled());
        }
    }
}

// The order a cashier settles is sent back to repair by another copy of
// the program, an hour and a half added to its line, and finished again
// (30 as read), before 结算 or while its question stands: nothing is
// stored of the old figures, one box says the order changed, the window
// shows the settlement of the lines as stored, and the next 结算 stores that.
TEST_F(SaveOverStored, ASettlementIsOfTheLinesAsStoredWhenItIsWritten) {
    enum When { Before, WhileAsked };
    const struct {
        const char* label;
        When when;
    } cases[] = {{"before 结算", Before}, {"while its question stands", WhileAsked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        settlement.reset();
        // The previous row's refusal ends with its action.
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
        EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_Financy_Sett", "tb_sys_settType"});
        // 2.0 h at 45.8625 an hour, a tenth on labour, 2.00 an hour of
        // supplies, 6 % tax added.
        s_db->exec(QStringLiteral("Insert Into tb_sys_settType(ID,strSettName,dblTimePric,dblTimeRate,dblPartRate,"
                                  "dblSuppRate,dblTaxRate,strIsHavTax,strIsDefault) Values"
                                  "(1,'标准结算',45.8625,0.1,0.05,2,0.06,'是','是')"));
        const int order = addOrder(QStringLiteral("RO2026120001"), 30);
        assign(order, addItem(order, 1, QStringLiteral("BY01"), QStringLiteral("更换机油"), 1.5),
               addWorker(QStringLiteral("W7"), QStringLiteral("孙师傅")), 2);
        composing(order);
        const auto shown = [this] {
            return settlement->lblItemSum->Caption() + QLatin1Char('/') + settlement->ItemSpread().GetText(1, 4) +
                   QLatin1Char('/') + settlement->txtSum->Caption();
        };
        ASSERT_EQ(shown(), QStringLiteral("91.73/2.00/111.19"));
        const auto reworked = [order] {
            for (const char* step : {"Update tb_Work_Main Set intStatus=20 Where ID=?",
                                     "Update tb_Work_Item Set dblAddTime=1.5 Where work_main_ID=?",
                                     "Update tb_Work_Main Set intStatus=30 Where ID=?"})
                EXPECT_GE(s_db->exec(QLatin1String(step), {qv::Variant(order)}), 0);
        };
        if (c.when == Before) reworked();
        m_script.clear();
        m_script.answer(6);
        if (c.when == WhileAsked) m_script.whileShown([&](const qv::test::MessageBoxCall&) { reworked(); });
        settlement->cmdSave_Click();
        QStringList told;
        for (const auto& call : m_script.calls())
            if ((call.style & 7) == 0) told << call.message;
        EXPECT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        if (told.size() != 1) continue;
        EXPECT_EQ(told[0], QStringLiteral("该委托书的维修项目已被其他操作员或程序修改，本窗口中的内容是在此之前读取的，"
                                          "没有保存。窗口现在显示保存的记录。"));
        EXPECT_EQ(value(QStringLiteral("Select count(*) From tb_Financy_Sett")).toLong(), 0);
        EXPECT_EQ(value(QStringLiteral("Select intStatus From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toLong(), 30);
        EXPECT_EQ(shown(), QStringLiteral("137.59/3.00/166.79"));

        m_script.clear();
        m_script.answer(6).answer(7);   // 结算; no reminder
        settlement->cmdSave_Click();
        EXPECT_EQ(value(QStringLiteral("Select printf('%.2f/%.2f/%.2f',curTimeFee,dblSettSum,dblWillPay) "
                                       "From tb_Financy_Sett Where work_Main_ID=?"),
                        {qv::Variant(order)})
                      .toTextOrEmpty(),
                  QStringLiteral("137.59/166.79/166.79"));
    }
}

// A status move the database does not keep (the row left as it was, or
// its status put back by a rule of the file): 业务接待's 竣工, 结算, 取消结算
// and 交车 store nothing of the command, one box says the status was not
// saved, and the window goes on in the status stored.
TEST_F(SaveOverStored, AStatusMoveTheDatabaseDoesNotKeepStoresNothingAndSaysSo) {
    const char* const triggers[] = {
        "Create Trigger hold_status After Update Of intStatus On tb_Work_Main Begin "
        "Update tb_Work_Main Set intStatus=old.intStatus Where ID=new.ID; End",
        "Create Trigger hold_status Before Update Of intStatus On tb_Work_Main Begin Select RAISE(IGNORE); End"};
    const struct {
        const char* label;
        std::function<Holder()> holder;
        const char* after;   // stored: as before the command
        int asks;
        const char* shows;
    } cases[] = {
        {"业务接待 竣工", [this] { return receptionMove(); }, "20/", 1, "维修状态：在修/"},
        {"结算", [this] { return settling(); }, "30/0", 1, "结算+"},
        {"取消结算", [this] { return cancelling(); }, "40/501.75/0", 1, "取消结算++/501.75"},
        {"交车", [this] { return handingOver(); }, "40/0", 1, "501.75/0"},
    };
    for (const char* trigger : triggers)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " / " + trigger);
            window.reset();
            settlement.reset();
            cashier.reset();
            ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
            s_db->exec(QStringLiteral("Drop Trigger If Exists hold_status"));
            EmptyTables(*s_db, {"tb_Work_Main", "tb_Work_Item", "tb_work_worker", "tb_Financy_Sett", "tb_financy_pay"});
            const Holder h = c.holder();
            const int id = h.open();
            ASSERT_GE(s_db->exec(QLatin1String(trigger)), 0);
            m_script.clear();
            for (int i = 0; i < c.asks; ++i) m_script.answer(6);
            h.save();
            s_db->exec(QStringLiteral("Drop Trigger If Exists hold_status"));
            EXPECT_EQ(stored(h, id).toStdString(), c.after);
            EXPECT_EQ(h.shown().toStdString(), c.shows) << "the window shows the status stored";
            QStringList said;
            for (const auto& call : m_script.calls()) said << call.message;
            EXPECT_EQ(said.size(), c.asks + 1) << said.join(u'|').toStdString();
            if (said.size() != c.asks + 1) continue;
            EXPECT_EQ(said.last(), QStringLiteral("维修状态保存失败。"));
            EXPECT_EQ(m_script.calls().back().style, 48);
        }
}

// A write the file fails, as on a full, failing or read-only disk: each
// window's save, delete and command with a statement of its write or its
// commit failing (SQLITE_FULL, SQLITE_IOERR, SQLITE_READONLY, injected
// through the data layer). Nothing of it is stored, the write lock is let go
// at once (another program takes it under every box and after), one box
// names the cause, and the window shows what it showed before: what is still
// unsaved.
class WriteFails : public SaveOverStored {
protected:
    void TearDown() override {
        qdb::ClearInjectedFailures();
        SaveOverStored::TearDown();
    }
    void closeAll() {
        window.reset();
        est.reset();
        assignment.reset();
        editor.reset();
        settlement.reset();
        cashier.reset();
        part.reset();
        config.reset();
        user.reset();
        owner.reset();
        rights.reset();
        bill.reset();
        stock.reset();
        depots.reset();
        visits.reset();
        list.reset();
        closing.reset();
        sheet.reset();
    }
    // Whether another program takes the write lock now, without waiting.
    static bool AnotherProgramBegins() {
        try {
            const auto other = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
            other->Execute(QStringLiteral("PRAGMA busy_timeout = 0"));
            other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
            other->Execute(QStringLiteral("ROLLBACK"));
            return true;
        } catch (const qdb::DbError&) {
            return false;
        }
    }
    void beginsUnderEveryBox() {
        m_script.whileShown([this](const qv::test::MessageBoxCall& box) {
            EXPECT_TRUE(AnotherProgramBegins()) << "the write lock held under " << box.message.toStdString();
            beginsUnderEveryBox();
        });
    }
    // A receipt of 100 taken against the settlement; 删除 of it, the grid's first row.
    Holder receiptDelete() {
        Holder h = paying();
        h.open = [this] {
            const int id = settledOrder();
            // The receipt and the settlement's figures it moves, as one write.
            s_db->together([&] {
                s_db->exec(QStringLiteral("Insert Into tb_financy_pay(lngSettID,strPayNumb,dtmPayTime,curPaySum,strPayWay,"
                                          "strUser) Values(?,'SK2026120001','2026-12-11',100,'现金','王收款')"),
                           {qv::Variant(id)});
                s_db->exec(QStringLiteral("Update tb_Financy_Sett Set dblPayed=100,dblWillPay=401.75 Where ID=?"),
                           {qv::Variant(id)});
            });
            cashier = std::make_unique<workshop::frmPay>();
            cashier->Form_Load();
            cashier->setSettID(id);
            return id;
        };
        h.edit = [] {};
        h.save = [this] {
            cashier->Spread().GotoRow(1);
            cashier->cmdDelete_Click();
        };
        return h;
    }
};

TEST_F(WriteFails, NothingIsStoredTheLockIsFreeAndOneBoxSaysWhy) {
    const struct {
        const char* label;
        std::function<Holder()> holder;
        const char* table;   // a table the write changes: its statement fails
        // What the window shows after the failure; nullptr: what it showed
        // before (a failed carry-over leaves the wizard at its last step).
        const char* shows = nullptr;
        // Stored after the same press again once the disk takes writes, its
        // questions answered yes: the window kept its memory of before the
        // failure, so no change elsewhere is claimed. nullptr: not pressed again.
        const char* again = nullptr;
    } paths[] = {
        {"业务接待 保存", [this] { return reception(); }, "tb_Work_Main"},
        {"业务接待 竣工", [this] { return receptionMove(); }, "tb_Work_Main"},
        {"业务接待 删除", [this] { return receptionDelete(); }, "tb_Work_Main"},
        {"维修估价 保存", [this] { return estimate(); }, "tb_value_main"},
        {"维修估价 删除", [this] { return estimateDelete(); }, "tb_value_main"},
        {"工时分配 竣工", [this] { return dispatch(); }, "tb_Work_Main", nullptr, "30//W7:1"},
        {"工时分配 删除", [this] { return dispatchDelete(); }, "tb_work_worker"},
        {"编辑派工项目 保存", [this] { return dispatchEditor(); }, "tb_work_worker"},
        {"维修结算 结算", [this] { return settling(); }, "tb_Financy_Sett", nullptr, "40/1"},
        {"维修结算 取消结算", [this] { return cancelling(); }, "tb_Financy_Sett", nullptr, ""},
        {"维修结算 修改实收", [this] { return correcting(); }, "tb_Financy_Sett", nullptr, "40/450/0"},
        {"结算付款 收款", [this] { return paying(); }, "tb_financy_pay", nullptr, "200/1"},
        {"结算付款 删除", [this] { return receiptDelete(); }, "tb_financy_pay", nullptr, "0/0"},
        {"结算付款 交车", [this] { return handingOver(); }, "tb_Work_Main", nullptr, "60/0"},
        {"配件信息编辑", [this] { return partEditor(); }, "tb_dict_part"},
        {"系统参数", [this] { return settings(); }, "tb_sys_Main"},
        {"用户编辑", [this] { return userEditor(); }, "tb_sys_user"},
        {"用户权限设置", [this] { return userRights(); }, "tb_sys_userright"},
        {"客户信息编辑", [this] { return customerEditor(); }, "tb_client_owner"},
        {"库存设置", [this] { return stockRow(); }, "tb_Part_StorStru"},
        {"库房编辑", [this] { return depotEditor(); }, "tb_sys_Depot"},
        {"回访编辑", [this] { return visitEditor(); }, "tb_client_revisit"},
        {"单据属性 [编辑] 保存", [this] { return billShapeEdit(); }, "tb_Bill_In", nullptr, "月底前付款"},
        {"单据属性 [新增] 保存", [this] { return billShapeNew(); }, "tb_Bill_In", nullptr, "2/月底前付款"},
        {"配件单据明细 保存", [this] { return billDetail(); }, "tb_Bill_InList"},
        {"配件单据明细 审核", [this] { return billDetailAudit(); }, "tb_Part_IOS"},
        {"单据列表 审核", [this] { return billListed(3); }, "tb_Part_IOS"},
        {"单据列表 删除", [this] { return billListed(4); }, "tb_Bill_InList"},
        {"库房月末结转", [this] { return monthEnd(true); }, "tb_Part_IOS", "3/2026-12/完成(&F)"},
        {"盘点校对表 生成单据", [this] { return stockTake(); }, "tb_Bill_In"},
        {"盘点校对表 保存草稿", [this] { return stockTakeDraft(); }, "tb_Part_IOS"},
    };
    const struct {
        const char* label;
        bool commit;
        int code;
        const char* cause;
    } faults[] = {
        {"a statement, full disk", false, qdb::FullDisk, "磁盘已满，数据无法写入。"},
        {"a statement, disk error", false, qdb::DiskIoError, "读写数据库文件时磁盘出错，数据无法写入。"},
        {"the commit, full disk", true, qdb::FullDisk, "磁盘已满，数据无法写入。"},
        {"the commit, disk error", true, qdb::DiskIoError, "读写数据库文件时磁盘出错，数据无法写入。"},
        {"a statement, read-only file", false, qdb::ReadOnlyFile, "数据库文件是只读的，不能写入。"},
        {"the commit, read-only file", true, qdb::ReadOnlyFile, "数据库文件是只读的，不能写入。"},
    };
    // The codes reach every window alike past the data layer (its own test
    // takes each code through each kind of bracket): each path takes its
    // statement with one of a full and a failing disk and its commit with
    // the other, alternately, and a read-only file on its statement or its
    // commit, alternately.
    int n = 0;
    for (const auto& path : paths) {
        const bool even = n++ % 2 == 0;
        for (const auto& fault : faults) {
            const bool taken = fault.code == qdb::ReadOnlyFile ? fault.commit != even
                                                               : (fault.code == qdb::FullDisk) == (fault.commit != even);
            if (!taken) continue;
            SCOPED_TRACE(std::string(path.label) + ", " + fault.label);
            closeAll();
            ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
            EmptyTables(*s_db, {"tb_Work_Main", "tb_value_main", "tb_client_owner", "tb_Bill_In", "tb_Bill_Out",
                                "tb_dict_part"});
            s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID<>1"));
            s_db->exec(QStringLiteral("Update tb_sys_Main Set strClieName='顺达汽修',strShorName='顺达',strAddress='北京路1号',"
                                      "strPhone='010-1234',strFax=Null,strBoss=Null,dblTaxRati=0.17 Where ID=1"));
            const Holder h = path.holder();
            const int id = h.open();
            h.edit();
            const QString before = stored(h, id);
            const QString shownBefore = h.shown();

            m_script.clear();
            for (int i = 0; i < 4; ++i) m_script.answer(6);   // the command's own questions
            beginsUnderEveryBox();
            if (fault.commit) qdb::FailNextCommit(fault.code);
            else qdb::FailNextWrite(QString::fromLatin1(path.table), fault.code);
            try {
                h.save();
            } catch (const qdb::DbError&) {
                // Ends the action, as the program's event loop ends it: told already.
            }
            qdb::ClearInjectedFailures();

            EXPECT_EQ(stored(h, id), before);
            EXPECT_TRUE(AnotherProgramBegins());
            // The questions before the write, then one box: the cause.
            QStringList told, asked;
            for (const auto& call : m_script.calls()) {
                asked << QString::number(call.style) + QLatin1Char(':') + call.message;
                if ((call.style & 7) == 0) told << call.message;
            }
            EXPECT_EQ(told.size(), 1) << asked.join(u'|').toStdString();
            if (told.size() != 1) continue;
            EXPECT_TRUE(told[0].contains(QString::fromUtf8(fault.cause))) << told[0].toStdString();
            EXPECT_EQ(m_script.calls().back().message, told[0]);
            EXPECT_EQ(h.shown(), path.shows ? QString::fromUtf8(path.shows) : shownBefore);
            if (!path.again) continue;
            // The command's question yes; a reminder offered after it, no.
            m_script.clear();
            m_script.answer(6).answer(7).answer(7);
            h.save();
            EXPECT_EQ(stored(h, id).toStdString(), path.again);
            for (const auto& call : m_script.calls()) {
                const int kind = call.style & 0x70;
                EXPECT_TRUE(kind == 0x20 || kind == 0x40) << call.message.toStdString();
                EXPECT_FALSE(call.message.contains(QStringLiteral("已被其他操作员或程序修改"))) << call.message.toStdString();
            }
        }
    }
    closeAll();
}

} // namespace
