#pragma once
// Showing, hiding and labelling a screen's widgets through their handles; a widget that is gone
// is left alone.

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

inline void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(shown);
}

inline void SetLabel(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace game
