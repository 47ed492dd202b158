#include "modal_driver.h"
#include "tracker_folder_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace kn::testing {
namespace {

const QString kVersionCaption =
    QStringLiteral("Version: %1.%2.%3").arg(KN_VERSION_MAJOR).arg(KN_VERSION_MINOR).arg(KN_VERSION_RELEASE);

TEST(Splash, StaysOpenUntilClosedAndShowsTheHostsVersion) {
    EXPECT_FALSE(kngui().showSplash(0));
    QWidget* splash = findWindow(QStringLiteral("TSplashForm"));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(200, 112));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* version = splash->findChild<QLabel*>(QStringLiteral("VersionLabel"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), kVersionCaption);
    EXPECT_EQ(version->pos(), QPoint(130, 39));
    // Nothing is drawn outside the picture: the label ends inside the black frame.
    EXPECT_LE(version->geometry().right(), splash->width() - 2);

    // The splash does not wait: the host's own events run while it is shown.
    bool hostEventRan = false;
    QTimer::singleShot(0, [&] { hostEventRan = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(hostEventRan);
    EXPECT_TRUE(splash->isVisible());

    kngui().closeSplash();
    EXPECT_EQ(findWindow(QStringLiteral("TSplashForm")), nullptr);
}

TEST(Splash, ClosingWithoutASplashOnlyHandlesWaitingEvents) {
    bool waitingEventRan = false;
    QTimer::singleShot(0, [&] { waitingEventRan = true; });
    kngui().closeSplash();
    EXPECT_TRUE(waitingEventRan);
    kngui().closeSplash();
}

// The host's events run while the splash is shown; one of them may already close it.
TEST(Splash, ACloseFromAnEventDuringTheShowingClosesIt) {
    QTimer::singleShot(0, [] { kngui().closeSplash(); });
    EXPECT_FALSE(kngui().showSplash(0));
    EXPECT_EQ(findWindow(QStringLiteral("TSplashForm")), nullptr);
    kngui().closeSplash();
}

TEST(Splash, CanBeShownAgainAfterClosing) {
    kngui().showSplash(0);
    kngui().closeSplash();
    kngui().showSplash(0);
    EXPECT_NE(findWindow(QStringLiteral("TSplashForm")), nullptr);
    kngui().closeSplash();
    EXPECT_EQ(findWindow(QStringLiteral("TSplashForm")), nullptr);
}

} // namespace
} // namespace kn::testing
