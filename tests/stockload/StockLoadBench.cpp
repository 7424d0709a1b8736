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

#include "tests/stockload/XlsxWriter.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tools/benchdb/BenchProgram.h"
#include "tools/benchdb/BenchSupport.h"
#include "tools/stockload/Workbook.h"
#include "tools/stockload/frmMain.h"

#include "common/modMiniTools.h"
#include "grid/vaSpread.h"
#include "platform/com/Registry.h"
#include "platform/value/ValueRules.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <array>
#include <cstdio>

namespace {

using namespace stockload::test;

const QString Generated = QStringLiteral("导入生成");

// ---- the workbook's cells -------------------------------------------------

struct BenchCell {
    bool number = false;
    double value = 0;
    QString text;
};
using BenchRow = std::array<BenchCell, 5>;
struct BenchSheet {
    QString name;
    std::vector<BenchRow> rows;   // part rows, below the heading
};

BenchCell Text(const QString& text) { return {false, 0, text}; }
BenchCell Number(double value) { return {true, value, {}}; }

std::vector<BenchSheet> MakeCells(qdb::Connection& db, int makeId, int rows)
{
    std::vector<BenchSheet> sheets;
    {
        qbenchdb::RawStatement models(db, "SELECT strModel FROM tb_sys_model WHERE sys_make_ID = ? ORDER BY ID LIMIT 2");
        models.Bind(1, std::int64_t(makeId));
        while (models.Step()) sheets.push_back({QString::fromUtf8(models.Text(0)), {}});
    }
    for (int i = 1; sheets.size() < 4; ++i) sheets.push_back({QStringLiteral("基准车型%1").arg(i), {}});

    struct Known {
        QString code, name, unit, producer;
    };
    std::vector<Known> known;
    qbenchdb::RawStatement parts(db, "SELECT strCode, strName, strUnit, strProducer FROM tb_dict_part ORDER BY ID");
    while (parts.Step())
        known.push_back({QString::fromUtf8(parts.Text(0)), QString::fromUtf8(parts.Text(1)),
                         QString::fromUtf8(parts.Text(2)), QString::fromUtf8(parts.Text(3))});
    if (known.empty()) throw std::runtime_error("the database has no parts");

    for (int i = 0; i < rows; ++i) {
        const Known& like = known[static_cast<std::size_t>(i) % known.size()];
        BenchRow row;
        if (i % 10 == 0) row[0] = Text(like.code);
        else if (i % 7 == 0) row[0] = Number(9000000 + i);
        else row[0] = Text(QStringLiteral("BK-%1").arg(i, 6, 10, QLatin1Char('0')));
        row[1] = Text(like.name + QString::number(i % 97));
        row[2] = Number((i % 5000) * 1.25 + 0.5);
        row[3] = Text(like.unit.isEmpty() ? QStringLiteral("个") : like.unit);
        row[4] = Text(like.producer.isEmpty() ? QStringLiteral("天津") : like.producer);
        sheets[static_cast<std::size_t>(i) % sheets.size()].rows.push_back(row);
    }
    return sheets;
}

const BenchRow Heading = {Text(QStringLiteral("配件号")), Text(QStringLiteral("名称")), Text(QStringLiteral("价格")),
                          Text(QStringLiteral("单位")), Text(QStringLiteral("产地"))};

void WriteBenchXlsx(const QString& path, const std::vector<BenchSheet>& sheets)
{
    std::vector<XSheet> book;
    for (const BenchSheet& sheet : sheets) {
        std::vector<std::vector<XCell>> rows;
        auto add = [&](const BenchRow& row) {
            std::vector<XCell>& cells = rows.emplace_back();
            for (const BenchCell& c : row) cells.push_back(c.number ? N(QString::number(c.value, 'g', 17)) : S(c.text));
        };
        add(Heading);
        for (const BenchRow& row : sheet.rows) add(row);
        book.emplace_back(sheet.name, std::move(rows));
    }
    WriteXlsx(path, book);
}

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

// ---- the raw way ------------------------------------------------------------

std::vector<BenchSheet> RawReadXlsx(const QString& path, int sheetCount)
{
    QuaZip zip(path);
    zip.open(QuaZip::mdUnzip);
    std::vector<QString> strings;
    {
        zip.setCurrentFile(QStringLiteral("xl/sharedStrings.xml"));
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                strings.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    // The bench's own package: sheet i of the workbook is part sheet<count - i>.
    std::vector<BenchSheet> sheets;
    for (int i = 0; i < sheetCount; ++i) {
        BenchSheet& sheet = sheets.emplace_back();
        zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetCount - i));
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != QLatin1String("c")) continue;
            const auto attributes = xml.attributes();
            const QStringView ref = attributes.value(QLatin1String("r"));
            const int col = ref[0].unicode() - 'A';
            const int row = ref.mid(1).toInt();
            const bool shared = attributes.value(QLatin1String("t")) == QLatin1String("s");
            const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (row < 2 || col > 4) continue;
            if (static_cast<int>(sheet.rows.size()) < row - 1) sheet.rows.resize(static_cast<std::size_t>(row - 1));
            sheet.rows[static_cast<std::size_t>(row - 2)][static_cast<std::size_t>(col)] =
                shared ? Text(strings[value.toUInt()]) : Number(value.toDouble());
        }
    }
    return sheets;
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

