/*
 * Turns a report design and a data source into pages, one page per call. The constructor binds
 * every band's group and element expressions to source fields. nextPage then works through a job
 * queue that refillJobs feeds one row at a time: each row brings group footers and headers, an
 * accumulate job and the detail band. At the end come the last footers and the summary. Each band
 * job is prepared and then placed at y_, or else the page is closed and the job waits. Running
 * sums sit in bands_ and are zeroed by place; the source's current row is shared, which setRow and
 * resume manage.
 */
#include "toolkit/report/paginator.h"

#include "toolkit/report/data_source.h"

#include <algorithm>

namespace kn::report {

// Made once and passed in, so every page of a run shows the same date and time.
RunInfo runInfoAt(LocalDateTime now, const LocaleFormats& formats) {
    return {formatShortDate(now.date, formats), formatTime(now.time)};
}

Paginator::Paginator(ReportDesign& design, ReportDataSource& source, TextMeasurer& measurer, RunInfo info)
    : design_(design), source_(source), measurer_(measurer), info_(std::move(info)) {
    bindBands();
    // With no rows and printIfEmpty off, the first nextPage already returns false and no page is
    // made.
    done_ = source_.rowCount() == 0 && !design_.options.printIfEmpty;
}

// bands_ follows the order of design_.bands(), so one index names a band in both.
void Paginator::bindBands() {
    const auto& bands = design_.bands();
    bands_.resize(bands.size());
    // Gives bands.size() for a pointer not among the bands, null included, which the callers take
    // as no band.
    const auto indexOf = [&](const ReportBand* band) {
        const auto found = std::find_if(bands.begin(), bands.end(), [&](const ReportBand& b) { return &b == band; });
        return static_cast<std::size_t>(found - bands.begin());
    };
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const ReportBand& band = bands[i];
        bands_[i].groupFields = band.groupExpression().bindFields(source_);
        for (const ReportElement& element : band.elements()) {
            const Expression& expression = element.expression();
            // One sum slot per sum in the expression, all starting at zero; accumulate fills them
            // and place clears them.
            bands_[i].elements.push_back(
                {expression.bindFields(source_), std::vector<double>(expression.sumCount(), 0.0)});
        }
        // A child band is listed under its parent and printed right after it; a child whose parent
        // is unset or outside the design is never queued through a parent.
        if (band.kind() == BandKind::Child && band.parent != nullptr && indexOf(band.parent) < bands.size()) {
            bands_[indexOf(band.parent)].children.push_back(i);
        }
        if (band.kind() == BandKind::GroupHeader) {
            groupHeaders_.push_back(i);
        }
    }
    // groupFooters_ runs parallel to groupHeaders_, one entry per group level, empty when the
    // header's footer is not a band of the design.
    for (const std::size_t header : groupHeaders_) {
        const std::size_t footer = indexOf(bands[header].footer);
        groupFooters_.push_back(footer < bands.size() ? std::optional<std::size_t>(footer) : std::nullopt);
    }
    // Each of these is the first band of its kind; any further band of that kind is not printed
    // through them.
    pageHeader_ = findBand(BandKind::PageHeader);
    title_ = findBand(BandKind::Title);
    columnHeader_ = findBand(BandKind::ColumnHeader);
    detail_ = findBand(BandKind::Detail);
    summary_ = findBand(BandKind::Summary);
    pageFooter_ = findBand(BandKind::PageFooter);
}

std::optional<std::size_t> Paginator::findBand(BandKind kind) const {
    const auto& bands = design_.bands();
    const auto found = std::find_if(bands.begin(), bands.end(), [&](const ReportBand& b) { return b.kind() == kind; });
    if (found == bands.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - bands.begin());
}

// ---- what prints, in order ----

void Paginator::queueWithChildren(std::size_t band, std::optional<std::size_t> row) {
    // Queues depth first, so a band's children follow it before its next sibling, all on the same
    // row.
    jobs_.push_back({false, band, row, false});
    for (const std::size_t child : bands_[band].children) {
        queueWithChildren(child, row);
    }
}

// Queues the jobs for one row per call, then the end jobs once. False means nothing is left, which
// nextPage takes as the report's end, even when queueEnd added nothing.
bool Paginator::refillJobs() {
    if (nextRow_ < source_.rowCount()) {
        queueRow(nextRow_++);
        return true;
    }
    if (!endQueued_) {
        endQueued_ = true;
        queueEnd();
        return !jobs_.empty();
    }
    return false;
}

