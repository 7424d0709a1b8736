// The pick lists: the contract of every member, the search with its bound
// patterns, the keys of the grid, and the script that answers them in tests.

#include "masterdata/frmQryAbort.h"
#include "masterdata/frmQryAuto.h"
#include "masterdata/frmQryDepot.h"
#include "masterdata/frmQryModel.h"
#include "masterdata/frmQryOther.h"
#include "masterdata/frmQryOwner.h"
#include "masterdata/frmQryPay.h"
#include "masterdata/frmQryProvider.h"
#include "masterdata/frmQrySett.h"
#include "masterdata/frmQryTimeItem.h"
#include "masterdata/frmQryValue.h"
#include "masterdata/frmQryWorkMain.h"

#include "controls/proxies/vkEntryProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/ui/CloseButton.h"
#include "shell/RenderWindow.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/PickListScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

using qv::test::AppTest;

// A pick function as the table of members calls it.
using PickFn = std::function<bool(QString&, std::int32_t&)>;

class PickLists : public AppTest {
protected:
    static void SetUpTestSuite() {
        AppTest::SetUpTestSuite();
        // The pick lists take orders and settlements of every state a file
        // may hold, which they must list or pass over by state alone: an
        // order of no known state, settled without a settlement, in repair
        // with one, a sales settlement of no sales bill. These rows, for
        // the suite.
        const QStringList breaks = {QStringLiteral("状态不合法的委托书"), QStringLiteral("已结算委托书无结算单"),
                                    QStringLiteral("未结算委托书有结算单"), QStringLiteral("销售结算单无已审核销售单")};
        for (const char* sql : {
                 "Insert Into tb_client_owner (ID,strCode,strCustom) Values (1,'A_1','张三'),(2,'AB1','李四'),"
                 "(3,'C%1','王五'),(4,'CX1','赵六'),(5,Null,'无码客户')",
                 "Insert Into tb_dict_abort (ID,strCode,strAbort) Values (1,'O''B','漏油'),(2,'F12','异响'),(3,'X120','刹车')",
                 "Insert Into tb_dict_item (ID,strCode,strItem) Values (1,'I01','换机油'),(2,'I02','保养')",
                 "Insert Into tb_dict_otheCost (ID,strCode,strOtheCost,curPrice) Values (1,'Q1','拖车费',370),(2,'Q2','洗车费',250.8)",
                 "Insert Into tb_dict_provide (ID,strCode,strProvide) Values (1,'P1','甲供应商'),(2,'P2','乙供应商')",
                 "Insert Into tb_sys_Depot (ID,strCode,strDepot,strIsDefault) Values (2,'D7','二号库','否')",
                 "Delete From tb_sys_model",
                 "Insert Into tb_sys_make (ID,strCode,strMake) Values (901,'ZZ','大众')",
                 "Insert Into tb_sys_model (ID,strCode,strModel,sys_make_ID) Values (1,'M1','捷达',901)",
                 "Insert Into tb_client_auto (ID,client_owner_ID,strLisence) Values (1,1,'京A12345'),(2,2,'京B_999'),"
                 "(3,0,Null)",
                 "Insert Into tb_value_main (ID,strValuNumb,strLicense,strCustom,strColor,dtmValueDate,strUser) Values "
                 "(1,'GJ2026120001','京A12345','张三','红','2026-12-01','王工')",
                 "Insert Into tb_Work_Main (ID,strWorkNumb,intStatus,strLicense) Values (1,'RO2026120001',20,'京A12345'),"
                 "(2,'RO2026120002',40,'京A12399'),(3,'RO2026120003',30,'沪C1'),(4,'RO2026120004',99,'京A1')",
                 "Insert Into tb_Financy_Sett (ID,work_Main_ID,strSettNumb,strSettType,dblWillPay,dblSettSum) Values "
                 "(1,1,'JS2026120001','维修结算',100,370),(2,3,'0001JS','维修结算',0,250.8),(3,4,'JS0001X','维修结算',10,10),"
                 "(4,0,'0001SALE','销售结算',50,50)",
                 "Insert Into tb_financy_pay (ID,strPayNumb,strCustom,curPaySum) Values (1,'SK2026120001','张三',57.2),"
                 "(2,'SK2026120002','李四',1136.4)",
             })
            ASSERT_GE(s_db->execBreaking(breaks, QString::fromUtf8(sql)), 0) << sql;
    }

