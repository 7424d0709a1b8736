/*
 * Creates a registered window without a screen, shows it without modality, lets queued events run
 * so it loads and lays out, optionally switches it to a named view, and then grabs it as an image
 * or writes that image to a PNG file. OpenWindowForRender hands the window back in a unique_ptr,
 * so the caller deletes it. On each failure *error is filled only when a pointer was given.
 */
#include "shell/RenderWindow.h"

#include "common/WindowRegistry.h"
#include "records/RecordSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace shell {

std::unique_ptr<QWidget> OpenWindowForRender(const QString& name, const QString& view, QString* error) {
    // An empty view skips this check; an unknown view fails before anything is created.
    if (!view.isEmpty() && !common::WindowViews(name).contains(view)) {
        if (error) *error = QStringLiteral("%1 has no view %2").arg(name, view);
        return nullptr;
    }
    std::unique_ptr<QWidget> window;
    try {
        window.reset(common::CreateRegisteredWindow(name, nullptr));
    } catch (...) {
        if (error) *error = records::CurrentError().description;
        return nullptr;
    }
    if (!window) {
        if (error) *error = QStringLiteral("no window is registered as ") + name;
        return nullptr;
    }
    // Closing must not delete the window, because the unique_ptr deletes it again when it goes.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowModality(Qt::NonModal);
    // A window below 50 pixels either way, say 40×300 with a size hint of 200×100, is resized to
    // 320×240.
    if (window->width() < 50 || window->height() < 50) window->resize(window->sizeHint().expandedTo({320, 240}));
    window->show();
    // Pending show, layout and load events run now, so the view switch and the grab see the
    // finished window.
    QApplication::processEvents();
    if (!view.isEmpty()) {
        common::ShowWindowView(name, view, window.get());
        QApplication::processEvents();
    }
    return window;
}

QImage RenderWindow(const QString& name, const QString& view, QString* error) {
    const std::unique_ptr<QWidget> window = OpenWindowForRender(name, view, error);
    if (!window) return {};
    const QImage image = window->grab().toImage();
    window->hide();
    return image;
}

bool RenderWindowToFile(const QString& name, const QString& view, const QString& path, QString* error) {
    const QImage image = RenderWindow(name, view, error);
    if (image.isNull()) return false;
    // Missing folders are created first; a failure here shows up as a failed save below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.save(path, "PNG")) return true;
    if (error) *error = QStringLiteral("cannot write ") + path;
    return false;
}

} // namespace shell
