#pragma once
// What a printed sheet's PDF shows: its words with their boxes, as poppler
// reads them off the pages, and the rules that run through a word (a row
// or a column of ink across the whole of its box) on the pages rendered.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

namespace qv::test {

struct PdfWord {
    QString text;
    double left, top, right, bottom;   // points
    int page;                          // from 1
};

inline std::vector<PdfWord> PdfWords(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    std::vector<PdfWord> words;
    static const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (auto m = word.globalMatch(QString::fromUtf8(text.readAllStandardOutput())); m.hasNext();) {
        const auto w = m.next();
        if (w.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        words.push_back({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                         w.captured(4).toDouble(), page});
    }
    return words;
}

// The words of `words` on a page pictured at `dpi` that a rule runs
// through: a row or a column of ink across the word's box and on past it,
// where a glyph's stroke would end.
inline QStringList RulesThroughOn(const QImage& picture, double dpi, const std::vector<PdfWord>& words) {
    const QImage page = picture.convertToFormat(QImage::Format_Grayscale8);
    const double px = dpi / 72.0;
    constexpr int past = 3;
    QStringList crossed;
    for (const PdfWord& w : words) {
        const int left = std::max(0, int(w.left * px) + 1), right = std::min(page.width() - 1, int(w.right * px) - 1);
        const int top = std::max(0, int(w.top * px) + 1), bottom = std::min(page.height() - 1, int(w.bottom * px) - 1);
        bool rule = false;
        for (int y = top; y <= bottom && !rule; ++y) {
            bool ink = right > left && left - past >= 0 && right + past < page.width();
            for (int x = left - past; x <= right + past && ink; ++x) ink = page.constScanLine(y)[x] < 160;
            rule = ink;
        }
        for (int x = left; x <= right && !rule; ++x) {
            bool ink = bottom > top && top - past >= 0 && bottom + past < page.height();
            for (int y = top - past; y <= bottom + past && ink; ++y) ink = page.constScanLine(y)[x] < 160;
            rule = ink;
        }
        if (rule) crossed << w.text;
    }
    return crossed;
}

// RulesThroughOn each page of a PDF file; the first page is kept as
// <keep> when given, for review.
inline QStringList RulesThrough(const QString& pdf, const std::vector<PdfWord>& words, const QString& keep = {}) {
    constexpr int dpi = 144;
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                                  QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("p"))});
    const QStringList images = QDir(dir.path()).entryList({QStringLiteral("p*.png")}, QDir::Files, QDir::Name);
    if (!keep.isEmpty() && !images.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(dir.filePath(images.front()), keep);
    }
    QStringList crossed;
    for (int page = 1; page <= images.size(); ++page) {
        std::vector<PdfWord> on;
        for (const PdfWord& w : words)
            if (w.page == page) on.push_back(w);
        crossed += RulesThroughOn(QImage(dir.filePath(images[page - 1])), dpi, on);
    }
    return crossed;
}

// The pairs of words whose boxes overlap on their page: a text printed
// over another.
inline QStringList Overlapping(const std::vector<PdfWord>& words) {
    QStringList over;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const PdfWord& a = words[i];
            const PdfWord& b = words[j];
            if (a.page == b.page && a.left < b.right - 0.2 && b.left < a.right - 0.2 && a.top < b.bottom - 0.2
                && b.top < a.bottom - 0.2)
                over << a.text + QStringLiteral(" / ") + b.text;
        }
    return over;
}

// The figures of a PDF file that print cut: a rule runs through the
// figure's box, as where its last digits lie under the cell's border.
inline QStringList FiguresCutInPdf(const QString& pdf) {
    static const QRegularExpression figure(QStringLiteral(R"(^-?[\d,]*\d\.?\d*$)"));
    std::vector<PdfWord> figures;
    for (const PdfWord& word : PdfWords(pdf))
        if (figure.match(word.text).hasMatch()) figures.push_back(word);
    return RulesThrough(pdf, figures);
}

} // namespace qv::test
