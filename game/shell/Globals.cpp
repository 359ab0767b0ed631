/*
 * Holds the one shared instance through which other code reaches the managers, the ads and the
 * effect manager. Init registers the managers, makes the helpers beside them, initialises the
 * managers and starts the timers; it then shows the loading view and subscribes to its event,
 * which loads the game scene when raised. Lookups go through the registry by name and give null
 * until Init has filled it, so callers check the result. Interstitial and rewarded requests are
 * passed to a facade, or answered as failed when there is none.
 */
#include "shell/Globals.h"

#include "shell/Math.h"

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdRewarded.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "shell/AppConst.h"
#include "shell/AssetsManager.h"
#include "shell/AudioManager.h"
#include "shell/EffectManager.h"
#include "shell/LoadingView.h"
#include "shell/MsgMng.h"
#include "shell/RoutineHelper.h"
#include "shell/TimerManager.h"
#include "shell/UIManager.h"

namespace game {
namespace {

std::unique_ptr<Globals>& Slot() {
    static std::unique_ptr<Globals> instance;
    return instance;
}

}  // namespace

Globals& Globals::Instance() {
    auto& slot = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new Globals());
    return *slot;
}

void Globals::ResetForTests() {
    Slot().reset();
    // The clip cache and the IsShock flag are statics outside the instance, so dropping the
    // instance does not reset them.
    AudioManager::ResetAudiosForTests();
    Math::IsShock = true;
}

// Defined here, where the types that the header only declares are complete, as their unique_ptr
// members need. Members go in reverse order of declaration, so the effect manager and its
// connection are destroyed before the update event it is subscribed to.
Globals::~Globals() = default;

void Globals::Regist(std::string_view name, std::unique_ptr<ManagerBase> manager) {
    for (const auto& entry : m_managerdic) {
        if (entry.first == name) {
            engine::Log::ErrorF("Globals: a manager is already registered as {}", name);
            // The first registration stays; the rejected manager is destroyed when this returns,
            // without Init or Depose having been called on it.
            return;
        }
    }
    m_managerdic.emplace_back(std::string(name), std::move(manager));
}

void Globals::Init(engine::Component& main, engine::Transform* uiCanvas, engine::GameObject& mainObject,
                   AdBanner* banner, AdInterstitial* interstitial, AdRewarded* rewarded,
                   const ManagerMaker& makeConfigManager) {
    if (m_initialised) {
        engine::Log::Error("Globals.Init: already initialised; the second call is ignored");
        return;
    }
    // Set before the work starts, so a call made from within Init is refused as well. Nothing
    // clears it, not even Depose.
    m_initialised = true;
    m_main = &main;
    mAdBanner = banner;
    mAdInterstitial = interstitial;
    mAdRewarded = rewarded;

    // Registration order is the initialisation order and is fixed: the configuration manager
    // loads its tables through the assets manager and runs its routine on the routine helper.
    Regist(AppConst::TimerManager, std::make_unique<TimerManager>());
    Regist(AppConst::UIManager, std::make_unique<UIManager>(uiCanvas));
    Regist(AppConst::AudioManager, std::make_unique<AudioManager>(mainObject));
    Regist(AppConst::AssetsManager,
           std::make_unique<AssetsManager>(main.GetEngine().GetSystem<engine::Resources>()));
    if (makeConfigManager)
        Regist(AppConst::ConfigManager, makeConfigManager());
    else
        engine::Log::Error("Globals.Init: no configuration manager to register; the tables are not loaded");

    m_routineHelper = std::make_unique<game::RoutineHelper>(main);
    m_msgMng = MngBase::Create<game::MsgMng>();
    // Made before the managers' Init, so that its step is the first subscriber of update.
    m_effectMng = MngBase::Create<EffectManager>(main);

    // Runs only after every manager is registered, so an Init can look up any other by name,
    // though those later in the order are not initialised yet.
    for (auto& entry : m_managerdic) entry.second->Init();

    if (TimerManager* timers = timerManager()) timers->Play();

    // The cast gives null both when no view was shown and when the view is of another type; both
    // end in the error below.
    if (UIManager* ui = uiManager())
        mloadingView = dynamic_cast<LoadingView*>(ui->ShowView(AppConst::LoadingView));
    if (LoadingView* loading = mloadingView.Get()) {
        loading->ChangeSceneEvent += CallbackHandler::Connect<&Globals::ChangeSceneEvent>(this);
    } else {
        engine::Log::Error("Globals.Init: the canvas holds no LoadingView; the game scene will not load");
    }
}