    void SetUp() override {
        AppTest::SetUp();
        m_seen = false;
    }

    // Runs act on the pick window the next pick function shows; whatever
    // act leaves open is then closed with the close button.
    void OnShow(std::function<void(frmQryBase&)> act) {
        QTimer::singleShot(0, [this, act] {
            auto* window = dynamic_cast<frmQryBase*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no pick window is shown";
                return;
            }
            m_seen = true;
            act(*window);
            if (window->isVisible()) window->closeButton()->click();
        });
    }

    // The texts of a grid column, row by row.
    static QStringList Column(frmQryBase& w, int col) {
        QStringList texts;
        for (int row = 1; row <= w.Spread().MaxRows(); ++row) texts << w.Spread().GetText(row, col);
        return texts;
    }
    static void Tick(frmQryBase& w) { QTest::mouseClick(w.chkMatch(), Qt::LeftButton, {}, QPoint(8, 8)); }

    bool m_seen = false;
};

struct Member {
    const char* name;
    PickFn pick;
    QString firstText;   // the text and id of the first row shown
    std::int32_t firstId;
    bool okNeedsId;      // OK does nothing on a row whose id cell is 0
};

std::vector<Member> Members() {
    return {
        {"frmQryOwner", [](QString& t, std::int32_t& i) { return frmQryOwner::GetOwnerID(t, i); }, "张三", 1, false},
        {"frmQryAbort", [](QString& t, std::int32_t& i) { return frmQryAbort::GetAbortID(t, i, QStringLiteral("F")); },
         "F12", 2, true},
        {"frmQryModel", [](QString& t, std::int32_t& i) { return frmQryModel::GetModelID(t, i); }, "捷达", 1, false},
        {"frmQryTimeItem", [](QString& t, std::int32_t& i) { return frmQryTimeItem::GetItemID(t, i, QStringLiteral("I")); },
         "I01", 1, true},
        {"frmQryOther", [](QString& t, std::int32_t& i) { return frmQryOther::GetOtherID(t, i, QString()); }, "洗车费", 2,
         false},
        {"frmQryProvider", [](QString& t, std::int32_t& i) { return frmQryProvider::GetProVID(t, i, QString()); },
         "甲供应商", 1, true},
        {"frmQryDepot", [](QString& t, std::int32_t& i) { return frmQryDepot::GetDepotID(t, i, QString()); }, "主仓库", 1,
         true},
        {"frmQryAuto", [](QString& t, std::int32_t& i) { return frmQryAuto::GetAutoID(t, i); }, "京A12345", 1, false},
        {"frmQryValue", [](QString& t, std::int32_t& i) { return frmQryValue::GetValuMainID(t, i); }, "GJ2026120001", 1,
         false},
        {"frmQryWorkMain", [](QString& t, std::int32_t& i) { return frmQryWorkMain::GetWorkMainID(t, i, -1, -1); },
         "RO2026120003", 3, false},
        {"frmQrySett", [](QString& t, std::int32_t& i) { return frmQrySett::GetWorkSettID(t, i, false); },
         "JS2026120001", 1, false},
        {"frmQryPay", [](QString& t, std::int32_t& i) { return frmQryPay::GetPayID(t, i); }, "SK2026120001", 1, false},
    };
}

// Pick, close button and OK on an empty list, on every member.
TEST_F(PickLists, ContractOfEveryMember) {
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);

        QString text = QStringLiteral("old");
        std::int32_t id = 99;
        OnShow([&](frmQryBase& w) {
            EXPECT_EQ(w.objectName(), QLatin1String(m.name));
            QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        });
        EXPECT_TRUE(m.pick(text, id));
        EXPECT_TRUE(m_seen);
        EXPECT_EQ(text, m.firstText);
        EXPECT_EQ(id, m.firstId);

        // The close button: False, and the outputs overwritten.
        text = QStringLiteral("old");
        id = 99;
        OnShow([](frmQryBase&) {});
        EXPECT_FALSE(m.pick(text, id));
        EXPECT_EQ(text, QString());
        EXPECT_EQ(id, 0);

        // OK on an empty list: the id guard keeps the window open; without it, False.
        text = QStringLiteral("old");
        bool openAfterOk = false;
        OnShow([&](frmQryBase& w) {
            w.txtIndex()->setText(QStringLiteral("NOTHING-MATCHES"));
            EXPECT_EQ(w.Spread().MaxRows(), 0);
            w.cmdOK_Click();
            openAfterOk = w.isVisible();
        });
        EXPECT_FALSE(m.pick(text, id));
        EXPECT_EQ(openAfterOk, m.okNeedsId);
        EXPECT_EQ(text, QString());
    }
}

