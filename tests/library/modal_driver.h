#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace kn::testing {

// Drives the library's windows from inside their own event loops: polls the top-level windows,
// runs each registered action once when its window shows, and answers every message box with OK
// while keeping its text. Stops a hung test by closing what is open after a time limit.
class ModalDriver : public QObject {
    Q_OBJECT

public:
    explicit ModalDriver(int limitMs = 15000);
    ~ModalDriver() override;

    // The action runs once, when a visible top-level window with this object name appears.
    void onWindow(const QString& objectName, std::function<void(QWidget*)> action);

    const QStringList& messages() const { return messages_; }
    bool allActionsRan() const { return pending_.empty(); }
    bool timedOut() const { return timedOut_; }

private:
    struct Pending {
        QString objectName;
        std::function<void(QWidget*)> action;
    };

    void poll();
    void giveUp();

    QTimer timer_;
    std::vector<Pending> pending_;
    QStringList messages_;
    int elapsedMs_ = 0;
    int limitMs_;
    bool timedOut_ = false;
};

// A top-level window by object name, or null.
QWidget* findWindow(const QString& objectName);

} // namespace kn::testing
