#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace kn {

// Tabs down the left edge of a page control, each a fixed box with its caption written across.
class SideTabBar : public QTabBar {
    Q_OBJECT
public:
    SideTabBar(QSize tabSize, QWidget* parent);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize tabSize_;
};

// A page control with such tabs on its left.
class SidePageControl : public QTabWidget {
    Q_OBJECT
public:
    SidePageControl(QSize tabSize, QWidget* parent);
};

} // namespace kn
