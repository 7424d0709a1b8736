#pragma once
// The host side of the tab strip "vkPages.xpHarloTab": typed members over
// its automation interface and a Qt signal per event.

#include "controls/vkPages/mCommonDialog.h"
#include "controls/vkPages/vkPagesTypes.h"
#include "platform/com/ControlHost.h"

#include <QImage>

class QDialog;

namespace qv::ctl {

class xpHarloTabProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    xpHarloTabProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);

    int SelectedTab() const;
    void setSelectedTab(int tab);
    int NumberOfTabs() const;
    int Alignment() const;
    void setAlignment(int alignment);
    int TabHeight() const;
    void setTabHeight(int height);

    QString TabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    bool TabEnabled(int index) const;
    void setTabEnabled(int index, bool on);
    bool AutoSize(int index) const;
    void setAutoSize(int index, bool on);
    int TabWidth(int index) const;
    void setTabWidth(int index, int width);
    QImage TabPicture(int index) const;
    void setTabPicture(int index, const QImage& picture);

    // Colours (&HBBGGRR; system colours are translated when set).
    std::uint32_t color(qv::DispId id) const;
    void setColor(qv::DispId id, std::uint32_t value);

    // Appends a tab; returns its number. An empty caption becomes "Tab<n>".
    int AddTab(int width = 60, const QString& caption = {}, bool enabled = true, bool autoSize = true,
               const QImage& picture = {});
    void DeleteTab();
    void DrawTab();
    int GetTabAccessKey(int key);
    int Truelen(const QString& text);

    // The design page "Tabs" for this strip, unshown; the caller owns it.
    // showOpen stands in for the file dialog (null: the system one).
    QDialog* createTabsPage(QWidget* parent, vkPages::mCommonDialog::ShowOpenFn showOpen = {});

signals:
    void TabPressed(int& previousTab);
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void TabDblClick(int index);
    void DblClick();

private:
    void dispatchEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
