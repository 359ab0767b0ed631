#include "shell/ViewBase.h"

#include "engine/core/GameObject.h"

namespace game {

// Hiding an object that is hidden already, or being hidden, changes nothing.
void ViewBase::OnDisable() {
    GetGameObject().SetActive(false);
}

}  // namespace game
