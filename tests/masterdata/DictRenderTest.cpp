// The dictionary windows as the offscreen renderer draws them for review:
// the list with its title and headers, each dialog with its caption and its
// required labels in dark red.

#include "tests/masterdata/DictFixture.h"

#include "grid/clsSpread.h"
#include "masterdata/DictEditDialog.h"
#include "masterdata/frmListDict.h"
#include "shell/RenderWindow.h"

#include <QLabel>
#include <QSet>

namespace {

using qv::test::DictTest;

// DictRender adds nothing to DictTest; it gives the render tests their own suite while keeping the
// emptied dictionary tables and the fixed today from SetUp.
class DictRender : public DictTest {};

// Pixels of a widget's place in the picture that are drawn in dark red.
int RedPixels(const QImage& image, const QRect& place) {
    int red = 0;
    // Clipping to the image keeps every pixel() call inside the picture, so a label lying partly
    // outside counts only its visible part, and one wholly outside counts 0.
    const QRect r = place.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c(image.pixel(x, y));
            // Dark red means red above 120 with green and blue both below 90: (139, 0, 0) counts,
            // while (200, 100, 100) does not.
            if (c.red() > 120 && c.green() < 90 && c.blue() < 90) ++red;
        }
    return red;
}

TEST_F(DictRender, TheListDrawsItsTitleAndHeaders) {
    const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QStringLiteral("frmListDict"), QStringLiteral("parts"));
    auto* list = dynamic_cast<masterdata::frmListDict*>(window.get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->lblTitle()->text(), QStringLiteral("配件信息维护"));
    EXPECT_EQ(list->spread()->GetText(0, 2), QStringLiteral("配件号"));
    // The list reports 0 items because SetUp emptied the dictionary tables before the window
    // opened.
    EXPECT_EQ(list->lblRemark()->text(), QStringLiteral("〖备注〗共 0 个项目。"));
    const QImage image = window->grab().toImage();
    const QRect title = list->lblTitle()->geometry().intersected(image.rect());
    ASSERT_FALSE(title.isEmpty());
    QSet<QRgb> colours;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x) colours.insert(image.pixel(x, y));
    // More than four distinct colours in the title area is taken as drawn text, since a blank area
    // or flat fill yields only one or two and antialiased glyphs add many shades.
    EXPECT_GT(colours.size(), 4);
}

TEST_F(DictRender, EachDialogDrawsItsCaptionAndRedRequiredLabels) {
    struct Case {
        const char* name;
        const char* caption;
        const char* required;   // a label drawn dark red
        const char* optional;   // a label in the normal colour
    };
    for (const Case& c : {Case{"frmEditOwner", "客户信息编辑-[新增]", "客户编码：", "联系人："},
                          Case{"frmEditAbort", "故障描述信息编辑-[新增]", "故障描述：", "备注："},
                          Case{"frmEditWorker", "维修工人信息编辑-[新增]", "工种：", "备注："},
                          Case{"frmEditItem", "工时项目信息编辑-[新增]", "项目名称：", "基本工时："},
                          Case{"frmEditOtheCost", "其他费用信息编辑-[新增]", "价格：", "备注："},
                          Case{"frmEditModel", "车型信息编辑-[新增]", "车辆品牌：", "备注："},
                          Case{"frmEditProv", "供应商信息编辑-[新增]", "供应商：", "联系人："},
                          Case{"frmEditPart", "配件信息编辑-[新增]", "车型：", "生产厂家："},
                          Case{"frmEditAuto", "车辆信息编辑-[新增]", "车主：", "年款："}}) {
        SCOPED_TRACE(c.name);
        // Each dialog is opened with an empty second argument, and its caption is expected to end
        // in the new-record marker.
        const std::unique_ptr<QWidget> window = shell::OpenWindowForRender(QLatin1String(c.name), QString());
        auto* dialog = dynamic_cast<masterdata::DictEditDialog*>(window.get());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->captionLabel()->text(), QString::fromUtf8(c.caption));
        const QImage image = window->grab().toImage();
        QLabel* required = nullptr;
        QLabel* optional = nullptr;
        // When several labels carry the same text, the last one findChildren returns is the one
        // checked.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text() == QString::fromUtf8(c.required)) required = label;
            if (label->text() == QString::fromUtf8(c.optional)) optional = label;
        }
        ASSERT_TRUE(required && optional);
        // More than 10 red pixels are required, so a few stray reddish pixels are not enough for
        // the required label.
        EXPECT_GT(RedPixels(image, required->geometry()), 10);
        EXPECT_EQ(RedPixels(image, optional->geometry()), 0);
    }
}

} // namespace
