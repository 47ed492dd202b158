#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace kn {

// The project and task pick list: a list of check boxes, "OK" and "Cancel".
class TForm5 : public QDialog {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

    // Fills the list; an item is checked when its text is one of `checked`.
    void setItems(const QStringList& items, const QStringList& checked);
    // The checked items in list order.
    QStringList checkedItems() const;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace kn
