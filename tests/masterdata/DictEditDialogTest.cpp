// The nine dictionary edit dialogs: each dialog's checks in their order with
// message and focus, the saved row with its audit columns, saving again,
// and what is special about each dialog.

#include "tests/masterdata/DictFixture.h"
#include "tests/support/PickListScript.h"

#include "controls/proxies/Controls.h"
#include "masterdata/frmEditAbort.h"
#include "masterdata/frmEditAuto.h"
#include "masterdata/frmEditItem.h"
#include "masterdata/frmEditModel.h"
#include "masterdata/frmEditOtheCost.h"
#include "masterdata/frmEditOwner.h"
#include "masterdata/frmEditPart.h"
#include "masterdata/frmEditProv.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "masterdata/frmEditWorker.h"
#include "masterdata/frmListDict.h"
#include "grid/clsSpread.h"
#include "platform/value/ValueRules.h"

#include <QLabel>
#include <QTimer>
#include <utility>

namespace {

using namespace masterdata;
using qv::test::DictTest;

// Drives the dictionary edit dialogs through their 确定 handler. Each message box a dialog raises is
// recorded in m_script, and the pick lists are answered from m_picks. Chain carries the
// step-by-step pattern the per-dialog tests share.
class EditDialogs : public DictTest {
protected:
    // One round of typing followed by 确定. message is the one box that press must raise, and focus
    // is the objectName of the control that must then hold the focus. A null message marks the
    // step that must save the row.
    template <class D>
    struct Step {
        std::function<void(D&)> fill;   // typed before 确定
        const char* message;            // nullptr: the row is saved
        // Compared with FocusedControl's result; it is not read on the saving step.
        const char* focus;
    };

    // Opens d for a new row, shown and active, and presses 确定 after each
    // step's typing.
    template <class D>
    void Chain(D& d, const std::vector<Step<D>>& steps) {
        // Mode 1 with ID 0 opens the dialog for a new row. Every refused step below checks that
        // the ID is still 0, so no row was written.
        d.setSaveMode(1);
        d.setID(0);
        d.Form_Load();
        // The dialog is shown and made active so that the focus each check moves can be read back
        // with FocusedControl.
        ShowActive(&d);
        // Typing accumulates across steps: a step changes only the boxes it names. For example,
        // the customer chain still holds the code typed two steps earlier while it fills the type.
        for (const Step<D>& step : steps) {
            SCOPED_TRACE(step.message ? step.message : "saved");
            // Cleared before each step, so a count of one means this press alone raised exactly
            // one box.
            m_script.clear();
            step.fill(d);
            d.cmdSave_Click();
            // The saving step must raise no box and leave a positive ID. Returning here skips the
            // failure at the end, so a chain whose last step is refused reports "never saved".
            if (!step.message) {
                EXPECT_TRUE(m_script.calls().empty());
                EXPECT_GT(d.ID(), 0);
                return;
            }
            ASSERT_EQ(m_script.calls().size(), 1u);
            EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(step.message));
            // Every check message here uses style 64 and an empty title; the price checks at the
            // end expect a 警告 title instead.
            EXPECT_EQ(m_script.calls()[0].style, 64);
            EXPECT_EQ(m_script.calls()[0].title, QString());
            EXPECT_EQ(FocusedControl(&d), QLatin1String(step.focus));
            EXPECT_EQ(d.ID(), 0);
        }
        // Reached only when every step was refused.
        ADD_FAILURE() << "never saved";
    }

    // Puts a row with code 'DUP' into the given table so that a chain's first step meets the
    // duplicate-code check; the row's other columns are left to the table.
    static void Dup(const char* table) {
        s_db->exec(QStringLiteral("Insert Into ") + QLatin1String(table) + QStringLiteral(" (strCode) Values ('DUP')"));
    }
    // Runs a query with one ID parameter and gives its single value as text, or as empty text.
    static QString Text(const QString& sql, int id) { return Value(sql, {qv::Variant(id)}).toTextOrEmpty(); }

    // Scripted answers for the owner and model pick lists that the part and vehicle dialogs open;
    // calls() records each pick list asked for, with the member named and whether a make ID was
    // wanted.
    qv::test::PickListScript m_picks;
};

// Wraps one statement in a generic lambda so that a single macro fits every dialog's Step::fill.
// Its parameter is named d and shadows the test's local dialog, so the statement acts on the
// dialog Chain passes in.
#define TYPE(expr) [](auto& d) { expr; }

// " dup " meets the stored 'DUP', so the duplicate check compares the trimmed, upper-cased code.
// It comes before the empty-code check; the type, name, phone and address are checked after it, in
// that order.
TEST_F(EditDialogs, CustomerChecksInOrder) {
    Dup("tb_client_owner");
    frmEditOwner d;
    Chain<frmEditOwner>(d, {
        {TYPE(d.txtCode->setText(QStringLiteral(" dup "))), "客户编码与现有编码重复，请重新输入。", "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral("   "))), "请填写客户编码。", "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral(" c1 "))), "请填写客户类型。", "cboType"},
        {TYPE(d.cboType->setListIndex(0)), "请填写客户名称。", "txtCustom"},
        {TYPE(d.txtCustom->setText(QStringLiteral("O'Brien 汽修"))), "请填写联系电话。", "txtPhone"},
        {TYPE(d.txtPhone->setText(QStringLiteral("010-1"))), "请填写联系地址。", "txtAddress"},
        {TYPE(d.txtAddress->setText(QStringLiteral("北京"))), nullptr, nullptr},
    });
    // The stored code is the typed " c1 " trimmed and upper-cased; the name with an apostrophe is
    // stored exactly as typed.
    EXPECT_EQ(Text(QStringLiteral("Select strCode From tb_client_owner Where ID=?"), d.ID()), QStringLiteral("C1"));
    EXPECT_EQ(Text(QStringLiteral("Select strCustom From tb_client_owner Where ID=?"), d.ID()),
              QStringLiteral("O'Brien 汽修"));
    // The type column holds the ItemData of the chosen list entry, not its index.
    EXPECT_EQ(Value(QStringLiteral("Select sys_custType_ID From tb_client_owner Where ID=?"), {qv::Variant(d.ID())}).toLong(),
              d.cboType->ItemData(0));
}

