/*
 * Builds the fixed-size About dialog: a banner picture on top, the version caption and web-address
 * link below it, and an OK button at the bottom right that closes the dialog with accept.
 */
#include "library/about_box.h"

#include "library/link_label.h"
#include "library/product_art.h"
#include "library/product_info.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kn {

namespace {

// Used both to render the banner and to fix its label's size, so the picture is shown at the size
// it was drawn for.
constexpr QSize kBannerSize(320, 86);

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(productIcon());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(aboutBanner(kBannerSize));
    Image1->setFixedSize(kBannerSize);

    VersionLabel = new QLabel(versionCaption(), this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    // Plain text format makes any markup characters in the caption appear as typed.
    VersionLabel->setTextFormat(Qt::PlainText);
    LinkLabel = new TLinkLabel(productWebAddress(), this);
    LinkLabel->setObjectName(QStringLiteral("LinkLabel"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(16, 12, 16, 4);
    text->setSpacing(6);
    text->addWidget(VersionLabel);
    text->addWidget(LinkLabel, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 4, 16, 12);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addLayout(text);
    layout->addLayout(buttons);
    // Outer margins of zero let the banner meet the window edges. The fixed-size constraint and
    // adjustSize make the dialog take exactly its layout's size and stop the user resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

} // namespace kn
