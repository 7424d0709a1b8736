// Whose order it is: the customer the reception window names, however the
// owner came into the box (the owner picker, the car picker, an estimate
// turned into an order, an order opened again), against what the clerk
// typed over the name. A name as picked asks nothing and changes nothing;
// any other name asks whether it corrects that customer.

#include "tests/workshop/ValueFixture.h"


#include <QApplication>

using qv::test::ValueTest;

namespace {

class ReceptionOwner : public ValueTest {
protected:
    // One customer and its car, nothing else on file.
    void freshFile() {
        s_db->together([&] {
            for (const char* table : {"tb_Work_Item", "tb_Work_OtheCost", "tb_Work_Main", "tb_client_auto", "tb_client_owner",
                                      "tb_value_main", "tb_value_item", "tb_value_part", "tb_value_OtheCost", "tb_Bill_out",
                                      "tb_Bill_outList"})
                s_db->exec(QStringLiteral("Delete From ") + QLatin1String(table));
            s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,strPerson,sys_custType_ID) "
                                      "Values('WANG AUTO','139','南京路','小王',1)"));
        });
        wang = lastId(QStringLiteral("tb_client_owner"));
        s_db->exec(QStringLiteral("Insert Into tb_client_auto(client_owner_ID,strLisence,strModel) Values(?,'京C88888','帕萨特')"),
                   {qv::Variant(wang)});
        car = lastId(QStringLiteral("tb_client_auto"));
    }
    workshop::frmAccept* reception() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<workshop::frmAccept*>(top); a && a->isVisible()) return a;
        return nullptr;
    }
    // The reception window with the owner in its box as the road puts it there.
    workshop::frmAccept* arrive(const QString& road) {
        if (road == QLatin1String("owner picker")) {
            auto& w = newOrder();
            picks.pick(QStringLiteral("WANG AUTO"), wang);
            w.cmdQryOwner_Click();
            return &w;
        }
        if (road == QLatin1String("car picker")) {
            auto& w = newOrder();
            w.txtOwner->setText(QString());
            picks.pick(QStringLiteral("京C88888"), car);
            w.cmdQryAuto_Click();
            return &w;
        }
        if (road == QLatin1String("estimate")) {
            // The conversion closes any reception window open and opens its own.
            window.reset();
            auto& v = newEstimate(QStringLiteral("京C88888"));
            picks.pick(QStringLiteral("WANG AUTO"), wang);
            v.cmdQryOwner_Click();
            item(1, 5, QStringLiteral("BY01"));
            save();
            m_script.answer(6);
            v.cmdOutput_Click();
            workshop::frmAccept* r = reception();
            // The line's mechanic, which an estimate does not name.
            if (r) type(r->spdList, r->m_cItemFace(), 1, 12, QStringLiteral("W1"));
            return r;
        }
        // An order of the customer saved before, opened again.
        auto& w = newOrder();
        picks.pick(QStringLiteral("WANG AUTO"), wang);
        w.cmdQryOwner_Click();
        w.cmdSave_Click();
        const int order = lastId(QStringLiteral("tb_Work_Main"));
        w.cmdNew_Click();
        picks.pick(QStringLiteral("RO2026120001"), order);
        w.cmdOpen_Click();
        return &w;
    }

    // The boxes shown since the last clear, one a line, readable in a failure.
    std::string said() const {
        QStringList texts;
        for (const auto& c : m_script.calls()) texts << c.message;
        return texts.join(u'\n').toStdString();
    }
    static std::string lines(const std::vector<QString>& texts) {
        return QStringList(texts.begin(), texts.end()).join(u'\n').toStdString();
    }

    int wang = 0, car = 0;
};

