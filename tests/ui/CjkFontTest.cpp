#include "platform/ui/CjkFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QList>
#include <gtest/gtest.h>

using qv::ui::MapFontFamily;

TEST(CjkFont, SongAndHeiFacesMapToAnInstalledCjkFace) {
    for (const char* family : {"宋体", "黑体", "SimSun", "simhei", "新宋体", "NSimSun"}) {
        SCOPED_TRACE(family);
        const QString mapped = MapFontFamily(QString::fromUtf8(family));
        EXPECT_NE(mapped, QString::fromUtf8(family));
        ASSERT_TRUE(QFontDatabase::hasFamily(mapped)) << mapped.toStdString() << " is not installed";
        // The face really drawn is the mapped one, not a fallback Qt chose.
        EXPECT_EQ(QFontInfo(QFont(mapped)).family(), mapped);
        EXPECT_TRUE(QFontDatabase::writingSystems(mapped).contains(QFontDatabase::SimplifiedChinese));
    }
    EXPECT_EQ(MapFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

// The layouts give a VIN, a document number or a date exactly as many half
// characters as it has letters: every Latin letter, digit and sign of the
// Song and Hei faces must be half a Chinese character wide, on screen and
// on the printed page alike (printing measures with the same face). A face
// whose Latin glyphs are a hair wider cuts the last letter of a VIN. A
// window that names the face itself, QFont("宋体"), gets the same face.
TEST(CjkFont, SongAndHeiLatinGlyphsAreHalfAChineseCharacterWide) {
    const QString texts[] = {QStringLiteral("LSVNV2182E2123456"), QStringLiteral("RO2024120061"),
                             QStringLiteral("2024-12-28 13:36:12"), QStringLiteral("WMiil.,;:()%#@")};
    for (const char* name : {"宋体", "新宋体", "SimSun", "NSimSun", "黑体", "SimHei"}) {
        SCOPED_TRACE(name);
        const QString family = QString::fromUtf8(name);
        QFont asked(family);
        asked.setPointSizeF(9);
        for (const QFont& font : {qv::ui::MakeFont(family, 9), asked}) {
            EXPECT_EQ(QFontInfo(font).family(), MapFontFamily(family));
            const QFontMetricsF metrics(font);
            const double han = metrics.horizontalAdvance(QStringLiteral("维"));
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("维修结算")), 4 * han);
            for (const QString& text : texts)
                EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(text), text.size() * han / 2) << text.toStdString();
        }
    }
}
