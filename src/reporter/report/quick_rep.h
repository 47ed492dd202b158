#pragma once

#include "toolkit/report/data_source.h"
#include "toolkit/report/report_design.h"

#include <array>
#include <string_view>

namespace kn {

// The elements through which the program addresses one grouping level.
struct ReportLevel {
    report::ReportBand* header = nullptr;           // GroupLevelN
    report::ReportElement* title = nullptr;         // GroupLevelNTitle
    report::ReportBand* subtotal = nullptr;         // GroupTotalLevelN
    report::ReportElement* subtotalTitle = nullptr; // GroupTotalLevelNTitle
    report::ReportElement* time = nullptr;          // GroupLevelNTime
    report::ReportElement* rate = nullptr;          // GroupLevelNRate
};

// The report's one fixed design: page header, title with its data-scope and description children,
// column header, ten nested grouping levels with their subtotal bands, details, summary and page
// footer. Nothing is added or removed at run time; only expressions, captions, sizes, positions,
// fonts, colours and frames change. The level bands' before-print hook reads the data set, so the
// design is neither copied nor moved.
class QuickRep1 {
public:
    static constexpr int kLevelCount = 10;

    QuickRep1();
    QuickRep1(const QuickRep1&) = delete;
    QuickRep1& operator=(const QuickRep1&) = delete;

    report::ReportDesign& design() { return design_; }
    const report::ReportDesign& design() const { return design_; }
    // A band or element of the design by name; throws std::logic_error for a name it lacks.
    report::ReportBand& band(std::string_view name);
    report::ReportElement& element(std::string_view name);
    const report::ReportElement& element(std::string_view name) const;

    // The level table; level 1 to 10.
    ReportLevel& level(int level) { return levels_.at(static_cast<std::size_t>(level - 1)); }
    const ReportLevel& level(int level) const { return levels_.at(static_cast<std::size_t>(level - 1)); }

    // The records the report prints; the level bands' hook reads the current one.
    void setDataSet(const report::ReportDataSource* dataSet) { dataSet_ = dataSet; }
    const report::ReportDataSource* dataSet() const { return dataSet_; }

    // The before-print hook of the twenty level bands.
    void GroupLevelsBeforePrint(report::ReportBand& band) const;

private:
    void build();
    void buildLevels();

    report::ReportDesign design_;
    std::array<ReportLevel, kLevelCount> levels_{};
    const report::ReportDataSource* dataSet_ = nullptr;
};

// The time text of all time elements: hours of a sum of seconds with at least two digits, then
// minutes and seconds with two, joined by ":".
extern const char* const kReportTimeText;
// The money text of the level and summary elements: the sum with exactly two decimals.
extern const char* const kReportRateText;

// The data set stays attached to the design for one run of the report.
class AttachedDataSet {
public:
    AttachedDataSet(QuickRep1& report, const report::ReportDataSource& source) : report_(report) {
        report_.setDataSet(&source);
    }
    ~AttachedDataSet() { report_.setDataSet(nullptr); }
    AttachedDataSet(const AttachedDataSet&) = delete;
    AttachedDataSet& operator=(const AttachedDataSet&) = delete;

private:
    QuickRep1& report_;
};

// The pixel height of a report font (its size at 96 pixels per inch, rounded).
int fontHeight(const report::Font& font);

} // namespace kn