// Amounts show two decimals and unit prices four, as the documents show
// them; the pick still answers the row's number and id.
TEST_F(PickLists, AmountsShowTwoDecimalsAndUnitPricesFour) {
    const struct {
        const char* name;
        PickFn pick;
        int col;
        QStringList shown;   // column col, row by row
        const char* picked;  // the first row's text
    } cases[] = {
        {"frmQryOther", [](QString& t, std::int32_t& i) { return frmQryOther::GetOtherID(t, i, QString()); }, 4,
         {"250.8000", "370.0000"}, "洗车费"},
        {"frmQrySett", [](QString& t, std::int32_t& i) { return frmQrySett::GetWorkSettID(t, i, false); }, 6,
         {"370.00", "250.80", "10.00"}, "JS2026120001"},
        {"frmQryPay", [](QString& t, std::int32_t& i) { return frmQryPay::GetPayID(t, i); }, 6, {"57.20", "1136.40"},
         "SK2026120001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnShow([&](frmQryBase& w) {
            EXPECT_EQ(Column(w, c.col), c.shown);
            QTest::mouseClick(w.cmdOK(), Qt::LeftButton);
        });
        QString text;
        std::int32_t id = 0;
        EXPECT_TRUE(c.pick(text, id));
        EXPECT_EQ(text, QString::fromUtf8(c.picked));
    }
}

// A row whose id cell holds 0: a member without the id guard closes and
// answers False with the row's text; one with the guard does not pick it.
TEST_F(PickLists, RowWithIdZero) {
    s_db->exec(QStringLiteral("Insert Into tb_client_owner (ID,strCode,strCustom) Values (0,'ZERO','零号')"));
    s_db->exec(QStringLiteral("Insert Into tb_dict_abort (ID,strCode,strAbort) Values (0,'ZERO','零号')"));

    QString text;
    std::int32_t id = 5;
    OnShow([](frmQryBase& w) {
        w.txtIndex()->setText(QStringLiteral("ZERO"));
        ASSERT_EQ(w.Spread().MaxRows(), 1);
        w.cmdOK_Click();
    });
    EXPECT_FALSE(frmQryOwner::GetOwnerID(text, id));
    EXPECT_EQ(text, QStringLiteral("零号"));
    EXPECT_EQ(id, 0);

    bool open = false;
    OnShow([&](frmQryBase& w) {
        ASSERT_EQ(w.Spread().MaxRows(), 1);
        w.cmdOK_Click();
        w.m_spdList_DblClick(1, 1);
        open = w.isVisible();
    });
    EXPECT_FALSE(frmQryAbort::GetAbortID(text, id, QStringLiteral("ZERO")));
    EXPECT_TRUE(open);

    s_db->exec(QStringLiteral("Delete From tb_client_owner Where ID=0"));
    s_db->exec(QStringLiteral("Delete From tb_dict_abort Where ID=0"));
}

// One match is still shown for the user to confirm; the model's make comes
// back without the make id; a call inherits no restriction of the one before.
TEST_F(PickLists, EveryCallShowsAFreshWindow) {
    QString text;
    std::int32_t id = 0;
    int rows = -1;
    OnShow([&](frmQryBase& w) { rows = w.Spread().MaxRows(); });
    EXPECT_FALSE(frmQryAbort::GetAbortID(text, id, QStringLiteral("X12")));
    EXPECT_TRUE(m_seen);
    EXPECT_EQ(rows, 1);

    QString make = QStringLiteral("old");
    OnShow([](frmQryBase& w) { w.cmdOK_Click(); });
    EXPECT_TRUE(frmQryModel::GetModelID(text, id, &make));
    EXPECT_EQ(make, QStringLiteral("大众"));
    std::int32_t makeId = 0;
    OnShow([](frmQryBase& w) { w.cmdOK_Click(); });
    EXPECT_TRUE(frmQryModel::GetModelID(text, id, &make, &makeId));
    EXPECT_EQ(makeId, 901);

    QStringList numbers;
    OnShow([&](frmQryBase& w) { numbers = Column(w, 2); });
    frmQryWorkMain::GetWorkMainID(text, id, 20, -1);
    EXPECT_EQ(numbers, QStringList({"RO2026120001"}));
    OnShow([&](frmQryBase& w) { numbers = Column(w, 2); });
    frmQryWorkMain::GetWorkMainID(text, id);
    EXPECT_EQ(numbers, QStringList({"RO2026120003", "RO2026120002", "RO2026120001"}));
}

