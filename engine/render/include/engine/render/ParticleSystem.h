#pragma once
// Small bursts of flat particles (splinters, drops, sparks, confetti). Particles live in world
// space: moving the emitter does not drag the ones already out. Every random choice comes from
// the engine's Random, so a seeded run repeats exactly.
//
// Play() emits `burstCount` at once and then `rate` per second for `duration` (for ever when
// looping). A system that plays on awake restarts each time its object is shown again.

#include <glm/glm.hpp>

#include <vector>

#include "engine/render/Drawable.h"

namespace engine {

enum class EmitShape { Point, Circle, Cone, Box };
enum class ParticleLook { Circle, Square };

struct ParticleSettings {
    int burstCount = 12;
    float rate = 0.0f;      // particles per second after the burst
    float duration = 1.0f;  // seconds of emission
    bool loop = false;
    bool playOnAwake = true;
    int maxParticles = 200;
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 2.0f;
    float gravity = 9.81f;                      // world units/s^2, downwards
    float drag = 0.0f;                          // fraction of speed lost per second
    float sizeMin = 0.05f, sizeMax = 0.1f;      // diameter (side for squares), world units
    float endSizeFactor = 1.0f;                 // size at death relative to birth
    float endAlpha = 0.0f;                      // alpha factor at death (fade out)
    std::vector<Color> colors{Color::White()};  // each particle picks one
    EmitShape shape = EmitShape::Point;
    float shapeRadius = 0.1f;       // Circle
    glm::vec2 boxSize{0.2f, 0.2f};  // Box
    float direction = 90.0f;        // Cone: degrees, 90 is up (object's rotation added)
    float spread = 360.0f;          // Cone: full opening angle in degrees
    ParticleLook look = ParticleLook::Circle;
    float spinMax = 360.0f;  // Square: degrees/s, random in [-spinMax, spinMax]
};

class ParticleSystem : public Drawable {
public:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        Color color;
    };

    ParticleSettings& Settings() { return m_settings; }
    const ParticleSettings& Settings() const { return m_settings; }
    void SetSettings(ParticleSettings settings) { m_settings = std::move(settings); }

    // Restarts: clears what is out, emits the burst, runs emission from time 0.
    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    void Clear() { m_particles.clear(); }
    // Emitting, or particles still alive.
    bool IsPlaying() const { return m_emitting || !m_particles.empty(); }
    bool IsEmitting() const { return m_emitting; }
    size_t GetParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& GetParticles() const { return m_particles; }

    // Advances by dt seconds (the engine calls it every frame with the frame time).
    void Simulate(float dt);
    void Emit(int count);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Painter& painter) override;

private:
    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    std::vector<glm::vec2> m_quad;  // scratch
    bool m_emitting = false;
    float m_emitTime = 0.0f;
    int m_rateEmitted = 0;  // emitted by rate since Play (the burst not counted)
};

}  // namespace engine
