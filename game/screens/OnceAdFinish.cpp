/*
 * Wraps a handler so that the first status reaches it and later ones are only logged; copies of
 * the callable share one flag.
 */
#include "screens/OnceAdFinish.h"

#include <memory>

#include "engine/core/Log.h"

namespace game {

AdFinishDelegate OnceAdFinish(AdFinishDelegate handler, const engine::Object* owner) {
    auto answered = std::make_shared<bool>(false);
    return AdFinishDelegate::FromCallable(
        [handler = std::move(handler), answered](AdFinishStatus status) {
            if (*answered) {
                engine::Log::InfoF("ad request answered again with {}; ignored", AdFinishStatusName(status));
                return;
            }
            *answered = true;
            // The flag is already set, so a status arriving while the handler runs is dropped too.
            handler(status);
        },
        owner);
}

}  // namespace game
