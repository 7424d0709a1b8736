// The borderless dialog base: where strip, caption and close button stand,
// dragging by the strip with any mouse button, and the close button.

#include "platform/ui/CloseButton.h"
#include "platform/ui/TitleStripDialog.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using qv::ui::TitleStripDialog;

namespace {

void Send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

TEST(TitleStripDialog, StripCaptionAndCloseButtonInTwips) {
    TitleStripDialog dialog;
    dialog.setSizeTwips(4800, 1350);
    EXPECT_EQ(dialog.size(), QSize(320, 90));
    EXPECT_EQ(dialog.titleStrip()->geometry(), QRect(1, 1, (4800 - 50) / 15, 23));
    EXPECT_EQ(dialog.closeButton()->geometry(), QRect((4800 - 285 - 50) / 15, 2, 19, 19));
    EXPECT_EQ(dialog.captionLabel()->objectName(), QStringLiteral("lblCaption"));
    EXPECT_EQ(dialog.captionLabel()->pos(), QPoint(6, 7));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
}

TEST(TitleStripDialog, AnyMouseButtonDragsByTheStrip) {
    TitleStripDialog dialog;
    dialog.setSizeTwips(4800, 1350);
    dialog.show();
    dialog.move(100, 100);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        for (QWidget* handle : {dialog.titleStrip(), static_cast<QWidget*>(dialog.captionLabel())}) {
            const QPoint start = dialog.pos();
            const QPoint grip(20, 5);
            Send(handle, QEvent::MouseButtonPress, grip, button, button);
            Send(handle, QEvent::MouseMove, grip + QPoint(30, 20), Qt::NoButton, button);
            Send(handle, QEvent::MouseButtonRelease, grip + QPoint(30, 20), button, Qt::NoButton);
            EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
            // Released: moving on no longer drags.
            Send(handle, QEvent::MouseMove, grip + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
            EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
        }
    }
}

TEST(TitleStripDialog, CloseButtonRejectsTheDialog) {
    TitleStripDialog dialog;
    dialog.setSizeTwips(4800, 1350);
    dialog.show();
    EXPECT_EQ(dialog.closeButton()->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // On a plain window it closes the window.
    QWidget window;
    auto* close = new qv::ui::CloseButton(&window);
    window.show();
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}
