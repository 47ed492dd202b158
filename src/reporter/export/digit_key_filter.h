#pragma once

#include <QObject>

namespace kn {

// Lets only the keys "0" to "9" type into a number field; every other printable character is
// dropped. Backspace and keys that type nothing printable (arrows, Tab, Delete) pass, so the field
// can still be edited and left. One filter may serve many fields.
class DigitKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kn