// A code a retired entry holds is refused as any other, saying that the
// entry is retired and how to bring it back.
TEST_F(EditDialogs, ACodeARetiredEntryHoldsSaysHowToBringItBack) {
    // blnIsUse 0 makes this a retired entry. The duplicate message then gains a second line that
    // names the stored code in its stored case.
    s_db->exec(QStringLiteral("Insert Into tb_Dict_Abort (strCode, strAbort, blnIsUse) Values ('OLD', '漏油', 0)"));
    frmEditAbort d;
    Chain<frmEditAbort>(d, {
        {TYPE(d.txtCode->setText(QStringLiteral("old"))),
         "故障描述编码与现有故障编码重复，请重新输入。\n“OLD”属于已停用的故障：在列表中选中灰色的这一行，点“修改”并回答“是”即可恢复使用。",
         "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral("f2"))), "请填写故障描述内容。", "txtAbort"},
        {TYPE(d.txtAbort->setText(QStringLiteral("渗油"))), nullptr, nullptr},
    });
}

// In all three dialogs the duplicate check comes first and the empty code second, then the
// required fields. "Dup" and "dup" both meet 'DUP', so the comparison ignores case.
TEST_F(EditDialogs, FaultModelAndSupplierChecksInOrder) {
    Dup("tb_Dict_Abort");
    Dup("tb_sys_model");
    Dup("tb_dict_provide");
    {
        frmEditAbort d;
        Chain<frmEditAbort>(d, {
            {TYPE(d.txtCode->setText(QStringLiteral("Dup"))), "故障描述编码与现有故障编码重复，请重新输入。", "txtCode"},
            {TYPE(d.txtCode->setText(QString())), "请填写故障描述编码。", "txtCode"},
            {TYPE(d.txtCode->setText(QStringLiteral("f1"))), "请填写故障描述内容。", "txtAbort"},
            {TYPE(d.txtAbort->setText(QStringLiteral("漏油"))), nullptr, nullptr},
        });
    }
    {
        frmEditModel d;
        Chain<frmEditModel>(d, {
            {TYPE(d.txtCode->setText(QStringLiteral("dup"))), "车型编码与现有编码重复，请重新输入。", "txtCode"},
            {TYPE(d.txtCode->setText(QString())), "请填写车型编码。", "txtCode"},
            {TYPE(d.txtCode->setText(QStringLiteral("m1"))), "请填写车系。", "cboType"},
            {TYPE(d.cboType->setListIndex(0)), "请填写车型。", "txtModel"},
            {TYPE(d.txtModel->setText(QStringLiteral("卡罗拉"))), nullptr, nullptr},
        });
        // The model row's make column holds the ItemData of the first 车系 entry.
        EXPECT_EQ(Value(QStringLiteral("Select sys_make_ID From tb_sys_model Where ID=?"), {qv::Variant(d.ID())}).toLong(),
                  d.cboType->ItemData(0));
    }
    {
        frmEditProv d;
        Chain<frmEditProv>(d, {
            {TYPE(d.txtCode->setText(QStringLiteral("dup"))), "供应商编码重复，请重新输入。", "txtCode"},
            {TYPE(d.txtCode->setText(QString())), "请填写供应商编码。", "txtCode"},
            {TYPE(d.txtCode->setText(QStringLiteral("s1"))), "请填写供应商名称。", "txtProvide"},
            {TYPE(d.txtProvide->setText(QStringLiteral("配件公司"))), nullptr, nullptr},
        });
    }
}

// The worker dialog differs from the others: after the duplicate check, an empty code with no work
// type chosen is refused for the work type first, and only then for the code.
TEST_F(EditDialogs, EmployeeChecksTheWorkTypeBeforeTheEmptyCode) {
    Dup("tb_Dict_Worker");
    frmEditWorker d;
    Chain<frmEditWorker>(d, {
        {TYPE(d.txtCode->setText(QStringLiteral("dup"))), "工人编码与现有编码重复，请重新输入。", "txtCode"},
        {TYPE(d.txtCode->setText(QString())), "请选择员工工种。", "cboType"},
        {TYPE(d.cboType->setListIndex(0)), "请填写工人编码。", "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral("w1"))), "请填写工人姓名。", "txtName"},
        {TYPE(d.txtName->setText(QStringLiteral("王五"))), "请填写正确的年龄。", "txtAge"},
        {TYPE(d.txtAge->setText(QStringLiteral("30"))), "请选择性别。", "cboSex"},
        {TYPE(d.cboSex->setListIndex(1)), nullptr, nullptr},
    });
    // The age is stored as the number typed. Choosing the sex list's second entry, index 1, stores
    // 2.
    EXPECT_EQ(Value(QStringLiteral("Select intAge From tb_Dict_Worker Where ID=?"), {qv::Variant(d.ID())}).toLong(), 30);
    EXPECT_EQ(Value(QStringLiteral("Select sys_sex_ID From tb_Dict_Worker Where ID=?"), {qv::Variant(d.ID())}).toLong(), 2);
}

TEST_F(EditDialogs, LabourItemChecksAndTidiesItsHoursOnTheAccessKey) {
    Dup("tb_Dict_Item");
    frmEditItem d;
    Chain<frmEditItem>(d, {
        {TYPE(d.txtCode->setText(QStringLiteral("dup"))), "维修项目编码与现有项目编码重复，请重新输入。", "txtCode"},
        {TYPE(d.txtCode->setText(QString())), "请填写维修项目编码。", "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral("i1"))), "请填写维修项目类型。", "cboType"},
        {TYPE(d.cboType->setListIndex(0)), "请填写维修项目名称。", "txtItem"},
        {TYPE(d.txtItem->setText(QStringLiteral("换机油")); d.txtBaseTime->setText(QString())), "请填写正确的基本工时数。",
         "txtBaseTime"},
        // Alt+O leaves the focus in the hours box: its tidying runs first.
        {TYPE(d.txtBaseTime->setText(QStringLiteral("1.50")); d.txtAddTime->setText(QString())),
         "请填写正确的附加工时数。", "txtAddTime"},
        {TYPE(d.txtAssiTime->setText(QStringLiteral("1.2.3")); d.txtPrice->setText(QString())), nullptr, nullptr},
    });
    // The added-hours box was emptied and refused. On the next press the focus was still there, so
    // its tidying wrote 0 before the check and the save went through.
    EXPECT_EQ(d.txtBaseTime->Text(), QStringLiteral("1.5"));
    EXPECT_EQ(d.txtAddTime->Text(), QStringLiteral("0"));
    // The assigned hours keep their text, but the stored value is 1.2, the part before the second
    // point.
    EXPECT_EQ(d.txtAssiTime->Text(), QStringLiteral("1.2.3"));   // not tidied
    // Reads one column of the saved row as a double.
    const auto number = [&](const char* column) {
        return Value(QStringLiteral("Select ") + QLatin1String(column) + QStringLiteral(" From tb_Dict_Item Where ID=?"),
                     {qv::Variant(d.ID())})
            .toDouble();
    };
    EXPECT_EQ(number("dblBaseTime"), 1.5);
    EXPECT_EQ(number("dblAddTime"), 0.0);
    EXPECT_EQ(number("dblAssignTime"), 1.2);
    // An emptied price box stores 0 instead of being refused.
    EXPECT_EQ(number("curPrice"), 0.0);
}

// An empty price is refused with this dialog's own message; "12.50" is stored as 12.5.
TEST_F(EditDialogs, OtherCostChecksItsPrice) {
    Dup("tb_Dict_OtheCost");
    frmEditOtheCost d;
    Chain<frmEditOtheCost>(d, {
        {TYPE(d.txtCode->setText(QStringLiteral("dup"))), "费用编码与现有编码重复，请重新输入。", "txtCode"},
        {TYPE(d.txtCode->setText(QString())), "请填写收费项目编码。", "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral("o1"))), "请填写收费项目名称。", "txtOtheCost"},
        {TYPE(d.txtOtheCost->setText(QStringLiteral("拖车费")); d.txtPrice->setText(QString())), "请填写正确的费用价格。",
         "txtPrice"},
        {TYPE(d.txtPrice->setText(QStringLiteral("12.50"))), nullptr, nullptr},
    });
    EXPECT_EQ(Value(QStringLiteral("Select curPrice From tb_Dict_OtheCost Where ID=?"), {qv::Variant(d.ID())}).toDouble(),
              12.5);
}

TEST_F(EditDialogs, PartChecksAndTakesTheMakeFromTheModelRow) {
    Dup("tb_Dict_Part");
    // A code stored in its composed form: typed as a letter and its accent it is the same code.
    s_db->exec(QStringLiteral("Insert Into tb_Dict_Part (strCode) Values ('CAF\u00C9')"));
    // A make and a model that refers to it, for the pick list to return.
    const int make = Insert(QStringLiteral("Insert Into tb_sys_make (strCode, strMake) Values ('T', '丰田')"));
    const int model = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel, sys_make_ID) Values ('K', '卡罗拉', ?)"),
                             {qv::Variant(make)});
    frmEditPart d;
    // The composed 'CAFÉ' and the typed "cafe" plus a combining accent count as one code, so codes
    // are compared after Unicode normalisation and case folding.
    Chain<frmEditPart>(d, {
        {TYPE(d.txtCode->setText(QStringLiteral("dup"))), "配件编码与现有配件编码重复，请重新输入。", "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral("cafe\u0301"))), "配件编码与现有配件编码重复，请重新输入。", "txtCode"},
        {TYPE(d.txtCode->setText(QString())), "请填写配件编码。", "txtCode"},
        {TYPE(d.txtCode->setText(QStringLiteral("\u212Bp1"))), "请填写配件名称。", "txtName"},
        // The focus is in the name box: 确定 recomputes the abbreviation first.
        {TYPE(d.txtName->setText(QStringLiteral("机油滤清器"))), "请填写配件类型。", "cboType"},
        {TYPE(d.cboType->setListIndex(0)), "请填写配件适用车型。", "cmdQryPattern"},
        {[&](frmEditPart& d) {
             // The pick answers with the model but with another make name and ID 99. The stored
             // make still matches the model row's make, so the dialog takes the make from the
             // model row.
             m_picks.pickModel(QStringLiteral("卡罗拉"), model, QStringLiteral("别的品牌"), 99);
             d.cmdQryPattern_Click();
         },
         "请填写配件单位。", "txtUnit"},
        {TYPE(d.txtUnit->setText(QStringLiteral("个")); d.txtPrice->setText(QStringLiteral("12.3456"))), nullptr, nullptr},
    });
    // Only the model pick was asked for, and the part dialog does not ask it for a make ID, unlike
    // the vehicle dialog.
    ASSERT_EQ(m_picks.calls().size(), 1u);
    EXPECT_EQ(m_picks.calls()[0].member, QStringLiteral("frmQryModel"));
    EXPECT_FALSE(m_picks.calls()[0].makeIdWanted);
    const auto column = [&](const char* name) {
        return Value(QStringLiteral("Select ") + QLatin1String(name) + QStringLiteral(" From tb_Dict_Part Where ID=?"),
                     {qv::Variant(d.ID())});
    };
    // The Angstrom sign typed as the first letter is stored as the composed letter Å, with the
    // rest upper-cased: the code is normalised before it is saved.
    EXPECT_EQ(column("strCode").toTextOrEmpty(), QStringLiteral("\u00C5P1"));
    // The abbreviation is the initials of the name's pinyin: 机油滤清器 gives J Y L Q Q.
    EXPECT_EQ(column("strAbbr").toTextOrEmpty(), QStringLiteral("JYLQQ"));
    EXPECT_EQ(column("strModel").toTextOrEmpty(), QStringLiteral("卡罗拉"));
    EXPECT_EQ(column("sys_model_ID").toLong(), model);
    EXPECT_EQ(column("strMake").toTextOrEmpty(), QStringLiteral("丰田"));
    EXPECT_EQ(column("sys_Make_id").toLong(), make);
    // Four decimals are kept, so 12.3456 is held as raw 123456, that is, value × 10000.
    EXPECT_EQ(column("curPrice").toCurrency(), qv::Currency::fromRaw(123456));
    // The estimate price box was left as loaded and stores 0.
    EXPECT_EQ(column("curValuPric").toDouble(), 0.0);
    // A new part has no stock row in any depot.
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_part_StorStru Where lngPartID=?"), {qv::Variant(d.ID())}).toLong(),
              0);
}

// The owner and the model come from the pick lists, and the owner's contact person overwrites what
// was typed in txtPerson.
TEST_F(EditDialogs, VehicleChecksAndTakesOwnerAndModelFromThePickLists) {
    // The owner row carries a contact person; the owner pick copies it into the dialog.
    const int owner = Insert(QStringLiteral("Insert Into tb_client_owner (strCode, strCustom, strPerson) Values ('C1', '张三', '李四')"));
    const int make = Insert(QStringLiteral("Insert Into tb_sys_make (strCode, strMake) Values ('FT', '丰田')"));
    const int model = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel, sys_make_ID) Values ('KLL', '卡罗拉', ?)"),
                             {qv::Variant(make)});
    frmEditAuto d;
    Chain<frmEditAuto>(d, {
        {TYPE(d.txtPerson->setText(QStringLiteral("旧联系人"))), "请填写车牌号码。", "txtLicense"},
        {TYPE(d.txtLicense->setText(QStringLiteral("京A12345"))), "请填写车主名称。", "cmdQryOwner"},
        {[&](frmEditAuto& d) {
             m_picks.pick(QStringLiteral("张三"), owner);
             d.cmdQryOwner_Click();
         },
         "请选择车辆车型。", "cmdQryModel"},
        {[&](frmEditAuto& d) {
             // Unlike the part dialog, the vehicle dialog asks this pick for the make ID and
             // stores it as lngMakeID.
             m_picks.pickModel(QStringLiteral("卡罗拉"), model, QStringLiteral("丰田"), make);
             d.cmdQryModel_Click();
             // The first colour entry is chosen, and the mileage is emptied to show that an empty
             // box stores numeric 0.
             d.cboColor->setListIndex(0);
             d.txtMileage->setText(QString());
         },
         nullptr, nullptr},
    });
    EXPECT_EQ(d.txtPerson->Text(), QStringLiteral("李四"));   // the owner's contact replaces the typed one
    EXPECT_EQ(d.txtMake->Text(), QStringLiteral("丰田"));
    ASSERT_EQ(m_picks.calls().size(), 2u);
    EXPECT_TRUE(m_picks.calls()[1].makeIdWanted);
    const auto column = [&](const char* name) {
        return Value(QStringLiteral("Select ") + QLatin1String(name) + QStringLiteral(" From tb_client_auto Where ID=?"),
                     {qv::Variant(d.ID())});
    };
    EXPECT_EQ(column("client_owner_ID").toLong(), owner);
    EXPECT_EQ(column("strMake").toTextOrEmpty(), QStringLiteral("丰田"));
    EXPECT_EQ(column("strModel").toTextOrEmpty(), QStringLiteral("卡罗拉"));
    EXPECT_EQ(column("strPerson").toTextOrEmpty(), QStringLiteral("李四"));
    EXPECT_EQ(column("strColor").toTextOrEmpty(), QStringLiteral("白色"));
    // Nothing chose a vehicle type, so its text stays empty.
    EXPECT_EQ(column("strAutoType").toTextOrEmpty(), QString());
    // The entries picked, by ID.
    EXPECT_EQ(column("lngModelID").toLong(), model);
    EXPECT_EQ(column("lngMakeID").toLong(), make);
    EXPECT_EQ(column("lngColorID").toLong(), d.cboColor->ItemData(0));
    // An empty mileage box still stores a number, not null or text.
    EXPECT_TRUE(column("lngMileage").isNumeric());
    EXPECT_EQ(column("lngMileage").toDouble(), 0.0);

    // An owner without a contact person empties it; a cancelled pick changes nothing.
    s_db->exec(QStringLiteral("Update tb_client_owner Set strPerson=Null Where ID=?"), {qv::Variant(owner)});
    // With the contact removed, the first press picks the owner again and empties txtPerson. The
    // second press is cancelled and leaves both the typed person and the owner name.
    m_picks.pick(QStringLiteral("张三"), owner).cancel();
    d.cmdQryOwner_Click();
    EXPECT_EQ(d.txtPerson->Text(), QString());
    d.txtPerson->setText(QStringLiteral("王"));
    d.cmdQryOwner_Click();
    EXPECT_EQ(d.txtPerson->Text(), QStringLiteral("王"));
    EXPECT_EQ(d.txtOwner->Text(), QStringLiteral("张三"));

    // Editing shows the owner's current name and the stored texts.
    s_db->exec(QStringLiteral("Update tb_client_owner Set strCustom='张三汽修' Where ID=?"), {qv::Variant(owner)});
    // Both tables are changed behind the dialog, so that reloading shows where each box takes its
    // value from.
    s_db->exec(QStringLiteral("Update tb_client_auto Set lngMileage=12345 Where ID=?"), {qv::Variant(d.ID())});
    // Mode 2 reloads the row just saved, because the dialog's ID still holds it.
    d.setSaveMode(2);
    d.Form_Load();
    EXPECT_EQ(d.captionLabel()->text(), QStringLiteral("车辆信息编辑-[修改]"));
    // The owner box shows the owner table's current name, not a copy kept with the vehicle.
    EXPECT_EQ(d.txtOwner->Text(), QStringLiteral("张三汽修"));
    EXPECT_EQ(d.cboColor->Text(), QStringLiteral("白色"));
    EXPECT_EQ(d.txtMileage->Text(), QStringLiteral("12345"));
}

