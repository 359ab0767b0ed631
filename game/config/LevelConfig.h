#pragma once
// One level of the Level table. Every property reads its key on each access.

#include "config/ConfigDataBase.h"
#include "config/RecordSchema.h"

#include <span>
#include <string>

namespace game {

class LevelConfig : public ConfigDataBase {
public:
    static constexpr std::string_view kKindName = "LevelConfig";
    std::string_view KindName() const override { return kKindName; }

    int32_t Time() const { return Get<int32_t>("time"); }
    const std::string* Background() const { return Get<std::string>("background"); }
    const FloatArray* PlayerPos() const { return Get<FloatArray>("playerPos"); }
    const IntArray* Npcs() const { return Get<IntArray>("npcs"); }
    const FloatArray2* NpcPositions() const { return Get<FloatArray2>("npcPositions"); }
    const FloatArray2* NpcRotations() const { return Get<FloatArray2>("npcRotations"); }
    const FloatArray2* NpcSclaes() const { return Get<FloatArray2>("npcSclaes"); }
    const IntArray* Balloons() const { return Get<IntArray>("balloons"); }
    const FloatArray2* OneflyRotationsTime() const { return Get<FloatArray2>("oneflyRotationsTime"); }
    const FloatArray2* TwoflyRotationsTime() const { return Get<FloatArray2>("twoflyRotationsTime"); }
    const FloatArray2* ThreeflyRotationsTime() const { return Get<FloatArray2>("threeflyRotationsTime"); }
    const FloatArray2* FoureflyRotationsTime() const { return Get<FloatArray2>("foureflyRotationsTime"); }
    const FloatArray* TeachingPos() const { return Get<FloatArray>("teachingPos"); }
    const FloatArray* HelpPos() const { return Get<FloatArray>("helpPos"); }
    // The drawing hint's corners, [x, y] each, in the frame that "helpPos" places and turns.
    const FloatArray2* HelpPath() const { return Get<FloatArray2>("helpPath"); }
    // 1: the level opens with its whole hint stroke rather than a nudge (it teaches a new
    // threat). Absent or 0 on most levels.
    int32_t HelpWhole() const { return Has("helpWhole") ? Get<int32_t>("helpWhole") : 0; }
    int32_t Reward() const { return Get<int32_t>("reward"); }
    int32_t Additional() const { return Get<int32_t>("additional"); }
    int32_t SkinRecommendation() const { return Get<int32_t>("skinRecommendation"); }
    int32_t Advertisements() const { return Get<int32_t>("advertisements"); }
    // The strokes of the level's bundled solution: a win with no more earns three stars.
    int32_t Par() const { return Get<int32_t>("par"); }

    // Every key above with its kind, in table order.
    static std::span<const RecordKey> Schema();
};

}  // namespace game
