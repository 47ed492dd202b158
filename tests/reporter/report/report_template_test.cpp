/*
 * These tests check how a report design becomes the bytes of a template and how those bytes come
 * back into a design. `imagesOfReport` turns a `QuickRep1` into one `ComponentImage` per
 * component, each holding the properties that will be written. `appendImage`, `templateBytes` and
 * `reportTemplateBytes` turn those images into bytes, and `readReportTemplateBytes` applies bytes
 * to a design. The round-trip tests write one design and read it into another, sometimes after
 * editing the images by hand to imitate a template from another writer. Several of them call
 * `SetReportBands` after reading, because level settings such as subtotal-only take effect only
 * once the bands are laid out again.
 */
#include "design_snapshot.h"
#include "report_fixture.h"
#include "reporter/report/component_image.h"
#include "reporter/report/report_template.h"
#include "reporter/report/template_mapping.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "template_test_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// Prefixes the text with its length as a single byte, the way the image stores names. Every name
// passed here is far shorter than 256 bytes, so one byte holds the length.
std::string name(std::string_view text) {
    return static_cast<char>(text.size()) + std::string(text);
}

// Builds a raw byte string from small integers, one byte per value, so byte tables can be written
// inline.
std::string hex(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) {
        out += static_cast<char>(value);
    }
    return out;
}

// The page footer band of the design as it stands in a template, byte by byte.
std::string pageFooterImage() {
    // The single byte 8 is the value-type code for false, as the false case in the template stream
    // tests shows, so each flag left off is written as its name followed by this byte. Likewise 2
    // and 3 introduce one- and two-byte integers, 7 an identifier, and 1 a list that ends at a 0
    // byte. The two ten-byte numbers under Size.Values are the band height and width that
    // `ExampleBytesOfABandSizeDecode` decodes.
    const std::string no = hex({0x08});
    return "TPF0" + name("TQRBand") + name("PageFooterBand1") +  //
           name("Left") + hex({0x02, 0x26}) +                    //
           name("Top") + hex({0x03, 0x62, 0x03}) +               //
           name("Width") + hex({0x03, 0xCE, 0x02}) +             //
           name("Height") + hex({0x02, 0x1E}) +                  //
           name("Frame.Color") + hex({0x07}) + name("clBlack") + //
           name("Frame.DrawTop") + no + name("Frame.DrawBottom") + no + name("Frame.DrawLeft") + no +
           name("Frame.DrawRight") + no + name("AlignToBottom") + no +                                        //
           name("Color") + hex({0x07}) + name("clWhite") +                                                    //
           name("ForceNewColumn") + no + name("ForceNewPage") + no +                                          //
           name("Size.Values") + hex({0x01, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x9E, 0x05, 0x40, //
                                      0x05, 0xF0, 0x9E, 0xAA, 0xAA, 0xAA, 0xAA, 0x76, 0xED, 0x09, 0x40, 0x00}) +
           name("BandType") + hex({0x07}) + name("rbPageFooter") + //
           hex({0x00, 0x00});
}

// Finds the image of a component by name. If it is missing, the test is marked failed with the
// name, but the iterator is returned either way.
std::vector<ComponentImage>::iterator imageNamed(std::vector<ComponentImage>& images, std::string_view component) {
    const auto found = std::find_if(images.begin(), images.end(),
                                    [&](const ComponentImage& image) { return image.name == component; });
    EXPECT_NE(found, images.end()) << component;
    return found;
}

// Unlike `imageNamed`, a missing property throws, so the test stops with the path and component
// named rather than going on with a bad reference.
TemplateProperty& propertyOf(ComponentImage& image, std::string_view path) {
    const auto found = std::find_if(image.properties.begin(), image.properties.end(),
                                    [&](const TemplateProperty& property) { return property.path == path; });
    if (found == image.properties.end()) {
        throw std::logic_error("no property " + std::string(path) + " in " + image.name);
    }
    return *found;
}

