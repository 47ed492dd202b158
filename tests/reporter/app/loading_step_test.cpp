#include "reporter/app/form1.h"
#include "reporter/app/startup_window.h"
#include "platform/ini_file.h"
#include "sample_logs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kn {
namespace {

// Presses OK on the next message box and remembers its text.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() { arm(); }
    QStringList texts;

private:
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
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kn-loading-step-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Log");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(LoadingStepTest, NoDayLogFileWarnsAndAsksTheProgramToEnd) {
    TForm0 startup;
    startup.show();
    TForm1 form(startup, folder_);
    MessageBoxAnswerer answerer;
    startup.Timer1Timer(form);
    EXPECT_TRUE(form.terminationRequested());
    EXPECT_FALSE(startup.isVisible());
    EXPECT_EQ(answerer.texts,
              QStringList{QStringLiteral("Log records files not found. Please, strat at least one task before.")});
}

TEST_F(LoadingStepTest, LoadsTheDayFilesAndOpensOnAllRecords) {
    const FixedClock today({makeDate(2026, 12, 12), 0});
    samples::writeSampleLogs(folder_, {400, 1, makeDate(2026, 12, 12), 5});
    IniFile(folder_ / "kestrin.ini").writeNumberFlag("Reporter", "CompactDisabled", true); // every record stays
    TForm0 startup;
    startup.show();
    TForm1 form(startup, folder_);
    form.clock = &today;
    startup.Timer1Timer(form);

    EXPECT_FALSE(form.terminationRequested());
    EXPECT_EQ(form.LogRecordsStore->table().rowCount(), 400u);
    EXPECT_EQ(startup.Label1->text(), QStringLiteral("Creating indexes..."));
    EXPECT_GT(startup.Label3->text().toLongLong(), 0); // the line count of the consolidation
    EXPECT_EQ(startup.ProgressBar1->value(), startup.ProgressBar1->maximum());
    EXPECT_EQ(form.logViewMode, LogViewMode::Tree);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("All records"));
    EXPECT_FALSE(form.initialBuildSwitch);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "orvtotal.xml"));
}

} // namespace
} // namespace kn
