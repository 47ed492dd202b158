#include "reporter/report/qt/side_tab_bar.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace kn {

SideTabBar::SideTabBar(QSize tabSize, QWidget* parent) : QTabBar(parent), tabSize_(tabSize) {}

SidePageControl::SidePageControl(QSize tabSize, QWidget* parent) : QTabWidget(parent) {
    setTabBar(new SideTabBar(tabSize, this));
    setTabPosition(QTabWidget::West);
}

QSize SideTabBar::tabSizeHint(int) const {
    return tabSize_;
}

// The style draws the tab's shape for a side position; the caption is drawn upright over it.
void SideTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int index = 0; index < count(); ++index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.drawText(option.rect.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, tabText(index));
    }
}

} // namespace kn
