// The row the clerk points at is the row a command acts on. Every list
// window whose commands take "the current row", opened as its menu opens it
// on a generated database: the row moved by keys through the grid (as the
// clerk's keys go), then the window's command, answered by script; what it
// stored, opened or picked belongs to the row drawn current.

#include "tests/shell/AppFixture.h"

#include "common/WindowRegistry.h"
#include "common/modMiniTools.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "grid/vaSpread.h"
#include "masterdata/frmEditAbort.h"
#include "masterdata/frmEditRevisit.h"
#include "masterdata/frmListDict.h"
#include "masterdata/frmNoticeList.h"
#include "masterdata/frmQryBase.h"
#include "masterdata/frmRevisit.h"
#include "platform/db/ProgramConnection.h"
#include "platform/db/TriggersOff.h"
#include "stock/frmBillList.h"
#include "tools/benchdb/BenchGenerator.h"
#include "tools/benchdb/BenchProgram.h"
#include "workshop/frmAssignWorker.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

// The keys, and the row they reach among the rows shown: counted from the
// first (0, 1, ...) or from the last (-1 the last); Page marks a page down,
// whose row depends on the grid's height.
constexpr int Page = 1000;
struct Move {
    const char* name;
    std::vector<Key> keys;
    int shown;
};
const Move Moves[] = {
    {"Down x4", {{Qt::Key_Down, None}, {Qt::Key_Down, None}, {Qt::Key_Down, None}, {Qt::Key_Down, None}}, 4},
    {"Page Down", {{Qt::Key_PageDown, None}}, Page},
    {"Ctrl+End", {{Qt::Key_End, Qt::ControlModifier}}, -1},
    {"Ctrl+End, Up, Home", {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up, None}, {Qt::Key_Home, None}}, -2},
};

struct ListWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;   // opened and listed
    std::function<vaSpread*(QWidget&)> grid;
    std::function<std::int32_t(QWidget&, int row)> idAt;
    // Runs the command on the current row; the id it acted on, read back
    // from what it stored (or opened, or picked); -1 when it is not one row's.
    std::function<std::int32_t(QWidget&)> command;
};

class CurrentRow : public qv::test::ShellSuite {
protected:
    static void SetUpTestSuite() {
        qv::test::RegisterShellControls();
        qv::test::RegisterLibraries({QStringLiteral("vkStore")});
        s_dir = new QTemporaryDir;
        QDir(s_dir->path()).mkpath(QStringLiteral("DATA"));
        const QString path = s_dir->filePath(QStringLiteral("DATA/Qorvane.db"));
        qbenchdb::GeneratorOptions options;
        options.scale = 0.002;
        options.password = QStringLiteral("bench");
        options.hashIterations = 1000;
        qbenchdb::BenchGenerator::Generate(path, options);
        s_ok = qbenchdb::OpenProgramDatabase(path);
        if (!s_ok) return;
        // Receipts audited but the first and those from the 40th on: with
        // 隐藏已审核 a page down from the first lands among hidden rows. Only
        // the list's marks are planted: the file's rule keeping an audited
        // bill stands aside for them.
        const auto receipts = Ints("Select ID From tb_Bill_In Where intBillType=1 Order By strSeqWater");
        {
            const qdb::TriggersOff off(qdb::ProgramConnection()->handle());
            for (std::size_t i = 0; i < receipts.size(); ++i)
                Exec(QStringLiteral("Update tb_Bill_In Set intState=%1 Where ID=%2")
                         .arg(i == 0 || i >= 39 ? 1 : 2)
                         .arg(receipts[i]));
        }
        // The short code lists of a small workshop, long enough to move through.
        for (int i = 1; i <= 8; ++i) {
            const QString n = QString::number(i);
            Exec("Insert Into tb_dict_abort (strCode,strAbort) Values ('CR" + n + "','故障" + n + "')");
            Exec("Insert Into tb_dict_item (strCode,strItem) Values ('CR" + n + "','工时" + n + "')");
            Exec("Insert Into tb_dict_otheCost (strCode,strOtheCost,curPrice) Values ('CR" + n + "','费用" + n + "',10)");
            Exec("Insert Into tb_dict_provide (strCode,strProvide) Values ('CR" + n + "','供应商" + n + "')");
            Exec("Insert Into tb_sys_Depot (strCode,strDepot,strIsDefault) Values ('CR" + n + "','仓库" + n + "','否')");
        }
        // An order in repair whose items have several workers each.
        s_order = Int("Select min(ID) From tb_Work_Main Where ID In (Select work_main_ID From tb_Work_Item)");
        Exec("Update tb_Work_Main Set intStatus=20 Where ID=" + QString::number(s_order));
        const std::int32_t worker = Int("Select min(ID) From tb_dict_worker");
        for (const std::int32_t item : Ints("Select ID From tb_Work_Item Where work_main_ID=" + QString::number(s_order)))
            for (int i = 0; i < 4; ++i)
                gobjDataAccess->ExecCommand(
                    QStringLiteral("Insert Into tb_work_worker (lngWorkMainId,work_item_ID,dict_worker_ID,strWkrName,"
                                   "dblGetTime) Values (?,?,?,?,0.5)"),
                    vkStore::WwCmdText,
                    {qv::Variant(s_order), qv::Variant(item), qv::Variant(worker + i),
                     qv::Variant(QStringLiteral("工人%1").arg(i))});
    }
    static void TearDownTestSuite() {
        gobjDataAccess = nullptr;
        qdb::SetDatabaseFile(QString());
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(s_ok);
        LogInUserOne();
        modMiniTools::SetToday(QDate::fromString(qbenchdb::BenchGenerator::DayText(
                                                     qbenchdb::BenchGenerator::GeneratedDays() - 1),
                                                 Qt::ISODate));
    }
    void TearDown() override {
        frmRevisit::SetEditorShow({});
        stock::frmBillList::SetDetailShow({});
    }

