/*
 * Hover state comes from enter and leave events, and a click is a left-button release inside the
 * label that hands its text to ShellOpenFile().
 */
#include "library/link_label.h"

#include "shared/shell_open_file.h"

#include <QMouseEvent>

namespace kn {

namespace {

constexpr int kShowNormal = 1;

} // namespace

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Plain text, so the address is shown and opened exactly as given.
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("color: #1a5fb4;"));
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
    setCursor(Qt::PointingHandCursor);
    setUnderlined(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
    unsetCursor();
    setUnderlined(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the label cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        try {
            ShellOpenFile(text(), QString(), QString(), kShowNormal);
        } catch (...) {
            // Opening the page is a courtesy; a failure is not worth a message.
        }
    }
    QLabel::mouseReleaseEvent(event);
}

// font() returns a copy, so it is changed and then set back.
void TLinkLabel::setUnderlined(bool underlined) {
    QFont underlinedFont = font();
    underlinedFont.setUnderline(underlined);
    setFont(underlinedFont);
}

} // namespace kn
