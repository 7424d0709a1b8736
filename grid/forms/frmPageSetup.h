#pragma once
// Page set-up of the preview: the previewed grid's margins in centimetres
// and its orientation, and the zoom of the preview. "确定(&O)" writes them;
// "关闭(&C)" leaves everything as it was; any way of closing asks first
// whether to write entries changed.

#include "platform/ui/TitleStripDialog.h"

#include <QStringList>
#include <array>

class QGroupBox;
class QLineEdit;
class frmSpdPreview;

namespace qv::ctl {
class XPOptionProxy;
class uComboBoxProxy;
class vkPressProxy;
} // namespace qv::ctl

class frmPageSetup : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    // Over the preview, or over the print dialog that opens it.
    explicit frmPageSetup(frmSpdPreview& preview, QWidget* parent = nullptr);

    QGroupBox* famOrientation = nullptr;
    QGroupBox* famMargin = nullptr;
    QGroupBox* famZoom = nullptr;
    std::array<qv::ctl::XPOptionProxy*, 2> optPorientation{};
    // 0 left, 1 right, 2 top, 3 bottom: masked "#.##".
    std::array<QLineEdit*, 4> txtPageMargin{};
    qv::ctl::uComboBoxProxy* cboZoom = nullptr;
    std::array<qv::ctl::vkPressProxy*, 2> cmdWork{};

    void cmdWork_Click(int index);
    // Every way of closing asks first about entries changed and not written.
    void reject() override;

private:
    void Form_Load();
    // The margins, the orientation and the zoom as the dialog holds them.
    QStringList Entries() const;
    // The entries into the previewed grid and the preview's zoom.
    void Write();

    frmSpdPreview& m_preview;
    // The entries as loaded or last written.
    QStringList m_asLoaded;
};
