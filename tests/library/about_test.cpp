/*
 * Tests of the library's About box, driven by ModalDriver from inside the box's event loop while
 * showAbout blocks. One test checks the title, version text, link, banner and default OK button,
 * then closes the box with OK. The other hovers the link to check its cursor and underline and
 * then clicks it. OpenedAddresses captures the http and https requests, so the click is recorded
 * and no browser opens.
 */
#include "modal_driver.h"
#include "tracker_folder_fixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace kn::testing {
namespace {

// Takes the web addresses the desktop is asked to open, so no browser starts during the test.
class OpenedAddresses : public QObject {
    Q_OBJECT

public:
    // A registered handler routes QDesktopServices::openUrl for that scheme to the named method,
    // which is why open is a slot.
    OpenedAddresses() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    // Removing the handlers gives later tests the default behaviour again.
    ~OpenedAddresses() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

QLabel* label(QWidget* about, const char* name) {
    return about->findChild<QLabel*>(QString::fromLatin1(name));
}

TEST(About, ShowsVersionAndAddressUntilOk) {
    ModalDriver driver;
    driver.onWindow(QStringLiteral("TAboutBox"), [](QWidget* about) {
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(
            label(about, "VersionLabel")->text(),
            QStringLiteral("Version: %1.%2.%3").arg(KN_VERSION_MAJOR).arg(KN_VERSION_MINOR).arg(KN_VERSION_RELEASE));
        EXPECT_TRUE(label(about, "LinkLabel")->text().startsWith(QStringLiteral("https://")));
        EXPECT_FALSE(label(about, "Image1")->pixmap().isNull());
        EXPECT_EQ(label(about, "Image1")->width(), about->width()) << "the banner spans the box";
        QPushButton* ok = about->findChild<QPushButton*>(QStringLiteral("OKButton"));
        EXPECT_TRUE(ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // showAbout blocks until the box closes; the driver's action runs meanwhile.
    kngui().showAbout(0, 0, 0);
    EXPECT_TRUE(driver.allActionsRan());
    EXPECT_FALSE(driver.timedOut());
    // After the call the box is gone, not merely hidden.
    EXPECT_EQ(findWindow(QStringLiteral("TAboutBox")), nullptr);
}

TEST(About, LinkShowsHandAndUnderlineWhileHoveredAndOpensItsText) {
    OpenedAddresses opened;
    QString address;
    ModalDriver driver;
    driver.onWindow(QStringLiteral("TAboutBox"), [&](QWidget* about) {
        QLabel* link = label(about, "LinkLabel");
        address = link->text();
        EXPECT_NE(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(link->font().underline());

        // Enter and Leave events are sent straight to the label to stand for hovering, without
        // moving the real pointer.
        QEnterEvent enter(QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), link->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(link, &enter);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(link->font().underline());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_NE(link->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(link->font().underline());

        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        about->close();
    });
    kngui().showAbout(0, 0, 0);
    // Exactly one address reaches the handler, and it is the label's own text.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.front().toString(), address);
}

} // namespace
} // namespace kn::testing

#include "about_test.moc"
