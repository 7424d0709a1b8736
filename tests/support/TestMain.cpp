// The main of every test program: an offscreen application, a private
// settings store in a temporary folder, libraries loaded from the build's
// program folder and, for the libraries built only for the tests, from the
// tests' own folder. Every test runs as on a machine with a printer
// installed (PrinterScript says otherwise for a test).

#include "platform/com/Registry.h"
#include "platform/print/PageSource.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qv::com::SetSettingsDirectory(settings.path());
    qv::com::SetLibraryDirectory(QStringLiteral(QORVANE_BIN_DIR));
    qv::com::AddLibraryDirectory(QStringLiteral(QORVANE_TESTS_BIN_DIR));
    qv::print::SetPrinterProbe([] { return true; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
