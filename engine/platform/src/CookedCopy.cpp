/*
 * Tells whether a prepared binary copy of a text file still matches that text, and hands over its
 * content if so. Wrap puts a header of magic, text length and text stamp before the payload, and
 * Payload checks those same three against the text at hand. Read finds the copy on disk, runs that
 * check and returns the bytes after the header. A missing, foreign or outdated copy gives nullopt,
 * with no reason told.
 */
#include "engine/platform/CookedCopy.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kMagic = "IGCOOK1\n";
constexpr size_t kHeaderSize = kMagic.size() + 2 * sizeof(uint64_t);

// Lowest byte first whatever the machine's byte order, so GetWord reads back the same number
// anywhere.
void PutWord(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Reads in[0] to in[7] unchecked: the caller must have at least eight bytes there.
uint64_t GetWord(std::string_view in) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    return v;
}

uint64_t Mix(uint64_t h, uint64_t word) {
    h ^= word;
    h *= 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
}

}  // namespace

uint64_t CookedCopy::Stamp(std::string_view text) {
    // Eight bytes a step: the stamp is taken on every load, so it must cost little beside the read.
    uint64_t h = 0xcbf29ce484222325ull ^ text.size();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) h = Mix(h, GetWord(text.substr(i, 8)));
    // The last 0 to 7 bytes, packed like GetWord: "abc" gives 0x636261. Zero bytes at the end
    // leave the tail unchanged, so the length in the seed is what tells "a" from "a" plus a NUL.
    uint64_t tail = 0;
    for (size_t k = 0; i + k < text.size(); ++k)
        tail |= static_cast<uint64_t>(static_cast<unsigned char>(text[i + k])) << (8 * k);
    return Mix(Mix(h, tail), 0x5bd1e995ull);
}

std::string CookedCopy::Wrap(std::string_view text, std::string_view cbor) {
    std::string out(kMagic);
    PutWord(out, text.size());
    PutWord(out, Stamp(text));
    out.append(cbor);
    return out;
}

// The result is a view into file and lives no longer than those bytes.
std::optional<std::string_view> CookedCopy::Payload(std::string_view file, std::string_view text) {
    // The size test comes first because both GetWord calls need the full 24-byte header; a header
    // with no payload is refused too.
    if (file.size() <= kHeaderSize || file.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    if (GetWord(file.substr(kMagic.size())) != text.size()) return std::nullopt;
    if (GetWord(file.substr(kMagic.size() + 8)) != Stamp(text)) return std::nullopt;
    return file.substr(kHeaderSize);
}

std::filesystem::path CookedCopy::FolderFor(const std::filesystem::path& assetsDir) {
    std::filesystem::path dir = assetsDir.lexically_normal();
    // A trailing slash leaves an empty last part: "game/assets/" first becomes "game/assets", so
    // both spellings give "game/cooked".
    if (dir.filename().empty()) dir = dir.parent_path();
    return dir.parent_path() / "cooked";
}

std::optional<std::string> CookedCopy::Read(const std::filesystem::path& assetsDir,
                                            const std::filesystem::path& textFile, std::string_view text) {
    const std::filesystem::path rel = textFile.lexically_relative(assetsDir);
    // A text outside assetsDir has no place in the cooked tree.
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    std::filesystem::path cooked = FolderFor(assetsDir) / rel;
    cooked += ".cbor";
    std::ifstream in(cooked, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    if (!Payload(bytes, text)) return std::nullopt;
    bytes.erase(0, kHeaderSize);
    return bytes;
}

}  // namespace engine