// The search: typed text matches literally, restrictions and fixed
// conditions hold for every search, ticked matches inside the text except
// on the document numbers.
TEST_F(PickLists, Search) {
    struct Case {
        const char* what;
        std::function<bool(QString&, std::int32_t&)> pick;
        QString typed;   // a null text: the list as the window opens
        bool ticked;
        int column;      // the column read back
        QStringList rows;
    };
    const auto owner = [](QString& t, std::int32_t& i) { return frmQryOwner::GetOwnerID(t, i); };
    const auto other = [](QString& t, std::int32_t& i) { return frmQryOther::GetOtherID(t, i, QString()); };
    const auto depot = [](QString& t, std::int32_t& i) { return frmQryDepot::GetDepotID(t, i, QString()); };
    const auto autos = [](QString& t, std::int32_t& i) { return frmQryAuto::GetAutoID(t, i); };
    const auto orders2030 = [](QString& t, std::int32_t& i) { return frmQryWorkMain::GetWorkMainID(t, i, 20, 30); };
    const auto ordersAny30 = [](QString& t, std::int32_t& i) { return frmQryWorkMain::GetWorkMainID(t, i, -1, 30); };
    const auto owing = [](QString& t, std::int32_t& i) { return frmQrySett::GetWorkSettID(t, i, true); };
    const auto setts = [](QString& t, std::int32_t& i) { return frmQrySett::GetWorkSettID(t, i, false); };
    const auto pays = [](QString& t, std::int32_t& i) { return frmQryPay::GetPayID(t, i); };
    const auto abortKey = [](const QString& key) {
        return [key](QString& t, std::int32_t& i) { return frmQryAbort::GetAbortID(t, i, key); };
    };
    const Case cases[] = {
        {"_ is no wildcard", owner, "A_", false, 2, {"A_1"}},
        {"% is no wildcard", owner, "C%", false, 2, {"C%1"}},
        {"prefix only when not ticked", owner, "1", false, 2, {}},
        {"anywhere when ticked", owner, "1", true, 2, {"A_1", "AB1", "C%1", "CX1"}},
        {"all rows at load, null code too", owner, QString(), false, 2, {"A_1", "AB1", "C%1", "CX1", ""}},
        {"cleared box: no null code", owner, "", false, 2, {"A_1", "AB1", "C%1", "CX1"}},
        {"start key with '", abortKey("O'B"), QString(), false, 2, {"O'B"}},
        {"empty start key: no rows", abortKey(""), QString(), false, 2, {}},
        {"description searched too", abortKey("刹"), QString(), false, 2, {"X120"}},
        {"newest first", other, QString(), false, 3, {"洗车费", "拖车费"}},
        {"depot by its hidden code", depot, "D7", false, 2, {"二号库"}},
        {"every depot at first", depot, QString(), false, 2, {"主仓库", "二号库"}},
        {"plate only", autos, "京B", false, 2, {"京B_999"}},
        {"plate from its start", autos, "B_9", false, 2, {}},
        {"plate anywhere when ticked", autos, "B_9", true, 2, {"京B_999"}},
        {"statuses 20 and 30", orders2030, QString(), false, 2, {"RO2026120003", "RO2026120001"}},
        {"restriction kept in a search", orders2030, "京A", false, 2, {"RO2026120001"}},
        {"nState1 alone restricts nothing", ordersAny30, QString(), false, 2,
         {"RO2026120003", "RO2026120002", "RO2026120001"}},
        {"owing only", owing, QString(), false, 2, {"JS2026120001", "JS0001X"}},
        {"owing only in a search", owing, "0001", true, 2, {"JS2026120001"}},
        {"no sales settlement", setts, QString(), false, 2, {"JS2026120001", "0001JS", "JS0001X"}},
        {"number from its start", setts, "0001", false, 2, {"0001JS"}},
        {"ticked: order number anywhere, number from its start", setts, "0001", true, 2,
         {"JS2026120001", "0001JS"}},
        {"receipt by customer's start", pays, "张", false, 2, {"SK2026120001"}},
        {"receipt by customer anywhere", pays, "三", true, 2, {"SK2026120001"}},
        {"receipt number from its start when ticked", pays, "2026", true, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList rows;
        OnShow([&](frmQryBase& w) {
            if (c.ticked) Tick(w);
            EXPECT_EQ(w.MatchTicked(), c.ticked);
            if (!c.typed.isNull()) {
                // Through a first text, so that an empty text is a change too.
                w.txtIndex()->setText(QStringLiteral("#"));
                w.txtIndex()->setText(c.typed);
            }
            rows = Column(w, c.column);
        });
        QString text;
        std::int32_t id = 0;
        c.pick(text, id);
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_TRUE(m_script.calls().empty()) << m_script.calls()[0].message.toStdString();
}

// Prefix searches of a plate or a customer code find their rows through
// the column's index, also with the escape clause and a bound pattern.
TEST_F(PickLists, PrefixSearchUsesTheIndex) {
    const auto plan = [](frmQryBase& w) {
        w.txtIndex()->setText(QStringLiteral("AB"));
        vkStore::Params params;
        const QString sql = w.ListSql(w.SearchCondition(params));
        auto rs = gobjDataAccess->CreaRS(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, vkStore::WwForwardReadOnly, params);
        QString details;
        for (; rs && !rs->Eof(); rs->MoveNext()) details += rs->Value(QStringLiteral("detail")).toTextOrEmpty() + u'\n';
        return details;
    };
    frmQryOwner owner;
    EXPECT_TRUE(plan(owner).contains(QStringLiteral("USING INDEX ix_client_owner_code"))) << plan(owner).toStdString();
    frmQryAuto autos;
    EXPECT_TRUE(plan(autos).contains(QStringLiteral("USING INDEX ix_client_auto_licence"))) << plan(autos).toStdString();
}

// Keys in the grid: letters and digits start a new search in the box,
// Backspace takes one back, F3 and F4 only move there; Enter picks under
// the member's guard.
TEST_F(PickLists, GridKeys) {
    const auto focusInBox = [](frmQryBase& w) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w.txtIndex()->widget() || w.txtIndex()->widget()->isAncestorOf(focus));
    };
    // Without waiting for a window manager, which a bare X server lacks.
    const auto Activate = [](frmQryBase& w) {
        w.activateWindow();
        QApplication::setActiveWindow(&w);
    };
    const auto focusGrid = [](frmQryBase& w) {
        QApplication::setActiveWindow(&w);
        w.spdList()->setFocus();
        return QApplication::focusWidget() == w.spdList();
    };
    {
        frmQryOwner w;
        w.Form_Load();
        w.show();
        Activate(w);
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_A);
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("A"));
        EXPECT_TRUE(focusInBox(w));
        EXPECT_EQ(Column(w, 2), QStringList({"A_1", "AB1"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("Ab"));   // typed in the box: as typed
        EXPECT_EQ(Column(w, 2), QStringList({"AB1"}));

        // A new key in the grid replaces the text; Backspace takes one off.
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_C);
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("C"));
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_Backspace);
        EXPECT_EQ(w.txtIndex()->Text(), QString());
        EXPECT_EQ(Column(w, 2), QStringList({"A_1", "AB1", "C%1", "CX1"}));
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_Backspace);
        EXPECT_TRUE(focusInBox(w));

        // Keypad keys put their character; F3, F4 and F5 only move the focus.
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_7, Qt::KeypadModifier);
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("7"));
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_Asterisk, Qt::KeypadModifier);
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("*"));
        for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5}) {
            ASSERT_TRUE(focusGrid(w));
            QTest::keyClick(w.spdList(), key);
            EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("*"));
            EXPECT_TRUE(focusInBox(w));
        }

        // Down arrow leaves the box only on the members with a start key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_TRUE(focusInBox(w));

        // Arrows move the row; Enter picks the current row.
        w.txtIndex()->setText(QString());
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_Down);
        EXPECT_EQ(w.Spread().NowRow(), 2);
        QTest::keyClick(w.spdList(), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.OK());
        EXPECT_EQ(w.Name(), QStringLiteral("李四"));
        EXPECT_EQ(w.ID(), 2);
    }
    {
        // The id guard: Enter and Space on an empty list pick nothing.
        frmQryAbort w;
        w.Form_Load();
        w.show();
        Activate(w);
        EXPECT_TRUE(focusInBox(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w.spdList());
        QTest::keyClick(w.spdList(), Qt::Key_Return);
        QTest::keyClick(w.spdList(), Qt::Key_Space);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.spdList(), Qt::Key_F);
        ASSERT_TRUE(focusGrid(w));
        QTest::keyClick(w.spdList(), Qt::Key_Space);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.Name(), QStringLiteral("F12"));
    }
}

