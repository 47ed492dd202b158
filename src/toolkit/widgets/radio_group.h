#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace kn {

// A framed group of radio buttons chosen by position, like a list with one current item.
// itemClicked is emitted only for the user's choice, never for setItemIndex.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    RadioGroup(const QString& title, const QStringList& items, Qt::Orientation orientation,
               QWidget* parent = nullptr);

    int itemIndex() const; // -1 when no item is chosen
    void setItemIndex(int index);
    QRadioButton* item(int index) const;

signals:
    void itemClicked(int index);

private:
    QButtonGroup* buttons_ = nullptr;
};

} // namespace kn