void Globals::Depose() {
    for (auto& entry : m_managerdic) entry.second->Depose();
    // The view may be gone by shutdown, in which case there is nothing to unsubscribe from.
    // Otherwise the same handler that Init connected has to be passed to remove it.
    if (LoadingView* loading = mloadingView.Get())
        loading->ChangeSceneEvent -= CallbackHandler::Connect<&Globals::ChangeSceneEvent>(this);
}

// Reached through the loading view's event; the engine is found through the entry component, so
// without that no scene can be loaded.
void Globals::ChangeSceneEvent() {
    engine::Component* main = m_main.Get();
    if (!main) {
        engine::Log::Error("Globals.ChangeSceneEvent: the entry component is gone; SampleScene not loaded");
        return;
    }
    main->GetEngine().GetSceneManager().LoadScene("SampleScene");
}

// A missing banner is passed over silently, since no caller waits for an answer here.
void Globals::ShowAdBanner() {
    if (AdBanner* banner = mAdBanner.Get()) banner->RefreshAd(false);
}

void Globals::ShowAdInterstitial(AdFinishDelegate addelegate) {
    if (AdInterstitial* ad = mAdInterstitial.Get()) {
        ad->ShowAd(addelegate);
        return;
    }
    // No facade: the caller's flow still goes on, as after any failed ad.
    engine::Log::Error("Globals.ShowAdInterstitial: no interstitial facade on the entry object");
    // Runs the callback before this function returns, so a caller must have its own state ready
    // before it asks for an ad.
    addelegate(AdFinishStatus::Failed);
}

void Globals::ShowAdRewarded(AdFinishDelegate addelegate) {
    if (AdRewarded* ad = mAdRewarded.Get()) {
        ad->ShowAd(addelegate);
        return;
    }
    engine::Log::Error("Globals.ShowAdRewarded: no rewarded facade on the entry object");
    addelegate(AdFinishStatus::Failed);
}

bool Globals::WithdrawAdInterstitial(const AdFinishDelegate& addelegate) {
    AdInterstitial* ad = mAdInterstitial.Get();
    // Without a facade the answer is false, the same as when nothing is waiting.
    return ad && ad->Withdraw(addelegate);
}

bool Globals::WithdrawAdRewarded(const AdFinishDelegate& addelegate) {
    AdRewarded* ad = mAdRewarded.Get();
    return ad && ad->Withdraw(addelegate);
}

// A linear search over a handful of entries; an unknown name gives null, which GetManager's cast
// passes on as null.
ManagerBase* Globals::FindManager(std::string_view name) const {
    for (const auto& entry : m_managerdic)
        if (entry.first == name) return entry.second.get();
    return nullptr;
}

// Returns copies, so the caller's list does not change with the registry.
std::vector<std::string> Globals::GetManagerNames() const {
    std::vector<std::string> names;
    names.reserve(m_managerdic.size());
    for (const auto& entry : m_managerdic) names.push_back(entry.first);
    return names;
}

// One manager still loading is enough for true. An empty registry gives false, so before Init this
// does not mean that the tables are ready.
bool Globals::IsLoading() const {
    for (const auto& entry : m_managerdic)
        if (entry.second->IsLoading()) return true;
    return false;
}

// This and the three accessors below search the registry on each call and keep no pointer of their
// own.
TimerManager* Globals::timerManager() const {
    return GetManager<TimerManager>(AppConst::TimerManager);
}
UIManager* Globals::uiManager() const {
    return GetManager<UIManager>(AppConst::UIManager);
}
AudioManager* Globals::audioManager() const {
    return GetManager<AudioManager>(AppConst::AudioManager);
}
AssetsManager* Globals::assetsManager() const {
    return GetManager<AssetsManager>(AppConst::AssetsManager);
}

}  // namespace game