ReportValue Paginator::groupValue(std::size_t level) {
    const std::size_t band = groupHeaders_[level];
    // Group values are compared as evaluated text, so two rows whose group expressions print alike
    // stay in one group.
    const EvaluationContext context{&source_, bands_[band].groupFields, {}, pageNumber_, info_.date, info_.time};
    return ReportValue::text(design_.bands()[band].groupExpression().evaluateText(context));
}

// A change at one level closes that group and every group inside it: their footers print
// innermost first, on the last row of the old group, then the new headers outermost first.
void Paginator::queueRow(std::size_t row) {
    setRow(row);
    // changed becomes the outermost level whose value differs from the previous row, or stays at
    // the level count when none does. Row 0 counts as a change at level 0, so every header prints
    // before the first detail. With levels country and city, rows (A,X) then (A,Y) give changed 1:
    // the city footer, then the city header.
    std::size_t changed = groupHeaders_.size();
    std::vector<ReportValue> values(groupHeaders_.size());
    for (std::size_t level = 0; level < groupHeaders_.size(); ++level) {
        values[level] = groupValue(level);
        if (changed == groupHeaders_.size() && (row == 0 || values[level] != groupValues_[level])) {
            changed = level;
        }
    }
    if (row > 0) {
        // Footers are queued with the previous row, so their fields read the closing group's last
        // row.
        queueFooters(changed, row - 1);
    }
    for (std::size_t level = changed; level < groupHeaders_.size(); ++level) {
        queueWithChildren(groupHeaders_[level], row);
    }
    groupValues_ = std::move(values);
    // The accumulate job comes after the group headers, so a header's sums do not yet include the
    // group's first row. It comes before the detail band, whose sums then include its own row.
    jobs_.push_back({true, 0, row, false});
    if (detail_) {
        queueWithChildren(*detail_, row);
    }
}

void Paginator::queueFooters(std::size_t outermost, std::size_t row) {
    // Counts down from the innermost level, so inner footers come first; an outermost of 0 closes
    // every group.
    for (std::size_t level = groupHeaders_.size(); level-- > outermost;) {
        if (groupFooters_[level]) {
            queueWithChildren(*groupFooters_[level], row);
        }
    }
}

void Paginator::queueEnd() {
    // With no rows, which only happens with printIfEmpty, no group footer prints and the summary
    // has no row, so setRow leaves the source alone.
    const std::optional<std::size_t> last =
        source_.rowCount() > 0 ? std::optional<std::size_t>(source_.rowCount() - 1) : std::nullopt;
    if (last) {
        queueFooters(0, *last);
    }
    if (summary_) {
        queueWithChildren(*summary_, last);
    }
}

// Every running sum of the report takes in the row, whichever band its element sits on.
void Paginator::accumulate(std::size_t row) {
    // Elements without sums are skipped; each sum reads and writes its own slots in state.sums.
    setRow(row);
    const auto& bands = design_.bands();
    for (std::size_t b = 0; b < bands.size(); ++b) {
        for (std::size_t e = 0; e < bands[b].elements().size(); ++e) {
            ElementState& state = bands_[b].elements[e];
            if (!state.sums.empty()) {
                const EvaluationContext context{&source_,    state.fields, state.sums,
                                                pageNumber_, info_.date,   info_.time};
                bands[b].elements()[e].expression().accumulate(context, state.sums);
            }
        }
    }
}

// ---- pages ----

void Paginator::setRow(std::optional<std::size_t> row) {
    // The source moves only when the row differs from the last one set, so the bands of one row
    // move it once; a job without a row keeps the current one.
    if (row && row != currentRow_) {
        source_.setCurrentRow(*row);
    }
    if (row) {
        currentRow_ = row;
    }
}

void Paginator::resume() {
    // Another paginator sharing the source may have moved it, so the row is set again even if
    // currentRow_ already holds it.
    if (currentRow_) {
        source_.setCurrentRow(*currentRow_);
    }
    if (!jobs_.empty()) {
        // The front job may have run its hook before being sent to the next page; clearing hookRan
        // lets its next prepare run the hook again.
        jobs_.front().hookRan = false;
    }
}