    static void Exec(const QString& sql) { ASSERT_GE(gobjDataAccess->ExecCommand(sql, vkStore::WwCmdText), 0) << sql.toStdString(); }
    static std::vector<std::int32_t> Ints(const QString& sql, const vkStore::Params& params = {}) {
        std::vector<std::int32_t> values;
        auto rs = gobjDataAccess->CreaRS(sql, vkStore::WwForwardReadOnly, params);
        for (; rs && !rs->Eof(); rs->MoveNext()) values.push_back(static_cast<std::int32_t>(rs->Value(0).toDouble()));
        return values;
    }
    static std::int32_t Int(const QString& sql, const vkStore::Params& params = {}) {
        const auto values = Ints(sql, params);
        return values.empty() ? 0 : values.front();
    }
    // The one id of ids no longer in table; -1 when none or more went.
    static std::int32_t Gone(const char* table, const std::vector<std::int32_t>& ids) {
        const auto kept = Ints(QStringLiteral("Select ID From ") + QLatin1String(table));
        const std::set<std::int32_t> still(kept.begin(), kept.end());
        std::int32_t gone = -1;
        for (const std::int32_t id : ids) {
            if (still.count(id)) continue;
            if (gone != -1) return -1;
            gone = id;
        }
        return gone;
    }
    static std::vector<std::int32_t> Column(clsSpread& spread, int col) {
        std::vector<std::int32_t> ids;
        for (int row = 1; row <= spread.MaxRows(); ++row) ids.push_back(static_cast<std::int32_t>(spread.GetDouble(row, col)));
        return ids;
    }

    // The window as the dispatcher opens it, shown at a workspace's size.
    static std::unique_ptr<QWidget> Open(const QString& name, const QString& view = {},
                                         const std::function<void(QWidget&)>& prepare = {}) {
        std::unique_ptr<QWidget> window(common::CreateRegisteredWindow(name, nullptr));
        if (!window) return nullptr;
        if (!view.isEmpty()) common::ShowWindowView(name, view, window.get());
        if (prepare) prepare(*window);
        window->resize(1100, 760);
        window->show();
        return window;
    }

    // The keys of move in the window, then its command.
    void OneCase(const ListWindow& lw, const Move& move);

    qv::test::MessageBoxScript m_script;
    static inline QTemporaryDir* s_dir = nullptr;
    static inline bool s_ok = false;
    static inline std::int32_t s_order = 0;
};

std::int32_t IdIn(clsSpread& spread, int row, int col) {
    return static_cast<std::int32_t>(std::trunc(spread.GetDouble(row, col)));
}

template <class T>
T& As(QWidget& w) {
    return dynamic_cast<T&>(w);
}

