/*
 * Pairs the keys of a level row with the kind each is to be written in, so that a check can walk
 * them without knowing the level's properties.
 */
#include "config/LevelConfig.h"

#include <array>

namespace game {

std::span<const RecordKey> LevelConfig::Schema() {
    static constexpr ValueKind kInt{ElementKind::Int, 0};
    static constexpr ValueKind kString{ElementKind::String, 0};
    static constexpr ValueKind kFloats{ElementKind::Float, 1};
    static constexpr ValueKind kInts{ElementKind::Int, 1};
    static constexpr ValueKind kFloats2{ElementKind::Float, 2};
    // The count must follow the list: one too low does not compile, one too high leaves a blank
    // key at the end. Spellings such as npcSclaes must stay, since keys compare exactly.
    static constexpr std::array<RecordKey, 22> kKeys{{
        {"id", kInt},
        {"time", kInt},
        {"background", kString},
        {"playerPos", kFloats},
        {"npcs", kInts},
        {"npcPositions", kFloats2},
        {"npcRotations", kFloats2},
        {"npcSclaes", kFloats2},
        {"balloons", kInts},
        {"oneflyRotationsTime", kFloats2},
        {"twoflyRotationsTime", kFloats2},
        {"threeflyRotationsTime", kFloats2},
        {"foureflyRotationsTime", kFloats2},
        {"teachingPos", kFloats},
        {"helpPos", kFloats},
        {"helpPath", kFloats2},
        {"helpWhole", kInt},
        {"reward", kInt},
        {"additional", kInt},
        {"skinRecommendation", kInt},
        {"advertisements", kInt},
        {"par", kInt},
    }};
    return kKeys;
}

}  // namespace game
