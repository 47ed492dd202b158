#pragma once

#include "library/options_context.h"
#include "platform/ini_file.h"

#include <QDialog>
#include <QTime>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kn {

class HotKeyEdit;
class RadioGroup;

// The tracker's options: log storage, start-up, auto-save and reminder intervals, global hot keys.
// Reads the settings file when made and writes it only on "Save options"; the dialog's result is
// 1 after a successful save and 0 otherwise.
class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(OptionsContext context, QWidget* parent = nullptr);

    // True when no row but the one being edited holds the shortcut; else warns and returns false.
    bool CheckHotKey(const QString& shortcut);

    QTabWidget* Properties = nullptr;
    QWidget* SetupSheet = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* StorageSheet = nullptr;
    RadioGroup* StorageGroup = nullptr;
    QWidget* NotesGroup = nullptr;
    RadioGroup* ServerTypeGroup = nullptr;
    QLabel* NotesServerNameLabel = nullptr;
    QLineEdit* NotesServerName = nullptr;
    QLabel* NotesDBPathLabel = nullptr;
    QLineEdit* NotesDBPath = nullptr;
    QLabel* NotesPasswordLabel = nullptr;
    QLineEdit* NotesPassword = nullptr;
    QWidget* PropertiesSheet = nullptr;
    QCheckBox* LoadWithWinCheck = nullptr;
    QCheckBox* HideToTrayCheck = nullptr;
    QCheckBox* HideSplash = nullptr;
    QCheckBox* AutoSaveCheck = nullptr;
    QLabel* AutoSaveIntervalLabel = nullptr;
    QTimeEdit* AutoSaveInterval = nullptr;
    QCheckBox* cbShowInfo = nullptr;
    QLabel* InfoIntervalLabel = nullptr;
    QTimeEdit* InfoInterval = nullptr;
    QCheckBox* cbDisableHistory = nullptr;
    QCheckBox* LoadNotesToDoCheck = nullptr;
    QWidget* HotKeysSheet = nullptr;
    QCheckBox* cbEnableHotKeys = nullptr;
    QTreeWidget* ListView1 = nullptr;
    HotKeyEdit* JvHotKey1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Item positions of the two radio groups.
    static constexpr int kLogFiles = 0;
    static constexpr int kNotesDatabase = 1;
    static constexpr int kLocalServer = 0;
    static constexpr int kRemoteServer = 1;

    // tform3.cpp: the controls and their layout
    void createControls();
    QWidget* createSetupSheet();
    QWidget* createStorageSheet();
    QWidget* createOptionsSheet();
    QWidget* createHotKeysSheet();
    void createButtons();
    void placeControls();
    void applyTrackerFolder();
    void applyFirstStartMode();
    void StorageGroupClick();
    void ServerTypeGroupClick();
    void applyStorageStates(bool clearServerName);
    void applyIntervalStates();
    void PropertiesChange(int index);

    // One write of "Save options", named for the message that tells what was saved.
    struct SaveStep {
        QString name;
        std::function<void()> write;
    };

    // tform3_settings.cpp: reading and writing the settings file
    void LoadFromIni();
    QTime readInterval(const char* key, const char* fallback);
    void Button1Click();
    bool settingsFieldsFit();
    std::vector<SaveStep> savingSteps();
    std::string storageTarget() const;
    void writeStartWithLogin();
    static QString partlySavedText(const QString& error, const std::vector<SaveStep>& steps, std::size_t saved);

    // tform3_hotkeys.cpp: the hot-key list and its capture field
    void loadHotKeyRows();
    void appendHotKeySteps(std::vector<SaveStep>& steps);
    void startHotKeyEdit(QTreeWidgetItem* row);
    void finishHotKeyEdit();
    void JvHotKey1Enter();
    void JvHotKey1Exit(Qt::FocusReason reason);

    OptionsContext context_;
    IniFile ini_;
    std::string loadedTarget_; // "Combine" stays when the storage choice is not changed
    int loadedStorageIndex_ = 0;
    std::string storedPassword_; // written back unchanged unless the user types a new password
    bool passwordEdited_ = false;
    QTreeWidgetItem* hotKeyRow_ = nullptr; // the row the capture field edits
    bool hotKeyFieldOpen_ = false;
};

} // namespace kn
