#pragma once
// A report layout as declared in code, one file per layout beside its
// window: the report's width in twips, its default font, its page margins
// and its bands in order (a band is also addressed by its 1-based position
// in that order). Each kind of band appears at most once; the page is
// filled report header, page header, details, report footer, with the page
// footer at the bottom of every page.

#include "platform/report/ReportSection.h"

#include <QString>
#include <vector>

namespace qrep {

struct ReportFont {
    QString family;      // as the layout names it (宋体, 黑体): mapped to an installed face when drawn
    double size = 9;     // points
    bool bold = false;
};

struct ReportLayout {
    QString name;        // prtWorkMain
    QString caption;     // caption of the preview window
    int width = 0;       // twips
    ReportFont font;
    std::vector<ReportSection> sections;
    // Page margins in twips, measured from the printable page's edges.
    int leftMargin = 1440;
    int rightMargin = 1440;
    int topMargin = 1440;
    int bottomMargin = 1440;
};

} // namespace qrep
