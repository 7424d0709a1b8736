// Benchmark of the part finder, run by hand (not a test):
//   build/bin/part_bench <benchmark database> [runs]
// on a database made by benchdb. (a) The picker without a start key, from
// the call until the grid is filled and the window shows, for a stock
// scheme (the depot with the most stock rows) and the supply-price
// dictionary scheme, beside raw sqlite3 stepping the same SELECT and
// reading every column. Goals: within 2.5× of raw, the first screenful
// within 150 ms. The same stock scheme on a small depot (the one with the
// fewest stock rows) and on a depot without any: the first screenful
// within 150 ms. (b) Each keystroke of the search, filter and grid refill
// of its first screenful, every part read, beside raw sqlite3 running the
// same query with LIKE '%…%' on the field; the matches shown once all are
// in must be as many as raw finds. Goal: no slower than raw, below 100 ms.

#include "common/modPopPart.h"
#include "components/dataaccess/QoraDataAccessInterface.h"
#include "controls/proxies/vkEntryProxy.h"
#include "grid/clsSpread.h"
#include "masterdata/frmQryPart.h"
#include "records/modGlobals.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

const char* const SelectStock =
    "SELECT DISTINCT x1.Id, x1.strName, x1.strCode, x1.strAbbr, x1.strProducer, dblQuanLeft, x1.strUnit, "
    "x3.curPricIn, x3.curPricOut, x3.curPricSale, x3.curPricCost, x1.curValuPric, x1.curPrice, x2.strModel "
    "FROM tb_dict_part x1, tb_sys_Model x2, tb_part_StorStru x3 "
    "WHERE x3.lngDepoID = ? AND x1.sys_model_ID = x2.ID AND x1.ID = x3.lngPartID";
const char* const SelectDict =
    "SELECT DISTINCT x1.Id, x1.strName, x1.strCode, x1.strAbbr, x1.strProducer, 1, x1.strUnit, 1, 1, 1, 1, "
    "x1.curValuPric, x1.curPrice, x2.strModel FROM tb_Dict_Part x1, tb_sys_Model x2 WHERE x1.sys_model_ID = x2.ID";

std::int64_t StepAll(qbenchdb::RawStatement& st) {
    std::int64_t rows = 0;
    while (st.Step()) {
        for (int i = 0; i < st.Columns(); ++i) (void)st.Text(i);
        ++rows;
    }
    return rows;
}

} // namespace

