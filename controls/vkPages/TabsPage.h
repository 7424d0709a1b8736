#pragma once
// The design page "Tabs": edits the tabs of a placed tab strip one at a
// time (caption, width, enabled, automatic width, picture), adds and
// deletes tabs. It speaks to the strip only through its automation members.

#include "controls/vkPages/mCommonDialog.h"
#include "platform/com/Dispatch.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace vkPages {

class TabsPage final : public QDialog {
public:
    TabsPage(QWidget* parent, mCommonDialog::ShowOpenFn showOpen);

    // The edited control changed (the first of the selected controls).
    void SelectionChanged(qv::IDispatch* control);
    // Writes the shown tab's fields into the control; false (nothing
    // written) when the width is no number.
    bool ApplyChanges();
    bool Changed() const { return m_changed; }

private:
    void scrollChanged(int v);
    void fill(int v);
    void addTab();
    void deleteTab();
    void loadPicture();
    void clearPicture();
    void showPicture(const QImage& picture);
    void markChanged() { if (!m_filling) m_changed = true; }

    qv::ComPtr<qv::IDispatch> m_control;
    mCommonDialog::ShowOpenFn m_showOpen;
    int m_shown = 0;
    QString m_fileName;
    QImage m_picture;
    bool m_changed = false;
    bool m_filling = false;

    QLineEdit* m_txtIndex;
    QScrollBar* m_hsb;
    QLineEdit* m_txt[3];
    QCheckBox* m_chkTabEn;
    QCheckBox* m_chkAuto;
    QLabel* m_picTab;
    QPushButton* m_cmdOpenDlg;
    QPushButton* m_cmdDel;
    QPushButton* m_cmdAddTab;
    QPushButton* m_cmdDelete;
};

} // namespace vkPages
