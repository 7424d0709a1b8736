// Benchmark of the period analyses, run by hand (not a test):
//   build/bin/anal_bench <benchmark database> [runs]
// on a database made by benchdb (scale 1: ten years). Each case times a
// click on 查询 until the table and the row chart are shown, beside raw
// sqlite3 stepping of the same grouped statement on the same file in the
// same run. Goal: within 2× of raw.

#include "common/WindowRegistry.h"
#include "components/dataaccess/QoraDataAccessInterface.h"
#include "controls/proxies/Controls.h"
#include "grid/clsSpread.h"
#include "platform/db/AccessSql.h"
#include "platform/db/Connection.h"
#include "records/modGlobals.h"
#include "reports/MSChart.h"
#include "reports/frmAnalysis.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct Case {
    const char* label;
    const char* window;
    int category;   // index in the category list
    int period;     // 0 年 … 4 日
    QDate begin;
    QDate end;
};

} // namespace

int main(int argc, char* argv[]) {
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const QString path = args.path;
    const int runs = args.runs;
    bool met = true;

    // The controls from the program folder, in a registration store of this run.
    QTemporaryDir store;
    qbenchdb::RegisterProgramLibraries(store);
    if (!qbenchdb::OpenProgramDatabase(path)) {
        std::fprintf(stderr, "anal_bench: the database cannot be opened\n");
        return 1;
    }
    glngUserId = 1;
    gstrUserName = QStringLiteral("系统管理员");
    auto raw = qbenchdb::OpenBenchDatabase(path);

    const Case cases[] = {
        {"接车业务分析 by month, ten years", "frmAnalAccept", 0, 2, {2015, 1, 1}, {2024, 12, 31}},
        {"接车业务分析 by week, ten years", "frmAnalAccept", 0, 3, {2015, 1, 1}, {2024, 12, 31}},
        {"维修业务分析 by labour item by month, ten years", "frmAnalRepair", 2, 2, {2015, 1, 1}, {2024, 12, 31}},
        {"配件出库分析 by day, thirty days", "frmAnalPartOut", 0, 4, {2024, 11, 1}, {2024, 12, 1}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> widget(common::CreateRegisteredWindow(QString::fromLatin1(c.window), nullptr));
        auto* w = dynamic_cast<reports::frmAnalysis*>(widget.get());
        if (!w) return 1;
        w->show();
        w->dtpBegin->setValue(c.begin);
        w->dtpEnd->setValue(c.end);
        w->optDatePart[c.period]->setValue(true);
        w->cboType->setListIndex(c.category);
        QApplication::processEvents();

        std::int64_t tableRows = 0;
        const auto ours = qbenchdb::TimeRuns(
            [&] {
                w->cmdSearch_Click();
                QApplication::processEvents();
                tableRows = w->m_clsSpread->MaxRows();
            },
            runs);

        const auto st = reports::frmAnalysis::GetStatSql(w->Member(), w->m_sFieldName, w->m_sDatePart,
                                                         c.begin.toString(QStringLiteral("yyyy-MM-dd")),
                                                         c.end.toString(QStringLiteral("yyyy-MM-dd")));
        const QByteArray sql = qdb::TranslateAccessSql(st.sql).toUtf8();
        std::int64_t groups = 0;
        const auto plain = qbenchdb::TimeRuns(
            [&] {
                qbenchdb::RawStatement rs(*raw, sql.constData());
                rs.Bind(1, st.params[0].toText().toUtf8());
                rs.Bind(2, st.params[1].toText().toUtf8());
                groups = 0;
                while (rs.Step()) {
                    for (int i = 0; i < rs.Columns(); ++i) (void)rs.Text(i);
                    ++groups;
                }
            },
            runs);
        std::printf("\n%lld grouped rows, %lld table rows, %d columns\n", static_cast<long long>(groups),
                    static_cast<long long>(tableRows), w->m_clsSpread->MaxCols());
        qbenchdb::PrintComparison(c.label, ours, plain, 2, &met);
    }
    gobjDataAccess = nullptr;
    return met ? 0 : 1;
}
