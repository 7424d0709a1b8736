#include "shell/GridWindowSize.h"

#include "grid/ColumnFit.h"
#include "grid/SpreadCodes.h"
#include "grid/vaSpread.h"
#include "platform/com/Registry.h"
#include "shell/frmMDI.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>

namespace shell {

namespace {

void InstallAtStartUp() { GridWindowSize::Install(); }

// The size the keeper gave a window as it opened, while it is open.
constexpr char GivenSize[] = "qorvaneGivenSize";

QString SizeKey(const QWidget* window) { return QStringLiteral("WindowSize/") + window->objectName(); }

bool HoldsGrid(const QWidget* frame) {
    for (const vaSpread* grid : frame->findChildren<vaSpread*>())
        if (grid->isVisibleTo(frame)) return true;
    return false;
}

// The widths of the grids shown, added up.
int GridsWidth(const QWidget* frame) {
    int width = 0;
    for (const vaSpread* grid : frame->findChildren<vaSpread*>())
        if (grid->isVisibleTo(frame)) width += grid->width();
    return width;
}

// Keeps the rectangle's top left where it is as far as the rectangle then
// stays inside the room.
QPoint Inside(QPoint at, QSize size, const QRect& room) {
    return {std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()))};
}

// Once the window stands at its size, its lists' columns share the grids'
// width by what their texts need: every column seen as it opens.
void FitListColumnsWhenLaidOut(QWidget* frame) {
    QTimer::singleShot(0, frame, [frame] {
        for (vaSpread* grid : frame->findChildren<vaSpread*>())
            if (grid->isVisibleTo(frame) && grid->OperationMode() != grid::OpModeNormal) grid::FitColumnsToGrid(*grid);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallAtStartUp)

void GridWindowSize::Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<GridWindowSize*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new GridWindowSize(app));
}

QSize GridWindowSize::Fitting(const QWidget* frame, QSize current, QSize room) {
    int wider = 0;
    for (const vaSpread* grid : frame->findChildren<vaSpread*>())
        if (grid->isVisibleTo(frame)) wider = std::max(wider, grid::ColumnsWidthToShowTexts(*grid) - grid->width());
    return QSize(current.width() + wider, current.height()).boundedTo(room);
}

bool GridWindowSize::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* frame = static_cast<QWidget*>(watched);
    auto* sub = qobject_cast<QMdiSubWindow*>(frame);
    const QWidget* window = sub ? sub->widget() : qobject_cast<QDialog*>(frame);
    frmMDI* main = frmMDI::current();
    if (!window || (!frame->isWindow() && !sub)) return false;
    if (!main || !main->isVisible() || window->objectName().isEmpty() || !HoldsGrid(frame)) return false;
    const std::unique_ptr<QSettings> settings = qv::com::OpenSettings();

    if (type == QEvent::Hide) {
        const QSize given = frame->property(GivenSize).toSize();
        frame->setProperty(GivenSize, QVariant());
        const bool normal = !frame->isMaximized() && !frame->isMinimized();
        if (given.isValid() && normal && frame->size() != given) settings->setValue(SizeKey(window), frame->size());
        return false;
    }

    // A business window within the workspace; a dialog within the main window.
    const QRect room = sub && sub->mdiArea() ? sub->mdiArea()->viewport()->rect() : main->geometry();
    const QSize remembered = settings->value(SizeKey(window)).toSize();
    const QSize size = remembered.isValid() ? remembered.boundedTo(room.size())
                                            : Fitting(frame, frame->size(), room.size());
    if (size != frame->size()) {
        // A dialog of a fixed size is widened as such, when its grids stretch
        // with it; one whose grids stay as drawn keeps its size.
        const QSize before = frame->size();
        const bool fixed = frame->minimumSize() == frame->maximumSize();
        const int gridsBefore = GridsWidth(frame);
        if (fixed) frame->setFixedSize(size);
        else frame->resize(size);
        if (fixed && GridsWidth(frame) <= gridsBefore) {
            frame->setFixedSize(before);
            frame->setProperty(GivenSize, frame->size());
            FitListColumnsWhenLaidOut(frame);
            return false;
        }
        if (sub) frame->move(Inside(frame->pos(), size, room));
        else frame->move(Inside(room.center() - QPoint(size.width() / 2, size.height() / 2), size, room));
    }
    frame->setProperty(GivenSize, frame->size());
    FitListColumnsWhenLaidOut(frame);
    return false;
}

} // namespace shell
