#pragma once
// Header frames of the workshop windows as the eye reads them: each caption
// and value shows its text whole in its own font, keeps off the frame's
// edge, and no two of them share a pixel.

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace qv::test {

// Room a one-line box keeps beside its text: frame and inner margins.
inline constexpr int LineEditRoom = 8;

inline void ExpectHeaderFits(QWidget* frame) {
    for (QLabel* label : frame->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(frame) || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    }
    for (QLineEdit* edit : frame->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(frame)) continue;
        SCOPED_TRACE(edit->text().toStdString());
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + LineEditRoom, edit->width());
    }
    std::vector<QWidget*> pieces;
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(frame)) pieces.push_back(w);
    const QRect inside = frame->contentsRect();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const QRect a = pieces[i]->geometry();
        EXPECT_GE(a.left(), inside.left()) << pieces[i]->objectName().toStdString();
        EXPECT_LE(a.right(), inside.right()) << pieces[i]->objectName().toStdString();
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(a.intersects(pieces[j]->geometry()))
                << pieces[i]->objectName().toStdString() << " " << qPrintable(pieces[i]->property("text").toString())
                << " / " << pieces[j]->objectName().toStdString() << " "
                << qPrintable(pieces[j]->property("text").toString());
    }
}

} // namespace qv::test