// The whole page footer image is compared byte for byte, and its length is checked first so a size
// mismatch shows up as a clear count before the long byte diff.
TEST(ReportTemplateImages, PageFooterOfTheDesignAsStored) {
    const QuickRep1 report;
    std::vector<ComponentImage> images = imagesOfReport(report);
    std::string footer;
    appendImage(footer, *imageNamed(images, "PageFooterBand1"));
    EXPECT_EQ(footer.size(), 268u);
    EXPECT_EQ(footer, pageFooterImage());
}

// `templateComponents` lists all 82 components of the design in tree order: a band is followed by
// its own elements, as the first twelve show. The positional checks below pin where children and
// siblings fall.
TEST(ReportTemplateImages, EveryComponentInTreeOrder) {
    const QuickRep1 report;
    const std::vector<TemplateComponent> components = templateComponents(report);
    ASSERT_EQ(components.size(), 82u);
    std::vector<std::string> start;
    for (std::size_t i = 0; i < 12; ++i) {
        start.push_back(components[i].name + ":" + components[i].className);
    }
    // Each band comes directly before its elements, for example `Details` before `DetailsTime`,
    // `DetailsRate` and `DetailsExp`.
    EXPECT_EQ(start, (std::vector<std::string>{
                         "QuickRep1:TQuickRep", "GroupTotallevel5:TQRBand", "GroupLevel5Time:TQRExpr",
                         "GroupLevel5Rate:TQRExpr", "GroupTotalLevel5Title:TQRExpr", "Details:TQRBand",
                         "DetailsTime:TQRExpr", "DetailsRate:TQRExpr", "DetailsExp:TQRExpr", "GroupLevel1:TQRGroup",
                         "GroupLevel1Title:TQRExpr", "GroupTotalLevel1:TQRBand"}));
    EXPECT_EQ(components.back().name, "GroupTotalLevel10Title");
    // Returns an iterator into `components`, so two results can be compared or offset to check the
    // exact order.
    const auto at = [&](std::string_view component) {
        return std::find_if(components.begin(), components.end(),
                            [&](const TemplateComponent& c) { return c.name == component; });
    };
    EXPECT_EQ(at("QRTitleText")->className, "TQRLabel");
    EXPECT_EQ(at("Info")->className, "TQRChildBand");
    // `QRTimeText` must come immediately after `QRColummnHeader`. The iterator offsets below check
    // adjacency, not just relative order.
    EXPECT_EQ(at("QRColummnHeader") + 1, at("QRTimeText"));
    EXPECT_LT(at("GroupTotallevel4"), at("GroupLevel5"));
    EXPECT_EQ(at("GroupLevel10") + 2, at("GroupTotalLevel6"));
}

// Only properties that differ from their defaults are written. Giving one title a tag makes Tag
// its first stored property, while an untouched sibling starts with Left.
TEST(ReportTemplateImages, WriterStoresWhatDiffersAndTextsAsTheyFit) {
    QuickRep1 report;
    report.element("GroupTotalLevel2Title").tag = 1;
    report.band("Summary").frame.style = report::FrameStyle::Dash;
    std::vector<ComponentImage> images = imagesOfReport(report);
    const auto paths = [&](std::string_view component) {
        std::vector<std::string> found;
        for (const TemplateProperty& property : imageNamed(images, component)->properties) {
            found.push_back(property.path);
        }
        return found;
    };
    // Tag comes before Left in the image, so a tag that has been set shows up as the first
    // property.
    EXPECT_EQ(paths("GroupTotalLevel2Title").front(), "Tag");
    EXPECT_EQ(paths("GroupTotalLevel3Title").front(), "Left");
    const std::vector<std::string> summary = paths("Summary");
    // The summary band stores its frame style once it is dashed. The frame width is still at its
    // default, so it is not written at all.
    EXPECT_NE(std::find(summary.begin(), summary.end(), "Frame.Style"), summary.end());
    EXPECT_EQ(std::find(summary.begin(), summary.end(), "Frame.Width"), summary.end());
    EXPECT_EQ(propertyOf(*imageNamed(images, "Summary"), "Frame.Style").value.text, "psDash");
    // The time expressions are longer than 255 characters.
    EXPECT_EQ(propertyOf(*imageNamed(images, "DetailsTime"), "Expression").value.type, ValueType::LString);
    EXPECT_EQ(propertyOf(*imageNamed(images, "DetailsRate"), "Expression").value.type, ValueType::String);
    // References to other components are written with the form's name in front, such as
    // `Form1.GroupTotallevel4`.
    EXPECT_EQ(propertyOf(*imageNamed(images, "GroupLevel4"), "FooterBand").value.text, "Form1.GroupTotallevel4");
    EXPECT_EQ(propertyOf(*imageNamed(images, "Description"), "ParentBand").value.text, "Form1.Info");
    EXPECT_EQ(propertyOf(*imageNamed(images, "QuickRep1"), "DataSet").value.text, "Form1.DisplayLog");
    // Font styles and report options are stored as sets of names, not as single values.
    EXPECT_EQ(propertyOf(*imageNamed(images, "QRTitleText"), "Font.Style").value.names,
              (std::vector<std::string>{"fsBold"}));
    EXPECT_EQ(propertyOf(*imageNamed(images, "QRTitleText"), "Alignment").value.text, "taCenter");
    EXPECT_EQ(propertyOf(*imageNamed(images, "QuickRep1"), "Options").value.names,
              (std::vector<std::string>{"FirstPageHeader", "LastPageFooter"}));
}

