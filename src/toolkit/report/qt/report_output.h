#pragma once

#include "toolkit/report/page_layout.h"
#include "toolkit/report/paginator.h"

#include <QString>
#include <functional>

class QPrinter;

namespace kn::report {

// Hands over the next page; false when there are no more.
using PageProducer = std::function<bool(PageLayout&)>;

// Writes every page to a PDF file through the atomic writer, so a failed export never leaves half
// a file. Returns an empty text on success, else the writers' shared message naming the file and
// the reason.
QString writePdf(const QString& path, const QString& title, const PageProducer& pages);

enum class PrintOutcome {
    Printed,
    NoPageInRange, // the printer's page range lies past the report's last page: nothing printed
    NotStarted,    // the printer could not be started, such as a print-to-file into a folder that cannot be written
};

// Prints the pages in the printer's page range (all when none is set). The printer is started
// only once a page to print is found, so a range without pages prints no blank sheet.
PrintOutcome printPages(QPrinter& printer, const PageProducer& pages);

} // namespace kn::report
