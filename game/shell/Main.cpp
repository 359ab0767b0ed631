/*
 * Starts Globals from the scene's objects and then drives it. Awake marks the objects to survive
 * scene loads before init calls Globals.Init. Afterwards m_isEntry records whether Globals holds
 * this component as its Main, and both Update and OnDestroy depend on that answer.
 */
#include "shell/Main.h"

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "shell/Globals.h"

namespace game {

void Main::Awake() {
    engine::Engine& engine = GetEngine();
    engine.DontDestroyOnLoad(GetGameObject());
    if (engine::GameObject* root = UIRoot.Get())
        engine.DontDestroyOnLoad(*root);
    else
        engine::Log::ErrorF("Main on '{}': UIRoot is not set; the views will not survive the scene change",
                            GetName());
    init();
}

void Main::init() {
    engine::GameObject* canvas = UICanvas.Get();
    // A missing canvas is only logged: start-up goes on, and Init receives a null transform.
    if (!canvas) engine::Log::ErrorF("Main on '{}': UICanvas is not set", GetName());
    Globals& globals = Globals::Instance();
    globals.Init(*this, canvas ? &canvas->GetTransform() : nullptr, GetGameObject(), GetComponent<AdBanner>(),
                 GetComponent<AdInterstitial>(), GetComponent<AdRewarded>(), MakeConfigManager);
    m_isEntry = globals.GetMain() == this;
}

void Main::Update() {
    if (!m_isEntry) return;
    Globals& globals = Globals::Instance();
    if (!globals.update.IsEmpty()) globals.update.Invoke(GetEngine().GetTime().deltaTime);
}

void Main::OnDestroy() {
    if (m_isEntry) Globals::Instance().Depose();
}

}  // namespace game
