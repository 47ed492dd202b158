#pragma once

#include "reporter/export/export_progress.h"

#include <QProgressDialog>

namespace kn {

// The dialog of a running export ("ExportProgress"): the records written of all, and "Cancel".
// It shows once the export has run for the delay; from then on the window repaints while the
// export works, and the dialog keeps the user's other clicks out of it.
class ExportProgressDialog {
public:
    ExportProgressDialog(QWidget* parent, int delayMs);
    // The export core's callback: shows the count and answers false once "Cancel" was clicked.
    ExportProgress progress();

private:
    QProgressDialog dialog_;
};

} // namespace kn
