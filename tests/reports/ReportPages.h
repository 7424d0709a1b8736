#pragma once
// What the report tests read of printing: whether a click opened the
// preview on the grid, and the texts of a page as the preview draws it.

#include "grid/SpreadPages.h"
#include "grid/clsSpread.h"
#include "grid/forms/frmSpdPreview.h"
#include "tests/gridforms/FormFixture.h"
#include "tests/print/FixtureSheet.h"

#include <QPainter>
#include <functional>

namespace qv::test {

// Runs click and closes the preview it opens; true when that preview showed spread.
inline bool PreviewShows(const clsSpread* spread, const std::function<void()>& click) {
    bool previewed = false;
    WhenModal<frmSpdPreview>([&](frmSpdPreview& preview) {
        previewed = preview.m_clsSpdToPreview == spread;
        preview.reject();
    });
    click();
    return previewed;
}

// Every text drawn on the page, joined.
inline QString PageText(grid::SpreadPages& pages, int page = 1) {
    TextRecorder device(pages.paperSize().toSize() / 15);
    QPainter painter(&device);
    painter.scale(1 / 15.0, 1 / 15.0);
    pages.drawPage(painter, page);
    painter.end();
    return device.joined();
}

} // namespace qv::test