// ---- round trips -------------------------------------------------------------------------------

// A design as the program has it after a rebuild and "Generate", with the page's settings applied.
struct Applied : ReportFixture {
    // Builds the fixture from the clients example and applies its page and level settings, so the
    // design matches what the program shows after a generate.
    Applied() : ReportFixture(clientsExample()) { apply(); }
};

// A design read back from its own template must match a freshly built one exactly. The second half
// checks that reading overwrites every part the template carries.
TEST(ReportTemplateRoundTrip, UnchangedDesignReadsBackUnchanged) {
    Applied source;
    const std::string bytes = reportTemplateBytes(source.report);
    readReportTemplateBytes(source.report, bytes);
    // A new `Applied` is the reference, since `source.report` has just been overwritten by the
    // read.
    EXPECT_EQ(designSnapshot(source.report), designSnapshot(Applied().report));

    // Into a design that differs in every part the template carries.
    QuickRep1 other;
    // Margins, options, band sizes, colours, frames and every element's geometry, font, alignment,
    // transparency and tag are changed. Reading the template must undo all of these changes.
    other.design().page.leftMargin = 250;
    other.design().options.lastPageFooter = false;
    for (report::ReportBand& band : other.design().bands()) {
        band.height += 3;
        band.color = 0x123456;
        band.frame = report::Frame::all(report::FrameStyle::DashDot, 0x00FF00);
        for (report::ReportElement& element : band.elements()) {
            element.geometry.left += 5;
            element.font = report::Font{"Courier New", 7, true, true, true, 0xFF0000};
            element.alignment = report::Alignment::Centre;
            element.transparent = !element.transparent;
            element.tag = 9;
        }
    }
    // The title caption is changed too, because it is a template-carried text and not an
    // expression.
    other.element("QRTitleText").setCaption("Another title");
    // The snapshots below leave out expressions, because reading keeps the target's own
    // expressions.
    readReportTemplateBytes(other, bytes);
    // The page header and footer texts live in expressions, which stay the program's own.
    EXPECT_EQ(designSnapshot(other, Expressions::leftOut), designSnapshot(source.report, Expressions::leftOut));
}

// With the time column off, the writer moves the time elements to top 100000. After reading, the
// page settings read back from the design show time off and rate still on.
TEST(ReportTemplateRoundTrip, TimeColumnOffReadsBackOff) {
    Applied source;
    source.page.showTime = false;
    source.apply();
    Applied target;
    readReportTemplateBytes(target.report, reportTemplateBytes(source.report));
    EXPECT_EQ(target.report.element("QRTimeText").geometry.top, 100000);
    EXPECT_EQ(target.report.element("GroupLevel3Time").geometry.top, 100000);
    EXPECT_FALSE(readReportPage(target.report, 7).showTime);
    EXPECT_TRUE(readReportPage(target.report, 7).showRate);
}

