#include "common/EntryWhole.h"

#include "controls/proxies/vkEntryProxy.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/FitText.h"

#include <QLineEdit>

namespace common {

void KeepWhole(qv::ctl::vkEntryProxy* box) {
    const auto fit = [box] {
        QWidget* surface = box->widget();
        if (!surface) return;
        // The line inside the control is 2 pixels narrower than it; its
        // frame and margins take 8 more.
        constexpr int Room = 2 + 8;
        const QString text = box->Text();
        const QFont base = surface->parentWidget() ? surface->parentWidget()->font() : QFont();
        bool whole = true;
        const QFont font = qv::ui::ScreenFontToFit(base, text, surface->width() - Room, &whole);
        // Through the control's Font: its line takes the font from there.
        if (font != box->Font()) box->setFont(font);
        // A text too long even so: read whole in the tooltip, and shown
        // from its first character while the clerk is not typing in it.
        auto* line = surface->findChild<QLineEdit*>();
        for (QWidget* w : {surface, static_cast<QWidget*>(line)})
            if (w) w->setToolTip(whole ? QString() : text);
        if (line && !line->hasFocus()) line->setCursorPosition(0);
        qv::ui::CutLineAtCharacter(line);
    };
    fit();
    qv::ui::Connect(box, &qv::ctl::vkEntryProxy::Change, box, fit);
    qv::ui::Connect(box, &qv::ctl::vkEntryProxy::LostFocus, box, fit);
}

} // namespace common
