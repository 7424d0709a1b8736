// The part finder and the part picker: what each scheme lists, the start
// key, the in-memory search, the keys, cancelling, a failed load, and the
// pick script answering the picker.

#include "masterdata/frmQryPart.h"

#include "masterdata/PartSearchIndex.h"

#include "common/modPopPart.h"
#include "common/modVar.h"
#include "controls/proxies/XPOptionProxy.h"
#include "controls/proxies/vkEntryProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "platform/ui/CloseButton.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/PickListScript.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

using qv::test::AppTest;

class PartFinder : public AppTest {
protected:
    static void SetUpTestSuite() {
        AppTest::SetUpTestSuite();
        // The finder reads stock rows by their depot's id alone (no depot
        // entry behind them), a part whose model is gone and a stock below
        // nothing, which it must show as they are: these rows, for the suite.
        const QStringList breaks = {QStringLiteral("记录所指的条目不存在 tb_Part_StorStru.lngDepoID → tb_sys_Depot"),
                                    QStringLiteral("记录所指的条目不存在 tb_dict_part.sys_model_ID → tb_sys_model"),
                                    QStringLiteral("库存数量为负")};
        for (const char* sql : {
                 "Insert Into tb_sys_model (ID,strCode,strModel) Values (701,'M701','捷达'),(702,'M702','桑塔纳'),(999,'M999','废车型')",
                 "Insert Into tb_dict_part (ID,strCode,strName,strAbbr,sys_model_ID,strUnit,curPrice,curValuPric) Values "
                 "(1,'AB123','机油滤清器','JYLQQ',701,'个',21,31),(2,'X12Y','空气滤清器','KQLQQ',701,'个',22,32),"
                 "(3,'Q''1*','刹车片','SCP',702,'副',23,33),(4,'ZD01','制动盘','ZDP',702,'个',24,34),"
                 "(5,'NM1','无车型件','WCXJ',999,'个',25,35),(40000,'BIG1','大号件','DHJ',701,'个',26,36)",
                 // The part's model is deleted after it, past the list's check.
                 "Delete From tb_sys_model Where ID=999",
                 "Insert Into tb_part_storstru (lngPartID,lngDepoID,dblQuanLeft,curPricIn,curPricOut,curPricSale,"
                 "curPricCost) Values (1,3,5,11,12,13,14),(2,3,0,1,1,1,1),(4,3,-1,1,1,1,1),(5,3,2,1,1,1,1),"
                 "(3,4,1,1,1,1,1),(40000,4,1,1,1,1,1),(4,5,2,1,1,1,1)",
             })
            ASSERT_GE(s_db->execBreaking(breaks, QString::fromUtf8(sql)), 0) << sql;
    }

    void SetUp() override {
        AppTest::SetUp();
        gintQueryMode = 0;
        m_seen = false;
    }

    // Runs act on the finder window once it is shown; whatever act leaves
    // open is then closed with the close button.
    void OnShow(std::function<void(frmQryPart&)> act) {
        QTimer::singleShot(0, [this, act] {
            auto* window = dynamic_cast<frmQryPart*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no finder window is shown";
                return;
            }
            m_seen = true;
            window->activateWindow();
            QApplication::setActiveWindow(window);
            act(*window);
            if (window->isVisible()) window->closeButton()->click();
        });
    }

    // A pick that must not show the window: one that does fails and is closed.
    static void FailIfShown(QTimer& guard) {
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the finder was shown";
                w->close();
            }
        });
        guard.start(0);
    }
    static QStringList Column(frmQryPart& w, int col) {
        QStringList texts;
        for (int row = 1; row <= w.Spread().MaxRows(); ++row) texts << w.Spread().GetText(row, col);
        return texts;
    }
    static QList<int> Visible(frmQryPart& w) {
        QList<int> cols;
        for (int col = 1; col <= 14; ++col)
            if (!w.Spread().ColHidden(col)) cols << col;
        return cols;
    }
    static bool FocusInBox(frmQryPart& w) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w.txtIndex()->widget() || w.txtIndex()->widget()->isAncestorOf(focus));
    }

    bool m_seen = false;
};