// A new row gets both its created and modified columns; a later edit changes only the modified
// pair.
TEST_F(EditDialogs, AuditColumnsAreTheDayAtMidnightAndTheUser) {
    frmEditAbort d;
    d.setSaveMode(1);
    d.setID(0);
    d.Form_Load();
    EXPECT_EQ(d.captionLabel()->text(), QStringLiteral("故障描述信息编辑-[新增]"));
    d.txtCode->setText(QStringLiteral("A1"));
    d.txtAbort->setText(QStringLiteral("漏油"));
    ASSERT_TRUE(d.SaveData());
    const int id = d.ID();
    const auto column = [&](const char* name) {
        return Value(QStringLiteral("Select ") + QLatin1String(name) + QStringLiteral(" From tb_Dict_Abort Where ID=?"),
                     {qv::Variant(id)});
    };
    // The created and modified dates are the fixed day at midnight, with no time part, and both
    // user IDs are 1.
    EXPECT_EQ(column("dtmCrtDate").toDate(), qv::MakeDateTime(QDate(2024, 5, 1)));
    EXPECT_EQ(column("dtmModDate").toDate(), qv::MakeDateTime(QDate(2024, 5, 1)));
    EXPECT_EQ(column("lngCrtID").toLong(), 1);
    EXPECT_EQ(column("lngModID").toLong(), 1);

    // Another user and a later day before the second save, so the created pair can be told apart
    // from the modified pair.
    glngUserId = 2;
    modMiniTools::SetToday(QDate(2024, 6, 2));
    d.setSaveMode(2);
    d.Form_Load();
    EXPECT_EQ(d.captionLabel()->text(), QStringLiteral("故障描述信息编辑-[修改]"));
    EXPECT_EQ(d.txtAbort->Text(), QStringLiteral("漏油"));
    ASSERT_TRUE(d.SaveData());   // its own code does not count as taken
    EXPECT_EQ(column("dtmCrtDate").toDate(), qv::MakeDateTime(QDate(2024, 5, 1)));
    EXPECT_EQ(column("lngCrtID").toLong(), 1);
    EXPECT_EQ(column("dtmModDate").toDate(), qv::MakeDateTime(QDate(2024, 6, 2)));
    EXPECT_EQ(column("lngModID").toLong(), 2);
}