// `levels` counts from zero while level numbers count from one, so `levels[1]` is level 2.
TEST(ReportTemplateRoundTrip, SubtotalOnlyLevelReadsBackSubtotalOnly) {
    Applied source;
    source.levels[1].SubtotalOnly = true;
    source.apply();
    Applied target;
    // Level 2 starts out not subtotal-only in the target, so the later true can only have come
    // from the template.
    ASSERT_FALSE(ReadLevelSettings(target.report, 2).SubtotalOnly);
    readReportTemplateBytes(target.report, reportTemplateBytes(source.report));
    // Laying out the bands again after the read is what turns the subtotal-only setting into a
    // level 2 header of height 0.
    SetReportBands(target.report, target.display.keyFieldNames(), target.display.groupingDepth());
    EXPECT_TRUE(ReadLevelSettings(target.report, 2).SubtotalOnly);
    EXPECT_FALSE(ReadLevelSettings(target.report, 1).SubtotalOnly);
    EXPECT_EQ(target.report.level(2).header->height, 0);
}

// The title's font and colour end up on `QRTitleText` and `TitleBand1`, and level 1's title colour
// ends up on the `GroupLevel1` band.
TEST(ReportTemplateRoundTrip, FontsColoursAndFramesReadBack) {
    Applied source;
    source.page.title.font = report::Font{"Times New Roman", 18, false, true, true, 0x800000};
    source.page.title.color = 0xC0DCC0; // a named colour
    source.levels[0].TitleColor = 0xFF00FF;
    source.apply();
    // These are set after `apply()` so they are direct design edits that the page settings would
    // not produce on their own.
    source.report.band("Summary").color = 0x336699;
    // A frame with only two sides drawn, a dotted style, a colour and width 3 checks that each
    // frame field survives the round trip separately.
    source.report.band("Summary").frame = {true, false, true, false, report::FrameStyle::Dot, 0x0000FF, 3};
    source.report.element("DetailsRate").frame = report::Frame::all(report::FrameStyle::InsideFrame, 0x102030);
    source.report.element("QRTitleText").alignment = report::Alignment::Right;
    Applied target;
    readReportTemplateBytes(target.report, reportTemplateBytes(source.report));
    EXPECT_EQ(target.report.element("QRTitleText").font, source.page.title.font);
    EXPECT_EQ(target.report.element("QRTitleText").alignment, report::Alignment::Right);
    EXPECT_EQ(target.report.band("TitleBand1").color, 0xC0DCC0u);
    EXPECT_EQ(target.report.band("Summary").color, 0x336699u);
    EXPECT_EQ(target.report.band("GroupLevel1").color, 0xFF00FFu);
    EXPECT_EQ(target.report.band("Summary").frame, source.report.band("Summary").frame);
    EXPECT_EQ(target.report.element("DetailsRate").frame, source.report.element("DetailsRate").frame);
    EXPECT_EQ(designSnapshot(target.report), designSnapshot(source.report));
}

// A template written from a design with different group, title and header expressions must not
// bring any of them into the target.
TEST(ReportTemplateRoundTrip, ForeignExpressionsGiveWayToTheProgramsOwn) {
    QuickRep1 foreign;
    for (int level = 1; level <= QuickRep1::kLevelCount; ++level) {
        foreign.level(level).header->setGroupExpression("DisplayLog.Other" + std::to_string(level));
        foreign.level(level).title->setExpression("'Old title " + std::to_string(level) + "'");
        foreign.level(level).subtotalTitle->setExpression("'Old subtotal'");
    }
    foreign.element("DetailsExp").setExpression("DisplayLog.Name");
    foreign.element("HeaderExp").setExpression("'Old header'");
    Applied target;
    const std::vector<std::string> before = designSnapshot(target.report);
    readReportTemplateBytes(target.report, reportTemplateBytes(foreign));
    // The band layout is run again so the program's own expressions are set for the target's key
    // fields and grouping depth.
    SetReportBands(target.report, target.display.keyFieldNames(), target.display.groupingDepth());
    const std::vector<std::string> after = designSnapshot(target.report);
    // No line of the final design may carry a text from the foreign expressions.
    for (const std::string& line : after) {
        EXPECT_EQ(line.find("Old"), std::string::npos) << line;
        EXPECT_EQ(line.find("Other"), std::string::npos) << line;
    }
    EXPECT_EQ(target.report.element("DetailsExp").expression().text(),
              "'From '+DisplayLog.TimeStart+' To '+DisplayLog.TimeEnd");
    EXPECT_EQ(target.report.level(1).header->groupExpression().text(), "DisplayLog.Year");
}

