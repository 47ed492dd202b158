/*
 * Turns a report into template bytes and back, and keeps in the settings which template file the
 * reporter loads at start. Writing appends the report's component images one after another.
 * Reading parses every image first and then has the mapping check them all. The changes it returns
 * run only after every image has been parsed and checked.
 */
#include "reporter/report/report_template.h"

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "reporter/report/component_image.h"
#include "reporter/report/template_mapping.h"

namespace kn {

std::string reportTemplateBytes(const QuickRep1& report) {
    std::string bytes;
    for (const ComponentImage& image : imagesOfReport(report)) {
        appendImage(bytes, image);
    }
    return bytes;
}

void readReportTemplateBytes(QuickRep1& report, std::string_view bytes) {
    TemplateReader reader(bytes);
    std::vector<ComponentImage> images;
    while (!reader.atEnd()) {
        try {
            images.push_back(readImage(reader));
        } catch (const TemplateFormatError& error) {
            // images.size() + 1 is the 1-based number of the image that failed, because that image
            // was never pushed; a fault in the third image reads "Component image 3: ...".
            throw TemplateFormatError("Component image " + std::to_string(images.size() + 1) + ": " + error.what());
        }
    }
    for (const TemplateChange& change : changesFromImages(report, images)) {
        change();
    }
}

void WriteReportTemplate(const QuickRep1& report, const std::filesystem::path& file) {
    writeFileAtomically(file, reportTemplateBytes(report));
}

void ReadReportTemplate(QuickRep1& report, const std::filesystem::path& file) {
    // This read sits outside the try, so errors from reading the file itself pass through
    // unwrapped; only format errors get the file name added.
    const std::string bytes = readWholeFile(file);
    try {
        readReportTemplateBytes(report, bytes);
    } catch (const TemplateFormatError& error) {
        throw TemplateReadError("The report template \"" + file.string() + "\" cannot be read: " + error.what() + ".");
    }
}

namespace {

constexpr const char* kSection = "Reporter";
constexpr const char* kTemplateKey = "Template";

} // namespace

std::filesystem::path startupTemplateFile(const IniFile& settings, const std::filesystem::path& programDirectory) {
    // A value found under the key is used as it stands; only when readValue yields nothing does
    // the path fall back to the program folder.
    const std::optional<std::string> saved = settings.readValue(kSection, kTemplateKey);
    return saved ? std::filesystem::path(*saved) : programDirectory / "Templates" / "default.knr";
}

void rememberTemplateFile(IniFile& settings, const std::filesystem::path& file) {
    settings.writeString(kSection, kTemplateKey, file.string());
}

} // namespace kn
