// The list of stock bills: what each option lists (this week, month and
// year of this year only; the text filters taken literally), audited rows
// in red and hidden on request, audit and delete on the row, 新建 with the
// header dialog and the detail window, and the list without any depot.

#include "tests/shell/AppFixture.h"
#include "tests/stock/StockFixture.h"

#include "common/WindowRegistry.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/db/AccessFunctions.h"
#include "platform/db/DbError.h"
#include "shell/RenderWindow.h"
#include "stock/frmBillDeta.h"
#include "stock/frmBillList.h"
#include "stock/frmBillShape.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTest>

namespace {

using stock::frmBillList;
using stock::frmBillShape;

class BillList : public stocktest::StockTest {
public:
    void SetUp() override {
        qv::test::RegisterShellControls();
        StockTest::SetUp();
    }
    void TearDown() override {
        frmBillList::SetDetailShow({});
        frmBillShape::SetDialogShow({});
        StockTest::TearDown();
    }

    // A header row straight into its table; its ID.
    int head(int tranType, int category, const QString& number, const QString& date, int state = 1,
             const QString& budd = QString(), const QString& maker = QString()) {
        const QString table = HeadTable(category);
        // The list shows headings: an audited one is marked so alone.
        execBreaking(state == 2 ? AuditedAlone : QStringList{}, QStringLiteral("Insert Into ") + table
                 + QStringLiteral(" (intTranType,intBillType,strSeqWater,dtmBillDate,dtmimpoDate,dtmChecDate,strChecker,"
                                  "intState,lngDepotId,strSelfName,lngBuddId,strBuddName,strValue1,strRemark) "
                                  "Values (?,?,?,?,?,'',?,?,1,'主仓库',0,?,?,'')"),
             {qv::Variant(tranType), qv::Variant(category), qv::Variant(number), qv::Variant(date), qv::Variant(date),
              qv::Variant(state == 2 ? QStringLiteral("张三") : QString()), qv::Variant(state), qv::Variant(budd),
              qv::Variant(maker)});
        return scalar(QStringLiteral("Select Max(ID) From ") + table).toLong();
    }