// What each scheme lists, which columns it shows and the price it shows.
TEST_F(PartFinder, Schemes) {
    struct Row {
        int scheme;
        int depot;
        QStringList ids;
        QList<int> visible;
        int priceCol;        // the price shown (0: none checked)
        QString price;       // of the first row
    };
    const QStringList stockIds{"1", "2", "4"};   // by code; part 5 has no model row, part 3 is in depot 4
    const QStringList dictIds{"1", "40000", "3", "2", "4"};
    const Row rows[] = {
        {0, 3, stockIds, {2, 3, 5, 6, 7, 8, 14}, 8, "11"},
        {1, 3, stockIds, {2, 3, 5, 6, 7, 9, 14}, 9, "12"},
        {2, 3, stockIds, {2, 3, 5, 6, 7, 10, 14}, 10, "13"},
        {3, 3, stockIds, {2, 3, 5, 6, 7, 11, 14}, 11, "14"},
        {4, 3, dictIds, {2, 3, 5, 7, 12, 14}, 12, "31"},
        {5, 0, dictIds, {2, 3, 5, 7, 13, 14}, 13, "21"},
        {9, 3, stockIds, {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 6, "5"},
    };
    for (const Row& r : rows) {
        frmQryPart w;
        w.setScheme(r.scheme);
        w.setDepotId(r.depot);
        w.Form_Load();
        EXPECT_EQ(Column(w, 1), r.ids) << r.scheme;
        EXPECT_EQ(Visible(w), r.visible) << r.scheme;
        EXPECT_EQ(w.Spread().GetDouble(1, r.priceCol), r.price.toDouble()) << r.scheme;
        EXPECT_EQ(w.lblCount()->text(), QStringLiteral("共") + QString::number(r.ids.size())) << r.scheme;
        EXPECT_EQ(w.Spread().GetText(0, 4), QStringLiteral("拼音码"));
        EXPECT_EQ(w.chkHide()->isEnabled(), r.scheme != 4 && r.scheme != 5) << r.scheme;
    }
    // Stock rows of zero or less are listed too.
    frmQryPart w;
    w.setScheme(0);
    w.setDepotId(3);
    w.Form_Load();
    EXPECT_EQ(Column(w, 6), QStringList({"5", "0", "-1"}));
    EXPECT_EQ(w.Spread().GetColWidth(5), 10);
    frmQryPart supply;
    supply.setScheme(5);
    supply.Form_Load();
    EXPECT_EQ(supply.Spread().GetColWidth(5), 25);
}

// A start key that leaves one part takes it unseen, whole ids above 32767
// included; no key and one part in the source as well.
TEST_F(PartFinder, OneMatchPicksWithoutTheWindow) {
    struct Row {
        QString key;
        int scheme, depot;
        std::int32_t id;
        QString name;
    };
    const Row rows[] = {
        {"ab1", 0, 3, 1, "机油滤清器"},
        {"BIG", 5, 0, 40000, "大号件"},
        {"", 1, 5, 4, "制动盘"},
    };
    for (const Row& r : rows) {
        QTimer guard;
        FailIfShown(guard);
        QString name = QStringLiteral("old");
        EXPECT_EQ(modPopPart::PickPart(r.key, name, r.scheme, r.depot), r.id) << r.key.toStdString();
        EXPECT_EQ(name, r.name);
    }
}

// A code an earlier import stored as E and an accent is the CAFÉ a clerk
// pastes (into a bill's line, say): one match, picked.
TEST_F(PartFinder, AComposedCodeFindsItsDecomposedSpelling) {
    ASSERT_EQ(s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID,strCode,strName,strAbbr,sys_model_ID) "
                                        "Values (41000,'CAFE\u0301-1','咖啡壶','KFH',701)")),
              1);
    QTimer guard;
    FailIfShown(guard);
    QString name;
    EXPECT_EQ(modPopPart::PickPart(QStringLiteral("caf\u00E9-1"), name, 5, 0), 41000);
    EXPECT_EQ(name, QStringLiteral("咖啡壶"));
    s_db->exec(QStringLiteral("Delete From tb_dict_part Where ID=41000"));
}

