#pragma once
// What these control tests share: a shown window to place controls on,
// an event log, pixel reading, and the stored-property contract check.

#include "platform/com/ControlHost.h"
#include "platform/com/StdObjects.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace ctl6 {

class HostWindow {
public:
    HostWindow() { window.resize(400, 260); }
    void show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
};

inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The control as it shows on screen.
inline QImage Shot(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

inline std::uint32_t OleAt(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return std::uint32_t(qRed(c)) | (std::uint32_t(qGreen(c)) << 8) | (std::uint32_t(qBlue(c)) << 16);
}

// Moves the pointer to a point of a widget (or of its window) the way a user
// would, so that hover polling sees it too.
inline void PointAt(QWidget* w, QPoint at) {
    QCursor::setPos(w->mapToGlobal(at));
    QTest::mouseMove(w, at);
    Settle();
}

// One row of a control's member and stored-property contract.
struct ContractRow {
    const char* name;
    qv::DispId id;
    qv::Variant initial;   // what a new control answers
    qv::Variant value;     // a different value to set
    const char* key;       // stored key
    bool marksChanged = true;   // the let tells the host to save
};

// For each row: the new control's value, the round trip, and that the key
// is stored only while the value differs from the default.
// `load` places a second control of the same kind and name from a bag.
using Loader = std::function<qv::com::HostedControl*(const qv::com::PropertyBag*)>;

inline void CheckContract(qv::com::HostedControl& control, const ContractRow* rows, std::size_t count,
                          const Loader& load) {
    const qv::com::PropertyBag none;
    qv::com::HostedControl* fresh = load(&none);
    for (std::size_t i = 0; i < count; ++i) {
        const ContractRow& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(control.dispatch()->GetIDOfName(QString::fromLatin1(r.name)), r.id);
        EXPECT_TRUE(control.get(r.id) == r.initial) << control.get(r.id).toTextOrEmpty().toStdString();
        EXPECT_TRUE(fresh->get(r.id) == r.initial) << "read with no key stored";
        EXPECT_FALSE(control.save().contains(QString::fromLatin1(r.key)));
        const int before = control.changeCount();
        control.put(r.id, r.value);
        EXPECT_TRUE(control.get(r.id) == r.value) << control.get(r.id).toTextOrEmpty().toStdString();
        if (r.marksChanged) EXPECT_GT(control.changeCount(), before);
        else EXPECT_EQ(control.changeCount(), before);
        const qv::com::PropertyBag saved = control.save();
        ASSERT_TRUE(saved.contains(QString::fromLatin1(r.key)));
        EXPECT_TRUE(saved.read(QString::fromLatin1(r.key), qv::Variant()) == r.value);
        qv::com::HostedControl* reloaded = load(&saved);
        EXPECT_TRUE(reloaded->get(r.id) == r.value) << "read back from the bag";
        EXPECT_EQ(reloaded->changeCount(), 0) << "reading is no change";
        fresh = load(&none);
        control.put(r.id, r.initial);
        EXPECT_FALSE(control.save().contains(QString::fromLatin1(r.key)));
    }
}

} // namespace ctl6
