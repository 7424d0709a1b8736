// Benchmark of the grid through its wrapper, run by hand (not a test):
//   build/bin/grid_bench <benchmark database> [runs]
// (the database is only checked: the rows are made in memory).
// Each measure runs beside a plain baseline doing the same work on a
// vector of texts, in the same run: loading a record set of 10,000 rows ×
// 16 fields, the money total of a column, finding the last row; then the
// paint time of one screen at the end of a 10,000-row grid. Prints the
// minimum and median of the runs and the ratios (goal: within 3×).

#include "grid/clsSpread.h"
#include "grid/vaSpread.h"

#include "platform/db/Recordset.h"
#include "platform/value/Currency.h"
#include "tools/benchdb/BenchForm.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Rows = 10000;
constexpr int Fields = 16;

struct Times {
    std::vector<double> ms;
    double min() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

// Times one call per run, after a warm-up call; `prepare` runs untimed before each.
Times measure(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    Times times;
    for (int run = -1; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (run >= 0) times.ms.push_back(ms);
    }
    return times;
}

bool g_met = true;

void report(const char* what, const Times& base, const Times& ours) {
    std::printf("%-34s baseline min %8.3f med %8.3f ms | grid min %8.3f med %8.3f ms\n", what, base.min(),
                base.median(), ours.min(), ours.median());
    g_met &= qbenchdb::PrintResult(QString::fromUtf8(what), ours.median() / base.median(), "x", 3);
}

// A record set like a stock-list query: codes, names, amounts, quantities, dates, ids.
qv::ComPtr<qdb::Recordset> stockRows() {
    auto set = qdb::NewRecordset();
    const qdb::FieldType types[4] = {qdb::FieldType::Text, qdb::FieldType::Currency, qdb::FieldType::Double,
                                     qdb::FieldType::Long};
    for (int f = 0; f < Fields; ++f)
        set->AppendField(QStringLiteral("f%1").arg(f), f == 15 ? qdb::FieldType::Date : types[f % 4]);
    const QDate day(2024, 3, 1);
    for (int r = 0; r < Rows; ++r) {
        set->AddNew();
        for (int f = 0; f < Fields; ++f) {
            qv::Variant value;
            if (f == 15) value = qv::Variant(day.addDays(r % 300));
            else if (f % 4 == 0) value = qv::Variant(QStringLiteral("配件 %1-%2").arg(r).arg(f));
            else if (f % 4 == 1) value = qv::Variant(qv::Currency::fromRaw(r * 1250 + f));
            else if (f % 4 == 2) value = qv::Variant(r * 0.25 + f);
            else value = qv::Variant(std::int32_t(r * 16 + f));
            set->SetValue(f, value);
        }
        set->Update();
    }
    return set;
}

} // namespace

int main(int argc, char** argv) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const int runs = args.runs;
    std::printf("%d runs each\n", runs);

    // ---- ClipRecordSet ----
    auto set = stockRows();
    std::vector<QString> copied;
    const Times copyBase = measure(
        runs, [&] { copied.clear(); },
        [&] {
            copied.reserve(static_cast<size_t>(Rows) * Fields);
            for (set->MoveFirst(); !set->Eof(); set->MoveNext())
                for (int f = 0; f < Fields; ++f) copied.push_back(set->Value(f).toTextOrEmpty());
        });
    std::unique_ptr<vaSpread> grid;
    clsSpread spread;
    const Times copyOurs = measure(
        runs,
        [&] {
            grid = std::make_unique<vaSpread>();
            spread.Attach(grid.get());
            spread.SetMaxColsAndRows(Fields, 1);
        },
        [&] { spread.ClipRecordSet(set.get(), 1, 1); });
    report("ClipRecordSet 10,000 x 16", copyBase, copyOurs);
    if (spread.GetText(Rows, Fields) != copied.back()) std::printf("  (grid and baseline differ!)\n");

    // ---- GetSumByCol ----
    const int moneyCol = 2;
    std::vector<QString> money;
    for (int r = 1; r <= Rows; ++r) money.push_back(spread.GetText(r, moneyCol));
    qv::Currency baseSum, oursSum;
    const Times sumBase = measure(
        runs, [&] { baseSum = {}; },
        [&] {
            for (const QString& text : money) baseSum += qv::Currency::fromText(text).value_or(qv::Currency());
        });
    const Times sumOurs = measure(
        runs, [&] { oursSum = {}; }, [&] { oursSum = spread.GetSumByCol(moneyCol, 1, Rows); });
    report("GetSumByCol 10,000 rows", sumBase, sumOurs);
    if (baseSum != oursSum) std::printf("  (sums differ!)\n");

    // ---- FindInCol for the last row ----
    std::vector<QString> codes;
    for (int r = 1; r <= Rows; ++r) codes.push_back(spread.GetText(r, 1));
    const QString wanted = codes.back();
    int baseRow = 0, oursRow = 0;
    const Times findBase = measure(
        runs, [] {},
        [&] {
            baseRow = -1;
            for (size_t i = 0; i < codes.size(); ++i)
                if (codes[i] == wanted) {
                    baseRow = static_cast<int>(i) + 1;
                    break;
                }
        });
    const Times findOurs = measure(runs, [] {}, [&] { oursRow = spread.FindInCol(1, qv::Variant(wanted)); });
    report("FindInCol, last of 10,000 rows", findBase, findOurs);
    if (baseRow != oursRow) std::printf("  (rows differ: %d %d)\n", baseRow, oursRow);

    // ---- one screen at the end of the grid ----
    spread.LaySpd(0, 9, false);
    grid->resize(1024, 640);
    grid->show();
    spread.GotoCell(Rows, 1);
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    const Times paint = measure(runs, [] {}, [&] { grid->render(&image); });
    std::printf("paint one screen (1024x640) at row %d: min %.3f med %.3f ms\n", grid->TopRow(), paint.min(),
                paint.median());
    return g_met ? 0 : 1;
}
