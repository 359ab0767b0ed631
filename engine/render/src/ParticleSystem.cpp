/*
 * Emits, moves and draws short-lived particles in world space: each takes the object's place and
 * turn when it is emitted and does not follow it afterwards. Play clears the old run and fires the
 * burst, Simulate ages and moves what is there and then emits what the rate has made due, and Draw
 * works out size and alpha from age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Awake() {
    // A negative maximum is raised to zero first, as the cast would turn it into a huge size.
    m_particles.reserve(static_cast<size_t>(std::max(0, m_settings.maxParticles)));
    m_quad.reserve(4);
}

void ParticleSystem::OnEnable() {
    if (m_settings.playOnAwake) Play();
}

// Stop alone lets live particles finish, so they are cleared as well.
void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    Simulate(GetEngine().GetTime().deltaTime);
}

void ParticleSystem::Play() {
    Clear();
    // Reserved again because the settings may ask for more than they did on waking.
    m_particles.reserve(static_cast<size_t>(std::max(0, m_settings.maxParticles)));
    m_emitting = true;
    m_emitTime = 0.0f;
    m_rateEmitted = 0;
    Emit(m_settings.burstCount);
}

void ParticleSystem::Stop() {
    m_emitting = false;
}

// Particles beyond maxParticles are silently dropped. The numbers come from the engine's own
// Random, so changing the count or order of draws here shifts what later users of it get.
void ParticleSystem::Emit(int count) {
    const ParticleSettings& s = m_settings;
    Random& rnd = GetEngine().GetRandom();
    const Transform& t = GetTransform();
    const glm::vec3 origin = t.GetPosition();
    const float turn = t.GetEulerAngles().z;
    const float turnRad = glm::radians(turn);
    const float c = std::cos(turnRad), sn = std::sin(turnRad);
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < s.maxParticles; ++i) {
        glm::vec2 local{0.0f};
        switch (s.shape) {
            case EmitShape::Point:
            case EmitShape::Cone:
                break;
            case EmitShape::Circle: {
                const float a = glm::radians(rnd.Range(0.0f, 360.0f));
                // The square root spreads particles evenly over the disc: a draw of 0.25 lands at
                // half the radius, which encloses a quarter of the area.
                const float r = s.shapeRadius * std::sqrt(rnd.Value());
                local = {r * std::cos(a), r * std::sin(a)};
                break;
            }
            case EmitShape::Box:
                local = {rnd.Range(-0.5f, 0.5f) * s.boxSize.x, rnd.Range(-0.5f, 0.5f) * s.boxSize.y};
                break;
        }
        // The spread is the full angle, centred on the direction: 30 means up to 15 degrees either
        // way.
        const float angle = glm::radians(s.direction + turn + rnd.Range(-0.5f, 0.5f) * s.spread);
        const float speed = rnd.Range(s.speedMin, s.speedMax);
        Particle p;
        p.position = glm::vec2(origin) + glm::vec2{local.x * c - local.y * sn, local.x * sn + local.y * c};
        p.velocity = speed * glm::vec2{std::cos(angle), std::sin(angle)};
        p.age = 0.0f;
        // Kept above zero because Draw divides by it.
        p.lifetime = std::max(1e-3f, rnd.Range(s.lifetimeMin, s.lifetimeMax));
        p.size = rnd.Range(s.sizeMin, s.sizeMax);
        p.rotation = rnd.Range(0.0f, 360.0f);
        p.spin = rnd.Range(-s.spinMax, s.spinMax);
        p.color = s.colors.empty()
                      ? Color::White()
                      : s.colors[static_cast<size_t>(rnd.Range(0, static_cast<int>(s.colors.size())))];
        m_particles.push_back(p);
    }
}

// Emission comes last, so new particles are first drawn at age zero where they started.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    const ParticleSettings& s = m_settings;
    for (Particle& p : m_particles) p.age += dt;
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // Drag 2 over 0.1 s keeps 0.8 of the speed; the floor at zero makes a long step stop a
    // particle rather than reverse it.
    const float keep = std::max(0.0f, 1.0f - s.drag * dt);
    for (Particle& p : m_particles) {
        p.velocity.y -= s.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    if (!m_emitting) return;
    m_emitTime += dt;
    if (s.rate > 0.0f) {
        // Count from the start so rounding in the steps never adds or loses a particle.
        const float active = s.loop ? m_emitTime : std::min(m_emitTime, s.duration);
        // The small addition lets a product such as 2.9999 count as 3.
        const int due = static_cast<int>(std::floor(s.rate * active + 1e-3f));
        if (due > m_rateEmitted) {
            Emit(due - m_rateEmitted);
            // Particles dropped at the maximum count as emitted too, so they are not made up
            // later.
            m_rateEmitted = due;
        }
    }
    // Checked after emitting, so the last step still gives what was due up to the duration.
    if (!s.loop && m_emitTime >= s.duration) m_emitting = false;
}

void ParticleSystem::Draw(Painter& painter) {
    const ParticleSettings& s = m_settings;
    for (const Particle& p : m_particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = p.size * (1.0f + (s.endSizeFactor - 1.0f) * t);
        const Color color = p.color.WithAlpha(p.color.a * (1.0f + (s.endAlpha - 1.0f) * t));
        if (s.look == ParticleLook::Circle) {
            painter.FillCircle(p.position, size * 0.5f, color);
            continue;
        }
        const float a = glm::radians(p.rotation);
        // Half an edge, and v is the same turned a quarter, so the square's side is the full size.
        const glm::vec2 u = 0.5f * size * glm::vec2{std::cos(a), std::sin(a)};
        const glm::vec2 v{-u.y, u.x};
        m_quad.assign({p.position - u - v, p.position + u - v, p.position + u + v, p.position - u + v});
        painter.FillPolygon(m_quad, color);
    }
}

}  // namespace engine
