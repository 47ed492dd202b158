#pragma once

#include <QString>
#include <QWidget>

namespace kn {

// Gives a new widget the name tests and style sheets find it by.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Coloured panels paint their own background, so no desktop style can wash them out.
inline void paintOwnBackground(QWidget* panel) {
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setAutoFillBackground(true);
}

} // namespace kn
