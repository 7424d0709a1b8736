/*
 * Declares the proxy for the drop-down list: its text, selection and item list, its border colour
 * and enable state, and Qt signals for focus, click and change.
 */
#pragma once
// The drop-down list (vkDropList.uComboBox) as the windows use it.

#include "controls/vkPickList/vkPickListTypes.h"
#include "platform/com/ControlHost.h"

#include <cstdint>

namespace qv::ctl {

class ControlFocus;

class uComboBoxProxy : public qv::com::HostedControl {
    Q_OBJECT
public:
    uComboBoxProxy(QWidget* container, const QString& name, const qv::com::PropertyBag* stored = nullptr);
    ~uComboBoxProxy() override;

    QString Text() const;
    void setText(const QString& text);
    int ListIndex() const;
    void setListIndex(int index);
    int ListCount() const;
    int NewIndex() const;
    // With no index given, -2 is passed to the List property unchanged.
    QString List(int index = -2) const;
    std::int32_t ItemData(int index) const;
    void SetItemData(int index, std::int32_t value);
    void AddItem(const QString& item);
    void AddItem(const QString& item, int index);
    void RemoveItem(int index);
    void Clear();
    QString GetRightStr(int length);
    bool Enable() const;
    void setEnable(bool on);
    std::uint32_t BorderColor() const;
    void setBorderColor(std::uint32_t color);
    void SetFocus();

signals:
    // The focus entered or left the control (the host window's focus events).
    void GotFocus();
    void LostFocus();
    void Click();
    void Change();

protected:
    // Lets a derived proxy host a control under another ProgId through the same interface; the
    // public constructor passes vkDropList's kProgId.
    uComboBoxProxy(QWidget* container, const char* progId, const QString& name, const qv::com::PropertyBag* stored);

private:
    // Owned by the proxy and deleted in its destructor; it is null when the control had no
    // surface.
    ControlFocus* m_focus = nullptr;
    void onEvent(qv::DispId id, qv::Args& args);
};

} // namespace qv::ctl