TEST_F(ReceptionOwner, TheOrderNamesTheCustomerThePickNamedUnlessTheClerkSaysOtherwise) {
    const QString corrected = QStringLiteral("车主“WANG AUTO”的名称改为“%1”吗？\n是：更正该车主的名称；否：另建车主“%1”。");
    const QString caseOnly = QStringLiteral("车主“WANG AUTO”的名称改为“Wang Auto”吗？\n是：更正该车主的名称；否：保留原名称“WANG AUTO”。");
    const struct {
        const char* typed;      // over the name in the box; null: nothing typed
        int answer;             // to the question, if one comes
        const char* question;   // null: none
        int customers;          // on file afterwards
        bool wangsOrder;        // the order names the customer picked
        const char* wangNow;    // that customer's name afterwards
    } typings[] = {
        {nullptr, 0, nullptr, 1, true, "WANG AUTO"},
        {"WANG AUTOS", 7, "typo", 2, false, "WANG AUTO"},
        {"WANG AUTO ", 0, nullptr, 1, true, "WANG AUTO"},
        {"Wang Auto", 6, "case", 1, true, "Wang Auto"},
        // The input method's full width, its blank too: the same name.
        {"ＷＡＮＧ　ＡＵＴＯ", 0, nullptr, 1, true, "WANG AUTO"},
    };
    for (const char* road : {"owner picker", "car picker", "estimate", "reopened order"}) {
        for (const auto& t : typings) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(road), t.typed ? QString::fromUtf8(t.typed) : QStringLiteral("-")).toStdString());
            freshFile();
            workshop::frmAccept* w = arrive(QLatin1String(road));
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->txtOwner->Text(), QStringLiteral("WANG AUTO"));
            if (t.typed) w->txtOwner->setText(QString::fromUtf8(t.typed));
            m_script.clear();
            if (t.answer) m_script.answer(t.answer);
            w->cmdSave_Click();
            std::vector<QString> expected;
            if (t.question) expected.push_back(QLatin1String(t.question) == QLatin1String("typo")
                                                   ? corrected.arg(QString::fromUtf8(t.typed))
                                                   : caseOnly);
            expected.push_back(QStringLiteral("工单信息保存成功。"));
            EXPECT_EQ(said(), lines(expected));
            EXPECT_EQ(count(QStringLiteral("tb_client_owner")), t.customers);
            if (count(QStringLiteral("tb_Work_Main")) != 1) {
                ADD_FAILURE() << "no order saved";
                continue;
            }
            const int order = lastId(QStringLiteral("tb_Work_Main"));
            const QString ofOrder = QStringLiteral("m.ID=") + QString::number(order);
            EXPECT_EQ(count(QStringLiteral("tb_Work_Main m"), ofOrder + QStringLiteral(" And m.client_owner_ID=") + QString::number(wang)),
                      t.wangsOrder ? 1 : 0);
            // The order shows the name of the customer it names, stored trimmed.
            EXPECT_EQ(count(QStringLiteral("tb_Work_Main m Join tb_client_owner o On o.ID = m.client_owner_ID"),
                            ofOrder + QStringLiteral(" And o.strCustom = m.strCustom And m.strCustom = trim(m.strCustom)")),
                      1);
            EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='%1' And ID=%2")
                                                                     .arg(QString::fromUtf8(t.wangNow)).arg(wang)),
                      1);
            // The car stays with its owner.
            EXPECT_EQ(count(QStringLiteral("tb_client_auto"), QStringLiteral("ID=%1 And client_owner_ID=%2").arg(car).arg(wang)), 1);
        }
    }
}

// An order names its make with its model, whichever road the model came
// by (typed, with the car, from an estimate), so analyses by make count it.
TEST_F(ReceptionOwner, AnOrderNamesItsModelsMake) {
    s_db->exec(QStringLiteral("Insert Into tb_sys_make(strCode,strMake) Values('DZ','大众')"));
    const int make = lastId(QStringLiteral("tb_sys_make"));
    s_db->exec(QStringLiteral("Insert Into tb_sys_model(strCode,strModel,sys_make_ID) Values('PS','帕萨特',?),('ST','速腾',?)"),
               {qv::Variant(make), qv::Variant(make)});
    for (const char* road : {"owner picker", "car picker", "estimate"}) {
        SCOPED_TRACE(road);
        freshFile();
        workshop::frmAccept* w = arrive(QLatin1String(road));
        ASSERT_NE(w, nullptr);
        m_script.clear();
        w->cmdSave_Click();
        EXPECT_EQ(said(), "工单信息保存成功。");
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main"), QStringLiteral("strMake='大众' And lngMakeID=") + QString::number(make)), 1);
    }
}

