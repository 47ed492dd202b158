/*
 * Drives the reporter's main window through saving, opening and start-up loading of report
 * templates, then checks the form's fields, the report and the settings file. Each test builds the
 * form with start(), which calls the start-up window's timer handler on a fresh form. Calling
 * start() again destroys the old form and builds a new one on the same folder, which stands for a
 * restart. Modal file dialogs and message boxes are answered by ModalAnswer, whose timer keeps
 * firing while the triggering action waits in the dialog's own event loop. The "Template" key of
 * kestrin.ini is read back to tell whether a template was remembered.
 */
#include "platform/ini_file.h"
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "reporter/report/qt/report_page.h"
#include "reporter/report/quick_rep.h"
#include "reporter/report/report_template.h"
#include "reporter/views/display/display_log.h"
#include "sample_logs.h"
#include "support/file_bytes.h"
#include "support/find_child.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kn::testing {
namespace {

// Acts on the next modal window of type W once it shows, and on every message box after it presses
// OK and keeps its text.
template <typename W> class ModalAnswer {
public:
    // The first shot is armed at construction, so the object must exist before the action that
    // opens the modal window; the dialog's event loop then runs the timer.
    explicit ModalAnswer(std::function<void(W&)> act) : act_(std::move(act)) { arm(); }
    QStringList messages;
    bool answered = false;

private:
    // Each shot arms the next one, so polling goes on every 10 ms for as long as the object lives.
    // Using guard_ as the context object drops any pending shot once the ModalAnswer is destroyed,
    // which is why the tests scope it in a block.
    void arm() {
        QTimer::singleShot(10, &guard_, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                box->accept();
            } else if (auto* window = qobject_cast<W*>(modal); window != nullptr && !answered) {
                // The flag is set before act_ runs, so only the first W window is acted on; later
                // W windows are left alone, while message boxes keep being accepted.
                answered = true;
                act_(*window);
            }
            // The timer is re-armed after every shot, whether or not a modal widget was found, so
            // a dialog that opens late is still caught.
            arm();
        });
    }

    std::function<void(W&)> act_;
    // guard_ is the last member, so it is destroyed first: the pending shot is cancelled before
    // messages and act_ go away.
    QObject guard_;
};

// The file typed into the dialog's name field, then "Open" or "Save". The dialog's own checks of
// the name wait for its folder listing, which comes in its own time, so the choice is taken as is.
void choose(QFileDialog& dialog, const std::filesystem::path& file) {
    // "fileNameEdit" is the object name of the name field in Qt's non-native file dialog; if it is
    // missing, the ASSERT only returns from this helper.
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(file.string()));
    // Calling done with Accepted ends the dialog as accepted without running accept()'s checks of
    // the typed name.
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
}

// The reporter started on sample day files as the program starts: the start-up window's timer runs
// the loading, the settings and the first rebuild.
class ReportTemplateWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Writes 60 records spanning one year and ending on 12 December 2026, the same day as the
        // fixed clock's today.
        samples::writeSampleLogs(folder_, {60, 1, makeDate(2026, 12, 12), 3});
        // The Templates folder must exist beforehand: the save test writes into it and default.knr
        // is looked up there.
        std::filesystem::create_directories(folder_ / "Templates");
    }

    // The old form is destroyed before the new one is made, so the two never share the folder and
    // ini file at once. The timer handler is called directly rather than waiting for the start-up
    // window's timer.
    TForm1& start() {
        form_.reset();
        startup_ = std::make_unique<TForm0>();
        form_ = std::make_unique<TForm1>(*startup_, folder_, today_, LocaleFormats{"dd.MM.yyyy"});
        startup_->Timer1Timer(*form_);
        return *form_;
    }

    // An empty optional means no template has been remembered in the settings.
    std::optional<std::string> templateKey() const {
        return IniFile(folder_ / "kestrin.ini").readValue("Reporter", "Template");
    }

    static void trigger(TForm1& form, const char* action) { child<QAction>(form, action)->trigger(); }

    TempFolder temp_;
    // This is a reference into temp_, so it is valid only because temp_ is declared, and therefore
    // constructed, before it.
    const std::filesystem::path& folder_ = temp_.path();
    FixedClock today_ = clockAt(2026, 12, 12);
    std::unique_ptr<TForm0> startup_;
    // form_ is declared after startup_, so it is destroyed first; the form is built on a reference
    // to the start-up window.
    std::unique_ptr<TForm1> form_;
};

