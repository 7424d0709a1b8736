#pragma once
// GotFocus and LostFocus of a placed control whose surface has parts of its
// own (text box, lists, date picker): the focus coming into any part of the
// control, or leaving it for another control. The control's own popups and
// the window's activation are neither.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qv::ctl {

class ControlFocus final : public QObject {
public:
    // Watches surface and the parts it has now; owner owns the watch.
    ControlFocus(QWidget* surface, QObject* owner, std::function<void()> gotFocus, std::function<void()> lostFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_surface;
    std::function<void()> m_gotFocus;
    std::function<void()> m_lostFocus;
    bool m_focused = false;   // the focus is in the control (GotFocus given)
};

} // namespace qv::ctl
