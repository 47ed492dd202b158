/*
 * Builds the options dialog's widgets and keeps their enabled and visible states in step with the
 * user's choices. The constructor creates four tab sheets and two buttons, fixes the size and
 * places the buttons. It then loads the settings file into the controls and adjusts for the
 * tracker folder, the storage choice and first start, in that order. Reading and writing settings
 * and editing hot keys are done by the class's other methods; this code only connects the signals
 * that reach them.
 */
#include "library/tform3.h"

#include "library/dialog_styles.h"
#include "library/message_boxes.h"
#include "library/product_art.h"
#include "library/settings_text_validator.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/named_widget.h"
#include "toolkit/widgets/hot_key_edit.h"
#include "toolkit/widgets/radio_group.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

namespace kn {

namespace {

// Size with every tab present; kHeightWithoutNotes replaces the height when the Notes tabs and the
// to-do check box are hidden.
constexpr int kWidth = 303;
constexpr int kHeight = 377;
constexpr int kHeightWithoutNotes = 360;
// Gap around the tab widget, below the buttons and between them.
constexpr int kMargin = 6;
constexpr QSize kButtonSize(89, 25);
const QTime kShortestInterval(0, 1, 0);

// The validator is a child of the field, so it is deleted with it; it refuses what the settings
// file cannot keep.
QLineEdit* makeSettingsField(const char* name, QWidget* parent) {
    auto* field = named(new QLineEdit(parent), name);
    field->setValidator(new SettingsTextValidator(field));
    return field;
}

QTimeEdit* makeIntervalPicker(const char* name, QWidget* parent) {
    auto* picker = named(new QTimeEdit(parent), name);
    // A QTime cannot go past 23:59:59, so an interval is always shorter than one day.
    picker->setDisplayFormat(QStringLiteral("H:mm:ss"));
    // Shorter intervals are raised to one minute, also when typed.
    picker->setMinimumTime(kShortestInterval);
    return picker;
}

// Reads the file's raw bytes; a missing or unreadable file gives empty text and an empty setup
// sheet.
QString readSetupNotes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    QString text = fromAnsi(bytes);
    // CRLF is replaced before any lone CR: the other order would turn "a\r\nb" into "a\n\nb"
    // instead of "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

// context_ is declared before ini_, so ini_ is built from the member's settingsFile after the
// move, not from the moved-from parameter.
TForm3::TForm3(OptionsContext context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      context_(std::move(context)), ini_(context_.settingsFile) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(QStringLiteral("Kestrin Options"));
    setWindowIcon(productIcon());
    // Stays 0 when the dialog is closed without a successful save.
    setResult(0);
    createControls();
    // Must come before placeControls, which positions buttons from width() and height().
    setFixedSize(kWidth, kHeight);
    placeControls();

    // Loads before the apply calls below so they act on the stored choices; passing false keeps
    // the stored server name.
    LoadFromIni();
    applyTrackerFolder();
    applyStorageStates(false);
    // Runs last so that on first start the setup tab shows again even when applyTrackerFolder has
    // just hidden it.
    applyFirstStartMode();
}

void TForm3::createControls() {
    Properties = named(new QTabWidget(this), "Properties");
    useCompactTabStyle(*Properties);
    Properties->addTab(createSetupSheet(), QStringLiteral("Setup notes"));
    Properties->addTab(createStorageSheet(), QStringLiteral("Storage"));
    Properties->addTab(createOptionsSheet(), QStringLiteral("Options"));
    Properties->addTab(createHotKeysSheet(), QStringLiteral("Hot keys"));
    // The Options tab opens first unless first start or a missing bridge changes this.
    Properties->setCurrentWidget(PropertiesSheet);
    createButtons();
    // Connected only after the tabs exist and the buttons are made: adding the first tab emits
    // currentChanged, and PropertiesChange would then use Button1 while it is still null.
    connect(Properties, &QTabWidget::currentChanged, this, &TForm3::PropertiesChange);
}

QWidget* TForm3::createSetupSheet() {
    SetupSheet = named(new QWidget, "SetupSheet");
    Memo1 = named(new QPlainTextEdit(SetupSheet), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(SetupSheet);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Memo1);
    return SetupSheet;
}

QWidget* TForm3::createStorageSheet() {
    StorageSheet = named(new QWidget, "StorageSheet");
    // Item 0 is the log files and item 1 the Notes database, matching kLogFiles and
    // kNotesDatabase.
    StorageGroup = named(new RadioGroup(QStringLiteral("Type"),
                                        {QStringLiteral("KN log files"), QStringLiteral("Lotus Notes database")},
                                        Qt::Vertical, StorageSheet),
                         "StorageGroup");
    connect(StorageGroup, &RadioGroup::itemClicked, this, &TForm3::StorageGroupClick);

    auto* notesGroup = new QGroupBox(QStringLiteral("Lotus Notes database properties"), StorageSheet);
    NotesGroup = named(notesGroup, "NotesGroup");
    // Item 0 is Local and item 1 Remote, matching kLocalServer and kRemoteServer.
    ServerTypeGroup =
        named(new RadioGroup(QStringLiteral("Server type"), {QStringLiteral("Local"), QStringLiteral("Remote")},
                             Qt::Horizontal, NotesGroup),
              "ServerTypeGroup");
    connect(ServerTypeGroup, &RadioGroup::itemClicked, this, &TForm3::ServerTypeGroupClick);
    NotesServerNameLabel = named(new QLabel(QStringLiteral("Server name:"), NotesGroup), "NotesServerNameLabel");
    NotesServerName = makeSettingsField("NotesServerName", NotesGroup);
    NotesDBPathLabel = named(new QLabel(QStringLiteral("Database path:"), NotesGroup), "NotesDBPathLabel");
    NotesDBPath = makeSettingsField("NotesDBPath", NotesGroup);
    NotesPasswordLabel = named(new QLabel(QStringLiteral("User password::"), NotesGroup), "NotesPasswordLabel");
    NotesPassword = makeSettingsField("NotesPassword", NotesGroup);
    NotesPassword->setEchoMode(QLineEdit::Password);
    useAsteriskPasswordStyle(*NotesPassword);
    // Fires on any text change, including setText while loading; LoadFromIni therefore clears
    // passwordEdited_ after filling the field.
    connect(NotesPassword, &QLineEdit::textChanged, this, [this] { passwordEdited_ = true; });

    auto* fields = new QGridLayout(NotesGroup);
    fields->setContentsMargins(8, 6, 8, 8);
    fields->setVerticalSpacing(6);
    // The server type group spans both columns of row 0; the three label and field pairs fill rows
    // 1 to 3.
    fields->addWidget(ServerTypeGroup, 0, 0, 1, 2);
    const std::pair<QLabel*, QLineEdit*> rows[] = {
        {NotesServerNameLabel, NotesServerName}, {NotesDBPathLabel, NotesDBPath}, {NotesPasswordLabel, NotesPassword}};
    int row = 1;
    for (const auto& [label, field] : rows) {
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }

    auto* layout = new QVBoxLayout(StorageSheet);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(StorageGroup);
    layout->addWidget(NotesGroup);
    layout->addStretch(1);
    return StorageSheet;
}

QWidget* TForm3::createOptionsSheet() {
    PropertiesSheet = named(new QWidget, "PropertiesSheet");
    LoadWithWinCheck =
        named(new QCheckBox(QStringLiteral("Load KN on Windows startup"), PropertiesSheet), "LoadWithWinCheck");
    HideToTrayCheck = named(new QCheckBox(QStringLiteral("Hide to tray on start"), PropertiesSheet), "HideToTrayCheck");
    HideSplash = named(new QCheckBox(QStringLiteral("Hide splash screen"), PropertiesSheet), "HideSplash");
    AutoSaveCheck = named(new QCheckBox(QStringLiteral("Enable auto save"), PropertiesSheet), "AutoSaveCheck");
    AutoSaveIntervalLabel = named(new QLabel(QStringLiteral("Interval:"), PropertiesSheet), "AutoSaveIntervalLabel");
    AutoSaveInterval = makeIntervalPicker("AutoSaveInterval", PropertiesSheet);
    cbShowInfo = named(new QCheckBox(QStringLiteral("Show reminder"), PropertiesSheet), "cbShowInfo");
    InfoIntervalLabel = named(new QLabel(QStringLiteral("Interval:"), PropertiesSheet), "InfoIntervalLabel");
    InfoInterval = makeIntervalPicker("InfoInterval", PropertiesSheet);
    cbDisableHistory = named(new QCheckBox(QStringLiteral("Disable history"), PropertiesSheet), "cbDisableHistory");
    LoadNotesToDoCheck =
        named(new QCheckBox(QStringLiteral("Load Notes to do list"), PropertiesSheet), "LoadNotesToDoCheck");
    AutoSaveIntervalLabel->setBuddy(AutoSaveInterval);
    InfoIntervalLabel->setBuddy(InfoInterval);
    // toggled fires only on a change, so LoadFromIni calls applyIntervalStates itself once the
    // boxes are set.
    connect(AutoSaveCheck, &QCheckBox::toggled, this, &TForm3::applyIntervalStates);
    connect(cbShowInfo, &QCheckBox::toggled, this, &TForm3::applyIntervalStates);

    auto* layout = new QGridLayout(PropertiesSheet);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setVerticalSpacing(8);
    // Column 0 takes all spare width, pushing interval labels and pickers to the right; row 7's
    // stretch keeps the rows at the top.
    layout->setColumnStretch(0, 1);
    layout->addWidget(LoadWithWinCheck, 0, 0, 1, 3);
    layout->addWidget(HideToTrayCheck, 1, 0, 1, 3);
    layout->addWidget(HideSplash, 2, 0, 1, 3);
    layout->addWidget(AutoSaveCheck, 3, 0);
    layout->addWidget(AutoSaveIntervalLabel, 3, 1);
    layout->addWidget(AutoSaveInterval, 3, 2);
    layout->addWidget(cbShowInfo, 4, 0);
    layout->addWidget(InfoIntervalLabel, 4, 1);
    layout->addWidget(InfoInterval, 4, 2);
    layout->addWidget(cbDisableHistory, 5, 0, 1, 3);
    layout->addWidget(LoadNotesToDoCheck, 6, 0, 1, 3);
    layout->setRowStretch(7, 1);
    return PropertiesSheet;
}

QWidget* TForm3::createHotKeysSheet() {
    HotKeysSheet = named(new QWidget, "HotKeysSheet");
    cbEnableHotKeys = named(new QCheckBox(QStringLiteral("Enable hot keys"), HotKeysSheet), "cbEnableHotKeys");
    auto* hint = named(new QLabel(QStringLiteral("For changing hot keys you need mouse double click or press Enter on "
                                                 "selected event. In the edit box press wished key combination."),
                                  HotKeysSheet),
                       "HotKeysHint");
    hint->setWordWrap(true);

    ListView1 = named(new QTreeWidget(HotKeysSheet), "ListView1");
    ListView1->setHeaderLabels({QStringLiteral("Action"), QStringLiteral("Hot keys")});
    ListView1->setColumnWidth(0, 150);
    ListView1->setColumnWidth(1, 90);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    // Cells are never edited in place by the view; a shortcut changes only through the JvHotKey1
    // capture field.
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setStretchLastSection(false);
    // Lets eventFilter turn Enter on the list into the start of an edit.
    ListView1->installEventFilter(this);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
        // Only a double click on the current row opens the capture field.
        if (row == ListView1->currentItem()) {
            startHotKeyEdit(row);
        }
    });
    // While hot keys are off the list is disabled, and startHotKeyEdit then does nothing.
    connect(cbEnableHotKeys, &QCheckBox::toggled, ListView1, &QWidget::setEnabled);

