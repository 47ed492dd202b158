/*
 * Filters key presses so a field receives only digit keys and keys that type nothing printable.
 */
#include "reporter/export/digit_key_filter.h"

#include <QKeyEvent>

namespace kn {

bool DigitKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Control keys (Backspace, Tab, Delete, shortcuts) type no printable character.
        const bool printable = !text.isEmpty() && text.front().isPrint();
        const bool digit = text.size() == 1 && text.front() >= u'0' && text.front() <= u'9';
        if (printable && !digit) {
            // Returning true swallows the key press, so the field never sees it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kn