// No match: the window opens with the key, an empty grid and the count;
// the close button returns 0 and leaves the name alone.
TEST_F(PartFinder, NoMatchOpensTheWindowAndCancelLeavesTheName) {
    OnShow([](frmQryPart& w) {
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("zzz"));
        EXPECT_EQ(w.Spread().MaxRows(), 0);
        EXPECT_EQ(w.lblCount()->text(), QStringLiteral("过滤结果0条，配件信息共3条"));
        EXPECT_TRUE(FocusInBox(w));
        EXPECT_EQ(w.captionLabel()->text(), QStringLiteral("配件查询"));
    });
    QString name = QStringLiteral("old");
    EXPECT_EQ(modPopPart::PickPart(QStringLiteral("zzz"), name, 0, 3), 0);
    EXPECT_TRUE(m_seen);
    EXPECT_EQ(name, QStringLiteral("old"));
}

// The search: anywhere in the field, ignoring case, literal; the option
// buttons switch the field without searching; F4 switches and lists all.
TEST_F(PartFinder, Search) {
    OnShow([](frmQryPart& w) {
        EXPECT_EQ(w.lblCount()->text(), QStringLiteral("共5"));
        w.txtIndex()->setText(QStringLiteral("12"));   // "左右匹配" is not ticked: still anywhere
        EXPECT_EQ(Column(w, 3), QStringList({"AB123", "X12Y"}));
        EXPECT_EQ(w.lblCount()->text(), QStringLiteral("过滤结果2条，配件信息共5条"));
        w.chkMatch()->click();
        EXPECT_EQ(Column(w, 3), QStringList({"AB123", "X12Y"}));
        for (const char* same : {"-1", "*"}) {
            w.txtIndex()->setText(QString::fromUtf8(same));
            EXPECT_EQ(Column(w, 3), QStringList({"AB123", "X12Y"})) << same;
        }
        // Quote and asterisk are the text's own characters.
        w.txtIndex()->setText(QStringLiteral("'1*"));
        EXPECT_EQ(Column(w, 1), QStringList({"3"}));
        w.txtIndex()->setText(QStringLiteral("b"));
        EXPECT_EQ(Column(w, 1), QStringList({"1", "40000"}));

        // Pinyin: the click shows the other column and keeps the rows.
        w.optInput(1)->widget()->setFocus();
        QTest::mouseClick(w.optInput(1)->widget(), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(w.CurrInput(), 1);
        EXPECT_TRUE(w.Spread().ColHidden(3));
        EXPECT_FALSE(w.Spread().ColHidden(4));
        EXPECT_EQ(Column(w, 1), QStringList({"1", "40000"}));
        w.txtIndex()->SetFocus();
        w.txtIndex()->setText(QStringLiteral("lqq"));
        EXPECT_EQ(Column(w, 4), QStringList({"JYLQQ", "KQLQQ"}));

        // F4 in the grid: back to codes, every part listed, focus in the box.
        w.spdPartIndex()->setFocus();
        QTest::keyClick(w.spdPartIndex(), Qt::Key_F4);
        EXPECT_EQ(w.CurrInput(), 0);
        EXPECT_TRUE(w.optInput(0)->Value());
        EXPECT_FALSE(w.Spread().ColHidden(3));
        EXPECT_EQ(w.txtIndex()->Text(), QString());
        EXPECT_EQ(w.Spread().MaxRows(), 5);
        EXPECT_TRUE(FocusInBox(w));
    });
    QString name;
    EXPECT_EQ(modPopPart::PickPart(QString(), name, 4, 0), 0);
    EXPECT_TRUE(m_seen);
}

// The search field comes from the parts-query mode.
TEST_F(PartFinder, PinyinModeFromTheSystemParameters) {
    gintQueryMode = 1;
    frmQryPart w;
    w.setScheme(4);
    w.Form_Load();
    EXPECT_EQ(w.CurrInput(), 1);
    EXPECT_TRUE(w.optInput(1)->Value());
    EXPECT_TRUE(w.Spread().ColHidden(3));
    EXPECT_FALSE(w.Spread().ColHidden(4));
}

// Keys: Enter and Down in the box go to the grid, Enter picks there,
// letters go back to the box; Esc cancels; the run's result outlives the
// window.
TEST_F(PartFinder, KeysAndResults) {
    frmQryPart finder;
    finder.setScheme(0);
    finder.setDepotId(3);
    OnShow([](frmQryPart& w) {
        ASSERT_TRUE(FocusInBox(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.spdPartIndex());
        EXPECT_EQ(w.Spread().NowCol(), 2);
        QTest::keyClick(w.spdPartIndex(), Qt::Key_X);
        EXPECT_TRUE(FocusInBox(w));
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("X"));
        EXPECT_EQ(Column(w, 1), QStringList({"2"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(w.Spread().MaxRows(), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w.spdPartIndex());
        EXPECT_EQ(w.Spread().NowCol(), 3);
        // Leaving a row shows its code in the box and searches nothing.
        QTest::keyClick(w.spdPartIndex(), Qt::Key_Down);
        EXPECT_EQ(w.Spread().NowRow(), 2);
        EXPECT_EQ(w.txtIndex()->Text(), QStringLiteral("AB123"));
        EXPECT_EQ(w.Spread().MaxRows(), 3);
        w.Spread().GotoRow(3);
        QTest::keyClick(w.spdPartIndex(), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    finder.setIniMatchKey(QString());
    EXPECT_TRUE(m_seen);
    EXPECT_FALSE(finder.isVisible());
    EXPECT_TRUE(finder.HasSelected());
    EXPECT_EQ(finder.IdPT(), 4);
    EXPECT_EQ(finder.NamePT(), QStringLiteral("制动盘"));

    // Enter in the box with one row picks it; Space in the grid picks.
    m_seen = false;
    OnShow([](frmQryPart& w) {
        w.txtIndex()->setText(QStringLiteral("zd"));
        ASSERT_TRUE(FocusInBox(w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    finder.setIniMatchKey(QString());
    EXPECT_EQ(finder.IdPT(), 4);
    OnShow([](frmQryPart& w) {
        w.spdPartIndex()->setFocus();
        w.Spread().GotoRow(2);
        QTest::keyClick(w.spdPartIndex(), Qt::Key_Space);
        EXPECT_FALSE(w.isVisible());
    });
    finder.setIniMatchKey(QString());
    EXPECT_EQ(finder.IdPT(), 2);
    EXPECT_EQ(finder.NamePT(), QStringLiteral("空气滤清器"));

    // Esc and the close button: nothing picked.
    for (bool esc : {true, false}) {
        OnShow([esc](frmQryPart& w) {
            if (esc) QTest::keyClick(&w, Qt::Key_Escape);
        });
        finder.setIniMatchKey(QString());
        EXPECT_FALSE(finder.HasSelected()) << esc;
        EXPECT_EQ(finder.IdPT(), 0);
        EXPECT_EQ(finder.NamePT(), QString());
    }
}

// Hiding zero stock applies the search again and counts what is shown.
TEST_F(PartFinder, HideZeroStock) {
    OnShow([](frmQryPart& w) {
        w.txtIndex()->setText(QStringLiteral("1"));
        EXPECT_EQ(Column(w, 1), QStringList({"1", "2", "4"}));
        QTest::mouseClick(w.chkHide(), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(Column(w, 1), QStringList({"1"}));
        EXPECT_EQ(w.lblCount()->text(), QStringLiteral("过滤结果1条，配件信息共3条"));
        QTest::mouseClick(w.chkHide(), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(Column(w, 1), QStringList({"1", "2", "4"}));
    });
    QString name;
    modPopPart::PickPart(QString(), name, 0, 3);
    EXPECT_TRUE(m_seen);
}

// A failed load: the database object's box, then the finder's, and no parts.
TEST_F(PartFinder, LoadFailure) {
    s_db->guard().Unreadable(QStringLiteral("the stock table is renamed away to make the finder's load fail"));
    ASSERT_GE(s_db->exec(QStringLiteral("Alter Table tb_Part_StorStru Rename To tb_Part_StorStru_away")), 0);
    qv::test::MessageBoxScript boxes;
    frmQryPart w;
    w.setScheme(0);
    w.setDepotId(3);
    w.Form_Load();
    ASSERT_GE(s_db->exec(QStringLiteral("Alter Table tb_Part_StorStru_away Rename To tb_Part_StorStru")), 0);
    ASSERT_FALSE(boxes.calls().empty());
    const auto last = boxes.calls().back();
    EXPECT_TRUE(last.message.startsWith(QStringLiteral("生成数据绑定时出错，错误原因："))) << last.message.toStdString();
    EXPECT_GT(last.message.size(), QStringLiteral("生成数据绑定时出错，错误原因：").size());
    EXPECT_EQ(last.style, 0);
    EXPECT_EQ(last.title, QString());
    EXPECT_EQ(w.Spread().MaxRows(), 0);
}

// The pick script answers the picker in place of the window.
TEST_F(PartFinder, PickScriptAnswersThePicker) {
    qv::test::PickListScript picks;
    picks.pick(QStringLiteral("刹车片"), 3).cancel();
    QString name;
    EXPECT_EQ(modPopPart::PickPart(QStringLiteral("Q"), name, 2, 4), 3);
    EXPECT_EQ(name, QStringLiteral("刹车片"));
    EXPECT_EQ(modPopPart::PickPart(QString(), name, 5, 0), 0);
    EXPECT_EQ(name, QStringLiteral("刹车片"));
    ASSERT_EQ(picks.calls().size(), 2u);
    EXPECT_EQ(picks.calls()[0].member, QStringLiteral("frmQryPart"));
    EXPECT_EQ(picks.calls()[0].startKey, QStringLiteral("Q"));
    EXPECT_EQ(picks.calls()[0].scheme, 2);
    EXPECT_EQ(picks.calls()[0].depotId, 4);
}

} // namespace

namespace {

// A depot with more parts than a screenful: the finder reads its first
// screenful at once and the rest in idle time, and every search must end
// with the matches a search of every part gives, in the same order, also
// when it is typed before the rest has been read.
class PartCatalogue : public qv::test::AppTest {
protected:
    static constexpr int kDepot = 7;
    static constexpr int kParts = 1500;
    // Three parts of one code (in two cases) and two models, on shelves in
    // another order than model and id.
    static constexpr int kSmallDepot = 8;

    // The finder reads stock rows by their depot's id alone: no depot entry
    // behind them.
    static inline const QStringList DepotBreaks = {
        QStringLiteral("记录所指的条目不存在 tb_Part_StorStru.lngDepoID → tb_sys_Depot")};

    static void SetUpTestSuite() {
        AppTest::SetUpTestSuite();
        ASSERT_GE(s_db->exec(QStringLiteral("Insert Into tb_sys_model (ID,strCode,strModel) Values (801,'M801','宝来'),"
                                            "(802,'M802','速腾')")),
                  0);
        for (const char* sql :
             {"Insert Into tb_dict_part (ID,strCode,strName,strAbbr,sys_model_ID,strUnit) Values "
              "(1504,'TIE','同号件甲','THJJ',802,'个'),(1505,'tie','同号件乙','THJY',801,'个'),"
              "(1506,'TIE','同号件丙','THJB',801,'个')",
              "Insert Into tb_part_storstru (lngPartID,lngDepoID,strShelf,dblQuanLeft) Values "
              "(1504,8,'A',1),(1505,8,'B',1),(1506,8,'C',1)"})
            ASSERT_GE(s_db->execBreaking(DepotBreaks, QString::fromUtf8(sql)), 0) << sql;
        gobjDataAccess->StartTrans();
        // Codes in another order than the ids; every third part without stock.
        // A-DUP comes first and Z-DUP last, ZONLY is the one code with an O.
        for (int id = 1; id <= kParts + 3; ++id) {
            QString code = QStringLiteral("C%1").arg(id * 7919 % 10007, 5, 10, QLatin1Char('0'));
            if (id == kParts + 1) code = QStringLiteral("A-DUP");
            if (id == kParts + 2) code = QStringLiteral("Z-DUP");
            if (id == kParts + 3) code = QStringLiteral("ZONLY");
            s_db->exec(QStringLiteral("Insert Into tb_dict_part (ID,strCode,strName,strAbbr,sys_model_ID,strUnit) "
                                      "Values (?,?,?,?,801,'个')"),
                       {qv::Variant(id), qv::Variant(code), qv::Variant(QStringLiteral("配件%1").arg(id)),
                        qv::Variant(QStringLiteral("PJ%1").arg(id))});
            s_db->execBreaking(DepotBreaks, QStringLiteral("Insert Into tb_part_storstru (lngPartID,lngDepoID,dblQuanLeft,"
                                                           "curPricIn,curPricOut,curPricSale,curPricCost) Values (?,?,?,1,1,1,1)"),
                       {qv::Variant(id), qv::Variant(kDepot), qv::Variant(id % 3)});
        }
        gobjDataAccess->ExecuteTrans();
    }

    // The ids a search of every part gives: by code, the field holding the
    // text anywhere whatever its case, zero stock left out when asked.
    static QStringList Expected(int field, const QString& text, bool hideZero) {
        const auto rs = gobjDataAccess->CreaRS(
            QStringLiteral("Select x1.ID, x1.strCode, x1.strAbbr, x3.dblQuanLeft From tb_dict_part x1 "
                           "Join tb_part_storstru x3 On x3.lngPartID = x1.ID Where x3.lngDepoID = ? "
                           "Order By x1.strCode"),
            vkStore::WwForwardReadOnly, {qv::Variant(kDepot)});
        QStringList ids;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            if (hideZero && rs->Value(3).toDouble() <= 0) continue;
            if (!rs->Value(1 + field).toTextOrEmpty().contains(text, Qt::CaseInsensitive)) continue;
            ids << rs->Value(0).toTextOrEmpty();
        }
        return ids;
    }
    static QStringList Ids(frmQryPart& w) {
        QStringList ids;
        for (int row = 1; row <= w.Spread().MaxRows(); ++row) ids << w.Spread().GetText(row, 1);
        return ids;
    }
    static void Idle(frmQryPart& w) {
        qv::test::IdleUntil([&] { return w.ListComplete(); });
    }
};

TEST_F(PartCatalogue, EverySearchEndsWithTheMatchesOfEveryPart) {
    struct Case {
        int field;   // 0 code, 1 pinyin
        const char* text;
        bool hideZero;
        bool whileReading;   // typed before the rest of the parts is read
    };
    for (const Case& c : {Case{0, "", false, false}, Case{0, "c0", false, true}, Case{0, "1", true, true},
                          Case{1, "pj1", false, true}, Case{0, "dup", false, false}, Case{0, "c00", true, false},
                          Case{0, "nothing", false, true}, Case{0, "oN", false, true}, Case{1, "J14", true, false}}) {
        SCOPED_TRACE(std::string(c.text) + (c.whileReading ? " while reading" : ""));
        frmQryPart w;
        w.setScheme(0);
        w.setDepotId(kDepot);
        w.Form_Load();
        ASSERT_FALSE(w.ListComplete());
        if (!c.whileReading) Idle(w);
        w.optInput_Click(c.field);
        w.chkHide()->setChecked(c.hideZero);
        w.txtIndex_GotFocus();
        w.txtIndex()->setText(QString::fromLatin1(c.text));
        if (QString::fromLatin1(c.text).isEmpty()) w.chkHide_Click();
        const QStringList all = Expected(c.field, QString::fromLatin1(c.text), c.hideZero);
        const QStringList first = Ids(w);
        EXPECT_LE(first.size(), 100);
        EXPECT_EQ(first, all.mid(0, first.size()));
        Idle(w);
        EXPECT_EQ(Ids(w), all);
        EXPECT_EQ(w.lblCount()->text(), QStringLiteral("过滤结果%1条，配件信息共%2条").arg(all.size()).arg(kParts + 3));
    }
}

// Every row whose field holds the text anywhere, as a case-blind search
// compares (folded case, not only ASCII), is among its candidates, in row
// order; a text with pairs not yet read gets the rows added later.
TEST(PartSearch, CandidatesHoldEveryMatch) {
    const QStringList fields{QStringLiteral("AB12"),   QStringLiteral("ab12ab"), QStringLiteral("x"),
                             QStringLiteral("ΣΑΣ"),    QStringLiteral("σας"),    QStringLiteral("ſt"),
                             QStringLiteral("\u212A1"),    QStringLiteral("😀a"),    QString()};
    const QStringList texts{QStringLiteral("a"),  QStringLiteral("AB1"), QStringLiteral("b12A"), QStringLiteral("ς"),
                            QStringLiteral("σΑς"), QStringLiteral("ST"), QStringLiteral("k1"),   QStringLiteral("😀A"),
                            QStringLiteral("zz"), QString()};
    masterdata::PartSearchIndex index;
    std::vector<const std::vector<int>*> early;
    for (const QString& text : texts) early.push_back(index.Candidates(text));
    for (const QString& field : fields) index.Add(field);
    for (std::size_t t = 0; t < static_cast<std::size_t>(texts.size()); ++t) {
        const QString& text = texts[static_cast<qsizetype>(t)];
        SCOPED_TRACE(text.toStdString());
        std::vector<int> all(static_cast<std::size_t>(fields.size()));
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        // Asked for before the rows were added, and after.
        for (const std::vector<int>* candidates : {early[t], index.Candidates(text)}) {
            const std::vector<int>& rows = candidates ? *candidates : all;
            EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
            for (int row = 0; row < fields.size(); ++row) {
                if (fields[row].contains(text, Qt::CaseInsensitive)) {
                    EXPECT_TRUE(std::find(rows.begin(), rows.end(), row) != rows.end()) << row;
                }
            }
        }
        const std::vector<int>* candidates = index.Candidates(text);
        const std::vector<int>& rows = candidates ? *candidates : all;
        if (text == QStringLiteral("zz")) {
            EXPECT_TRUE(rows.empty());
        }
    }
}

// A depot that holds few of the parts is read by its own stock rows: parts
// of one code still come as the code-order read of a large depot gives
// them, by model and then id.
TEST_F(PartCatalogue, ASmallDepotListsInTheOrderOfALargeOne) {
    frmQryPart w;
    w.setScheme(0);
    w.setDepotId(kSmallDepot);
    w.Form_Load();
    Idle(w);
    EXPECT_EQ(Ids(w), QStringList({"1505", "1506", "1504"}));
}

// A small depot's stock rows of one part show as the large depot's read
// shows them: rows alike in every field shown once, rows that differ in
// one each.
TEST_F(PartCatalogue, ASmallDepotShowsEachDifferentStockRowOnce) {
    constexpr int kOtherDepot = 9;
    for (const char* sql : {"Insert Into tb_part_storstru (lngPartID,lngDepoID,strShelf,dblQuanLeft,curPricIn) Values "
                            "(1504,9,'A',1,5),(1504,9,'B',1,5),(1505,9,'C',1,5),(1505,9,'D',1,6),(1505,9,'E',2,5)"})
        // Rows of one part twice in a depot, as an older file may hold them.
        ASSERT_GE(s_db->execBreaking(DepotBreaks + QStringList{QStringLiteral("库存行重复")}, QString::fromUtf8(sql)), 0)
            << sql;
    frmQryPart w;
    w.setScheme(0);
    w.setDepotId(kOtherDepot);
    w.Form_Load();
    Idle(w);
    QStringList rows;
    for (int row = 1; row <= w.Spread().MaxRows(); ++row)
        rows << w.Spread().GetText(row, 1) + u' ' + w.Spread().GetText(row, 6) + u' ' + w.Spread().GetText(row, 8);
    ASSERT_GE(s_db->exec(QStringLiteral("Delete From tb_part_storstru Where lngDepoID = ?"), {qv::Variant(kOtherDepot)}), 0);
    EXPECT_EQ(rows, QStringList({"1505 1 5", "1505 1 6", "1505 2 5", "1504 1 5"}));
}

// What depends on the whole result reads as far as it must: a start key
// whose one match lies beyond the first screenful is taken at once; one
// that matches a first and a last part shows the window with both.
TEST_F(PartCatalogue, OneMatchIsKnownOnlyAfterEveryPart) {
    QString name;
    EXPECT_EQ(modPopPart::PickPart(QStringLiteral("zonly"), name, 0, kDepot), kParts + 3);
    EXPECT_EQ(name, QStringLiteral("配件%1").arg(kParts + 3));

    int shown = -1;
    QTimer::singleShot(0, [&] {
        auto* w = dynamic_cast<frmQryPart*>(QApplication::activeModalWidget());
        if (!w) return;
        shown = w->Spread().MaxRows();
        w->closeButton()->click();
    });
    EXPECT_EQ(modPopPart::PickPart(QStringLiteral("-dup"), name, 0, kDepot), 0);
    EXPECT_EQ(shown, 2);
}

} // namespace
