#pragma once
// What the program needs of the platform outside its database: the paper
// and orientation of a print job, the two custom papers of the system, the
// operating-system code, and the program's own settings key.
//
// Paper codes are the ones the parameter row stores (lngBillIndex,
// lngReportIndex): the Windows paper numbers (9 A4, 11 A5, ...), and two
// codes of our own for the custom papers. A print job gets its paper and
// orientation set on the job itself; the machine's default printer and its
// settings are never changed.

#include <QPageSize>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

class QPrinter;
class QWidget;

namespace modAPI {

// "报表打印纸" 254.0 × 279.4 mm (reports) and "单据打印纸" 254.0 × 70.0 mm
// (documents): named page sizes that every printer of this platform takes,
// each defined upright (the bill paper 70 wide, 254 high), so that
// landscape puts the long edge across.
inline constexpr std::int32_t PaperCodeReport = 257;
inline constexpr std::int32_t PaperCodeBill = 258;
QPageSize ReportPaper();
QPageSize BillPaper();

// The page size of a stored paper code; an invalid QPageSize for a code
// that names none.
QPageSize PageSizeOfCode(std::int32_t code);

struct Paper {
    QString name;
    std::int32_t code;
};
// The papers of the default printer, each with its code, followed by the
// two custom papers; without a printer the program's named page sizes.
// noPrinter is set when there was no printer to ask.
std::vector<Paper> PrinterPapers(bool* noPrinter = nullptr);

// Aims a print job at the printer that is the default now
// (qv::print::PrinterForPrint), then sets orientation (1 portrait, 2
// landscape) and the paper of a code on it. 1 done; -2 no printer installed
// (after the notice "未找到打印设备…"), and the caller prints nothing; -1
// another error (after its message). An unknown code leaves the job's paper
// as it is. Every print path calls it before it shows or prints anything.
std::int32_t SetPrinterPaper(QPrinter& printer, std::int32_t orientation, std::int32_t paperSize);

// The custom papers exist as named page sizes on this platform, so there
// is nothing to add to a printer: true.
bool CreatePaperForms(QWidget* caller);

// The operating-system code; 7 (not a Windows system) here.
std::int32_t GetOSVersion();

// A value of the program's settings key ("Velmor/Qorvane"; subKey, when not
// empty, is a group below it, "\Group" or "Group"). A stored text that is
// not empty is returned as text, a stored number as its number; otherwise
// the default is stored under the name and returned.
QVariant GetRegSetting(const QString& subKey, const QString& valueName, const QString& defaultValue);

} // namespace modAPI
