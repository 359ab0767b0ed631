#pragma once
// The hero's face for what is coming: while the round runs and something is on its way to him
// (a body or a character moving toward the hero, near enough and fast enough to matter), he
// plays the worried state of his template; once nothing has come at him for a moment, he stands
// easy again. The win and the deaths are the level's to show: the mood only switches between
// standing and worried, and never while another state plays.
//
// Put on the hero's template beside Hero. Drawn lines, scenery and the hero's own parts are
// never threats.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace game {

class HeroMood : public engine::Component {
public:
    static constexpr const char* kWorried = "Worried";
    static constexpr const char* kStand = "Stand";
    // World units from the hero within which a threat is seen.
    static constexpr float kSeeingDistance = 2.6f;
    // Metres a second a threat must move at, and how straight at the hero (cosine of the angle).
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kHeadingCos = 0.6f;
    // Looking around: this often; staying worried this long after the last threat was seen.
    static constexpr float kLookEvery = 0.1f;
    static constexpr float kCalmAfter = 0.5f;

    void Update() override;

    bool IsWorried() const { return m_worried; }

private:
    // `interval`: seconds since the last look.
    bool SeesAThreat(float interval);
    void SetWorried(bool worried);

    struct Seen {
        int id = 0;
        glm::vec2 position{0.0f};
    };
    std::vector<Seen> m_lastSeen;  // characters without a body: where they were at the last look
    std::vector<Seen> m_scratch;
    float m_sinceLook = 0.0f;
    float m_sinceThreat = 1.0e9f;
    bool m_worried = false;
};

}  // namespace game
