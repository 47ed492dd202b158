#pragma once

#include "platform/ini_file.h"
#include "reporter/report/quick_rep.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kn {

// A template that cannot be read into the report; what() names the file and what is wrong with it.
class TemplateReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The report's template: one component image after another, nothing before, between or after.
std::string reportTemplateBytes(const QuickRep1& report);

// Reads a template's bytes into the report. Everything is checked before the first change, so bytes
// that are damaged or belong to no template of this report throw TemplateFormatError and leave the
// report exactly as it was. Text elements lose their font style unless the template gives one, and
// no expression is taken from the template.
void readReportTemplateBytes(QuickRep1& report, std::string_view bytes);

// Writes the report's template to the file through the atomic writer, so a failed save leaves any
// file that was there. Throws FileWriteError.
void WriteReportTemplate(const QuickRep1& report, const std::filesystem::path& file);

// Reads the file into the report; a file that cannot be read or holds no template of this report
// throws TemplateReadError (FileReadError for a file that cannot be read at all), the report unchanged.
void ReadReportTemplate(QuickRep1& report, const std::filesystem::path& file);

// The template the reporter loads at start: the file the settings' "Template" key names (nothing when
// it is empty), else "default.knr" in "Templates" of the program folder.
std::filesystem::path startupTemplateFile(const IniFile& settings, const std::filesystem::path& programDirectory);
// Names the file in the settings' "Template" key, for the next start. Throws IniWriteError.
void rememberTemplateFile(IniFile& settings, const std::filesystem::path& file);

} // namespace kn
