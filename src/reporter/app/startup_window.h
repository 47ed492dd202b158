#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace kn {

class TForm1;

// The borderless start-up window that shows the loading of the log. Loading runs on the
// user-interface thread without processing events, so every change is repainted at once.
class TForm0 : public QWidget {
    Q_OBJECT
public:
    explicit TForm0(QWidget* parent = nullptr);

    void setStatusText(const QString& text);
    void setLineCount(long long lines);
    void setProgressMaximum(int maximum);
    void setProgressPosition(int position);
    void stepProgress();

    // The loading step, called once and directly: the timer that could call it is never enabled.
    void Timer1Timer(TForm1& mainForm);

    QLabel* Image1 = nullptr;
    QWidget* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTimer* Timer1 = nullptr;
};

// The start-up picture, drawn rather than shipped so it stays sharp and needs no resource file.
QPixmap startupPicture(QSize size);

} // namespace kn
