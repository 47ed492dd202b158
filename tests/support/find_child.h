#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace kn::testing {

// The child of `root` with this objectName and type; a missing one fails the test.
template <typename T> T* child(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) {
        throw std::runtime_error("no child named " + std::string(name));
    }
    return found;
}

template <typename T> T* child(const QObject* root, const char* name) {
    return child<T>(*root, name);
}

} // namespace kn::testing
