#pragma once
// One tab of the strip: its caption, size, picture and switches, and
// where the last layout put it.

#include <QImage>
#include <QString>

namespace vkPages {

struct cTabs {
    QString TabCaption;
    int TabLeft = 0;
    int TabTop = 0;
    int TabWidth = 0;
    int TabHeight = 0;
    QImage TabPicture;   // null: none
    bool TabEn = false;
    bool TabAutoSize = false;
    QString TabToolTip;   // kept, never shown

    const QImage& TabIcon() const { return TabPicture; }
    void setTabIcon(const QImage& picture) { TabPicture = picture; }
};

} // namespace vkPages
