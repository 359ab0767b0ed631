#pragma once
// The ears of the scene: a global volume and pause for every source. The most recently enabled
// listener is the one in force; with none, sound plays at full volume.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    float GetVolume() const { return m_volume; }
    // 0..1, clamped.
    void SetVolume(float volume);
    bool GetPause() const { return m_pause; }
    // Pausing freezes every source where it is; lifting it carries on.
    void SetPause(bool pause);

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_volume = 1.0f;
    bool m_pause = false;
};

}  // namespace engine
