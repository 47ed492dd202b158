/*
 * A right-click menu for the format samples, offering font ("Set text"), background colour, band
 * frame and horizontal alignment. ReportPopupPopup must run first: it records the widget under the
 * cursor on the shown settings page as the target and checks the alignment item that matches its
 * label. Each command resolves the target to its sample and asks FormatDialogs for a value, doing
 * nothing on cancel. It then updates the sample and the selected level's settings, and every
 * command but the frame command applies the page. standardFormatDialogs supplies Qt's font and
 * colour dialogs and an accept-or-reject frame dialog.
 */
#include "reporter/report/qt/report_popup.h"

#include "platform/qt/guarded_action.h"
#include "reporter/report/qt/format_sample_panel.h"
#include "reporter/report/qt/frame_properties.h"
#include "reporter/report/qt/report_page.h"
#include "reporter/report/sample_targets.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>

namespace kn {

// Each chooser returns nullopt when the user cancels. The font chooser keeps the incoming font's
// colour, since the font dialog does not pick one; the colour chooser treats QColorDialog's
// invalid colour as a cancel.
FormatDialogs standardFormatDialogs() {
    return {[](QWidget* parent, const report::Font& font) -> std::optional<report::Font> {
                bool chosen = false;
                const QFont picked = QFontDialog::getFont(&chosen, toScreenFont(font), parent);
                return chosen ? std::optional(fromQFont(picked, font.color)) : std::nullopt;
            },
            [](QWidget* parent, report::Color color) -> std::optional<report::Color> {
                const QColor picked = QColorDialog::getColor(toQColor(color), parent);
                return picked.isValid() ? std::optional(fromQColor(picked)) : std::nullopt;
            },
            [](TFrameProperties& dialog) { return dialog.exec() == QDialog::Accepted; }};
}

// Both the popup and its menu are owned by the page and are destroyed with it. The frame dialog is
// held separately by FrameProperties.
ReportPopup::ReportPopup(ReportPage& page, FormatDialogs dialogs)
    : QObject(&page), page_(page), dialogs_(std::move(dialogs)) {
    ReportPopupMenu = new QMenu(&page);
    ReportPopupMenu->setObjectName(QStringLiteral("ReportPopup"));
    Settext1 = ReportPopupMenu->addAction(QStringLiteral("Set text"));
    Settext1->setObjectName(QStringLiteral("Settext1"));
    Setbackgroundcolor1 = ReportPopupMenu->addAction(QStringLiteral("Set background color"));
    Setbackgroundcolor1->setObjectName(QStringLiteral("Setbackgroundcolor1"));
    Setframe1 = ReportPopupMenu->addAction(QStringLiteral("Set frame"));
    Setframe1->setObjectName(QStringLiteral("Setframe1"));
    QMenu* Alignment1 = ReportPopupMenu->addMenu(QStringLiteral("Alignment"));
    Alignment1->setObjectName(QStringLiteral("Alignment1"));
    // The action group is exclusive by default, so Left, Right and Center act as radio items.
    auto* radio = new QActionGroup(Alignment1);
    Left1 = Alignment1->addAction(QStringLiteral("Left"));
    Left1->setObjectName(QStringLiteral("Left1"));
    Right1 = Alignment1->addAction(QStringLiteral("Right"));
    Right1->setObjectName(QStringLiteral("Right1"));
    Center1 = Alignment1->addAction(QStringLiteral("Center"));
    Center1->setObjectName(QStringLiteral("Center1"));
    for (QAction* item : {Left1, Right1, Center1}) {
        item->setCheckable(true);
        radio->addAction(item);
    }
    // Wraps a member command so that each menu action runs it through runGuarded, with the page
    // passed as the widget.
    const auto run = [this](void (ReportPopup::*command)()) {
        return [this, command] { runGuarded(&page_, [this, command] { (this->*command)(); }); };
    };
    connect(Settext1, &QAction::triggered, this, run(&ReportPopup::Settext1Click));
    connect(Setbackgroundcolor1, &QAction::triggered, this, run(&ReportPopup::Setbackgroundcolor1Click));
    connect(Setframe1, &QAction::triggered, this, run(&ReportPopup::Setframe1Click));
    connect(Left1, &QAction::triggered, this, run(&ReportPopup::Left1Click));
    connect(Right1, &QAction::triggered, this, run(&ReportPopup::Right1Click));
    connect(Center1, &QAction::triggered, this, run(&ReportPopup::Center1Click));
    FrameProperties = std::make_unique<TFrameProperties>();
}

ReportPopup::~ReportPopup() = default;

void ReportPopup::ReportPopupPopup(QPoint globalPoint) {
    QWidget* shown = page_.currentSettingsPage();
    // childAt gives the deepest child under the point, or null over empty page area; a null target
    // makes every command do nothing.
    target_ = shown != nullptr ? shown->childAt(shown->mapFromGlobal(globalPoint)) : nullptr;
    if (const QLabel* label = targetLabel()) {
        // Masking drops the vertical bits, so e.g. AlignLeft|AlignVCenter still checks "Left".
        // When the target is not a sample, the checks are left as they were.
        const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
        Left1->setChecked(horizontal == Qt::AlignLeft);
        Right1->setChecked(horizontal == Qt::AlignRight);
        Center1->setChecked(horizontal == Qt::AlignHCenter);
    }
}

// The label whose font and alignment the commands set: the target sample's.
QLabel* ReportPopup::targetLabel() const {
    if (const FormatSamplePanel* sample = targetSample()) {
        return sample->label();
    }
    return nullptr;
}

// The sample the target belongs to: the sample itself, or the sample holding the label or check
// box the menu opened on.
FormatSamplePanel* ReportPopup::targetSample() const {
    if (target_ == nullptr) {
        return nullptr;
    }
    if (auto* sample = qobject_cast<FormatSamplePanel*>(target_)) {
        return sample;
    }
    // Only one parent level is searched, so a widget nested deeper inside a sample resolves to
    // null.
    return qobject_cast<FormatSamplePanel*>(target_->parentWidget());
}

// The selected level's fonts are the report elements' own: copying the level samples' fonts into
// them changes the elements at once.
void ReportPopup::copyLevelFonts() {
    // With no level tab selected, selectedLevel() is 0 and nothing is copied. Otherwise level n
    // writes settings index n−1, and all four level samples are copied, not just the changed one.
    const int level = page_.selectedLevel();
    if (level < 1) {
        return;
    }
    TLevelSettings& settings = page_.levelSettings()[static_cast<std::size_t>(level - 1)];
    *settings.TitleFont = page_.sample("PanelDataTitle")->sample().font;
    *settings.SubtotalFont = page_.sample("PanelDataTotal")->sample().font;
    *settings.TimeFont = page_.sample("PanelDataTime")->sample().font;
    *settings.RateFont = page_.sample("PanelDataRate")->sample().font;
}

void ReportPopup::copyLevelAlignments() {
    const int level = page_.selectedLevel();
    if (level < 1) {
        return;
    }
    // Unlike the fonts, the alignments are stored by value, so the level settings keep copies.
    TLevelSettings& settings = page_.levelSettings()[static_cast<std::size_t>(level - 1)];
    settings.TitleAlignment = page_.sample("PanelDataTitle")->sample().alignment;
    settings.SubtotalAlignment = page_.sample("PanelDataTotal")->sample().alignment;
    settings.TimeAlignment = page_.sample("PanelDataTime")->sample().alignment;
    settings.RateAlignment = page_.sample("PanelDataRate")->sample().alignment;
}

void ReportPopup::Settext1Click() {
    FormatSamplePanel* sample = targetSample();
    if (sample == nullptr) {
        return;
    }
    const std::optional<report::Font> font = dialogs_.chooseFont(&page_, sample->sample().font);
    if (!font) {
        return;
    }
    sample->setSampleFont(*font);
    copyLevelFonts();
    page_.ApplyReportPage();
}

void ReportPopup::Setbackgroundcolor1Click() {
    FormatSamplePanel* sample = targetSample();
    if (sample == nullptr) {
        return;
    }
    const std::optional<report::Color> color = dialogs_.chooseColor(&page_, sample->sample().color);
    if (!color) {
        return;
    }
    // The chosen colour also goes to every sample in the target's colour group. When a level is
    // selected, its subtotal colour changes only for a level-group sample, while its title colour
    // is always re-read from PanelDataTitle, which the group update may just have changed.
    sample->setSampleColor(*color);
    const std::string name = sample->objectName().toStdString();
    for (const std::string& member : colourGroupOf(name)) {
        page_.sample(member)->setSampleColor(*color);
    }
    const int level = page_.selectedLevel();
    if (level >= 1) {
        TLevelSettings& settings = page_.levelSettings()[static_cast<std::size_t>(level - 1)];
        if (isLevelColourGroup(name)) {
            settings.SubtotalColor = *color;
        }
        settings.TitleColor = page_.sample("PanelDataTitle")->sample().color;
    }
    page_.ApplyReportPage();
}

void ReportPopup::Setframe1Click() {
    FormatSamplePanel* sample = targetSample();
    if (sample == nullptr) {
        return;
    }
    // The band is looked up from the sample's name and the selected level. Samples with no band
    // get no frame editing.
    report::ReportBand* band = bandOfSample(page_.report(), sample->objectName().toStdString(), page_.selectedLevel());
    if (band == nullptr) {
        return;
    }
    // The dialog starts from the band's current frame and writes it back only when accepted. It is
    // centred by lining up its rect's centre with the window's centre.
    CopyFrame(band->frame, FrameProperties->frame());
    const QWidget* window = page_.window();
    FrameProperties->move(window->geometry().center() - FrameProperties->rect().center());
    if (dialogs_.editFrame(*FrameProperties)) {
        CopyFrame(FrameProperties->frame(), band->frame);
    }
}

void ReportPopup::setAlignment(report::Alignment alignment, QAction* item) {
    FormatSamplePanel* sample = targetSample();
    if (sample == nullptr) {
        return;
    }
    // The item is checked only once a sample is known to be targeted. Then all four level
    // alignments are copied and the page is applied, as in Settext1Click.
    item->setChecked(true);
    sample->setSampleAlignment(alignment);
    copyLevelAlignments();
    page_.ApplyReportPage();
}

void ReportPopup::Left1Click() {
    setAlignment(report::Alignment::Left, Left1);
}

void ReportPopup::Right1Click() {
    setAlignment(report::Alignment::Right, Right1);
}

void ReportPopup::Center1Click() {
    // The "Center" item maps to report::Alignment::Centre.
    setAlignment(report::Alignment::Centre, Center1);
}

} // namespace kn
