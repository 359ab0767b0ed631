#pragma once
// The message bus: game events between objects that hold no reference to each other. A message
// is addressed by an owner id and a type number; a dispatch calls the listeners of exactly that
// pair, synchronously, in registration order. The owner id 2^64-1 is the global channel used
// by every entry point that takes no id. Listeners whose object has been destroyed are dropped
// at the next dispatch of their pair. Adding hands back a handle that removes that listener
// again (hold it in an engine::ScopedConnection); a refused listener gets an empty handle, and a
// handle outliving its bus does nothing.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Routine.h"
#include "shell/MngBase.h"
#include "shell/Msg.h"
#include "shell/MsgTypeEnum.h"

namespace game {

class MsgMng : public MngBase {
public:
    static constexpr uint64_t GlobalId = std::numeric_limits<uint64_t>::max();

    ~MsgMng() override;

    // The bus held by Globals (null before Globals.Init has made it).
    static MsgMng* Instance();

    // ---- static entry points
    static engine::Connection AddListener(uint64_t id, game::MsgTypeEnum msgType, const MsgHandler& listener);
    static engine::Connection AddListener(game::MsgTypeEnum msgType, const MsgHandler& listener);
    static engine::Connection AddListenerLua(int32_t msgType, const MsgHandler& listener);

    // Refused with an error line when the list's length is not the type's argument count.
    static void Dispatch(uint64_t id, game::MsgTypeEnum msgType, MsgArgs args);
    static void Dispatch(game::MsgTypeEnum msgType, MsgArgs args);
    static void DispatchLua(int32_t msgType, MsgArgs args);

    // 0 s: at once; later: after that much frame time, on the entry component.
    static void DispatchLater(float time, uint64_t id, game::MsgTypeEnum msgType, MsgArgs args);
    static void DispatchLater(float time, game::MsgTypeEnum msgType, MsgArgs args);
    static void DispatchLaterLua(float time, int32_t msgType, MsgArgs args);

    // An empty listener removes every listener of the pair. The removal entry points do nothing
    // until Instance has been read once.
    static void RemoveListener(uint64_t id, game::MsgTypeEnum msgType, const MsgHandler& listener);
    static void RemoveListener(game::MsgTypeEnum msgType, const MsgHandler& listener);
    static void RemoveListenerLua(int32_t msgType, const MsgHandler& listener);
    // Refuses the global id.
    static void RemoveListenerById(uint64_t id);
    static void RemoveListenerByMsgType(game::MsgTypeEnum msgType);
    static void RemoveListenerAll();

    // ---- the bus itself
    engine::Connection _AddListener(uint64_t id, int32_t msgType, const MsgHandler& listener);
    void _Dispatch(uint64_t id, int32_t msgType, const std::shared_ptr<const MsgArgs>& args);
    void _DispatchLater(float time, uint64_t id, int32_t msgType, std::shared_ptr<const MsgArgs> args);
    void _RemoveListener(uint64_t id, int32_t msgType, const MsgHandler& listener);
    void _RemoveListenerById(uint64_t id);
    void _RemoveListenerByMsgType(int32_t msgType);
    void _RemoveListenerAll();

    // Inspection for tools and tests.
    bool HasOwner(uint64_t id) const;
    bool HasPair(uint64_t id, int32_t msgType) const;
    size_t ListenerCount(uint64_t id, int32_t msgType) const;

private:
    friend class MngBase;
    MsgMng() = default;

    // Shared so that a dispatch keeps walking its list even when a listener drops the pair.
    using ListenerList = std::shared_ptr<std::vector<MsgHandler>>;
    using TypeMap = std::map<int32_t, ListenerList>;

    static engine::Routine DispatchAfter(float time, uint64_t id, int32_t msgType,
                                         std::shared_ptr<const MsgArgs> args);
    static std::shared_ptr<const MsgArgs> Share(MsgArgs args);
    static bool CheckArgCount(game::MsgTypeEnum msgType, const MsgArgs& args);

    std::map<uint64_t, TypeMap> m_mainDic;
    // This bus, for the handles _AddListener gives out; they expire with it.
    std::shared_ptr<MsgMng*> m_self = std::make_shared<MsgMng*>(this);

    static MsgMng* s_instance;
};

}  // namespace game
