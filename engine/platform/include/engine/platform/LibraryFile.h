#pragma once
// Whether a file can be handed to the dynamic loader. dlopen maps what a library's headers
// promise, and the first touch of a page past the end of a file cut short (a half-copied
// install) kills the process with SIGBUS instead of failing the call; so the file is checked
// first: an ELF shared object of this machine's kind whose every byte its headers promise is
// there.

#include <filesystem>
#include <string>

namespace engine {

// Empty when the file looks whole; otherwise what is wrong with it, in words that follow its
// name ("is empty", "is cut short: ..."). Reads only the headers.
std::string CheckLibraryFile(const std::filesystem::path& file);

}  // namespace engine
