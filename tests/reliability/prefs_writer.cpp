// The subject of the kill test: saves an ever-growing value through the real preferences and
// prints each value once its write has returned, until it is killed.
//   prefs_writer write DIR    writes SV_Gold = 1, 2, 3, ... to DIR/prefs.txt
//   prefs_writer check DIR    loads DIR/prefs.txt; prints "clean N" (N = SV_Gold) or "damaged"
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_writer write|check DIR\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "check") {
        engine::LogCapture quiet;
        engine::Preferences prefs(argv[2]);
        if (prefs.GetLoadOutcome() != engine::Preferences::LoadOutcome::Clean) {
            std::printf("damaged %s\n", prefs.LoadProblem().c_str());
            return 1;
        }
        std::printf("clean %d\n", prefs.GetInt("SV_Gold", 0));
        return 0;
    }
    if (mode != "write") return 2;
    engine::Preferences prefs(argv[2]);
    for (int i = prefs.GetInt("SV_Gold", 0) + 1;; ++i) {
        prefs.SetInt("SV_Gold", i);
        prefs.SetInt("SV_Level", i % 40 + 1);
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
