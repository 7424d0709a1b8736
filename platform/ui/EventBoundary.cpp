#include "platform/ui/EventBoundary.h"

#include "platform/ui/ProgramMessage.h"

#include <QApplication>

namespace qv::ui {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

QString RunTimeErrorText() { return QStringLiteral("程序运行时出错，记录出错处并联系软件供应商。"); }

void SetEventErrorHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void ReportEventError() {
    // The report itself fails no further: a box that cannot be had leaves the bell.
    try {
        if (Handler()) Handler()();
        else ShowProgramMessage(RunTimeErrorText(), 16);
    } catch (...) {
        QApplication::beep();
    }
}

} // namespace qv::ui
