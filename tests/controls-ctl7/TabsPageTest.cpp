// The tab strip's design page "Tabs", opened from the host on a placed strip.

#include "controls/proxies/xpHarloTabProxy.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using qv::ctl::xpHarloTabProxy;

namespace {

// Each test builds a 300 by 100 pixel strip with two tabs (the one it starts with plus AddTab) and
// opens its Tabs page; the file chooser passed in records the title, filter and extension it was
// asked for and returns chosenFile, where an empty string stands for a cancelled dialog.
class TabsPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qv::test::RegisterLibraries({QStringLiteral("vkPages")}); }

    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        host->show();
        strip = std::make_unique<xpHarloTabProxy>(host.get(), QStringLiteral("tab1"));
        strip->move(0, 0, 300 * 15, 100 * 15);
        strip->AddTab();
        // page takes ownership of the dialog that createTabsPage returns, so the page is destroyed
        // before the strip and host.
        page.reset(strip->createTabsPage(host.get(), [this](const QString& title, const QString& filter,
                                                            const QString& ext) {
            asked << title << filter << ext;
            return chosenFile;
        }));
        page->show();
    }

    // A missing child records a failure naming it but still returns null, so a later use of it
    // will crash the test.
    template <class T>
    T* child(const char* name) const {
        T* w = page->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void ok() {
        QTest::mouseClick(child<QDialogButtonBox>("buttons")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<xpHarloTabProxy> strip;
    std::unique_ptr<QDialog> page;
    QStringList asked;
    QString chosenFile;
};

} // namespace

// The page opens on tab 1: txt0 holds the caption, txt1 the width, the two boxes the enabled and
// automatic-width flags, and the scroll bar's maximum equals the tab count, here 2.
TEST_F(TabsPageTest, ShowsTheFirstTabAndAppliesEditsWhenMovingOn) {
    EXPECT_EQ(child<QLineEdit>("txtIndex")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<QLineEdit>("txt0")->text(), QStringLiteral("Tab1"));
    EXPECT_EQ(child<QLineEdit>("txt1")->text(), QStringLiteral("60"));
    EXPECT_TRUE(child<QCheckBox>("chkTabEn")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkAuto")->isChecked());
    EXPECT_EQ(child<QScrollBar>("hsb")->maximum(), 2);

    child<QLineEdit>("txt0")->setText(QStringLiteral("接车"));
    // Moving the scroll bar applies the shown tab's edits before loading the next tab, so tab 1
    // gets the new caption, an empty width read as 60 and automatic width off.
    child<QLineEdit>("txt1")->setText(QString());   // an empty width is taken as 60
    child<QCheckBox>("chkAuto")->setChecked(false);
    child<QLineEdit>("txt2")->setText(QStringLiteral("never applied"));
    child<QScrollBar>("hsb")->setValue(2);
    EXPECT_EQ(strip->TabCaption(1), QStringLiteral("接车"));
    EXPECT_EQ(strip->TabWidth(1), 60);
    EXPECT_FALSE(strip->AutoSize(1));
    EXPECT_EQ(child<QLineEdit>("txtIndex")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>("txt0")->text(), QStringLiteral("Tab2"));

    child<QLineEdit>("txt0")->setText(QStringLiteral("派工"));
    child<QCheckBox>("chkTabEn")->setChecked(false);
    // OK applies the edits of the tab shown at that moment, tab 2, and accepts the dialog.
    ok();
    EXPECT_EQ(page->result(), QDialog::Accepted);
    EXPECT_EQ(strip->TabCaption(2), QStringLiteral("派工"));
    EXPECT_FALSE(strip->TabEnabled(2));

    // At scroll position 0 the Delete button must be disabled.
    child<QScrollBar>("hsb")->setValue(0);
    EXPECT_FALSE(child<QPushButton>("cmdDelete")->isEnabled());
}

TEST_F(TabsPageTest, PictureFromTheFileDialogOrCleared) {
    QTemporaryDir dir;
    chosenFile = dir.filePath(QStringLiteral("icon.bmp"));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(chosenFile));

    // The chooser is asked with a pipe-separated filter, not a native one.
    click("cmdOpenDlg");
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Load Picture"), QStringLiteral("All Picture Files|*.bmp;*.ico;*.gif"),
                                  QStringLiteral("*.*")}));
    ok();
    // A chosen file is loaded only when OK is pressed; the test then reads its red pixel back from
    // tab 1.
    EXPECT_EQ(strip->TabPicture(1).pixelColor(2, 2), QColor(Qt::red));

    // A cancelled dialog leaves the picture as it is.
    chosenFile.clear();
    click("cmdOpenDlg");
    ok();
    EXPECT_FALSE(strip->TabPicture(1).isNull());

    // cmdDel clears the picture, which takes effect on OK.
    click("cmdDel");
    ok();
    EXPECT_TRUE(strip->TabPicture(1).isNull());
}

TEST_F(TabsPageTest, AddAndDeleteTabs) {
    child<QLineEdit>("txt0")->setText(QStringLiteral("First"));
    // Adding a tab first applies the pending caption to tab 1, then adds tab 3, grows the scroll
    // range to 3 and shows the new tab with its generated caption and both boxes ticked.
    click("cmdAddTab");
    EXPECT_EQ(strip->NumberOfTabs(), 3);
    EXPECT_EQ(strip->TabCaption(1), QStringLiteral("First"));   // pending edits applied first
    EXPECT_EQ(child<QScrollBar>("hsb")->maximum(), 3);
    EXPECT_EQ(child<QLineEdit>("txtIndex")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLineEdit>("txt0")->text(), QStringLiteral("Tab3"));
    EXPECT_TRUE(child<QCheckBox>("chkTabEn")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkAuto")->isChecked());
    ok();
    EXPECT_EQ(strip->TabCaption(3), QStringLiteral("Tab3"));

    // Three deletes from three tabs leave one, so the page must refuse to delete the last tab.
    click("cmdDelete");
    click("cmdDelete");
    click("cmdDelete");
    EXPECT_EQ(strip->NumberOfTabs(), 1);   // the last tab stays
    EXPECT_EQ(child<QScrollBar>("hsb")->maximum(), 1);
}

// A width that does not parse rejects the whole OK: the page stays open and even the caption edit
// is not applied; a valid width then lets OK apply both and close.
TEST_F(TabsPageTest, AWidthThatIsNoNumberKeepsThePageOpen) {
    child<QLineEdit>("txt0")->setText(QStringLiteral("Changed"));
    child<QLineEdit>("txt1")->setText(QStringLiteral("wide"));
    ok();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(strip->TabCaption(1), QStringLiteral("Tab1"));
    child<QLineEdit>("txt1")->setText(QStringLiteral("75"));
    ok();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(strip->TabWidth(1), 75);
}
