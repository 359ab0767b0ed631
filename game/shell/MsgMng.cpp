/*
 * Delivers messages to listeners stored by owner id, then by type number, in m_mainDic. The static
 * entry points find the bus, turn the type into its number and forward to the underscore methods,
 * which do the work. Arguments are wrapped once in a shared constant list, which immediate and
 * delayed dispatches pass on. Lists and owners that become empty are erased, so an entry in the
 * map means something is registered there.
 */
#include "shell/MsgMng.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "shell/Globals.h"
#include "shell/RoutineHelper.h"

namespace game {

MsgMng* MsgMng::s_instance = nullptr;

MsgMng::~MsgMng() {
    // Only the cached bus clears the cache; destroying another one must not make the entry points
    // forget the current bus.
    if (s_instance == this) s_instance = nullptr;
}

MsgMng* MsgMng::Instance() {
    // A null answer is not kept for good: the next call asks Globals again. Once found, the bus
    // stays cached until its destructor runs.
    if (!s_instance) s_instance = Globals::Instance().MsgMng();
    return s_instance;
}

namespace {

MsgMng* BusOrReport() {
    MsgMng* bus = MsgMng::Instance();
    if (!bus) engine::Log::Error("MsgMng: the message bus does not exist before Globals.Init");
    return bus;
}

int32_t Number(MsgTypeEnum msgType) {
    return static_cast<int32_t>(msgType);
}

}  // namespace

std::shared_ptr<const MsgArgs> MsgMng::Share(MsgArgs args) {
    // A message without arguments (a spring's push, every touch) shares one empty list.
    static const auto kNone = std::make_shared<const MsgArgs>();
    if (args.empty()) return kNone;
    return std::make_shared<const MsgArgs>(std::move(args));
}

// The count must match exactly: for a type that expects 2 arguments, a list of 1 or 3 is logged
// and the caller drops the message.
bool MsgMng::CheckArgCount(game::MsgTypeEnum msgType, const MsgArgs& args) {
    const int32_t expected = MsgArgCount(Number(msgType));
    if (args.size() == static_cast<size_t>(expected)) return true;
    engine::Log::ErrorF("{}  参数数量错误！应传入{}个", MsgTypeName(Number(msgType)), expected);
    return false;
}

// ---------------------------------------------------------------- static entry points

engine::Connection MsgMng::AddListener(uint64_t id, game::MsgTypeEnum msgType, const MsgHandler& listener) {
    MsgMng* bus = BusOrReport();
    return bus ? bus->_AddListener(id, Number(msgType), listener) : engine::Connection{};
}
engine::Connection MsgMng::AddListener(game::MsgTypeEnum msgType, const MsgHandler& listener) {
    return AddListener(GlobalId, msgType, listener);
}
engine::Connection MsgMng::AddListenerLua(int32_t msgType, const MsgHandler& listener) {
    MsgMng* bus = BusOrReport();
    return bus ? bus->_AddListener(GlobalId, msgType, listener) : engine::Connection{};
}

void MsgMng::Dispatch(uint64_t id, game::MsgTypeEnum msgType, MsgArgs args) {
    MsgMng* bus = BusOrReport();
    if (!bus || !CheckArgCount(msgType, args)) return;
    bus->_Dispatch(id, Number(msgType), Share(std::move(args)));
}
void MsgMng::Dispatch(game::MsgTypeEnum msgType, MsgArgs args) {
    Dispatch(GlobalId, msgType, std::move(args));
}
// Takes the raw type number and forwards it without the argument count check made by the typed
// Dispatch.
void MsgMng::DispatchLua(int32_t msgType, MsgArgs args) {
    if (MsgMng* bus = BusOrReport()) bus->_Dispatch(GlobalId, msgType, Share(std::move(args)));
}

void MsgMng::DispatchLater(float time, uint64_t id, game::MsgTypeEnum msgType, MsgArgs args) {
    if (MsgMng* bus = BusOrReport()) bus->_DispatchLater(time, id, Number(msgType), Share(std::move(args)));
}
void MsgMng::DispatchLater(float time, game::MsgTypeEnum msgType, MsgArgs args) {
    DispatchLater(time, GlobalId, msgType, std::move(args));
}
void MsgMng::DispatchLaterLua(float time, int32_t msgType, MsgArgs args) {
    if (MsgMng* bus = BusOrReport()) bus->_DispatchLater(time, GlobalId, msgType, Share(std::move(args)));
}

void MsgMng::RemoveListener(uint64_t id, game::MsgTypeEnum msgType, const MsgHandler& listener) {
    // Reads s_instance rather than calling Instance, so a removal neither asks Globals for a bus
    // nor logs an error when there is none, for example after the bus has been destroyed.
    if (s_instance) s_instance->_RemoveListener(id, Number(msgType), listener);
}
void MsgMng::RemoveListener(game::MsgTypeEnum msgType, const MsgHandler& listener) {
    RemoveListener(GlobalId, msgType, listener);
}
void MsgMng::RemoveListenerLua(int32_t msgType, const MsgHandler& listener) {
    if (s_instance) s_instance->_RemoveListener(GlobalId, msgType, listener);
}
void MsgMng::RemoveListenerById(uint64_t id) {
    if (!s_instance) return;
    // Erasing this id would drop every listener on the global channel at once. The test is made
    // here only; _RemoveListenerById erases whatever id it is given.
    if (id == GlobalId) {
        engine::Log::Error("ID不得为ulong.MaxValue！");
        return;
    }
    s_instance->_RemoveListenerById(id);
}
void MsgMng::RemoveListenerByMsgType(game::MsgTypeEnum msgType) {
    if (s_instance) s_instance->_RemoveListenerByMsgType(Number(msgType));
}
void MsgMng::RemoveListenerAll() {
    if (s_instance) s_instance->_RemoveListenerAll();
}

// ---------------------------------------------------------------- the bus

engine::Connection MsgMng::_AddListener(uint64_t id, int32_t msgType, const MsgHandler& listener) {
    // An empty listener means "the whole pair" to _RemoveListener, so a handle for one would
    // remove everybody's listeners. Refusing before the map is touched also avoids leaving an
    // empty entry behind.
    if (listener.IsEmpty()) {
        engine::Log::ErrorF("Message: Id = {}, MsgType = {}: an empty listener cannot be registered", id,
                            msgType);
        return {};
    }
    ListenerList& list = m_mainDic[id][msgType];
    if (!list) list = std::make_shared<std::vector<MsgHandler>>();
    // The same operation on the same object is kept once per pair. The second caller gets an empty
    // handle, so it cannot undo the first registration through it.
    if (std::find(list->begin(), list->end(), listener) != list->end()) {
        engine::Log::ErrorF("Message: Id = {}, MsgType = {} 已经注册过", id, msgType);
        return {};
    }
    list->push_back(listener);
    // The handle finds its listener by equality, not by position, so other additions and removals
    // do not disturb it. What m_self points to is itself a MsgMng pointer, hence the double
    // pointer in the cast.
    return engine::Connection(m_self, [id, msgType, listener](void* self) {
        (*static_cast<MsgMng**>(self))->_RemoveListener(id, msgType, listener);
    });
}

void MsgMng::_Dispatch(uint64_t id, int32_t msgType, const std::shared_ptr<const MsgArgs>& args) {
    auto owner = m_mainDic.find(id);
    if (owner == m_mainDic.end()) return;
    auto pair = owner->second.find(msgType);
    if (pair == owner->second.end()) return;

    // This copy of the shared pointer keeps the vector alive if a listener erases the pair. The
    // walk then goes on over the detached list: if the first of three listeners drops the whole
    // pair, the other two are still called.
    const ListenerList list = pair->second;
    std::erase_if(*list, [](const MsgHandler& h) { return h.IsTargetDestroyed(); });
    if (list->empty()) {
        owner->second.erase(pair);
        if (owner->second.empty()) m_mainDic.erase(owner);
        return;
    }

    // The walk is over the live list: listeners added meanwhile are called too, and one that
    // removes itself shifts the next into its position, which is then skipped this time.
    for (size_t i = 0; i < list->size(); ++i) {
        // Copied because the call may add or remove listeners, which can move or overwrite the
        // vector's elements. If A removes itself from A, B, C, index 1 then holds C, and B waits
        // for the next dispatch.
        const MsgHandler listener = (*list)[i];
        Msg msg;
        msg.Id = id;
        msg.MsgType = msgType;
        msg.Args = args;
        listener(msg);
    }
}

void MsgMng::_DispatchLater(float time, uint64_t id, int32_t msgType, std::shared_ptr<const MsgArgs> args) {
    if (time < 0.0f) {
        engine::Log::Error("不能向过去发送消息！");
        return;
    }
    // NaN gets past the negative test because every ordered comparison with it is false, so it is
    // caught here together with positive infinity.
    if (!std::isfinite(time)) {
        // Such a wait would never end (or end at once): the message would be lost either way.
        engine::Log::ErrorF(
            "Message: Id = {}, MsgType = {}: the delay {} is not a number of seconds; not sent", id, msgType,
            time);
        return;
    }
    // Zero delay needs no routine or entry component; the listeners have run by the time the call
    // returns.
    if (time == 0.0f) {
        _Dispatch(id, msgType, args);
        return;
    }
    game::RoutineHelper* helper = Globals::Instance().RoutineHelper();
    if (!helper || !helper->GetHost()) {
        engine::Log::ErrorF("Message: Id = {}, MsgType = {}: no entry component to wait on; not sent", id,
                            msgType);
        return;
    }
    helper->StartRoutine(DispatchAfter(time, id, msgType, std::move(args)));
}

// Static, with parameters taken by value, so the waiting coroutine owns what it needs and does not
// depend on the bus that started it. The listeners called are those registered when the wait ends,
// and without a bus at that moment the message is dropped.
engine::Routine MsgMng::DispatchAfter(float time, uint64_t id, int32_t msgType,
                                      std::shared_ptr<const MsgArgs> args) {
    co_await engine::WaitForSeconds{time};
    // Looked up again: the bus that scheduled the message may have been replaced meanwhile.
    if (MsgMng* bus = Globals::Instance().MsgMng()) bus->_Dispatch(id, msgType, args);
}

void MsgMng::_RemoveListener(uint64_t id, int32_t msgType, const MsgHandler& listener) {
    auto owner = m_mainDic.find(id);
    if (owner == m_mainDic.end()) return;
    auto pair = owner->second.find(msgType);
    if (pair == owner->second.end()) return;
    if (listener.IsEmpty()) {
        owner->second.erase(pair);
    } else {
        std::vector<MsgHandler>& list = *pair->second;
        auto it = std::find(list.begin(), list.end(), listener);
        if (it == list.end()) return;
        // This changes the same vector that a running dispatch may be walking, so the removal
        // takes effect within that dispatch.
        list.erase(it);
        if (list.empty()) owner->second.erase(pair);
    }
    if (owner->second.empty()) m_mainDic.erase(owner);
}

void MsgMng::_RemoveListenerById(uint64_t id) {
    m_mainDic.erase(id);
}

void MsgMng::_RemoveListenerByMsgType(int32_t msgType) {
    // Emptied owners are collected first and erased after the loop, since erasing the current map
    // entry would invalidate the iterator the loop advances.
    std::vector<uint64_t> emptied;
    for (auto& [id, types] : m_mainDic) {
        if (types.erase(msgType) > 0 && types.empty()) emptied.push_back(id);
    }
    for (uint64_t id : emptied) m_mainDic.erase(id);
}

void MsgMng::_RemoveListenerAll() {
    m_mainDic.clear();
}

// ---------------------------------------------------------------- inspection

bool MsgMng::HasOwner(uint64_t id) const {
    return m_mainDic.count(id) > 0;
}

bool MsgMng::HasPair(uint64_t id, int32_t msgType) const {
    auto owner = m_mainDic.find(id);
    return owner != m_mainDic.end() && owner->second.count(msgType) > 0;
}

size_t MsgMng::ListenerCount(uint64_t id, int32_t msgType) const {
    auto owner = m_mainDic.find(id);
    if (owner == m_mainDic.end()) return 0;
    auto pair = owner->second.find(msgType);
    // The count can include listeners whose object has been destroyed, as these are dropped only
    // when their pair is next dispatched.
    return pair == owner->second.end() ? 0 : pair->second->size();
}

}  // namespace game
