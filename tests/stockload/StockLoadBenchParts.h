#pragma once
// What the import benchmarks share: the workbook of part rows made from a
// benchmark database's own parts, written as .xlsx; the raw way of reading
// it and writing its parts (engine statements in one transaction); the
// import window's run; and the state of the parts table between runs. Each
// benchmark program includes it once.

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
#include <QFileInfo>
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
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <array>
#include <cstdio>
#include <memory>
#include <utility>

namespace stockload::bench {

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

// The import window's surroundings for a bench run: its settings in the
// scratch folder and its component libraries, then a copy of the bench
// file (the runs write) and the first make that has models. No database:
// it could not be made, said on stderr.
struct BenchFile {
    QString path;
    std::shared_ptr<qdb::Connection> db;
    std::int64_t makeId = 0;
    QString makeName;
};

inline BenchFile PrepareBenchFile(QTemporaryDir& scratch, const QString& source)
{
    qv::com::SetSettingsDirectory(scratch.filePath(QStringLiteral("settings")));
    qv::com::SetLibraryDirectory(QStringLiteral(QORVANE_BIN_DIR));
    qv::com::AddLibraryDirectory(QStringLiteral(QORVANE_TESTS_BIN_DIR));
    for (const char* library : {"vkStore", "vkNotice"}) {
        if (qv::Failed(qv::com::RegisterLibrary(QDir(QStringLiteral(QORVANE_BIN_DIR)).filePath(QLatin1String(library) + QStringLiteral(".so"))))) {
            std::fprintf(stderr, "cannot register %s\n", library);
            return {};
        }
    }
    BenchFile file;
    file.path = qbenchdb::CopyBenchDatabase(scratch, source);
    if (file.path.isEmpty()) return {};
    qdb::SetDatabaseFile(file.path);
    file.db = qbenchdb::OpenBenchDatabase(file.path);
    qbenchdb::RawStatement make(*file.db, "SELECT m.ID, m.strMake FROM tb_sys_make m WHERE EXISTS "
                                          "(SELECT 1 FROM tb_sys_model WHERE sys_make_ID = m.ID) ORDER BY m.ID LIMIT 1");
    if (!make.Step()) {
        std::fprintf(stderr, "the database has no make with models\n");
        return {};
    }
    file.makeId = make.Int(0);
    file.makeName = QString::fromUtf8(make.Text(1));
    return file;
}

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

// The names of the workbook's sheets, in its order.
inline std::vector<QString> SheetNames(const std::vector<BenchSheet>& sheets)
{
    std::vector<QString> names;
    for (const BenchSheet& sheet : sheets) names.push_back(sheet.name);
    return names;
}

// The folder of workbooks the window lists (books in the scratch folder),
// with the cells written in it as .xlsx named by the make; the workbook's
// path.
inline QString WriteBenchBooks(QTemporaryDir& scratch, const QString& makeName, const std::vector<BenchSheet>& cells)
{
    const QString folder = scratch.filePath(QStringLiteral("books"));
    QDir().mkpath(folder);
    const QString xlsx = QDir(folder).filePath(makeName + QStringLiteral(".xlsx"));
    WriteBenchXlsx(xlsx, cells);
    return xlsx;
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

// The import window on the workbooks of `folder`, loaded and shown; null
// when it does not load. The message box script of the run is made first.
inline std::unique_ptr<stockload::frmMain> OpenImportWindow(const QString& folder)
{
    auto window = std::make_unique<stockload::frmMain>(folder);
    if (!window->Form_Load()) return nullptr;
    window->show();
    QCoreApplication::processEvents();
    return window;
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

// The tables a run writes, each with its highest ID before the runs.
inline Baseline TakeBaseline(qdb::Connection& db)
{
    return {MaxId(db, "tb_dict_part"), MaxId(db, "tb_sys_model"), MaxId(db, "tb_sys_make")};
}
inline std::array<std::pair<const char*, std::int64_t>, 3> WrittenTables(const Baseline& base)
{
    return {{{"tb_dict_part", base.part}, {"tb_sys_model", base.model}, {"tb_sys_make", base.make}}};
}

// Deletes the rows a run added, through `db` (the connection the next run
// of the raw way uses).
inline void DeleteAdded(qdb::Connection& db, const Baseline& base)
{
    for (const auto& [table, id] : WrittenTables(base)) {
        qbenchdb::RawStatement st(db, (QByteArray("DELETE FROM ") + table + " WHERE ID > ?").constData());
        st.Bind(1, id);
        st.Step();
    }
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

} // namespace stockload::bench
