// The bill header dialog: its layout per document type, the counter-party
// pickers with the two depot refusals, the checks in their order, what a
// new bill stores, the maker's code, renumbering on a depot change, an
// audited bill read-only, and closing without a save.

#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/PickListScript.h"

#include "controls/proxies/Controls.h"
#include "shell/RenderWindow.h"
#include "stock/frmBillShape.h"

#include <QComboBox>
#include <QLabel>

namespace {

using stock::frmBillShape;

// Adds one user, one supplier (ID 7) and one customer (ID 8) to the stock fixture, so the pickers
// and the maker-code lookup have rows to find. The cases below expect these IDs in txtBudd's tag.
class BillShape : public stocktest::StockTest {
public:
    void SetUp() override {
        qv::test::RegisterShellControls();
        StockTest::SetUp();
        // User 2 with code 'ww' is the user cboMan_Click turns into a code. The other user the
        // tests select by code 'admin' is not inserted here.
        exec("Insert Into tb_sys_user (ID,strCode,strName) Values (2,'ww','王五')");
        // The counter parties the pick lists give.
        exec("Insert Into tb_dict_provide (ID,strCode,strProvide) Values (7,'S7','供应商甲')");
        exec("Insert Into tb_client_owner (ID,strCode,strCustom) Values (8,'C8','客户乙')");
    }
    void TearDown() override {
        // The show hook is static on frmBillShape. It is reset to empty after each test, so an
        // auto-save or auto-cancel hook set by one test cannot run inside the next.
        frmBillShape::SetDialogShow({});
        StockTest::TearDown();
    }