bool Paginator::nextPage(PageLayout& page) {
    if (done_) {
        return false;
    }
    startPage(page);
    while (true) {
        // With the queue empty and nothing left, the last footer goes on this page and done_ makes
        // the following call return false.
        if (jobs_.empty() && !refillJobs()) {
            finishPage(page, true);
            done_ = true;
            return true;
        }
        Job& job = jobs_.front();
        // Accumulate jobs take no space and never end a page.
        if (job.accumulate) {
            accumulate(*job.row);
            jobs_.pop_front();
            continue;
        }
        setRow(job.row);
        // A band that did not fit stays at the front of the queue with hookRan set, so when it is
        // prepared again on the next page its hook does not run a second time.
        PreparedBand prepared = prepare(job.band, !job.hookRan);
        job.hookRan = true;
        if (y_ + prepared.height > bodyBottom_) {
            // Headers that leave no room (a stretched title) send the band to the next page; if the
            // page header alone fills every page, it prints below them rather than never. A band
            // that a later page has room for moves there whole rather than being squeezed in here.
            const bool noRoom = bodyBottom_ <= y_;
            const double laterRoom = bodyBottom_ - pageTop_ - laterHeadersHeight();
            // Example: body from 100 to 1000, later headers 150 tall, so laterRoom is 750. With y_
            // at 800 a band of 300 fits later, since 750 is more than the 200 left here. A band of
            // 900 does not fit later and is cut to 200.
            const bool fitsLater = prepared.height <= laterRoom && laterRoom > bodyBottom_ - y_;
            // A page that already holds body moves on in any case. A page of headers alone moves
            // on if the band fits later, or once when the headers left no room; gaveUpFullPage_
            // records that, so another such page does not move on for that reason again.
            if (pageHasBody_ || fitsLater || (noRoom && !gaveUpFullPage_)) {
                gaveUpFullPage_ = gaveUpFullPage_ || !pageHasBody_;
                finishPage(page, false);
                return true;
            }
            // Taller than a whole page: cut at the footer rather than run over it and off the paper.
            if (!noRoom) {
                // The band keeps only the room left here; place clips its elements to this height,
                // and the job is done, so what lay below the cut is not printed.
                prepared.height = bodyBottom_ - y_;
            }
        }
        place(job.band, prepared, y_, page);
        y_ += prepared.height;
        // A band of zero height does not count as body, so it cannot by itself stop the next band
        // from waiting for a later page.
        pageHasBody_ = pageHasBody_ || prepared.height > 0;
        jobs_.pop_front();
    }
}

void Paginator::startPage(PageLayout& page) {
    ++pageNumber_;
    page.number = pageNumber_;
    page.width = tenthsToPixels(design_.page.paperWidth);
    page.height = tenthsToPixels(design_.page.paperLength);
    page.items.clear();
    pageLeft_ = tenthsToPixels(design_.page.leftMargin);
    pageTop_ = tenthsToPixels(design_.page.topMargin);
    y_ = pageTop_;
    // Room is kept for the footer's designed height, unstretched; finishPage aligns the footer to
    // the bottom margin, so a stretched footer reaches up into the body area.
    const double footerHeight = pageFooter_ ? std::max(0, design_.bands()[*pageFooter_].height) : 0;
    bodyBottom_ = page.height - tenthsToPixels(design_.page.bottomMargin) - footerHeight;
    pageHasBody_ = false;
    // On the first page the source is put on row 0 before any header prints, so a title or page
    // header reads the first row.
    if (pageNumber_ == 1 && !currentRow_ && source_.rowCount() > 0) {
        setRow(0);
    }
    // Order on each page is page header, then the title on page 1 only, then the column header.
    // The page header is left off page 1 unless firstPageHeader is set.
    if (pageHeader_ && (pageNumber_ > 1 || design_.options.firstPageHeader)) {
        printNow(*pageHeader_, page);
    }
    if (title_ && pageNumber_ == 1) {
        printNow(*title_, page);
    }
    if (columnHeader_) {
        printNow(*columnHeader_, page);
    }
}

// The designed height of the headers every page after the first starts with.
double Paginator::laterHeadersHeight() const {
    double height = 0;
    for (const std::optional<std::size_t>& band : {pageHeader_, columnHeader_}) {
        if (band) {
            height += heightWithChildren(*band);
        }
    }
    return height;
}

