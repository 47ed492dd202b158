#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kn {

class TLinkLabel;

// The product's banner, the tracker's version and the product's web address.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* VersionLabel = nullptr;
    TLinkLabel* LinkLabel = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace kn
