/*
 * Walks the log folder depth first and lists every day log file below it, with the date read from
 * its name. listFolder reads one folder into sorted lists of files and sub-folders. LogFolderWalk
 * recurses through the sub-folders and records a folder it cannot list as an entry with an empty
 * file name. Folders are tracked by file identity, so links cannot make the walk loop or repeat a
 * folder.
 */
#include "reporter/logstore/day_file_walk.h"

#include "platform/file_identity.h"
#include "reporter/logstore/day_file_name.h"

#include <algorithm>
#include <set>

namespace kn {

namespace {

struct FolderListing {
    std::vector<std::filesystem::path> dayFiles;
    std::vector<std::filesystem::path> subfolders;
};

std::optional<FolderListing> listFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A folder that cannot be opened yields no listing; the caller records it as a folder that
    // could not be listed.
    if (error) {
        return std::nullopt;
    }
    FolderListing listing;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) {
            return std::nullopt;
        }
        // status() follows links; anything but a regular file (a pipe, a device) would block or fail.
        const auto status = it->status(error);
        if (std::filesystem::is_directory(status)) {
            listing.subfolders.push_back(it->path());
        } else if (std::filesystem::is_regular_file(status) && hasDayFileExtension(it->path())) {
            listing.dayFiles.push_back(it->path());
        }
    }
    // The loop can end with error set by its last increment; a listing that failed at any step is
    // dropped as a whole.
    if (error) {
        return std::nullopt;
    }
    // Paths sort as text, so "2004_10_1.tl" comes before "2004_2_1.tl".
    std::sort(listing.dayFiles.begin(), listing.dayFiles.end());
    std::sort(listing.subfolders.begin(), listing.subfolders.end());
    return listing;
}

class LogFolderWalk {
public:
    explicit LogFolderWalk(std::vector<LogFolderEntry>& entries) : entries_(entries) {}

    void walk(const std::filesystem::path& logFolder, const FolderListing& listing) {
        // The log folder is marked first, so a link back to it from below is not walked again. Its
        // own files are ignored; only its sub-folders are walked.
        markVisited(logFolder);
        walkSubfolders(listing);
    }

private:
    void walkSubfolders(const FolderListing& listing) {
        for (const std::filesystem::path& subfolder : listing.subfolders) {
            // Marking before listing stops a link loop at its second visit.
            if (!markVisited(subfolder)) {
                continue;
            }
            const auto subListing = listFolder(subfolder);
            if (!subListing) {
                // An empty file name and no date mark a sub-folder that could not be listed.
                entries_.push_back(LogFolderEntry{subfolder, {}, std::nullopt});
                continue;
            }
            for (const std::filesystem::path& file : subListing->dayFiles) {
                const std::string name = file.filename().string();
                // stem() drops the ".tl" extension before the name is parsed.
                entries_.push_back(LogFolderEntry{subfolder, name, parseDayFileDate(file.stem().string())});
            }
            walkSubfolders(*subListing);
        }
    }

    // False when the folder was seen before, through a link that leads back up the tree or twice to one
    // place.
    bool markVisited(const std::filesystem::path& folder) {
        const auto identity = fileIdentity(folder);
        // A folder whose identity cannot be read cannot be compared with others, so it is walked
        // anyway.
        return !identity || visited_.insert(*identity).second;
    }

    std::vector<LogFolderEntry>& entries_;
    std::set<FileIdentity> visited_;
};

} // namespace

std::vector<LogFolderEntry> walkLogFolder(const std::filesystem::path& logFolder) {
    std::vector<LogFolderEntry> entries;
    std::error_code error;
    // A missing log folder, or one whose existence cannot be checked, gives no entries rather than
    // an error entry.
    if (!std::filesystem::exists(logFolder, error)) {
        return entries;
    }
    const auto listing = listFolder(logFolder);
    if (!listing) {
        entries.push_back(LogFolderEntry{logFolder, {}, std::nullopt});
        return entries;
    }
    LogFolderWalk(entries).walk(logFolder, *listing);
    return entries;
}

} // namespace kn
