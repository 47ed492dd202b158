/*
 * Wraps a QProgressDialog whose range stays empty until the export first reports. Each report then
 * sets the dialog's maximum, label and value, and a click on Cancel becomes a false answer.
 */
#include "reporter/export/export_progress_dialog.h"

#include <algorithm>
#include <climits>

namespace kn {

namespace {

int dialogValue(std::size_t count) {
    // Counts above INT_MAX are held at INT_MAX rather than wrapping in the int the dialog takes.
    return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

} // namespace

ExportProgressDialog::ExportProgressDialog(QWidget* parent, int delayMs)
    : dialog_(QString(), QStringLiteral("Cancel"), 0, 0, parent) {
    dialog_.setObjectName(QStringLiteral("ExportProgress"));
    dialog_.setWindowTitle(QStringLiteral("Data Export"));
    dialog_.setWindowModality(Qt::WindowModal); // so that setValue lets the window and the dialog work
    dialog_.setMinimumDuration(delayMs);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
}

ExportProgress ExportProgressDialog::progress() {
    // The callback captures this, so it must not be called once the dialog is gone.
    return [this](std::size_t written, std::size_t total) {
        dialog_.setMaximum(dialogValue(total));
        dialog_.setLabelText(QStringLiteral("%1 of %2 records written").arg(written).arg(total));
        dialog_.setValue(dialogValue(written));
        return !dialog_.wasCanceled();
    };
}

} // namespace kn
