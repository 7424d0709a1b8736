// Benchmark of the parts import's workbook reading, run by hand (not a test):
//   build/bin/workbook_bench <benchmark database> [runs]
// Writes a full .xlsx sheet (the heading and 1,048,575 part rows down to the
// format's last row, texts as shared strings as spreadsheet programs write
// them) into a temporary folder, then opens it as the import window does
// and reads every part row through the import's reading path, each in a
// fresh child process of this program that reports its time and its peak
// memory (VmHWM). The database is only checked, never read or written.
// Goals: the peak of each well below the 715 MB one opening took when every
// cell was held; reading all rows adds no more than a bounded amount over
// opening (the rows are not held, only the shared strings are); the times
// printed, opening within the 23.7 s it took then. The time is the best of
// the runs (at most three: a run reads a million rows), the peak the
// largest.

#include "tools/benchdb/BenchForm.h"
#include "tools/stockload/Workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

constexpr int PartRows = stockload::Workbook::XlsxRows - 1;
// The texts of a row: its part number and name are its own, the units and
// producers a few shared by all.
const char* const Units[] = {"个", "套", "只", "件"};
const char* const Producers[] = {"天津", "广州", "长春", "上海", "武汉"};

bool AddPart(QuaZip& zip, const QString& name, const std::function<void(QuaZipFile&)>& write)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name))) return false;
    write(file);
    file.close();
    return file.getZipError() == 0;
}

// The workbook, written part by part in blocks: it is never held whole.
bool WriteFullSheet(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) return false;
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const qint64 fixed = 2 * qint64(PartRows);   // the first shared string of the units
    bool ok = AddPart(zip, QStringLiteral("[Content_Types].xml"), [](QuaZipFile& f) {
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    });
    ok = ok && AddPart(zip, QStringLiteral("_rels/.rels"), [&](QuaZipFile& f) {
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\""
                + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    });
    ok = ok && AddPart(zip, QStringLiteral("xl/workbook.xml"), [&](QuaZipFile& f) {
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel
                + "\"><sheets><sheet name=\"" + QByteArray("满表车型") + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    });
    ok = ok && AddPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QuaZipFile& f) {
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\""
                + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
                + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    });
    ok = ok && AddPart(zip, QStringLiteral("xl/sharedStrings.xml"), [&](QuaZipFile& f) {
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + main + "\">");
        QByteArray block;
        for (int i = 0; i < PartRows; ++i) {
            block += "<si><t>BK-" + QByteArray::number(i).rightJustified(7, '0') + "</t></si><si><t>"
                + QByteArray("机油滤清器") + QByteArray::number(i) + "</t></si>";
            if (block.size() > (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        for (const char* unit : Units) block += QByteArray("<si><t>") + unit + "</t></si>";
        for (const char* producer : Producers) block += QByteArray("<si><t>") + producer + "</t></si>";
        f.write(block + "</sst>");
    });
    ok = ok && AddPart(zip, QStringLiteral("xl/worksheets/sheet1.xml"), [&](QuaZipFile& f) {
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + main + "\"><sheetData>"
                "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>配件号</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>"
                "名称</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>价格</t></is></c></row>");
        QByteArray block;
        for (int i = 0; i < PartRows; ++i) {
            const QByteArray r = QByteArray::number(i + 2);
            block += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + QByteArray::number(2 * qint64(i))
                + "</v></c><c r=\"B" + r + "\" t=\"s\"><v>" + QByteArray::number(2 * qint64(i) + 1) + "</v></c><c r=\"C" + r
                + "\"><v>" + QByteArray::number((i % 5000) * 1.25 + 0.5) + "</v></c><c r=\"D" + r + "\" t=\"s\"><v>"
                + QByteArray::number(fixed + i % 4) + "</v></c><c r=\"E" + r + "\" t=\"s\"><v>"
                + QByteArray::number(fixed + 4 + i % 5) + "</v></c></row>";
            if (block.size() > (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block + "</sheetData></worksheet>");
    });
    zip.close();
    return ok && zip.getZipError() == 0;
}

// The process's peak resident memory so far, in kilobytes.
long PeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The child: one phase on the workbook, its figures on one line
// ("<ms> <peak KB> <rows>"). open: as the window opens a workbook; read:
// opened, then every part row read as the import reads it.
int RunPhase(const QString& phase, const QString& path)
{
    stockload::Workbook::Options options;
    options.firstRow = 2;
    options.lastCol = 5;
    QElapsedTimer timer;
    timer.start();
    QString reason;
    const auto book = stockload::Workbook::Open(path, reason, options);
    if (!book) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(reason));
        return 1;
    }
    qint64 ms = timer.elapsed();
    int rows = book->RowCount(0);
    if (phase == QLatin1String("read")) {
        timer.start();
        rows = 0;
        qsizetype characters = 0;
        const bool read = book->ReadRows(0, reason, [&](int, const stockload::WorkbookRow& cells) {
            ++rows;
            for (const stockload::WorkbookCell& cell : cells) characters += cell.Text().size();
            return true;
        });
        ms = timer.elapsed();
        if (!read || characters == 0) {
            std::fprintf(stderr, "cannot read the rows: %s\n", qPrintable(reason));
            return 1;
        }
    }
    std::printf("%lld %ld %d\n", static_cast<long long>(ms), PeakKb(), rows);
    return 0;
}

