/*
 * Fills the hot-key list from the settings file and runs the capture field that edits one row's
 * shortcut in place. An edit runs from startHotKeyEdit to finishHotKeyEdit, with hotKeyRow_ and
 * hotKeyFieldOpen_ recording it, and any path that writes a shortcut into a row first passes
 * CheckHotKey, so that no two rows hold the same one. Saving reads rows back by position, matching
 * kHotKeyRows, the order in which the list was filled.
 */
#include "library/message_boxes.h"
#include "library/tform3.h"
#include "platform/qt/ansi_text.h"
#include "toolkit/widgets/hot_key_edit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <string>

namespace kn {

namespace {

constexpr const char* kHotKeys = "Hot keys";
constexpr int kActionColumn = 0;
constexpr int kShortcutColumn = 1;

struct HotKeyRow {
    const char* action;
    const char* key;
    const char* defaultShortcut;
};

// Each row has a label, the key of its shortcut and the default used when the key is missing; its
// on/off flag is stored under key plus "Check", e.g. "NewTaskCheck".
constexpr std::array kHotKeyRows{
    HotKeyRow{"Show main window", "ShowMainWindow", "Ctrl+Alt+T"},
    HotKeyRow{"New task", "NewTask", "Ctrl+Alt+N"},
    HotKeyRow{"Stop task", "StopTask", "Ctrl+Alt+S"},
    HotKeyRow{"Pause task", "PauseTask", "Ctrl+Alt+P"},
    HotKeyRow{"Run KN Reporter", "RunReporter", "Ctrl+Alt+R"},
};

std::string activeKey(const HotKeyRow& row) {
    return std::string(row.key) + "Check";
}

} // namespace

void TForm3::loadHotKeyRows() {
    ListView1->clear();
    for (const HotKeyRow& row : kHotKeyRows) {
        const QString shortcut = fromAnsi(ini_.readString(kHotKeys, row.key, row.defaultShortcut));
        auto* item = new QTreeWidgetItem(ListView1, {QString::fromLatin1(row.action), shortcut});
        // The row is not editable; its check box in the action column is the on/off flag, on when
        // no flag is stored.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(kActionColumn,
                            ini_.readNumberFlag(kHotKeys, activeKey(row), true) ? Qt::Checked : Qt::Unchecked);
    }
    // A current row exists from the start, so Enter on the list can open the capture field at
    // once.
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void TForm3::appendHotKeySteps(std::vector<SaveStep>& steps) {
    // Two steps per row, ten in all, so a failed save message can name each flag and each shortcut
    // on its own.
    for (int index = 0; index < static_cast<int>(kHotKeyRows.size()); ++index) {
        const HotKeyRow& row = kHotKeyRows[index];
        const QTreeWidgetItem* item = ListView1->topLevelItem(index);
        const QString action = QString::fromLatin1(row.action);
        // row refers into the static kHotKeyRows table, and item is the list row at the same
        // position.
        steps.push_back({QStringLiteral("\"%1\" on or off").arg(action), [this, &row, item] {
                             ini_.writeNumberFlag(kHotKeys, activeKey(row),
                                                  item->checkState(kActionColumn) == Qt::Checked);
                         }});
        steps.push_back({QStringLiteral("\"%1\" hot key").arg(action), [this, &row, item] {
                             ini_.writeString(kHotKeys, row.key,
                                              toAnsi(item->text(kShortcutColumn), "the settings file"));
                         }});
    }
}

bool TForm3::CheckHotKey(const QString& shortcut) {
    for (int index = 0; index < ListView1->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(index);
        // The row being edited is skipped, so keeping its own shortcut passes.
        if (item != hotKeyRow_ && item->text(kShortcutColumn) == shortcut) {
            showWarningMessage(this, QStringLiteral("This hot key already used. Try another combination."));
            return false;
        }
    }
    return true;
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here and opens the capture field for the current row; without a
        // current row the key goes on to the list.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ListView1->currentItem()) {
            startHotKeyEdit(ListView1->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::startHotKeyEdit(QTreeWidgetItem* row) {
    if (!ListView1->isEnabled()) {
        return;
    }
    hotKeyRow_ = row;
    hotKeyFieldOpen_ = true;
    // The field lies over the row's "Hot keys" cell.
    const QRect rowRect = ListView1->visualItemRect(row);
    // At least as tall as the field wants, even on a short row, and centred on the row.
    const int height = std::max(rowRect.height(), JvHotKey1->sizeHint().height());
    // The left edge comes from the header section's viewport position, so the field stays over the
    // "Hot keys" column when the list is scrolled sideways.
    JvHotKey1->setGeometry(ListView1->header()->sectionViewportPosition(kShortcutColumn),
                           rowRect.center().y() - height / 2, ListView1->header()->sectionSize(kShortcutColumn),
                           height);
    JvHotKey1->setShortcut(row->text(kShortcutColumn));
    JvHotKey1->show();
    JvHotKey1->raise();
    JvHotKey1->setFocus(Qt::OtherFocusReason);
}

void TForm3::finishHotKeyEdit() {
    hotKeyFieldOpen_ = false;
    JvHotKey1->hide();
    ListView1->setFocus(Qt::OtherFocusReason);
    hotKeyRow_ = nullptr;
}

void TForm3::JvHotKey1Enter() {
    // Ignores an accept arriving after the edit has already been closed.
    if (!hotKeyFieldOpen_) {
        return;
    }
    const QString shortcut = JvHotKey1->shortcut();
    if (CheckHotKey(shortcut)) {
        // An empty capture leaves the row's shortcut as it was, yet still closes the edit.
        if (!shortcut.isEmpty()) {
            hotKeyRow_->setText(kShortcutColumn, shortcut);
        }
        finishHotKeyEdit();
        return;
    }
    // On a duplicate the field shows the row's current shortcut again and keeps focus, so the edit
    // stays open.
    JvHotKey1->setShortcut(hotKeyRow_->text(kShortcutColumn));
    JvHotKey1->setFocus(Qt::OtherFocusReason);
}

void TForm3::JvHotKey1Exit(Qt::FocusReason reason) {
    // Another window coming to the front (a message box, a menu) does not end the editing.
    if (!hotKeyFieldOpen_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        return;
    }
    // Cleared before CheckHotKey can show its warning, so the focus that warning takes cannot run
    // this again.
    hotKeyFieldOpen_ = false;
    const QString shortcut = JvHotKey1->shortcut();
    // Unlike pressing Enter, leaving the field always ends the edit: a duplicate is warned about
    // and the row keeps its old shortcut.
    if (!shortcut.isEmpty() && CheckHotKey(shortcut)) {
        hotKeyRow_->setText(kShortcutColumn, shortcut);
    }
    finishHotKeyEdit();
}

} // namespace kn
