#pragma once
// The print preview of every grid that is printed: the grid's pages in the
// preview view, a toolbar grid with next, previous, zoom, print, page
// set-up and close, and the page information. Shown modally by the window
// that prints, which hands over its grid wrapper first; the wrapper stays
// the caller's, only its page settings change here (page set-up).

#include <QDialog>
#include <cstdint>

class clsSpread;
class vaSpread;

namespace qv::print {
class vaSpreadPreview;
}

class frmSpdPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmSpdPreview(QWidget* parent = nullptr);
    ~frmSpdPreview() override;

    // The grid wrapper shown; set before the window is shown.
    clsSpread* m_clsSpdToPreview = nullptr;
    void setClsspdToPreview(clsSpread* spread) { m_clsSpdToPreview = spread; }

    // Applies zoom entry 0..13 of page set-up to the preview view; any
    // other index changes nothing.
    void GetZoom(int nZoomLabel);

    vaSpread* spdToolBar = nullptr;
    qv::print::vaSpreadPreview* sppMain = nullptr;
    clsSpread* toolBar() const { return m_toolBar; }

    // The toolbar's button cells by column.
    void spdToolBar_ButtonClicked(int col, int row, int buttonDown);
    // Links the view to the grid again and shows the page information.
    void Form_Activate();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void ShowPageInfo();
    // The view it opens on: its page readable at once.
    void OpenReadable();

    clsSpread* m_toolBar = nullptr;
    bool m_opened = false;
};