TEST_F(ReportTemplateWindowTest, SavedTemplateComesBackAtTheNextStart) {
    TForm1& form = start();
    child<QLineEdit>(form, "TextTitle")->setText(QStringLiteral("Saved title"));
    child<QCheckBox>(form, "CheckShowTime")->setChecked(false);
    const std::filesystem::path file = folder_ / "Templates" / "mine.knr";
    {
        // The block ends this ModalAnswer before the restart below, so its polling cannot answer
        // any dialog of the new form.
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) { choose(dialog, file); });
        trigger(form, "Savereporttemplate1");
        // trigger returns only after the modal dialog has closed, so the flag and messages are
        // final here.
        EXPECT_TRUE(answer.answered);
        EXPECT_TRUE(answer.messages.isEmpty()) << answer.messages.join(QStringLiteral("; ")).toStdString();
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(templateKey(), file.string());

    // The restarted form takes the saved template named in kestrin.ini. The unchanged "show rate"
    // box stays on, and the save dialog reopens in the Templates folder.
    TForm1& restarted = start();
    EXPECT_EQ(child<QLineEdit>(restarted, "TextTitle")->text(), QStringLiteral("Saved title"));
    EXPECT_FALSE(child<QCheckBox>(restarted, "CheckShowTime")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(restarted, "CheckShowRate")->isChecked());
    EXPECT_EQ(restarted.report().element("QRTimeText").geometry.top, 100000);
    EXPECT_EQ(restarted.templateSaveDialog().directory().absolutePath().toStdString(),
              (folder_ / "Templates").string());
}

// With no Template key, Templates/default.knr is loaded, and loading it does not write the key.
TEST_F(ReportTemplateWindowTest, TheDefaultTemplateLoadsWhenTheSettingsNameNone) {
    QuickRep1 saved;
    saved.element("QRTitleText").setCaption("From the default");
    WriteReportTemplate(saved, folder_ / "Templates" / "default.knr");
    TForm1& form = start();
    EXPECT_EQ(child<QLineEdit>(form, "TextTitle")->text(), QStringLiteral("From the default"));
    EXPECT_FALSE(templateKey());
}

TEST_F(ReportTemplateWindowTest, AMissingTemplateIsSkippedSilently) {
    IniFile(folder_ / "kestrin.ini").writeString("Reporter", "Template", (folder_ / "gone.knr").string());
    // Any file dialog that opens during start-up is rejected, so a stray prompt cannot stall the
    // test.
    ModalAnswer<QFileDialog> answer([](QFileDialog& dialog) { dialog.reject(); });
    TForm1& form = start();
    EXPECT_TRUE(answer.messages.isEmpty());
    // "Kestrin Report" is the title the form keeps when no template is loaded.
    EXPECT_EQ(child<QLineEdit>(form, "TextTitle")->text(), QStringLiteral("Kestrin Report"));
}

