#pragma once
// The tab strip control: a row (or column) of drawn tabs, one selected,
// TabPressed on every selection, scroll boxes when the tabs overflow. It
// draws no pages; the host shows its own page controls on TabPressed.

#include "controls/vkPages/TabLayout.h"
#include "controls/vkPages/cTabs.h"
#include "controls/vkPages/vkPagesTypes.h"
#include "platform/com/ControlObject.h"
#include "platform/com/StdObjects.h"

#include <QImage>
#include <QPointer>
#include <vector>

class QPainter;
class QTimer;

namespace vkPages {

class TabSurface;

class xpHarloTab final : public qv::com::ControlObject {
public:
    explicit xpHarloTab(qv::ModuleState& module);

    // IDispatch
    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;
    // IControl
    void setClientSite(qv::IControlSite* site) override;
    QWidget* createSurface(QWidget* parent) override;
    QWidget* surface() const override;
    void initProperties() override;
    void readProperties(const qv::com::PropertyBag& bag) override;
    void writeProperties(qv::com::PropertyBag& bag) const override;
    QString accessKeys() const override { return m_accessKeys; }
    void accessKeyPressed(QChar key) override;

    // Members (by the names of the automation interface).
    void DrawTab();
    int AddTab(int iTabWidth = 60, QString* sTabText = nullptr, bool bTabEn = true, bool bAutoSize = true,
               const QImage& pTabPicture = {});
    void DeleteTab();
    void setSelectedTab(int n);
    int GetTabAccessKey(int iKey) const;

    // Input from the surface.
    void mousePressed(int button, int shift, double x, double y);
    void mouseReleased(int button, int shift, double x, double y);
    void doubleClicked();
    void keyPressed(int key, bool autoRepeat);
    void keyReleased(int key, bool autoRepeat);
    void focusChanged(bool in);
    void pressLeftUp();
    void pressRightDown();
    void releaseScrollBox();
    void setBoxHot(bool leftBox, bool hot);

    // Paints a scroll box (for its widget).
    QImage scrollBoxImage(bool leftBox) const;
    const QImage& canvas() const { return m_canvas; }
    std::uint32_t backColor() const { return m_backColor; }
    void surfaceGone() { m_surface = nullptr; }

protected:
    ~xpHarloTab() override;

private:
    cTabs& record(const qv::Variant& index);
    void setColor(qv::DispId id, std::uint32_t& field, const qv::Variant& value, const char* name, bool redraw = true);
    void changed(const QString& name);
    void rebuildAccessKeys();
    int tabWidthOf(int i) const;
    int GetAutoWidth(int i) const;
    QFont font() const;
    void setFont(const qv::ComPtr<qv::IFontObject>& font);
    void raise(qv::DispId id, qv::Args& args) { m_events.raise(id, args); }

    // Painting into the canvas.
    void drawSelectedTab(QPainter& p, int i) const;
    void drawUnSelectedTab(QPainter& p, int i) const;
    void drawTabBackground(QPainter& p, int i) const;
    void drawTabContent(QPainter& p, int i) const;
    void placeScrollButtons();
    void scrollStep();

    TabSurface* m_surface = nullptr;   // cleared by the surface when it goes
    QTimer* m_repeat = nullptr;
    int m_repeatDirection = 0;
    QImage m_canvas;
    bool m_loading = false;

    std::vector<cTabs> m_tabs{1};
    int m_numberOfTabs = 0;
    int m_selectedTab = 0;
    std::int16_t m_previousTab = 0;
    TabLayout m_layout;
    int m_tabHeight = 0;
    int m_alignment = tTop;
    std::uint32_t m_backColor = 0;
    std::uint32_t m_backColorScroll = 0;
    std::uint32_t m_foreColor = 0;
    std::uint32_t m_foreColorActive = 0;
    std::uint32_t m_foreColorHot = 0;
    std::uint32_t m_foreColorDisabled = 0;
    std::uint32_t m_frameColor = 0;
    std::uint32_t m_scrollArrowColor = 0;
    std::uint32_t m_maskColor = 0;
    std::uint32_t m_tabHotStripColor = 0;
    qv::ComPtr<qv::IFontObject> m_font;
    int m_fontListener = 0;
    bool m_hasFocus = false;
    bool m_leftHeld = false;
    bool m_leftHot = false;
    bool m_rightHot = false;
    int m_mouseX = 0;
    int m_mouseY = 0;
    QString m_accessKeys;
};

} // namespace vkPages
