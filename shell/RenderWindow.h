#pragma once
// Drawing a window by its registered name into a picture, without a screen
// (run under QT_QPA_PLATFORM=offscreen): for tests and for reviewing the
// windows. The window is created and loaded by its registered factory,
// shown unmodally, brought to the view asked for, drawn, and deleted
// again; a dialog is never run modally here.

#include <QImage>
#include <QString>
#include <memory>

class QWidget;

namespace shell {

// The window as it is drawn: created, loaded, shown and brought to view
// (empty: as it opens). Null when no window has that name or view, or its
// creation or load failed (the reason in *error).
std::unique_ptr<QWidget> OpenWindowForRender(const QString& name, const QString& view, QString* error = nullptr);
// The window's picture; a null image when OpenWindowForRender gives none.
QImage RenderWindow(const QString& name, const QString& view = QString(), QString* error = nullptr);
// Saves RenderWindow(name, view) as a PNG file; false when there was
// nothing to save or the file could not be written.
bool RenderWindowToFile(const QString& name, const QString& view, const QString& path, QString* error = nullptr);

} // namespace shell