// A pick list: the id column its member names, Enter in the grid picks.
ListWindow PickList(const char* name) {
    return {name,
            [name] {
                std::unique_ptr<QWidget> w(common::CreateRegisteredWindow(QString::fromLatin1(name), nullptr));
                w->resize(900, 600);
                w->show();
                // The lists that open on the caller's key list what it matches.
                auto& list = As<frmQryBase>(*w);
                if (list.Member().hasStartKey) list.txtIndex()->setText(QStringLiteral("CR"));
                return w;
            },
            [](QWidget& w) { return As<frmQryBase>(w).spdList(); },
            [](QWidget& w, int row) { return IdIn(As<frmQryBase>(w).Spread(), row, As<frmQryBase>(w).Member().idColumn); },
            [](QWidget& w) {
                auto& list = As<frmQryBase>(w);
                QTest::keyClick(list.spdList(), Qt::Key_Return);
                return list.OK() ? list.ID() : -1;
            }};
}

// A dictionary list as the menu opens it: 修改 opens its dialog on the
// record, which is closed again.
ListWindow DictList(int dictEnum, const char* name) {
    return {name,
            [dictEnum] {
                std::unique_ptr<QWidget> w(common::CreateRegisteredWindow(QStringLiteral("frmListDict"), nullptr));
                w->setProperty("DictEnum", dictEnum);
                w->resize(1100, 760);
                w->show();
                return w;
            },
            [](QWidget& w) { return As<masterdata::frmListDict>(w).spread()->spdMain(); },
            [](QWidget& w, int row) { return IdIn(*As<masterdata::frmListDict>(w).spread(), row, 1); },
            [dictEnum](QWidget& w) {
                masterdata::DictEditDialog* dialog = masterdata::frmListDict::GetEditForm(dictEnum);
                std::int32_t opened = -1;
                QTimer::singleShot(0, [dialog, &opened] {
                    opened = dialog->ID();
                    dialog->cmdCancel_Click();
                });
                As<masterdata::frmListDict>(w).cmdEdit_Click();
                return opened;
            }};
}

