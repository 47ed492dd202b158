#pragma once

#include <QLabel>

namespace kn {

// A label that behaves as a web link: hand pointer and underline while the mouse is over it,
// and a click opens its own text with the desktop's default application.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUnderlined(bool underlined);
};

} // namespace kn