// With chkClose at 0, a new-row save resets the ID to 0 and keeps the boxes' text. Pressing again
// therefore tries another new row with the same code, and it is refused as a duplicate.
TEST_F(EditDialogs, WithoutCloseAfterSaveAddingAndEditingGoOn) {
    frmListDict list;
    list.setDictEnum(1);
    frmEditAbort d;
    d.m_frmList = &list;
    d.setSaveMode(1);
    d.setID(0);
    d.Form_Load();
    ShowActive(&d);
    d.chkClose->setValue(0);
    d.txtCode->setText(QStringLiteral("A1"));
    d.txtAbort->setText(QStringLiteral("漏油"));
    // Saves A1; the dialog stays open for the next entry.
    d.cmdSave_Click();
    EXPECT_EQ(d.ID(), 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtAbort->Text(), QStringLiteral("漏油"));   // nothing cleared
    d.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("故障描述编码与现有故障编码重复，请重新输入。"));
    d.txtCode->setText(QStringLiteral("A2"));
    d.cmdSave_Click();
    // NextRow stays 1 when the list is not told (see the last test); here it advanced once for
    // each of the two rows added.
    EXPECT_EQ(list.NextRow(), 3);
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_Dict_Abort")).toLong(), 2);

    const int id = Value(QStringLiteral("Select ID From tb_Dict_Abort Where strCode='A2'")).toLong();
    // The list's current row is set to 2, and after the edit the list shows the new text in that
    // row.
    list.spread()->GotoRow(2);
    d.setSaveMode(2);
    d.setID(id);
    d.Form_Load();
    d.chkClose->setValue(0);
    d.txtAbort->setText(QStringLiteral("异响"));
    // Two saves in edit mode update the same row: the ID stays, and no row is added.
    d.cmdSave_Click();
    d.txtAbort->setText(QStringLiteral("刹车异响"));
    d.cmdSave_Click();
    EXPECT_EQ(d.ID(), id);
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_Dict_Abort")).toLong(), 2);
    // Column 3 of the list's row 2 shows the text of the last save.
    EXPECT_EQ(list.spread()->GetText(2, 3), QStringLiteral("刹车异响"));

    // With chkClose at 1, the save hides the dialog.
    d.chkClose->setValue(1);
    d.cmdSave_Click();
    EXPECT_FALSE(d.isVisible());
}

