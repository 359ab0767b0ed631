#pragma once
// The crying substitute of the rain death: its tears start at its eyes and the top of its head.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class HeroCry : public engine::Component {
public:
    // Three effects of 1.6 s: "Lcry" and "Rcry" under the eyes, "ds" over the head.
    void PlayLuoLei();

    engine::Ref<engine::GameObject> LeyeObj;
    engine::Ref<engine::GameObject> ReyeObj;
    engine::Ref<engine::GameObject> TopObj;
};

}  // namespace game
