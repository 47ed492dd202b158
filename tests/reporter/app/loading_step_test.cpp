/*
 * Tests the start-up loading step: TForm0 is the start-up window, TForm1 the main window built on
 * a temporary program folder with a clock fixed at 12 Dec 2026, and Timer1Timer runs the load.
 * Without day files the load must warn in a message box, hide the start-up window and ask the
 * program to end. With 400 sample records it must fill the record store, finish the start-up
 * window's texts and progress, open the tree view and write the combined log file. Message boxes
 * run their own modal loop, so a repeating timer answers them.
 */
#include "platform/ini_file.h"
#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "sample_logs.h"
#include "support/find_child.h"
#include "support/fixed_clock.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

using testing::child;

// Presses OK on the next message box and remembers its text.
class MessageBoxAnswerer {
public:
    // Arming in the constructor makes the answerer live before the call that opens a box.
    MessageBoxAnswerer() { arm(); }
    QStringList texts;

private:
    // Re-arms every 20 ms for the object's lifetime, so each modal message box is accepted and its
    // text kept, later ones included. A tick with no box only re-arms.
    void arm() {
        QTimer::singleShot(20, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
            arm();
        });
    }
};

class LoadingStepTest : public ::testing::Test {
protected:
    // The Log subfolder has to exist before TForm1 is built. The first test relies on it staying
    // empty.
    void SetUp() override { std::filesystem::create_directories(folder_ / "Log"); }

    testing::TempFolder temp_;
    // Refers into temp_, which is declared first and so is built first.
    const std::filesystem::path& folder_ = temp_.path();
    FixedClock today_ = testing::clockAt(2026, 12, 12);
};

TEST_F(LoadingStepTest, NoDayLogFileWarnsAndAsksTheProgramToEnd) {
    TForm0 startup;
    startup.show();
    TForm1 form(startup, folder_, today_, LocaleFormats{"dd.MM.yyyy"});
    MessageBoxAnswerer answerer;
    // With no day files Timer1Timer shows one box, hides the start-up window and requests
    // termination instead of opening on records.
    startup.Timer1Timer(form);
    EXPECT_TRUE(form.terminationRequested());
    EXPECT_FALSE(startup.isVisible());
    EXPECT_EQ(answerer.texts,
              QStringList{QStringLiteral("Log records files not found. Please, strat at least one task before.")});
}

TEST_F(LoadingStepTest, LoadsTheDayFilesAndOpensOnAllRecords) {
    // Writes 400 records, the count checked against the loaded store below.
    samples::writeSampleLogs(folder_, {400, 1, makeDate(2026, 12, 12), 5});
    IniFile(folder_ / "kestrin.ini").writeNumberFlag("Reporter", "CompactDisabled", true); // every record stays
    TForm0 startup;
    startup.show();
    TForm1 form(startup, folder_, today_, LocaleFormats{"dd.MM.yyyy"});
    startup.Timer1Timer(form);

    EXPECT_FALSE(form.terminationRequested());
    EXPECT_EQ(form.LogRecordsStore->table().rowCount(), 400u);
    // After the load, Label1 shows the indexing phase text, Label3 a positive line count, and the
    // progress bar stands at its maximum.
    EXPECT_EQ(startup.Label1->text(), QStringLiteral("Creating indexes..."));
    EXPECT_GT(startup.Label3->text().toLongLong(), 0); // the line count of the consolidation
    EXPECT_EQ(startup.ProgressBar1->value(), startup.ProgressBar1->maximum());
    EXPECT_EQ(form.viewState().logViewMode, LogViewMode::Tree);
    EXPECT_EQ(child<QLabel>(form, "Label1")->text(), QStringLiteral("All records"));
    EXPECT_FALSE(form.viewState().initialBuildSwitch);
    // Loading writes orvtotal.xml into the program folder.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "orvtotal.xml"));
}

} // namespace
} // namespace kn::testing
