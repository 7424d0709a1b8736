// stockload_run <database> <workbook>: the import window's whole run on one
// workbook in a process of its own, for a test that bounds its memory and
// by hand for the window's peak memory:
//   /usr/bin/time -v build/tests-bin/stockload_run <copy of a database> <workbook>
// Offscreen, as the clerk would: the workbook's folder is the window's, the
// workbook chosen by its name (its make), every sheet ticked, 执行导入. The
// database is written: give it a copy. Prints the status bar, the number
// of log lines, the process's peak resident memory (VmHWM) and how much of
// it the run took beyond the window shown on its database; ends 0 when the
// run completed without a message box, 1 otherwise. With STOCKLOAD_RUN_LOG
// set it prints the log's lines and then the parts stored, one a line.

#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tools/stockload/frmMain.h"

#include "grid/vaSpread.h"
#include "platform/com/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A figure of the process's status in kilobytes ("VmHWM", the peak resident
// memory so far; "VmData", its data and private writable mappings), -1 when unknown.
long StatusKb(const char* figure)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray name = QByteArray(figure) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

template <class T> T* Child(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QLatin1String(name));
    if (!child) std::fprintf(stderr, "stockload_run: the window has no %s\n", name);
    return child;
}

int Run(const QString& database, const QString& workbook)
{
    QTemporaryDir settings;
    qv::com::SetSettingsDirectory(settings.path());
    qv::com::SetLibraryDirectory(qv::test::ProgramDir());
    qv::com::AddLibraryDirectory(qv::test::TestLibraryDir());
    for (const char* library : {"vkStore", "vkNotice"}) {
        if (qv::Failed(qv::com::RegisterLibrary(QDir(qv::test::ProgramDir()).filePath(QLatin1String(library) + QStringLiteral(".so"))))) {
            std::fprintf(stderr, "stockload_run: cannot register %s\n", library);
            return 1;
        }
    }
    qdb::SetDatabaseFile(database);
    qv::test::MessageBoxScript script;
    const QFileInfo file(workbook);
    stockload::frmMain window(file.absolutePath());
    if (!window.Form_Load()) return 1;
    window.show();
    QCoreApplication::processEvents();

    // What the window holds once shown on its database: the run's memory is
    // what its peak holds beyond it.
    const long shownKb = StatusKb("VmRSS");

    auto* files = Child<QComboBox>(window, "cboFiles");
    auto* grid = Child<vaSpread>(window, "spdModel");
    auto* import = Child<QPushButton>(window, "cmdImport");
    auto* log = Child<QListWidget>(window, "lstInfo");
    auto* status = Child<QLabel>(window, "Panel1");
    auto* total = Child<QLabel>(window, "Panel2");
    if (!files || !grid || !import || !log || !status || !total) return 1;
    const int index = files->findText(file.completeBaseName());
    if (index < 0) {
        std::fprintf(stderr, "stockload_run: the window does not list %s\n", qPrintable(file.completeBaseName()));
        return 1;
    }
    files->setCurrentIndex(index);
    emit files->activated(index);
    for (int row = 1; row <= grid->MaxRows(); ++row) grid->model().setText(row, 3, QStringLiteral("1"));
    import->click();

    const long peakKb = StatusKb("VmHWM");
    std::printf("%s %s %d log lines, peak resident %ld KB, the run %ld KB of it\n", qPrintable(status->text()),
                qPrintable(total->text()), log->count(), peakKb, peakKb - shownKb);
    if (qEnvironmentVariableIsSet("STOCKLOAD_RUN_LOG"))
        for (int i = 0; i < log->count(); ++i) std::printf("  %s\n", qPrintable(log->item(i)->text()));
    if (qEnvironmentVariableIsSet("STOCKLOAD_RUN_LOG")) {
        auto db = qdb::Connection::Open(database, qdb::DatabaseKey());
        for (auto rs = db->Query(QStringLiteral("Select strCode,strName,curPrice,strUnit,strProducer,strModel,curValuPric From tb_dict_part Order By ID"), qdb::RecordsetKind::ForwardReadOnly); !rs->Eof(); rs->MoveNext()) {
            QStringList f;
            for (int i = 0; i < 7; ++i) f << rs->Value(i).toTextOrEmpty();
            std::printf("  | %s\n", qPrintable(f.join(QStringLiteral(" | "))));
        }
    }
    for (const auto& call : script.calls())
        std::fprintf(stderr, "stockload_run: a message box: %s\n", qPrintable(call.message));
    return script.calls().empty() && status->text() == QStringLiteral("配件导入完成。") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: stockload_run <database> <workbook>\n");
        return 2;
    }
    return Run(args[1], args[2]);
}
