/*
 * Declares the typed face of the hosted command button: properties as getter and setter pairs over
 * automation ids, three methods, and one Qt signal per control event, fed by the private onEvent.
 */
#pragma once
// The command button (sKEMCommandButton.vkPress) as the windows use it.

#include "controls/vkPress/vkPressTypes.h"
#include "platform/com/ControlHost.h"

#include <QFont>
#include <QImage>
#include <cstdint>

namespace qv::ctl {

class vkPressProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    vkPressProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);

    bool Enabled() const;
    void setEnabled(bool on);
    QString Caption() const;
    void setCaption(const QString& caption);
    int ButtonStyle() const;                    // sKEMCommandButton::XBButtonStyle
    void setButtonStyle(int style);
    int PicturePosition() const;                // sKEMCommandButton::XBPicturePosition
    void setPicturePosition(int position);
    QImage Picture() const;                     // null: none
    void setPicture(const QImage& picture);
    // Write-only: the hover picture has no matching getter.
    void setPictureHover(const QImage& picture);
    int PictureSize() const;                    // sKEMCommandButton::XBPictureSize
    void setPictureSize(int size);
    // PictureWidth and PictureHeight are read-only; they have no setters.
    int PictureWidth() const;
    int PictureHeight() const;
    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t color);
    QFont Font() const;
    void setFont(const QFont& font);
    QString URL() const;
    void setURL(const QString& url);
    QString SoundOver() const;
    void setSoundOver(const QString& path);
    QString SoundClick() const;
    void setSoundClick(const QString& path);
    void Refresh();
    void GoToURL();
    int Truelen(const QString& text);

signals:
    // Emitted on the control's Click event; when the caption is an ellipsis, a lookup watch is
    // held for the duration of the emit.
    void Click();
    void MouseIn(int shift);
    void MouseOut(int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);

private:
    // Receives each event the control raises, by id with its arguments, and re-emits the known
    // ones as the signals above.
    void onEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