// An older file kept a customer's name with a blank after it beside a twin
// without: an order of the first, saved again with nothing typed, stays
// with it, and nobody else is made.
TEST_F(ReceptionOwner, ASaveWithNothingTypedMovesNoOrderToATwin) {
    freshFile();
    // The twins are the older file's rows; the check names them.
    s_db->guard().NotAsked(QStringLiteral("客户档案中有名称相同的客户"));
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,sys_custType_ID) "
                              "Values('张三汽车修理厂 ','138','北京路',1)"));
    const int blank = lastId(QStringLiteral("tb_client_owner"));
    s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,sys_custType_ID) "
                              "Values('张三汽车修理厂','138','北京路',1)"));
    auto& w = newOrder();
    picks.pick(QStringLiteral("张三汽车修理厂 "), blank);
    w.cmdQryOwner_Click();
    w.cmdSave_Click();
    const int order = lastId(QStringLiteral("tb_Work_Main"));
    w.cmdNew_Click();
    picks.pick(QStringLiteral("RO2026120001"), order);
    w.cmdOpen_Click();
    m_script.clear();
    w.cmdSave_Click();
    EXPECT_EQ(said(), "工单信息保存成功。");
    EXPECT_EQ(value(QStringLiteral("Select client_owner_ID From tb_Work_Main Where ID=?"), {qv::Variant(order)}).toLong(), blank);
    EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 3);
}

// A name another customer holds: the order goes to that customer only when
// the clerk says so; 否 saves nothing.
TEST_F(ReceptionOwner, ANameAnotherCustomerHoldsIsAskedAbout) {
    const QString question = QStringLiteral("车主“WANG AUTO”改为已有的客户“李四”吗？\n是：本委托书的车主改为“李四”；否：不保存。");
    for (const int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        freshFile();
        s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,sys_custType_ID) "
                                  "Values('李四','138','北京路',1)"));
        const int li = lastId(QStringLiteral("tb_client_owner"));
        auto& w = *arrive(QStringLiteral("car picker"));
        w.txtOwner->setText(QStringLiteral("李四"));
        m_script.clear();
        m_script.answer(answer);
        w.cmdSave_Click();
        std::vector<QString> expected{question};
        if (answer == 6) expected.push_back(QStringLiteral("工单信息保存成功。"));
        EXPECT_EQ(said(), lines(expected));
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), answer == 6 ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main"), QStringLiteral("client_owner_ID=") + QString::number(li)),
                  answer == 6 ? 1 : 0);
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 2);
    }
}

