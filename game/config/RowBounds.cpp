/*
 * Measures the numbers and list lengths of one level or role row against the limits in RowBounds
 * and returns the faults, each a key with a message. Both entry points make one Faults collector,
 * read the properties through its Value, pass the results to Within, Count or a check of their
 * own, and move the list out with Take. Keys that are skipped or hold another kind drop out at
 * Value. A fault in one key leaves the others still checked.
 */
#include "config/RowBounds.h"

#include "config/ConfigError.h"
#include "config/LevelConfig.h"
#include "config/RoleConfig.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace game {
namespace {

using B = RowBounds;

// Gathers the faults of one row in the order they are found. Within and Count return whether the
// value passed, so a caller can drop checks that make no sense after a failure.
class Faults {
public:
    explicit Faults(const SkipKey& skip) : m_skip(skip) {}

    // Reads one key; a key that is skipped or holds another kind (the kind checks report that)
    // is not bounded here.
    template <class Read>
    auto Value(std::string_view key, Read read) -> std::optional<decltype(read())> {
        // Asked before the read, so a skipped key gives no fault whatever it holds. An empty
        // SkipKey skips nothing.
        if (m_skip && m_skip(key)) return std::nullopt;
        try {
            // For an array this is a pointer into the record, null when the key is missing, so the
            // optional and the pointer both need a test.
            return read();
        } catch (const ConfigError&) {
            return std::nullopt;
        }
    }

    void Add(std::string_view key, std::string detail) {
        m_list.push_back({std::string(key), std::move(detail)});
    }

    // Each number within ±limit (and a number at all); `what` names its place for the message.
    bool Within(std::string_view key, std::string_view what, float v, float limit) {
        if (std::isfinite(v) && std::fabs(v) <= limit) return true;
        Add(key, fmt::format("{} ({}) is outside -{}..{}", what, v, limit, limit));
        return false;
    }

    // A false answer tells the caller to leave the entries alone, so an overlong list gives one
    // fault and not one per entry.
    bool Count(std::string_view key, size_t n, size_t max, std::string_view what) {
        if (n <= max) return true;
        Add(key, fmt::format("has {} {}; at most {} are allowed", n, what, max));
        return false;
    }

