/*
 * Reads version numbers stored in a .knversion section of a 64-bit ELF executable. It reads the
 * ELF header, then every section header, then each section's name from the section-name string
 * table. A failed read, a file that is not 64-bit ELF, or no such section of at least
 * sizeof(VersionNumbers) bytes gives nothing. runningProgramVersion applies it to the running
 * program through /proc/self/exe.
 */
#include "platform/file_version.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <vector>

namespace kn {

namespace {

// Reads sizeof(T) raw bytes at an absolute offset, and returns false when the stream fails, for
// example when it reads past the end of the file.
template <typename T> bool readAt(std::ifstream& in, std::uint64_t offset, T& out) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(&out), sizeof out);
    return static_cast<bool>(in);
}

} // namespace

std::optional<VersionNumbers> fileVersionNumbers(const std::filesystem::path& executable) {
    std::ifstream in(executable, std::ios::binary);
    Elf64_Ehdr header{};
    if (!in || !readAt(in, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shstrndx == SHN_UNDEF ||
        header.e_shentsize != sizeof(Elf64_Shdr)) {
        return std::nullopt;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!readAt(in, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) {
            return std::nullopt;
        }
    }
    if (header.e_shstrndx >= sections.size()) {
        return std::nullopt;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    constexpr std::string_view kWanted = ".knversion";
    for (const Elf64_Shdr& section : sections) {
        // The array is one byte longer than the wanted name so that the check below can require
        // the name to end there, which refuses a name such as ".knversionx".
        std::array<char, kWanted.size() + 1> name{};
        if (section.sh_name >= names.sh_size || !readAt(in, names.sh_offset + section.sh_name, name)) {
            continue;
        }
        if (std::string_view(name.data(), kWanted.size()) == kWanted && name[kWanted.size()] == '\0' &&
            section.sh_size >= sizeof(VersionNumbers)) {
            VersionNumbers numbers{};
            if (readAt(in, section.sh_offset, numbers)) {
                return numbers; // stored little-endian, the byte order of every machine we build for
            }
        }
    }
    return std::nullopt;
}

std::optional<VersionNumbers> runningProgramVersion() {
    return fileVersionNumbers("/proc/self/exe");
}

} // namespace kn
