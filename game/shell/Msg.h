#pragma once
// The message handed to each listener of a dispatch: owner id, type number and the argument
// list. Every listener of one dispatch gets its own Msg over the same, shared list.

#include <any>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "shell/MsgTypeEnum.h"

namespace game {

using MsgArgs = std::vector<std::any>;

// Builds an argument list; enumeration values are stored as their int32 number, so receivers
// may read them either as the enumeration or as an integer.
template <class... V>
MsgArgs MakeMsgArgs(V&&... values) {
    MsgArgs args;
    args.reserve(sizeof...(V));
    auto put = [&args](auto&& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_enum_v<T>)
            args.emplace_back(static_cast<int32_t>(v));
        else
            args.emplace_back(std::forward<decltype(v)>(v));
    };
    (put(std::forward<V>(values)), ...);
    return args;
}

class Msg {
public:
    uint64_t Id = 0;
    int32_t MsgType = 0;
    std::shared_ptr<const MsgArgs> Args;

    // MsgType as a named type; an unnamed number logs an error and gives None.
    game::MsgTypeEnum MsgTypeEnum() const;

    size_t ArgCount() const { return Args ? Args->size() : 0; }

    // The argument at `index` as T; an empty stored value gives T's default. Outside the list:
    // logs "数组越界！" and gives T's default. Enumerations are read from their int32 number.
    template <class T>
    T GetParam(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= ArgCount()) {
            engine::Log::Error("数组越界！");
            return T{};
        }
        const std::any& value = (*Args)[static_cast<size_t>(index)];
        if (!value.has_value()) return T{};
        if (const T* exact = std::any_cast<T>(&value)) return *exact;
        if constexpr (std::is_enum_v<T>) {
            if (const int32_t* number = std::any_cast<int32_t>(&value)) return static_cast<T>(*number);
        }
        ReportWrongKind(index);
        return T{};
    }

private:
    void ReportWrongKind(int index) const;
};

// A listener of the bus: called with each message of the pair it registered for.
using MsgHandler = engine::Delegate<void(Msg& msg)>;

}  // namespace game
