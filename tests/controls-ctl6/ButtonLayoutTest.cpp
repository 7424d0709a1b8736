#include "controls/vkPress/ButtonLayout.h"
#include "controls/vkPress/PlayWave.h"
#include "controls/vkPress/vkPressTypes.h"
#include "platform/com/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sKEMCommandButton;

TEST(ButtonLayout, PictureAndCaptionPlaces) {
    struct Case {
        int position;
        Rect picture;
        Rect caption;
    };
    // 126 x 50 surface, 16 x 16 picture, caption measured 40 x 12.
    const Case cases[] = {
        {gbLEFT, {33, 17, 49, 33}, {53, 19, 93, 31}},
        {gbRIGHT, {77, 17, 93, 33}, {33, 19, 73, 31}},
        {gbTOP, {55, 9, 71, 25}, {43, 29, 83, 41}},
        {gbBOTTOM, {55, 25, 71, 41}, {43, 9, 83, 21}},
    };
    for (const Case& c : cases) {
        const ButtonLayout l = CalcLayout(126, 50, true, true, 40, 12, 16, 16, c.position, {});
        EXPECT_EQ(l.inner, (Rect{4, 4, 122, 46}));
        EXPECT_EQ(l.picture, c.picture) << c.position;
        EXPECT_EQ(l.caption, c.caption) << c.position;
    }
}

TEST(ButtonLayout, CaptionOnlyEmptyCaptionAndUnknownPosition) {
    ButtonLayout previous;
    previous.caption = Rect{1, 2, 3, 4};
    previous.picture = Rect{5, 6, 7, 8};
    // No picture: the caption centred.
    EXPECT_EQ(CalcLayout(126, 50, false, true, 40, 12, 32, 32, gbLEFT, previous).caption, (Rect{43, 19, 83, 31}));
    // A picture and no caption: the picture centred, the caption place kept.
    const ButtonLayout empty = CalcLayout(126, 50, true, false, 0, 0, 16, 16, gbLEFT, previous);
    EXPECT_EQ(empty.picture, (Rect{55, 17, 71, 33}));
    EXPECT_EQ(empty.caption, previous.caption);
    // An unknown position: the measured caption, the previous picture place.
    const ButtonLayout odd = CalcLayout(126, 50, true, true, 40, 12, 16, 16, 7, previous);
    EXPECT_EQ(odd.caption, (Rect{43, 19, 83, 31}));
    EXPECT_EQ(odd.picture, previous.picture);
    // A caption wider than the inner area: offsets truncate toward zero.
    EXPECT_EQ(CalcLayout(40, 20, false, true, 45, 12, 32, 32, gbLEFT, {}).caption.left, 4 + (32 - 45) / 2);
    EXPECT_EQ(4 + (32 - 45) / 2, -2);
}

TEST(ButtonSounds, FilesAreTakenFromTheProgramFolderAndMustBeRegularFiles) {
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("resources/dir.wav")));
    QFile wave(QDir(program.path()).filePath(QStringLiteral("resources/over.wav")));
    ASSERT_TRUE(wave.open(QIODevice::WriteOnly));
    wave.write("RIFF");
    wave.close();
    const QString saved = qv::com::LibraryDirectory();
    qv::com::SetLibraryDirectory(program.path());
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());   // never looked at

    EXPECT_EQ(SoundFilePath(QStringLiteral(".\\resources\\over.wav")), QFileInfo(wave).absoluteFilePath());
    EXPECT_EQ(SoundFilePath(QStringLiteral("resources/over.wav")), QFileInfo(wave).absoluteFilePath());
    EXPECT_EQ(SoundFilePath(QFileInfo(wave).absoluteFilePath()), QFileInfo(wave).absoluteFilePath());
    EXPECT_TRUE(SoundFilePath(QStringLiteral(".\\resources\\click.wav")).isEmpty());   // missing
    EXPECT_TRUE(SoundFilePath(QStringLiteral(".\\resources\\dir.wav")).isEmpty());     // a folder
    EXPECT_TRUE(SoundFilePath(QStringLiteral("/dev/null")).isEmpty());                 // a device
    EXPECT_TRUE(SoundFilePath(QString()).isEmpty());
    EXPECT_FALSE(PlayWave(QStringLiteral(".\\resources\\click.wav")));
    // An unplayable file with or without a sound device: no error, no wait.
    PlayWave(QStringLiteral(".\\resources\\over.wav"));

    QDir::setCurrent(previousDir);
    qv::com::SetLibraryDirectory(saved);
}