TEST_F(CurrentRow, TheCommandActsOnTheRowTheKeysReached) {
    const QDate first = QDate::fromString(qbenchdb::BenchGenerator::DayText(0), Qt::ISODate);
    const QDate last = modMiniTools::Today();
    int edits = 0;
    const std::vector<ListWindow> windows{
        {"维修跟踪回访: 新增 → 确定",
         [&] {
             return Open(QStringLiteral("frmRevisit"), {}, [&](QWidget& w) {
                 auto& r = As<frmRevisit>(w);
                 r.dtpBegin->setValue(first);
                 r.dtpEnd->setValue(last);
                 r.cmdSearch_Click();
             });
         },
         [](QWidget& w) { return As<frmRevisit>(w).spdCustom; },
         [](QWidget& w, int row) { return IdIn(*As<frmRevisit>(w).m_cSpdCustom, row, 1); },
         [](QWidget& w) {
             auto& r = As<frmRevisit>(w);
             // The visits shown are the order's the visit goes to.
             const auto shown = Column(*r.m_cSpdRevist, 8);
             frmRevisit::SetEditorShow([](frmEditRevisit& d) {
                 d.txtVisitor->setText(QStringLiteral("回访员"));
                 d.txtContent->setText(QStringLiteral("满意"));
                 d.cmdSave_Click();
             });
             r.cmdAdd_Click();
             const std::int32_t order = Int(QStringLiteral("Select lngClientID From tb_client_revisit Where ID="
                                                           "(Select max(ID) From tb_client_revisit)"));
             for (const std::int32_t id : shown)
                 if (id != order) return -1;
             return order;
         }},
        {"客户提醒 (全部): 删除 → 是",
         [] {
             return Open(QStringLiteral("frmNoticeList"), {}, [](QWidget& w) {
                 auto& n = As<frmNoticeList>(w);
                 n.optCondition[3]->setValue(true);
                 n.optCondition_Click(3);
             });
         },
         [](QWidget& w) { return As<frmNoticeList>(w).m_cSpread->spdMain(); },
         [](QWidget& w, int row) { return IdIn(*As<frmNoticeList>(w).m_cSpread, row, 1); },
         [this](QWidget& w) {
             auto& n = As<frmNoticeList>(w);
             const auto ids = Column(*n.m_cSpread, 1);
             m_script.answer(6);
             n.cmdCommand_Click(2);
             return Gone("tb_Work_Notice", ids);
         }},
        {"故障描述 list: 修改 → 确定",
         [] { return Open(QStringLiteral("frmListDict"), {}, [](QWidget& w) { w.setProperty("DictEnum", 1); }); },
         [](QWidget& w) { return As<masterdata::frmListDict>(w).spread()->spdMain(); },
         [](QWidget& w, int row) { return IdIn(*As<masterdata::frmListDict>(w).spread(), row, 1); },
         [&edits](QWidget& w) {
             const QString text = QStringLiteral("改过的故障%1").arg(++edits);
             auto* dialog = dynamic_cast<masterdata::frmEditAbort*>(masterdata::frmListDict::GetEditForm(1));
             if (!dialog) return -1;
             // The remark: the orders that name the fault keep its description.
             QTimer::singleShot(0, [dialog, text] {
                 dialog->txtRemark->setText(text);
                 dialog->cmdSave_Click();
                 if (dialog->isVisible()) dialog->cmdCancel_Click();
             });
             As<masterdata::frmListDict>(w).cmdEdit_Click();
             return Int(QStringLiteral("Select ID From tb_dict_abort Where strRemark=?"), {qv::Variant(text)});
         }},
        DictList(4, "配件档案: 修改"),
        DictList(7, "客户档案: 修改"),
        {"配件入库 bills, audited hidden: 打开",
         [] {
             return Open(QStringLiteral("frmBillList"), QStringLiteral("receipts"), [](QWidget& w) {
                 auto& b = As<stock::frmBillList>(w);
                 b.cmdQuery_Click();
                 b.chkHide->setChecked(true);
                 b.chkHide_Click();
             });
         },
         [](QWidget& w) { return As<stock::frmBillList>(w).spread()->spdMain(); },
         [](QWidget& w, int row) { return IdIn(*As<stock::frmBillList>(w).spread(), row, 1); },
         [](QWidget& w) {
             std::int32_t opened = -1;
             stock::frmBillList::SetDetailShow([&](QWidget& detail) { opened = detail.property("IdBill").toInt(); });
             As<stock::frmBillList>(w).cmdCommand_Click(2);
             return opened;
         }},
        {"工时分配: 删除 → 是",
         [] {
             return Open(QStringLiteral("frmAssignWorker"), {}, [](QWidget& w) { w.setProperty("WorkMainID", s_order); });
         },
         [](QWidget& w) { return As<workshop::frmAssignWorker>(w).Spread().spdMain(); },
         [](QWidget& w, int row) { return IdIn(As<workshop::frmAssignWorker>(w).Spread(), row, 1); },
         [this](QWidget& w) {
             auto& a = As<workshop::frmAssignWorker>(w);
             const auto ids = Column(a.Spread(), 1);
             m_script.answer(6);
             a.cmdDelete_Click();
             return Gone("tb_work_worker", ids);
         }},
    };
    std::vector<ListWindow> all = windows;
    // Every pick list: the repair orders, settlements, receipts, customers ...
    std::vector<QByteArray> pickNames;
    for (const QString& name : common::RegisteredWindows())
        if (name.startsWith(QLatin1String("frmQry")) && name != QLatin1String("frmQryPart")) pickNames.push_back(name.toLatin1());
    ASSERT_GE(pickNames.size(), 10u);
    for (const QByteArray& name : pickNames) all.push_back(PickList(name.constData()));

    for (const ListWindow& lw : all) {
        for (const Move& move : Moves) {
            SCOPED_TRACE(std::string(lw.name) + " / " + move.name);
            OneCase(lw, move);
        }
    }
}

void CurrentRow::OneCase(const ListWindow& lw, const Move& move) {
            m_script.clear();
            const std::unique_ptr<QWidget> window = lw.open();
            ASSERT_TRUE(window);
            vaSpread* grid = lw.grid(*window);
            ASSERT_TRUE(grid);
            grid->setFocus();
            for (const auto& [key, modifiers] : move.keys) QTest::keyClick(grid, key, modifiers);
            std::vector<int> shown;
            for (int row = 1; row <= grid->MaxRows(); ++row)
                if (!grid->model().rowHidden(row)) shown.push_back(row);
            ASSERT_GE(shown.size(), 6u) << "too few rows to move through";
            // The row drawn current: shown, and the one the keys reached.
            const int row = grid->ActiveRow();
            ASSERT_TRUE(std::find(shown.begin(), shown.end(), row) != shown.end()) << "row " << row << " is hidden";
            if (move.shown == Page) EXPECT_GT(row, shown[0]);
            else EXPECT_EQ(row, move.shown >= 0 ? shown[std::size_t(move.shown)] : shown[shown.size() + move.shown]);
            const std::int32_t expected = lw.idAt(*window, row);
            ASSERT_GT(expected, 0);
            EXPECT_EQ(lw.command(*window), expected);
            EXPECT_EQ(m_script.pendingAnswers(), 0);
}

} // namespace
