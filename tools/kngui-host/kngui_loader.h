#pragma once

#include "library/kngui.h"

#include <string>

namespace kn {

// libkngui.so loaded at run time, the way the tracker loads it: dlopen() and the five entry points
// looked up by name. Throws std::runtime_error with the loader's text when that fails.
class KnguiLibrary {
public:
    explicit KnguiLibrary(const std::string& path);
    ~KnguiLibrary();
    KnguiLibrary(const KnguiLibrary&) = delete;
    KnguiLibrary& operator=(const KnguiLibrary&) = delete;

    decltype(&::ShowSplash) showSplash = nullptr;
    decltype(&::CloseSplash) closeSplash = nullptr;
    decltype(&::ShowAlarm) showAlarm = nullptr;
    decltype(&::ShowAbout) showAbout = nullptr;
    decltype(&::ShowOptions) showOptions = nullptr;
    // Only in the testing build of the library (libkngui_testing.so), else null: points the
    // library at another tracker folder; null or "" goes back to the real one.
    void (*setTrackerFolder)(const char* folder) = nullptr;

private:
    void* handle_ = nullptr;
};

} // namespace kn