int main(int argc, char* argv[]) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const QString path = args.path;
    const int runs = args.runs;
    bool met = true;

    QTemporaryDir store;
    qbenchdb::RegisterProgramLibraries(store);
    if (!qbenchdb::OpenProgramDatabase(path)) {
        std::fprintf(stderr, "part_bench: the database cannot be opened\n");
        return 1;
    }
    auto raw = qbenchdb::OpenBenchDatabase(path);
    std::int64_t depot = 0, stockRows = 0;
    {
        qbenchdb::RawStatement st(*raw, "SELECT lngDepoID, COUNT(*) FROM tb_part_StorStru GROUP BY lngDepoID "
                                        "ORDER BY 2 DESC LIMIT 1");
        if (st.Step()) {
            depot = st.Int(0);
            stockRows = st.Int(1);
        }
    }
    std::int64_t smallDepot = 0, smallRows = 0, emptyDepot = 1;
    {
        qbenchdb::RawStatement st(*raw, "SELECT lngDepoID, COUNT(*) FROM tb_part_StorStru GROUP BY lngDepoID "
                                        "ORDER BY 2 LIMIT 1");
        if (st.Step()) {
            smallDepot = st.Int(0);
            smallRows = st.Int(1);
        }
        qbenchdb::RawStatement next(*raw, "SELECT COALESCE(MAX(lngDepoID), 0) + 1 FROM tb_part_StorStru");
        if (next.Step()) emptyDepot = next.Int(0);
    }
    std::printf("depot %lld with %lld stock rows\n", static_cast<long long>(depot), static_cast<long long>(stockRows));
    std::printf("small depot %lld with %lld stock rows, depot %lld without any\n", static_cast<long long>(smallDepot),
                static_cast<long long>(smallRows), static_cast<long long>(emptyDepot));

    // (a) The picker with no start key: the window is closed as soon as it
    // shows, and the rows it then shows are counted.
    const auto timePicker = [&](int scheme, std::int64_t store, int& shownRows) {
        return qbenchdb::TimeRuns(
            [&] {
                QTimer::singleShot(0, [&] {
                    if (auto* w = qobject_cast<frmQryPart*>(QApplication::activeModalWidget())) {
                        shownRows = w->Spread().MaxRows();
                        w->cmdCancel_Click();
                    }
                });
                QString name;
                modPopPart::PickPart(QString(), name, scheme, static_cast<std::int32_t>(store));
            },
            runs);
    };
    for (int scheme : {0, 5}) {
        const bool stock = scheme == 0;
        int shownRows = 0;
        const auto ours = timePicker(scheme, depot, shownRows);
        const QByteArray sql = QByteArray(stock ? SelectStock : SelectDict) + " ORDER BY x1.strCode";
        std::int64_t rows = 0;
        const auto plain = qbenchdb::TimeRuns(
            [&] {
                qbenchdb::RawStatement st(*raw, sql.constData());
                if (stock) st.Bind(1, depot);
                rows = StepAll(st);
            },
            runs);
        // The engine's own part of the first screenful: the first 100 rows
        // of the finder's statement.
        const QByteArray finderSql = stock ? QByteArray(SelectStock).replace(
                                                 "FROM tb_dict_part x1, tb_sys_Model x2, tb_part_StorStru x3",
                                                 "FROM tb_dict_part x1 CROSS JOIN tb_part_StorStru x3, tb_sys_Model x2") +
                                                 " ORDER BY x1.strCode, x1.sys_model_ID, x1.ID"
                                           : sql;
        const auto firstRaw = qbenchdb::TimeRuns(
            [&] {
                qbenchdb::RawStatement st(*raw, finderSql.constData());
                if (stock) st.Bind(1, depot);
                for (int i = 0; i < 100 && st.Step(); ++i)
                    for (int c = 0; c < st.Columns(); ++c) (void)st.Text(c);
            },
            runs);
        std::printf("\n%lld rows read, %d rows shown\n", static_cast<long long>(rows), shownRows);
        qbenchdb::PrintTiming("  raw sqlite3, first 100 rows", firstRaw);
        const char* label = stock ? "(a) PickPart, scheme 0 (stock of the depot)" : "(a) PickPart, scheme 5 (dictionary)";
        qbenchdb::PrintComparison(label, ours, plain, 2.5, &met);
        met &= qbenchdb::PrintResult(QString::fromUtf8(label) + QStringLiteral(", first screenful"), ours.medianMs, "ms", 150);
    }
    // A second store: its few stock rows, or none, are read at once.
    for (const auto& [store, rows] : {std::pair{smallDepot, smallRows}, std::pair{emptyDepot, std::int64_t{0}}}) {
        int shownRows = -1;
        const auto ours = timePicker(0, store, shownRows);
        std::printf("\ndepot %lld: %d rows shown\n", static_cast<long long>(store), shownRows);
        const QString label = QStringLiteral("(a) PickPart, scheme 0, a depot of %1 stock rows, first screenful").arg(rows);
        qbenchdb::PrintTiming(label.toUtf8().constData(), ours);
        met &= qbenchdb::PrintResult(label, ours.medianMs, "ms", 150);
    }

    // (b) Keystrokes in the stock scheme: filter and grid refill.
    frmQryPart finder;
    finder.setScheme(0);
    finder.setDepotId(static_cast<std::int32_t>(depot));
    finder.Form_Load();
    // The worst case: every part is in memory when the user types.
    finder.ReadAll();
    bool sameRows = true;
    struct Key {
        int field;   // 0 code, 1 pinyin
        const char* text;
    };
    for (const Key& k : {Key{0, "1"}, Key{0, "12"}, Key{0, "123"}, Key{1, "Z"}, Key{1, "ZD"}}) {
        finder.optInput_Click(k.field);
        finder.txtIndex_GotFocus();
        finder.txtIndex()->setText(QString::fromLatin1(k.text));
        const auto ours = qbenchdb::TimeRuns([&] { finder.txtIndex_Change(); }, runs);
        const QByteArray sql = QByteArray(SelectStock) + (k.field == 0 ? " AND x1.strCode" : " AND x1.strAbbr") +
                               " LIKE ? ORDER BY x1.strCode";
        std::int64_t rows = 0;
        const auto plain = qbenchdb::TimeRuns(
            [&] {
                qbenchdb::RawStatement st(*raw, sql.constData());
                st.Bind(1, depot);
                st.Bind(2, QByteArray("%") + k.text + "%");
                rows = StepAll(st);
            },
            runs);
        const QByteArray label = QByteArray("(b) ") + (k.field == 0 ? "code " : "pinyin ") + k.text;
        const int firstShown = finder.ShownCount();
        finder.ReadAll();
        std::printf("\n%lld rows raw, %d rows shown at once, %d once all are in\n", static_cast<long long>(rows),
                    firstShown, finder.ShownCount());
        if (finder.ShownCount() != rows) {
            std::fprintf(stderr, "part_bench: the finder shows other rows than raw for %s\n", k.text);
            sameRows = false;
        }
        qbenchdb::PrintComparison(label.constData(), ours, plain, 1, &met);
        met &= qbenchdb::PrintResult(QString::fromLatin1(label) + QStringLiteral(" keystroke"), ours.medianMs, "ms", 100);
    }
    gobjDataAccess = nullptr;
    return met && sameRows ? 0 : 1;
}
