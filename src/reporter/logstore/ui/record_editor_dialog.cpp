/*
 * Builds the record editor: project and task combos, a date, a rate and three linked time edits,
 * plus a filter that refuses bad name characters. fill loads a Contents with the change handlers'
 * signals blocked. Afterwards, editing the start, end or delta recomputes the others modulo one
 * day, and changing the project text reloads the task list through Services::tasksOf. values
 * converts the widgets into a RecordValues. ButOKClick runs checkEditorInputs, then either accepts
 * or shows one message and focuses the widget at fault.
 */
#include "reporter/logstore/ui/record_editor_dialog.h"

#include "platform/code_page.h"
#include "platform/qt/ansi_text.h"
#include "platform/qt/named_widget.h"
#include "platform/qt/qt_values.h"
#include "reporter/logstore/record_editor_rules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QValidator>

namespace kn {

namespace {

// Milliseconds in one day, the modulus for all the time arithmetic here.
constexpr TimeMs kMsPerDay = 24 * 3600 * 1000;

// Characters a name may not hold: the forbidden symbols, and what the day files' code page lacks.
bool isRefusedNameCharacter(QChar c) {
    return isForbiddenNameSymbol(c.unicode()) || !unicodeToAnsi(c.unicode());
}

// Pasted text obeys the same rule as typed keys.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid, not Intermediate, makes the line edit reject the whole change, so pasting text with
    // one refused character changes nothing.
    State validate(QString& input, int&) const override {
        return std::any_of(input.begin(), input.end(), isRefusedNameCharacter) ? Invalid : Acceptable;
    }
};

QTimeEdit* makeTimeEdit(const char* name) {
    auto* edit = named(new QTimeEdit, name);
    // H:mm:ss shows no milliseconds; values() also drops them through wholeSeconds.
    edit->setDisplayFormat(QStringLiteral("H:mm:ss"));
    return edit;
}

// Editable with NoInsert, so typed text stays edit text and never becomes a list item. The filter
// owner receives the inner line edit's key presses.
QComboBox* makeNameBox(const char* name, QObject* filterOwner) {
    auto* box = named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setValidator(new NameValidator(box));
    box->lineEdit()->installEventFilter(filterOwner);
    return box;
}

TimeMs toMs(const QTime& time) {
    return time.msecsSinceStartOfDay();
}

// Wraps any value, negative ones too, into one day; C++ % keeps the sign, so a day is added before
// the second %. Example: -3600000 % 86400000 is -3600000, plus 86400000 is 82800000, which is
// 23:00:00.
QTime fromMs(TimeMs ms) {
    return QTime::fromMSecsSinceStartOfDay(((ms % kMsPerDay) + kMsPerDay) % kMsPerDay);
}

// Whole seconds, as a time formatted in the long time format and read back.
TimeMs wholeSeconds(const QTime& time) {
    // Example: 10:15:30.750 is 36930750 ms and becomes 36930000.
    return toMs(time) / 1000 * 1000;
}

} // namespace

