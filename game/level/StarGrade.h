#pragma once
// The grade of a won round, one to three stars: three for a win with no more strokes than the
// level's par, two for a win with more, one for a win after the full hint was bought. A skipped
// level earns none: the skip is a way past a level, not a way through it.

namespace game {

struct StarGrade {
    static constexpr int kMax = 3;

    struct Win {
        int strokes = 0;          // finished strokes of the round (bodies, not taps)
        int par = 0;              // the level's par; 0 or less: no par, three stars are out of reach
        bool hintBought = false;  // the level's full hint was bought before the win
        bool skipped = false;     // the win came through the skip-level ad
    };

    static int Of(const Win& win);
};

}  // namespace game
