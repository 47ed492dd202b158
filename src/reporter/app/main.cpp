#include "platform/named_mutex.h"
#include "platform/program_dir.h"
#include "platform/qt/qt_values.h"
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Other programs test for these names to see that a reporter runs; two reporters may run.
    kn::NamedMutex reporterMutex("KNReporterMutex");
    kn::NamedMutex installMutex("KestrinInstall");
    QApplication::setApplicationName(QStringLiteral("KN Reporter"));

    auto startupWindow = std::make_unique<kn::TForm0>();
    startupWindow->show();
    startupWindow->repaint();

    const kn::SystemClock clock;
    kn::TForm1 mainWindow(*startupWindow, kn::programDirectory(), clock, kn::systemLocaleFormats());
    try {
        startupWindow->Timer1Timer(mainWindow);
    } catch (const std::exception& error) {
        // The log could not be gathered or read: nothing to show, so the start ends here.
        startupWindow->hide();
        QMessageBox::critical(nullptr, QStringLiteral("KN Reporter"), QString::fromStdString(error.what()));
        return 1;
    }
    startupWindow->hide();

    int exitCode = 0;
    if (!mainWindow.terminationRequested()) {
        mainWindow.show();
        exitCode = QApplication::exec();
    }
    startupWindow.reset();
    return exitCode;
}
