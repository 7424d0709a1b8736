#pragma once
// Drawing a window by its registered name into a picture, without a screen
// (run under QT_QPA_PLATFORM=offscreen): for tests and for reviewing the
// windows. The window is created, loaded and shown unmodally, drawn, and
// deleted again; a dialog is never run modally here.

#include <QImage>
#include <QString>

namespace shell {

// The window's picture; a null image when no window has that name or its
// creation or load failed (the reason in *error).
QImage RenderWindow(const QString& name, QString* error = nullptr);
// Saves RenderWindow(name) as a PNG file; false when there was nothing to
// save or the file could not be written.
bool RenderWindowToFile(const QString& name, const QString& path, QString* error = nullptr);

} // namespace shell