    // A child of the viewport, so the row rectangle from visualItemRect can be used as its
    // geometry without converting coordinates.
    JvHotKey1 = named(new HotKeyEdit(ListView1->viewport()), "JvHotKey1");
    JvHotKey1->hide();
    // Accepting checks and writes the shortcut, cancelling closes without change, and losing focus
    // is handled by JvHotKey1Exit.
    connect(JvHotKey1, &HotKeyEdit::accepted, this, &TForm3::JvHotKey1Enter);
    connect(JvHotKey1, &HotKeyEdit::cancelled, this, &TForm3::finishHotKeyEdit);
    connect(JvHotKey1, &HotKeyEdit::focusLost, this, &TForm3::JvHotKey1Exit);
    connect(JvHotKey1, &HotKeyEdit::refused, this, [this](const QString& reason) {
        showWarningMessage(this, reason);
        // Focus returns to the field after the warning so the user can try another combination.
        JvHotKey1->setFocus(Qt::OtherFocusReason);
    });

    auto* layout = new QVBoxLayout(HotKeysSheet);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(cbEnableHotKeys);
    layout->addWidget(hint);
    layout->addWidget(ListView1, 1);
    return HotKeysSheet;
}

void TForm3::createButtons() {
    Button1 = named(new QPushButton(QStringLiteral("Save options"), this), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Cancel"), this), "Button2");
    // Neither button is default, so Enter never accepts or closes the dialog.
    for (QPushButton* button : {Button1, Button2}) {
        // Enter belongs to the hot-key list and its capture field, never to a default button.
        button->setAutoDefault(false);
        button->resize(kButtonSize);
    }
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    // Closes with result 0 and writes nothing.
    connect(Button2, &QPushButton::clicked, this, [this] { done(0); });
}

// At 303x377: buttonTop is 377-6-25=346, Cancel sits at x 208, Save at x 113, and the tabs fill
// 291x334 from (6,6). At height 360 buttonTop is 329 and the tabs are 317 tall.
void TForm3::placeControls() {
    const int buttonTop = height() - kMargin - kButtonSize.height();
    Button2->move(width() - kMargin - kButtonSize.width(), buttonTop);
    Button1->move(Button2->x() - kMargin - kButtonSize.width(), buttonTop);
    Properties->setGeometry(kMargin, kMargin, width() - 2 * kMargin, buttonTop - 2 * kMargin);
}

void TForm3::applyTrackerFolder() {
    // With lnbridge.dll in the tracker folder every tab stays as built.
    if (std::filesystem::exists(context_.trackerFolder / "lnbridge.dll")) {
        return;
    }
    // Without the bridge to the Notes client there is nothing to set up about Notes.
    Properties->setTabVisible(Properties->indexOf(SetupSheet), false);
    Properties->setTabVisible(Properties->indexOf(StorageSheet), false);
    // The current tab may have been one of the two just hidden.
    Properties->setCurrentWidget(PropertiesSheet);
    LoadNotesToDoCheck->hide();
    // The smaller height moves the buttons, so they are placed again.
    setFixedSize(kWidth, kHeightWithoutNotes);
    placeControls();
}

void TForm3::applyFirstStartMode() {
    const int setupIndex = Properties->indexOf(SetupSheet);
    // Outside first start the setup tab is always hidden.
    if (!context_.firstStart) {
        Properties->setTabVisible(setupIndex, false);
        return;
    }
    Memo1->setPlainText(readSetupNotes(context_.setupNotesFile));
    Properties->setTabVisible(setupIndex, true);
    Properties->setCurrentWidget(SetupSheet);
    // Stays disabled while the setup tab is current; PropertiesChange enables it once another tab
    // is chosen.
    Button1->setEnabled(false);
    setWindowTitle(QStringLiteral("First start setup"));
    // With Cancel hidden, the first-start dialog ends by saving or by the window's close button.
    Button2->hide();
    // Centres the lone Save button: (303-89)/2 = 107 at the full width.
    Button1->move(qRound((width() - Button1->width()) / 2.0), Button1->y());
}

void TForm3::StorageGroupClick() {
    applyStorageStates(true);
}

void TForm3::ServerTypeGroupClick() {
    applyStorageStates(true);
}

// Every direct child of NotesGroup follows the storage choice; the server name and its label are
// then narrowed to Remote only.
void TForm3::applyStorageStates(bool clearServerName) {
    const bool notes = StorageGroup->itemIndex() == kNotesDatabase;
    for (QWidget* child : NotesGroup->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setEnabled(notes);
    }
    LoadNotesToDoCheck->setEnabled(notes);
    // With log files chosen the server name keeps its text; it is disabled, not cleared.
    if (!notes) {
        return;
    }
    const bool remote = ServerTypeGroup->itemIndex() == kRemoteServer;
    NotesServerNameLabel->setEnabled(remote);
    NotesServerName->setEnabled(remote);
    // The user's own choice resets the name; opening the dialog shows the stored one.
    if (clearServerName) {
        // Choosing Local fills in "Local" and choosing Remote empties the field for a name to be
        // typed.
        NotesServerName->setText(remote ? QString() : QStringLiteral("Local"));
    }
}

void TForm3::applyIntervalStates() {
    // Each interval picker and its label follow their own check box.
    AutoSaveIntervalLabel->setEnabled(AutoSaveCheck->isChecked());
    AutoSaveInterval->setEnabled(AutoSaveCheck->isChecked());
    InfoIntervalLabel->setEnabled(cbShowInfo->isChecked());
    InfoInterval->setEnabled(cbShowInfo->isChecked());
}

void TForm3::PropertiesChange(int index) {
    // Saving is blocked while the setup notes are shown, so on first start they are seen before
    // anything is written.
    Button1->setEnabled(Properties->widget(index) != SetupSheet);
}

} // namespace kn
