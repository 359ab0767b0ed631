/*
 * Checks from its headers whether a file could be a shared library for this process, without
 * loading it. CheckLibraryFile rules out missing, empty and non-ELF files, then compares class and
 * byte order with those of the running process. Only then does it pick the 32-bit or 64-bit header
 * layout for CheckHeaders, which checks type and machine and works out how long the file must be.
 * The answer is an empty string for a file that passes, or a phrase that reads on after the file's
 * name.
 */
#include "engine/platform/LibraryFile.h"

#include <elf.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// The kind of ELF file this process is (class, byte order, machine): what a library it loads
// must be too.
struct ElfKind {
    unsigned char elfClass = 0;
    unsigned char data = 0;
    uint16_t machine = 0;
};

ElfKind OwnKind() {
    ElfKind kind;
    kind.elfClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
    kind.data = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    std::ifstream self("/proc/self/exe", std::ios::binary);
    // The 64-bit layout serves both classes here, since e_machine sits at the same offset in each.
    // If the read fails, machine stays 0, and libraries that name a real machine are refused.
    Elf64_Ehdr header{};
    if (self.read(reinterpret_cast<char*>(&header), sizeof header)) kind.machine = header.e_machine;
    return kind;
}

template <class Ehdr, class Phdr, class Shdr>
std::string CheckHeaders(std::ifstream& in, uint64_t size) {
    Ehdr header{};
    // The caller has already read the identification bytes, which are part of this header, so
    // reading starts over.
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || size < sizeof header)
        return fmt::format("is cut short: {} bytes, less than an ELF header", size);
    if (header.e_type != ET_DYN) return "is not a shared library (an ELF file of another type)";
    if (header.e_machine != OwnKind().machine) return "is a library for another kind of machine";
    // The end of every part the headers name: the program header table, each loaded segment,
    // the section header table.
    uint64_t promised = sizeof header;
    // Widened to 64 bits before multiplying. An offset of 64 with 9 entries of 56 bytes ends at
    // 568.
    const uint64_t phTable = uint64_t{header.e_phoff} + uint64_t{header.e_phnum} * header.e_phentsize;
    promised = std::max(promised, phTable);
    // An offset of 0 means there is no section table, as in some stripped libraries, and it adds
    // nothing to the length.
    if (header.e_shoff != 0)
        promised =
            std::max(promised, uint64_t{header.e_shoff} + uint64_t{header.e_shnum} * header.e_shentsize);
    // The table is read below straight into an array of Phdr, which is right only if the entry
    // size matches.
    if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == 0)
        return "is not a loadable library (no program headers)";
    // When the table itself runs past the end there is nothing to read, and the length test below
    // reports the cut.
    if (phTable <= size) {
        std::vector<Phdr> segments(header.e_phnum);
        in.seekg(static_cast<std::streamoff>(header.e_phoff));
        if (!in.read(reinterpret_cast<char*>(segments.data()),
                     static_cast<std::streamsize>(segments.size() * sizeof(Phdr))))
            return "cannot be read";
        for (const Phdr& s : segments)
            if (s.p_type == PT_LOAD)
                promised = std::max(promised, uint64_t{s.p_offset} + uint64_t{s.p_filesz});
    }
    // A segment at 4096 with 1280 bytes promises 5376, so a file of 5000 is cut short. Extra bytes
    // at the end are accepted.
    if (promised > size)
        return fmt::format("is cut short: {} bytes of the {} its headers promise", size, promised);
    return {};
}

}  // namespace

std::string CheckLibraryFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return ec ? "cannot be read: " + ec.message() : "is not a file";
    const uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (size == 0) return "is empty";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be opened";
    unsigned char ident[EI_NIDENT] = {};
    // These first bytes are laid out alike in both classes, so they can be read before the class
    // is known.
    if (!in.read(reinterpret_cast<char*>(ident), sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0)
        return "is not a library (no ELF header)";
    const ElfKind own = OwnKind();
    if (ident[EI_CLASS] != own.elfClass || ident[EI_DATA] != own.data)
        return "is a library for another kind of machine";
    if (own.elfClass == ELFCLASS64) return CheckHeaders<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(in, size);
    return CheckHeaders<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(in, size);
}

}  // namespace engine
