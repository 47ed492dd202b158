#pragma once

#include <QLineEdit>

namespace kn {

// A field that captures a key combination instead of text and shows it as a shortcut text
// ("Ctrl+Alt+T"). Enter and Escape pressed alone end the capture (accepted / cancelled), Backspace
// or Delete alone clear it, Tab alone moves the focus; with a modifier they are captured like any key.
// A combination that cannot be a hot key (see hotKeyRefusal) leaves the shortcut as it was and
// reports why through refused.
class HotKeyEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    QString shortcut() const { return shortcut_; }
    void setShortcut(const QString& shortcut);

signals:
    void shortcutEdited(const QString& shortcut);
    void refused(const QString& reason);
    void accepted();
    void cancelled();
    void focusLost(Qt::FocusReason reason);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showShortcut();

    QString shortcut_;
};

} // namespace kn
