// The pick lists read their rows as they are needed: the first screenful
// at once, the rest in idle time or as the user scrolls or goes to the
// end. Whatever the way, the grid must end up with exactly the rows of one
// read of the whole statement, in its order, and a pick must return the
// row the user sees.

#include "masterdata/PickListRows.h"
#include "masterdata/frmQryOwner.h"

#include "controls/proxies/vkEntryProxy.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "tests/shell/AppFixture.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

using masterdata::PickListRows;
using qv::test::AppTest;

constexpr int kOwners = 1234;   // several blocks of the idle reading

struct Row {
    QString id, code, name;
    bool operator==(const Row&) const = default;
};

class PickListRowsTest : public AppTest {
protected:
    static void SetUpTestSuite() {
        AppTest::SetUpTestSuite();
        // Codes in another order than the ids, so that the engine's order
        // (by the code's index) is not the order of insertion.
        gobjDataAccess->StartTrans();
        for (int id = 1; id <= kOwners; ++id)
            s_db->exec(QStringLiteral("Insert Into tb_client_owner (ID,strCode,strCustom) Values (?,?,?)"),
                       {qv::Variant(id), qv::Variant(QStringLiteral("K%1").arg(id * 7919 % 10007, 5, 10, QLatin1Char('0'))),
                        qv::Variant(QStringLiteral("客户%1").arg(id))});
        gobjDataAccess->ExecuteTrans();
    }

    // The rows one read of a statement gives.
    static std::vector<Row> Read(const QString& sql, const vkStore::Params& params) {
        const auto rs = gobjDataAccess->CreaRS(sql, vkStore::WwForwardReadOnly, params);
        std::vector<Row> rows;
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows.push_back({rs->Value(0).toTextOrEmpty(), rs->Value(1).toTextOrEmpty(), rs->Value(2).toTextOrEmpty()});
        return rows;
    }
    // The rows one read of the list's current statement gives.
    static std::vector<Row> OneRead(frmQryBase& w) {
        vkStore::Params params;
        const QString condition = w.SearchCondition(params);
        return Read(w.ListSql(condition), params);
    }
    static std::vector<Row> Shown(frmQryBase& w) {
        std::vector<Row> rows;
        clsSpread& s = w.Spread();
        for (int r = 1; r <= s.MaxRows(); ++r) rows.push_back({s.GetText(r, 1), s.GetText(r, 2), s.GetText(r, 3)});
        return rows;
    }
    // Lets the idle reading run to its end.
    static void Idle(frmQryBase& w) {
        qv::test::IdleUntil([&] { return w.ListComplete(); });
    }
    static void Type(frmQryBase& w, const QString& text, bool ticked) {
        if (w.MatchTicked() != ticked) QTest::mouseClick(w.chkMatch(), Qt::LeftButton, {}, QPoint(8, 8));
        w.txtIndex()->setText(text);
    }
};

// The opening and searches of every size: the first screenful at once,
// then, read in idle time, every row of one read in the same order.
TEST_F(PickListRowsTest, IdleReadingGivesTheRowsOfOneRead) {
    struct Case {
        const char* typed;
        bool ticked;
        bool opening;
    };
    for (const Case& c : {Case{"", false, true}, Case{"K", false, false}, Case{"K0", true, false},
                          Case{"K01", false, false}, Case{"", false, false}, Case{"K99999", false, false}}) {
        SCOPED_TRACE(std::string(c.typed) + (c.ticked ? " ticked" : "") + (c.opening ? " opening" : ""));
        frmQryOwner w;
        w.Form_Load();
        if (!c.opening) Type(w, QString::fromLatin1(c.typed), c.ticked);
        const std::vector<Row> all = c.opening ? Read(w.ListSql(QString()), {}) : OneRead(w);
        const std::vector<Row> first = Shown(w);
        ASSERT_EQ(static_cast<int>(first.size()), std::min<int>(PickListRows::FirstRows, static_cast<int>(all.size())));
        EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
        Idle(w);
        EXPECT_EQ(Shown(w), all);
    }
}

// A keystroke while the earlier query is still being read: nothing of the
// earlier one stays or follows.
TEST_F(PickListRowsTest, NewSearchDropsTheRestOfTheEarlierOne) {
    frmQryOwner w;
    w.Form_Load();
    Type(w, QStringLiteral("K"), false);
    ASSERT_FALSE(w.ListComplete());
    Type(w, QStringLiteral("K012"), false);
    Idle(w);
    const std::vector<Row> expected = OneRead(w);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Shown(w), expected);
}

