/*
 * Tags each ad request with a serial number, so an answer is passed on only while its own request
 * is still waited for. Begin replaces whatever was waited for before, and End gives it up.
 */
#include "screens/AdWait.h"

#include <utility>

#include "engine/core/Log.h"
#include "screens/OnceAdFinish.h"

namespace game {

AdFinishDelegate AdWait::Begin(Handler onAnswer, const engine::Object* owner) {
    const uint64_t request = ++m_serial;
    m_waiting = true;
    m_request =
        OnceAdFinish(AdFinishDelegate::FromCallable([this, request,
                                                     onAnswer = std::move(onAnswer)](AdFinishStatus status) {
                         // After two calls of Begin, an answer to request 1 finds m_serial at 2
                         // and is dropped.
                         if (!m_waiting || request != m_serial) {
                             engine::Log::InfoF("GameView: ad ended ({}) after the game moved on; ignored",
                                                AdFinishStatusName(status));
                             return;
                         }
                         m_waiting = false;
                         onAnswer(status);
                     }),
                     owner);
    return m_request;
}

AdFinishDelegate AdWait::End() {
    if (!m_waiting) return {};
    m_waiting = false;
    return m_request;
}

}  // namespace game
