#pragma once
// Message types of the bus. Each value is (sequence number * 256) + argument count, so the low
// 8 bits give the number of arguments the typed dispatch expects.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class MsgTypeEnum : int32_t {
    None = 0,
    // [0] HeroAnimEnum of the death animation, [1] int32 1 for the blackened death else 0.
    GameOverEvent = 2,
    GameBeginDrawLineEvent = 256,
    // [0] the LevelConfig being left.
    GameNextEvent = 513,
    // Sent to one spring's own id.
    SpringPlayAnimatorEvent = 768,
};

// The named value with this number, if there is one.
std::optional<MsgTypeEnum> FindMsgTypeEnum(int32_t msgType);
// The type's name, or its number in decimal when it has none.
std::string MsgTypeName(int32_t msgType);
// Arguments a message of this type carries.
constexpr int32_t MsgArgCount(int32_t msgType) {
    return msgType & 255;
}

}  // namespace game
