/*
 * Builds a stay-on-top alarm dialog with four centred lines (heading, task, project, "is over")
 * and two flat buttons. The dialog always ends through done with an Answer as its result code:
 * Close gives CloseAnswer, and each item of the Actions menu gives its own. setTexts puts
 * single-line, elided texts on the first three lines. Every line passes its mouse presses and
 * moves to eventFilter, which drags the window.
 */
#include "library/alarm_form.h"

#include "library/product_art.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kn {

namespace {

// Also sets the width that setLineText elides texts to.
constexpr QSize kClientSize(250, 137);

} // namespace

TAlarmForm::TAlarmForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TAlarmForm"));
    setWindowTitle(QStringLiteral("Kestrin Alarm"));
    setWindowIcon(alarmIcon());
    setFixedSize(kClientSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 10, 8, 10);
    layout->setSpacing(1);
    HeadingLabel = makeLine("HeadingLabel", false);
    TaskLabel = makeLine("TaskLabel", true);
    ProjectLabel = makeLine("ProjectLabel", true);
    OverLabel = makeLine("OverLabel", false);
    HeadingLabel->setText(QStringLiteral("Planned time for task"));
    OverLabel->setText(QStringLiteral("is over"));
    for (QLabel* line : {HeadingLabel, TaskLabel, ProjectLabel, OverLabel}) {
        layout->addWidget(line);
    }
    layout->addStretch(1);

    ActionsButton = new QPushButton(QStringLiteral("Actions"), this);
    ActionsButton->setObjectName(QStringLiteral("ActionsButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Stretches on both sides centre the pair. With auto-default off, Enter presses neither
    // button.
    for (QPushButton* button : {ActionsButton, CloseButton}) {
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setMinimumWidth(80);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    ActionsMenu = new QMenu(this);
    ActionsMenu->setObjectName(QStringLiteral("ActionsMenu"));
    addMenuItem(QStringLiteral("Snooze 10 minutes"), SnoozeAnswer);
    addMenuItem(QStringLiteral("Change planned time"), ChangePlanAnswer);
    addMenuItem(QStringLiteral("Stop task"), StopTaskAnswer);
    addMenuItem(QStringLiteral("Show tasks list"), TaskListAnswer);
    // The button opens the menu right below itself, at its left edge; a right click does the same.
    ActionsButton->setMenu(ActionsMenu);
    // CustomContextMenu makes a right click emit customContextMenuRequested, which is wired to
    // showMenu.
    ActionsButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ActionsButton, &QWidget::customContextMenuRequested, ActionsButton, &QPushButton::showMenu);
    connect(CloseButton, &QPushButton::clicked, this, [this] { done(CloseAnswer); });
}

QLabel* TAlarmForm::makeLine(const char* name, bool bold) {
    auto* line = new QLabel(this);
    line->setObjectName(QString::fromLatin1(name));
    line->setAlignment(Qt::AlignCenter);
    line->setTextFormat(Qt::PlainText);
    // Ignored width keeps a long text from widening the layout beyond the fixed window;
    // setLineText shortens the text instead.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (bold) {
        QFont font = line->font();
        font.setBold(true);
        line->setFont(font);
    }
    // Every line is a handle for moving the window.
    line->installEventFilter(this);
    return line;
}

void TAlarmForm::addMenuItem(const QString& text, Answer answer) {
    QAction* item = ActionsMenu->addAction(text);
    connect(item, &QAction::triggered, this, [this, answer] { done(answer); });
}

void TAlarmForm::setTexts(const QString& heading, const QString& task, const QString& project) {
    setLineText(HeadingLabel, heading);
    setLineText(TaskLabel, task);
    setLineText(ProjectLabel, project);
}

void TAlarmForm::setLineText(QLabel* line, const QString& text) {
    // One line each: breaks become blanks, and a text too long for the window ends in an ellipsis
    // with the whole text in the tooltip.
    QString single = text;
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The layout's 8-pixel left and right margins leave 250 - 16 = 234 pixels.
    const int room = kClientSize.width() - 16;
    const QString shown = line->fontMetrics().elidedText(single, Qt::ElideRight, room);
    line->setText(shown);
    // The tooltip is cleared when nothing was cut.
    line->setToolTip(shown == single ? QString() : single);
}

bool TAlarmForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Press and move points are in the line's own coordinates. Because the line moves with the
        // window, each move shifts the window by the cursor's offset from the press point. For
        // example, a press at (40, 5) followed by a move to (50, 8) moves the window by (10, 3).
        const QPoint inLine = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            dragStart_ = inLine;
            return true;
        }
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            move(pos() + inLine - dragStart_);
            return true;
        }
    }
    // Other events, and moves without the left button held, go on to the base filter unchanged.
    return QDialog::eventFilter(watched, event);
}

} // namespace kn