// Without a start key, Down and Up in 关键字 move the highlighted row and
// leave the caret in the box; Alt+O then picks the row they reached, from
// the first row down to the last and no further.
TEST_F(PickLists, ArrowsInTheSearchBoxMoveTheRow) {
    const struct {
        const char* name;
        PickFn pick;
        const char* keys;   // d Down, u Up
        const char* text;   // what the pick answers
        std::int32_t id;
    } rows[] = {
        {"收款单查询", [](QString& t, std::int32_t& i) { return frmQryPay::GetPayID(t, i); }, "d", "SK2026120002", 2},
        {"收款单查询 past the last row", [](QString& t, std::int32_t& i) { return frmQryPay::GetPayID(t, i); }, "ddd",
         "SK2026120002", 2},
        {"收款单查询 back up past the first", [](QString& t, std::int32_t& i) { return frmQryPay::GetPayID(t, i); },
         "duu", "SK2026120001", 1},
        {"工单查询", [](QString& t, std::int32_t& i) { return frmQryWorkMain::GetWorkMainID(t, i, -1, -1); }, "dd",
         "RO2026120001", 1},
        {"结算单查询", [](QString& t, std::int32_t& i) { return frmQrySett::GetWorkSettID(t, i, false); }, "ddu",
         "0001JS", 2},
        {"客户查询", [](QString& t, std::int32_t& i) { return frmQryOwner::GetOwnerID(t, i); }, "d", "李四", 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        bool stayed = true;
        OnShow([&](frmQryBase& w) {
            w.activateWindow();
            QApplication::setActiveWindow(&w);
            w.txtIndex()->SetFocus();
            QWidget* box = QApplication::focusWidget();
            ASSERT_TRUE(box && w.txtIndex()->widget()->isAncestorOf(box));
            for (const char* k = r.keys; *k; ++k) {
                QTest::keyClick(box, *k == 'd' ? Qt::Key_Down : Qt::Key_Up);
                stayed = stayed && QApplication::focusWidget() == box;
            }
            QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
        });
        QString text;
        std::int32_t id = 0;
        EXPECT_TRUE(r.pick(text, id));
        EXPECT_TRUE(stayed);
        EXPECT_EQ(text, QString::fromUtf8(r.text));
        EXPECT_EQ(id, r.id);
    }
}

// Esc closes a pick list as its close box does, with no pick, from the
// grid on its current row and from the search box.
TEST_F(PickLists, EscClosesWithoutAPick) {
    for (const bool inGrid : {true, false}) {
        SCOPED_TRACE(inGrid ? "grid" : "search box");
        frmQryModel w;
        w.Form_Load();
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        ASSERT_GE(w.Spread().MaxRows(), 1);
        QWidget* at = inGrid ? static_cast<QWidget*>(w.spdList()) : w.txtIndex()->widget();
        at->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : at, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.OK());
        EXPECT_EQ(w.ID(), 0);
    }
}

