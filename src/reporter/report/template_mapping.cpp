/*
 * Maps the report design to and from component images. A fixed tree gives every band and element
 * its name, class and place in the order. Each kind of component has a list of rules naming its
 * property paths, how each is written, and how a read value is checked and turned into a deferred
 * change. Writing walks the tree and keeps each value a rule yields. Reading walks the same tree
 * against the images, checking count, class, name and every property. It only collects changes,
 * which hold references into the design and alter nothing until run.
 */
#include "reporter/report/template_mapping.h"

#include "reporter/report/template_text.h"
#include "reporter/report/template_values.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace kn {

namespace {

using report::BandKind;
using report::Color;
using report::Frame;
using report::ReportBand;
using report::ReportDesign;
using report::ReportElement;

// References name a component together with its owner, the main window.
constexpr std::string_view kOwner = "Form1.";

// The bands in image order, each with its class and its elements in image order.
struct TreeBand {
    std::string name;
    std::string className;
    // Looked up by exact name among the band's own elements; this order is the order of the
    // element images after the band's image.
    std::vector<std::string> elements;
};

// Built once on first use. Band and element names are compared character for character with the
// design's names, so each entry must match the design exactly, letter case included.
const std::vector<TreeBand>& reportTree() {
    static const std::vector<TreeBand> tree = [] {
        std::vector<TreeBand> bands{
            {"GroupTotallevel5", "TQRBand", {"GroupLevel5Time", "GroupLevel5Rate", "GroupTotalLevel5Title"}},
            {"Details", "TQRBand", {"DetailsTime", "DetailsRate", "DetailsExp"}},
            {"GroupLevel1", "TQRGroup", {"GroupLevel1Title"}},
            {"GroupTotalLevel1", "TQRBand", {"GroupLevel1Time", "GroupTotalLevel1Title", "GroupLevel1Rate"}},
            {"GroupLevel2", "TQRGroup", {"GroupLevel2Title"}},
            {"GroupTotalLevel2", "TQRBand", {"GroupLevel2Time", "GroupTotalLevel2Title", "GroupLevel2Rate"}},
            {"QRColummnHeader", "TQRBand", {"QRTimeText", "QRRateText"}},
            {"Summary", "TQRBand", {"SummaryTitle", "SummaryTime", "SummaryRate"}},
            {"GroupLevel3", "TQRGroup", {"GroupLevel3Title"}},
            {"GroupLevel4", "TQRGroup", {"GroupLevel4Title"}},
            {"GroupTotalLevel3", "TQRBand", {"GroupLevel3Time", "GroupTotalLevel3Title", "GroupLevel3Rate"}},
            {"GroupTotallevel4", "TQRBand", {"GroupLevel4Time", "GroupTotalLevel4Title", "GroupLevel4Rate"}},
            {"GroupLevel5", "TQRGroup", {"GroupLevel5Title"}},
            {"TitleBand1", "TQRBand", {"QRTitleText"}},
            {"PageHeaderBand1", "TQRBand", {"HeaderExp"}},
            {"PageFooterBand1", "TQRBand", {"FooterExp"}},
            {"Info", "TQRChildBand", {"InfoLabel"}},
            {"Description", "TQRChildBand", {"DescriptionLabel"}},
        };
        // All group headers from 6 up come before all group totals from 6 up. If kLevelCount were
        // 7, the tail would be GroupLevel6, GroupLevel7, GroupTotalLevel6, GroupTotalLevel7. If
        // kLevelCount is below 6, both loops add nothing.
        for (int n = 6; n <= QuickRep1::kLevelCount; ++n) {
            const std::string number = std::to_string(n);
            bands.push_back({"GroupLevel" + number, "TQRGroup", {"GroupLevel" + number + "Title"}});
        }
        for (int n = 6; n <= QuickRep1::kLevelCount; ++n) {
            const std::string number = std::to_string(n);
            bands.push_back({"GroupTotalLevel" + number,
                             "TQRBand",
                             {"GroupLevel" + number + "Time", "GroupLevel" + number + "Rate",
                              "GroupTotalLevel" + number + "Title"}});
        }
        return bands;
    }();
    return tree;
}

constexpr const char* kReportName = "QuickRep1";
constexpr const char* kReportClass = "TQuickRep";
constexpr const char* kDataSetName = "DisplayLog";

// True for the report, the data set, and any band or element the tree names; checkReference uses
// it to accept a reference's target.
bool isComponentName(std::string_view name) {
    if (name == kReportName || name == kDataSetName) {
        return true;
    }
    return std::any_of(reportTree().begin(), reportTree().end(), [&](const TreeBand& band) {
        return band.name == name || std::find(band.elements.begin(), band.elements.end(), name) != band.elements.end();
    });
}

// Any element kind other than Text is written and read with the expression rules.
const char* elementClass(const ReportElement& element) {
    return element.kind() == ReportElement::Kind::Text ? "TQRLabel" : "TQRExpr";
}

// What the writer needs beyond a component itself: where the bands sit on the design's page.
struct WriteContext {
    int bandLeft = 0;
    // Filled for every band of design.bands(), which is where walk finds the bands it visits, so
    // the Top rule's find always succeeds.
    std::map<std::string, int, std::less<>> bandTops;
};

// Stacks the bands from the top margin in design.bands() order, each moving the next down by its
// height, with negative heights counting as 0. The running top stays a double and is rounded only
// when stored. For example, a top of 37.8 and a first band 40 high give tops 38 and lround(77.8) =
// 78, so rounding never accumulates.
WriteContext writeContext(const ReportDesign& design) {
    WriteContext context;
    const double left = report::tenthsToPixels(design.page.leftMargin);
    double top = report::tenthsToPixels(design.page.topMargin);
    context.bandLeft = static_cast<int>(std::lround(left));
    for (const ReportBand& band : design.bands()) {
        context.bandTops[band.name()] = static_cast<int>(std::lround(top));
        top += std::max(0, band.height);
    }
    return context;
}

// An empty function means the rule leaves the design as it is; addChanges queues only non-empty
// ones.
template <typename T> using Change = std::function<void(T&)>;

// A property path of a class: how the writer gets its value (nothing: not stored), how a read value
// is checked and turned into a change (an empty change: the design keeps its own), and for a
// property stored only when it differs from its default, how an image without it sets the default,
// so a template decides it whatever was loaded before.
template <typename T> struct Rule {
    std::string path;
    std::function<std::optional<TemplateValue>(const T&, const WriteContext&)> write;
    std::function<Change<T>(const TemplateValue&, const T&)> read;
    Change<T> whenAbsent = {};
};
template <typename T> using Rules = std::vector<Rule<T>>;

// Keeps the parts and their rules in the given order, which is the order properties are written in
// each image.
template <typename T> Rules<T> join(std::initializer_list<Rules<T>> parts) {
    Rules<T> joined;
    for (const Rules<T>& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// A property whose value the design fixes: always written, read for its type only.
template <typename T> Rule<T> fixed(std::string path, TemplateValue value) {
    return {std::move(path), [value](const T&, const WriteContext&) { return std::optional(value); },
            [value](const TemplateValue& read, const T&) {
                checkKind(read, value);
                return Change<T>{};
            }};
}

// A property the design never stores: read through the check only.
template <typename T> Rule<T> checked(std::string path, std::function<void(const TemplateValue&)> check) {
    return {std::move(path), [](const T&, const WriteContext&) { return std::optional<TemplateValue>{}; },
            [check = std::move(check)](const TemplateValue& read, const T&) {
                check(read);
                return Change<T>{};
            }};
}

// like serves only for its kind; its value is never compared.
template <typename T> Rule<T> unwritten(std::string path, TemplateValue like) {
    return checked<T>(std::move(path), [like](const TemplateValue& read) { checkKind(read, like); });
}

// The name must start with "Form1." and the rest must be a known component. "Form1.Details"
// passes, while "Details" or "Form1.Other" throw with the full name.
void checkReference(const TemplateValue& value) {
    const std::string name = identifierOf(value);
    if (!name.starts_with(kOwner) || !isComponentName(std::string_view(name).substr(kOwner.size()))) {
        throw TemplateValueError("refers to the unknown component " + name);
    }
}

TemplateValue referenceTo(std::string_view name) {
    return TemplateValue::identifier(std::string(kOwner) + std::string(name));
}

// A reference the design fixes itself: written from the design, read for a known component only.
template <typename T> Rule<T> reference(std::string path, std::function<const std::string*(const T&)> target) {
    return {std::move(path),
            [target = std::move(target)](const T& component, const WriteContext&) {
                const std::string* name = target(component);
                return name == nullptr ? std::optional<TemplateValue>{} : std::optional(referenceTo(*name));
            },
            [](const TemplateValue& read, const T&) {
                checkReference(read);
                return Change<T>{};
            }};
}

// The const_cast lets one accessor that returns a mutable reference serve both directions; the
// write side only reads through it.
template <typename T> Rule<T> flag(std::string path, std::function<bool&(T&)> member) {
    return {std::move(path),
            [member](const T& component, const WriteContext&) {
                return std::optional(TemplateValue::boolean(member(const_cast<T&>(component))));
            },
            [member](const TemplateValue& read, const T&) {
                const bool value = booleanOf(read);
                return Change<T>([member, value](T& component) { member(component) = value; });
            }};
}

// With no default, comparing the value to the empty optional is false, so the property is always
// written. With a default, a value equal to it is omitted, and whenAbsent puts the default back
// when an image lacks the path. For Frame.Width with default 1, a width of 1 is not written, and
// reading such an image sets width 1. The int64 range check runs before the cast to int.
template <typename T>
Rule<T> whole(std::string path, std::function<int&(T&)> member, std::int64_t lowest, std::int64_t highest,
              std::optional<int> defaultValue = std::nullopt) {
    return {std::move(path),
            [member, defaultValue](const T& component, const WriteContext&) {
                const int value = member(const_cast<T&>(component));
                return value == defaultValue ? std::optional<TemplateValue>{}
                                             : std::optional(TemplateValue::whole(value));
            },
            [member, lowest, highest](const TemplateValue& read, const T&) {
                const auto value = static_cast<int>(wholeIn(read, lowest, highest));
                return Change<T>([member, value](T& component) { member(component) = value; });
            },
            defaultValue ? Change<T>([member, value = *defaultValue](T& component) { member(component) = value; })
                         : Change<T>{}};
}

template <typename T> Rule<T> color(std::string path, std::function<Color&(T&)> member) {
    return {std::move(path),
            [member](const T& component, const WriteContext&) {
                return std::optional(colorValue(member(const_cast<T&>(component))));
            },
            [member](const TemplateValue& read, const T&) {
                const Color value = colorOf(read);
                return Change<T>([member, value](T& component) { member(component) = value; });
            }};
}

// The frame of a band or an element; its style and width only when not solid and 1.
template <typename T> Rules<T> frameRules() {
    const auto side = [](std::string path, bool Frame::*member) {
        return flag<T>(std::move(path), [member](T& component) -> bool& { return component.frame.*member; });
    };
    return {
        color<T>("Frame.Color", [](T& component) -> Color& { return component.frame.color; }),
        side("Frame.DrawTop", &Frame::top),
        side("Frame.DrawBottom", &Frame::bottom),
        side("Frame.DrawLeft", &Frame::left),
        side("Frame.DrawRight", &Frame::right),
        {"Frame.Style",
         [](const T& component, const WriteContext&) {
             return component.frame.style == report::FrameStyle::Solid
                        ? std::optional<TemplateValue>{}
                        : std::optional(frameStyleValue(component.frame.style));
         },
         [](const TemplateValue& read, const T&) {
             const report::FrameStyle style = frameStyleOf(read);
             return Change<T>([style](T& component) { component.frame.style = style; });
         },
         [](T& component) { component.frame.style = report::FrameStyle::Solid; }},
        whole<T>(
            "Frame.Width", [](T& component) -> int& { return component.frame.width; }, 0, 100, 1),
    };
}

// A position the design derives itself (a band's place on the page, the report's size).
template <typename T> Rule<T> derived(std::string path, std::function<int(const T&, const WriteContext&)> value) {
    return {std::move(path),
            [value = std::move(value)](const T& component, const WriteContext& context) {
                return std::optional(TemplateValue::whole(value(component, context)));
            },
            [](const TemplateValue& read, const T&) {
                wholeIn(read, -kMaxPosition, kMaxPosition);
                return Change<T>{};
            }};
}

// ---- the report ------------------------------------------------------------------------------

int paperPixels(int tenths) {
    return static_cast<int>(std::lround(report::tenthsToPixels(tenths)));
}

TemplateValue textList(std::initializer_list<const char*> texts) {
    std::vector<TemplateValue> items;
    for (const char* text : texts) {
        items.push_back(TemplateValue::ansi(text));
    }
    return TemplateValue::list(std::move(items));
}

// Written as seven numbers: top margin, paper length, bottom margin, paper width, left margin,
// right margin, and a trailing 0. On reading, the indices pick the same places back, and the
// seventh number is range-checked and ignored.
Rule<ReportDesign> pageValues() {
    return {"Page.Values",
            [](const ReportDesign& design, const WriteContext&) {
                const report::PageSetup& page = design.page;
                std::vector<TemplateValue> items;
                for (const int tenths : {page.topMargin, page.paperLength, page.bottomMargin, page.paperWidth,
                                         page.leftMargin, page.rightMargin, 0}) {
                    items.push_back(TemplateValue::extendedNumber(extendedFromDesignValue(tenths)));
                }
                return std::optional(TemplateValue::list(std::move(items)));
            },
            [](const TemplateValue& read, const ReportDesign&) {
                constexpr double kLongestPaper = 100'000; // ten metres
                std::vector<int> tenths;
                for (const double number : numbersOf(read, 7)) {
                    // Each number must lie in 0 to 100000 before rounding. A value of -1 or 100001
                    // throws with the number in the message.
                    if (number < 0 || number > kLongestPaper) {
                        throw TemplateValueError("holds the page size " + std::to_string(number) + ", out of range");
                    }
                    tenths.push_back(static_cast<int>(std::lround(number)));
                }
                const report::PageSetup page{tenths[3], tenths[1], tenths[0], tenths[2], tenths[4], tenths[5]};
                // The margins must leave space strictly between them. A length of 2970 with top
                // and bottom margins of 1500 and 1470 throws, since 2970 <= 2970.
                if (page.paperLength <= page.topMargin + page.bottomMargin ||
                    page.paperWidth <= page.leftMargin + page.rightMargin) {
                    throw TemplateValueError("leaves no room between the margins");
                }
                return Change<ReportDesign>([page](ReportDesign& design) { design.page = page; });
            }};
}

// Only the two flags reach the design. "Compression" is accepted on reading but never written and
// never stored, and setOf is given the only names the set may hold.
Rule<ReportDesign> reportOptions() {
    return {
        "Options",
        [](const ReportDesign& design, const WriteContext&) {
            std::vector<std::string> names;
            if (design.options.firstPageHeader) {
                names.emplace_back("FirstPageHeader");
            }
            if (design.options.lastPageFooter) {
                names.emplace_back("LastPageFooter");
            }
            return std::optional(TemplateValue::set(std::move(names)));
        },
        [](const TemplateValue& read, const ReportDesign&) {
            const std::vector<std::string> names = setOf(read, {"FirstPageHeader", "LastPageFooter", "Compression"});
            const auto has = [&](const char* name) {
                return std::find(names.begin(), names.end(), name) != names.end();
            };
            const bool firstPageHeader = has("FirstPageHeader");
            const bool lastPageFooter = has("LastPageFooter");
            return Change<ReportDesign>([=](ReportDesign& design) {
                design.options.firstPageHeader = firstPageHeader;
                design.options.lastPageFooter = lastPageFooter;
            });
        }};
}

// Most report properties are fixed and only type-checked on reading. Only the page values, Options
// and PrintIfEmpty change the design. Orientation and paper size are written from the page size
// but only checked when read.
const Rules<ReportDesign>& reportRules() {
    using R = ReportDesign;
    static const Rules<R> rules{
        unwritten<R>("Left", TemplateValue::whole(0)),
        unwritten<R>("Top", TemplateValue::whole(0)),
        derived<R>("Width", [](const R& design, const WriteContext&) { return paperPixels(design.page.paperWidth); }),
        derived<R>("Height", [](const R& design, const WriteContext&) { return paperPixels(design.page.paperLength); }),
        fixed<R>("Frame.Color", colorValue(report::kBlack)),
        fixed<R>("Frame.DrawTop", TemplateValue::boolean(false)),
        fixed<R>("Frame.DrawBottom", TemplateValue::boolean(false)),
        fixed<R>("Frame.DrawLeft", TemplateValue::boolean(false)),
        fixed<R>("Frame.DrawRight", TemplateValue::boolean(false)),
        reference<R>("DataSet",
                     [](const R&) {
                         // Static, so the pointer the lambda returns stays valid after it returns.
                         static const std::string name = kDataSetName;
                         return &name;
                     }),
        fixed<R>("Font.Charset", TemplateValue::whole(1)),
        fixed<R>("Font.Color", colorValue(report::kBlack)),
        fixed<R>("Font.Height", TemplateValue::whole(-13)),
        fixed<R>("Font.Name", TemplateValue::ansi("Arial")),
        fixed<R>("Font.Style", TemplateValue::set({})),
        fixed<R>("Functions.Strings", textList({"PAGENUMBER", "COLUMNNUMBER", "REPORTTITLE", "QRSTRINGSBAND1"})),
        fixed<R>("Functions.DATA", textList({"0", "0", "''", "''"})),
        reportOptions(),
        fixed<R>("Page.Columns", TemplateValue::whole(1)),
        {"Page.Orientation",
         [](const R& design, const WriteContext&) {
             // A page wider than it is long is written as landscape; equal sides count as
             // portrait.
             return std::optional(TemplateValue::identifier(
                 design.page.paperWidth > design.page.paperLength ? "poLandscape" : "poPortrait"));
         },
         [](const TemplateValue& read, const R&) {
             const std::string orientation = identifierOf(read);
             if (orientation != "poPortrait" && orientation != "poLandscape") {
                 throw TemplateValueError("has the unknown value " + orientation);
             }
             return Change<R>{};
         }},
        {"Page.PaperSize",
         [](const R& design, const WriteContext&) {
             // Only exactly 2100 by 2970 is written as "A4"; any other size is written as
             // "Custom".
             const bool a4 = design.page.paperWidth == 2100 && design.page.paperLength == 2970;
             return std::optional(TemplateValue::identifier(a4 ? "A4" : "Custom"));
         },
         [](const TemplateValue& read, const R&) {
             identifierOf(read);
             return Change<R>{};
         }},
        pageValues(),
        fixed<R>("PrinterSettings.Copies", TemplateValue::whole(1)),
        fixed<R>("PrinterSettings.OutputBin", TemplateValue::identifier("First")),
        fixed<R>("PrinterSettings.Duplex", TemplateValue::boolean(false)),
        fixed<R>("PrinterSettings.FirstPage", TemplateValue::whole(0)),
        fixed<R>("PrinterSettings.LastPage", TemplateValue::whole(0)),
        fixed<R>("PrinterSettings.ExtendedDuplex", TemplateValue::whole(0)),
        fixed<R>("PrinterSettings.UseStandardprinter", TemplateValue::boolean(false)),
        fixed<R>("PrinterSettings.UseCustomBinCode", TemplateValue::boolean(false)),
        fixed<R>("PrinterSettings.CustomBinCode", TemplateValue::whole(0)),
        fixed<R>("PrinterSettings.UseCustomPaperCode", TemplateValue::boolean(false)),
        fixed<R>("PrinterSettings.CustomPaperCode", TemplateValue::whole(0)),
        fixed<R>("PrinterSettings.PrintMetaFile", TemplateValue::boolean(false)),
        flag<R>("PrintIfEmpty", [](R& design) -> bool& { return design.options.printIfEmpty; }),
        fixed<R>("SnapToGrid", TemplateValue::boolean(true)),
        fixed<R>("Units", TemplateValue::identifier("MM")),
        fixed<R>("Zoom", TemplateValue::whole(100)),
        fixed<R>("PrevFormStyle", TemplateValue::identifier("fsNormal")),
        fixed<R>("PreviewInitialState", TemplateValue::identifier("wsNormal")),
    };
    return rules;
}

// ---- bands -----------------------------------------------------------------------------------

using B = ReportBand;

const std::string* bandName(const ReportBand* band) {
    return band == nullptr ? nullptr : &band->name();
}

// Tag is omitted when 0 and reset to 0 when absent. Left and Top come from the page layout, while
// Width and Height have no default and are always written and read.
Rules<B> bandStart() {
    return join<B>({
        {whole<B>(
             "Tag", [](B& band) -> int& { return band.tag; }, INT32_MIN, INT32_MAX, 0),
         derived<B>("Left", [](const B&, const WriteContext& context) { return context.bandLeft; }),
         derived<B>("Top", [](const B& band,
                              const WriteContext& context) { return context.bandTops.find(band.name())->second; }),
         whole<B>(
             "Width", [](B& band) -> int& { return band.width; }, 0, kMaxPosition),
         whole<B>(
             "Height", [](B& band) -> int& { return band.height; }, 0, kMaxPosition)},
        frameRules<B>(),
        {fixed<B>("AlignToBottom", TemplateValue::boolean(false)),
         color<B>("Color", [](B& band) -> Color& { return band.color; }),
         fixed<B>("ForceNewColumn", TemplateValue::boolean(false)),
         fixed<B>("ForceNewPage", TemplateValue::boolean(false))},
    });
}

// Height and width are written a second time as a size list. Both this list and the Height and
// Width properties set the same members on reading. Changes follow the image's property order, so
// whichever comes later in the image decides.
Rule<B> bandSize() {
    return {"Size.Values",
            [](const B& band, const WriteContext&) {
                return std::optional(TemplateValue::list({sizeValue(band.height), sizeValue(band.width)}));
            },
            [](const TemplateValue& read, const B&) {
                const std::vector<double> tenths = numbersOf(read, 2);
                const int height = pixelsOf(tenths[0], false);
                const int width = pixelsOf(tenths[1], false);
                return Change<B>([height, width](B& band) {
                    band.height = height;
                    band.width = width;
                });
            }};
}

// Yields no target, so LinkBand is never written; a template's LinkBand is only checked for a
// known component.
Rule<B> linkBand() {
    return reference<B>("LinkBand", [](const B&) { return static_cast<const std::string*>(nullptr); });
}

void checkFontColor(const TemplateValue& value) {
    colorOf(value);
}

// The band type must equal the kind the design gives this band. A mismatch names both values, and
// nothing of the read type is stored.
const Rules<B>& plainBandRules() {
    static const Rules<B> rules = join<B>({
        bandStart(),
        {linkBand(),
         bandSize(),
         {"BandType", [](const B& band, const WriteContext&) { return std::optional(bandTypeValue(band.kind())); },
          [](const TemplateValue& read, const B& band) {
              if (bandTypeOf(read) != band.kind()) {
                  throw TemplateValueError("is " + read.text + " where the band is " + bandTypeValue(band.kind()).text);
              }
              return Change<B>{};
          }}},
    });
    return rules;
}

// A group band writes its footer reference only when it has one. Its Expression and font
// properties are never written, are only checked when read, and leave the band as it is.
const Rules<B>& groupRules() {
    static const Rules<B> rules = join<B>({
        bandStart(),
        {bandSize(), checked<B>("Expression", [](const TemplateValue& read) { textIn(read); }),
         reference<B>("FooterBand", [](const B& band) { return bandName(band.footer); }),
         reference<B>("Master",
                      [](const B&) {
                          static const std::string name = kReportName;
                          return &name;
                      }),
         fixed<B>("ReprintOnNewPage", TemplateValue::boolean(false)),
         unwritten<B>("Font.Charset", TemplateValue::whole(1)), checked<B>("Font.Color", checkFontColor),
         unwritten<B>("Font.Height", TemplateValue::whole(-13)), unwritten<B>("Font.Name", TemplateValue::ansi("")),
         unwritten<B>("Font.Style", TemplateValue::set({})), unwritten<B>("ParentFont", TemplateValue::boolean(false))},
    });
    return rules;
}

const Rules<B>& childBandRules() {
    static const Rules<B> rules = join<B>({
        bandStart(),
        {linkBand(), bandSize(), reference<B>("ParentBand", [](const B& band) { return bandName(band.parent); })},
    });
    return rules;
}

// ---- elements --------------------------------------------------------------------------------

using E = ReportElement;

// Written rounded to a whole number. On reading, the range is -kMaxPosition to kMaxPosition when
// mayBeNegative, else 0 to kMaxPosition.
Rule<E> geometry(std::string path, double report::Rect::*member, bool mayBeNegative) {
    return {std::move(path),
            [member](const E& element, const WriteContext&) {
                return std::optional(TemplateValue::whole(std::lround(element.geometry.*member)));
            },
            [member, mayBeNegative](const TemplateValue& read, const E&) {
                const auto value = static_cast<double>(wholeIn(read, mayBeNegative ? -kMaxPosition : 0, kMaxPosition));
                return Change<E>([member, value](E& element) { element.geometry.*member = value; });
            }};
}

// Written as height, left, top, width. On reading, index 0 is the height, 1 the left, 2 the top
// and 3 the width; only left and top may be negative.
Rule<E> elementSize() {
    return {"Size.Values",
            [](const E& element, const WriteContext&) {
                const report::Rect& rect = element.geometry;
                return std::optional(TemplateValue::list(
                    {sizeValue(rect.height), sizeValue(rect.left), sizeValue(rect.top), sizeValue(rect.width)}));
            },
            [](const TemplateValue& read, const E&) {
                const std::vector<double> tenths = numbersOf(read, 4);
                const report::Rect rect{
                    static_cast<double>(pixelsOf(tenths[1], true)), static_cast<double>(pixelsOf(tenths[2], true)),
                    static_cast<double>(pixelsOf(tenths[3], false)), static_cast<double>(pixelsOf(tenths[0], false))};
                return Change<E>([rect](E& element) { element.geometry = rect; });
            }};
}

// Font height is written as the negative of fontHeight. On reading, either sign is accepted and
// the magnitude becomes whole points at 72/96, at least 1. So -13 gives round(9.75) = 10 points,
// and -1 gives 1. A height of 0 throws.
Rules<E> fontRules() {
    return {
        fixed<E>("Font.Charset", TemplateValue::whole(1)),
        color<E>("Font.Color", [](E& element) -> Color& { return element.font.color; }),
        {"Font.Height",
         [](const E& element, const WriteContext&) {
             return std::optional(TemplateValue::whole(-fontHeight(element.font)));
         },
         [](const TemplateValue& read, const E&) {
             const std::int64_t height = wholeIn(read, -2000, 2000);
             if (height == 0) {
                 throw TemplateValueError("is 0");
             }
             // Fonts come in whole points, as FontSize stores them.
             const double size = std::max(1.0, std::round(static_cast<double>(std::abs(height)) * 72.0 / 96.0));
             return Change<E>([size](E& element) { element.font.pointSize = size; });
         }},
        {"Font.Name",
         [](const E& element, const WriteContext&) { return std::optional(templateText(element.font.family)); },
         [](const TemplateValue& read, const E&) {
             std::string family = textIn(read);
             // An empty family name is refused rather than stored.
             if (family.empty()) {
                 throw TemplateValueError("is empty");
             }
             return Change<E>([family = std::move(family)](E& element) { element.font.family = family; });
         }},
        {"Font.Style",
         [](const E& element, const WriteContext&) {
             std::vector<std::string> names;
             for (const auto& [on, name] :
                  {std::pair{element.font.bold, "fsBold"}, std::pair{element.font.italic, "fsItalic"},
                   std::pair{element.font.underline, "fsUnderline"}}) {
                 if (on) {
                     names.emplace_back(name);
                 }
             }
             return std::optional(TemplateValue::set(std::move(names)));
         },
         [](const TemplateValue& read, const E&) {
             // fsStrikeOut is accepted but dropped. Only bold, italic and underline reach the
             // element, and all three are set, so any style missing from the set is cleared.
             const std::vector<std::string> names = setOf(read, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
             const auto has = [&](const char* name) {
                 return std::find(names.begin(), names.end(), name) != names.end();
             };
             const bool bold = has("fsBold");
             const bool italic = has("fsItalic");
             const bool underline = has("fsUnderline");
             return Change<E>([=](E& element) {
                 element.font.bold = bold;
                 element.font.italic = italic;
                 element.font.underline = underline;
             });
         }},
        fixed<E>("ParentFont", TemplateValue::boolean(false)),
    };
}

// FontSize and Font.Height both set pointSize; the one later in the image's property order wins,
// and FontSize must lie in 1 to 1638.
Rule<E> fontSize() {
    return {"FontSize",
            [](const E& element, const WriteContext&) {
                return std::optional(TemplateValue::whole(std::lround(element.font.pointSize)));
            },
            [](const TemplateValue& read, const E&) {
                const auto size = static_cast<double>(wholeIn(read, 1, 1638));
                return Change<E>([size](E& element) { element.font.pointSize = size; });
            }};
}

Rules<E> elementStart() {
    return join<E>({
        {whole<E>(
             "Tag", [](E& element) -> int& { return element.tag; }, INT32_MIN, INT32_MAX, 0),
         geometry("Left", &report::Rect::left, true), geometry("Top", &report::Rect::top, true),
         geometry("Width", &report::Rect::width, false), geometry("Height", &report::Rect::height, false)},
        frameRules<E>(),
        {elementSize(),
         {"Alignment",
          [](const E& element, const WriteContext&) {
              // Left alignment is not written, and an image without Alignment sets Left, so the
              // template decides the alignment whatever was loaded before.
              return element.alignment == report::Alignment::Left ? std::optional<TemplateValue>{}
                                                                  : std::optional(alignmentValue(element.alignment));
          },
          [](const TemplateValue& read, const E&) {
              const report::Alignment alignment = alignmentOf(read);
              return Change<E>([alignment](E& element) { element.alignment = alignment; });
          },
          [](E& element) { element.alignment = report::Alignment::Left; }},
         fixed<E>("AlignToBand", TemplateValue::boolean(false)),
         fixed<E>("AutoSize", TemplateValue::boolean(false)),
         flag<E>("AutoStretch", [](E& element) -> bool& { return element.autoStretch; })},
    });
}

Rules<E> elementEnd() {
    return join<E>({
        {color<E>("Color", [](E& element) -> Color& { return element.background; })},
        fontRules(),
        {flag<E>("Transparent", [](E& element) -> bool& { return element.transparent; }),
         flag<E>("WordWrap", [](E& element) -> bool& { return element.wordWrap; }), fontSize()},
    });
}

// The caption is taken through setCaption; a label's rules are the element start, the caption,
// then the element end, in that order.
const Rules<E>& labelRules() {
    static const Rules<E> rules = join<E>({
        elementStart(),
        {{"Caption",
          [](const E& element, const WriteContext&) { return std::optional(templateText(element.caption())); },
          [](const TemplateValue& read, const E&) {
              std::string caption = textIn(read);
              return Change<E>([caption = std::move(caption)](E& element) { element.setCaption(caption); });
          }}},
        elementEnd(),
    });
    return rules;
}

// The expression is written from the element but only checked as text on reading, so no expression
// ever comes from a template.
const Rules<E>& expressionRules() {
    static const Rules<E> rules = join<E>({
        elementStart(),
        elementEnd(),
        {reference<E>("Master",
                      [](const E&) {
                          static const std::string name = kReportName;
                          return &name;
                      }),
         flag<E>("ResetAfterPrint", [](E& element) -> bool& { return element.resetAfterPrint; }),
         {"Expression",
          [](const E& element, const WriteContext&) {
              return std::optional(templateText(element.expression().text()));
          },
          [](const TemplateValue& read, const E&) {
              textIn(read);
              return Change<E>{};
          }}},
    });
    return rules;
}

// Any class other than the group and child classes gets the plain band rules.
const Rules<B>& bandRules(const std::string& className) {
    if (className == "TQRGroup") {
        return groupRules();
    }
    return className == "TQRChildBand" ? childBandRules() : plainBandRules();
}

const Rules<E>& elementRules(const ReportElement& element) {
    return element.kind() == ReportElement::Kind::Text ? labelRules() : expressionRules();
}

// ---- walking the tree ------------------------------------------------------------------------

template <typename T>
ComponentImage imageOf(const T& component, const std::string& name, const std::string& className, const Rules<T>& rules,
                       const WriteContext& context) {
    ComponentImage image{className, name, {}};
    for (const Rule<T>& rule : rules) {
        if (std::optional<TemplateValue> value = rule.write(component, context)) {
            image.properties.push_back({rule.path, std::move(*value)});
        }
    }
    return image;
}

// Calls visit(name, className, band, element) for every component in image order: the report with
// neither, a band with its band, an element with both.
template <typename Band, typename Element, typename Design, typename Visit> void walk(Design& design, Visit visit) {
    visit(std::string(kReportName), std::string(kReportClass), static_cast<Band*>(nullptr),
          static_cast<Element*>(nullptr));
    for (const TreeBand& entry : reportTree()) {
        Band* band = nullptr;
        for (Band& candidate : design.bands()) {
            if (candidate.name() == entry.name) {
                band = &candidate;
            }
        }
        if (band == nullptr) {
            throw std::logic_error("The report has no band " + entry.name);
        }
        visit(entry.name, entry.className, band, static_cast<Element*>(nullptr));
        for (const std::string& elementName : entry.elements) {
            Element* element = nullptr;
            for (Element& candidate : band->elements()) {
                if (candidate.name() == elementName) {
                    element = &candidate;
                }
            }
            if (element == nullptr) {
                throw std::logic_error("The report has no element " + elementName);
            }
            visit(elementName, std::string(elementClass(*element)), band, element);
        }
    }
}

// First queues the defaults of rules whose path the image lacks. Then every property must match a
// rule, or it throws naming the class. Read errors get the path put in front: a Font.Height of 0
// in image 7 ends as "Component image 7 (DetailsTime): the property "Font.Height" is 0". A
// property given twice queues two changes, and the later one wins. Changes keep a reference to the
// component, so they must run while it still exists at the same address.
template <typename T>
void addChanges(std::vector<TemplateChange>& changes, T& component, const ComponentImage& image, const Rules<T>& rules,
                const std::string& className) {
    for (const Rule<T>& rule : rules) {
        const bool present = std::any_of(image.properties.begin(), image.properties.end(),
                                         [&](const TemplateProperty& property) { return property.path == rule.path; });
        if (rule.whenAbsent && !present) {
            changes.push_back([change = rule.whenAbsent, &component] { change(component); });
        }
    }
    for (const TemplateProperty& property : image.properties) {
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const Rule<T>& candidate) { return candidate.path == property.path; });
        if (rule == rules.end()) {
            throw TemplateValueError("the property \"" + property.path + "\" is unknown to " + className);
        }
        try {
            if (Change<T> change = rule->read(property.value, component)) {
                changes.push_back([change = std::move(change), &component] { change(component); });
            }
        } catch (const TemplateValueError& error) {
            throw TemplateValueError("the property \"" + property.path + "\" " + error.what());
        }
    }
}

} // namespace

// Lists names and classes in walk order; changesFromImages compares its length with the image
// count.
std::vector<TemplateComponent> templateComponents(const QuickRep1& report) {
    std::vector<TemplateComponent> components;
    walk<const ReportBand, const ReportElement>(
        report.design(), [&](const std::string& name, const std::string& className, auto*, auto*) {
            components.push_back({name, className});
        });
    return components;
}

// The page layout is worked out once before the walk, because every band's Left and Top rules read
// it.
std::vector<ComponentImage> imagesOfReport(const QuickRep1& report) {
    const ReportDesign& design = report.design();
    const WriteContext context = writeContext(design);
    std::vector<ComponentImage> images;
    walk<const ReportBand, const ReportElement>(design, [&](const std::string& name, const std::string& className,
                                                            const ReportBand* band, const ReportElement* element) {
        if (element != nullptr) {
            images.push_back(imageOf(*element, name, className, elementRules(*element), context));
        } else if (band != nullptr) {
            images.push_back(imageOf(*band, name, className, bandRules(className), context));
        } else {
            images.push_back(imageOf(design, name, className, reportRules(), context));
        }
    });
    return images;
}

std::vector<TemplateChange> changesFromImages(QuickRep1& report, const std::vector<ComponentImage>& images) {
    const std::size_t expected = templateComponents(report).size();
    // The count is checked before walking, so the walk's index never runs past the images.
    if (images.size() != expected) {
        throw TemplateFormatError("The template holds " + std::to_string(images.size()) +
                                  " component images where the report has " + std::to_string(expected));
    }
    std::vector<TemplateChange> changes;
    std::size_t index = 0;
    ReportDesign& design = report.design();
    walk<ReportBand, ReportElement>(
        design, [&](const std::string& name, const std::string& className, ReportBand* band, ReportElement* element) {
            const std::string which = "Component image " + std::to_string(index + 1) + " (" + name + ")";
            const ComponentImage& image = images[index++];
            // Class is checked before name, so an image at the wrong place with the wrong class
            // reports its class.
            if (image.className != className) {
                throw TemplateFormatError(which + " is of class \"" + image.className + "\" where " + className +
                                          " belongs");
            }
            if (image.name != name) {
                throw TemplateFormatError(which + " is named \"" + image.name + "\"");
            }
            try {
                if (element != nullptr) {
                    // An element whose image holds no font takes no style from the one it had.
                    changes.push_back([element] {
                        element->font.bold = false;
                        element->font.italic = false;
                        element->font.underline = false;
                    });
                    addChanges(changes, *element, image, elementRules(*element), className);
                } else if (band != nullptr) {
                    addChanges(changes, *band, image, bandRules(className), className);
                } else {
                    addChanges(changes, design, image, reportRules(), className);
                }
            } catch (const TemplateValueError& error) {
                throw TemplateFormatError(which + ": " + error.what());
            }
        });
    return changes;
}

} // namespace kn