// The order moved to another customer on file takes that customer's
// details with it, as picking it would; only a detail the clerk typed in
// the window since the owner was filled stays as typed.
TEST_F(ReceptionOwner, AnotherCustomerTakesItsOwnDetailsButWhatWasTyped) {
    // A second customer type, on file before any window lists the types.
    window.reset();
    est.reset();
    s_db->exec(QStringLiteral("Insert Into tb_sys_custType(ID,strCustType,dblRepaDisc,dblSaleDisc,dblTimeDisc,strRemark) "
                              "Select 2,'单位客户',0,0,0,'' Where Not Exists (Select 1 From tb_sys_custType Where ID=2)"));
    const QString question = QStringLiteral("车主“WANG AUTO”改为已有的客户“曾丽丽”吗？\n是：本委托书的车主改为“曾丽丽”；否：不保存。");
    for (const char* road : {"owner picker", "car picker", "estimate", "reopened order"}) {
        for (const char* typedPhone : {static_cast<const char*>(nullptr), "177"}) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(road), typedPhone ? QString::fromUtf8(typedPhone) : QStringLiteral("-")).toStdString());
            freshFile();
            s_db->exec(QStringLiteral("Update tb_client_owner Set sys_custType_ID=2, strRemark='王备注' Where ID=?"), {qv::Variant(wang)});
            s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,strPhone,strAddress,strPerson,sys_custType_ID,strRemark) "
                                      "Values('曾丽丽','186','上海路','小曾',1,'曾备注')"));
            const int zeng = lastId(QStringLiteral("tb_client_owner"));
            workshop::frmAccept* w = arrive(QLatin1String(road));
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->txtAddress->Text(), QStringLiteral("南京路"));
            if (typedPhone) w->txtPhone->setText(QString::fromUtf8(typedPhone));
            w->txtOwner->setText(QStringLiteral("曾丽丽 "));
            m_script.clear();
            m_script.answer(6);
            w->cmdSave_Click();
            EXPECT_EQ(said(), lines({question, QStringLiteral("工单信息保存成功。")}));
            const QString phone = typedPhone ? QString::fromUtf8(typedPhone) : QStringLiteral("186");
            EXPECT_EQ(count(QStringLiteral("tb_Work_Main"),
                            QStringLiteral("client_owner_ID=%1 And strCustom='曾丽丽' And strAddress='上海路' And strPhone='%2' "
                                           "And lngClieTypeId=1 And strClieType='普通客户' And strRemark='曾备注' And strLinkMan='小曾'")
                                .arg(zeng)
                                .arg(phone)),
                      1);
            // The window shows what the order stores.
            EXPECT_EQ(w->txtAddress->Text(), QStringLiteral("上海路"));
            EXPECT_EQ(w->txtPhone->Text(), phone);
            EXPECT_EQ(w->cboClieType->Text(), QStringLiteral("普通客户"));
            EXPECT_EQ(w->txtRemark->Text(), QStringLiteral("曾备注"));
            // Neither customer's own record changed.
            EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("ID=%1 And strPhone='186' And strAddress='上海路' "
                                                                              "And sys_custType_ID=1").arg(zeng)),
                      1);
            EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("ID=%1 And strPhone='139' And sys_custType_ID=2").arg(wang)), 1);
        }
    }
}

// A name of blanks only is no name: refused like an empty one, before any
// question, and nothing is saved or renamed.
TEST_F(ReceptionOwner, ANameOfBlanksOnlyIsRefused) {
    for (const char* road : {"owner picker", "car picker"}) {
        SCOPED_TRACE(road);
        freshFile();
        workshop::frmAccept* w = arrive(QLatin1String(road));
        ASSERT_NE(w, nullptr);
        w->txtOwner->setText(QStringLiteral("  "));
        m_script.clear();
        m_script.answer(6);
        w->cmdSave_Click();
        EXPECT_EQ(said(), "车主姓名不能为空");
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 0);
        EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='WANG AUTO'")), 1);
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 1);
    }
}

// A new car's owner typed rather than picked: a name the file holds,
// however its letters' case or blanks differ, is that customer's, and the
// order shows the name as the customer holds it.
TEST_F(ReceptionOwner, ATypedOwnerNameTheFileHoldsNamesThatCustomer) {
    for (const char* typed : {"WANG AUTO", " wang auto ", "ＷＡＮＧ　ＡＵＴＯ", "\u3000WANG AUTO\u3000"}) {
        SCOPED_TRACE(typed);
        freshFile();
        auto& w = newOrder();
        w.txtOwner->setText(QString::fromUtf8(typed));
        m_script.clear();
        w.cmdSave_Click();
        EXPECT_EQ(said(), "工单信息保存成功。");
        EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 1);
        EXPECT_EQ(count(QStringLiteral("tb_Work_Main"), QStringLiteral("strCustom = 'WANG AUTO' COLLATE BINARY And client_owner_ID=") +
                                                            QString::number(wang)),
                  1);
        EXPECT_EQ(w.txtOwner->Text(), QStringLiteral("WANG AUTO"));
    }
}

