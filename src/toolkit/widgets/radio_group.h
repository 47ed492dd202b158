#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kn {

// A framed group of radio buttons chosen by position, like a list with one current item.
// itemClicked is emitted only when the user changes the choice: never for setItemIndex, and never
// for a click on the item that is already chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    RadioGroup(const QString& title, const QStringList& items, Qt::Orientation orientation, QWidget* parent = nullptr);

    int itemIndex() const; // -1 when no item is chosen
    void setItemIndex(int index);
    QRadioButton* item(int index) const;

signals:
    void itemClicked(int index);

private:
    void buttonClicked(int index);

    QButtonGroup* buttons_ = nullptr;
    int chosen_ = -1;
};

} // namespace kn
