#pragma once
// Header frames of the workshop windows as the eye reads them: each caption
// and value shows its text whole in its own font (or, too long for any
// place, readable all the same), keeps off the frame's edge, and no two of
// them share a pixel.

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include "platform/ui/FitText.h"
#include "tests/print/RecordingPrinter.h"
#include <gtest/gtest.h>
#include <vector>

namespace qv::test {

// Room a one-line box keeps beside its text: frame and inner margins.
inline constexpr int LineEditRoom = 8;

// The smallest text the screen may draw, in pixels: 9, written out rather
// than read from the program's own floor, which would move with it.
inline constexpr int ReadingPixels = 9;

// A text too long for its place even at reading size: whole in the
// tooltip, shown from its first character.
inline void ExpectReadable(QWidget* w, const QString& text, bool fits) {
    if (fits) return;
    EXPECT_EQ(w->toolTip(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        EXPECT_EQ(edit->cursorPosition(), 0);
        // Drawn, it ends in "…" inside the box: no glyph cut by its edge.
        RecordingPrinter drawn(QPrinter::ScreenResolution);
        {
            QPainter painter(&drawn);
            edit->render(&painter);
        }
        // (The "…" may come from another face, drawn apart.)
        const QString shown = drawn.drawn().join(QString());
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1))) << qPrintable(shown);
        for (const RecordingPrinter::Text& t : drawn.texts()) EXPECT_LE(t.box.right(), edit->width());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        EXPECT_TRUE(label->alignment() & Qt::AlignLeft);
    }
}

// Every text whole; those of `tooLong` may instead be readable as above.
inline void ExpectHeaderFits(QWidget* frame, const std::vector<QWidget*>& tooLong = {}) {
    const auto mayOverflow = [&](QWidget* w) {
        for (QWidget* t : tooLong)
            if (t == w || t->isAncestorOf(w)) return true;
        return false;
    };
    for (QLabel* label : frame->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(frame) || label->text().isEmpty()) continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(QFontInfo(label->font()).pixelSize(), ReadingPixels);
        const bool fits = label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
        if (mayOverflow(label)) ExpectReadable(label, label->text(), fits);
        else EXPECT_TRUE(fits);
    }
    for (QLineEdit* edit : frame->findChildren<QLineEdit*>()) {
        if (!edit->isVisibleTo(frame)) continue;
        SCOPED_TRACE(edit->text().toStdString());
        EXPECT_GE(QFontInfo(edit->font()).pixelSize(), ReadingPixels);
        const bool fits = edit->fontMetrics().horizontalAdvance(edit->text()) + LineEditRoom <= edit->width();
        if (mayOverflow(edit)) ExpectReadable(edit, edit->text(), fits);
        else EXPECT_TRUE(fits);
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
