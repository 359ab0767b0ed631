/*
 * Turns the JSON fields of a template into shell components. RegisterShellComponents gives the
 * registry one maker per type name; each maker names the fields it knows, adds its component to
 * the target object and returns it. Numbers are read and checked before the component is added,
 * while references are filled in by setter callbacks, which need the component to exist first. The
 * setters hold it through a Ref, so one that runs after the component is gone does nothing.
 */
#include "shell/ShellComponents.h"

#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/CameraAdjust.h"
#include "shell/LoadingView.h"
#include "shell/Main.h"
#include "shell/NoticeView.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Takes one argument more than the other makers, so it is registered through a lambda that
// supplies it.
engine::Component& MakeMain(engine::GameObject& target, const Json& fields, engine::TemplateContext& ctx,
                            const ManagerMaker& makeConfigManager) {
    ctx.ExpectOnly(fields, {"UIRoot", "UICanvas"});
    Main& main = target.AddComponent<Main>();
    // Main runs Globals.Init as it wakes and the maker is needed there, so it must be set before
    // that.
    main.MakeConfigManager = makeConfigManager;
    engine::Ref<Main> self(&main);
    ctx.ReadReference(fields, "UIRoot", [self](engine::GameObject* go) {
        if (Main* m = self.Get()) m->UIRoot = go;
    });
    ctx.ReadReference(fields, "UICanvas", [self](engine::GameObject* go) {
        if (Main* m = self.Get()) m->UICanvas = go;
    });
    return main;
}

engine::Component& MakeCameraAdjust(engine::GameObject& target, const Json& fields,
                                    engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"initOrthoSize", "initWidth", "initHeight"});
    // All three defaults pass the checks below, so a template may leave out every field.
    const float orthoSize = ctx.ReadFloat(fields, "initOrthoSize", 5.0f);
    const float width = ctx.ReadFloat(fields, "initWidth", 750.0f);
    const float height = ctx.ReadFloat(fields, "initHeight", 1664.0f);
    // Zero is reported like a negative size: 0 fails, 0.5 passes.
    if (orthoSize <= 0.0f) ctx.Fail("initOrthoSize", "must be positive");
    if (width <= 0.0f) ctx.Fail("initWidth", "must be positive");
    if (height <= 0.0f) ctx.Fail("initHeight", "must be positive");
    CameraAdjust& adjust = target.AddComponent<CameraAdjust>();
    adjust.initOrthoSize = orthoSize;
    adjust.initWidth = width;
    adjust.initHeight = height;
    return adjust;
}

engine::Component& MakeLoadingView(engine::GameObject& target, const Json& fields,
                                   engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"progressFill", "spinner"});
    LoadingView& view = target.AddComponent<LoadingView>();
    engine::Ref<LoadingView> self(&view);
    ctx.ReadReference(fields, "progressFill", [self](engine::GameObject* go) {
        if (LoadingView* v = self.Get()) v->progressFill = go;
    });
    ctx.ReadReference(fields, "spinner", [self](engine::GameObject* go) {
        if (LoadingView* v = self.Get()) v->spinner = go;
    });
    return view;
}

// Asks for components instead of plain objects, so each setter receives a Text or Button pointer
// it can store directly.
engine::Component& MakeNoticeView(engine::GameObject& target, const Json& fields,
                                  engine::TemplateContext& ctx) {
    ctx.ExpectOnly(fields, {"title", "message", "okBtn"});
    NoticeView& view = target.AddComponent<NoticeView>();
    engine::Ref<NoticeView> self(&view);
    ctx.ReadComponentReference<engine::Text>(fields, "title", [self](engine::Text* t) {
        if (NoticeView* v = self.Get()) v->title = t;
    });
    ctx.ReadComponentReference<engine::Text>(fields, "message", [self](engine::Text* t) {
        if (NoticeView* v = self.Get()) v->message = t;
    });
    ctx.ReadComponentReference<engine::Button>(fields, "okBtn", [self](engine::Button* b) {
        if (NoticeView* v = self.Get()) v->okBtn = b;
    });
    return view;
}

}  // namespace

void RegisterShellComponents(engine::ComponentRegistry& registry, ManagerMaker makeConfigManager) {
    // The lambda owns the maker, so it lasts as long as the registration and serves every Main
    // made from it. An empty maker is passed on unchanged.
    registry.Register("Main",
                      [makeConfigManager = std::move(makeConfigManager)](
                          engine::GameObject& target, const Json& fields, engine::TemplateContext& ctx)
                          -> engine::Component& { return MakeMain(target, fields, ctx, makeConfigManager); });
    registry.Register("CameraAdjust", MakeCameraAdjust);
    registry.Register("LoadingView", MakeLoadingView);
    registry.Register("NoticeView", MakeNoticeView);
}

}  // namespace game
