#include "temp_folder.h"

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kn::testing {

namespace {

std::string randomName() {
    static constexpr std::string_view kCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937_64 generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, kCharacters.size() - 1);
    std::string name = "kn-test-";
    for (int i = 0; i < 8; ++i) {
        name += kCharacters[pick(generator)];
    }
    return name;
}

} // namespace

// create_directory makes the folder only when no file has the name, so two test programs running at
// once never share one.
TempFolder::TempFolder() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = base / randomName();
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
        if (error) {
            break;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken the write bit away to provoke an error.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

} // namespace kn::testing