// Mode 2 with an ID that has no row: the update touches nothing, and the dialog reports a failed
// save with style 48. It stays open, and the typed text stays.
TEST_F(EditDialogs, AWriteThatChangesNothingKeepsTheDialogOpen) {
    frmListDict list;
    list.setDictEnum(9);
    frmEditProv d;
    d.m_frmList = &list;
    d.setSaveMode(2);
    d.setID(4711);   // gone meanwhile
    d.Form_Load();
    ShowActive(&d);
    d.txtCode->setText(QStringLiteral("S9"));
    d.txtProvide->setText(QStringLiteral("配件公司"));
    d.cmdSave_Click();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("保存修改结果失败，请再试一次。"));
    EXPECT_EQ(m_script.calls()[0].style, 48);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtProvide->Text(), QStringLiteral("配件公司"));
}

// Another program (the parts import) holding the write lock: the save waits
// with the busy cursor, then says so in one plain box; no report of a fault
// and no second box follow, and what was typed stays to save again.
TEST_F(EditDialogs, ASaveWhileAnotherProgramWritesIsOnePlainMessage) {
    // The test uses a second connection to hold the write lock while the dialog saves, counting
    // the busy waits.
    frmListDict list;
    list.setDictEnum(9);
    frmEditProv d;
    d.m_frmList = &list;
    d.setSaveMode(1);
    d.Form_Load();
    ShowActive(&d);
    d.txtCode->setText(QStringLiteral("S1"));
    d.txtProvide->setText(QStringLiteral("配件公司"));
    int waits = 0;
    // The hook is called for each wait a connection makes on the locked database; the lambda
    // counts them.
    qdb::SetBusyWaitHook([&waits] { ++waits; });
    {
        // A second connection on the same file and key. Its open transaction holds the write lock
        // from the insert until Rollback, and the dialog's save falls in between.
        const auto import = qdb::Connection::Open(qdb::DatabaseFile(), qdb::DatabaseKey());
        import->Begin();
        import->Execute(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName) Values ('X1', '导入件')"));
        d.cmdSave_Click();
        import->Rollback();
    }
    // Cleared before the checks, because the hook captures the local waits by reference.
    qdb::SetBusyWaitHook({});
    EXPECT_GE(waits, 1);
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("另一个程序（如配件导入程序）正在写入数据库，请等它完成后再试。"));
    EXPECT_EQ(m_script.calls()[0].style, 48);
    // No detail text: the box is only the plain sentence.
    EXPECT_TRUE(m_script.calls()[0].detail.isEmpty());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.txtProvide->Text(), QStringLiteral("配件公司"));
    // Once the action is over the next failure is told again, and the save
    // goes through when the import has ended.
    EXPECT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    m_script.clear();
    // The lock ended with Rollback, so this press saves without any box.
    d.cmdSave_Click();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_dict_provide Where strProvide='配件公司'")).toLong(), 1);
}