    std::unique_ptr<frmBillList> open(int tranType, int category) {
        auto list = std::make_unique<frmBillList>();
        list->setTranType(tranType);
        list->setBillStyle(category);
        return list;
    }
    static QStringList column(frmBillList& list, int col) {
        QStringList out;
        for (int row = 1; row <= list.spread()->MaxRows(); ++row) out << list.spread()->GetText(row, col);
        return out;
    }
    static std::uint32_t foreColor(frmBillList& list, int row, int col) {
        vaSpread& grid = *list.spread()->spdMain();
        grid.setRow(row);
        grid.setCol(col);
        return grid.ForeColor();
    }
};

TEST_F(BillList, EachOptionListsItsPeriodOfThisYearAndTheFiltersMatchTypedTextLiterally) {
    // Today is Thursday 2004-05-20, in week 21 (Sunday 16 to Saturday 22 May).
    ASSERT_EQ(qdb::WeekOfYear(QDate(2003, 5, 20)), qdb::WeekOfYear(QDate(2004, 5, 20)));
    head(1, 1, QStringLiteral("RK2004050001"), QStringLiteral("2004-05-16"), 1, QStringLiteral("O'Brien 配件"),
         QStringLiteral("王五"));
    head(4, 1, QStringLiteral("RK2004050002"), QStringLiteral("2004-05-22 10:00:00"), 1, QStringLiteral("100%配件"));
    head(1, 1, QStringLiteral("RK2004050003"), QStringLiteral("2004-05-15"), 1, QStringLiteral("1000配件"),
         QStringLiteral("王_"));
    head(1, 1, QStringLiteral("RK2003050001"), QStringLiteral("2003-05-20"));   // same week number, last year
    head(1, 1, QStringLiteral("RK2004010001"), QStringLiteral("2004-01-10"));
    head(1, 1, QStringLiteral("RK2003050002"), QStringLiteral("2003-05-10"));   // same month, last year
    head(7, 4, QStringLiteral("RK2004050009"), QStringLiteral("2004-05-20"));   // category 4: another list
    head(2, 2, QStringLiteral("CK2004050001"), QStringLiteral("2004-05-20"));   // out-bills: another table

    auto list = open(1, 1);
    EXPECT_TRUE(list->optCondition[0]->Value());
    EXPECT_FALSE(list->fraFilter->isVisibleTo(list.get()));
    EXPECT_EQ(column(*list, 2), QStringList({"RK2004050001", "RK2004050002"}));
    // Each row names its own type.
    EXPECT_EQ(column(*list, 3), QStringList({"配件入库", "盘盈入库"}));
    EXPECT_EQ(list->NextRow(), 3);

    const QStringList periods[] = {
        {"RK2004050001", "RK2004050002"},
        {"RK2004050001", "RK2004050002", "RK2004050003"},
        {"RK2004010001", "RK2004050001", "RK2004050002", "RK2004050003"},
    };
    for (int option : {1, 2, 0}) {
        SCOPED_TRACE(option);
        list->optCondition[option]->setValue(true);
        list->optCondition_Click(option);
        EXPECT_EQ(column(*list, 2), periods[option]);
    }

    // 条件过滤 only shows the frame; the query button lists.
    list->optCondition[3]->setValue(true);
    list->optCondition_Click(3);
    EXPECT_TRUE(list->fraFilter->isVisibleTo(list.get()));
    EXPECT_EQ(column(*list, 2), periods[0]);

    struct Filter {
        const char* number;
        const char* name;
        const char* maker;
        QStringList expected;
    };
    const Filter filters[] = {
        {"", "", "", {"RK2003050001", "RK2003050002", "RK2004010001", "RK2004050001", "RK2004050002", "RK2004050003"}},
        {" 0500 ", "", "", {"RK2003050001", "RK2003050002", "RK2004050001", "RK2004050002", "RK2004050003"}},
        {"", "O'Brien", "", {"RK2004050001"}},
        {"", "100%", "", {"RK2004050002"}},
        {"", "", "王_", {"RK2004050003"}},
        {"2004", "配件", "", {"RK2004050001", "RK2004050002", "RK2004050003"}},
        {"2003", "配件", "", {}},
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(std::string(f.number) + "|" + f.name + "|" + f.maker);
        list->txtSqlWater->setText(QString::fromUtf8(f.number));
        list->txtName->setText(QString::fromUtf8(f.name));
        list->txtImporter->setText(QString::fromUtf8(f.maker));
        list->cmdQuery_Click();
        EXPECT_EQ(column(*list, 2), f.expected);
        EXPECT_EQ(list->NextRow(), f.expected.size() + 1);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BillList, AuditedRowsAreRedAndHiddenWhileTheBoxIsTicked) {
    head(1, 1, QStringLiteral("RK1"), QStringLiteral("2004-05-18"));
    head(1, 1, QStringLiteral("RK2"), QStringLiteral("2004-05-18"), 2);
    head(1, 1, QStringLiteral("RK3"), QStringLiteral("2004-05-18"));
    auto list = open(1, 1);
    EXPECT_EQ(column(*list, 5), QStringList({"未审核", "已审核", "未审核"}));
    EXPECT_EQ(column(*list, 6), QStringList({"", "张三", ""}));
    for (int col : {2, 5, 8}) {
        EXPECT_EQ(foreColor(*list, 2, col), 255u);
        EXPECT_EQ(foreColor(*list, 1, col), 0u);
    }

    list->chkHide->setChecked(true);
    list->chkHide_Click();
    EXPECT_FALSE(list->spread()->RowHidden(1));
    EXPECT_TRUE(list->spread()->RowHidden(2));
    // A new query keeps the rule.
    list->optCondition_Click(2);
    EXPECT_TRUE(list->spread()->RowHidden(2));
    list->chkHide->setChecked(false);
    list->chkHide_Click();
    EXPECT_FALSE(list->spread()->RowHidden(2));
    EXPECT_EQ(foreColor(*list, 2, 2), 255u);
    // A query paints the rows black again before it marks the audited ones.
    execOverAudited(QStringLiteral("Update tb_Bill_In Set intState=1 Where strSeqWater='RK2'"));
    list->optCondition_Click(0);
    EXPECT_EQ(foreColor(*list, 2, 2), 0u);
}

// The current row is one the list shows: hiding an audited first row makes
// the next shown row current, and the audit acts on that row.
TEST_F(BillList, TheCurrentRowIsAShownRow) {
    const int first = bill(1, 1, 1, 0, QStringLiteral("供应商甲"), {{101, 2, 5, 10, 5}});
    const int second = bill(1, 1, 1, 0, QStringLiteral("供应商乙"), {{101, 1, 5, 5, 5}});
    exec(QStringLiteral("Update tb_Bill_In Set strSeqWater='RK' || ID"));
    execBreaking(AuditedAlone, QStringLiteral("Update tb_Bill_In Set intState=2 Where ID=%1").arg(first));
    auto list = open(1, 1);
    EXPECT_EQ(list->spread()->NowRow(), 1);
    list->chkHide->setChecked(true);
    list->chkHide_Click();
    ASSERT_TRUE(list->spread()->RowHidden(1));
    EXPECT_EQ(list->spread()->NowRow(), 2);
    script.answer(6);
    list->cmdCommand_Click(3);
    EXPECT_EQ(header(1, second).left(7), QStringLiteral("state=2"));
}

TEST_F(BillList, AuditAndDeleteChangeTheRowOnlyWhenTheyHappen) {
    const int audited = bill(1, 1, 1, 0, QStringLiteral("供应商甲"), {{101, 2, 5, 10, 5}});
    const int second = bill(1, 1, 1, 0, QStringLiteral("供应商乙"), {{101, 1, 5, 5, 5}});
    exec(QStringLiteral("Update tb_Bill_In Set strSeqWater='RK' || ID"));
    auto list = open(1, 1);
    ASSERT_EQ(list->spread()->MaxRows(), 2);
    list->chkHide->setChecked(true);

    // Audit declined: the row stays as it was.
    list->spread()->GotoRow(1);
    script.answer(7);
    list->cmdCommand_Click(3);
    EXPECT_EQ(column(*list, 5), QStringList({"未审核", "未审核"}));

    // Audited: the row says so in red and stays visible until the next query.
    script.clear();
    script.answer(6);
    list->cmdCommand_Click(3);
    EXPECT_EQ(messages(), QStringList({"单据审核不可恢复，您确实要审核本单据吗？"}));
    EXPECT_EQ(header(1, audited), QStringLiteral("state=2 2004-05-20 库管员 2004-5"));
    EXPECT_EQ(column(*list, 5), QStringList({"已审核", "未审核"}));
    EXPECT_EQ(column(*list, 6), QStringList({"库管员", ""}));
    EXPECT_EQ(foreColor(*list, 1, 2), 255u);
    EXPECT_FALSE(list->spread()->RowHidden(1));

    // An audited bill is not deleted; a No keeps the other.
    script.clear();
    list->cmdCommand_Click(4);
    list->spread()->GotoRow(2);
    script.answer(7);
    list->cmdCommand_Click(4);
    EXPECT_EQ(messages(), QStringList({"单据已审核不可删除。", "单据删除不可恢复，您确实要删除本单据吗？"}));
    EXPECT_EQ(list->spread()->MaxRows(), 2);

    // Yes: the bill and its row go.
    script.answer(6);
    list->cmdCommand_Click(4);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In Where ID=%1").arg(second)).toLong(), 0);
    EXPECT_EQ(column(*list, 2).size(), 1);
    EXPECT_EQ(list->NextRow(), 2);
}

// The list's 审核 goes over the bill as the list read it: a bill moved on
// in a second copy of the program since (audited, edited, deleted) is a
// clash, said first and alone; nothing is posted, and the row then shows
// the bill as stored (or goes).
TEST_F(BillList, ItsAuditComparesWithTheRowAsTheListReadIt) {
    const struct {
        const char* label;
        const char* step;      // in the second copy, with ? the bill's id
        int style;
        const char* said;      // the box begins so
        const char* row;       // the row's state, checker and remark after; empty: gone
        const char* header;
    } cases[] = {
        {"audited there", "Update tb_Bill_In Set intState=2,strChecker='王会计',dtmChecDate='2004-05-19',intNowYear=2004,"
                          "intNowMont=5 Where ID=?",
         64, "该单据已被审核，本窗口中的内容是在此之前读取的。窗口现在显示保存的记录。", "已审核/王会计/",
         "state=2 2004-05-19 王会计 2004-5"},
        {"its remark edited there", "Update tb_Bill_In Set strRemark='改过' Where ID=?", 64,
         "该记录已被其他操作员或程序修改", "未审核//改过", "state=1 - - 0-0"},
        // What did not happen is the audit, not a save.
        {"deleted there", "Delete From tb_Bill_In Where ID=?", 48, "该记录已被删除，本窗口中的内容是在此之前读取的，没有审核。",
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        clear({"tb_Bill_InList", "tb_Bill_In"});
        const int id = bill(1, 1, 1, 0, QStringLiteral("供应商甲"), {{101, 2, 5, 10, 5}});
        auto list = open(1, 1);
        ASSERT_EQ(list->spread()->MaxRows(), 1);
        list->spread()->GotoRow(1);
        // Another program's write: its audit posts nothing here, its delete leaves the lines.
        execBreaking({QStringLiteral("月度帐与已审核单据不符"), QStringLiteral("记录所指的条目不存在 tb_Bill_InList.lngBillId → tb_Bill_In")},
                     QString::fromUtf8(c.step), {qv::Variant(id)});
        script.clear();
        script.answer(6).answer(6);
        list->cmdCommand_Click(3);
        ASSERT_EQ(messages().size(), 1) << messages().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(messages()[0].startsWith(QString::fromUtf8(c.said))) << messages()[0].toStdString();
        EXPECT_EQ(script.calls()[0].style, c.style);
        EXPECT_EQ(stockRows(), QStringList());
        EXPECT_EQ(ledgerRows(), QStringList());
        if (*c.row) {
            EXPECT_EQ(header(1, id), QString::fromUtf8(c.header));
            EXPECT_EQ((QStringList{column(*list, 5).value(0), column(*list, 6).value(0), column(*list, 8).value(0)}.join(
                          QLatin1Char('/'))),
                      QString::fromUtf8(c.row));
        } else {
            EXPECT_EQ(list->spread()->MaxRows(), 0);
        }
        ASSERT_TRUE(QTest::qWaitFor([] { return !qdb::BusyTold(); }, 2000));
    }
}

// A list shows what is stored while a detail window is open before it, and
// beside another list of the same bills: a bill audited in its lines'
// window, or deleted from the other list, changes the row at once.
TEST_F(BillList, TheRowFollowsWhatTheDetailWindowAndOtherListsDo) {
    stock(101, 1, 9, 4);
    const int first = bill(1, 1, 1, 0, QStringLiteral("供应商甲"), {{101, 2, 5, 10, 5}});
    const int second = bill(1, 1, 1, 0, QStringLiteral("供应商乙"), {{101, 1, 5, 5, 5}});
    exec(QStringLiteral("Update tb_Bill_In Set strSeqWater='RK' || ID"));
    common::RegisterWindow(QStringLiteral("frmBillDeta"), &common::NewLoadedWindow<frmBillDeta>);
    auto list = open(1, 1);
    auto other = open(1, 1);
    ASSERT_EQ(list->spread()->MaxRows(), 2);

    QStringList whileOpen;
    frmBillList::SetDetailShow([&](QWidget& window) {
        auto& detail = static_cast<frmBillDeta&>(window);
        script.answer(6);
        detail.DoCommand(4);
        whileOpen = column(*list, 5) + column(*other, 5) + column(*list, 6);
        EXPECT_EQ(foreColor(*list, 1, 2), 255u);
        EXPECT_EQ(foreColor(*list, 2, 2), 0u);
    });
    list->spread()->GotoRow(1);
    list->cmdCommand_Click(2);
    EXPECT_EQ(header(1, first).left(7), QStringLiteral("state=2"));
    EXPECT_EQ(whileOpen, QStringList({"已审核", "未审核", "已审核", "未审核", "库管员", ""}));

    // Another clerk only looks at the audited bill's lines: the row still
    // names its auditor once the window has closed.
    const QString auditor = gstrUserName;
    gstrUserName = QStringLiteral("王五");
    frmBillList::SetDetailShow([](QWidget&) {});
    list->cmdCommand_Click(2);
    gstrUserName = auditor;
    EXPECT_EQ(column(*list, 5) + column(*list, 6), QStringList({"已审核", "未审核", "库管员", ""}));
    EXPECT_EQ(foreColor(*list, 1, 2), 255u);

    other->spread()->GotoRow(2);
    script.answer(6);
    other->cmdCommand_Click(4);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In Where ID=%1").arg(second)).toLong(), 0);
    EXPECT_EQ(column(*list, 1), QStringList({QString::number(first)}));
    EXPECT_EQ(column(*other, 1), QStringList({QString::number(first)}));
    EXPECT_EQ(list->NextRow(), 2);
    EXPECT_EQ(other->NextRow(), 2);
}

TEST_F(BillList, NewBillIsAppendedAtTheEndAndItsLinesOpenAtOnce) {
    exec("Insert Into tb_sys_user (ID,strCode,strName) Values (2,'ww','王五')");
    head(1, 1, QStringLiteral("RK2004050007"), QStringLiteral("2004-05-18"));
    // The detail window, by its registered name.
    struct Detail {
        int billStyle = 0;
        int idBill = 0;
        int shown = 0;
    } detail;
    common::RegisterWindow(QStringLiteral("frmBillDeta"), [](QWidget* parent) { return qv::test::NewStandIn(parent); });
    frmBillList::SetDetailShow([&](QWidget& window) {
        ++detail.shown;
        detail.billStyle = window.property("BillStyle").toInt();
        detail.idBill = window.property("IdBill").toInt();
        // The detail window audits the bill.
        execBreaking(AuditedAlone, QStringLiteral("Update tb_Bill_In Set intState=2 Where ID=%1").arg(detail.idBill));
    });
    frmBillShape::SetDialogShow([](frmBillShape& shape) {
        shape.dtpBillDate->setValue(QStringLiteral("2003-01-02"));   // outside this week
        shape.txtBudd->setText(QStringLiteral("供应商甲"));
        shape.cboMan->setText(QStringLiteral("王五"));
        shape.cboInvoice->setListIndex(0);
        shape.cmdSave_Click();
    });

    auto list = open(1, 1);
    list->cmdCommand_Click(0);
    const int id = scalar(QStringLiteral("Select Max(ID) From tb_Bill_In")).toLong();
    EXPECT_EQ(column(*list, 2), QStringList({"RK2004050007", "RK2004050008"}));
    EXPECT_EQ(list->spread()->NowRow(), 2);
    EXPECT_EQ(list->NextRow(), 3);
    EXPECT_EQ(detail.shown, 1);
    EXPECT_EQ(detail.billStyle, 1);
    EXPECT_EQ(detail.idBill, id);
    // What the detail window did shows on the row.
    EXPECT_EQ(list->spread()->GetText(2, 5), QStringLiteral("已审核"));
    EXPECT_EQ(foreColor(*list, 2, 2), 255u);

    // A closed dialog adds nothing and opens no lines.
    frmBillShape::SetDialogShow([](frmBillShape& shape) { shape.cmdCancel_Click(); });
    list->cmdCommand_Click(0);
    EXPECT_EQ(list->spread()->MaxRows(), 2);
    EXPECT_EQ(detail.shown, 1);

    // 属性 reads the row again after the dialog.
    frmBillShape::SetDialogShow([](frmBillShape& shape) {
        EXPECT_FALSE(shape.cmdSave->Enabled());   // audited meanwhile
    });
    execOverAudited(QStringLiteral("Update tb_Bill_In Set strRemark='改过' Where ID=%1").arg(id));
    list->cmdCommand_Click(1);
    EXPECT_EQ(list->spread()->GetText(2, 8), QStringLiteral("改过"));
    // A double click opens the lines.
    list->m_cSpread_DblClick(2, 2);
    EXPECT_EQ(detail.shown, 2);
}

TEST_F(BillList, DeletingTheLastRowLeavesAnEmptyListWhereCommandsDoNothing) {
    const int only = head(1, 1, QStringLiteral("RK1"), QStringLiteral("2004-05-18"));
    auto list = open(1, 1);
    int shapes = 0;
    frmBillShape::SetDialogShow([&](frmBillShape&) { ++shapes; });
    frmBillList::SetDetailShow([&](QWidget&) { ADD_FAILURE() << "lines opened"; });
    common::RegisterWindow(QStringLiteral("frmBillDeta"), [](QWidget* parent) { return qv::test::NewStandIn(parent); });
    list->spread()->GotoRow(1);
    script.answer(6);
    list->cmdCommand_Click(4);
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From tb_Bill_In Where ID=%1").arg(only)).toLong(), 0);
    EXPECT_EQ(list->spread()->MaxRows(), 0);
    EXPECT_EQ(list->NextRow(), 1);

    script.clear();
    for (int command : {1, 2, 3, 4}) list->cmdCommand_Click(command);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(shapes, 0);
}

TEST_F(BillList, WithoutAnyDepotOnlyCloseIsLeft) {
    exec("Delete From tb_sys_Depot");
    auto list = open(1, 1);
    EXPECT_EQ(messages(),
              QStringList({"未设置系统缺省库房，请于库房设置中设置相关信息再进行配件出入库操作。"}));
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].style, 64);
    EXPECT_EQ(script.calls()[0].title, QString());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(list->cmdCommand[i]->Enabled()) << i;
    EXPECT_TRUE(list->cmdCommand[5]->Enabled());
}

TEST_F(BillList, CaptionsAndTheDrawnWindow) {
    auto list = open(1, 1);
    const char* buttons[] = {"新建(&N)", "属性(&P)", "明细(&D)", "审核(&A)", "删除(&D)", "关闭(&C)"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list->cmdCommand[i]->Caption(), QString::fromUtf8(buttons[i]));
    const char* options[] = {"本周单据", "本月单据", "本年单据", "条件过滤"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->optCondition[i]->Caption(), QString::fromUtf8(options[i]));
    EXPECT_EQ(list->chkHide->text(), QStringLiteral("隐藏已审核单据"));
    QStringList headers;
    for (int col = 1; col <= 8; ++col) headers << list->spread()->GetText(0, col);
    EXPECT_EQ(headers, QStringList({"ID", "流水号", "单据类型", "单据日期", "状态", "审核人", "制单时间", "备注"}));
    EXPECT_TRUE(list->spread()->ColHidden(1));

    // Drawn by name as the receipt list opens, the grid follows the window.
    const auto window = shell::OpenWindowForRender(QStringLiteral("frmBillList"), QStringLiteral("receipts"));
    auto* drawn = dynamic_cast<frmBillList*>(window.get());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->lblTitle->text(), QStringLiteral("配件入库"));
    drawn->resize(1000, 700);
    EXPECT_GT(drawn->fraList->width(), 900);
    EXPECT_LT(drawn->chkHide->geometry().bottom(), 700);
    EXPECT_GT(drawn->chkHide->geometry().top(), 600);
    const QImage image = drawn->grab().toImage();
    EXPECT_EQ(image.width(), 1000);
}

} // namespace
