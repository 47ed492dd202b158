#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace kn {

// The borderless start-up picture with the tracker's version over it.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    explicit TSplashForm(QWidget* parent = nullptr);

    QLabel* VersionLabel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

} // namespace kn
