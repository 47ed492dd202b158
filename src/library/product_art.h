#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace kn {

// The library's pictures, drawn rather than shipped so they stay sharp at any device pixel ratio.
QPixmap splashPicture(QSize size);
QPixmap aboutBanner(QSize size);
QIcon alarmIcon();
QIcon productIcon();

} // namespace kn
