/*
 * Tests the load options dialog, TForm7, driven through Qt's test tools. It covers key presses in
 * the two days boxes, the enabling of each box by the radio button beside it, what OK and Cancel
 * leave in the settings file, and the message shown when that file cannot be read. The fixture
 * keeps the settings file in a temporary folder. runDialog queues the user's actions on a zero
 * timer so that they run inside the modal loop of execute, which reports whether the dialog was
 * accepted.
 */
#include "loading_test_support.h"
#include "reporter/logstore/ui/options_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kn::testing {
namespace {

// On the indicator: a radio button answers clicks on its indicator and caption only.
void click(QRadioButton* radio) {
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

class OptionsDialogTest : public ::testing::Test {
protected:
    // Runs the dialog on the settings file; act plays the user while it is open.
    bool runDialog(const std::function<void(TForm7&)>& act) {
        // The timer fires only once execute's event loop runs, so act meets an open dialog and
        // must close it itself. Capturing act by reference holds because execute returns before
        // runDialog does.
        QTimer::singleShot(0, &dialog, [&] { act(dialog); });
        return dialog.execute(settings);
    }

    testing::TempFolder folder;
    std::filesystem::path file = folder.path() / "kestrin.ini";
    IniFile settings{file};
    TForm7 dialog;
};

struct KeyCase {
    const char* label;
    const char* before;
    std::vector<Qt::Key> keys;
    const char* after;
};

class DaysBoxKeyTest : public OptionsDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DaysBoxKeyTest, BothDaysBoxesTakeOnlyDigitsUpToThreeAndBackspace) {
    const KeyCase& c = GetParam();
    // Both radio fields are false, which leaves both days boxes enabled so they take keys.
    dialog.fill(LoadSettingsTexts{false, "", false, ""});
    dialog.show();
    // Each box gets the same starting text, with the cursor at its end, and the same keys, so both
    // must filter alike.
    for (QLineEdit* box : {dialog.eDaysNum, dialog.eCompactDays}) {
        box->setText(QString::fromLatin1(c.before));
        box->setCursorPosition(static_cast<int>(box->text().size()));
        for (const Qt::Key key : c.keys) {
            QTest::keyClick(box, key);
        }
        EXPECT_EQ(box->text().toStdString(), c.after) << box->objectName().toStdString();
    }
}

// Three characters of any kind fill a box, so after "abc" even a digit is refused. Backspace,
// Delete, Home and the arrows keep working as usual.
INSTANTIATE_TEST_SUITE_P(Keys, DaysBoxKeyTest,
                         ::testing::Values(KeyCase{"DigitIntoEmpty", "", {Qt::Key_5}, "5"},
                                           KeyCase{"ThirdDigit", "18", {Qt::Key_0}, "180"},
                                           KeyCase{"FourthDigitRefused", "180", {Qt::Key_1}, "180"},
                                           KeyCase{"DigitRefusedAfterThreeLetters", "abc", {Qt::Key_1}, "abc"},
                                           KeyCase{"LetterRefused", "18", {Qt::Key_A}, "18"},
                                           KeyCase{"SpaceAndMinusRefused", "18", {Qt::Key_Space, Qt::Key_Minus}, "18"},
                                           KeyCase{"Backspace", "180", {Qt::Key_Backspace, Qt::Key_Backspace}, "1"},
                                           KeyCase{"BackspaceThenDigit", "180", {Qt::Key_Backspace, Qt::Key_7}, "187"},
                                           KeyCase{"ArrowsMoveTheCursor", "18", {Qt::Key_Left, Qt::Key_5}, "158"},
                                           KeyCase{"DeleteStillDeletes", "180", {Qt::Key_Home, Qt::Key_Delete}, "80"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(OptionsDialogTest, EachDaysBoxIsEnabledOnlyWhileTheRadioButtonBesideItIsSelected) {
    // A true first field selects all dates and disables eDaysNum. A false third field leaves
    // compaction enabled, so eCompactDays stays enabled.
    dialog.fill(LoadSettingsTexts{true, "180", false, "30"});
    dialog.show();
    EXPECT_FALSE(dialog.eDaysNum->isEnabled());
    EXPECT_TRUE(dialog.eCompactDays->isEnabled());

    click(dialog.rbCustomDates);
    click(dialog.rCompactDisabled);
    EXPECT_TRUE(dialog.eDaysNum->isEnabled());
    EXPECT_FALSE(dialog.eCompactDays->isEnabled());

    click(dialog.rbAllDates);
    EXPECT_FALSE(dialog.eDaysNum->isEnabled());

    // Filling again sets the radio buttons, and with them the enabled states, without any click.
    dialog.fill(LoadSettingsTexts{false, "1", false, "0"});
    EXPECT_TRUE(dialog.eDaysNum->isEnabled());
    EXPECT_TRUE(dialog.eCompactDays->isEnabled());
}

TEST_F(OptionsDialogTest, OkWritesTheFourKeysExactlyAsTyped) {
    // CompactDisabled and CompactAfterDays are absent from the file, so their controls show the
    // values the dialog uses for missing keys.
    testing::writeFile(file, "[Reporter]\r\nAllRecords=0\r\nLastDays=abc\r\n");
    const bool accepted = runDialog([](TForm7& d) {
        EXPECT_TRUE(d.rbCustomDates->isChecked());
        EXPECT_EQ(d.eDaysNum->text(), QStringLiteral("abc"));
        EXPECT_TRUE(d.rCompactEnabled->isChecked());
        EXPECT_EQ(d.eCompactDays->text(), QStringLiteral("30"));
        d.eDaysNum->clear();
        // The 7 lands after the 30, which gives the 307 checked below.
        QTest::keyClick(d.eCompactDays, Qt::Key_7);
        click(d.rCompactDisabled);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    EXPECT_TRUE(accepted);
    // Each key is written as its control held it; the emptied LastDays is written as an empty
    // value.
    EXPECT_EQ(settings.readValue("Reporter", "AllRecords"), "0");
    EXPECT_EQ(settings.readValue("Reporter", "LastDays"), "");
    EXPECT_EQ(settings.readValue("Reporter", "CompactDisabled"), "1");
    EXPECT_EQ(settings.readValue("Reporter", "CompactAfterDays"), "307");
}

TEST_F(OptionsDialogTest, CancelWritesNothing) {
    // Cancel must leave this text byte for byte, even after changes made in the dialog.
    const std::string before = "[Reporter]\r\nLastDays=12\r\n";
    testing::writeFile(file, before);
    const bool accepted = runDialog([](TForm7& d) {
        click(d.rbAllDates);
        QTest::keyClick(d.eCompactDays, Qt::Key_Backspace);
        QTest::mouseClick(d.CancelButton, Qt::LeftButton);
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(testing::readFile(file), before);
}

TEST_F(OptionsDialogTest, AnUnreadableSettingsFileIsToldAndTheDialogStaysClosed) {
    // A folder under the settings file's name makes the read fail with the system's Is a directory
    // text.
    std::filesystem::create_directory(file);
    QString told;
    bool dialogShown = false;
    // The timer accepts a message box if one is modal. Otherwise it rejects a visible dialog so
    // that execute cannot hang. dialogShown records whether the dialog had opened.
    QTimer::singleShot(0, &dialog, [&] {
        dialogShown = dialog.isVisible();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        } else if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    EXPECT_FALSE(dialog.execute(settings));
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(told.contains(QStringLiteral("Is a directory"))) << told.toStdString();
}

} // namespace
} // namespace kn::testing
