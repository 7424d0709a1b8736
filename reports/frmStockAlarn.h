#pragma once
// 配件库存报醒: the parts of any depot whose stock lies below their
// minimum (first tab) or above their maximum (second tab). The main
// window's flashing alarm label opens it modally; it prints through the
// shared preview and writes nothing. Each list shows its first screenful
// at once and reads the rest in idle time (masterdata/PickListRows.h);
// printing reads it whole first.

#include "platform/ui/TitleStripDialog.h"

#include <memory>

class QLabel;
class QPushButton;
class clsSpread;
class vaSpread;

namespace qv::ctl {
class xpHarloTabProxy;
}

namespace masterdata {
class PickListRows;
}

class frmStockAlarn : public qv::ui::TitleStripDialog {
    Q_OBJECT
public:
    // The two lists: their kind is what LoadAlarmList takes.
    enum ListKind { HighStock = 0, LowStock = 1 };

    explicit frmStockAlarn(QWidget* parent = nullptr);
    ~frmStockAlarn() override;

    void Form_Load();
    // Fills the grid with the list of the kind, and nothing more.
    void LoadAlarmList(int kind);
    void tabMain_TabPressed();
    void cmdPrint_Click();
    // Reads the rest of the shown list now; true once the grid holds it all.
    void ReadAll();
    bool ListComplete() const;

    std::unique_ptr<clsSpread> m_spdList;
    std::unique_ptr<masterdata::PickListRows> m_read;
    qv::ctl::xpHarloTabProxy* tabMain = nullptr;
    vaSpread* spdList = nullptr;
    QPushButton* cmdPrint = nullptr;
    QLabel* Image2 = nullptr;

protected:
    // Wider than drawn, the tabs and the list take the room and the print
    // button stays at the right edge.
    void resizeEvent(QResizeEvent* event) override;
};
