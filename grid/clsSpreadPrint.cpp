// clsSpread: the print job its grid's pages are laid out and printed on.

#include "grid/clsSpread.h"

#include "grid/SpreadPages.h"
#include "grid/vaSpread.h"
#include "platform/print/PrintCodes.h"

#include <QPrinter>

QPrinter& clsSpread::PrintJob() {
    if (!m_printJob) m_printJob = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *m_printJob;
}

void clsSpread::AttachPrinting() {
    PrintJob();
    grid::SpreadPages::Of(spd()).setJob(m_printJob);
}

// What the pages are printed in: the grid's own orientation, else the job's.
std::int32_t clsSpread::PageOrientation() const { return grid::SpreadPages::Of(spd()).EffectiveOrientation(); }

double clsSpread::TopMarginCm() const { return qv::print::HundredthCm(spd().PrintMarginTop()); }
double clsSpread::BottomMarginCm() const { return qv::print::HundredthCm(spd().PrintMarginBottom()); }
double clsSpread::LeftMarginCm() const { return qv::print::HundredthCm(spd().PrintMarginLeft()); }
double clsSpread::RightMarginCm() const { return qv::print::HundredthCm(spd().PrintMarginRight()); }
