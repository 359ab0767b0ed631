#pragma once
// What every ad network adapter offers its facade.

#include "ads/AdFinishStatus.h"

namespace game {

class IAdModel {
public:
    virtual ~IAdModel() = default;
    virtual void LoadAd() = 0;
    virtual void DestoryAd() = 0;
    virtual void ShowAd(AdFinishDelegate addelegate) = 0;
};

}  // namespace game
