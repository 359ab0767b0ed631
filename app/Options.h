#pragma once
// The command line of `inkguard`: the game host's options, the content check, and the designer
// tools' options where the tools are built in (not in the browser).

#include <optional>
#include <string>

#include "host/HostOptions.h"
#if INKGUARD_TOOLS
#include "tools/ToolOptions.h"
#endif

namespace app {

struct Options {
    host::HostOptions game;
    std::string checkContent;
#if INKGUARD_TOOLS
    tools::ToolOptions tools;
#endif
};

// Parses argv; on --help or a bad flag prints and returns the exit status to end with.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