// Designed heights only, with negative heights counting as zero; stretching from text is not
// measured here.
double Paginator::heightWithChildren(std::size_t band) const {
    double height = std::max(0, design_.bands()[band].height);
    for (const std::size_t child : bands_[band].children) {
        height += heightWithChildren(child);
    }
    return height;
}

// Headers print with their hook and without any room check, so they can run past bodyBottom_,
// which nextPage then handles.
void Paginator::printNow(std::size_t band, PageLayout& page) {
    const PreparedBand prepared = prepare(band, true);
    place(band, prepared, y_, page);
    y_ += prepared.height;
    for (const std::size_t child : bands_[band].children) {
        printNow(child, page);
    }
}

void Paginator::finishPage(PageLayout& page, bool last) {
    // Pages other than the last always get the page footer when the design has one; the last page
    // gets it only with lastPageFooter.
    if (!pageFooter_ || (last && !design_.options.lastPageFooter)) {
        return;
    }
    const PreparedBand prepared = prepare(*pageFooter_, true);
    const double bottom = page.height - tenthsToPixels(design_.page.bottomMargin);
    place(*pageFooter_, prepared, bottom - prepared.height, page);
}

// The hook runs before anything is read from the band, so changes it makes to the band apply to
// this print.
Paginator::PreparedBand Paginator::prepare(std::size_t index, bool runHook) {
    ReportBand& band = design_.bands()[index];
    if (runHook && band.beforePrint) {
        band.beforePrint(band);
    }
    PreparedBand prepared;
    // A negative designed height counts as zero, and stretched elements can only raise the band's
    // height.
    prepared.height = std::max(0, band.height);
    prepared.elements.resize(band.elements().size());
    for (std::size_t e = 0; e < band.elements().size(); ++e) {
        const ReportElement& element = band.elements()[e];
        PreparedElement& out = prepared.elements[e];
        // An element that starts at or below the band's bottom edge does not print.
        out.printed = element.geometry.top < band.height;
        if (!out.printed) {
            continue;
        }
        if (element.kind() == ReportElement::Kind::Text) {
            out.text = element.caption();
        } else {
            const ElementState& state = bands_[index].elements[e];
            const EvaluationContext context{&source_, state.fields, state.sums, pageNumber_, info_.date, info_.time};
            out.text = element.expression().evaluateText(context);
        }
        out.height = element.geometry.height;
        // Only an element that both stretches and wraps, and has text, asks the measurer. Its new
        // bottom raises the band: an element at top 10 measured 50 tall makes the band at least
        // 60.
        if (element.autoStretch && element.wordWrap && !out.text.empty()) {
            out.height = std::max(out.height, measurer_.wrappedHeight(element.font, out.text, element.geometry.width));
            prepared.height = std::max(prepared.height, element.geometry.top + out.height);
        }
    }
    return prepared;
}

void Paginator::place(std::size_t index, const PreparedBand& prepared, double top, PageLayout& page) {
    const ReportBand& band = design_.bands()[index];
    // The band's own item is added only when it has height and either a colour other than white or
    // some frame.
    if (prepared.height > 0 && (band.color != kWhite || band.frame.any())) {
        page.items.push_back({{pageLeft_, top, static_cast<double>(band.width), prepared.height}, &band, nullptr, {}});
    }
    for (std::size_t e = 0; e < band.elements().size(); ++e) {
        const ReportElement& element = band.elements()[e];
        const PreparedElement& out = prepared.elements[e];
        // A running sum starts again whenever its band is done, also when the element lay below
        // the band's height: a group that ends without showing its sum must not hand it on.
        if (element.resetAfterPrint) {
            std::vector<double>& sums = bands_[index].elements[e].sums;
            std::fill(sums.begin(), sums.end(), 0.0);
        }
        if (!out.printed) {
            continue;
        }
        // A transparent element with no text and no frame has nothing to draw and is left out.
        const bool visible = !out.text.empty() || !element.transparent || element.frame.any();
        // Elements are clipped at the band's bottom, which matters once nextPage has cut a band
        // short.
        const double height = std::min(out.height, prepared.height - element.geometry.top);
        if (visible && height > 0) {
            page.items.push_back(
                {{pageLeft_ + element.geometry.left, top + element.geometry.top, element.geometry.width, height},
                 &band,
                 &element,
                 out.text});
        }
    }
}

} // namespace kn::report
