/*
 * Moves the options between the settings file and the dialog's controls. LoadFromIni fills every
 * control once at construction. Button1Click checks the typed texts, builds an ordered list of
 * named write steps and runs them one by one, so that when one throws, the message can say which
 * settings reached the file and which did not. The storage target, the password and the start-up
 * entry get their own handling, so that stored values the dialog cannot show are written back
 * unchanged.
 */
#include "library/message_boxes.h"
#include "library/password_functions.h"
#include "library/settings_text_validator.h"
#include "library/tform3.h"
#include "platform/autostart_entry.h"
#include "platform/date_time.h"
#include "platform/qt/ansi_text.h"
#include "toolkit/widgets/radio_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <exception>
#include <optional>
#include <stdexcept>

namespace kn {

namespace {

constexpr const char* kStorage = "Storage";
constexpr const char* kNotes = "Notes";
constexpr const char* kStartup = "Startup";
constexpr const char* kOptions = "Options";
constexpr const char* kHotKeys = "Hot keys";
constexpr const char* kLocal = "Local";
// Named in conversion errors from toAnsi when a text cannot be stored.
constexpr const char* kSettingsFile = "the settings file"; // where texts typed here are stored

} // namespace

void TForm3::LoadFromIni() {
    // A missing Target reads as "Log".
    loadedTarget_ = ini_.readString(kStorage, "Target", "Log");
    // "Combine" has no item of its own and shows as the Notes database.
    loadedStorageIndex_ = loadedTarget_ == "Notes" || loadedTarget_ == "Combine" ? kNotesDatabase : kLogFiles;
    StorageGroup->setItemIndex(loadedStorageIndex_);

    const std::string server = ini_.readString(kNotes, "Server", kLocal);
    // Only the exact text "Local" selects the local server; any other name selects Remote and is
    // shown in the field.
    ServerTypeGroup->setItemIndex(server == kLocal ? kLocalServer : kRemoteServer);
    NotesServerName->setText(fromAnsi(server));

    HideToTrayCheck->setChecked(ini_.readWordFlag(kStartup, "HideToTray", false));
    HideSplash->setChecked(ini_.readWordFlag(kStartup, "HideSplash", false));
    LoadWithWinCheck->setChecked(ini_.readWordFlag(kStartup, "LoadWithWin", false));
    LoadNotesToDoCheck->setChecked(ini_.readWordFlag(kStartup, "LoadNotesToDo", false));

    AutoSaveCheck->setChecked(ini_.readWordFlag(kOptions, "AutoSave", false));
    cbShowInfo->setChecked(ini_.readWordFlag(kOptions, "ShowInfo", false));
    cbDisableHistory->setChecked(ini_.readWordFlag(kOptions, "DisableHistory", false));

    cbEnableHotKeys->setChecked(ini_.readNumberFlag(kHotKeys, "EnableCheck", true));
    // Set directly because toggled, which also drives this, does not fire when the box stays
    // unchecked.
    ListView1->setEnabled(cbEnableHotKeys->isChecked());
    loadHotKeyRows();

    // Called directly for the same reason: the interval pickers must match boxes that setChecked
    // left unchanged.
    applyIntervalStates();
    // A bad interval is reported and replaced by its default, and loading goes on: the settings
    // after it must still be shown, or "Save options" would overwrite them with empty values.
    AutoSaveInterval->setTime(readInterval("AutoSaveInterval", "0:15:00"));
    InfoInterval->setTime(readInterval("InfoInterval", "1:00:00"));

    // A missing Database key shows knlog.nsf in the tracker folder.
    const std::string defaultDatabase = (context_.trackerFolder / "knlog.nsf").string();
    NotesDBPath->setText(fromAnsi(ini_.readString(kNotes, "Database", defaultDatabase)));

    // Kept as stored, so an untouched password can be written back exactly.
    storedPassword_ = ini_.readString(kNotes, "Password", "");
    // Without a decoding routine the field stays empty, and the stored text is still kept.
    if (context_.decodePassword) {
        NotesPassword->setText(fromAnsi(callPasswordFunction(context_.decodePassword, storedPassword_)));
    }
    passwordEdited_ = false; // showing the password is no change of it
}

// A stored "abc" shows an error and gives the fallback, e.g. "0:15:00" as 900000 ms. A fallback
// that does not parse either gives midnight.
QTime TForm3::readInterval(const char* key, const char* fallback) {
    const std::string stored = ini_.readString(kOptions, key, fallback);
    const auto time = parseTime(stored);
    if (time) {
        return QTime::fromMSecsSinceStartOfDay(*time);
    }
    // No parent: this runs in the constructor, before the dialog is shown.
    showErrorMessage(nullptr, QStringLiteral("'%1' is not a valid time").arg(fromAnsi(stored)));
    return QTime::fromMSecsSinceStartOfDay(parseTime(fallback).value_or(0));
}

void TForm3::Button1Click() {
    // Nothing is written while any field fails the check.
    if (!settingsFieldsFit()) {
        return;
    }
    const std::vector<SaveStep> steps = savingSteps();
    std::size_t saved = 0;
    try {
        for (const SaveStep& step : steps) {
            step.write();
            // Counts only steps that returned, so saved is the index of the step that threw.
            ++saved;
        }
        done(1);
    } catch (const std::exception& error) {
        // what() is decoded with the local 8-bit code page.
        showErrorMessage(this, partlySavedText(QString::fromLocal8Bit(error.what()), steps, saved));
        // Whatever reached the file must be read again by the tracker.
        done(saved > 0 ? 1 : 0);
    }
}

bool TForm3::settingsFieldsFit() {
    const std::pair<QLineEdit*, QLabel*> fields[] = {
        {NotesServerName, NotesServerNameLabel}, {NotesDBPath, NotesDBPathLabel}, {NotesPassword, NotesPasswordLabel}};
    for (const auto& [field, label] : fields) {
        // setText bypasses the validator, so text set by code, such as a decoded password or a
        // stored path, can still fail here.
        if (fitsSettingsValue(field->text())) {
            continue;
        }
        Properties->setCurrentWidget(StorageSheet);
        field->setFocus(Qt::OtherFocusReason);
        QString name = label->text();
        // Trailing colons are dropped from the label for the message: "Server name:" becomes
        // "Server name".
        while (name.endsWith(QLatin1Char(':'))) {
            name.chop(1);
        }
        showWarningMessage(this, QStringLiteral("\"%1\" holds a line break or a character that the settings file "
                                                "cannot keep. Correct it and save again.")
                                     .arg(name));
        return false;
    }
    return true;
}

// The settings in the order "Save options" writes them, each named as the user knows it.
std::vector<TForm3::SaveStep> TForm3::savingSteps() {
    // Steps run in this order; the message after a failure lists settings by these names.
    std::vector<SaveStep> steps{
        {QStringLiteral("Enable auto save"),
         [this] { ini_.writeWordFlag(kOptions, "AutoSave", AutoSaveCheck->isChecked()); }},
        {QStringLiteral("Auto save interval"),
         [this] {
             ini_.writeString(kOptions, "AutoSaveInterval",
                              formatTime(AutoSaveInterval->time().msecsSinceStartOfDay()));
         }},
        {QStringLiteral("Show reminder"),
         [this] { ini_.writeWordFlag(kOptions, "ShowInfo", cbShowInfo->isChecked()); }},
        {QStringLiteral("Reminder interval"),
         [this] {
             ini_.writeString(kOptions, "InfoInterval", formatTime(InfoInterval->time().msecsSinceStartOfDay()));
         }},
        {QStringLiteral("Storage type"), [this] { ini_.writeString(kStorage, "Target", storageTarget()); }},
        {QStringLiteral("Hide to tray on start"),
         [this] { ini_.writeWordFlagOrEmpty(kStartup, "HideToTray", HideToTrayCheck->isChecked()); }},
        {QStringLiteral("Hide splash screen"),
         [this] { ini_.writeWordFlagOrEmpty(kStartup, "HideSplash", HideSplash->isChecked()); }},
        {QStringLiteral("Disable history"),
         [this] { ini_.writeWordFlagOrEmpty(kOptions, "DisableHistory", cbDisableHistory->isChecked()); }},
        {QStringLiteral("Enable hot keys"),
         [this] { ini_.writeNumberFlag(kHotKeys, "EnableCheck", cbEnableHotKeys->isChecked()); }},
    };
    // The ten hot-key steps follow the master "Enable hot keys" flag.
    appendHotKeySteps(steps);
    steps.push_back({QStringLiteral("Load KN on Windows startup"), [this] { writeStartWithLogin(); }});
    steps.push_back({QStringLiteral("Load Notes to do list"), [this] {
                         ini_.writeWordFlagOrEmpty(kStartup, "LoadNotesToDo", LoadNotesToDoCheck->isChecked());
                     }});
    steps.push_back({QStringLiteral("Server name"), [this] {
                         // A local server is stored as "Local" whatever the field holds.
                         const bool local = ServerTypeGroup->itemIndex() == kLocalServer;
                         ini_.writeString(kNotes, "Server",
                                          local ? std::string(kLocal) : toAnsi(NotesServerName->text(), kSettingsFile));
                     }});
    steps.push_back({QStringLiteral("Database path"),
                     [this] { ini_.writeString(kNotes, "Database", toAnsi(NotesDBPath->text(), kSettingsFile)); }});
    // Only a password the user typed goes through the encoding routine. An untouched one is written
    // back as it was stored: what the decoding routine showed need not encode to the same text.
    if (context_.encodePassword) {
        steps.push_back({QStringLiteral("User password"), [this] {
                             ini_.writeString(kNotes, "Password",
                                              passwordEdited_
                                                  ? callPasswordFunction(context_.encodePassword,
                                                                         toAnsi(NotesPassword->text(), kSettingsFile))
                                                  : storedPassword_);
                         }});
    }
    return steps;
}

std::string TForm3::storageTarget() const {
    const int storage = StorageGroup->itemIndex();
    // Loaded "Combine" and left on the Notes database gives "Combine"; moving to log files gives
    // "Log", and moving back before saving gives "Combine" again, since only the final index
    // counts.
    if (storage == loadedStorageIndex_ && loadedTarget_ == "Combine") {
        return loadedTarget_;
    }
    return storage == kNotesDatabase ? "Notes" : "Log";
}

// The setting and the session's start-up entry change together: the entry first, and when the
// setting then cannot be written the entry goes back to what it was.
void TForm3::writeStartWithLogin() {
    // The previous entry is read before the change so it can be put back.
    const bool start = LoadWithWinCheck->isChecked();
    const std::optional<std::string> previousEntry = readAutostartEntry();
    if (start) {
        writeAutostartEntry(context_.executable);
    } else {
        removeAutostartEntry();
    }
    try {
        ini_.writeWordFlagOrEmpty(kStartup, "LoadWithWin", start);
    } catch (const std::exception& error) {
        try {
            restoreAutostartEntry(previousEntry);
        } catch (const std::exception& restoreError) {
            // When the restore fails as well, both messages are joined into one error.
            throw std::runtime_error(std::string(error.what()) + "\n" + restoreError.what());
        }
        // Rethrows the original error after a successful restore, so Button1Click still reports
        // the setting as not saved.
        throw;
    }
}

QString TForm3::partlySavedText(const QString& error, const std::vector<SaveStep>& steps, std::size_t saved) {
    // With nothing written there is no list of saved settings to show.
    if (saved == 0) {
        return error + QStringLiteral("\n\nNothing was saved.");
    }
    QStringList done;
    QStringList notDone;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        (index < saved ? done : notDone) << steps[index].name;
    }
    return error + QStringLiteral("\n\nSaved: %1.\nNot saved: %2.")
                       .arg(done.join(QStringLiteral(", ")), notDone.join(QStringLiteral(", ")));
}

} // namespace kn
