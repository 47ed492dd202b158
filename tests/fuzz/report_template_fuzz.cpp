#include "fuzz_entries.h"
#include "reporter/report/quick_rep.h"
#include "reporter/report/report_template.h"
#include "reporter/report/template_stream.h"

#include <string>
#include <string_view>

namespace kn::fuzz {

// The template reader on any bytes: it either refuses them, leaving the design as it was, or reads
// a design that writes a template which reads back to the very same bytes.
int reportTemplate(const std::uint8_t* data, std::size_t size) {
    QuickRep1 report;
    const std::string untouched = reportTemplateBytes(report);
    try {
        readReportTemplateBytes(report, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const TemplateFormatError&) {
        if (reportTemplateBytes(report) != untouched) {
            throw PropertyBroken("a refused template changed the design");
        }
        return 0;
    }
    const std::string written = reportTemplateBytes(report);
    QuickRep1 again;
    readReportTemplateBytes(again, written);
    if (reportTemplateBytes(again) != written) {
        throw PropertyBroken("a template written from a read one reads back otherwise");
    }
    return 0;
}

} // namespace kn::fuzz
