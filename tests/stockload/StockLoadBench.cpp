// stockload_bench <benchmark database> [runs]: run by
// hand. Imports a workbook of 10,000 part rows as .xlsx and as
// .xls through the import window's run (choosing the workbook, ticking
// every sheet, 执行导入) into a copy of the database, beside the raw way in
// the same run: the same cells read straight with QuaZip or freexl and the
// same lookup and insert per row as prepared engine statements in one
// transaction. The two ways take turns, run by run, so that a machine's
// load as it comes and goes weighs on both alike; each run starts from the
// copy as it was (the rows the run before added are deleted untimed), and
// meets a database the other way's connection has just written, as a
// clerk's run meets one the program has written. Goal: each within 3 x the
// raw way, on a busy machine too. Then a run is cancelled half way to show
// how soon the window answers.
//
// The workbook's make is a make of the database, its four sheets two of
// that make's models and two new ones; one row in ten repeats a part
// number of the database and one in seven has a number as part number.

#include "tests/stockload/StockLoadBenchParts.h"

#include <freexl.h>

using namespace stockload::bench;

namespace {

// The workbook as .xls, and read back the raw way.
bool WriteBenchXls(const QString& path, const std::vector<BenchSheet>& sheets, const QString& scratch)
{
    QJsonArray list;
    for (const BenchSheet& sheet : sheets) {
        QJsonArray rows;
        auto add = [&](const BenchRow& row) {
            QJsonArray cells;
            for (const BenchCell& c : row) cells.append(c.number ? QJsonValue(c.value) : QJsonValue(c.text));
            rows.append(cells);
        };
        add(Heading);
        for (const BenchRow& row : sheet.rows) add(row);
        list.append(QJsonObject{{QStringLiteral("name"), sheet.name}, {QStringLiteral("rows"), rows}});
    }
    QFile json(scratch);
    if (!json.open(QIODevice::WriteOnly)) return false;
    json.write(QJsonDocument(QJsonObject{{QStringLiteral("sheets"), list}}).toJson(QJsonDocument::Compact));
    json.close();
    // The system's interpreter: python3-xlwt is a Debian package.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QORVANE_SOURCE_DIR "/tests/stockload/make_bench_xls.py"),
                                             scratch, path});
    python.waitForFinished(-1);
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        std::fprintf(stderr, "make_bench_xls.py: %s\n", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

std::vector<BenchSheet> RawReadXls(const QString& path)
{
    const void* handle = nullptr;
    freexl_open(QFile::encodeName(path).constData(), &handle);
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    std::vector<BenchSheet> sheets;
    for (unsigned short s = 0; s < count; ++s) {
        BenchSheet& sheet = sheets.emplace_back();
        const char* name = nullptr;
        freexl_get_worksheet_name(handle, s, &name);
        sheet.name = QString::fromUtf8(name);
        freexl_select_active_worksheet(handle, s);
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(handle, &rows, &cols);
        for (unsigned int r = 1; r < rows; ++r) {
            BenchRow& row = sheet.rows.emplace_back();
            for (unsigned short c = 0; c < 5 && c < cols; ++c) {
                FreeXL_CellValue value;
                freexl_get_cell_value(handle, r, c, &value);
                if (value.type == FREEXL_CELL_INT) row[c] = Number(value.value.int_value);
                else if (value.type == FREEXL_CELL_DOUBLE) row[c] = Number(value.value.double_value);
                else if (value.type == FREEXL_CELL_TEXT || value.type == FREEXL_CELL_SST_TEXT)
                    row[c] = Text(QString::fromUtf8(value.value.text_value));
            }
        }
    }
    freexl_close(handle);
    return sheets;
}

} // namespace