// Another copy corrects the customer's name while the order is on screen:
// a save with nothing typed names the customer as it was and takes none
// of its name back; a name typed over it asks, and the question's
// default is not the 是 that would undo the other copy's correction.
TEST_F(ReceptionOwner, ACorrectionMadeElsewhereMeanwhileIsKept) {
    const QString asked = QStringLiteral("车主“WANG AUTO”已在另一处改名为“王氏汽车”。\n将其名称改为“WANG AUTOS”吗？\n"
                                         "是：更正该车主的名称；否：另建车主“WANG AUTOS”；取消：不保存。");
    for (const char* road : {"owner picker", "car picker", "estimate", "reopened order"}) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(road), typed ? QStringLiteral("typed") : QStringLiteral("-")).toStdString());
            freshFile();
            workshop::frmAccept* w = arrive(QLatin1String(road));
            ASSERT_NE(w, nullptr);
            const int orders = count(QStringLiteral("tb_Work_Main"));
            s_db->exec(QStringLiteral("Update tb_client_owner Set strCustom='王氏汽车' Where ID=?"), {qv::Variant(wang)});
            if (typed) w->txtOwner->setText(QStringLiteral("WANG AUTOS"));
            m_script.clear();
            // The box closed, nothing chosen.
            w->cmdSave_Click();
            const auto calls = m_script.calls();
            if (typed) {
                EXPECT_EQ(said(), asked.toStdString());
                ASSERT_EQ(calls.size(), 1u);
                // The default button is the third, 取消.
                EXPECT_EQ(calls[0].style & 0x300, 0x200);
                EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), orders);
            } else {
                EXPECT_EQ(said(), "工单信息保存成功。");
                EXPECT_EQ(count(QStringLiteral("tb_Work_Main"), QStringLiteral("strCustom='王氏汽车' And client_owner_ID=") +
                                                                    QString::number(wang)),
                          1);
                // The window shows the name stored.
                EXPECT_EQ(w->txtOwner->Text(), QStringLiteral("王氏汽车"));
            }
            EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 1);
            EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='王氏汽车'")), 1);
        }
    }
}

// A retired customer's name, typed for a new car or over the customer
// picked: refused at once, saying how to bring the customer back, before
// any question; nothing is saved, made or renamed.
TEST_F(ReceptionOwner, ARetiredCustomersNameIsRefusedFirst) {
    const QString refused = QStringLiteral("车主「李四」已停用，不能用于新的维修委托书。请另选车主，"
                                           "或在“客户档案”中选中灰色的这一行，点“修改”并回答“是”即可恢复使用。");
    for (const char* road : {"typed", "car picker", "owner picker"}) {
        for (const char* name : {"李四", "李四　"}) {
            SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(road), QString::fromUtf8(name)).toStdString());
            freshFile();
            s_db->exec(QStringLiteral("Insert Into tb_client_owner(strCustom,sys_custType_ID,blnIsUse) Values('李四',1,0)"));
            workshop::frmAccept* w = QLatin1String(road) == QLatin1String("typed") ? &newOrder() : arrive(QLatin1String(road));
            ASSERT_NE(w, nullptr);
            w->txtOwner->setText(QString::fromUtf8(name));
            m_script.clear();
            m_script.answer(6);
            w->cmdSave_Click();
            EXPECT_EQ(said(), refused.toStdString());
            EXPECT_EQ(count(QStringLiteral("tb_Work_Main")), 0);
            EXPECT_EQ(count(QStringLiteral("tb_client_owner")), 2);
            EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='WANG AUTO' And blnIsUse<>0")), 1);
            EXPECT_EQ(count(QStringLiteral("tb_client_owner"), QStringLiteral("strCustom='李四' And blnIsUse=0")), 1);
        }
    }
}

} // namespace