// Ctrl+End goes to the very last row of the query; scrolling down step by
// step reaches it too, with no idle time in between.
TEST_F(PickListRowsTest, CtrlEndAndScrollingReachTheLastRow) {
    {
        frmQryOwner w;
        w.Form_Load();
        w.show();
        const std::vector<Row> all = OneRead(w);
        Type(w, QString(), false);
        w.spdList()->setFocus();
        QTest::keyClick(w.spdList(), Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w.Spread().NowRow(), static_cast<int>(all.size()));
        EXPECT_EQ(Shown(w), all);
    }
    {
        frmQryOwner w;
        w.Form_Load();
        w.show();
        const std::vector<Row> all = OneRead(w);
        Type(w, QString(), false);
        QScrollBar* bar = w.spdList()->verticalScrollBar();
        for (int step = 0; step < 1000 && bar->value() < bar->maximum(); ++step) bar->setValue(bar->maximum());
        EXPECT_EQ(Shown(w), all);
        EXPECT_EQ(bar->value(), bar->maximum());
    }
}

// A row reached with Page Down far beyond the first screenful, and the last
// one, are picked as shown.
TEST_F(PickListRowsTest, PickReturnsTheRowShown) {
    for (int pages : {12, -1}) {
        SCOPED_TRACE(pages);
        std::vector<Row> all;
        int row = 0;
        QTimer::singleShot(0, [&] {
            auto* w = dynamic_cast<frmQryBase*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            all = OneRead(*w);
            w->spdList()->setFocus();
            if (pages < 0) QTest::keyClick(w->spdList(), Qt::Key_End, Qt::ControlModifier);
            for (int i = 0; i < pages; ++i) QTest::keyClick(w->spdList(), Qt::Key_PageDown);
            row = w->Spread().NowRow();
            w->cmdOK_Click();
        });
        QString text;
        std::int32_t id = 0;
        EXPECT_TRUE(frmQryOwner::GetOwnerID(text, id));
        ASSERT_GT(row, PickListRows::FirstRows);
        ASSERT_LE(row, static_cast<int>(all.size()));
        if (pages < 0) {
            EXPECT_EQ(row, static_cast<int>(all.size()));
        }
        EXPECT_EQ(QString::number(id), all[static_cast<std::size_t>(row - 1)].id);
        EXPECT_EQ(text, all[static_cast<std::size_t>(row - 1)].name);
    }
}

// A read that fails at its start, at its first row or after its first
// block: the same box of the database object each time, and an empty list
// rather than half of one.
TEST_F(PickListRowsTest, AFailedReadShowsTheDatabaseBoxWhereverItFails) {
    frmQryOwner w;
    w.Form_Load();
    w.LoadRest();
    const std::vector<Row> all = OneRead(w);
    ASSERT_GT(static_cast<int>(all.size()), PickListRows::FirstRows + 50);
    // Only the row with the bound id fails: beyond a 16-bit integer.
    const QString failsAt = QStringLiteral("CInt(Case When ID = ? Then ID * 40000 Else 0 End) = 0");
    struct Case {
        const char* name;
        QString condition;
        vkStore::Params params;
    };
    const Case cases[] = {
        {"start", QStringLiteral("nowhere = 1"), {}},
        {"first row", failsAt, {qv::Variant(all.front().id.toInt())}},
        {"after the first block", failsAt, {qv::Variant(all[PickListRows::FirstRows + 50].id.toInt())}},
    };
    std::vector<qv::test::MessageBoxCall> boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_script.clear();
        w.LoadList(c.condition, c.params);
        w.LoadRest();
        EXPECT_TRUE(w.ListComplete());
        EXPECT_EQ(w.Spread().MaxRows(), 0);
        const auto calls = m_script.calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].style, 48);
        EXPECT_TRUE(calls[0].message.startsWith(
            QStringLiteral("创建结果集时出现错误，请密切注意下一个将要出现的对话框中的提示。\r\n错误号:1\r\n错误描述:")))
            << calls[0].message.toStdString();
        EXPECT_TRUE(calls[0].message.endsWith(QStringLiteral("\r\nIn: cGlobalSQL.CreaRS()")));
        boxes.push_back(calls[0]);
    }
    // The same failure in a later block and at the first row: the same box.
    EXPECT_EQ(boxes[2].message, boxes[1].message);
    EXPECT_EQ(boxes[2].detail, boxes[1].detail);
}

} // namespace
