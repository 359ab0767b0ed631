/*
 * Holds the parts of a message that need no template: naming its type and logging a failed
 * argument read.
 */
#include "shell/Msg.h"

namespace game {

MsgTypeEnum Msg::MsgTypeEnum() const {
    if (auto named = FindMsgTypeEnum(MsgType)) return *named;
    engine::Log::ErrorF("MsgType{}对应的MsgTypeEnum不存在！", MsgType);
    return MsgTypeEnum::None;
}

void Msg::ReportWrongKind(int index) const {
    engine::Log::ErrorF("Msg {}: argument {} is not of the requested kind", MsgTypeName(MsgType), index);
}

}  // namespace game
