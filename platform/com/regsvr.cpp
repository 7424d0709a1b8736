// regsvr <library>     registers a component library's classes
// regsvr -u <library>  removes them
// The store is the program's own (QSettings "Velmor"/"Qorvane"), or the
// INI file in the folder given with -s <folder>.

#include "platform/com/Registry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: regsvr [-u] [-s <settings folder>] <library>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool unregister = false;
    QString library;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("-u")) unregister = true;
        else if (a == QLatin1String("-s") && !args.isEmpty()) qv::com::SetSettingsDirectory(args.takeFirst());
        else if (a.startsWith(QLatin1Char('-')) || !library.isEmpty()) return Usage();
        else library = a;
    }
    if (library.isEmpty()) return Usage();

    const QString path = QFileInfo(library).absoluteFilePath();
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "regsvr: %s does not exist\n", qPrintable(path));
        return 1;
    }
    const qv::HRESULT hr = unregister ? qv::com::UnregisterLibrary(path) : qv::com::RegisterLibrary(path);
    if (qv::Failed(hr)) {
        std::fprintf(stderr, "regsvr: %s %s failed (0x%08x): %s\n", unregister ? "unregistering" : "registering",
                     qPrintable(path), static_cast<unsigned>(hr), qPrintable(qv::com::LastCreateError()));
        return 1;
    }
    std::printf("regsvr: %s %s\n", unregister ? "unregistered" : "registered", qPrintable(path));
    return 0;
}
