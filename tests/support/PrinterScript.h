#pragma once
// Says, for as long as it lives, whether a printer is installed: the one
// question every print path asks first. Tests run as on a machine with a
// printer (the test main says so), whatever the machine has; a test of the
// no-printer path holds a PrinterScript(false).

#include "platform/print/PageSource.h"

namespace qv::test {

class PrinterScript {
public:
    explicit PrinterScript(bool installed) {
        qv::print::SetPrinterProbe([installed] { return installed; });
    }
    ~PrinterScript() { qv::print::SetPrinterProbe([] { return true; }); }
    PrinterScript(const PrinterScript&) = delete;
    PrinterScript& operator=(const PrinterScript&) = delete;
};

} // namespace qv::test
