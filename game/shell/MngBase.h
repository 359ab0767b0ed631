#pragma once
// Base of the managers held outside the registry (the message bus, the effect manager). Making
// one ends with its own Init, after every member of the derived object is in place. A base
// constructor cannot reach the derived override, so instances come only from Create; derived
// classes keep their constructors non-public and befriend MngBase.

#include <memory>
#include <type_traits>
#include <utility>

namespace game {

class MngBase {
public:
    virtual ~MngBase() = default;
    MngBase(const MngBase&) = delete;
    MngBase& operator=(const MngBase&) = delete;

    template <class T, class... A>
    static std::unique_ptr<T> Create(A&&... args) {
        static_assert(std::is_base_of_v<MngBase, T>);
        std::unique_ptr<T> made(new T(std::forward<A>(args)...));
        static_cast<MngBase&>(*made).Init();
        return made;
    }

    virtual void Init() {}
    virtual void Dispose() {}

protected:
    MngBase() = default;
};

}  // namespace game