QString CellText(const BenchCell& cell)
{
    if (cell.number) return stockload::NumberText(cell.value);
    return cell.text.isEmpty() ? Generated : cell.text;
}

// The lookups and inserts of a run as engine statements in one
// transaction; the parts written.
int RawImport(qdb::Connection& db, const QString& makeName, const std::vector<BenchSheet>& sheets,
              const std::vector<QString>& sheetNames)
{
    qbenchdb::RawStatement(db, "BEGIN").Step();
    const QByteArray make = makeName.toUtf8();
    std::int64_t makeId = 0;
    {
        qbenchdb::RawStatement find(db, "SELECT ID FROM tb_sys_make WHERE strMake = ?");
        find.Bind(1, make);
        if (find.Step()) makeId = find.Int(0);
    }
    const QByteArray today = qv::DateText(modMiniTools::Today()).toUtf8();
    qbenchdb::RawStatement findModel(db, "SELECT ID FROM tb_sys_model WHERE strModel = ? AND sys_make_ID = ?");
    qbenchdb::RawStatement addModel(db, "INSERT INTO tb_sys_model (strCode, strModel, sys_make_ID, strRemark, dtmCrtDate) "
                                        "VALUES ('导入生成', ?, ?, '请修改车型编码以规范数据', ?)");
    qbenchdb::RawStatement findPart(db, "SELECT ID FROM tb_dict_part WHERE strCode <> '导入生成' AND strCode = ?");
    qbenchdb::RawStatement addPart(db, "INSERT INTO tb_dict_part (strCode, strName, sys_partType_ID, sys_model_ID, strModel, "
                                       "sys_Make_ID, strMake, strAbbr, strUnit, curPrice, strProducer, dtmCrtDate, curValuPric, "
                                       "lngCrtID, lngModId) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)");
    int written = 0;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const QByteArray model = sheetNames[s].toUtf8();
        findModel.Reset();
        findModel.Bind(1, model);
        findModel.Bind(2, makeId);
        std::int64_t modelId = 0;
        if (findModel.Step()) {
            modelId = findModel.Int(0);
        } else {
            addModel.Reset();
            addModel.Bind(1, model);
            addModel.Bind(2, makeId);
            addModel.Bind(3, today);
            addModel.Step();
            modelId = sqlite3_last_insert_rowid(db.handle());
        }
        for (const BenchRow& row : sheets[s].rows) {
            const QByteArray code = (row[0].number ? CellText(row[0]) : CellText(row[0]).trimmed()).toUtf8();
            const QString name = CellText(row[1]);
            QString spelled = name;   // the initials are read off a copy: they empty the text they are given
            const QByteArray abbr = modMiniTools::PinyinInitials(spelled).toUtf8();
            findPart.Reset();
            findPart.Bind(1, code);
            if (findPart.Step()) continue;
            addPart.Reset();
            addPart.Bind(1, code);
            addPart.Bind(2, name.toUtf8());
            addPart.Bind(3, modelId);
            addPart.Bind(4, model);
            addPart.Bind(5, makeId);
            addPart.Bind(6, make);
            addPart.Bind(7, abbr);
            addPart.Bind(8, CellText(row[3]).toUtf8());
            addPart.Bind(9, row[2].value);
            addPart.Bind(10, CellText(row[4]).toUtf8());
            addPart.Bind(11, today);
            addPart.Bind(12, row[2].value);
            addPart.Step();
            ++written;
        }
    }
    qbenchdb::RawStatement(db, "COMMIT").Step();
    return written;
}

// ---- the window's way -------------------------------------------------------

template <class T> T* Child(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QLatin1String(name));
    if (!child) throw std::runtime_error(std::string("no child ") + name);
    return child;
}

// Chooses the workbook, ticks every sheet and runs the import; the parts
// written, as the status bar says.
int WindowImport(stockload::frmMain& window, const QString& workbook)
{
    auto* files = Child<QComboBox>(window, "cboFiles");
    const int index = files->findText(workbook);
    files->setCurrentIndex(index);
    emit files->activated(index);
    auto& grid = *Child<vaSpread>(window, "spdModel");
    for (int row = 1; row <= grid.MaxRows(); ++row) grid.model().setText(row, 3, QStringLiteral("1"));
    Child<QPushButton>(window, "cmdImport")->click();
    const QString total = Child<QLabel>(window, "Panel2")->text();
    return total.mid(7, total.size() - 9).toInt();   // 共导入配件信息<n>条。
}

