#include "toolkit/widgets/hot_key_edit.h"

#include "toolkit/widgets/shortcut_text.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>

namespace kn {

namespace {

constexpr Qt::KeyboardModifiers kShortcutModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

bool isTabKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// With Shift held the layout turns the digit row into punctuation ("!" for 1 on many layouts).
// XKB key codes 10 to 19 are the digit row on every PC keyboard, so the digit is taken from there.
int shortcutKey(const QKeyEvent& event) {
    const int key = event.key();
    if (!shortcutKeyName(key).isEmpty()) {
        return key;
    }
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode >= 10 && scanCode <= 19) {
        return scanCode == 19 ? Qt::Key_0 : Qt::Key_1 + static_cast<int>(scanCode - 10);
    }
    return key;
}

} // namespace

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    // Read-only keeps paste, drops and input methods from putting text into the field.
    setReadOnly(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void HotKeyEdit::setShortcut(const QString& shortcut) {
    shortcut_ = shortcut;
    showShortcut();
}

void HotKeyEdit::showShortcut() {
    setText(shortcut_);
}

bool HotKeyEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Every combination belongs to the field, not to the window's shortcuts and mnemonics,
        // except plain Tab, which still moves the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(isTabKey(key->key()) && (key->modifiers() & ~Qt::ShiftModifier & kShortcutModifiers) == 0)) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isTabKey(key->key()) && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & kShortcutModifiers;
    const Qt::KeyboardModifiers held = modifiers | (event->modifiers() & Qt::MetaModifier);
    const int key = event->key();
    if (isModifierKey(key)) {
        setText(modifierPrefix(modifiers));
        return;
    }
    if (held == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit accepted();
            return;
        case Qt::Key_Escape:
            emit cancelled();
            return;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            setShortcut(QString());
            emit shortcutEdited(shortcut_);
            return;
        default:
            break;
        }
    }
    const int named = shortcutKey(*event);
    if (shortcutKeyName(named).isEmpty()) {
        showShortcut();
        return;
    }
    const QString refusal = hotKeyRefusal(held, named);
    if (!refusal.isEmpty()) {
        showShortcut();
        emit refused(refusal);
        return;
    }
    setShortcut(shortcutText(modifiers, named));
    emit shortcutEdited(shortcut_);
}

void HotKeyEdit::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (!isModifierKey(event->key()) || !text().endsWith(QLatin1Char('+'))) {
        return;
    }
    // Modifiers let go without a key: the field shows the captured shortcut again.
    const Qt::KeyboardModifiers held = event->modifiers() & kShortcutModifiers;
    if (held == Qt::NoModifier) {
        showShortcut();
    } else {
        setText(modifierPrefix(held));
    }
}

void HotKeyEdit::focusOutEvent(QFocusEvent* event) {
    showShortcut();
    QLineEdit::focusOutEvent(event);
    emit focusLost(event->reason());
}

void HotKeyEdit::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

} // namespace kn
