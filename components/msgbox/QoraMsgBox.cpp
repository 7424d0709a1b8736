#include "components/msgbox/QoraMsgBox.h"

#include "components/msgbox/frmMsg.h"
#include "platform/ui/InputFocus.h"
#include "platform/value/ValueError.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace vkNotice {

namespace {
// The window the last box belonged to. Right after a box closes the window
// system may not yet have handed the activation back to it, so a second box
// of the same command would find no active window.
QPointer<QWidget> lastOwner;
} // namespace

qv::HRESULT QoraMsgBox::MsgInfo(const QString& sMessage, std::int32_t nStyle, const QString& sTitle,
                                const QString& sDetail, std::int32_t* result) {
    if (!result) return qv::E_POINTER;
    *result = 0;
    // A window needs the widget application of the calling program.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return qv::E_FAIL;

    const QString title = sTitle.isEmpty() ? QStringLiteral("提示窗口") : QStringLiteral(" ") + sTitle;
    frmMsg window;
    window.setMsgStyle(nStyle);
    window.setMessage(sMessage);
    window.setTitle(title);
    if (!sDetail.isEmpty()) window.setDetail(sDetail);
    window.setFormSize();
    // The box belongs to the window of the calling program the user works
    // in: the window manager keeps it above that window and the box is
    // centred over it, not left over another program's window.
    // Without an active window, the program's one visible window if it has
    // one, else the window the box before this one belonged to (a question
    // and then the message its answer brings).
    // A menu that has just closed (the row's own context menu) is no owner.
    QWidget* owner = QApplication::activeWindow();
    if (owner && (!owner->isVisible() || owner->windowType() == Qt::Popup || owner->windowType() == Qt::ToolTip))
        owner = nullptr;
    if (!owner) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == &window || !top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
                continue;
            if (owner) {
                owner = lastOwner && lastOwner->isVisible() ? lastOwner.data() : nullptr;
                break;
            }
            owner = top;
        }
    }
    if (owner) {
        lastOwner = owner;
        window.winId();
        if (QWindow* handle = window.windowHandle(); handle && owner->windowHandle())
            handle->setTransientParent(owner->windowHandle());
        // Over the window the question is about: the child window of the
        // workspace that holds the keyboard, else the owner itself.
        QWidget* over = owner;
        // The owner's own last focus: it still names that child while the
        // activation has not come back to the owner.
        for (QWidget* w = owner->focusWidget(); w && w->window() == owner; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) {
                over = w;
                break;
            }
        QRect place(QPoint(), window.size());
        // Where the window stands as the X server has it: the program's own
        // idea of a dialog just shown can still name the screen's corner.
        place.moveCenter(qv::ui::ScreenPosition(over) + over->rect().center());
        if (const QScreen* screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
            place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
        }
        window.move(place.topLeft());
    }
    window.exec();
    *result = window.Answer();
    return qv::S_OK;
}

qv::HRESULT QoraMsgBox::Invoke(qv::DispId id, std::uint16_t kind, qv::Args& args, qv::Variant* result,
                               qv::ExcepInfo* error) {
    if (id != DISPID_MsgInfo) return qv::DISP_E_MEMBERNOTFOUND;
    if (!(kind & (qv::DISPATCH_METHOD | qv::DISPATCH_PROPERTYGET))) return qv::DISP_E_MEMBERNOTFOUND;
    if (args.empty() || args.size() > 4) return qv::DISP_E_BADPARAMCOUNT;
    QString message, title, detail;
    std::int32_t style = 0;
    try {
        message = args[0].toText();
        if (args.size() > 1) style = args[1].toLong();
        if (args.size() > 2) title = args[2].toText();
        if (args.size() > 3) detail = args[3].toText();
    } catch (const qv::ValueError& e) {
        if (error) *error = qv::ExcepInfo{e.number(), QStringLiteral("vkNotice"), e.description()};
        return qv::DISP_E_TYPEMISMATCH;
    }
    std::int32_t answer = 0;
    const qv::HRESULT hr = MsgInfo(message, style, title, detail, &answer);
    if (qv::Failed(hr)) return hr;
    if (result) *result = qv::Variant(answer);
    return qv::S_OK;
}

qv::DispId QoraMsgBox::GetIDOfName(const QString& name) {
    return name.compare(QLatin1String("MsgInfo"), Qt::CaseInsensitive) == 0 ? DISPID_MsgInfo : qv::DISPID_UNKNOWN;
}

void* QoraMsgBox::queryInterface(const qv::Guid& iid) {
    if (iid == IID__QoraMsgBox) return static_cast<_QoraMsgBox*>(this);
    if (iid == qv::IID_IDispatch) return static_cast<qv::IDispatch*>(this);
    return nullptr;
}

} // namespace vkNotice
