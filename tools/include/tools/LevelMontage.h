#pragma once
// `inkguard --montage FILE`: one picture of every level (or of --levels A-B) as the player first
// sees it: the level set up, its hint showing, nothing drawn yet. Each level's frame comes from a
// headless run of this executable of its own (runs side by side); the frames are laid out in a
// grid with their numbers under them.

#include "host/HostOptions.h"
#include "tools/ToolOptions.h"

namespace tools {

// 0 when the picture is written; 1 when a level's run or the writing failed; 2 for a bad range or
// unreadable tables.
int WriteLevelMontage(const host::HostOptions& run, const ToolOptions& options);

}  // namespace tools
