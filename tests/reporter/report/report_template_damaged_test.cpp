/*
 * Checks that a damaged report template is refused with a message saying what is wrong and where,
 * and that the report design stays exactly as it was. Each Damage case builds a template from
 * `changedImages` and damages either the component images before they are encoded or the encoded
 * bytes afterwards. The case then feeds the result to readReportTemplateBytes over an applied
 * fixture and compares design snapshots taken before and after. The file tests write a template
 * and read it back, wrap a damaged file's message with its path, and expect FileReadError for a
 * missing file.
 */
#include "design_snapshot.h"
#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "report_fixture.h"
#include "reporter/report/component_image.h"
#include "reporter/report/report_template.h"
#include "reporter/report/template_mapping.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "template_test_bytes.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// A design unlike the program's own in every element and band, so a template of it that got even
// partly applied would show.
std::vector<ComponentImage> changedImages() {
    // Every band gets a different colour and one more unit of height, and every element a
    // different font and alignment. Even a partly applied template would therefore change the
    // snapshot.
    QuickRep1 source;
    for (report::ReportBand& band : source.design().bands()) {
        band.color = 0xFFFFCC;
        band.height += 1;
        for (report::ReportElement& element : band.elements()) {
            element.font = report::Font{"Courier New", 9, false, false, true, 0x0000FF};
            element.alignment = report::Alignment::Centre;
        }
    }
    source.element("QRTitleText").setCaption("Changed");
    return imagesOfReport(source);
}

ComponentImage& image(std::vector<ComponentImage>& images, std::string_view name) {
    // Finds a component image by its name.
    return *std::find_if(images.begin(), images.end(), [&](const ComponentImage& i) { return i.name == name; });
}

TemplateValue& value(std::vector<ComponentImage>& images, std::string_view name, std::string_view path) {
    // Finds the value of one property path within the named image.
    auto& properties = image(images, name).properties;
    return std::find_if(properties.begin(), properties.end(), [&](const TemplateProperty& p) { return p.path == path; })
        ->value;
}

// The 4-byte length of the first long string, set to `length`.
std::string withLongStringLength(std::string bytes, std::uint32_t length) {
    // Writes the new length little-endian into the 4 bytes after the 10 letters of "Expression"
    // and its one marker byte, hence offset 11. For example, 0xFFFFFFF0 is written as F0 FF FF FF.
    const std::size_t at = bytes.find("Expression\x0C");
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + 11 + i] = static_cast<char>(length >> (8 * i));
    }
    return bytes;
}