TEST_F(ReportTemplateWindowTest, ADamagedTemplateAtStartIsReportedAndTheReportKept) {
    const std::filesystem::path file = folder_ / "Templates" / "default.knr";
    QuickRep1 saved;
    saved.element("QRTitleText").setCaption("Half read");
    std::string bytes = reportTemplateBytes(saved);
    // Dropping the last 10 bytes makes reading fail partway through the stream, after the header
    // has been accepted.
    bytes.resize(bytes.size() - 10);
    writeFile(file, bytes);
    ModalAnswer<QFileDialog> answer([](QFileDialog& dialog) { dialog.reject(); });
    TForm1& form = start();
    // Exactly one message names the file and the reading error, and the form is not asked to end.
    ASSERT_EQ(answer.messages.size(), 1);
    EXPECT_TRUE(answer.messages.front().startsWith(
        QString::fromStdString("The report template \"" + file.string() + "\" cannot be read: Component image 82")))
        << answer.messages.front().toStdString();
    EXPECT_EQ(child<QLineEdit>(form, "TextTitle")->text(), QStringLiteral("Kestrin Report"));
    EXPECT_FALSE(form.terminationRequested());
}

TEST_F(ReportTemplateWindowTest, OpenReadsTheTemplateAndRemembersIt) {
    QuickRep1 saved;
    saved.element("QRTitleText").setCaption("Opened");
    // Tag 1 on the second level's total title comes back as SubtotalOnly in levelSettings at index
    // 1.
    saved.element("GroupTotalLevel2Title").tag = 1;
    const std::filesystem::path file = folder_ / "opened.knr";
    WriteReportTemplate(saved, file);
    TForm1& form = start();
    {
        ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) { choose(dialog, file); });
        trigger(form, "Openreporttemplate1");
        EXPECT_TRUE(answer.answered);
        EXPECT_TRUE(answer.messages.isEmpty());
    }
    EXPECT_EQ(child<QLineEdit>(form, "TextTitle")->text(), QStringLiteral("Opened"));
    EXPECT_TRUE(form.reportPage().levelSettings()[1].SubtotalOnly);
    // The levels are laid out again after opening, so the first group level is grouped by year.
    EXPECT_EQ(form.report().level(1).header->groupExpression().text(), "DisplayLog.Year"); // re-laid
    EXPECT_EQ(form.displayLog->table().currentIndex().name, DisplayLog::kByTimeStart);
    EXPECT_EQ(templateKey(), file.string());
}

TEST_F(ReportTemplateWindowTest, ADamagedTemplateIsNotOpenedNorRemembered) {
    const std::filesystem::path file = folder_ / "damaged.knr";
    // The "TPF0" start with no valid data after it makes the read fail.
    writeFile(file, "TPF0 not a template");
    TForm1& form = start();
    child<QLineEdit>(form, "TextTitle")->setText(QStringLiteral("Typed"));
    // ApplyReportPage pushes the typed title into the report first, so the check below shows that
    // the failed open left the report as it was.
    form.reportPage().ApplyReportPage();
    ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) { choose(dialog, file); });
    trigger(form, "Openreporttemplate1");
    ASSERT_EQ(answer.messages.size(), 1);
    EXPECT_TRUE(answer.messages.front().contains(QString::fromStdString(file.string())));
    EXPECT_EQ(form.report().element("QRTitleText").caption(), "Typed");
    EXPECT_FALSE(templateKey());
}

// The SaveReport and LoadReport buttons use report.knr in the program folder, not the Templates
// folder, and they leave the Template key unset.
TEST_F(ReportTemplateWindowTest, SaveAsDefaultAndLoadDefaultUseReportKnr) {
    TForm1& form = start();
    child<QLineEdit>(form, "TextTitle")->setText(QStringLiteral("Default title"));
    child<QPushButton>(form, "SaveReport")->click();
    ASSERT_TRUE(std::filesystem::exists(folder_ / "report.knr"));
    child<QLineEdit>(form, "TextTitle")->setText(QStringLiteral("Changed"));
    // The changed title is applied to the report first, so loading must overwrite both the field
    // and the report element.
    form.reportPage().ApplyReportPage();
    child<QPushButton>(form, "LoadReport")->click();
    EXPECT_EQ(child<QLineEdit>(form, "TextTitle")->text(), QStringLiteral("Default title"));
    EXPECT_EQ(form.report().element("QRTitleText").caption(), "Default title");
    EXPECT_FALSE(templateKey());
}

} // namespace
} // namespace kn::testing
