#pragma once

#include <QObject>
#include <QString>

namespace kn {

// For trying the library by eye and for screenshots: after a delay, saves a picture of the screen
// area that the library's windows cover, then closes the modal window (the alarm answers 0).
struct GrabRequest {
    QString file;
    int delayMs = 800;
    int tab = -1;          // options dialog: the page to show first
    bool openMenu = false; // alarm: open the "Actions" menu first
};

class WindowGrabber : public QObject {
    Q_OBJECT

public:
    explicit WindowGrabber(GrabRequest request, QObject* parent = nullptr);

    bool saved() const { return saved_; }

private:
    void prepare();
    void grab();

    GrabRequest request_;
    bool saved_ = false;
};

} // namespace kn
