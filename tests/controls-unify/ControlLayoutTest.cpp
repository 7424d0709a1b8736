// Every control kind follows the size its host gives it after creation:
// moved and resized on a page that is still hidden (shown later, as a
// window's second tab page is) and on a page already shown, each control
// lays its parts out over the new rectangle. The kinds that size
// themselves to their caption (option button, toolbar button) and the tab
// strip, which draws from its own layout table, have their own tests.

#include "controls/vkCaption/vkCaptionTypes.h"
#include "controls/vkDate/vkDateTypes.h"
#include "controls/vkDrag/vkDragTypes.h"
#include "controls/vkEntry/vkEntryTypes.h"
#include "controls/vkImage/vkImageTypes.h"
#include "controls/vkPickList/vkPickListTypes.h"
#include "controls/vkTick/vkTickTypes.h"
#include "controls/vkTypeList/vkTypeListTypes.h"
#include "platform/com/ControlHost.h"
#include "platform/ui/Twips.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

QWidget* Part(QWidget* surface, const char* name) {
    QWidget* part = surface->findChild<QWidget*>(QLatin1String(name));
    if (!part) ADD_FAILURE() << "no part " << name;
    return part ? part : surface;
}

// The flat face of the two lists: face up to the arrow (a longer caption is
// cut there, not under it), the arrow at the right end, drawn there.
void ListFace(QWidget* s) {
    const int w = s->width();
    const QRect arrow = Part(s, "arrow")->geometry();
    EXPECT_GE(Part(s, "face")->geometry().right() + 1, arrow.left());
    EXPECT_EQ(arrow.right(), w - qv::ui::TwipsToPixels(30) - 1);
    EXPECT_EQ(arrow.height(), s->height() - qv::ui::TwipsToPixels(60));
    EXPECT_EQ(s->grab().toImage().pixelColor(arrow.center()), QColor(0xC1, 0xD3, 0xFB));
}

// The check box's box stays centred on the control's height.
void TickBoxCentred(QWidget* s) {
    const QWidget* box = nullptr;
    for (const QWidget* part : s->findChildren<QWidget*>())
        if (part->focusPolicy() != Qt::NoFocus) box = part;
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->geometry().center().y(), s->height() / 2, 1);
}

TEST(ControlLayout, EachKindFollowsTheSizeItsHostGivesIt) {
    qv::test::RegisterLibraries({QStringLiteral("vkCaption"), QStringLiteral("vkDate"), QStringLiteral("vkDrag"),
                                 QStringLiteral("vkEntry"), QStringLiteral("vkFlag"), QStringLiteral("vkImage"),
                                 QStringLiteral("vkPickList"), QStringLiteral("vkTick"), QStringLiteral("vkTypeList")});
    struct Case {
        const char* progId;
        std::function<void(QWidget*)> probe;   // checks the parts against the surface's rectangle
    };
    const Case cases[] = {
        {vkDropList::kProgId, ListFace},
        {vkTypeList::kProgId, ListFace},
        {vkDate::kProgId,
         [](QWidget* s) {
             EXPECT_GE(Part(s, "face")->geometry().right(), s->width() - 1);
             EXPECT_EQ(Part(s, "picker")->geometry(), s->rect());
         }},
        {vkInput::kProgId,
         [](QWidget* s) {
             QLineEdit* box = s->findChild<QLineEdit*>();
             ASSERT_TRUE(box);
             EXPECT_EQ(box->x() + box->width(), s->width() - qv::ui::TwipsToPixels(15));
             EXPECT_GE(box->height(), s->height() - qv::ui::TwipsToPixels(45));
         }},
        {vkCaption::kProgId, [](QWidget* s) { EXPECT_GE(Part(s, "caption")->width(), s->width() - 1); }},
        {QoraPicture::kProgId,
         [](QWidget* s) {
             EXPECT_EQ(Part(s, "mid")->size(), s->size());
             EXPECT_EQ(Part(s, "right")->geometry().right(), s->width() - 1);
         }},
        {vkDrag::kProgId, [](QWidget* s) { EXPECT_EQ(Part(s, "label1")->width(), s->width()); }},
        {sKEMCheckBox::TickLibrary.progId,
         TickBoxCentred},
        {sKEMCheckBox::FlagLibrary.progId,
         TickBoxCentred},
    };
    for (bool hiddenPage : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.progId) + (hiddenPage ? " on a page shown later" : " on a shown page"));
            QWidget window;
            window.resize(600, 300);
            // The focus stays here: a list with the focus shows its list box, not its face.
            auto* field = new QLineEdit(&window);
            field->setGeometry(0, 280, 100, 20);
            auto* page = new QWidget(&window);
            page->setGeometry(0, 0, 600, 300);
            qv::com::HostedControl control(page, QString::fromLatin1(c.progId), QStringLiteral("ctl"));
            if (hiddenPage) page->hide();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            control.move(300, 300, 4200, 600);
            page->show();
            QApplication::processEvents();
            QWidget* surface = control.widget();
            ASSERT_TRUE(surface);
            EXPECT_EQ(surface->width(), qv::ui::TwipsToPixels(4200));
            c.probe(surface);
        }
    }
}

} // namespace