// The age is checked as it is set, not on save. 0 and empty are refused and become 1, 101 is
// refused and becomes 100, and 0.5 is accepted as typed.
TEST_F(EditDialogs, TheAgeStaysWithinOneToAHundred) {
    frmEditWorker d;
    d.setSaveMode(1);
    d.Form_Load();
    // Opening for a new row leaves the age box empty without a complaint.
    EXPECT_TRUE(m_script.calls().empty());
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    };
    for (const Case& c : {Case{"0", "1", true}, Case{"", "1", true}, Case{"101", "100", true}, Case{"100", "100", false},
                          Case{"1", "1", false}, Case{"0.5", "0.5", false}}) {
        SCOPED_TRACE(c.typed);
        // Each case starts from a valid 50, and m_script is cleared after it, so only the typed
        // text's own check is counted.
        d.txtAge->setText(QStringLiteral("50"));
        m_script.clear();
        d.txtAge->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(d.txtAge->Text(), QString::fromUtf8(c.shown));
        ASSERT_EQ(m_script.calls().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(m_script.calls()[0].message, QStringLiteral("年龄输入超出规定范围。"));
        }
    }

    // Also while loading a worker stored with age 0; reopening for a new
    // row does not complain about the emptied box.
    const int id = Insert(QStringLiteral("Insert Into tb_Dict_Worker (strCode, intAge) Values ('W0', 0)"));
    m_script.clear();
    d.setSaveMode(2);
    d.setID(id);
    d.Form_Load();
    ASSERT_EQ(m_script.calls().size(), 1u);
    EXPECT_EQ(d.txtAge->Text(), QStringLiteral("1"));
    EXPECT_EQ(d.cboType->ListIndex(), -1);   // its work type 0 is not listed
    m_script.clear();
    d.setSaveMode(1);
    // Reopening for a new row empties the age box without a message.
    d.Form_Load();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(d.txtAge->Text(), QString());
}

// Edit mode formats each dialog's numbers in its own way: item hours lose their trailing zeros
// (2.50 to 2.5, 0, 1), while the item price shows two decimals (35 to 35.00).
TEST_F(EditDialogs, EditModeShowsNumbersAsEachDialogFormatsThem) {
    const int item = Insert(QStringLiteral("Insert Into tb_Dict_Item (strCode, dblBaseTime, dblAddTime, dblAssignTime, curPrice, "
                                           "sys_itemType_ID) Values ('I1', 2.50, 0, 1, 35, 1)"));
    frmEditItem items;
    items.setSaveMode(2);
    items.setID(item);
    items.Form_Load();
    EXPECT_EQ(items.txtBaseTime->Text(), QStringLiteral("2.5"));
    EXPECT_EQ(items.txtAddTime->Text(), QStringLiteral("0"));
    EXPECT_EQ(items.txtAssiTime->Text(), QStringLiteral("1"));
    EXPECT_EQ(items.txtPrice->Text(), QStringLiteral("35.00"));
    // The entry selected is the one whose ItemData equals the stored type 1.
    EXPECT_EQ(items.cboType->ItemData(items.cboType->ListIndex()), 1);

    frmEditOtheCost costs;
    costs.setSaveMode(2);
    // The other-cost price shows as stored, without padding: 12.5 and 15. Each value is inserted
    // as a number, and its text doubles as the row's code.
    for (const auto& [stored, shown] : {std::pair{"12.5", "12.5"}, std::pair{"15", "15"}}) {
        const int id = Insert(QStringLiteral("Insert Into tb_Dict_OtheCost (strCode, curPrice) Values (?, ?)"),
                              {qv::Variant(QString::fromUtf8(stored)), qv::Variant(QString::fromUtf8(stored).toDouble())});
        costs.setID(id);
        costs.Form_Load();
        EXPECT_EQ(costs.txtPrice->Text(), QString::fromUtf8(shown));
    }
}

