#pragma once
// What the secondary ad network tells its listeners, on the main thread.

#include <string>

namespace sdk {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class SecondaryListener {
public:
    virtual ~SecondaryListener() = default;
    virtual void OnAdsReady(const std::string& placementId) = 0;
    virtual void OnAdsError(const std::string& message) = 0;
    virtual void OnAdsStart(const std::string& placementId) = 0;
    virtual void OnAdsFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace sdk
