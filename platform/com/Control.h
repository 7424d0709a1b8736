#pragma once
// Control hosting: what a control library's control offers its host and
// what the host offers the control. A control is an object with a
// dispatch interface (its members by DISPID), an event source (its events
// by DISPID) and IControl (its surface and stored properties). The host
// is HostedControl (ControlHost.h), which implements IControlSite.

#include "platform/com/Dispatch.h"
#include "platform/com/PropertyBag.h"

#include <QFont>
#include <QWidget>

namespace qv {

extern const Guid IID_IControl;

// The host side, as the control sees it.
class IControlSite {
public:
    // Ambient properties.
    virtual QString ambientDisplayName() const = 0;   // the control's name on its window
    virtual QFont ambientFont() const = 0;
    virtual bool ambientUserMode() const = 0;          // true at run time
    virtual quint32 ambientBackColor() const = 0;      // &HBBGGRR or system colour
    virtual quint32 ambientForeColor() const = 0;
    // The extender: the host's own properties of the placed control.
    virtual bool extenderDefault() const = 0;          // the window's default button
    virtual bool extenderCancel() const = 0;
    // "Stored properties changed": a property a designer must save was set.
    virtual void propertyChanged(const QString& name) = 0;

protected:
    ~IControlSite() = default;
};

class IControl : public IUnknown {
public:
    virtual void setClientSite(IControlSite* site) = 0;
    // The surface: created once under the given parent and owned by it.
    virtual QWidget* createSurface(QWidget* parent) = 0;
    virtual QWidget* surface() const = 0;
    // A new control (no stored properties): the defaults of its member table.
    virtual void initProperties() = 0;
    virtual void readProperties(const com::PropertyBag& bag) = 0;
    virtual void writeProperties(com::PropertyBag& bag) const = 0;
    // The host tells an ambient property changed ("Font", "BackColor", ...).
    virtual void ambientChanged(const QString& name) {}
    // The access keys the control answers to (letters of "&X" captions)
    // and the key pressed with Alt.
    virtual QString accessKeys() const { return {}; }
    virtual void accessKeyPressed(QChar key) {}
};

} // namespace qv
