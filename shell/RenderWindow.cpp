#include "shell/RenderWindow.h"

#include "records/RecordSupport.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <memory>

namespace shell {

QImage RenderWindow(const QString& name, QString* error) {
    std::unique_ptr<QWidget> window;
    try {
        window.reset(CreateRegisteredWindow(name, nullptr));
    } catch (...) {
        if (error) *error = records::CurrentError().description;
        return {};
    }
    if (!window) {
        if (error) *error = QStringLiteral("no window is registered as ") + name;
        return {};
    }
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowModality(Qt::NonModal);
    if (window->width() < 50 || window->height() < 50) window->resize(window->sizeHint().expandedTo({320, 240}));
    window->show();
    QApplication::processEvents();
    const QImage image = window->grab().toImage();
    window->hide();
    return image;
}

bool RenderWindowToFile(const QString& name, const QString& path, QString* error) {
    const QImage image = RenderWindow(name, error);
    if (image.isNull()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.save(path, "PNG")) return true;
    if (error) *error = QStringLiteral("cannot write ") + path;
    return false;
}

} // namespace shell
