#pragma once
// Shows and closes the views under the UI canvas by name. The index is built once, at Init,
// from the canvas's direct children that carry a view; views are never created or destroyed here.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "shell/ManagerBase.h"
#include "shell/ViewBase.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class UIManager : public ManagerBase {
public:
    // Holds the canvas weakly: once its object is destroyed, nothing is indexed or found.
    explicit UIManager(engine::Transform* canvas);

    void Init() override;
    void Depose() override {}

    // Shows the view and hands it `data`; null when there is no view of that name.
    ViewBase* ShowView(std::string_view name, std::shared_ptr<ViewDataBase> data = nullptr);
    // Runs the view's disable hook, which hides it.
    void CloseView(std::string_view name);
    ViewBase* GetView(std::string_view name) const;
    size_t ViewCount() const { return m_viewbase.size(); }

    // The first camera on the canvas or its visible descendants, cached while it lives.
    engine::Camera* UIcamere();

private:
    engine::Transform* Canvas() const;

    engine::Ref<engine::GameObject> m_canvas;
    std::map<std::string, engine::Ref<ViewBase>, std::less<>> m_viewbase;
    engine::Ref<engine::Camera> m_uicamere;
};

}  // namespace game