// Two parts holding one number in two spellings (as an upgrade leaves them,
// to be put right here): either is renumbered. Its lines on a bill not yet
// audited show the new number; an audited bill's keep the number it was
// audited under, and the other part's lines keep theirs.
TEST_F(EditDialogs, EitherOfTwoPartsSharingANumberIsRenumbered) {
    const int make = Insert(QStringLiteral("Insert Into tb_sys_make (strCode, strMake) Values ('T', '丰田')"));
    const int model = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel, sys_make_ID) Values ('K', '卡罗拉', ?)"),
                             {qv::Variant(make)});
    // Any existing part type will do; the lowest ID is taken.
    const int type = qv::CLng(Value(QStringLiteral("Select Min(ID) From tb_Sys_Parttype")).toDouble());
    // One code in two spellings: composed É and E plus a combining accent. Written straight into
    // the table, they become two separate part rows.
    const QString composed = QStringLiteral("CAF\u00C9-1");
    const QString decomposed = QStringLiteral("CAFE\u0301-1");
    const auto part = [&](const QString& code) {
        return Insert(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName, sys_partType_ID, sys_model_ID, strModel, "
                                     "sys_Make_id, strMake, strUnit) Values (?, '机滤', ?, ?, '卡罗拉', ?, '丰田', '个')"),
                      {qv::Variant(code), qv::Variant(type), qv::Variant(model), qv::Variant(make)});
    };
    const int first = part(composed);
    const int second = part(decomposed);
    // The audited bill is its state and lines alone, as the renumbering
    // reads it: no audit marks or ledger, and its header comes first.
    RowsBreak({"单据审核标记不符", "已审核单据无明细", "月度帐与已审核单据不符"});
    // intState 1 is the open bill and 2 the audited one, as the expectations below treat them.
    const int open = Insert(QStringLiteral("Insert Into tb_Bill_In (intTranType, intState) Values (1, 1)"));
    const int audited = Insert(QStringLiteral("Insert Into tb_Bill_In (intTranType, intState) Values (1, 2)"));
    // Each bill gets one line for each part, under that part's own spelling.
    for (const int bill : {open, audited})
        for (const auto& [id, code] : {std::pair{first, composed}, std::pair{second, decomposed}})
            s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngPartId, strPartCode, strPartName) "
                                      "Values (?, ?, ?, '机滤')"),
                       {qv::Variant(bill), qv::Variant(id), qv::Variant(code)});
    const auto line = [&](int bill, int id) {
        return Value(QStringLiteral("Select strPartCode From tb_Bill_InList Where lngBillId=? And lngPartId=?"),
                     {qv::Variant(bill), qv::Variant(id)})
            .toTextOrEmpty();
    };
    // The audited bill's line keeps the number it was audited under, as
    // history; the file's rule on copies is of the lines still open.
    s_db->guard().NotAsked(QStringLiteral("明细的配件编号与其配件不符 tb_Bill_InList.strPartCode"));
    frmEditPart d;
    d.setSaveMode(2);
    // The decomposed copy is renumbered; only its suffix differs from the old code.
    d.setID(second);
    d.Form_Load();
    d.txtCode->setText(QStringLiteral("CAF\u00C9-2"));
    m_script.clear();
    d.cmdSave_Click();
    // On failure, the first message is printed to show which check refused.
    EXPECT_TRUE(m_script.calls().empty()) << m_script.calls()[0].message.toStdString();
    EXPECT_EQ(Value(QStringLiteral("Select strCode From tb_Dict_Part Where ID=?"), {qv::Variant(second)}).toTextOrEmpty(),
              QStringLiteral("CAF\u00C9-2"));
    // Only the open bill's line for the renumbered part follows the new number. The audited line
    // keeps the decomposed spelling, and the other part's lines keep the composed one.
    EXPECT_EQ(line(open, second), QStringLiteral("CAF\u00C9-2"));
    EXPECT_EQ(line(audited, second), decomposed);
    EXPECT_EQ(line(open, first), composed);
    EXPECT_EQ(line(audited, first), composed);

    // A line typed under the number the part had before another copy of the
    // program renumbered it is saved under the part's number of the moment.
    s_db->exec(QStringLiteral("Update tb_Dict_Part Set strCode = 'RACE-02' Where ID=?"), {qv::Variant(first)});
    // Both writes go straight to the tables, with no dialog. The new number reaches the part's
    // existing open line, and a line inserted under the old number is also stored under the new
    // one, so the database itself keeps open lines in step.
    s_db->exec(QStringLiteral("Insert Into tb_Bill_InList (lngBillId, lngPartId, strPartCode, strPartName) "
                              "Values (?, ?, ?, '机滤')"),
               {qv::Variant(open), qv::Variant(first), qv::Variant(composed)});
    EXPECT_EQ(Value(QStringLiteral("Select Group_Concat(strPartCode) From tb_Bill_InList Where lngBillId=? And lngPartId=?"),
                    {qv::Variant(open), qv::Variant(first)})
                  .toTextOrEmpty(),
              QStringLiteral("RACE-02,RACE-02"));

    // The bills, written as no audit writes them, go with the test: the
    // file the suite shares keeps its rules after it.
    s_db->exec(QStringLiteral("Delete From tb_Bill_InList Where lngBillId In (?, ?)"), {qv::Variant(open), qv::Variant(audited)});
    s_db->exec(QStringLiteral("Delete From tb_Bill_In Where ID In (?, ?)"), {qv::Variant(open), qv::Variant(audited)});
}

// The abbreviation is recomputed when the focus leaves the name box, not while typing. The
// surrounding spaces are ignored: " 蓄电池 " gives XDC.
TEST_F(EditDialogs, PartAbbreviationFollowsTheNameBoxWhenLeft) {
    frmEditPart d;
    d.setSaveMode(1);
    d.Form_Load();
    ShowActive(&d);
    d.txtName->SetFocus();
    d.txtName->setText(QStringLiteral(" 蓄电池 "));
    EXPECT_EQ(d.lblAbbr->text(), QString());
    d.txtUnit->SetFocus();
    EXPECT_EQ(d.lblAbbr->text(), QStringLiteral("XDC"));
    // A new opening starts without the last one's abbreviation.
    d.Form_Load();
    // Form_Load for a new row clears the abbreviation and sets the price box to 0.00.
    EXPECT_EQ(d.lblAbbr->text(), QString());
    EXPECT_EQ(d.txtPrice->Text(), QStringLiteral("0.00"));
}

// ShowModal runs its own event loop. The zero-delay timer's lambda runs inside that loop and fills
// and saves the dialog, which ends the modal run.
TEST_F(EditDialogs, OpenedFromAStockDocumentThePartDialogCallsNothingBack) {
    const int model = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel, sys_make_ID) Values ('K', '卡罗拉', 1)"));
    frmListDict list;
    list.setDictEnum(4);
    frmEditPart* d = DictEditDialog::Shared<frmEditPart>();
    d->m_frmList = &list;
    d->setSaveMode(1);
    d->setLoadMode(true);
    // A leftover ID of 77; opening in mode 1 still starts a new part with ID 0.
    d->setID(77);
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(d->ID(), 0);   // a new part, whatever ID was left
        d->txtCode->setText(QStringLiteral("P9"));
        d->txtName->setText(QStringLiteral("刹车片"));
        d->cboType->setListIndex(0);
        // The pick answers with an empty make name and make ID 0.
        m_picks.pickModel(QStringLiteral("卡罗拉"), model, QString(), 0);
        d->cmdQryPattern_Click();
        // The model taken, typing goes on in the next box.
        EXPECT_TRUE(QTest::qWaitFor([&] { return FocusedControl(d) == QStringLiteral("txtUnit"); }, 2000))
            << FocusedControl(d).toStdString();
        d->txtUnit->setText(QStringLiteral("套"));
        d->cmdSave_Click();
    });
    // Returns only after the save inside the timer callback has closed the dialog.
    d->ShowModal();
    EXPECT_TRUE(m_script.calls().empty());
    EXPECT_EQ(Value(QStringLiteral("Select Count(*) From tb_Dict_Part Where strCode='P9'")).toLong(), 1);
    // Opened in load mode, the dialog does not tell the list of the new part, so NextRow stays at
    // 1.
    EXPECT_EQ(list.NextRow(), 1);   // not told
    EXPECT_FALSE(d->LoadMode());    // only for that opening
    // The test deletes the dialog that Shared handed out.
    delete d;
}

} // namespace