// Double-clicks on the column headers: ignored under the row guard,
// a pick on the members without a guard.
TEST_F(PickLists, DoubleClickOnTheHeaders) {
    frmQryAuto autos;
    autos.Form_Load();
    autos.m_spdList_DblClick(2, 0);
    EXPECT_EQ(autos.result(), 0);
    EXPECT_FALSE(autos.OK());
    frmQryModel model;
    model.Form_Load();
    model.m_spdList_DblClick(2, 0);
    EXPECT_TRUE(model.OK());
    EXPECT_EQ(model.Name(), QStringLiteral("捷达"));
}

// The start key goes into the box once per showing: showing again after
// the user typed keeps what he typed.
TEST_F(PickLists, StartKeyOncePerShowing) {
    frmQryAbort w;
    w.setStartKey(QStringLiteral("F"));
    w.Form_Load();
    w.show();
    EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("F"));
    w.txtIndex()->setText(QStringLiteral("X"));
    w.hide();
    w.show();
    EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("X"));
}

// A failed query empties the list: nothing of an earlier result can be picked.
TEST_F(PickLists, FailedQueryLeavesNothingToPick) {
    frmQryOwner w;
    w.Form_Load();
    ASSERT_GT(w.Spread().MaxRows(), 0);
    w.LoadList(QStringLiteral("NoSuchColumn = 1"));
    EXPECT_EQ(w.Spread().MaxRows(), 0);
    EXPECT_EQ(m_script.calls().size(), 1u);
    w.cmdOK_Click();
    EXPECT_FALSE(w.OK());
    EXPECT_EQ(w.ID(), 0);
}

