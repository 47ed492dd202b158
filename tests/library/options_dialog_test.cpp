/*
 * Tests the options dialog by running it through runOptions in a prepared tracker folder. Each
 * callback receives the shown dialog, finds its widgets by object name, checks them and then
 * closes, cancels or saves it. The run's answer is 1 after a save and 0 after closing. The helpers
 * at the top read and switch pages of the "Properties" tab widget. Two parameter tables cover
 * which pages appear, depending on the notes bridge and the first-start flag, and which storage
 * controls the stored choices enable. The other tests follow single user actions on first start,
 * the storage page and the interval fields.
 */
#include "options_support.h"
#include "tracker_folder_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

namespace kn::testing {
namespace {

// Hidden pages stay in the tab widget and keep their index, so count() alone would also list them;
// only pages with a visible tab are collected, in tab order.
QStringList visibleTabs(QWidget* dialog) {
    auto* pages = child<QTabWidget>(dialog, "Properties");
    QStringList tabs;
    for (int index = 0; index < pages->count(); ++index) {
        if (pages->isTabVisible(index)) {
            tabs << pages->tabText(index);
        }
    }
    return tabs;
}

QString currentTab(QWidget* dialog) {
    auto* pages = child<QTabWidget>(dialog, "Properties");
    // The tab text of the page now selected, for example kSetup on a first start.
    return pages->tabText(pages->currentIndex());
}

void showPage(QWidget* dialog, const char* page) {
    auto* pages = child<QTabWidget>(dialog, "Properties");
    // The page is chosen by its object name rather than by a tab index, because hidden tabs would
    // make an index point at a different page in each folder case.
    pages->setCurrentWidget(child<QWidget>(dialog, page));
}

// A radio button takes clicks on its circle and its text only.
void clickRadio(QWidget* dialog, const char* group, int index) {
    // The index-th radio button in findChildren order inside the named group box; 0 and 1 are the
    // first and second choice in every test here.
    QRadioButton* button = child<QGroupBox>(dialog, group)->findChildren<QRadioButton*>().at(index);
    // 6 px from the left edge, halfway down, lands on the circle whatever the button's height.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// One folder set-up: the case name, whether the notes bridge is installed, the raw first-start
// value handed to the dialog, and the expected visible tabs, selected tab and dialog height.
struct FolderCase {
    const char* name;
    bool notesBridge;
    uint32_t firstStart;
    QStringList tabs;
    QString current;
    int height;
    // gtest prints only the case name, not the bytes of the struct.
    friend void PrintTo(const FolderCase& folderCase, std::ostream* out) { *out << folderCase.name; }
};

class OptionsPages : public TrackerFolderTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(OptionsPages, FollowTheNotesBridgeAndTheFirstStart) {
    if (GetParam().notesBridge) {
        addNotesBridge();
    }
    // The braced argument passes the first-start value to the dialog.
    const OptionsRun run = runOptions(
        [](QWidget* dialog) {
            EXPECT_EQ(visibleTabs(dialog), GetParam().tabs);
            EXPECT_EQ(currentTab(dialog), GetParam().current);
            // The width is 303 in every row; per the table the height is 377 with the bridge and
            // 360 without it.
            EXPECT_EQ(dialog->size(), QSize(303, GetParam().height));
            EXPECT_EQ(child<QCheckBox>(dialog, "LoadNotesToDoCheck")->isHidden(), !GetParam().notesBridge);
            // The buttons sit inside the smaller window too.
            EXPECT_LE(child<QPushButton>(dialog, "Button1")->geometry().bottom(), dialog->height());
            dialog->close();
        },
        {GetParam().firstStart});
    // Closing the window without saving answers 0.
    EXPECT_EQ(run.answer, 0);
}

const QString kSetup = QStringLiteral("Setup notes");
const QString kStorage = QStringLiteral("Storage");
const QString kOptions = QStringLiteral("Options");
const QString kHotKeys = QStringLiteral("Hot keys");

// The fifth row passes 0x100, whose low byte is 0, so it expects exactly the pages and height of
// the "Bridge" row and no setup page.
INSTANTIATE_TEST_SUITE_P(
    Folders, OptionsPages,
    ::testing::Values(FolderCase{"NoBridge", false, 0, {kOptions, kHotKeys}, kOptions, 360},
                      FolderCase{"Bridge", true, 0, {kStorage, kOptions, kHotKeys}, kOptions, 377},
                      FolderCase{"NoBridgeFirstStart", false, 1, {kSetup, kOptions, kHotKeys}, kSetup, 360},
                      FolderCase{"BridgeFirstStart", true, 1, {kSetup, kStorage, kOptions, kHotKeys}, kSetup, 377},
                      // Only the low byte carries the flag.
                      FolderCase{
                          "HighBytesAreNoFirstStart", true, 0x100, {kStorage, kOptions, kHotKeys}, kOptions, 377}),
    [](const auto& info) { return std::string(info.param.name); });

class FirstStart : public TrackerFolderTest {};

TEST_F(FirstStart, ShowsTheSetupNotesAndOnlyACentredSaveButton) {
    // The notes file uses CRLF line ends and one byte above 127; the memo is expected to hold LF
    // line ends and the accented character.
    writeFile(program() / "firsttime.txt", "Welcome!\r\nChoose your storage.\r\nCaf\xe9\r\n");
    const OptionsRun run = runOptions(
        [](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("First start setup"));
            EXPECT_EQ(child<QPlainTextEdit>(dialog, "Memo1")->toPlainText(),
                      QStringLiteral("Welcome!\nChoose your storage.\nCaf\u00e9\n"));
            EXPECT_TRUE(child<QPlainTextEdit>(dialog, "Memo1")->isReadOnly());
            auto* save = child<QPushButton>(dialog, "Button1");
            EXPECT_TRUE(child<QPushButton>(dialog, "Button2")->isHidden());
            // While the setup page is shown, saving is blocked; showing any other page enables
            // Save, and going back disables it again.
            EXPECT_FALSE(save->isEnabled());
            // Save alone is centred: with a 303-wide dialog and a button 75 wide it would sit at
            // qRound(228 / 2.0) = 114.
            EXPECT_EQ(save->x(), qRound((dialog->width() - save->width()) / 2.0));

            showPage(dialog, "HotKeysSheet");
            EXPECT_TRUE(save->isEnabled());
            showPage(dialog, "SetupSheet");
            EXPECT_FALSE(save->isEnabled());
            showPage(dialog, "PropertiesSheet");
            // Saving from a page other than setup is allowed and answers 1.
            clickSave(dialog);
        },
        {1});
    EXPECT_EQ(run.answer, 1);
}

TEST_F(FirstStart, WithoutSetupNotesTheMemoIsEmpty) {
    const OptionsRun run = runOptions(
        [](QWidget* dialog) {
            // Without firsttime.txt the memo stays empty and the setup page is still the selected
            // one.
            EXPECT_EQ(child<QPlainTextEdit>(dialog, "Memo1")->toPlainText(), QString());
            EXPECT_EQ(currentTab(dialog), kSetup);
            dialog->close();
        },
        {1});
    EXPECT_EQ(run.answer, 0);
    // Closing the first-start dialog creates no settings file.
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

// One stored settings text with the expected selected items of the storage and server groups,
// whether the notes controls and the server name are enabled, and the name shown.
struct StorageCase {
    const char* name;
    const char* settings;
    int storageIndex;
    int serverIndex;
    bool notesControls; // everything inside the Notes group and "Load Notes to do list"
    bool serverName;    // the server name and its label
    const char* shownServer;
    friend void PrintTo(const StorageCase& storageCase, std::ostream* out) { *out << storageCase.name; }
};

class StorageStates : public TrackerFolderTest, public ::testing::WithParamInterface<StorageCase> {};

TEST_P(StorageStates, OpenWithTheEnabledStatesOfTheStoredChoices) {
    addNotesBridge();
    writeFile(settingsFile(), GetParam().settings);
    runOptions([](QWidget* dialog) {
        const StorageCase& expected = GetParam();
        // Both radio groups expose their selection through the "itemIndex" property: storage 0 is
        // log files and 1 is Notes, server 0 is Local and 1 is Remote.
        EXPECT_EQ(child<QWidget>(dialog, "StorageGroup")->property("itemIndex").toInt(), expected.storageIndex);
        EXPECT_EQ(child<QWidget>(dialog, "ServerTypeGroup")->property("itemIndex").toInt(), expected.serverIndex);
        // Only the controls inside the group are switched off, never the group frame.
        EXPECT_TRUE(child<QWidget>(dialog, "NotesGroup")->isEnabled()) << "the frame itself stays enabled";
        for (const char* control : {"ServerTypeGroup", "NotesDBPath", "NotesDBPathLabel", "NotesPassword",
                                    "NotesPasswordLabel", "LoadNotesToDoCheck"}) {
            EXPECT_EQ(child<QWidget>(dialog, control)->isEnabled(), expected.notesControls) << control;
        }
        EXPECT_EQ(child<QWidget>(dialog, "NotesServerName")->isEnabled(), expected.serverName);
        EXPECT_EQ(child<QWidget>(dialog, "NotesServerNameLabel")->isEnabled(), expected.serverName);
        EXPECT_EQ(child<QLineEdit>(dialog, "NotesServerName")->text(), QString::fromLatin1(expected.shownServer));
        dialog->close();
    });
}

// With target Log a stored server still selects Remote and shows its name, though disabled;
// Combine is shown as Notes; a lowercase "local" still selects Remote; an unknown target falls
// back to log files with the defaults.
INSTANTIATE_TEST_SUITE_P(
    Stored, StorageStates,
    ::testing::Values(
        StorageCase{"Defaults", "", 0, 0, false, false, "Local"},
        StorageCase{"LogFilesRemote", "[Storage]\r\nTarget=Log\r\n[Notes]\r\nServer=nsf1\r\n", 0, 1, false, false,
                    "nsf1"},
        StorageCase{"NotesLocal", "[Storage]\r\nTarget=Notes\r\n", 1, 0, true, false, "Local"},
        StorageCase{"NotesRemote", "[Storage]\r\nTarget=Notes\r\n[Notes]\r\nServer=nsf1\r\n", 1, 1, true, true, "nsf1"},
        StorageCase{"CombineIsShownAsNotes", "[Storage]\r\nTarget=Combine\r\n[Notes]\r\nServer=local\r\n", 1, 1, true,
                    true, "local"},
        StorageCase{"UnknownTargetIsLogFiles", "[Storage]\r\nTarget=Cloud\r\n", 0, 0, false, false, "Local"}),
    [](const auto& info) { return std::string(info.param.name); });

class StorageChoices : public TrackerFolderTest {};

TEST_F(StorageChoices, TheUsersChoicesSetTheServerNameField) {
    addNotesBridge();
    writeFile(settingsFile(), "[Storage]\r\nTarget=Notes\r\n");
    runOptions([](QWidget* dialog) {
        showPage(dialog, "StorageSheet");
        auto* name = child<QLineEdit>(dialog, "NotesServerName");
        // Switching to Remote empties the name; switching back to Local writes "Local" and
        // disables it.
        clickRadio(dialog, "ServerTypeGroup", 1);
        EXPECT_TRUE(name->isEnabled());
        EXPECT_EQ(name->text(), QString()) << "emptied for a new name";
        name->setText(QStringLiteral("srv2"));

        clickRadio(dialog, "ServerTypeGroup", 0);
        EXPECT_FALSE(name->isEnabled());
        EXPECT_EQ(name->text(), QStringLiteral("Local"));

        clickRadio(dialog, "ServerTypeGroup", 1);
        name->setText(QStringLiteral("srv3"));
        // Leaving Notes storage disables the name but keeps the typed "srv3".
        clickRadio(dialog, "StorageGroup", 0);
        EXPECT_FALSE(name->isEnabled());
        EXPECT_FALSE(child<QWidget>(dialog, "LoadNotesToDoCheck")->isEnabled());
        EXPECT_EQ(name->text(), QStringLiteral("srv3"));

        // Choosing Notes again while Remote is selected re-enables the name and empties it, as a
        // newly chosen Remote does.
        clickRadio(dialog, "StorageGroup", 1);
        EXPECT_TRUE(name->isEnabled());
        EXPECT_TRUE(child<QWidget>(dialog, "LoadNotesToDoCheck")->isEnabled());
        EXPECT_EQ(name->text(), QString()) << "Notes picked while Remote is chosen";
        dialog->close();
    });
}

// Clicking the choice that is already made is no new choice: the stored server name survives it.
TEST_F(StorageChoices, ClickingTheChosenItemAgainKeepsTheServerName) {
    addNotesBridge();
    writeFile(settingsFile(), "[Storage]\r\nTarget=Notes\r\n[Notes]\r\nServer=notes01.example.com\r\n");
    const OptionsRun run = runOptions([](QWidget* dialog) {
        showPage(dialog, "StorageSheet");
        auto* name = child<QLineEdit>(dialog, "NotesServerName");
        // Remote is already selected from the stored server, so this click must not clear the
        // name.
        clickRadio(dialog, "ServerTypeGroup", 1);
        EXPECT_EQ(name->text(), QStringLiteral("notes01.example.com")) << "Remote clicked again";
        clickRadio(dialog, "StorageGroup", 1);
        EXPECT_EQ(name->text(), QStringLiteral("notes01.example.com")) << "Notes clicked again";
        EXPECT_TRUE(name->isEnabled());
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1);
    // The stored name is saved back unchanged.
    EXPECT_NE(readFile(settingsFile()).find("Server=notes01.example.com\r\n"), std::string::npos);
}

TEST_F(StorageChoices, TextFieldsRefuseCharactersTheSettingsFileCannotHold) {
    addNotesBridge();
    writeFile(settingsFile(), "[Storage]\r\nTarget=Notes\r\n");
    runOptions([](QWidget* dialog) {
        showPage(dialog, "StorageSheet");
        auto* path = child<QLineEdit>(dialog, "NotesDBPath");
        path->clear();
        path->setFocus();
        // Each character arrives as its own key press carrying only text, so the field's validator
        // judges every character separately.
        for (const QChar c : QStringLiteral("C:\\caf\u00e9\u4e2d.nsf")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(path, &press);
        }
        // The accented character is accepted; the character after it is dropped and the rest goes
        // on typing.
        EXPECT_EQ(path->text(), QStringLiteral("C:\\caf\u00e9.nsf"));
        dialog->close();
    });
}

class Intervals : public TrackerFolderTest {};

TEST_F(Intervals, AreAtLeastOneMinuteAndFollowTheirCheckBoxes) {
    // "yes" in lower case does not tick AutoSaveCheck, while ShowInfo=Yes ticks its box; no
    // intervals are stored, so both show their defaults.
    writeFile(settingsFile(), "[Options]\r\nShowInfo=Yes\r\nAutoSave=yes\r\n");
    runOptions([](QWidget* dialog) {
        auto* autoSave = child<QTimeEdit>(dialog, "AutoSaveInterval");
        auto* info = child<QTimeEdit>(dialog, "InfoInterval");
        EXPECT_EQ(autoSave->displayFormat(), QStringLiteral("H:mm:ss"));
        EXPECT_EQ(autoSave->time(), QTime(0, 15, 0));
        EXPECT_EQ(info->time(), QTime(1, 0, 0));
        // Each interval and its label are enabled only while their check box is ticked, and follow
        // it when it changes.
        EXPECT_FALSE(child<QCheckBox>(dialog, "AutoSaveCheck")->isChecked()) << "only the exact text Yes";
        EXPECT_FALSE(autoSave->isEnabled());
        EXPECT_FALSE(child<QLabel>(dialog, "AutoSaveIntervalLabel")->isEnabled());
        EXPECT_TRUE(info->isEnabled());
        EXPECT_TRUE(child<QLabel>(dialog, "InfoIntervalLabel")->isEnabled());

        child<QCheckBox>(dialog, "AutoSaveCheck")->setChecked(true);
        EXPECT_TRUE(autoSave->isEnabled());
        child<QCheckBox>(dialog, "cbShowInfo")->setChecked(false);
        EXPECT_FALSE(info->isEnabled());

        // Times under one minute are raised to 0:01:00, both for 30 seconds and for 59.
        info->setTime(QTime(0, 0, 30));
        EXPECT_EQ(info->time(), QTime(0, 1, 0));
        autoSave->setTime(QTime(0, 0, 59));
        EXPECT_EQ(autoSave->time(), QTime(0, 1, 0));
        autoSave->setTime(QTime(2, 0, 5));
        clickSave(dialog);
    });
    const std::string saved = readFile(settingsFile());
    // Intervals are written in the H:mm:ss display format, so 2:00:05 keeps its seconds and the
    // one-hour digit is not padded.
    EXPECT_NE(saved.find("AutoSaveInterval=2:00:05\r\n"), std::string::npos);
    EXPECT_NE(saved.find("InfoInterval=0:01:00\r\n"), std::string::npos);
}

} // namespace
} // namespace kn::testing
