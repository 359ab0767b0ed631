#pragma once
// Starts the outside SDKs once per process: the analytics SDK when the component is created,
// everything else on its first frame.

#include <string>

#include "engine/core/Component.h"

namespace sdk {
struct LinkProperties;
}

namespace game {

class SdkInitialize : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void Initialize();

    static bool IsInitialized() { return isInitialized; }
    // A fresh process, for tests that start the SDKs more than once.
    static void ResetForTests() { isInitialized = false; }

private:
    static inline bool isInitialized = false;
};

}  // namespace game