int main(int argc, char** argv)
{
    qbenchdb::UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const QString source = args.path;
    const int rowCount = 10000;
    const int runs = args.runs;

    QTemporaryDir scratch;
    const BenchFile file = PrepareBenchFile(scratch, source);
    if (!file.db) return 1;
    const auto& db = file.db;
    const std::int64_t makeId = file.makeId;
    const QString& makeName = file.makeName;
    const std::vector<BenchSheet> cells = MakeCells(*db, static_cast<int>(makeId), rowCount);
    const std::vector<QString> sheetNames = SheetNames(cells);

    // The workbooks, named by the make as the window takes it (trimmed: the
    // blank tells the two files apart in the window's list).
    const QString xlsx = WriteBenchBooks(scratch, makeName, cells);
    const QString folder = QFileInfo(xlsx).path();
    const QString xls = QDir(folder).filePath(makeName + QStringLiteral(" .xls"));
    if (!WriteBenchXls(xls, cells, scratch.filePath(QStringLiteral("cells.json")))) return 1;
    for (const QString& book : {xlsx, xls}) {
        QString reason;
        const auto opened = stockload::Workbook::Open(book, reason);
        if (!opened || opened->SheetCount() != 4) {
            std::fprintf(stderr, "cannot read back %s: %s\n", qPrintable(book), qPrintable(reason));
            return 1;
        }
    }

    qv::test::MessageBoxScript script;
    const auto opened = OpenImportWindow(folder);
    if (!opened) return 1;
    stockload::frmMain& window = *opened;

    const Baseline base = TakeBaseline(*db);
    // The rows a run added, deleted through the connection the next run uses.
    auto undoRaw = [&] { DeleteAdded(*db, base); };
    auto store = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess, vkStore::IID__QoraDataAccess);
    auto undoWindow = [&] {
        for (const auto& [table, id] : WrittenTables(base))
            store->ExecCommand(QStringLiteral("Delete From %1 Where ID>?").arg(QLatin1String(table)), vkStore::WwCmdText,
                               {qv::Variant(static_cast<std::int32_t>(id))});
    };

    std::printf("stockload_bench: %d part rows in 4 sheets, make %s, database %s (%lld parts)\n", rowCount,
                qPrintable(makeName), qPrintable(source), static_cast<long long>(base.part));
    int failures = 0;
    struct Format {
        const char* label;
        QString workbook;
        bool isXlsx;
    };
    const Format formats[] = {{".xlsx: choose the workbook and run", makeName, true},
                              {".xls: choose the workbook and run", makeName + u' ', false}};
    for (const Format& format : formats) {
        int ours = 0, raw = 0;
        std::int64_t oursAdded = 0;
        QByteArray oursParts;
        const QString file = format.isXlsx ? xlsx : xls;
        const auto [viaWindow, viaEngine] = qbenchdb::TimeRunsInTurn(
            [&] { ours = WindowImport(window, format.workbook); }, undoWindow,
            [&] {
                const auto sheets = format.isXlsx ? RawReadXlsx(file, 4) : RawReadXls(file);
                raw = RawImport(*db, makeName, sheets, sheetNames);
            },
            [&] {
                oursAdded = Added(*db, base);   // what the window's run before wrote
                oursParts = WrittenParts(*db, base);
                undoRaw();
            },
            runs);
        const std::int64_t rawAdded = Added(*db, base);
        bool met = true;
        qbenchdb::PrintComparison(format.label, viaWindow, viaEngine, 3, &met);
        std::printf("  parts written: window %d, raw %d\n", ours, raw);
        if (ours != raw || ours != oursAdded || raw != rawAdded || ours == 0) {
            std::fprintf(stderr, "the two ways wrote different parts (%d/%lld, %d/%lld)\n", ours,
                         static_cast<long long>(oursAdded), raw, static_cast<long long>(rawAdded));
            ++failures;
        } else if (oursParts != WrittenParts(*db, base)) {
            std::fprintf(stderr, "the two ways wrote parts that differ in what they hold\n");
            ++failures;
        }
        if (!met) ++failures;
    }

    // The cancel: a click on 取消导入 posted half way through a run, as a
    // user's click arrives, and answered Yes. Rows are counted as the
    // progress bar moves, the event loop's turns by a timer that fires on
    // each.
    undoWindow();
    auto* progress = Child<QProgressBar>(window, "psbMain");
    auto* button = Child<QPushButton>(window, "cmdImport");
    const int half = rowCount / 2;
    int rowsDone = 0, rowsAtClick = -1, rowsAtAnswer = -1;
    int rowsSinceTurn = 0, mostRowsBetweenTurns = 0;
    qint64 nsAtClick = 0, nsAtAnswer = 0;
    QElapsedTimer clock;
    const auto counting = QObject::connect(progress, &QProgressBar::valueChanged, [&](int value) {
        if (value <= 0) return;
        ++rowsDone;
        ++rowsSinceTurn;
        if (rowsAtClick < 0 && rowsDone >= half) {
            rowsAtClick = rowsDone;
            nsAtClick = clock.nsecsElapsed();
            PostClick(button);
        }
    });
    // Runs after the window's own handler: the question has been answered.
    const auto answered = QObject::connect(button, &QPushButton::clicked, [&] {
        if (rowsAtClick < 0 || rowsAtAnswer >= 0) return;
        rowsAtAnswer = rowsDone;
        nsAtAnswer = clock.nsecsElapsed();
    });
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        mostRowsBetweenTurns = std::max(mostRowsBetweenTurns, rowsSinceTurn);
        rowsSinceTurn = 0;
    });
    turns.start(0);
    script.clear();
    script.answer(6);
    clock.start();
    WindowImport(window, makeName);
    const qint64 nsAtEnd = clock.nsecsElapsed();
    turns.stop();
    QObject::disconnect(counting);
    QObject::disconnect(answered);

    const bool asked = script.calls().size() == 1 && script.calls()[0].message == QStringLiteral("是否确定配件导入操作？");
    const std::int64_t left = Added(*db, base);
    const QString status = Child<QLabel>(window, "Panel1")->text();
    std::printf("cancel half way (.xlsx)\n");
    std::printf("  click posted after row %d, answered Yes after row %d, last row run %d\n", rowsAtClick, rowsAtAnswer,
                rowsDone);
    std::printf("  rows run between the click and its question: %d (goal <= 1); after Yes: %d\n",
                rowsAtAnswer - rowsAtClick, rowsDone - rowsAtAnswer);
    std::printf("  click to answer %.2f ms, answer to the run's end (roll-back) %.2f ms, whole cancelled run %.2f ms\n",
                (nsAtAnswer - nsAtClick) / 1e6, (nsAtEnd - nsAtAnswer) / 1e6, nsAtEnd / 1e6);
    std::printf("  most rows between two turns of the event loop: %d; status \"%s\"; parts left behind: %lld\n",
                mostRowsBetweenTurns, qPrintable(status), static_cast<long long>(left));
    if (!asked || rowsAtAnswer < 0 || rowsAtAnswer - rowsAtClick > 1 || rowsDone != rowsAtAnswer
        || mostRowsBetweenTurns > 1 || left != 0 || status != QStringLiteral("配件导入操作取消。")) {
        std::fprintf(stderr, "the window did not answer the cancel within one row\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