struct Figures {
    double ms = 1e300;   // the best
    double peakMb = 0;   // the largest
    bool ok = true;
};

Figures Measure(const QString& phase, const QString& path, int runs)
{
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--phase"), phase, path});
        child.waitForFinished(-1);
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || out.size() != 3
            || out[2].toInt() != PartRows) {
            std::fprintf(stderr, "%s: the child failed: %s\n", qPrintable(phase), child.readAllStandardError().constData());
            figures.ok = false;
            return figures;
        }
        figures.ms = std::min(figures.ms, out[0].toDouble());
        figures.peakMb = std::max(figures.peakMb, out[1].toDouble() / 1024);
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--phase") == 0)
        return RunPhase(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    qbenchdb::BenchArgs args;
    if (!qbenchdb::ReadBenchArgs(argc, argv, args)) return 2;
    const int runs = std::min(args.runs, 3);

    QTemporaryDir scratch;
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("满表.xlsx"));
    QElapsedTimer timer;
    timer.start();
    if (!scratch.isValid() || !WriteFullSheet(path)) {
        std::fprintf(stderr, "cannot write the workbook %s\n", qPrintable(path));
        return 2;
    }
    std::printf("workbook_bench: one sheet of %d part rows (%.1f MB written in %.1f s), best of %d runs\n", PartRows,
                QFileInfo(path).size() / 1048576.0, timer.elapsed() / 1000.0, runs);
    std::fflush(stdout);

    const Figures opened = Measure(QStringLiteral("open"), path, runs);
    const Figures read = Measure(QStringLiteral("read"), path, runs);
    if (!opened.ok || !read.ok) return 2;
    bool met = true;
    met &= qbenchdb::PrintResult(QStringLiteral("full sheet: open as the window does (time)"), opened.ms, "ms", 23700);
    met &= qbenchdb::PrintResult(QStringLiteral("full sheet: open (peak memory)"), opened.peakMb, "MB", 256);
    qbenchdb::PrintFigure(QStringLiteral("full sheet: read every part row as the import does (time)"), read.ms, "ms");
    met &= qbenchdb::PrintResult(QStringLiteral("full sheet: open and read every part row (peak memory)"), read.peakMb, "MB",
                                 256);
    met &= qbenchdb::PrintResult(QStringLiteral("full sheet: peak memory reading the rows adds to opening"),
                                 read.peakMb - opened.peakMb, "MB", 16);
    return met ? 0 : 1;
}
