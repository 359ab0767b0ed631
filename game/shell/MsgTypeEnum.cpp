/*
 * Translates message numbers into named types and text by searching one small table that both
 * lookups share, so a new type needs a row there to be recognised.
 */
#include "shell/MsgTypeEnum.h"

#include <array>
#include <string_view>
#include <utility>

namespace game {
namespace {

constexpr std::array<std::pair<MsgTypeEnum, std::string_view>, 5> kNames{{
    {MsgTypeEnum::None, "None"},
    {MsgTypeEnum::GameOverEvent, "GameOverEvent"},
    {MsgTypeEnum::GameBeginDrawLineEvent, "GameBeginDrawLineEvent"},
    {MsgTypeEnum::GameNextEvent, "GameNextEvent"},
    {MsgTypeEnum::SpringPlayAnimatorEvent, "SpringPlayAnimatorEvent"},
}};

}  // namespace

std::optional<MsgTypeEnum> FindMsgTypeEnum(int32_t msgType) {
    for (const auto& [value, name] : kNames)
        if (static_cast<int32_t>(value) == msgType) return value;
    return std::nullopt;
}

std::string MsgTypeName(int32_t msgType) {
    for (const auto& [value, name] : kNames)
        if (static_cast<int32_t>(value) == msgType) return std::string(name);
    // 257 has no row, for example, so it comes back as the text "257".
    return std::to_string(msgType);
}

}  // namespace game
