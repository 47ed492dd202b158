#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace kn {

// Turns mouse presses and releases on a plain panel into press, release and click calls; a
// click is a left-button release inside the panel.
class PanelMouseFilter : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void(QWidget*)> pressed;
        std::function<void(QWidget*)> released;
        std::function<void()> clicked;
    };

    PanelMouseFilter(QWidget* panel, Handlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* panel_;
    Handlers handlers_;
};

} // namespace kn
