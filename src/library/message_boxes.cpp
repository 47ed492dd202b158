/*
 * Both public functions show one modal box with a single OK button and return once it is closed.
 */
#include "library/message_boxes.h"

#include <QMessageBox>

namespace kn {

namespace {

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // Plain text, so an error's text is shown literally, markup characters included.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void showWarningMessage(QWidget* parent, const QString& text) {
    showMessage(parent, QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void showErrorMessage(QWidget* parent, const QString& text) {
    showMessage(parent, QMessageBox::Critical, QStringLiteral("Error"), text);
}

} // namespace kn
