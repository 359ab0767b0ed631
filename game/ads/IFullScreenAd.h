#pragma once
// An adapter whose request may wait for its ad to load: the interstitial and rewarded adapters of
// both networks. The caller may take back a request it no longer waits for.

#include "ads/IAdModel.h"

namespace game {

class IFullScreenAd : public IAdModel {
public:
    // Forgets the request made with `addelegate` (compared by equality) unless its ad is on
    // screen: an ad that loads afterwards is kept for the next request instead of being shown.
    // An ad already on screen plays to its end and answers as usual: then false.
    virtual bool Withdraw(const AdFinishDelegate& addelegate) = 0;
};

}  // namespace game
