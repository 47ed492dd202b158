/*
 * Builds a group box with one radio button per item, laid out in a row or a column. chosen_
 * mirrors the last selected index, so buttonClicked forwards only clicks that change it.
 */
#include "toolkit/widgets/radio_group.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace kn {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, Qt::Orientation orientation, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
    auto* layout =
        new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(orientation == Qt::Horizontal ? 24 : 2);
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items[index], this);
        // The button's id is its position, so checkedId and button() work directly with item
        // indexes.
        buttons_->addButton(button, index);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::buttonClicked);
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        // Updating chosen_ here means a later user click on this same item is not reported as a
        // change.
        chosen_ = index;
    }
}

void RadioGroup::buttonClicked(int index) {
    if (index == chosen_) {
        return;
    }
    chosen_ = index;
    emit itemClicked(index);
}

QRadioButton* RadioGroup::item(int index) const {
    return static_cast<QRadioButton*>(buttons_->button(index));
}

} // namespace kn
