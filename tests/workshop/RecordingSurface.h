#pragma once
// A sheet surface that keeps what was drawn, page by page, so a test reads
// the layout back: texts with their position and font, lines, pages, and
// how the document ended. Its pages are `height` twips high: 52 lines of
// 300 unless a test gives the height of a print job.

#include "workshop/SheetSurface.h"

#include <QString>
#include <vector>

namespace qv::test {

class RecordingSurface : public workshop::SheetSurface {
public:
    struct Text {
        int page, x, y;
        QString text, font;
        double size;
        bool bold;
        int width = -1;   // the field's, for a value written inside one
    };
    struct Rule {
        int page, x1, y1, x2, y2;
    };

    int PageHeight() const override { return height; }
    void SetPosition(int x, int y) override { m_x = x, m_y = y; }
    void SetFont(const QString& name, double size, bool bold) override { m_font = name, m_size = size, m_bold = bold; }
    void Print(const QString& text) override { texts.push_back({page, m_x, m_y, text, m_font, m_size, m_bold}); }
    void PrintWithin(const QString& text, int width) override {
        texts.push_back({page, m_x, m_y, text, m_font, m_size, m_bold, width});
    }
    void Line(int x1, int y1, int x2, int y2) override { lines.push_back({page, x1, y1, x2, y2}); }
    void NewPage() override { ++page; }
    void EndDoc() override { ended = true; }
    void KillDoc() override { killed = true; }

    // The first text equal to t (null when none).
    const Text* find(const QString& t) const {
        for (const Text& x : texts)
            if (x.text == t) return &x;
        return nullptr;
    }
    std::vector<const Text*> all(const QString& t) const {
        std::vector<const Text*> found;
        for (const Text& x : texts)
            if (x.text == t) found.push_back(&x);
        return found;
    }
    bool hasLine(int page_, int x1, int y1, int x2, int y2) const {
        for (const auto& l : lines)
            if (l.page == page_ && l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) return true;
        return false;
    }

    std::vector<Text> texts;
    std::vector<Rule> lines;
    int height = 52 * 300;
    int page = 1;
    bool ended = false;
    bool killed = false;

private:
    int m_x = 0, m_y = 0;
    QString m_font;
    double m_size = 0;
    bool m_bold = false;
};

} // namespace qv::test
