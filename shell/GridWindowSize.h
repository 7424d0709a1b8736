#pragma once
// A window that holds a grid opens at a size that shows every column of
// its grid whole, as far as the main window has room for it: a business
// window in the workspace within the workspace, a dialog within the main
// window. Its lists' columns then share their grid's width by what their
// texts need (grid::FitColumnsToGrid), so that a list wider than that room
// still shows every column. The size the user gave such a window is remembered when it
// closes and comes back at its next opening instead.
//
// One keeper serves the whole program while its main window is up:
// installed on the application object as that is made, like the
// access-key router.

#include <QObject>
#include <QSize>

class QWidget;

namespace shell {

class GridWindowSize : public QObject {
    Q_OBJECT
public:
    // Installs the program's keeper on the application (once).
    static void Install();
    // The size at which `frame`, now `current`, shows its grids' columns
    // whole, at most `room`; never smaller than `current`, unless `room` is.
    static QSize Fitting(const QWidget* frame, QSize current, QSize room);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GridWindowSize(QObject* parent) : QObject(parent) {}
};

} // namespace shell
