// The number box against a small reference model of its rule, over seeded
// random sequences of what a clerk does: the caret comes in by a click
// anywhere, Tab, the program or the window; Home, End, the arrows, Ctrl+A
// and Shift selections move it; digits, points, letters and minus are
// typed; figures and non-figures are pasted. After every step the box's
// text, caret, selection, focus and messages must be the model's.
//
// The rule: a zero is a blank until the first edit after the focus
// arrives (what comes in then replaces it wherever the caret stands); a
// paste comes in as its keys typed one by one would; a key refused keeps
// the text and the selection and says why, a paste once for all its keys.

#include "controls/proxies/vkEntryProxy.h"
#include "tests/controls-ctl5/ControlHostWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <random>

using namespace ctl5;
using qv::ctl::vkEntryProxy;

namespace {

constexpr int kMaxLength = 30;

// What the box should be after each step, worked out without the box.
struct Model {
    QString text;
    int cursor = 0;
    int anchor = 0;       // equal to the cursor when nothing is selected
    bool fresh = true;
    bool focused = false;
    int messages = 0;     // message boxes the box has shown

    int selStart() const { return std::min(cursor, anchor); }
    int selEnd() const { return std::max(cursor, anchor); }
    bool selected() const { return cursor != anchor; }
    int size() const { return static_cast<int>(text.size()); }
    void selectAll() { anchor = 0, cursor = size(); }
    void moveTo(int pos, bool shift) {
        cursor = std::clamp(pos, 0, size());
        if (!shift) anchor = cursor;
    }
    bool zero() const {
        bool ok = false;
        return text.toDouble(&ok) == 0 && ok;
    }
    // The focus arrives (Tab, the program, the window, a click before its press).
    void arrive() {
        focused = true;
        fresh = true;
        selectAll();
    }
    // The focus leaves for another field: a text that is no number yet (a
    // lone point) is named and the focus comes back to it.
    void leave() {
        if (!text.isEmpty() && !text.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
            ++messages;
            fresh = true;
            anchor = 0, cursor = 1;
            return;
        }
        focused = false;
        anchor = cursor;
    }
    // One key typed at the selection or the caret: taken, or refused (false)
    // with the text and the selection as they were.
    bool type(QChar key) {
        if (!key.isDigit() && key != u'.') return false;
        QString left = text.left(selStart());
        QString right = text.mid(selEnd());
        if (fresh && zero()) left.clear(), right.clear();
        const QString result = left + key + right;
        if (result.count(u'.') > 1 || result.size() > std::max<qsizetype>(kMaxLength, text.size())) return false;
        text = result;
        cursor = anchor = static_cast<int>(left.size() + 1);
        fresh = false;
        return true;
    }
    // A paste: the amount as a clerk copies it, then its keys one by one;
    // what they refuse is said once.
    void paste(QString in) {
        in = in.trimmed();
        static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
        if (grouped.match(in).hasMatch()) in.remove(u',');
        bool refused = false;
        for (const QChar key : in) refused = !type(key) || refused;
        if (refused) ++messages;
    }
};

class NumberBoxModel : public ::testing::Test {
protected:
    void SetUp() override { qv::test::RegisterLibraries({QStringLiteral("vkEntry")}); }
    void TearDown() override { entry.reset(); }

    QLineEdit* line() const { return entry->widget()->findChild<QLineEdit*>(); }

    // A point of the box where a click puts the caret at the position.
    QPoint at(int position) const {
        QLineEdit* box = line();
        const int y = box->height() / 2;
        for (int x = 0; x < box->width(); ++x)
            if (box->cursorPositionAt(QPoint(x, y)) == position) return QPoint(x, y);
        return QPoint(box->width() - 1, y);
    }

