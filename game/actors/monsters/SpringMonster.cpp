#include "actors/monsters/SpringMonster.h"

#include "shell/MsgMng.h"

namespace game {

void SpringMonster::TearDown() {
    // An empty handler removes every listener of the spring's own id for its push message.
    if (MsgMng::Instance())
        MsgMng::RemoveListener(static_cast<uint64_t>(Id), MsgTypeEnum::SpringPlayAnimatorEvent, MsgHandler{});
}

}  // namespace game