// Posts a click on the button, as the user's click arrives: it waits for
// the next turn of the event loop.
void PostClick(QWidget* button)
{
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// ---- the table's state --------------------------------------------------------

struct Baseline {
    std::int64_t part = 0, model = 0, make = 0;
};

std::int64_t MaxId(qdb::Connection& db, const char* table)
{
    qbenchdb::RawStatement st(db, (QByteArray("SELECT coalesce(max(ID), 0) FROM ") + table).constData());
    st.Step();
    return st.Int(0);
}

std::int64_t Added(qdb::Connection& db, const Baseline& base)
{
    qbenchdb::RawStatement st(db, "SELECT count(*) FROM tb_dict_part WHERE ID > ?");
    st.Bind(1, base.part);
    st.Step();
    return st.Int(0);
}

// What the parts a run wrote hold, in the order written: every field but
// the part's and its model's IDs (each run adds its models anew), prices
// as amounts.
QByteArray WrittenParts(qdb::Connection& db, const Baseline& base)
{
    qbenchdb::RawStatement st(db, "SELECT strCode, strName, strAbbr, sys_partType_ID, sys_Make_ID, strMake, strModel, "
                                  "strUnit, strProducer, printf('%.4f', curPrice), printf('%.4f', curValuPric), "
                                  "dtmCrtDate, lngCrtID, lngModID FROM tb_dict_part WHERE ID > ? ORDER BY ID");
    st.Bind(1, base.part);
    QCryptographicHash parts(QCryptographicHash::Sha256);
    while (st.Step()) {
        for (int col = 0; col < 14; ++col) {
            const char* field = st.Text(col);   // null for a null field
            parts.addData(field ? QByteArrayView(field) : QByteArrayView("\0", 1));
            parts.addData(QByteArrayView("\x1f", 1));
        }
        parts.addData(QByteArrayView("\n", 1));
    }
    return parts.result();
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
    qv::com::SetSettingsDirectory(scratch.filePath(QStringLiteral("settings")));
    qv::com::SetLibraryDirectory(QStringLiteral(QORVANE_BIN_DIR));
    qv::com::AddLibraryDirectory(QStringLiteral(QORVANE_TESTS_BIN_DIR));
    for (const char* library : {"vkStore", "vkNotice"}) {
        if (qv::Failed(qv::com::RegisterLibrary(QDir(QStringLiteral(QORVANE_BIN_DIR)).filePath(QLatin1String(library) + QStringLiteral(".so"))))) {
            std::fprintf(stderr, "cannot register %s\n", library);
            return 1;
        }
    }
    // The runs write: they go to a copy.
    const QString path = qbenchdb::CopyBenchDatabase(scratch, source);
    if (path.isEmpty()) return 1;
    qdb::SetDatabaseFile(path);
    const auto db = qbenchdb::OpenBenchDatabase(path);

    QString makeName;
    std::int64_t makeId = 0;
    {
        qbenchdb::RawStatement make(*db, "SELECT m.ID, m.strMake FROM tb_sys_make m WHERE EXISTS "
                                    "(SELECT 1 FROM tb_sys_model WHERE sys_make_ID = m.ID) ORDER BY m.ID LIMIT 1");
        if (!make.Step()) {
            std::fprintf(stderr, "the database has no make with models\n");
            return 1;
        }
        makeId = make.Int(0);
        makeName = QString::fromUtf8(make.Text(1));
    }
    const std::vector<BenchSheet> cells = MakeCells(*db, static_cast<int>(makeId), rowCount);
    std::vector<QString> sheetNames;
    for (const BenchSheet& sheet : cells) sheetNames.push_back(sheet.name);

    // The workbooks, named by the make as the window takes it (trimmed: the
    // blank tells the two files apart in the window's list).
    const QString folder = scratch.filePath(QStringLiteral("books"));
    QDir().mkpath(folder);
    const QString xlsx = QDir(folder).filePath(makeName + QStringLiteral(".xlsx"));
    const QString xls = QDir(folder).filePath(makeName + QStringLiteral(" .xls"));
    WriteBenchXlsx(xlsx, cells);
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
    stockload::frmMain window(folder);
    if (!window.Form_Load()) return 1;
    window.show();
    QCoreApplication::processEvents();

    const Baseline base{MaxId(*db, "tb_dict_part"), MaxId(*db, "tb_sys_model"), MaxId(*db, "tb_sys_make")};
    const std::pair<const char*, std::int64_t> written[] = {
        {"tb_dict_part", base.part}, {"tb_sys_model", base.model}, {"tb_sys_make", base.make}};
    // The rows a run added, deleted through the connection the next run uses.
    auto undoRaw = [&] {
        for (const auto& [table, id] : written) {
            qbenchdb::RawStatement st(*db, (QByteArray("DELETE FROM ") + table + " WHERE ID > ?").constData());
            st.Bind(1, id);
            st.Step();
        }
    };
    auto store = qv::com::Create<vkStore::_QoraDataAccess>(vkStore::CLSID_QoraDataAccess, vkStore::IID__QoraDataAccess);
    auto undoWindow = [&] {
        for (const auto& [table, id] : written)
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
