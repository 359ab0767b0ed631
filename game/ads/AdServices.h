#pragma once
// What every ad facade needs at creation: the outside SDKs and the ad identifiers. Either may
// be missing (reported here, once per facade); the facade then answers every request Failed.

#include <memory>

namespace engine {
class Engine;
}
namespace sdk {
class SdkSuite;
}

namespace game {

class SdkParameters;

struct AdServices {
    sdk::SdkSuite* sdks = nullptr;
    std::shared_ptr<const SdkParameters> parameters;
    bool IsComplete() const { return sdks && parameters; }

    static AdServices Find(engine::Engine& engine, const char* who);
};

}  // namespace game
