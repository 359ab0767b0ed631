#pragma once
// A tap sound for every button the player presses, on any screen: put on the persistent
// interface root. Through the audio manager, so the sound switch silences it (the switch's own
// tap included, once it has muted).

#include "engine/core/Component.h"
#include "engine/core/Connection.h"

namespace engine {
class Button;
}

namespace game {

class TapSounds : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    void OnButtonClicked(engine::Button& button);

private:
    engine::ScopedConnection m_buttonClicked;
};

}  // namespace game
