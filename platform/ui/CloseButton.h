#pragma once
// The small close button of the borderless dialogs (19 × 19 pixels, a
// cross that lights up under the pointer). Clicking it rejects (closes)
// the window it stands on.

#include <QAbstractButton>

namespace qv::ui {

class CloseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CloseButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hover = false;
};

} // namespace qv::ui