// The script answers every pick function without a window and records the call.
TEST_F(PickLists, ScriptAnswersWithoutAWindow) {
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("京A12345"), 7).cancel().pickModel(QStringLiteral("捷达"), 3, QStringLiteral("大众"), 901);
    QString text = QStringLiteral("old");
    std::int32_t id = 0;
    EXPECT_TRUE(frmQryAuto::GetAutoID(text, id));
    EXPECT_EQ(text, QStringLiteral("京A12345"));
    EXPECT_EQ(id, 7);
    EXPECT_FALSE(frmQryWorkMain::GetWorkMainID(text, id, 20, 30));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(id, 0);
    QString make;
    EXPECT_TRUE(frmQryModel::GetModelID(text, id, &make));
    EXPECT_EQ(make, QStringLiteral("大众"));
    // Nothing queued: closed without a pick.
    EXPECT_FALSE(frmQryAbort::GetAbortID(text, id, QStringLiteral("F1")));

    ASSERT_EQ(picks.calls().size(), 4u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryAuto"));
    EXPECT_EQ(picks.calls()[1].member, QStringLiteral("frmQryWorkMain"));
    EXPECT_EQ(picks.calls()[1].state, 20);
    EXPECT_EQ(picks.calls()[1].state1, 30);
    EXPECT_FALSE(picks.calls()[2].makeIdWanted);
    EXPECT_EQ(picks.calls()[3].startKey, QStringLiteral("F1"));
    EXPECT_EQ(picks.pendingAnswers(), 0);
}

// Each pick list draws with its title, its search line and its column titles.
TEST_F(PickLists, WindowsDrawAsTheyOpen) {
    const std::pair<const char*, const char*> titles[] = {
        {"frmQryOwner", "车主查询"},     {"frmQryAbort", "故障查询"},       {"frmQryModel", "车型查询"},
        {"frmQryTimeItem", "维修项目查询"}, {"frmQryOther", "其它费用查询"},   {"frmQryProvider", "供应商查询"},
        {"frmQryDepot", "库房查询"},     {"frmQryAuto", "客户车辆查询"},     {"frmQryValue", "估价单查询"},
        {"frmQryWorkMain", "工单查询"},   {"frmQrySett", "结算单查询"},      {"frmQryPay", "收款单查询"},
    };
    for (const auto& [name, title] : titles) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QString::fromLatin1(name), QString());
        auto* pick = dynamic_cast<frmQryBase*>(window.get());
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->captionLabel()->text(), QString::fromUtf8(title));
        EXPECT_EQ(pick->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("关键字："));
        const QImage image = window->grab().toImage();
        // The title is drawn: its label's place is not one plain colour.
        const QRect strip = pick->captionLabel()->geometry().intersected(image.rect());
        QSet<QRgb> colours;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x) colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 4);
        // The grid stands between the search line and the button.
        EXPECT_GT(pick->spdList()->geometry().top(), pick->txtIndex()->widget()->geometry().bottom());
        EXPECT_LT(pick->spdList()->geometry().bottom(), pick->cmdOK()->geometry().top());
    }
}

} // namespace
