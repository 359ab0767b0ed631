// Whether a file may be handed to the dynamic loader: a whole ELF object of this machine's kind
// passes; empty, foreign and cut-short files are named for what is wrong with them. The whole
// library is the C library this program runs with.
#include "engine/platform/LibraryFile.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

// Asks the dynamic loader which file holds getpid, which lives in the C library, and reads that
// file whole. When the lookup gives no name the result is empty, and the size assertion in the
// test ends it before a maker sees the bytes.
std::vector<char> OwnBytes() {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&::getpid), &info) || !info.dli_fname) return {};
    std::ifstream in(info.dli_fname, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FileCase {
    const char* name;
    // The file's bytes made from the C library's.
    std::vector<char> (*make)(std::vector<char> own);
    // Compared as a prefix, so the check is free to add details after it.
    const char* fault;  // what the check says, or "" when it passes
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class LibraryFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(LibraryFileTest, NamesWhatIsWrong) {
    const std::vector<char> own = OwnBytes();
    // The makers below resize, index and cast without checks of their own, so the input has to be
    // longer than the largest header they touch.
    ASSERT_GT(own.size(), 4096u);
    engine::test::TempDir dir;
    const auto file = dir / "libsomething.so";
    const std::vector<char> bytes = GetParam().make(own);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // check opens the file.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string fault = engine::CheckLibraryFile(file);
    // The passing case needs its own comparison, since starts_with("") holds for any fault text.
    if (*GetParam().fault == '\0')
        EXPECT_EQ(fault, "");
    else
        EXPECT_TRUE(fault.starts_with(GetParam().fault)) << fault;
}

std::vector<char> Whole(std::vector<char> own) {
    return own;
}
std::vector<char> Empty(std::vector<char>) {
    return {};
}
std::vector<char> Text(std::vector<char>) {
    const std::string text = "#!/bin/sh\necho not a library\n";
    return {text.begin(), text.end()};
}
std::vector<char> HeaderCut(std::vector<char> own) {
    // Twenty bytes keep the 16 of identification plus e_type and e_machine at 2 each, so the file
    // still looks like ELF for this machine but its header stops midway.
    own.resize(20);
    return own;
}
std::vector<char> HeaderOnly(std::vector<char> own) {
    // The header is whole here, but the tables it points to lie past the end of the file.
    own.resize(sizeof(Elf64_Ehdr));
    return own;
}
std::vector<char> Half(std::vector<char> own) {
    own.resize(own.size() / 2);
    return own;
}
std::vector<char> OneByteShort(std::vector<char> own) {
    // The smallest possible cut: the check has to account for the file's last byte, not merely
    // find the headers readable.
    own.pop_back();
    return own;
}
std::vector<char> OtherClass(std::vector<char> own) {
    own[EI_CLASS] = own[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
    return own;
}
std::vector<char> OtherMachine(std::vector<char> own) {
    auto* header = reinterpret_cast<Elf64_Ehdr*>(own.data());
    // Gives a foreign machine on whatever host runs this: AArch64 becomes x86-64, anything else
    // becomes AArch64.
    header->e_machine = header->e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
    return own;
}
std::vector<char> Relocatable(std::vector<char> own) {
    // Only the type changes; the size and machine stay right, so nothing else can cause the
    // refusal.
    reinterpret_cast<Elf64_Ehdr*>(own.data())->e_type = ET_REL;
    return own;
}

// The case name becomes the test name's suffix, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, LibraryFileTest,
    ::testing::Values(FileCase{"Whole", &Whole, ""}, FileCase{"Empty", &Empty, "is empty"},
                      FileCase{"Text", &Text, "is not a library (no ELF header)"},
                      FileCase{"HeaderCut", &HeaderCut, "is cut short"},
                      FileCase{"HeaderOnly", &HeaderOnly, "is cut short"},
                      FileCase{"Half", &Half, "is cut short"},
                      FileCase{"OneByteShort", &OneByteShort, "is cut short"},
                      FileCase{"OtherClass", &OtherClass, "is a library for another kind of machine"},
                      FileCase{"OtherMachine", &OtherMachine, "is a library for another kind of machine"},
                      FileCase{"Relocatable", &Relocatable, "is not a shared library"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryFile, AMissingFileOrAFolderIsNotALibrary) {
    engine::test::TempDir dir;
    // Only the presence of a fault is required here, not its wording.
    EXPECT_FALSE(engine::CheckLibraryFile(dir / "none.so").empty());
    EXPECT_EQ(engine::CheckLibraryFile(dir.Path()), "is not a file");
}

}  // namespace