    std::vector<BoundFault> Take() { return std::move(m_list); }

private:
    // Held by reference: the caller's function must outlive this object.
    const SkipKey& m_skip;
    std::vector<BoundFault> m_list;
};

std::string Entry(size_t k) {
    return fmt::format("entry [{}]", k);
}
std::string Entry(size_t k, size_t j) {
    return fmt::format("entry [{}][{}]", k, j);
}

// The first `n` numbers of an array as stage coordinates.
void StagePoint(Faults& f, std::string_view key, const FloatArray& a, size_t n, std::string_view where) {
    // A shorter array is read only as far as it goes. The index is appended to `where`: "entry "
    // gives entry [0], and "entry [4]" gives entry [4][0].
    for (size_t j = 0; j < std::min(n, a.size()); ++j)
        f.Within(key, fmt::format("{}[{}]", where, j), a[j], B::kStageExtent);
}

void Rows(Faults& f, std::string_view key, const FloatArray2* rows, size_t max,
          const std::function<void(const FloatArray&, size_t)>& each) {
    // A null list, from a missing key, passes without a fault; one over the limit gets the count
    // fault alone.
    if (!rows || !f.Count(key, rows->size(), max, "entries")) return;
    for (size_t k = 0; k < rows->size(); ++k) each((*rows)[k], k);
}

void CheckNpcArrays(Faults& f, const LevelConfig& level) {
    if (auto npcs = f.Value("npcs", [&] { return level.Npcs(); }); npcs && *npcs)
        f.Count("npcs", (*npcs)->size(), B::kMaxNpcs, "characters");
    if (auto rows = f.Value("npcPositions", [&] { return level.NpcPositions(); }))
        Rows(f, "npcPositions", *rows, B::kMaxNpcs, [&](const FloatArray& p, size_t k) {
            for (size_t j = 0; j < std::min<size_t>(3, p.size()); ++j)
                f.Within("npcPositions", Entry(k, j), p[j], B::kStageExtent);
        });
    if (auto rows = f.Value("npcRotations", [&] { return level.NpcRotations(); }))
        Rows(f, "npcRotations", *rows, B::kMaxNpcs, [&](const FloatArray& r, size_t k) {
            for (size_t j = 0; j < std::min<size_t>(3, r.size()); ++j)
                f.Within("npcRotations", Entry(k, j), r[j], B::kMaxAngle);
        });
    if (auto rows = f.Value("npcSclaes", [&] { return level.NpcSclaes(); }))
        Rows(f, "npcSclaes", *rows, B::kMaxNpcs, [&](const FloatArray& s, size_t k) {
            for (size_t j = 0; j < std::min<size_t>(3, s.size()); ++j) {
                const float a = std::fabs(s[j]);
                // Only the size counts, so -0.5 is judged as 0.5 is. NaN compares false with both
                // limits and would pass without the isfinite test.
                if (!std::isfinite(s[j]) || a < B::kMinScale || a > B::kMaxScale)
                    f.Add("npcSclaes",
                          fmt::format("{} ({}) is no scale: its size must be {} to {}, either sign",
                                      Entry(k, j), s[j], B::kMinScale, B::kMaxScale));
            }
        });
}

void CheckCourse(Faults& f, std::string_view key, const FloatArray2* course) {
    // A leg: a direction (x, y) and its time in seconds.
    Rows(f, key, course, B::kMaxRows, [&](const FloatArray& leg, size_t k) {
        StagePoint(f, key, leg, 2, Entry(k));
        // A leg with no third number has no time to bound. Within does not serve here, since its
        // limit holds on both sides of 0 and a negative time is a fault.
        if (leg.size() > 2 && !(std::isfinite(leg[2]) && leg[2] >= 0.0f && leg[2] <= B::kMaxSeconds))
            f.Add(key, fmt::format("{} ({}) is no time: a leg lasts 0 to {} seconds", Entry(k, 2), leg[2],
                                   B::kMaxSeconds));
    });
}

void CheckHint(Faults& f, const LevelConfig& level) {
    if (auto pos = f.Value("helpPos", [&] { return level.HelpPos(); }); pos && *pos) {
        StagePoint(f, "helpPos", **pos, 2, "entry ");
        if ((*pos)->size() > 2) f.Within("helpPos", "entry [2]", (**pos)[2], B::kMaxAngle);
    }
    auto path = f.Value("helpPath", [&] { return level.HelpPath(); });
    if (!path || !*path || !f.Count("helpPath", (*path)->size(), B::kMaxRows, "points")) return;
    const FloatArray2& corners = **path;
    // Within stands before `placed` in the && below so that it runs for every number; the other
    // way round, reporting would stop after the first fault.
    bool placed = true;
    for (size_t k = 0; k < corners.size(); ++k)
        for (size_t j = 0; j < std::min<size_t>(2, corners[k].size()); ++j)
            placed = f.Within("helpPath", Entry(k, j), corners[k][j], B::kStageExtent) && placed;
    // Legs are measured only when all corners are in range: a NaN corner would give a NaN length,
    // which the comparison below lets through.
    if (!placed) return;
    for (size_t k = 1; k < corners.size(); ++k) {
        if (corners[k - 1].size() < 2 || corners[k].size() < 2) continue;  // the shape checks say so
        const float leg = std::hypot(corners[k][0] - corners[k - 1][0], corners[k][1] - corners[k - 1][1]);
        if (leg > B::kMaxHintLeg)
            f.Add("helpPath",
                  fmt::format("the leg from entry [{}] to [{}] is {:.2f} units long; at most {} are "
                              "allowed",
                              k - 1, k, leg, B::kMaxHintLeg));
    }
}

void CheckTeaching(Faults& f, const LevelConfig& level) {
    auto pos = f.Value("teachingPos", [&] { return level.TeachingPos(); });
    // An absent, null or empty list is no fault here; a list of two numbers is a point without a
    // role id.
    if (!pos || !*pos || (*pos)->empty()) return;
    const FloatArray& a = **pos;
    StagePoint(f, "teachingPos", a, 2, "entry ");
    if (a.size() > 2) {
        // 1.9 drops to 1 and passes; 0.9 drops to 0 and is a fault. The upper limit of 2.0e9 lies
        // below the int32_t maximum of 2147483647, and a float holds it exactly.
        const float id = a[2];
        // The figure's role id is this number with its fraction dropped: it must fit an id.
        if (!std::isfinite(id) || std::trunc(id) < 1.0f || std::trunc(id) > 2.0e9f)
            f.Add("teachingPos", fmt::format("entry [2] ({}) is not a role id", id));
    }
}

}  // namespace