struct Damage {
    const char* name;
    std::function<std::string()> bytes;
    const char* message;
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

std::function<std::string()> images(std::function<void(std::vector<ComponentImage>&)> damage) {
    // Damages the component images before they are encoded, so the result is a well-formed file
    // that holds wrong content.
    return [damage] {
        std::vector<ComponentImage> all = changedImages();
        damage(all);
        return templateBytes(all);
    };
}

std::function<std::string()> bytes(std::function<void(std::string&)> damage) {
    // Damages the encoded bytes, which breaks the file layout itself.
    return [damage] {
        std::string all = templateBytes(changedImages());
        damage(all);
        return all;
    };
}

class DamagedTemplate : public ::testing::TestWithParam<Damage> {};

// Whatever is wrong, the reader says what and where, and the design stays exactly as it was.
TEST_P(DamagedTemplate, RefusedAndTheDesignKept) {
    // The target is a real applied design, so any change made while reading would show in the
    // snapshot.
    ReportFixture target(clientsExample());
    target.apply();
    const std::vector<std::string> before = designSnapshot(target.report);
    const std::string damaged = GetParam().bytes();
    try {
        readReportTemplateBytes(target.report, damaged);
        // Reading the damage without an error fails the case, and the design is still compared
        // afterwards.
        ADD_FAILURE() << "read without complaint";
    } catch (const TemplateFormatError& error) {
        // Only the message fragment each case names has to appear in the error text.
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    EXPECT_EQ(designSnapshot(target.report), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTemplate,
    ::testing::Values(
        Damage{"wrongSignature", bytes([](std::string& all) { all[3] = '1'; }),
               "Component image 1: No component image starts here (its signature is not \"TPF0\") at byte 0"},
        Damage{"wrongSignatureOfALaterImage",
               bytes([](std::string& all) { all[all.rfind("TPF0")] = 'X'; }), "Component image 82: No component image"},
        Damage{"truncatedImage", bytes([](std::string& all) { all.resize(all.size() - 40); }),
               "Component image 82: "},
        Damage{"cutAfterTheSignature", bytes([](std::string& all) { all.resize(all.rfind("TPF0") + 4); }),
               "Component image 82: the file ends too early"},
        Damage{"unknownPropertyPath", images([](std::vector<ComponentImage>& all) {
                   // Details is a band, and this path is one that bands do not have.
                   image(all, "Details").properties.push_back({"Frame.Shadow", TemplateValue::boolean(true)});
               }),
               "Component image 6 (Details): the property \"Frame.Shadow\" is unknown to TQRBand"},
        Damage{"pathOfAnotherClass", images([](std::vector<ComponentImage>& all) {
                   // Caption belongs to other classes but not to a band like Summary.
                   image(all, "Summary").properties.push_back({"Caption", TemplateValue::ansi("x")});
               }),
               "the property \"Caption\" is unknown to TQRBand"},
        Damage{"wrongValueType",
               images([](std::vector<ComponentImage>& all) {
                   // Height must be an integer, so a string in its place is refused.
                   value(all, "PageFooterBand1", "Height") = TemplateValue::ansi("30");
               }),
               "(PageFooterBand1): the property \"Height\" is a string where an integer belongs"},
        Damage{"textWhereATruthValueBelongs",
               images([](std::vector<ComponentImage>& all) {
                   // WordWrap needs true or false, not a whole number.
                   value(all, "InfoLabel", "WordWrap") = TemplateValue::whole(1);
               }),
               "the property \"WordWrap\" is an 8-bit integer where true or false belongs"},
        Damage{"tooFewImages", images([](std::vector<ComponentImage>& all) { all.pop_back(); }),
               "The template holds 81 component images where the report has 82"},
        Damage{"oneImageTooMany", images([](std::vector<ComponentImage>& all) { all.push_back(all.back()); }),
               "The template holds 83 component images where the report has 82"},
        Damage{"empty", [] { return std::string(); }, "The template holds 0 component images"},
        Damage{"lengthPastTheEnd",
               [] {
                   // A length equal to the file size must run past the end, since the string
                   // starts after offset 0.
                   const std::string all = templateBytes(changedImages());
                   return withLongStringLength(all, static_cast<std::uint32_t>(all.size()));
               },
               "runs past the end of the file"},
        Damage{"hugeLength", [] { return withLongStringLength(templateBytes(changedImages()), 0xFFFFFFF0u); },
               "A string of length 4294967280 runs past the end of the file"},
        Damage{"notANumberForASize",
               images([](std::vector<ComponentImage>& all) {
                   // Only the messages define these number cases: not a number, beyond any size,
                   // out of range for a position, and negative.
                   value(all, "Summary", "Size.Values").items[0] =
                       TemplateValue::extendedNumber(extendedBytes(0x7FFF, 0xC000000000000000));
               }),
               "(Summary): the property \"Size.Values\" holds an extended number that is not a number"},
        Damage{"sizeBeyondTheDoubles",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "DetailsExp", "Size.Values").items[1] =
                       TemplateValue::extendedNumber(extendedBytes(0x7FFE, 0x8000000000000000));
               }),
               "(DetailsExp): the property \"Size.Values\" holds an extended number beyond any size"},
        Damage{"sizeOutOfRangeForAPosition",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "DetailsExp", "Size.Values").items[2] =
                       TemplateValue::extendedNumber(extendedFromDouble(1e300));
               }),
               "out of range"},
        Damage{"negativeSize",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "Summary", "Size.Values").items[0] =
                       TemplateValue::extendedNumber(extendedFromDouble(-80));
               }),
               "(Summary): the property \"Size.Values\" holds the size -80"},
        Damage{"tooFewSizes",
               images([](std::vector<ComponentImage>& all) { value(all, "Summary", "Size.Values").items.pop_back(); }),
               "holds 1 numbers where 2 belong"},
        Damage{"negativeHeight",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "Summary", "Height") = TemplateValue::whole(-5);
               }),
               "the property \"Height\" has the value -5, outside 0 to 1000000"},
        Damage{"marginsWiderThanThePaper",
               images([](std::vector<ComponentImage>& all) {
                   // Setting the fifth page value to 2100 leaves no room between the margins, and
                   // the message reports that.
                   value(all, "QuickRep1", "Page.Values").items[4] =
                       TemplateValue::extendedNumber(extendedFromDouble(2100));
               }),
               "(QuickRep1): the property \"Page.Values\" leaves no room between the margins"},
        Damage{"wrongClass",
               images([](std::vector<ComponentImage>& all) { image(all, "Info").className = "TQRBand"; }),
               "Component image 49 (Info) is of class \"TQRBand\" where TQRChildBand belongs"},
        Damage{"wrongName",
               images([](std::vector<ComponentImage>& all) { image(all, "GroupLevel3").name = "GroupLevel33"; }),
               "(GroupLevel3) is named \"GroupLevel33\""},
        Damage{"unknownColour",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "Summary", "Color") = TemplateValue::identifier("clPlaid");
               }),
               "the property \"Color\" names the unknown colour clPlaid"},
        Damage{"systemColour",
               images([](std::vector<ComponentImage>& all) {
                   // The message repeats the raw value as it stands.
                   value(all, "Summary", "Color") = TemplateValue::whole(-2147483633);
               }),
               "the property \"Color\" has the value -2147483633"},
        Damage{"wrongBandType",
               images([](std::vector<ComponentImage>& all) {
                   // A band's type in the template must match the type the design gives it.
                   value(all, "Details", "BandType") = TemplateValue::identifier("rbTitle");
               }),
               "the property \"BandType\" is rbTitle where the band is rbDetail"},
        Damage{"unknownReference",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "GroupLevel1", "FooterBand") = TemplateValue::identifier("Form1.Nowhere");
               }),
               "refers to the unknown component Form1.Nowhere"},
        Damage{"unknownFontStyle",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "QRTitleText", "Font.Style") = TemplateValue::set({"fsBold", "fsShadow"});
               }),
               "holds the unknown member fsShadow"},
        Damage{"brokenText",
               images([](std::vector<ComponentImage>& all) {
                   value(all, "QRTitleText", "Caption") = TemplateValue::utf8("\xFF\xFE");
               }),
               "the property \"Caption\" holds bytes that are no text"},
        Damage{"nestedComponents",
               bytes([](std::string& all) { all[all.find("TPF0", 4) - 1] = '\x01'; }),
               "Component image 1: The image holds nested components"},
        Damage{"bytesAfterTheLastImage", bytes([](std::string& all) { all += "TPF"; }),
               "Component image 83: A signature of 4 bytes runs past the end of the file"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- files -------------------------------------------------------------------------------------

TEST(ReportTemplateFile, WrittenAndReadBack) {
    const TempFolder folder;
    const auto file = folder.path() / "mine.knr";
    QuickRep1 source;
    source.element("QRTitleText").setCaption("From a file");
    WriteReportTemplate(source, file);
    // The file holds exactly the bytes reportTemplateBytes gives for the same design.
    EXPECT_EQ(readFile(file), reportTemplateBytes(source));
    QuickRep1 target;
    ReadReportTemplate(target, file);
    EXPECT_EQ(target.element("QRTitleText").caption(), "From a file");
}

TEST(ReportTemplateFile, ADamagedFileIsNamedInTheMessage) {
    const TempFolder folder;
    const auto file = folder.path() / "damaged.knr";
    // A signature and a class name with nothing after them end the file early, at byte 12.
    writeFile(file, "TPF0\x07TQRBand");
    QuickRep1 target;
    const std::vector<std::string> before = designSnapshot(target);
    try {
        ReadReportTemplate(target, file);
        ADD_FAILURE() << "read without complaint";
    } catch (const TemplateReadError& error) {
        // The file error names the path and wraps the format message.
        EXPECT_EQ(std::string(error.what()), "The report template \"" + file.string() +
                                                 "\" cannot be read: Component image 1: the file ends too early at "
                                                 "byte 12.");
    }
    EXPECT_EQ(designSnapshot(target), before);
}

TEST(ReportTemplateFile, AMissingFileIsAReadError) {
    const TempFolder folder;
    QuickRep1 target;
    // A missing file fails when it is read, before any template check is made.
    EXPECT_THROW(ReadReportTemplate(target, folder.path() / "none.knr"), FileReadError);
}

} // namespace
} // namespace kn::testing