TForm3::TForm3(Services services, QWidget* parent) : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(343, 188);
    setModal(true);

    ComboProject = makeNameBox("ComboProject", this);
    // A placeholder item until fill replaces the list.
    ComboProject->addItem(QStringLiteral("Undefined"));
    ComboTasks = makeNameBox("ComboTasks", this);
    RecordDate = named(new QDateEdit, "RecordDate");
    RecordDate->setCalendarPopup(true);
    Rate = named(new QLineEdit, "Rate");
    TimeStart = makeTimeEdit("TimeStart");
    TimeEnd = makeTimeEdit("TimeEnd");
    TimeDelta = makeTimeEdit("TimeDelta");
    ButOK = named(new QPushButton(QStringLiteral("OK")), "ButOK");
    ButOK->setDefault(true);
    ButCancel = named(new QPushButton(QStringLiteral("Cancel")), "ButCancel");

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Project:")), 0, 0);
    grid->addWidget(ComboProject, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Task:")), 1, 0);
    grid->addWidget(ComboTasks, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Date")), 2, 0);
    grid->addWidget(RecordDate, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Rate:")), 2, 2);
    grid->addWidget(Rate, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("From")), 3, 0);
    grid->addWidget(TimeStart, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("To")), 3, 2);
    grid->addWidget(TimeEnd, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Delta:")), 4, 0);
    grid->addWidget(TimeDelta, 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButOK);
    buttons->addWidget(ButCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Each time edit has its own handler; each handler blocks the signals of the edits it sets, so
    // one change does not loop back through the others.
    connect(TimeStart, &QTimeEdit::timeChanged, this, &TForm3::TimeStartChange);
    connect(TimeEnd, &QTimeEdit::timeChanged, this, &TForm3::TimeEndChange);
    connect(TimeDelta, &QTimeEdit::timeChanged, this, &TForm3::TimeDeltaChange);
    connect(ComboProject, &QComboBox::editTextChanged, this, &TForm3::ComboProjectChange);
    // OK goes through ButOKClick's checks, while Cancel rejects directly.
    connect(ButOK, &QPushButton::clicked, this, &TForm3::ButOKClick);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// All four blockers last until return. Setting the project text therefore does not reload the
// tasks, and setting the times does not recompute one another, so end and delta stay as passed
// even when they disagree.
void TForm3::fill(const Contents& c) {
    const QSignalBlocker quietProject(ComboProject);
    const QSignalBlocker quietStart(TimeStart);
    const QSignalBlocker quietEnd(TimeEnd);
    const QSignalBlocker quietDelta(TimeDelta);
    setWindowTitle(c.caption);
    ComboProject->clear();
    ComboProject->addItems(c.projects);
    ComboProject->setEditText(c.project);
    ComboTasks->clear();
    ComboTasks->addItems(c.tasks);
    ComboTasks->setEditText(c.task);
    RecordDate->setDate(toQDate(c.date));
    TimeStart->setTime(fromMs(c.timeStart));
    TimeEnd->setTime(fromMs(c.timeEnd));
    TimeDelta->setTime(fromMs(c.timeDelta));
    Rate->setText(c.rate);
}

// Names convert through toAnsi with the day log file as context. An empty rate counts as "0", and
// a rate text that readRateText rejects also gives 0.
RecordValues TForm3::values() const {
    RecordValues v;
    v.project = toAnsi(ComboProject->currentText(), "the day log file");
    v.name = toAnsi(ComboTasks->currentText(), "the day log file");
    v.date = fromQDate(RecordDate->date());
    v.timeStart = wholeSeconds(TimeStart->time());
    v.timeEnd = wholeSeconds(TimeEnd->time());
    v.timeDelta = wholeSeconds(TimeDelta->time());
    const std::string rate = Rate->text().toStdString();
    v.rate = rateHundredths(readRateText(rate.empty() ? "0" : rate).value_or(0));
    return v;
}

// Keeps the delta and moves the end, then recomputes the delta from end minus start. Example:
// start 23:00 with delta 2:00 gives end 1:00 (25:00 wrapped), and 1:00 minus 23:00 wraps back to
// delta 2:00.
void TForm3::TimeStartChange() {
    const QSignalBlocker quietEnd(TimeEnd);
    const QSignalBlocker quietDelta(TimeDelta);
    TimeEnd->setTime(fromMs(toMs(TimeStart->time()) + toMs(TimeDelta->time())));
    TimeDelta->setTime(fromMs(toMs(TimeEnd->time()) - toMs(TimeStart->time())));
}

// The start stays fixed and only the delta follows. Example: start 22:00, end 1:00 gives -21
// hours, wrapped to 3:00.
void TForm3::TimeEndChange() {
    const QSignalBlocker quietDelta(TimeDelta);
    // An end before the start wraps round midnight.
    TimeDelta->setTime(fromMs(toMs(TimeEnd->time()) - toMs(TimeStart->time())));
}

// The start stays fixed and only the end follows the new delta.
void TForm3::TimeDeltaChange() {
    const QSignalBlocker quietEnd(TimeEnd);
    TimeEnd->setTime(fromMs(toMs(TimeStart->time()) + toMs(TimeDelta->time())));
}

// Runs on every edit-text change, so typing a project reloads its tasks at each keystroke; an
// empty list leaves the task text empty.
void TForm3::ComboProjectChange() {
    const QStringList tasks = services_.tasksOf(ComboProject->currentText());
    ComboTasks->clear();
    ComboTasks->addItems(tasks);
    ComboTasks->setEditText(tasks.isEmpty() ? QString() : tasks.first());
}

// The forbidden-symbol test comes first, so such a symbol gets the symbols message even when the
// code page also lacks it. Only the first refused character is reported, and an empty text, as
// from an arrow key, is never refused.
bool TForm3::refuseTyped(const QString& typed, const char* symbolsMessage, const char* characterMessage) {
    for (const QChar c : typed) {
        if (isForbiddenNameSymbol(c.unicode())) {
            services_.showMessage(this, QString::fromLatin1(symbolsMessage), false);
            return true;
        }
        if (isRefusedNameCharacter(c)) {
            services_.showMessage(this, QString::fromLatin1(characterMessage), false);
            return true;
        }
    }
    return false;
}

bool TForm3::ComboProjectKeyPress(const QString& typed) {
    return refuseTyped(typed, editor_messages::kProjectSymbols, editor_messages::kProjectCharacter);
}

bool TForm3::ComboTasksKeyPress(const QString& typed) {
    return refuseTyped(typed, editor_messages::kTaskSymbols, editor_messages::kTaskCharacter);
}

// Only the combos' inner line edits are checked; a refused key is consumed so it never reaches the
// edit.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (watched == ComboProject->lineEdit() && ComboProjectKeyPress(typed)) {
            return true;
        }
        if (watched == ComboTasks->lineEdit() && ComboTasksKeyPress(typed)) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::ButOKClick() {
    // An empty rate is written back as "0", so the field shows the value that is checked.
    if (Rate->text().isEmpty()) {
        Rate->setText(QStringLiteral("0"));
    }
    const std::string rate = Rate->text().toStdString();
    // The checks get replacing conversions of both names.
    const std::string project = toAnsiReplacing(ComboProject->currentText());
    const std::string task = toAnsiReplacing(ComboTasks->currentText());
    // One result for the rate, date and names, judged against today from the clock, the editable
    // days and the tracker probe.
    const EditorCheck failed =
        checkEditorInputs(EditorInputs{rate, fromQDate(RecordDate->date()), project, task}, services_.clock.today(),
                          services_.editableDays, services_.trackerRunning);
    struct Failure {
        const char* text;
        bool warning;
        QWidget* focus;
    };
    std::optional<Failure> failure;
    // Passed accepts and returns. Every other result picks a message, its warning or information
    // icon, and the widget that receives focus.
    switch (failed) {
    case EditorCheck::Passed:
        accept();
        return;
    case EditorCheck::Rate:
        failure = Failure{editor_messages::kBadRate, true, Rate};
        break;
    case EditorCheck::CompactedDate:
        failure = Failure{editor_messages::kCompactedDate, false, RecordDate};
        break;
    case EditorCheck::NotLoadedDate:
        failure = Failure{editor_messages::kNotLoadedDate, false, RecordDate};
        break;
    case EditorCheck::TrackerRunning:
        failure = Failure{editor_messages::kTrackerRunning, true, RecordDate};
        break;
    case EditorCheck::Project:
        failure = Failure{editor_messages::kNoProject, true, ComboProject};
        break;
    case EditorCheck::Task:
        failure = Failure{editor_messages::kNoTask, true, ComboTasks};
        break;
    }
    // Every case other than Passed sets failure, so it holds a value here.
    services_.showMessage(this, QString::fromLatin1(failure->text), failure->warning);
    failure->focus->setFocus();
}

} // namespace kn
