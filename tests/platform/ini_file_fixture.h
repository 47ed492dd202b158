/*
 * Fixture giving each test a fresh folder and the path of kestrin.ini in it, with helpers that
 * write and read the raw bytes. Declaration order matters: temp_ is built before folder_ refers to
 * it, and path_ is built from folder_.
 */
#pragma once

#include "support/file_bytes.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace kn::testing {

// A settings file "kestrin.ini" in a fresh folder.
class IniFileOnDisk : public ::testing::Test {
protected:
    void writeFile(const std::string& bytes) { testing::writeFile(path_, bytes); }
    std::string readFile() const { return testing::readFile(path_); }

    TempFolder temp_;
    const std::filesystem::path& folder_ = temp_.path();
    std::filesystem::path path_ = folder_ / "kestrin.ini";
};

} // namespace kn::testing