// When the title's image has no font properties at all, reading resets the title to the plain
// default font instead of keeping the target's bold. Other elements still take their fonts from
// their own images.
TEST(ReportTemplateRoundTrip, ElementsWithoutAFontLoseTheirStyle) {
    QuickRep1 source;
    std::vector<ComponentImage> images = imagesOfReport(source);
    auto& title = imageNamed(images, "QRTitleText")->properties;
    std::erase_if(title, [](const TemplateProperty& property) { return property.path.starts_with("Font."); });
    QuickRep1 target;
    // The target's title starts out bold, so the false after reading shows the missing font
    // properties took effect.
    ASSERT_TRUE(target.element("QRTitleText").font.bold);
    ASSERT_TRUE(target.element("QRTimeText").font.italic);
    readReportTemplateBytes(target, templateBytes(images));
    EXPECT_FALSE(target.element("QRTitleText").font.bold);
    EXPECT_EQ(target.element("QRTitleText").font.family, "Arial");
    EXPECT_TRUE(target.element("QRTimeText").font.italic); // its image gives its style again
}

// A template may give a font by its pixel height alone; the size becomes whole points, so the
// template written from it reads back to the same bytes.
TEST(ReportTemplateRoundTrip, AFontGivenByItsHeightAloneTakesWholePoints) {
    // Each case pairs a Font.Height with the point size it must read as, for example -13 becomes
    // 10 points and -21 becomes 16.
    struct Case {
        int height;
        double points;
    };
    for (const Case c : {Case{-2, 2}, Case{-13, 10}, Case{-21, 16}, Case{1, 1}, Case{-7, 5}}) {
        std::vector<ComponentImage> images = imagesOfReport(QuickRep1());
        auto& title = imageNamed(images, "QRTitleText")->properties;
        // FontSize is removed so the height is the only size the image gives.
        std::erase_if(title, [](const TemplateProperty& property) { return property.path == "FontSize"; });
        propertyOf(*imageNamed(images, "QRTitleText"), "Font.Height").value = TemplateValue::whole(c.height);
        QuickRep1 first;
        readReportTemplateBytes(first, templateBytes(images));
        EXPECT_EQ(first.element("QRTitleText").font.pointSize, c.points) << c.height;
        const std::string written = reportTemplateBytes(first);
        QuickRep1 second;
        readReportTemplateBytes(second, written);
        // Writing the read design, reading that into a fresh design and writing again must give
        // the same bytes, so the whole-point size is stable.
        EXPECT_EQ(reportTemplateBytes(second), written) << c.height;
    }
}

// Captions with characters outside the single-byte code page must round trip to the same UTF-8.
TEST(ReportTemplateRoundTrip, TextsBeyondTheCodePageSurvive) {
    QuickRep1 source;
    source.element("DescriptionLabel").setCaption("Zu\xC5\xBC\x79\x63ie \xE2\x82\xAC 5");
    source.element("QRTitleText").setCaption("Caf\xC3\xA9");
    QuickRep1 target;
    readReportTemplateBytes(target, reportTemplateBytes(source));
    EXPECT_EQ(target.element("DescriptionLabel").caption(), "Zu\xC5\xBC\x79\x63ie \xE2\x82\xAC 5");
    EXPECT_EQ(target.element("QRTitleText").caption(), "Caf\xC3\xA9");
}

} // namespace
} // namespace kn::testing
