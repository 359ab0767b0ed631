/*
 * Brings up the outside SDKs reached through the engine's SdkSuite system: analytics in Awake,
 * then attribution, both ad networks, app services and social in Initialize, which Start calls. A
 * static flag makes repeated Initialize calls return at once. The flag is set at the end, so a
 * call that finds no suite can be made again.
 */
#include "ads/SdkInitialize.h"

#include "ads/SdkParameters.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "sdk/SdkSuite.h"

namespace game {
namespace {

void OnDeepLink(const nlohmann::json& content, const sdk::LinkProperties& link, const std::string& error) {
    engine::Log::Error("-------------====-------" + error);
    if (!error.empty()) {
        engine::Log::Info("Error : " + error);
        return;
    }
    // A link without control parameters is not logged. The replace handler matters because dump()
    // otherwise throws on invalid UTF-8, and this text comes from outside.
    if (!link.controlParams.empty())
        engine::Log::Info(
            "Deeplink params : " + content.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            link.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

void SdkInitialize::Awake() {
    if (auto* sdks = GetEngine().GetSystem<sdk::SdkSuite>()) sdks->GetAnalytics().Initialize();
}

void SdkInitialize::Start() {
    Initialize();
}

void SdkInitialize::Initialize() {
    if (isInitialized) return;
    auto* sdks = GetEngine().GetSystem<sdk::SdkSuite>();
    if (!sdks) {
        engine::Log::Error("SdkInitialize: the outside SDKs are not running");
        return;
    }
    const auto parameters = SdkParameters::Instance(GetEngine().GetSystem<engine::Resources>());
    sdks->GetAttribution().InitSession(&OnDeepLink);
    sdks->Primary().Initialize([] {});
    // The secondary network needs its game id from the settings, so without them it is not
    // started, while the other SDKs still are.
    if (parameters) sdks->Secondary().Initialize(parameters->SecondaryGameId, parameters->SecondaryTestMode);
    // The callback captures nothing, so it does not depend on this component being alive when the
    // status arrives.
    sdks->GetAppServices().CheckAndFixDependenciesAsync([](sdk::DependencyStatus status) {
        if (status != sdk::DependencyStatus::Available)
            engine::Log::ErrorF("Could not resolve all app-services dependencies: {}",
                                sdk::DependencyStatusName(status));
    });
    sdks->GetSocial().Init();
    isInitialized = true;
}

}  // namespace game
