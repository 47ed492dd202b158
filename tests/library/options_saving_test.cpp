/*
 * Tests what saving the options dialog writes, and what it leaves alone, in the settings file and
 * the autostart folder. Each test writes a starting settings file, runs the dialog through
 * runOptions and reads the file back afterwards. run.answer reports whether anything was saved,
 * run.messages collects the shown messages, and passwordCalls() records what the decoding and
 * encoding routines received. Some tests check whole files byte for byte. Others check that a
 * single key line is present. The failure tests put folders or files where the settings file, its
 * lock or the autostart entry should be.
 */
#include "options_support.h"
#include "tracker_folder_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

namespace kn::testing {
namespace {

class OptionsSaving : public TrackerFolderTest {};

// Save options with nothing changed: every key in the order it is written.
TEST_F(OptionsSaving, WritesEveryKeyInItsOrderIntoANewFile) {
    // No settings file exists yet, so the save creates one from the dialog's defaults.
    const OptionsRun run = runOptions([](QWidget* dialog) { clickSave(dialog); });
    EXPECT_EQ(run.answer, 1);
    EXPECT_TRUE(run.messages.isEmpty());
    // Sections come in the order Options, Storage, Startup, Hot keys, Notes; unset Options flags
    // are written as No, unset Startup flags and DisableHistory as an empty value, and Database
    // defaults to knlog.nsf in the program folder.
    const std::string expected = "[Options]\r\n"
                                 "AutoSave=No\r\n"
                                 "AutoSaveInterval=0:15:00\r\n"
                                 "ShowInfo=No\r\n"
                                 "InfoInterval=1:00:00\r\n"
                                 "DisableHistory=\r\n"
                                 "[Storage]\r\n"
                                 "Target=Log\r\n"
                                 "[Startup]\r\n"
                                 "HideToTray=\r\n"
                                 "HideSplash=\r\n"
                                 "LoadWithWin=\r\n"
                                 "LoadNotesToDo=\r\n"
                                 "[Hot keys]\r\n"
                                 "EnableCheck=1\r\n"
                                 "ShowMainWindowCheck=1\r\n"
                                 "ShowMainWindow=Ctrl+Alt+T\r\n"
                                 "NewTaskCheck=1\r\n"
                                 "NewTask=Ctrl+Alt+N\r\n"
                                 "StopTaskCheck=1\r\n"
                                 "StopTask=Ctrl+Alt+S\r\n"
                                 "PauseTaskCheck=1\r\n"
                                 "PauseTask=Ctrl+Alt+P\r\n"
                                 "RunReporterCheck=1\r\n"
                                 "RunReporter=Ctrl+Alt+R\r\n"
                                 "[Notes]\r\n"
                                 "Server=Local\r\n"
                                 "Database=" +
                                 (program() / "knlog.nsf").string() +
                                 "\r\n"
                                 "Password=\r\n";
    EXPECT_EQ(readFile(settingsFile()), expected);
    // Loading decodes the empty stored password once; saving does not encode it again, because the
    // field was not changed.
    EXPECT_EQ(passwordCalls().decoded, std::vector<std::string>{""});
    EXPECT_TRUE(passwordCalls().encoded.empty()) << "an untouched password is not encoded again";
    EXPECT_EQ(passwordCalls().nullBlocks, 1) << "an empty text goes to the routines as 0";
}

// Everything that is not a key the dialog writes stays byte for byte, the reporter's section first.
const std::string kOtherLines = "; written by hand\r\n"
                                "[Reporter]\r\n"
                                "AllRecords=1\r\n"
                                "LastDays=abc\r\n"
                                "Template=C:\\Kestrin\\Templates\\default.knr\r\n"
                                "\r\n"
                                "[Tracker extras]\n"
                                "Colour=\"blue\"\n"
                                "a line without a key\r\n";

// The tracker sections carry a key the dialog does not write (LastTask), a comment inside a
// section, a Database path with a byte above 127 and a stored password that the reversing routine
// shows as "secret".
const std::string kTrackerSections = "[Options]\r\n"
                                     "AutoSave=Yes\r\n"
                                     "AutoSaveInterval=0:05:00\r\n"
                                     "ShowInfo=No\r\n"
                                     "InfoInterval=2:30:00\r\n"
                                     "; the tracker's own key:\r\n"
                                     "LastTask=Paint\r\n"
                                     "DisableHistory=Yes\r\n"
                                     "[Storage]\r\n"
                                     "Target=Notes\r\n"
                                     "[Startup]\r\n"
                                     "HideToTray=\r\n"
                                     "HideSplash=Yes\r\n"
                                     "LoadWithWin=\r\n"
                                     "LoadNotesToDo=Yes\r\n"
                                     "[Hot keys]\r\n"
                                     "EnableCheck=0\r\n"
                                     "ShowMainWindowCheck=1\r\n"
                                     "ShowMainWindow=Shift+Ctrl+F5\r\n"
                                     "NewTaskCheck=0\r\n"
                                     "NewTask=Alt+N\r\n"
                                     "StopTaskCheck=1\r\n"
                                     "StopTask=Ctrl+Alt+S\r\n"
                                     "PauseTaskCheck=1\r\n"
                                     "PauseTask=Ctrl+Alt+P\r\n"
                                     "RunReporterCheck=1\r\n"
                                     "RunReporter=Ctrl+Alt+R\r\n"
                                     "[Notes]\r\n"
                                     "Server=notes01.example.com\r\n"
                                     "Database=D:\\Notes\\kn\xe9.nsf\r\n"
                                     "Password=terces\r\n";

// Nothing changed, so the reversed password, the unknown lines and the original line ends all come
// back unchanged.
TEST_F(OptionsSaving, SavingUnchangedSettingsLeavesTheFileByteForByte) {
    addNotesBridge();
    const std::string original = kOtherLines + kTrackerSections;
    writeFile(settingsFile(), original);
    const OptionsRun run = runOptions([](QWidget* dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "NotesPassword")->text(), QStringLiteral("secret"));
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1);
    EXPECT_EQ(readFile(settingsFile()), original);
}

TEST_F(OptionsSaving, ChangingOneSettingChangesOnlyItsLine) {
    addNotesBridge();
    writeFile(settingsFile(), kOtherLines + kTrackerSections);
    const OptionsRun run = runOptions([](QWidget* dialog) {
        child<QCheckBox>(dialog, "HideToTrayCheck")->setChecked(true);
        child<QCheckBox>(dialog, "AutoSaveCheck")->setChecked(false);
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1);
    std::string expected = kOtherLines + kTrackerSections;
    // Only these two lines differ: 13 characters of "HideToTray=\r\n" become "HideToTray=Yes\r\n",
    // and the 14 characters of "AutoSave=Yes\r\n" become "AutoSave=No\r\n"; kOtherLines holds
    // neither key, so find hits the tracker sections.
    expected.replace(expected.find("HideToTray=\r\n"), 13, "HideToTray=Yes\r\n");
    expected.replace(expected.find("AutoSave=Yes\r\n"), 14, "AutoSave=No\r\n");
    EXPECT_EQ(readFile(settingsFile()), expected);
}

TEST_F(OptionsSaving, CancelAndClosingWriteNothing) {
    const std::string original = kOtherLines + "[Startup]\r\nLoadWithWin=\r\n";
    writeFile(settingsFile(), original);
    // The same changes are applied before Cancel and before closing the window, so each way out is
    // tested with unsaved edits.
    const auto changeEverything = [](QWidget* dialog) {
        child<QCheckBox>(dialog, "LoadWithWinCheck")->setChecked(true);
        child<QCheckBox>(dialog, "HideSplash")->setChecked(true);
        child<QTimeEdit>(dialog, "InfoInterval")->setTime(QTime(0, 42, 0));
    };
    const OptionsRun cancelled = runOptions([&](QWidget* dialog) {
        changeEverything(dialog);
        clickCancel(dialog);
    });
    EXPECT_EQ(cancelled.answer, 0);
    const OptionsRun closed = runOptions([&](QWidget* dialog) {
        changeEverything(dialog);
        dialog->close();
    });
    EXPECT_EQ(closed.answer, 0);
    // Both runs answer 0, the file keeps its bytes, no autostart entry appears and no password is
    // encoded.
    EXPECT_EQ(readFile(settingsFile()), original);
    EXPECT_FALSE(std::filesystem::exists(autostartEntry()));
    EXPECT_TRUE(passwordCalls().encoded.empty());
}

// A bad interval is reported, and the rest still loads, so saving keeps the other settings.
TEST_F(OptionsSaving, BadIntervalsAreReportedAndTheOtherSettingsStillLoad) {
    writeFile(settingsFile(), "[Options]\r\n"
                              "AutoSave=Yes\r\n"
                              "AutoSaveInterval=12.30\r\n"
                              "InfoInterval=soon\r\n"
                              "[Notes]\r\n"
                              "Server=notes01\r\n"
                              "Database=D:\\Data\\kn.nsf\r\n"
                              "Password=terces\r\n"
                              "[Hot keys]\r\n"
                              "NewTask=Ctrl+Alt+X\r\n");
    const OptionsRun run = runOptions([](QWidget* dialog) {
        // Invalid interval texts fall back to 0:15:00 and 1:00:00, and the keys after them in the
        // file still load.
        EXPECT_EQ(child<QTimeEdit>(dialog, "AutoSaveInterval")->time(), QTime(0, 15, 0));
        EXPECT_EQ(child<QTimeEdit>(dialog, "InfoInterval")->time(), QTime(1, 0, 0));
        EXPECT_EQ(child<QLineEdit>(dialog, "NotesDBPath")->text(), QStringLiteral("D:\\Data\\kn.nsf"));
        EXPECT_EQ(child<QLineEdit>(dialog, "NotesPassword")->text(), QStringLiteral("secret"));
        EXPECT_EQ(child<QTreeWidget>(dialog, "ListView1")->topLevelItem(1)->text(1), QStringLiteral("Ctrl+Alt+X"));
        // 360 is the height without the notes bridge, so the set-up that runs after loading still
        // took place.
        EXPECT_EQ(dialog->height(), 360) << "the steps after loading still ran";
        clickSave(dialog);
    });
    // One message per bad interval, each quoting the stored text, in file order.
    EXPECT_EQ(run.messages, QStringList({QStringLiteral("'12.30' is not a valid time"),
                                         QStringLiteral("'soon' is not a valid time")}));
    EXPECT_EQ(run.answer, 1);
    const std::string saved = readFile(settingsFile());
    EXPECT_NE(saved.find("Server=notes01\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Database=D:\\Data\\kn.nsf\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Password=terces\r\n"), std::string::npos);
    EXPECT_NE(saved.find("NewTask=Ctrl+Alt+X\r\n"), std::string::npos);
    EXPECT_NE(saved.find("AutoSave=Yes\r\n"), std::string::npos);
    // The fallback intervals are what gets saved, replacing the invalid texts.
    EXPECT_NE(saved.find("AutoSaveInterval=0:15:00\r\n"), std::string::npos);
    EXPECT_NE(saved.find("InfoInterval=1:00:00\r\n"), std::string::npos);
}

struct ServerCase {
    const char* name;
    const char* target;
    friend void PrintTo(const ServerCase& serverCase, std::ostream* out) { *out << serverCase.name; }
};

class RemoteServer : public TrackerFolderTest, public ::testing::WithParamInterface<ServerCase> {};

// The stored server name survives an immediate save for each target, including Log, where its
// field is disabled.
TEST_P(RemoteServer, NameIsKeptWhenSavingAtOnce) {
    addNotesBridge();
    writeFile(settingsFile(), std::string("[Storage]\r\nTarget=") + GetParam().target +
                                  "\r\n[Notes]\r\nServer=notes01.example.com\r\n");
    const OptionsRun run = runOptions([](QWidget* dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "NotesServerName")->text(), QStringLiteral("notes01.example.com"));
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1);
    const std::string saved = readFile(settingsFile());
    EXPECT_NE(saved.find("Server=notes01.example.com\r\n"), std::string::npos);
    EXPECT_NE(saved.find(std::string("Target=") + GetParam().target + "\r\n"), std::string::npos);
}

// Target is written back as stored, so Combine stays Combine unless the user picks another
// storage.
INSTANTIATE_TEST_SUITE_P(Storage, RemoteServer,
                         ::testing::Values(ServerCase{"NotesDatabase", "Notes"}, ServerCase{"LogFiles", "Log"},
                                           ServerCase{"Combined", "Combine"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsSaving, CombinedStorageIsShownAsNotesAndChangedOnlyByTheUser) {
    addNotesBridge();
    writeFile(settingsFile(), "[Storage]\r\nTarget=Combine\r\n");
    const OptionsRun run = runOptions([](QWidget* dialog) {
        auto* storage = child<QWidget>(dialog, "StorageGroup");
        EXPECT_EQ(storage->property("itemIndex").toInt(), 1);
        // Setting the property directly selects the log files item, which saves Target=Log in
        // place of Combine.
        storage->setProperty("itemIndex", 0);
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1);
    EXPECT_NE(readFile(settingsFile()).find("Target=Log\r\n"), std::string::npos);
}

TEST_F(OptionsSaving, StartWithLoginWritesAndDeletesTheAutostartEntry) {
    const OptionsRun on = runOptions([](QWidget* dialog) {
        child<QCheckBox>(dialog, "LoadWithWinCheck")->setChecked(true);
        clickSave(dialog);
    });
    EXPECT_EQ(on.answer, 1);
    EXPECT_NE(readFile(settingsFile()).find("LoadWithWin=Yes\r\n"), std::string::npos);
    // Ticking the box writes an autostart desktop entry whose Exec line quotes the path of the
    // running executable, read from /proc/self/exe.
    ASSERT_TRUE(std::filesystem::exists(autostartEntry()));
    const std::string entry = readFile(autostartEntry());
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=\"" + executable + "\"\n"), std::string::npos) << entry;

    const OptionsRun off = runOptions([](QWidget* dialog) {
        EXPECT_TRUE(child<QCheckBox>(dialog, "LoadWithWinCheck")->isChecked());
        child<QCheckBox>(dialog, "LoadWithWinCheck")->setChecked(false);
        clickSave(dialog);
    });
    EXPECT_EQ(off.answer, 1);
    // Unticking stores an empty LoadWithWin and deletes the entry.
    EXPECT_NE(readFile(settingsFile()).find("LoadWithWin=\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(autostartEntry()));

    // Deleting an entry that is not there succeeds.
    const OptionsRun again = runOptions([](QWidget* dialog) { clickSave(dialog); });
    EXPECT_EQ(again.answer, 1);
    EXPECT_TRUE(again.messages.isEmpty());
}

// A settings file that cannot be read is never taken for an empty one: saving over it would
// rewrite it from nothing and lose every other section.
TEST_F(OptionsSaving, ASettingsFileThatCannotBeReadIsReportedAndTheDialogStaysClosed) {
    // A folder at the settings path cannot be read as a file.
    std::filesystem::create_directory(settingsFile()); // a folder where the file should be
    ModalDriver driver;
    // The dialog never opens, so showOptions is called directly and the driver collects the single
    // message.
    const int answer = kngui().showOptions(0, 0, reversingDecode, reversingEncode);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(driver.messages().size(), 1);
    EXPECT_TRUE(driver.messages().front().contains(QStringLiteral("kestrin.ini")))
        << driver.messages().front().toStdString();
    // The folder is left untouched: nothing is written over it.
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
}

TEST_F(OptionsSaving, ASettingsFileThatCannotBeWrittenIsReportedAndAnswersZero) {
    writeFile(settingsFile(), "[Startup]\r\nHideSplash=No\r\n");
    // Writes take a lock file beside the settings; a folder there makes every write fail, even as root.
    std::filesystem::create_directory(settingsFile().string() + ".lock");
    const OptionsRun run = runOptions([](QWidget* dialog) { clickSave(dialog); });
    // A failed write answers 0, and the one message names the settings file and ends with "Nothing
    // was saved.".
    EXPECT_EQ(run.answer, 0);
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_TRUE(run.messages.front().contains(QStringLiteral("kestrin.ini"))) << run.messages.front().toStdString();
    EXPECT_TRUE(run.messages.front().endsWith(QStringLiteral("Nothing was saved.")));
}

// The start-up entry fails half way through a save: the user learns what was saved, the tracker is
// told to read its settings again, and the setting still matches the entry.
struct StartupEntryCase {
    const char* name;
    const char* storedFlag; // LoadWithWin before the save
    bool checked;           // the box when saving
    bool entryIsFolder;     // the entry can be neither read nor deleted
    friend void PrintTo(const StartupEntryCase& entryCase, std::ostream* out) { *out << entryCase.name; }
};

class HalfFailedSave : public TrackerFolderTest, public ::testing::WithParamInterface<StartupEntryCase> {};

TEST_P(HalfFailedSave, TellsWhatWasSavedAndKeepsTheStartupSettingTrue) {
    writeFile(settingsFile(), std::string("[Startup]\r\nLoadWithWin=") + GetParam().storedFlag + "\r\n");
    if (GetParam().entryIsFolder) {
        // The entry path is a folder holding a file, so it can be neither read nor deleted.
        std::filesystem::create_directories(autostartEntry());
        writeFile(autostartEntry() / "keep", "");
    } else {
        // A plain file named autostart stands where the folder should be, so no entry can be made
        // inside it.
        writeFile(configFolder() / "autostart", "a file where the folder should be");
    }
    const OptionsRun run = runOptions([](QWidget* dialog) {
        child<QCheckBox>(dialog, "LoadWithWinCheck")->setChecked(GetParam().checked);
        child<QCheckBox>(dialog, "HideSplash")->setChecked(true);
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1) << "settings were written, so the tracker must read them again";
    ASSERT_EQ(run.messages.size(), 1);
    const QString message = run.messages.front();
    EXPECT_TRUE(message.contains(QStringLiteral("autostart"))) << message.toStdString();
    // The message splits the setting labels at the failing startup entry: the labels written
    // before it under "Saved:", the startup flag and everything after it under "Not saved:".
    EXPECT_TRUE(message.contains(QStringLiteral("Saved: Enable auto save, Auto save interval,")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Hide splash screen")));
    EXPECT_TRUE(message.contains(QStringLiteral("Not saved: Load KN on Windows startup, Load Notes to do list, "
                                                "Server name, Database path, User password.")))
        << message.toStdString();
    const std::string saved = readFile(settingsFile());
    EXPECT_NE(saved.find("HideSplash=Yes\r\n"), std::string::npos);
    // LoadWithWin keeps its stored value, which still matches whether an entry exists: none in the
    // first case, the old one in the second.
    EXPECT_NE(saved.find(std::string("LoadWithWin=") + GetParam().storedFlag + "\r\n"), std::string::npos) << saved;
    // The Notes keys follow the failure and are not written.
    EXPECT_EQ(saved.find("Server="), std::string::npos) << "nothing after the failure is written";
}

// In the first case the box is ticked with nothing stored and the entry cannot be made; in the
// second, Yes is stored, the box is unticked and the entry cannot be deleted.
INSTANTIATE_TEST_SUITE_P(StartupEntry, HalfFailedSave,
                         ::testing::Values(StartupEntryCase{"EntryCannotBeMade", "", true, false},
                                           StartupEntryCase{"EntryCannotBeDeleted", "Yes", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Typed text cannot hold a line break; one set from elsewhere is caught before anything is written.
TEST_F(OptionsSaving, ALineBreakInATextFieldIsRefusedBeforeSaving) {
    addNotesBridge();
    writeFile(settingsFile(), "[Storage]\r\nTarget=Notes\r\n");
    const OptionsRun run = runOptions([](QWidget* dialog) {
        auto* path = child<QLineEdit>(dialog, "NotesDBPath");
        for (QLineEdit* field :
             {child<QLineEdit>(dialog, "NotesServerName"), path, child<QLineEdit>(dialog, "NotesPassword")}) {
            for (const QString& text : {QStringLiteral("a\nb"), QStringLiteral("a\rb"), QStringLiteral("a\r\n")}) {
                QString input = text;
                int position = 0;
                // For all three fields the validator refuses LF, CR and CRLF, so no line break can
                // be typed in.
                EXPECT_EQ(field->validator()->validate(input, position), QValidator::Invalid);
            }
        }
        // setText bypasses the validator, so the check at save time is what catches this line
        // break.
        path->setText(QStringLiteral("D:\\Notes\nkn.nsf"));
        clickSave(dialog);
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open for the correction";
        // The refused save leaves the dialog open on the Storage page, where the field is.
        EXPECT_EQ(child<QTabWidget>(dialog, "Properties")->currentWidget(), child<QWidget>(dialog, "StorageSheet"));
        clickCancel(dialog);
    });
    EXPECT_EQ(run.answer, 0);
    ASSERT_EQ(run.messages.size(), 1);
    EXPECT_TRUE(run.messages.front().startsWith(QStringLiteral("\"Database path\" holds a line break")))
        << run.messages.front().toStdString();
    // The message names the field by its label, and the file keeps its original bytes.
    EXPECT_EQ(readFile(settingsFile()), "[Storage]\r\nTarget=Notes\r\n");
}

TEST_F(OptionsSaving, PasswordGoesThroughTheTrackersRoutines) {
    addNotesBridge();
    writeFile(settingsFile(), "[Notes]\r\nPassword=terces\r\n");
    const OptionsRun run = runOptions([](QWidget* dialog) {
        auto* password = child<QLineEdit>(dialog, "NotesPassword");
        EXPECT_EQ(password->text(), QStringLiteral("secret"));
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        password->setText(QStringLiteral("new word"));
        clickSave(dialog);
    });
    EXPECT_EQ(run.answer, 1);
    // The decoding routine gets the stored text, the encoding routine gets the typed one, and the
    // file stores what it returns: "new word" becomes "drow wen".
    EXPECT_EQ(passwordCalls().decoded, std::vector<std::string>{"terces"});
    EXPECT_EQ(passwordCalls().encoded, std::vector<std::string>{"new word"});
    EXPECT_NE(readFile(settingsFile()).find("Password=drow wen\r\n"), std::string::npos);
}

TEST_F(OptionsSaving, WithoutRoutinesThePasswordIsNeitherShownNorWritten) {
    addNotesBridge();
    writeFile(settingsFile(), "[Storage]\r\nTarget=Notes\r\n[Notes]\r\nPassword=terces\r\n");
    const OptionsRun none = runOptions(
        [](QWidget* dialog) {
            EXPECT_EQ(child<QLineEdit>(dialog, "NotesPassword")->text(), QString());
            clickSave(dialog);
        },
        {0, nullptr, nullptr});
    EXPECT_EQ(none.answer, 1);
    EXPECT_NE(readFile(settingsFile()).find("Password=terces\r\n"), std::string::npos);

    // With only the encoding routine the stored password stays until the user types a new one.
    const OptionsRun encodeOnly = runOptions([](QWidget* dialog) { clickSave(dialog); }, {0, nullptr, reversingEncode});
    EXPECT_EQ(encodeOnly.answer, 1);
    EXPECT_TRUE(passwordCalls().encoded.empty());
    // With only an encoding routine, an untouched empty field is not encoded and the stored
    // password stays.
    EXPECT_NE(readFile(settingsFile()).find("Password=terces\r\n"), std::string::npos);

    const OptionsRun typed = runOptions(
        [](QWidget* dialog) {
            QTest::keyClicks(child<QLineEdit>(dialog, "NotesPassword"), QStringLiteral("abc"));
            clickSave(dialog);
        },
        {0, nullptr, reversingEncode});
    EXPECT_EQ(typed.answer, 1);
    // Typing into the field is a change, so "abc" is encoded and stored as "cba".
    EXPECT_NE(readFile(settingsFile()).find("Password=cba\r\n"), std::string::npos);
}

// Whatever the decoding routine makes of the stored password, saving other settings keeps it.
TEST_F(OptionsSaving, AnUntouchedPasswordIsWrittenBackAsStored) {
    addNotesBridge();
    writeFile(settingsFile(), "[Storage]\r\nTarget=Notes\r\n[Notes]\r\nPassword=terces\r\n");
    // For a decoder answering null and for the reversing one alike, an untouched password is
    // written back as stored and the encoder is never called.
    for (const KnPasswordFunction decode : {nullDecode, reversingDecode}) {
        const OptionsRun run = runOptions(
            [](QWidget* dialog) {
                child<QCheckBox>(dialog, "HideSplash")->setChecked(true);
                clickSave(dialog);
            },
            {0, decode, reversingEncode});
        EXPECT_EQ(run.answer, 1);
        EXPECT_TRUE(passwordCalls().encoded.empty());
        EXPECT_NE(readFile(settingsFile()).find("Password=terces\r\n"), std::string::npos);
    }

    // Clearing the field is a change like any other: the empty password is encoded and stored.
    const OptionsRun cleared = runOptions([](QWidget* dialog) {
        auto* password = child<QLineEdit>(dialog, "NotesPassword");
        password->setFocus();
        password->selectAll();
        // Select all then Delete empties the field by keyboard, which counts as a change.
        QTest::keyClick(password, Qt::Key_Delete);
        clickSave(dialog);
    });
    EXPECT_EQ(cleared.answer, 1);
    // The encoder receives the empty text and the file then stores an empty Password.
    EXPECT_EQ(passwordCalls().encoded, std::vector<std::string>{""});
    EXPECT_NE(readFile(settingsFile()).find("Password=\r\n"), std::string::npos);
}

TEST_F(OptionsSaving, ANullAnswerOfTheDecodingRoutineShowsNoPassword) {
    writeFile(settingsFile(), "[Notes]\r\nPassword=terces\r\n");
    const OptionsRun run = runOptions(
        [](QWidget* dialog) {
            // A null answer from the decoder leaves the field empty; cancelling then answers 0.
            EXPECT_EQ(child<QLineEdit>(dialog, "NotesPassword")->text(), QString());
            clickCancel(dialog);
        },
        {0, nullDecode, reversingEncode});
    EXPECT_EQ(run.answer, 0);
}

} // namespace
} // namespace kn::testing