// Every price box of the entry dialogs stores a figure as the clerk reads
// it, digits and one point, whatever put the text in the box (a paste, the
// program's own fill): any other form of a figure is refused once, in the
// box's words, and the price stored stays; a decimal beyond the four a
// price keeps is refused, not rounded away.
TEST_F(EditDialogs, PriceBoxesStoreOnlyDigitsAndOnePoint) {
    // A make, a model, one row of each table with every price set to 5, and the three dialogs that
    // edit them.
    const int make = Insert(QStringLiteral("Insert Into tb_sys_make (strCode, strMake) Values ('T', '丰田')"));
    const int model = Insert(QStringLiteral("Insert Into tb_sys_model (strCode, strModel, sys_make_ID) Values ('K', '卡罗拉', ?)"),
                             {qv::Variant(make)});
    // Any existing part type will do; the lowest ID is taken.
    const int partType = Value(QStringLiteral("Select Min(ID) From tb_Sys_Parttype")).toLong();
    const int partId = Insert(QStringLiteral("Insert Into tb_Dict_Part (strCode, strName, sys_partType_ID, sys_model_ID, strModel, "
                                             "strUnit, curPrice, curValuPric) Values ('P1', '机油滤清器', ?, ?, '卡罗拉', '个', 5, 5)"),
                              {qv::Variant(partType), qv::Variant(model)});
    const int itemId = Insert(QStringLiteral("Insert Into tb_Dict_Item (strCode, strItem, dblBaseTime, dblAddTime, dblAssignTime, "
                                             "curPrice, sys_itemType_ID) Values ('I1', '换机油', 1, 0, 1, 5, 1)"));
    const int costId =
        Insert(QStringLiteral("Insert Into tb_Dict_OtheCost (strCode, strOtheCost, curPrice) Values ('O1', '拖车费', 5)"));
    frmEditPart part;
    frmEditItem item;
    frmEditOtheCost cost;
    // The four price boxes, each paired with the dialog, table, column and row it saves to.
    const struct {
        const char* field;   // as the box's caption names it
        DictEditDialog* dialog;
        qv::ctl::vkEntryProxy* box;
        const char* table;
        const char* column;
        int id;
        // Only the other-cost dialog has its own words; the other boxes use the caption-based
        // warnings.
        const char* noNumber;   // the dialog's own words for a text that reads as no number at all
    } boxes[] = {
        {"供货价格", &part, part.txtPrice, "tb_Dict_Part", "curPrice", partId, nullptr},
        {"估价价格", &part, part.txtValuPric, "tb_Dict_Part", "curValuPric", partId, nullptr},
        {"项目金额", &item, item.txtPrice, "tb_Dict_Item", "curPrice", itemId, nullptr},
        {"价格", &cost, cost.txtPrice, "tb_Dict_OtheCost", "curPrice", costId, "请填写正确的费用价格。"},
    };
    // The texts typed, with the warning each must raise and the price text expected afterwards.
    const struct {
        const char* text;
        const char* said;     // after the field's name; nullptr: saved
        const char* stored;
        // true where reading leading digits or a double would still get a number, such as "1e3" or
        // "+60".
        bool readAsNumber;    // a reading of leading digits or of a double would take it
    } entries[] = {
        {"1e3", "不是有效的数字！", "5", true},
        {"+60", "不是有效的数字！", "5", true},
        {"６０", "不是有效的数字！", "5", false},
        {"1,234.50", "不是有效的数字！", "5", false},
        {"¥25.00", "不是有效的数字！", "5", false},
        {"\u22120", "不是有效的数字！", "5", false},   // a typographic minus, as copied from a document
        {"12.34567", "只能精确到小数点后四位！", "5", true},
        {"12.3456", nullptr, "12.3456", true},
        {"12.345", nullptr, "12.345", true},
        {" 60 ", nullptr, "60", true},
    };
    // Four boxes times ten entries make 40 runs. Each run resets the column to 5 and reloads the
    // row in edit mode, so a stored 5 shows that the save was refused.
    for (const auto& b : boxes)
        for (const auto& e : entries) {
            SCOPED_TRACE(std::string(b.field) + " " + e.text);
            const QString select = QStringLiteral("Select ") + QLatin1String(b.column) + QStringLiteral(" From ")
                                   + QLatin1String(b.table) + QStringLiteral(" Where ID=?");
            s_db->exec(QStringLiteral("Update ") + QLatin1String(b.table) + QStringLiteral(" Set ") + QLatin1String(b.column)
                           + QStringLiteral("=5 Where ID=?"),
                       {qv::Variant(b.id)});
            b.dialog->setSaveMode(2);
            b.dialog->setID(b.id);
            b.dialog->Form_Load();
            b.box->setText(QString::fromUtf8(e.text));
            m_script.clear();
            b.dialog->cmdSave_Click();
            // The dialog's own words are expected only where that box has them and the text reads
            // as no number at all. For example, "６０" in the cost box gives "请填写正确的费用价格。", but
            // "1e3" there gives "价格不是有效的数字！".
            if (e.said && b.noNumber && !e.readAsNumber) {
                ASSERT_EQ(m_script.calls().size(), 1u);
                EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(b.noNumber));
            } else if (e.said) {
                ASSERT_EQ(m_script.calls().size(), 1u);
                // The caption and the warning are joined, for example "供货价格只能精确到小数点后四位！".
                EXPECT_EQ(m_script.calls()[0].message, QString::fromUtf8(b.field) + QString::fromUtf8(e.said));
                EXPECT_EQ(m_script.calls()[0].style, 64);
                EXPECT_EQ(m_script.calls()[0].title, QStringLiteral("警告"));
            } else {
                EXPECT_TRUE(m_script.calls().empty());
            }
            if (e.said) {
                EXPECT_EQ(b.box->Text(), QString::fromUtf8(e.text)) << "what was typed stays";
            }
            // The stored price printed as text: "12.345" stays 12.345, and " 60 " is trimmed and
            // stored as 60.
            EXPECT_EQ(Value(select, {qv::Variant(b.id)}).toCurrency().toText(), QLatin1String(e.stored));
        }
}
