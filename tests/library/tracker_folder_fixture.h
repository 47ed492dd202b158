#pragma once

#include "kngui_loader.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace kn::testing {

// The library loaded once per test process, from the build's libkngui_testing.so: the library
// with one more entry point, which points it at a test's own tracker folder.
KnguiLibrary& kngui();

// A fresh tracker folder for each test: the library's program folder (settings file,
// "lnbridge.dll") and the current folder ("firsttime.txt"); the autostart entries go to a
// configuration folder beside it. Nothing touches the user's real folders.
class TrackerFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path program() const { return root_.path() / "program"; }
    std::filesystem::path settingsFile() const { return program() / "kestrin.ini"; }
    std::filesystem::path configFolder() const { return root_.path() / "config"; }
    std::filesystem::path autostartEntry() const { return configFolder() / "autostart" / "Kestrin.desktop"; }
    void addNotesBridge() const;

private:
    TempFolder root_;
    std::filesystem::path previousFolder_;
};

} // namespace kn::testing
