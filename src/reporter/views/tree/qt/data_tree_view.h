#pragma once

#include <QTreeView>

namespace kn {

// The data tree's view: an empty tree says "No records found", a right-button press selects
// the row under the pointer wherever it is across the row, and gaining the focus from another
// control of the window is announced.
class DataTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit DataTreeView(QWidget* parent = nullptr);

signals:
    void entered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace kn