// Faults come in the order of the checks below, not in table order. A missing time reads as 0, so
// Has is what tells it from a written 0 and picks the message.
std::vector<BoundFault> LevelBoundFaults(const LevelConfig& level, const SkipKey& skip) {
    Faults f(skip);
    // Without a length the round would be won at once, without a stroke.
    if (auto time = f.Value("time", [&] { return level.Time(); }); time && !level.Has("time"))
        f.Add("time", fmt::format("the required key is missing: a level lasts {} to {} seconds", B::kMinTime,
                                  B::kMaxTime));
    else if (time && (*time < B::kMinTime || *time > B::kMaxTime))
        f.Add("time", fmt::format("{} is outside {}..{}: a level lasts {} to {} seconds", *time, B::kMinTime,
                                  B::kMaxTime, B::kMinTime, B::kMaxTime));
    if (auto reward = f.Value("reward", [&] { return level.Reward(); });
        reward && (*reward < 0 || *reward > B::kMaxReward))
        f.Add("reward",
              fmt::format("{} is outside 0..{}: a win pays no negative gold", *reward, B::kMaxReward));
    if (auto pos = f.Value("playerPos", [&] { return level.PlayerPos(); }); pos && *pos)
        StagePoint(f, "playerPos", **pos, 2, "entry ");
    CheckNpcArrays(f, level);
    if (auto balloons = f.Value("balloons", [&] { return level.Balloons(); }); balloons && *balloons)
        f.Count("balloons", (*balloons)->size(), B::kMaxNpcs, "entries");
    // value_or turns a skipped or mistyped key into a null course, which Rows passes over just as
    // it does a missing one.
    CheckCourse(f, "oneflyRotationsTime", f.Value("oneflyRotationsTime", [&] {
                                               return level.OneflyRotationsTime();
                                           }).value_or(nullptr));
    CheckCourse(f, "twoflyRotationsTime", f.Value("twoflyRotationsTime", [&] {
                                               return level.TwoflyRotationsTime();
                                           }).value_or(nullptr));
    CheckCourse(f, "threeflyRotationsTime", f.Value("threeflyRotationsTime", [&] {
                                                 return level.ThreeflyRotationsTime();
                                             }).value_or(nullptr));
    CheckCourse(f, "foureflyRotationsTime", f.Value("foureflyRotationsTime", [&] {
                                                 return level.FoureflyRotationsTime();
                                             }).value_or(nullptr));
    CheckTeaching(f, level);
    CheckHint(f, level);
    return f.Take();
}

// Missing numbers read as 0 and missing lists as null, so a role that leaves out these keys gets
// no faults for them.
std::vector<BoundFault> RoleBoundFaults(const RoleConfig& role, const SkipKey& skip) {
    Faults f(skip);
    if (auto mass = f.Value("haveRigidbody2D", [&] { return role.HaveRigidbody2D(); });
        mass && (*mass < 0 || *mass > B::kMaxMass))
        f.Add("haveRigidbody2D",
              fmt::format("{} is outside 0..{}: 0 no body, 1 a mass from the colliders, n a "
                          "mass of n",
                          *mass, B::kMaxMass));
    // One body serves the float keys. The key given must be the one the getter reads, since it
    // decides both the skip and the name in the fault.
    auto scalar = [&](std::string_view key, float (RoleConfig::*get)() const, float limit) {
        if (auto v = f.Value(key, [&] { return (role.*get)(); })) f.Within(key, "the value", *v, limit);
    };
    scalar("force", &RoleConfig::Force, B::kMaxForce);
    scalar("upForce", &RoleConfig::UpForce, B::kMaxForce);
    scalar("moveSpeed", &RoleConfig::MoveSpeed, B::kMaxSpeed);
    scalar("attackDis", &RoleConfig::AttackDis, B::kStageExtent);
    // The order of the && terms matters: Count needs a list that is there, and the loop runs only
    // when Count has passed it.
    if (auto times = f.Value("times", [&] { return role.Times(); });
        times && *times && f.Count("times", (*times)->size(), B::kMaxRows, "steps"))
        for (size_t k = 0; k < (*times)->size(); ++k)
            f.Within("times", Entry(k), (**times)[k], B::kMaxSeconds);
    if (auto moves = f.Value("moveXPositions", [&] { return role.MoveXPositions(); });
        moves && *moves && f.Count("moveXPositions", (*moves)->size(), B::kMaxRows, "entries"))
        for (size_t k = 0; k < (*moves)->size(); ++k)
            f.Within("moveXPositions", Entry(k), (**moves)[k], B::kStageExtent);
    return f.Take();
}

}  // namespace game
