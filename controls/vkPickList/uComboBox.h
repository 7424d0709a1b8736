#pragma once
// The drop-down list: a flat face (rectangle, caption label, arrow
// picture) while it has no focus, the platform's combo box while it has
// it. The caption and the list's selection are kept in step by Text and
// ListIndex. The input combo of vkTypeList is this class built as an
// editable combo (the differences are marked where they act).

#include "controls/vkPickList/vkPickListTypes.h"
#include "platform/com/ControlObject.h"

#include <QPointer>
#include <cstdint>

namespace vkDropList {

class ComboSurface;
class InnerCombo;

class uComboBox : public qv::com::ControlObject {
public:
    // The drop-down list of vkPickList.
    explicit uComboBox(qv::ModuleState& module);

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

    // What the constituents report.
    void surfaceFocusIn(Qt::FocusReason reason);
    void comboFocusIn(Qt::FocusReason reason);
    void comboFocusOut(Qt::FocusReason reason);
    void comboActivated();
    void editTextEdited();
    void arrowPressed();
    void layout();

protected:
    // editable: the input combo; the identity is that of its library.
    uComboBox(qv::ModuleState& module, bool editable, const char* progId, const char16_t* interfaceId);
    ~uComboBox() override;

private:
    void build();
    QString caption() const;
    // Text let. internal: the caption follows the list's own selection
    // (ListIndex let, focus exit), which an equal entry keeps.
    void letText(const QString& text, bool internal);
    void letListIndex(int index);
    void select(int index);
    void passClick();
    void dropList();
    QString editText() const;
    void restoreEditText(const QString& text);
    void setEnable(bool on);
    void setBorderColor(std::uint32_t color);
    void showFace(bool face);
    int checkedIndex(const qv::Variant& index, int count) const;
    QString currentText() const;
    QString displayName() const;

    const bool m_editable;
    const char* m_progId;
    QPointer<ComboSurface> m_surface;
    InnerCombo* m_combo = nullptr;
    bool m_clickFlag = true;       // clicks of the inner combo are passed on as Click
    bool m_enabled = true;
    int m_newIndex = -1;
};

} // namespace vkDropList
