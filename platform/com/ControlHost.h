#pragma once
// The host side of a placed control. A window places a control by its
// program id (or class id) under a name, with the stored properties a
// designer would have saved; the host creates the control through the
// registration store, gives it its surface, answers its ambient and
// extender questions, and turns its events into a Qt signal. Windows use
// controls through typed proxies (controls/proxies/) built on this class;
// they never call dispatch by raw number.

#include "platform/com/Control.h"

#include <QObject>
#include <QPointer>

namespace qv::com {

class HostedControl : public QObject, private IControlSite {
    Q_OBJECT
public:
    // Throws std::runtime_error with LastCreateError() when the control
    // cannot be created. The host is a child of the container (it goes
    // with the window) and deletes the control's surface when it goes; a
    // program id of the form "{...}" is taken as a class id. Without a bag the control starts as a new one
    // (InitProperties); with one it reads it (ReadProperties).
    HostedControl(QWidget* container, const QString& progId, const QString& name,
                  const PropertyBag* stored = nullptr);
    ~HostedControl() override;

    const QString& name() const { return m_name; }
    QWidget* widget() const;
    IDispatch* dispatch() const { return m_dispatch.get(); }
    IControl* control() const { return m_control.get(); }

    // Late-bound access by DISPID (for the proxies).
    Variant get(DispId id, Args index = {}) const;
    void put(DispId id, const Variant& value, Args index = {});
    void putRef(DispId id, const Variant& value);
    Variant call(DispId id, Args& args);
    Variant call(DispId id, Args&& args = {});

    // Extender: position and size in twips, visibility, default and cancel button.
    int left() const;
    int top() const;
    int width() const;
    int height() const;
    void move(int leftTwips, int topTwips, int widthTwips = -1, int heightTwips = -1);
    bool visible() const;
    void setVisible(bool on);
    bool isDefault() const { return m_default; }
    void setDefault(bool on);
    bool isCancel() const { return m_cancel; }
    void setCancel(bool on) { m_cancel = on; }
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    // Ambient values the window can change; the control is told.
    void setAmbientFont(const QFont& font);
    void setAmbientUserMode(bool on);

    // The control's stored properties as it writes them now.
    PropertyBag save() const;
    // How many "changed" notices the control has given (design-time dirty state).
    int changeCount() const { return m_changes; }

signals:
    // An event of the control, by DISPID; args by reference (a handler may
    // write a by-reference argument such as Cancel).
    void controlEvent(qv::DispId id, qv::Args& args);
    void propertyChangedNotice(const QString& name);

protected:
    // Routes Alt+key presses in the control's window to the control when
    // the key is one of its access keys (IControl::accessKeys, asked at
    // the time of the press, so a caption change needs no notice).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // IControlSite
    QString ambientDisplayName() const override { return m_name; }
    QFont ambientFont() const override { return m_font; }
    bool ambientUserMode() const override { return m_userMode; }
    quint32 ambientBackColor() const override { return 0x8000000Fu; }
    quint32 ambientForeColor() const override { return 0x80000012u; }
    bool extenderDefault() const override { return m_default; }
    bool extenderCancel() const override { return m_cancel; }
    void propertyChanged(const QString& name) override;
    void release();

    class Sink;
    QString m_name;
    QString m_tag;
    QFont m_font;
    bool m_userMode = true;
    bool m_default = false;
    bool m_cancel = false;
    int m_changes = 0;
    ComPtr<IControl> m_control;
    ComPtr<IDispatch> m_dispatch;
    ComPtr<IEventSource> m_events;
    ComPtr<IEventSink> m_sink;
    std::uint32_t m_cookie = 0;
    QPointer<QWidget> m_surface;
};

} // namespace qv::com
