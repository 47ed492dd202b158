#pragma once

#include <filesystem>
#include <list>
#include <optional>
#include <string>

struct zip;

namespace kn {

// An .xlsx package (a zip archive) opened for changing its parts in place. Changes reach the
// file on commit(); a package dropped without commit leaves the file as it was. Errors in reading
// give the reason only ("it has no part ..."): the caller knows which file the user knows it by.
class XlsxPackage {
public:
    explicit XlsxPackage(const std::filesystem::path& path); // throws ExportError
    ~XlsxPackage();
    XlsxPackage(const XlsxPackage&) = delete;
    XlsxPackage& operator=(const XlsxPackage&) = delete;

    std::optional<std::string> read(const std::string& part) const;
    std::string readRequired(const std::string& part) const; // throws ExportError when missing
    void write(const std::string& part, std::string bytes);
    void remove(const std::string& part);
    void commit();

private:
    [[noreturn]] void fail(const std::string& what) const;

    std::filesystem::path path_;
    zip* archive_ = nullptr;
    std::list<std::string> pending_; // the archive reads new parts from these at commit
};

// Reads every part of a finished package and checks that it is whole: each part as long as its
// entry says, with a matching checksum, and each XML part ending with its root's closing tag.
// Throws ExportError with the reason ("its part ... is cut short").
void checkPackageComplete(const std::filesystem::path& path);

} // namespace kn
