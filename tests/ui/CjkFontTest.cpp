#include "platform/ui/CjkFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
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
