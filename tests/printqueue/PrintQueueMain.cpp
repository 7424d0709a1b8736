// The main of the print queue test programs (tests/printqueue): every
// print job goes to the private print server named by QORVANE_CUPS (a CUPS
// socket; scripts/test.sh starts one with a cups-pdf queue as its default
// printer), whose files are in QORVANE_CUPS_PDF. Without that server every
// test fails with the reason: a silent skip would pass what was never
// printed. Listing the tests (the build does it) needs no server.

#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

bool Listing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

int Refuse(const QByteArray& why) {
    std::fprintf(stderr,
                 "PRINT QUEUE TEST NOT RUN: %s\n"
                 "These tests print through a CUPS server with a cups-pdf queue as its default printer: bash "
                 "scripts/test.sh starts one and sets QORVANE_CUPS (its socket) and QORVANE_CUPS_PDF (the folder "
                 "the queue writes to); it needs the packages cups and printer-driver-cups-pdf.\n",
                 why.constData());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (Listing(argc, argv)) return qv::test::RunAllTests(argc, argv);
    const QByteArray server = qgetenv("QORVANE_CUPS");
    if (server.isEmpty()) return Refuse("QORVANE_CUPS is not set.");
    if (!QFileInfo::exists(QString::fromLocal8Bit(server))) return Refuse("no print server socket at " + server + ".");
    if (qEnvironmentVariableIsEmpty("QORVANE_CUPS_PDF")) return Refuse("QORVANE_CUPS_PDF is not set.");
    return qv::test::RunAllTests(argc, argv, server);
}
