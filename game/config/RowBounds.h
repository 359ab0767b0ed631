#pragma once
// The ranges a level or role row's numbers must keep where they set a size, a count, a position
// or a time. A value outside them could crash the set-up, hang it, or make a level that never
// ends; the content checker reports each fault and the game refuses the level with the same
// words rather than build it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LevelConfig;
class RoleConfig;

struct RowBounds {
    static constexpr float kStageExtent = 100.0f;  // |x|, |y|, |z| of any stage position
    static constexpr int32_t kMinTime = 1;         // a level's clock, seconds
    static constexpr int32_t kMaxTime = 120;
    static constexpr size_t kMaxNpcs = 64;
    static constexpr size_t kMaxRows = 64;     // course legs, hint corners, animation steps
    static constexpr float kMinScale = 0.01f;  // |scale| along each axis
    static constexpr float kMaxScale = 100.0f;
    static constexpr float kMaxAngle = 3600.0f;   // degrees
    static constexpr float kMaxSeconds = 600.0f;  // a step or a course leg
    static constexpr float kMaxHintLeg = 20.0f;   // a drawing hint's leg: a few screens at most
    static constexpr int32_t kMaxReward = 1000000;
    static constexpr int32_t kMaxMass = 10000;
    static constexpr float kMaxForce = 1.0e6f;
    static constexpr float kMaxSpeed = 100.0f;
};

struct BoundFault {
    std::string key;
    std::string detail;
};

// Keys the caller has already found faulty (a wrong kind, say) and that are not read again.
using SkipKey = std::function<bool(std::string_view key)>;

std::vector<BoundFault> LevelBoundFaults(const LevelConfig& level, const SkipKey& skip = {});
std::vector<BoundFault> RoleBoundFaults(const RoleConfig& role, const SkipKey& skip = {});

}  // namespace game