    HostWindow host;
    std::unique_ptr<vkEntryProxy> entry;
};

TEST_F(NumberBoxModel, SeededSequencesFollowTheRule) {
    entry = std::make_unique<vkEntryProxy>(&host.window, QStringLiteral("txtSum"));
    entry->move(1500, 600, 2400, 390);
    host.show();
    entry->setDataType(vkInput::WwTypeNumber);
    entry->setAlignment(vkInput::WwRight);
    entry->setMaxLength(kMaxLength);
    ModalCloser closer;
    const QStringList clips = {QStringLiteral("0.3333"), QStringLiteral("0.5"),  QStringLiteral(" 12 "),
                               QStringLiteral("1,234.50"), QStringLiteral("-5"), QStringLiteral("12a3"),
                               QStringLiteral("0.3333\r\n")};
    const QString typeable = QStringLiteral("0123456789..a-");

    for (const char* start : {"0", "0.00", "12.5"}) {
        for (const std::uint32_t seed : {11u, 29u, 4242u}) {
            std::mt19937 random(seed);
            const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
            entry->setText(QString::fromLatin1(start));
            host.before->setFocus();
            Settle();
            ASSERT_EQ(QApplication::focusWidget(), host.before);
            Model m;
            m.text = QString::fromLatin1(start);
            m.moveTo(m.size(), false);
            QLineEdit* box = line();
            std::size_t shown = closer.boxes().size();
            QStringList steps;
            for (int step = 0; step < 300; ++step) {
                QString what;
                const int kind = m.focused ? pick(10) : pick(4);
                if (kind < 4) {
                    // The focus comes: by a click at any position, Tab, the program or the window.
                    const int way = pick(4);
                    if (m.focused && way != 0) {
                        host.after->setFocus();
                        Settle();
                        m.leave();
                    }
                    if (m.focused && way != 0) {
                        what = QStringLiteral("leave (refused)");
                    } else if (way == 0) {
                        const int position = pick(m.size() + 1);
                        what = QStringLiteral("click at %1").arg(position);
                        const QPoint point = at(position);
                        const int lands = box->cursorPositionAt(point);
                        if (!m.focused) m.arrive();
                        QTest::mouseClick(box, Qt::LeftButton, {}, point);
                        m.moveTo(lands, false);
                        if (m.fresh && m.zero() && !m.selected()) m.selectAll();
                    } else if (way == 1) {
                        what = QStringLiteral("tab");
                        host.before->setFocus();
                        QTest::keyClick(host.before, Qt::Key_Tab);
                        m.arrive();
                    } else {
                        what = way == 2 ? QStringLiteral("program focus") : QStringLiteral("window focus");
                        box->setFocus(way == 2 ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason);
                        m.arrive();
                    }
                } else if (kind < 6) {
                    // The caret moves: Home, End, the arrows, Ctrl+A, with Shift or not.
                    const bool shift = pick(2) == 1;
                    const Qt::KeyboardModifiers mods = shift ? Qt::ShiftModifier : Qt::NoModifier;
                    switch (pick(5)) {
                    case 0:
                        what = QStringLiteral("home");
                        QTest::keyClick(box, Qt::Key_Home, mods);
                        m.moveTo(0, shift);
                        break;
                    case 1:
                        what = QStringLiteral("end");
                        QTest::keyClick(box, Qt::Key_End, mods);
                        m.moveTo(m.size(), shift);
                        break;
                    case 2:
                        what = QStringLiteral("left");
                        QTest::keyClick(box, Qt::Key_Left, mods);
                        if (m.selStart() == 0 && !m.selected()) {
                            Settle();
                            m.leave();   // to the field before
                        } else {
                            if (m.selStart() == 0) m.moveTo(m.selEnd(), false);
                            if (m.selected() && !shift) m.moveTo(m.selStart(), false);
                            else m.moveTo(m.cursor - 1, shift);
                        }
                        break;
                    case 3:
                        what = QStringLiteral("right");
                        QTest::keyClick(box, Qt::Key_Right, mods);
                        if (!m.selected() && m.cursor == m.size()) {
                            Settle();
                            m.leave();   // to the next field
                        } else if (m.selected() && !shift) {
                            m.moveTo(m.selEnd(), false);
                        } else {
                            m.moveTo(m.cursor + 1, shift);
                        }
                        break;
                    default:
                        what = QStringLiteral("ctrl+a");
                        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                        m.selectAll();
                        break;
                    }
                    if (shift) what.prepend(QStringLiteral("shift+"));
                } else if (kind < 9) {
                    const QChar c = typeable.at(pick(static_cast<int>(typeable.size())));
                    what = QStringLiteral("type %1").arg(c);
                    QTest::keyClick(box, c.toLatin1());
                    if (!m.type(c)) ++m.messages;   // a key refused says why
                } else {
                    const QString clip = clips.at(pick(static_cast<int>(clips.size())));
                    what = QStringLiteral("paste \"%1\"").arg(QString(clip).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")));
                    QGuiApplication::clipboard()->setText(clip);
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                    m.paste(clip);
                }
                Settle();
                steps << what;
                const auto trace = [&] {
                    return QStringLiteral("seed %1, start \"%2\", step %3: %4")
                        .arg(seed)
                        .arg(QLatin1String(start))
                        .arg(step)
                        .arg(steps.mid(std::max<qsizetype>(0, steps.size() - 8)).join(QStringLiteral(", ")))
                        .toStdString();
                };
                const bool focused = QApplication::focusWidget() == box;
                const int messages = static_cast<int>(closer.boxes().size() - shown);
                const bool same = box->text() == m.text && box->cursorPosition() == m.cursor
                                  && (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) == m.selStart()
                                  && static_cast<int>(box->selectedText().size()) == m.selEnd() - m.selStart()
                                  && focused == m.focused && messages == m.messages;
                if (!same) {
                    ADD_FAILURE() << trace() << "\n  box:   \"" << box->text().toStdString() << "\" cursor "
                                  << box->cursorPosition() << " selected " << box->selectedText().size() << " focused "
                                  << focused << " messages " << messages << "\n  model: \"" << m.text.toStdString()
                                  << "\" cursor " << m.cursor << " selected " << m.selEnd() - m.selStart()
                                  << " focused " << m.focused << " messages " << m.messages;
                    break;
                }
                EXPECT_EQ(entry->Text(), m.text) << trace();
            }
        }
    }
}

} // namespace
