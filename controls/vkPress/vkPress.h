/*
 * Declares the command-button control object, a ControlObject that answers automation calls
 * through Invoke and GetIDOfName. It loads and saves its stored properties through a property bag,
 * and it owns a Qt surface widget that createSurface makes on demand. The surface hands mouse,
 * keyboard, focus and resize input to the public input methods, with coordinates in surface
 * pixels, and it shows m_image, which the private drawing methods paint. Interaction state (focus,
 * press, hover, the held key and the last pointer position) is kept beside the stored property
 * values, and the private setters handle property puts.
 */
#pragma once
// The owner-drawn push button: five drawing styles, a picture beside the
// caption, a hover picture, sounds on hover and click, a link, and Click.

#include "controls/vkPress/ButtonLayout.h"
#include "controls/vkPress/vkPressTypes.h"
#include "platform/com/ControlObject.h"
#include "platform/com/StdObjects.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace sKEMCommandButton {

// Only declared here, because the header needs just the name to hold a QPointer to it.
class vkPressSurface;

class vkPress final : public qv::com::ControlObject {
public:
    // Explicit, so a ModuleState never turns into a control by implicit conversion.
    explicit vkPress(qv::ModuleState& module);

    // IDispatch
    qv::HRESULT Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                       qv::ExcepInfo* error) override;
    qv::DispId GetIDOfName(const QString& name) override;
    // IControl
    QWidget* createSurface(QWidget* parent) override;
    QWidget* surface() const override;
    void initProperties() override;
    void readProperties(const qv::com::PropertyBag& bag) override;
    void writeProperties(qv::com::PropertyBag& bag) const override;
    void ambientChanged(const QString& name) override;
    QString accessKeys() const override;
    void accessKeyPressed(QChar key) override;

    // Public members.
    void Refresh();
    bool GoToURL();   // false when the desktop refused the link
    static int Truelen(const QString& text);

    // Input from the surface (pixels of the surface).
    void mousePress(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);
    void mouseRelease(int button, int shift, float x, float y);
    void doubleClick();
    void keyDown(int keyCode, int shift);
    void keyPress(int keyAscii);
    void keyUp(int keyCode, int shift);
    void focusChanged(bool in);
    void resized();
    // Returned by const reference, so painting makes no copy; the reference lasts only as long as
    // this object.
    const QImage& image() const { return m_image; }

protected:
    // With a protected destructor, outside code cannot delete a vkPress or place one on the stack,
    // so instances are made with new, as the library's class table does.
    ~vkPress() override;

private:
    using PicturePtr = qv::ComPtr<qv::IPictureObject>;

    void invokeMember(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result);
    void changed(const char* name);
    // The defaulted arguments let an event with no parameters be raised with just its id.
    void raise(qv::DispId id, qv::Args&& args = {});

    // Property lets and sets.
    void setEnabled(bool on);
    void setFontFrom(const QFont& font);
    void adoptFont(const QFont& font);
    void setMousePointer(int shape);
    void setMouseIcon(const QImage& icon);
    void setCaption(const QString& caption);
    void setButtonStyle(int style);
    void setPicture(const PicturePtr& picture);
    void setPictureSize(int size);
    void setBackColor(std::uint32_t color);
    void setForeColor(std::uint32_t color);
    void setDefCurHand(bool on);
    void setTransparentBG(bool on);
    void setAccessKey();
    bool isEnabled() const;
    bool userMode() const;

    // Hover.
    void hoverStart(int shift);
    void overTimerTick();

    // Drawing.
    void clearSurface(QPainter& p, std::uint32_t color);
    void paintBackground(QPainter& p);
    void paintFace(QPainter& p);
    void drawRaisedBorder(QPainter& p);
    void drawSunkenBorder(QPainter& p);
    void drawBevelRaised(QPainter& p, std::uint32_t color, int rings, int step);
    void drawBevelSunken(QPainter& p, std::uint32_t color, int rings, int step);
    void drawDefaultFrame(QPainter& p, std::uint32_t color, int rings, int step);
    void drawXPFace(QPainter& p, int state, bool hovered);
    void makeXPRegion();
    void copyParentBackground(QPainter& p);
    void calcLayout();
    void drawButtonCaption(QPainter& p);
    void drawPicture(QPainter& p);
    void drawBitmapPicture(QPainter& p, const QImage& picture, bool normal, const Rect& place, bool grey);
    void drawIconPicture(QPainter& p, const QImage& picture, bool normal, const Rect& place, bool grey);
    void drawFocusRect();

    // A QPointer turns null when the widget is destroyed, for example by its Qt parent, so it can
    // be tested before each use.
    QPointer<vkPressSurface> m_surface;
    QImage m_image;                // the persistent drawing the surface shows
    // A member timer, so it is stopped and destroyed together with the object.
    QTimer m_overTimer;

    // State.
    int m_isFocused = 0;
    int m_isPressed = 0;
    int m_isHovering = 0;
    int m_keyHeld = 0;
    int m_lastButton = 0;
    int m_lastShift = 0;
    float m_lastX = 0;
    float m_lastY = 0;
    PicturePtr m_currentPicture;
    PicturePtr m_normalPicture;
    PicturePtr m_hoverPicture;
    // Starts at 32 x 32, the same as m_pictureWidth and m_pictureHeight and the size32x32 default
    // of m_pictureSize.
    int m_originalPicSizeW = 32;
    int m_originalPicSizeH = 32;
    int m_surfaceWidth = 0;
    int m_surfaceHeight = 0;
    Rect m_focusRect;
    qv::ComPtr<qv::IFontObject> m_font;   // g_Font
    int m_fontListener = 0;
    ButtonLayout m_layout;
    // m_surfaceForeColor starts equal to the default of m_foreColor, while m_surfaceBackColor
    // starts different from the default of m_backColor.
    std::uint32_t m_surfaceBackColor = 0x80000005u;
    std::uint32_t m_surfaceForeColor = 0x80000012u;
    QChar m_accessKey;

    // Stored properties.
    std::uint32_t m_backColor = 0x8000000Fu;
    std::uint32_t m_foreColor = 0x80000012u;
    bool m_showFocusRect = true;
    QString m_caption;
    // The defaults come from the enumerations in vkPressTypes.h: gbLEFT for the picture position
    // and gbOfficeXP for the style.
    int m_picturePosition = gbLEFT;
    int m_buttonStyle = gbOfficeXP;
    int m_pictureWidth = 32;
    int m_pictureHeight = 32;
    int m_pictureSize = size32x32;
    QImage m_mouseIcon;
    int m_mousePointer = 0;
    QString m_url;
    std::uint32_t m_xpColorPressed = 0x80000014u;
    std::uint32_t m_xpColorHover = 0x80000016u;
    bool m_xpDefaultColors = true;
    QString m_soundOver;
    QString m_soundClick;
    bool m_defCurHand = true;
    bool m_xpShowBorderAlways = false;
    std::uint32_t m_maskColor = 0;
    bool m_transparentBG = false;
    int m_bevel = 1;
    int m_bevelDepth = 8;
};

} // namespace sKEMCommandButton
