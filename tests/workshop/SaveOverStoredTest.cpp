// A window that read a record earlier saves it after another step stored a
// later state (the step runs on another connection, as another window's
// unit of work or another program such as the parts import): the stored
// record stays the later step's, and the window either shows the stored
// record (nothing typed) or says what changed and, asked, keeps what was
// typed. A window told of the step follows it before any key is pressed.

#include "tests/workshop/AcceptFixture.h"

#include "masterdata/frmEditPart.h"
#include "records/clsWorkMain.h"
#include "shell/frmEditUser.h"
#include "shell/frmSystemConfig.h"
#include "workshop/frmAssignWorker.h"

#include <QLabel>
#include <functional>
#include <memory>

using qv::test::AcceptTest;

namespace {

class SaveOverStored : public AcceptTest {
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

    QString stored(const Holder& h, int id) {
        return value(QString::fromUtf8(h.stored), {qv::Variant(id)}).toTextOrEmpty();
    }

    std::unique_ptr<masterdata::frmEditPart> part;
    std::unique_ptr<shell::frmSystemConfig> config;
    std::unique_ptr<shell::frmEditUser> user;
};

TEST_F(SaveOverStored, TheLaterStepStaysAndTheWindowShowsItOrKeepsWhatWasTyped) {
    enum Kind { Reception, Part, Settings, User };
    const struct {
        const char* label;
        Kind holder;
        const char* step;      // run elsewhere, with ? the record's id
        bool edited;
        const char* after;     // stored after the window's save: the step's state
        int style;             // the box the save shows
        const char* shows;     // what the window shows after it
    } cases[] = {
        {"竣工, nothing typed", Reception, "Update tb_Work_Main Set intStatus=30 Where ID=?", false, "30/", 64,
         "维修状态：竣工/"},
        {"竣工, typed", Reception, "Update tb_Work_Main Set intStatus=30 Where ID=?", true, "30/", 36,
         "维修状态：在修/客户要求加急"},
        {"结算, nothing typed", Reception, "Update tb_Work_Main Set intStatus=40 Where ID=?", false, "40/", 64,
         "维修状态：结算/"},
        {"交车, typed", Reception, "Update tb_Work_Main Set intStatus=60 Where ID=?", true, "60/", 36,
         "维修状态：在修/客户要求加急"},
        {"another clerk's edit, typed", Reception, "Update tb_Work_Main Set strRemark='车主来电' Where ID=?", true,
         "20/车主来电", 36, "维修状态：在修/客户要求加急"},
        {"another clerk's edit, nothing typed", Reception,
         "Update tb_Work_Main Set strRemark='车主来电' Where ID=?", false, "20/车主来电", 64, "维修状态：在修/车主来电"},
        {"deleted, typed", Reception, "Delete From tb_Work_Main Where ID=?", true, "", 48, "/"},
        {"the parts import changed the part", Part, "Update tb_dict_part Set curPrice=45 Where ID=?", true, "45/", 36,
         "原厂"},
        {"another editor's save of the settings", Settings, "Update tb_sys_Main Set strPhone='010-9999' Where ID=?",
         true, "010-9999/", 36, "/010-7777"},
        {"another editor's save of the user", User, "Update tb_sys_user Set strName='张三丰' Where ID=?", true,
         "张三丰/", 36, "张三/前台"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        window.reset();
        part.reset();
        config.reset();
        user.reset();
        s_db->exec(QStringLiteral("Delete From tb_Work_Main"));
        s_db->exec(QStringLiteral("Delete From tb_dict_part"));
        s_db->exec(QStringLiteral("Delete From tb_sys_user Where ID<>1"));
        s_db->exec(QStringLiteral("Update tb_sys_Main Set strClieName='顺达汽修',strShorName='顺达',strAddress='北京路1号',"
                                  "strPhone='010-1234',strFax=Null Where ID=1"));
        const Holder h = c.holder == Reception ? reception()
                         : c.holder == Part    ? partEditor()
                         : c.holder == Settings ? settings()
                                                : userEditor();
        const int id = h.open();
        if (c.edited) h.edit();
        s_db->exec(QString::fromUtf8(c.step), {qv::Variant(id)});
        m_script.clear();
        m_script.answer(7);   // asked whether to read it again: no, keep what was typed
        h.save();
        EXPECT_EQ(stored(h, id), QString::fromUtf8(c.after));
        QStringList said;
        for (const auto& call : m_script.calls()) said << call.message;
        EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        if (said.size() != 1) continue;
        EXPECT_EQ(m_script.calls()[0].style, c.style) << m_script.calls()[0].message.toStdString();
        const QString shown = h.shown();
        if (c.holder == Settings) EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.shows))) << shown.toStdString();
        else EXPECT_EQ(shown, QString::fromUtf8(c.shows));
        // Nothing typed in between, a second save writes nothing either.
        if (c.style == 36) {
            m_script.clear();
            h.save();
            EXPECT_EQ(stored(h, id), QString::fromUtf8(c.after));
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

} // namespace
