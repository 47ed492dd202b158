#include "library/tform3.h"

#include "platform/qt/ansi_text.h"
#include "library/autostart_entry.h"
#include "library/message_boxes.h"
#include "library/password_functions.h"
#include "platform/date_time.h"
#include "toolkit/widgets/radio_group.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTreeWidget>

#include <exception>

namespace kn {

namespace {

constexpr const char* kStorage = "Storage";
constexpr const char* kNotes = "Notes";
constexpr const char* kStartup = "Startup";
constexpr const char* kOptions = "Options";
constexpr const char* kHotKeys = "Hot keys";
constexpr const char* kLocal = "Local";

} // namespace

void TForm3::LoadFromIni() {
    loadedTarget_ = ini_.readString(kStorage, "Target", "Log");
    // "Combine" has no item of its own and shows as the Notes database.
    loadedStorageIndex_ = loadedTarget_ == "Notes" || loadedTarget_ == "Combine" ? kNotesDatabase : kLogFiles;
    StorageGroup->setItemIndex(loadedStorageIndex_);

    const std::string server = ini_.readString(kNotes, "Server", kLocal);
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
    ListView1->setEnabled(cbEnableHotKeys->isChecked());
    loadHotKeyRows();

    applyIntervalStates();
    // A bad interval is reported and replaced by its default, and loading goes on: the settings
    // after it must still be shown, or "Save options" would overwrite them with empty values.
    AutoSaveInterval->setTime(readInterval("AutoSaveInterval", "0:15:00"));
    InfoInterval->setTime(readInterval("InfoInterval", "1:00:00"));

    const std::string defaultDatabase = (context_.trackerFolder / "knlog.nsf").string();
    NotesDBPath->setText(fromAnsi(ini_.readString(kNotes, "Database", defaultDatabase)));

    storedPassword_ = ini_.readString(kNotes, "Password", "");
    if (context_.decodePassword) {
        NotesPassword->setText(fromAnsi(callPasswordFunction(context_.decodePassword, storedPassword_)));
    }
    passwordEdited_ = false; // showing the password is no change of it
}

QTime TForm3::readInterval(const char* key, const char* fallback) {
    const std::string stored = ini_.readString(kOptions, key, fallback);
    const auto time = parseTime(stored);
    if (time) {
        return QTime::fromMSecsSinceStartOfDay(*time);
    }
    showErrorMessage(nullptr, QStringLiteral("'%1' is not a valid time").arg(fromAnsi(stored)));
    return QTime::fromMSecsSinceStartOfDay(parseTime(fallback).value_or(0));
}

void TForm3::Button1Click() {
    try {
        saveToIni();
        done(1);
    } catch (const std::exception& error) {
        showErrorMessage(this, QString::fromLocal8Bit(error.what()));
        done(0);
    }
}

void TForm3::saveToIni() {
    ini_.writeWordFlag(kOptions, "AutoSave", AutoSaveCheck->isChecked());
    ini_.writeString(kOptions, "AutoSaveInterval", formatTime(AutoSaveInterval->time().msecsSinceStartOfDay()));
    ini_.writeWordFlag(kOptions, "ShowInfo", cbShowInfo->isChecked());
    ini_.writeString(kOptions, "InfoInterval", formatTime(InfoInterval->time().msecsSinceStartOfDay()));

    const int storage = StorageGroup->itemIndex();
    const bool keepStored = storage == loadedStorageIndex_ && loadedTarget_ == "Combine";
    ini_.writeString(kStorage, "Target", keepStored ? loadedTarget_ : storage == kNotesDatabase ? "Notes" : "Log");

    ini_.writeWordFlagOrEmpty(kStartup, "HideToTray", HideToTrayCheck->isChecked());
    ini_.writeWordFlagOrEmpty(kStartup, "HideSplash", HideSplash->isChecked());
    ini_.writeWordFlagOrEmpty(kOptions, "DisableHistory", cbDisableHistory->isChecked());

    ini_.writeNumberFlag(kHotKeys, "EnableCheck", cbEnableHotKeys->isChecked());
    saveHotKeyRows();

    writeStartWithLogin();
    ini_.writeWordFlagOrEmpty(kStartup, "LoadNotesToDo", LoadNotesToDoCheck->isChecked());

    const bool local = ServerTypeGroup->itemIndex() == kLocalServer;
    ini_.writeString(kNotes, "Server", local ? std::string(kLocal) : toAnsi(NotesServerName->text()));
    ini_.writeString(kNotes, "Database", toAnsi(NotesDBPath->text()));
    // Only a password the user typed goes through the encoding routine. An untouched one is written
    // back as it was stored: what the decoding routine showed need not encode to the same text.
    if (context_.encodePassword) {
        ini_.writeString(kNotes, "Password",
                         passwordEdited_
                             ? callPasswordFunction(context_.encodePassword, toAnsi(NotesPassword->text()))
                             : storedPassword_);
    }
}

void TForm3::writeStartWithLogin() {
    const bool start = LoadWithWinCheck->isChecked();
    ini_.writeWordFlagOrEmpty(kStartup, "LoadWithWin", start);
    if (start) {
        writeAutostartEntry(context_.executable);
    } else {
        removeAutostartEntry();
    }
}

} // namespace kn
