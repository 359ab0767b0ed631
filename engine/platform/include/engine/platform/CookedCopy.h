#pragma once
// A JSON resource cooked at build time into nlohmann's CBOR, which loads several times faster
// than the text. The text stays the source of truth: a cooked file carries the length and a
// stamp of the text it was made from, and is used only while the text still matches it, so a
// designer's edit is never shadowed by a stale copy.
//
// Cooked files live in cooked/ beside the assets folder, at the resource's relative path with
// ".cbor" added: build/assets/Resources/Scenes/Game.json -> build/cooked/Resources/Scenes/Game.json.cbor.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CookedCopy {
public:
    // A stamp of the text's bytes, the same on every platform and compiler.
    static uint64_t Stamp(std::string_view text);

    // The cooked file's bytes: a header naming the text (length and stamp), then `cbor`.
    static std::string Wrap(std::string_view text, std::string_view cbor);

    // The CBOR inside `file` when its header matches `text`; empty otherwise.
    static std::optional<std::string_view> Payload(std::string_view file, std::string_view text);

    // The cooked folder for an assets folder: cooked/ beside it.
    static std::filesystem::path FolderFor(const std::filesystem::path& assetsDir);

    // Reads the cooked copy of `textFile` (a file under `assetsDir`) and returns its CBOR when it
    // is there and current for `text`; empty (and silent) otherwise.
    static std::optional<std::string> Read(const std::filesystem::path& assetsDir,
                                           const std::filesystem::path& textFile, std::string_view text);
};

}  // namespace engine
