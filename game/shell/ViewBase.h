#pragma once
// Base of every screen. Views are components on direct children of the UI canvas; they exist
// from the start and are only shown and hidden. The engine's moments are the view hooks: Start
// is the first-frame hook, Update the per-frame hook, OnDisable the disable hook (which hides
// the view's own object), OnDestroy the destroy hook.

#include <memory>

#include "engine/core/Component.h"
#include "shell/ViewDataBase.h"

namespace game {

class ViewBase : public engine::Component {
public:
    // Takes the data for this showing. A view keeps it only when it is of its own kind.
    virtual void ShowView(std::shared_ptr<ViewDataBase> data) { (void)data; }

    void OnDisable() override;
};

}  // namespace game
