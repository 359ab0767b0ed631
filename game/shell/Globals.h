#pragma once
// The process-wide registry: the managers by name (iterated in registration order), the play
// state and gold shared by the game, the current hero, the per-frame update event, and the
// routine helper, the message bus and the effect manager, which live outside the registry and
// are never disposed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/AdFinishStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "shell/AppConst.h"
#include "shell/Handlers.h"
#include "shell/ManagerBase.h"
#include "shell/MngBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AdBanner;
class AdInterstitial;
class AdRewarded;
class MsgMng;
class RoutineHelper;
class TimerManager;
class UIManager;
class AudioManager;
class EffectManager;
class AssetsManager;
class ConfigManager;
class LoadingView;
class Hero;

class Globals {
public:
    enum class GameType : int32_t { Stop = 0, GameIng = 1, GameOver = 2, GameReday = 3 };

    // The single instance, made on first access.
    static Globals& Instance();
    // Drops the instance (and with it every manager and the bus) so that the next Instance()
    // starts afresh. Tests only: the game never replaces it.
    static void ResetForTests();

    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    // Called once, by Main, when it is created: registers the managers, makes the routine
    // helper and the bus, initialises the managers in registration order and starts the timers.
    // The facades may be null (a scene without ads): requests then end at once as Failed. The
    // configuration manager belongs to the layer above the shell, which hands over its maker
    // through Main; without one the tables are not loaded.
    void Init(engine::Component& main, engine::Transform* uiCanvas, engine::GameObject& mainObject,
              AdBanner* banner = nullptr, AdInterstitial* interstitial = nullptr,
              AdRewarded* rewarded = nullptr, const ManagerMaker& makeConfigManager = {});
    // Shutdown: Depose of every manager in registration order.
    void Depose();
    bool IsInitialised() const { return m_initialised; }

    // Loads "SampleScene" in single mode; persistent objects stay.
    void ChangeSceneEvent();

    // Ads go through the facades on the entry object.
    void ShowAdBanner();
    void ShowAdInterstitial(AdFinishDelegate addelegate);
    void ShowAdRewarded(AdFinishDelegate addelegate);
    // The caller gives up waiting for a request it made with `addelegate`: it hears nothing more,
    // and an ad still loading for it is not shown. False when its ad is already on screen (its
    // status still comes) or nothing waits.
    bool WithdrawAdInterstitial(const AdFinishDelegate& addelegate);
    bool WithdrawAdRewarded(const AdFinishDelegate& addelegate);

    // The registry entry under `name` when it is a T, else null.
    template <class T>
    T* GetManager(std::string_view name) const {
        return dynamic_cast<T*>(FindManager(name));
    }
    ManagerBase* FindManager(std::string_view name) const;
    // Registry names in registration order.
    std::vector<std::string> GetManagerNames() const;

    TimerManager* timerManager() const;
    UIManager* uiManager() const;
    AudioManager* audioManager() const;
    AssetsManager* assetsManager() const;
    // Made where it is called, by code that sees the configuration's type (a layer above).
    template <class T = ConfigManager>
    T* configManager() const {
        return GetManager<T>(AppConst::ConfigManager);
    }
    // True while a registered manager still gets ready (the tables load).
    bool IsLoading() const;

    game::RoutineHelper* RoutineHelper() const { return m_routineHelper.get(); }
    game::MsgMng* MsgMng() const { return m_msgMng.get(); }
    EffectManager* EffectMng() const { return m_effectMng.get(); }
    // The entry component: host of the timed routines.
    engine::Component* GetMain() const { return m_main.Get(); }

    int32_t Gold = 0;
    // The banner facade; the in-level screen shows and resizes the banner through it.
    engine::Ref<AdBanner> mAdBanner;
    engine::Ref<AdInterstitial> mAdInterstitial;
    engine::Ref<AdRewarded> mAdRewarded;
    // The hero of the current level; monsters aim at it.
    engine::Ref<Hero> CurHero;
    GameType CurGameType = GameType::Stop;
    // Raised once per frame by Main with the frame's delta time, when it has a subscriber.
    engine::Event<float> update;

private:
    Globals() = default;

    void Regist(std::string_view name, std::unique_ptr<ManagerBase> manager);

    engine::Ref<engine::Component> m_main;
    // The loading view shown at start-up.
    engine::Ref<LoadingView> mloadingView;
    // Registration order is iteration order; the five names are unique.
    std::vector<std::pair<std::string, std::unique_ptr<ManagerBase>>> m_managerdic;
    std::unique_ptr<game::RoutineHelper> m_routineHelper;
    std::unique_ptr<game::MsgMng> m_msgMng;
    std::unique_ptr<EffectManager> m_effectMng;
    bool m_initialised = false;
};

}  // namespace game