    // Save mode 1 is the path the tests see as the [新增] caption. Here the type is set before the
    // mode. existing() sets the mode first and the ID last, so the row is read with type and mode
    // already given.
    std::unique_ptr<frmBillShape> newBill(int type) {
        auto shape = std::make_unique<frmBillShape>();
        shape->Form_Load();
        shape->setTranType(type);
        shape->setSaveMode(1);
        return shape;
    }
    // Save mode 2 with an ID shows the stored row under the [编辑] caption. Its bill number, maker
    // and invoice come from that row.
    std::unique_ptr<frmBillShape> existing(int type, int id) {
        auto shape = std::make_unique<frmBillShape>();
        shape->Form_Load();
        shape->setSaveMode(2);
        shape->setTranType(type);
        shape->setID(id);
        return shape;
    }
    // The row as the tests compare it.
    QString stored(const QString& table, int id) {
        // Reads the row by ID through a bound parameter. It flattens 27 columns in a fixed order
        // joined by '|', so an expected string must list every one of them, empties included. A
        // missing row gives "(none)".
        auto rs = gobjDataAccess->CreaRS(QStringLiteral("Select * From ") + table + QStringLiteral(" Where ID=?"),
                                         vkStore::WwForwardReadOnly, {qv::Variant(id)});
        if (!rs || rs->Eof()) return QStringLiteral("(none)");
        QStringList parts;
        for (const char* c : {"intTranType", "intBillType", "strSeqWater", "strType", "dtmBillDate", "dtmimpoDate",
                              "dtmChecDate", "strChecker", "intState", "intNowYear", "intNowMont", "lngDepotId",
                              "strSelfName", "lngBuddId", "strBuddName", "strRemark", "strValue1", "strValue2",
                              "strValue5", "strVoucher", "lngInvoId", "strInvoice", "dblTaxRate", "curPaySum",
                              "curTaxSum", "curCostSum", "curShouPaySum"}) {
            const qv::Variant v = rs->Value(QString::fromLatin1(c));
            const QString text = v.toTextOrEmpty();
            // Only texts that start with one of the two year prefixes are cut to ten characters.
            // Dates lose any time part, other values stay whole, and a date of any other year
            // would be compared in full.
            parts << (text.startsWith(QStringLiteral("2004-")) || text.startsWith(QStringLiteral("2003-"))
                          ? text.left(10)
                          : text);
        }
        return parts.join(u'|');
    }
};

TEST_F(BillShape, LayoutFollowsTheTypeRow) {
    struct Case {
        int type;
        const char* name;
        const char* self;
        const char* budd;
        bool tax;
        const char* number;   // new bill in the default depot (open 2004-05)
    };
    // The number is the first one of the open month in the default depot. Types that share a
    // prefix show the same text (1 and 7, 2 and 3, 4 and 5), and the receipt reversal shows none.
    const Case cases[] = {
        {1, "配件入库", "入库库房：", "供应商：", true, "RK2004050001"},
        {2, "配件出库", "出库库房：", "客户：", true, "CK2004050001"},
        {3, "维修领料", "出库库房：", "委托书号：", false, "CK2004050001"},
        {4, "盘盈入库", "盘点库房：", "盘点库房：", false, "PD2004050001"},
        {5, "盘亏出库", "盘点库房：", "盘点库房：", false, "PD2004050001"},
        {6, "库房调拨", "调出库房：", "调入库房：", false, "DB2004050001"},
        {7, "维修退库", "入库库房：", "委托书号：", false, "RK2004050001"},
        {8, "入库冲红", "入库库房：", "供应商：", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto shape = newBill(c.type);
        EXPECT_EQ(shape->captionLabel()->text(), QStringLiteral("单据属性-[新增]"));
        EXPECT_EQ(shape->lblBillType->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(shape->lblSelf->text(), QString::fromUtf8(c.self));
        EXPECT_EQ(shape->lblBudd->text(), QString::fromUtf8(c.budd));
        EXPECT_EQ(shape->label1->text(), QStringLiteral("经办人："));
        EXPECT_EQ(shape->Label[3]->text(), QStringLiteral("附注："));
        // The invoice box and Label8 both follow the tax flag, so only types 1, 2 and 8 show the
        // invoice row.
        EXPECT_EQ(shape->cboInvoice->visible(), c.tax);
        EXPECT_EQ(shape->Label8->isHidden(), !c.tax);
        // Only the sales issue takes a typed customer.
        EXPECT_EQ(shape->txtBudd->Enabled(), c.type == 2);
        EXPECT_EQ(shape->lblCode->text(), QString::fromUtf8(c.number));
        // Every type loads the same default own depot, name and tag "1". The depot refusals below
        // compare against it.
        EXPECT_EQ(shape->txtSelfName->Text(), QStringLiteral("主仓库"));
        EXPECT_EQ(shape->txtSelfName->tag(), QStringLiteral("1"));
        EXPECT_EQ(shape->dtpBillDate->Value(), QStringLiteral("2004-05-20"));
        EXPECT_EQ(shape->lblImportDate->text(), QStringLiteral("2004-05-20"));
        EXPECT_EQ(shape->cboMan->ListIndex(), -1);   // the seed rows name no default maker
        EXPECT_EQ(shape->cboInvoice->ListIndex(), -1);
        EXPECT_EQ(shape->cboInvoice->Text(), QString());
        // isVisibleTo(dialog) makes the check independent of whether the dialog itself has been
        // shown.
        EXPECT_FALSE(shape->lblPrompt->isVisibleTo(shape.get()));
    }
    // Loading none of the eight types raises a message box.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BillShape, CounterPartyComesFromThePickerOfTheType) {
    qv::test::PickListScript picks;
    struct Case {
        int type;
        const char* member;
        const char* picked;
        int id;
        const char* refusal;
    };
    const Case cases[] = {
        {1, "frmQryProvider", "供应商甲", 7, nullptr},
        {2, "frmQryOwner", "客户乙", 8, nullptr},
        {3, "frmQryWorkMain", "RO2004050001", 50, nullptr},
        {7, "frmQryWorkMain", "RO2004050001", 50, nullptr},
        {4, "frmQryDepot", "主仓库", 1, nullptr},
        {5, "frmQryDepot", "二库", 2, "配件盘点时源库房和目标库房必须为同一库房。"},
        {6, "frmQryDepot", "二库", 2, nullptr},
        {6, "frmQryDepot", "主仓库", 1, "配件调拨时源库房和目标库房不能为同一库房。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Both scripts are cleared for each case, so calls()[0] and messages() refer to this case
        // alone.
        picks.clear();
        script.clear();
        auto shape = newBill(c.type);
        // The padded key is typed before every pick. Only the supplier picker of type 1 receives
        // it, trimmed, as its start key; every other picker starts empty.
        shape->txtBudd->setText(QStringLiteral(" 甲 "));
        picks.pick(QString::fromUtf8(c.picked), c.id);
        shape->cmdQryBudd_Click();
        ASSERT_EQ(picks.calls().size(), 1u);
        EXPECT_EQ(picks.calls()[0].member, QString::fromUtf8(c.member));
        EXPECT_EQ(picks.calls()[0].startKey, c.type == 1 ? QStringLiteral("甲") : QString());
        if (c.type == 3 || c.type == 7) {
            // For the two work-order types the picker is also given the state pair asserted here.
            EXPECT_EQ(picks.calls()[0].state, 20);
            EXPECT_EQ(picks.calls()[0].state1, -1);
        }
        // A refusal leaves the typed text and tag untouched. The own depot is ID 1, so type 5
        // refuses depot 2 because a stock-take needs the same depot. Type 6 accepts depot 2 but
        // refuses depot 1 because a transfer needs two different depots.
        if (c.refusal) {
            EXPECT_EQ(messages(), QStringList({QString::fromUtf8(c.refusal)}));
            EXPECT_EQ(shape->txtBudd->Text(), QStringLiteral(" 甲 "));
        } else {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(shape->txtBudd->Text(), QString::fromUtf8(c.picked));
            EXPECT_EQ(shape->txtBudd->tag(), QString::number(c.id));
        }
        // A cancelled picker changes nothing and says nothing.
        const QString before = shape->txtBudd->Text();
        script.clear();
        // picks.cancel() makes the next picker return no choice. Both checks after it compare with
        // the text left by the first pick or refusal.
        picks.cancel();
        shape->cmdQryBudd_Click();
        EXPECT_EQ(shape->txtBudd->Text(), before);
        EXPECT_TRUE(messages().isEmpty());
    }
    // The receipt reversal has no picker.
    picks.clear();
    // Type 8 makes no picker call at all, which is why its counter party can never be filled in
    // the last test.
    auto reversal = newBill(8);
    reversal->cmdQryBudd_Click();
    EXPECT_TRUE(picks.calls().empty());
}

// A counter-party picked whose name is wider than its box shows from its
// start to "…", the whole in the tooltip, never cut through a character.
TEST_F(BillShape, APickedNameWiderThanItsBoxShowsItsStartAndAnEllipsis) {
    qv::test::PickListScript picks;
    auto shape = newBill(1);
    // Shown so the box gets a real width and is drawn.
    shape->show();
    const QString name = QStringLiteral("杭州市新世汽配有限公司滨江分公司第二配送中心");
    picks.pick(name, 7);
    shape->cmdQryBudd_Click();
    shape->cmdSave->widget()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(shape->txtBudd->Text(), name);
    // The ellipsis may come in a font of its own: the box's runs, joined.
    QString shown;
    // Only runs drawn by the box or its children count. They are joined because the ellipsis may
    // be drawn as its own run in another font.
    for (const qv::test::DrawnRun& run : qv::test::DrawnTexts(shape.get())) {
        if (!run.by || !shape->txtBudd->widget()->isAncestorOf(run.by)) continue;
        shown += run.text;
        if (run.clip) {
            // The extra 1 covers QRect's inclusive right edge. A run ending past its clip would
            // mean a glyph drawn beyond the box.
            EXPECT_LE(run.box.right(), run.clip->right() + 1) << run.text.toStdString();
        }
    }
    // The joined text must end in U+2026, and without it be a prefix of the full name. A cut
    // through a character would break the prefix.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_EQ(shape->txtBudd->widget()->toolTip(), name);
}

TEST_F(BillShape, ChecksInOrderThenANewBillStoresItsHeader) {
    qv::test::PickListScript picks;
    auto shape = newBill(1);
    // Each save fixes the refusal before it, which exposes the order of the checks. That order is
    // own depot (blank counts as empty), maker, counter party, invoice type.
    shape->txtSelfName->setText(QStringLiteral("  "));
    shape->cmdSave_Click();
    shape->txtSelfName->setText(QStringLiteral("主仓库"));
    shape->cmdSave_Click();
    shape->cboMan->setText(QStringLiteral("王五"));
    shape->cmdSave_Click();
    picks.pick(QStringLiteral("供应商甲"), 7);
    shape->cmdQryBudd_Click();
    shape->cmdSave_Click();
    EXPECT_EQ(messages(), QStringList({"入库库房：不能为空。", "请选择制单人。", "供应商：不能为空。", "请选择发票类型"}));
    // All four refusals use one box style and title.
    for (const auto& call : script.calls()) {
        EXPECT_EQ(call.style, 64);
        EXPECT_EQ(call.title, QStringLiteral("提示"));
    }
    // None of the refused saves inserted a heading.
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In")).toLong(), 0);

    shape->cboInvoice->setListIndex(1);
    // Padded texts show that strValue2 and strRemark are stored trimmed.
    shape->txtValue[0]->setText(QStringLiteral(" FP-1 "));
    shape->txtRemark->setText(QStringLiteral(" 首批 "));
    shape->dtpBillDate->setValue(QStringLiteral("2004-05-18"));
    int returned = -99;
    // GetId shows the dialog through the hook, and the hook clicks save inside it, so GetId
    // returns the ID of the row that save inserted.
    frmBillShape::SetDialogShow([&](frmBillShape& dialog) { dialog.cmdSave_Click(); });
    returned = shape->GetId();
    const int id = scalar(QStringLiteral("Select Max(ID) From tb_Bill_In")).toLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(returned, id);
    // The bill date is the one set, and the import date stays the one loaded. List index 1 gives
    // invoice ID 2 with its name and rate, strValue1 holds the maker's name, and the year and
    // month columns read 0.
    EXPECT_EQ(stored(QStringLiteral("tb_Bill_In"), id),
              QStringLiteral("1|1|RK2004050001|配件入库|2004-05-18|2004-05-20|||1|0|0|1|主仓库|7|供应商甲|首批|王五|FP-1|"
                             "||2|增值税专用发票|0.13|0|0|0|0"));
}

// The maker chosen in the open list after one refused save, or after two,
// is the one the dialog shows and the one stored.
TEST_F(BillShape, TheMakerChosenAfterRefusedSavesIsStored) {
    for (int refusals : {1, 2}) {
        SCOPED_TRACE(refusals);
        // Cleared each round so the unfiltered scalar reads this round's single bill.
        exec("Delete From tb_Bill_Out");
        auto shape = newBill(2);
        shape->show();
        // A typed customer satisfies the counter-party check of type 2, so only the maker and the
        // invoice can refuse.
        shape->txtBudd->setText(QStringLiteral("散客"));
        script.clear();
        shape->cmdSave_Click();
        // As the user picks an entry: the inner list's selection and its
        // activation, the list still open for more.
        auto* list = shape->cboMan->widget()->findChild<QComboBox*>(QStringLiteral("combo"));
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(list->findText(QStringLiteral("系统管理员")));
        emit list->activated(list->currentIndex());
        // With two refusals, the save after the pick fails only on the invoice type. messages()
        // therefore carries the maker refusal, or both refusals.
        if (refusals == 2) shape->cmdSave_Click();
        shape->cboInvoice->setListIndex(0);
        shape->cmdSave_Click();
        const QStringList refused = {QStringLiteral("请选择制单人。"), QStringLiteral("请选择发票类型")};
        EXPECT_EQ(messages(), refused.mid(0, refusals));
        EXPECT_EQ(list->currentText(), QStringLiteral("系统管理员"));
        EXPECT_EQ(scalar(QStringLiteral("Select strValue1 From tb_Bill_Out")).toTextOrEmpty(), QStringLiteral("系统管理员"));
    }
}

TEST_F(BillShape, TypedCustomerKeepsTheLoadedIdAndAnEditStoresTodayAsMakingDate) {
    // A heading with its total and no lines: the dialog keeps the total it does not show.
    execBreaking({QStringLiteral("单据金额合计与明细不符")},
                 QStringLiteral("Insert Into tb_Bill_Out (intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,dtmChecDate,"
                                "strChecker,intState,lngDepotId,strSelfName,lngBuddId,strBuddName,strValue1,lngInvoId,strInvoice,"
                                "dblTaxRate,curPaySum,strVoucher) Values (2,2,'CK2004050003','2004-05-03','2004-05-03','','',1,1,"
                                "'主仓库',8,'客户乙','王五',1,'普通发票',0,120,'V-9')"));
    // The row was inserted just above, so Max(ID) is its ID.
    const int id = scalar(QStringLiteral("Select Max(ID) From tb_Bill_Out")).toLong();
    auto shape = existing(2, id);
    EXPECT_EQ(shape->captionLabel()->text(), QStringLiteral("单据属性-[编辑]"));
    EXPECT_EQ(shape->lblCode->text(), QStringLiteral("CK2004050003"));
    EXPECT_EQ(shape->cboMan->Text(), QStringLiteral("王五"));
    // The stored invoice ID 1 shows as list index 0.
    EXPECT_EQ(shape->cboInvoice->ListIndex(), 0);
    EXPECT_EQ(shape->lblImportDate->text(), QStringLiteral("2004-05-20"));
    shape->txtBudd->setText(QStringLiteral("客户丙"));
    // Only the name was edited. lngBuddId 8 stays from the loaded row, and the import date becomes
    // today. strRemark and strValue2 come back empty, while strVoucher and the pay sum of 120,
    // which the dialog never shows, are kept.
    shape->cmdSave_Click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("tb_Bill_Out"), id),
              QStringLiteral("2|2|CK2004050003|配件出库|2004-05-03|2004-05-20|||1|0|0|1|主仓库|8|客户丙||王五|||V-9|1|"
                             "普通发票|0|120|0|0|0"));

    // A new sales bill with a typed customer and no pick: id 0.
    auto typed = newBill(2);
    typed->txtBudd->setText(QStringLiteral("散客"));
    typed->cboMan->setText(QStringLiteral("王五"));
    typed->cboInvoice->setListIndex(0);
    typed->cmdSave_Click();
    const int newId = scalar(QStringLiteral("Select Max(ID) From tb_Bill_Out")).toLong();
    // A name typed without any pick stores counter-party ID 0.
    EXPECT_EQ(scalar(QStringLiteral("Select lngBuddId From tb_Bill_Out Where ID=%1").arg(newId)).toLong(), 0);
    EXPECT_EQ(scalar(QStringLiteral("Select strBuddName From tb_Bill_Out Where ID=%1").arg(newId)).toTextOrEmpty(),
              QStringLiteral("散客"));
}

TEST_F(BillShape, MakerCodeLooksUpTheUserBothWays) {
    auto shape = newBill(1);
    shape->cboMan->setText(QStringLiteral("王五"));
    // Choosing a maker fills the code box with that user's code.
    shape->cboMan_Click();
    EXPECT_EQ(shape->txtUserCode->Text(), QStringLiteral("ww"));

    // A hit selects the user; other keys do nothing.
    shape->txtUserCode->setText(QStringLiteral("admin"));
    int key = 65, shift = 0;
    // A key other than Enter does no lookup, so the choice stays. The lookup runs both for
    // Qt::Key_Return and for 13, as the next steps show.
    shape->txtUserCode_KeyDown(key, shift);
    EXPECT_EQ(shape->cboMan->Text(), QStringLiteral("王五"));
    key = Qt::Key_Return;   // as the box reports Enter
    shape->txtUserCode_KeyDown(key, shift);
    EXPECT_EQ(shape->cboMan->Text(), QStringLiteral("系统管理员"));
    EXPECT_TRUE(messages().isEmpty());

    // A miss, a quote included, leaves the choice and selects the code.
    shape->txtUserCode->setText(QStringLiteral("x' or '1'='1"));
    key = 13;
    shape->txtUserCode_KeyDown(key, shift);
    EXPECT_EQ(messages(), QStringList({"未找到匹配数据。"}));
    EXPECT_EQ(script.calls()[0].style, 64);
    EXPECT_EQ(shape->cboMan->Text(), QStringLiteral("系统管理员"));
    // On a miss the whole code is selected, ready to be typed over.
    EXPECT_EQ(shape->txtUserCode->SelStart(), 0);
    EXPECT_EQ(shape->txtUserCode->SelLength(), QStringLiteral("x' or '1'='1").size());
}

TEST_F(BillShape, PickingTheOwnDepotRenumbersTheBill) {
    qv::test::PickListScript picks;
    exec("Insert Into tb_Bill_In (intTranType,intBillType,strSeqWater,dtmBillDate,intState,lngDepotId,strSelfName,"
         "strValue1) Values (1,1,'RK2004040005','2004-04-28',1,2,'二库','王五')");
    const int id = scalar(QStringLiteral("Select Max(ID) From tb_Bill_In")).toLong();
    auto shape = existing(1, id);
    picks.pick(QStringLiteral("主仓库"), 1);
    // Picking depot 1 for a bill of depot 2 gives the first number of depot 1's open month.
    shape->cmdQryDepot_Click();
    EXPECT_EQ(shape->lblCode->text(), QStringLiteral("RK2004050001"));
    picks.pick(QStringLiteral("二库"), 2);
    // Back on depot 2 the number is one past the highest in that month, with the bill's own 0005
    // counted. The bill does not get its old number back.
    shape->cmdQryDepot_Click();
    EXPECT_EQ(shape->lblCode->text(), QStringLiteral("RK2004040006"));
    EXPECT_EQ(shape->txtSelfName->Text(), QStringLiteral("二库"));
    EXPECT_EQ(shape->txtSelfName->tag(), QStringLiteral("2"));
    ASSERT_EQ(picks.calls().size(), 2u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryDepot"));
    // A transfer now compares the counter depot with the depot picked last.
    auto move = newBill(6);
    picks.pick(QStringLiteral("二库"), 2);
    // The own depot is changed to 2 on a new transfer before the counter depot is picked. Picking
    // 2 again is refused, so the comparison uses the picked depot, not the default from load.
    move->cmdQryDepot_Click();
    picks.pick(QStringLiteral("二库"), 2);
    move->cmdQryBudd_Click();
    EXPECT_EQ(messages(), QStringList({"配件调拨时源库房和目标库房不能为同一库房。"}));
}

TEST_F(BillShape, AuditedBillIsShownReadOnlyWithItsAuditLine) {
    // The heading alone, marked audited: the dialog shows no lines and no posting.
    execBreaking(AuditedAlone,
                 QStringLiteral("Insert Into tb_Bill_In (intTranType,intBillType,strSeqWater,dtmBillDate,dtmChecDate,strChecker,"
                                "intState,lngDepotId,strSelfName,strBuddName,strValue1) Values (1,1,'RK2004050002','2004-05-03',"
                                "'2004-05-09','张三',2,1,'主仓库','供应商甲','王五')"));
    const int id = scalar(QStringLiteral("Select Max(ID) From tb_Bill_In")).toLong();
    auto shape = existing(1, id);
    EXPECT_TRUE(shape->lblPrompt->isVisibleTo(shape.get()));
    EXPECT_EQ(shape->lblPrompt->text(), QStringLiteral("单据已经审核，您只能查阅。"));
    // The audit line is built from dtmChecDate, written as year, month and day without leading
    // zeros, and from strChecker.
    EXPECT_EQ(shape->lblAuditInfo->text(), QStringLiteral("审核信息：本单据于2004年5月9日,由张三审核通过。"));
    EXPECT_FALSE(shape->cmdSave->Enabled());
    EXPECT_FALSE(shape->dtpBillDate->Enable());
    EXPECT_FALSE(shape->txtBudd->Enabled());
    EXPECT_FALSE(shape->cmdQryBudd->Enabled());
    EXPECT_FALSE(shape->cboMan->Enable());
    EXPECT_FALSE(shape->cboInvoice->Enable());
    for (auto* box : shape->txtValue) EXPECT_FALSE(box->Enabled());
    EXPECT_FALSE(shape->txtRemark->Enabled());
    // The own depot too: a new one would renumber a bill that is history.
    EXPECT_FALSE(shape->txtSelfName->Enabled());
    EXPECT_FALSE(shape->cmdQryDepot->Enabled());
    // With the code box hidden, the maker box takes the own depot box's left edge and width.
    EXPECT_FALSE(shape->txtUserCode->visible());
    EXPECT_EQ(shape->cboMan->left(), shape->txtSelfName->left());
    EXPECT_EQ(shape->cboMan->width(), shape->txtSelfName->width());

    // Whatever reaches its boxes, closing asks nothing and 保存 stores
    // nothing: the bill stays audited as it was.
    const QString before = stored(QStringLiteral("tb_Bill_In"), id);
    // setText reaches the boxes despite their disabled state. The save then refused still stores
    // nothing, and reject closes without a question.
    shape->txtSelfName->setText(QStringLiteral("二库"));
    shape->txtRemark->setText(QStringLiteral("改"));
    shape->cmdSave_Click();
    shape->reject();
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(stored(QStringLiteral("tb_Bill_In"), id), before);
}

TEST_F(BillShape, ClosingANewBillGivesZeroAndTheReversalStopsAtItsCounterParty) {
    // The hook cancels inside the dialog's show, so GetId returns 0 and no heading is written.
    frmBillShape::SetDialogShow([](frmBillShape& dialog) { dialog.cmdCancel_Click(); });
    auto shape = newBill(1);
    EXPECT_EQ(shape->GetId(), 0);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In")).toLong(), 0);

    auto reversal = newBill(8);
    // The maker is set and the own depot comes from load, so the first check to refuse is the
    // counter party. Type 8 has no picker to fill it.
    reversal->cboMan->setText(QStringLiteral("王五"));
    reversal->cmdSave_Click();
    EXPECT_EQ(messages(), QStringList({"供应商：不能为空。"}));
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In")).toLong(), 0);
}

TEST_F(BillShape, DrawnByNameAsANewReceipt) {
    // The window is opened by form name with the "newReceipt" key, which shows it as a new
    // receipt.
    const auto window = shell::OpenWindowForRender(QStringLiteral("frmBillShape"), QStringLiteral("newReceipt"));
    auto* shape = dynamic_cast<frmBillShape*>(window.get());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->captionLabel()->text(), QStringLiteral("单据属性-[新增]"));
    EXPECT_EQ(shape->cmdSave->Caption(), QStringLiteral("保存(&S)"));
    EXPECT_EQ(shape->cmdCancel->Caption(), QStringLiteral("关闭(C)"));
    // Every field lies inside the dialog.
    const QRect inside = shape->rect();
    for (QWidget* w : {shape->txtRemark->widget(), shape->cmdCancel->widget(), shape->cboInvoice->widget(),
                       shape->cmdQryBudd->widget()})
        EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();
    // grab renders the dialog offscreen. A width over 400 pixels shows it was laid out at a real
    // size.
    const QImage image = shape->grab().toImage();
    EXPECT_GT(image.width(), 400);
}

} // namespace
