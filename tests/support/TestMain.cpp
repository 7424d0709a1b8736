// The main of every test program: an offscreen application (see
// RunAllTests for the rest). The real-display tests have their own
// (XDisplayMain.cpp).

#include "tests/support/TestSupport.h"

#include <QByteArray>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return qv::test::RunAllTests(argc, argv);
}
