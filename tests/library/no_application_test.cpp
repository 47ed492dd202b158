// The host of these tests has no QApplication, like a tracker built without Qt.
#include "modal_driver.h"
#include "tracker_folder_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace kn::testing {
namespace {

// The library makes the application object on the first call that shows a window (when the tests
// run one per process, as under ctest, every test sees that first call).
void showAndCloseSplash() {
    if (!QCoreApplication::instance()) {
        kngui().closeSplash();
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "closing no splash makes nothing";
    }
    EXPECT_FALSE(kngui().showSplash(0));
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    QWidget* splash = findWindow(QStringLiteral("TSplashForm"));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // This executable carries no version stamp.
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("VersionLabel"))->text(), QStringLiteral("Version: "));
    kngui().closeSplash();
    EXPECT_EQ(findWindow(QStringLiteral("TSplashForm")), nullptr);
}

TEST(WithoutHostApplication, TheLibraryMakesOneForTheSplashAndTheAlarm) {
    showAndCloseSplash();
    ModalDriver driver;
    driver.onWindow(QStringLiteral("TAlarmForm"), [](QWidget* alarm) {
        QTest::mouseClick(alarm->findChild<QPushButton*>(QStringLiteral("ActionsButton")), Qt::LeftButton);
    });
    driver.onWindow(QStringLiteral("ActionsMenu"), [](QWidget* widget) {
        auto* menu = static_cast<QMenu*>(widget);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().at(2)).center());
    });
    EXPECT_EQ(kngui().showAlarm(0, "Planned time for task", "Paint", "Garden\\Shed"), 3);
    EXPECT_FALSE(driver.timedOut());
}

TEST(WithoutHostApplication, AboutShowsAnEmptyVersionForAnUnstampedHost) {
    showAndCloseSplash();
    ModalDriver driver;
    QString version;
    driver.onWindow(QStringLiteral("TAboutBox"), [&](QWidget* about) {
        version = about->findChild<QLabel*>(QStringLiteral("VersionLabel"))->text();
        about->close();
    });
    kngui().showAbout(0, 0, 0);
    EXPECT_EQ(version, QStringLiteral("Version: "));
}

TEST(WithoutHostApplication, WithoutADisplayTheCallsFailQuietlyInsteadOfEndingTheHost) {
    if (QCoreApplication::instance()) {
        GTEST_SKIP() << "an earlier test of this process made the application";
    }
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(kngui().showSplash(0));
    EXPECT_EQ(kngui().showAlarm(0, "Planned time for task", "Paint", "Garden"), 0);
    EXPECT_EQ(kngui().showOptions(0, 0, nullptr, nullptr), 0);
    kngui().showAbout(0, 0, 0);
    kngui().closeSplash();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

} // namespace
} // namespace kn::testing
