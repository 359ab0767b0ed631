#pragma once
// A callable reference: a member function bound to an object, or a free function. It stores the
// object, a thunk made once per bound function and the object's liveness, so two delegates are
// equal exactly when they bind the same function to the same object, and a delegate can tell
// whether its object has been destroyed. Lambdas may be wrapped where no equality is needed;
// each wrapped lambda equals only its own copies.

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    // A member function bound to an object: Delegate<void(float)>::Connect<&Foo::Step>(foo).
    template <auto Method, class T>
    static Delegate Connect(T* object) {
        Delegate d;
        d.m_instance = const_cast<void*>(static_cast<const void*>(object));
        d.m_thunk = &MemberThunk<Method, T>;
        if constexpr (std::is_base_of_v<Object, T>) {
            if (object) d.m_liveness = static_cast<const Object*>(object)->GetLiveness();
        }
        return d;
    }
    // A free function.
    template <auto Function>
    static Delegate Connect() {
        Delegate d;
        d.m_thunk = &FreeThunk<Function>;
        return d;
    }
    // A lambda or other callable. Pass the object it belongs to, if any, so that it counts as
    // destroyed with it.
    template <class F>
    static Delegate FromCallable(F&& callable, const Object* owner = nullptr) {
        Delegate d;
        auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
        d.m_instance = holder.get();
        d.m_callable = std::move(holder);
        d.m_thunk = &CallableThunk<std::decay_t<F>>;
        if (owner) d.m_liveness = owner->GetLiveness();
        return d;
    }

    bool IsEmpty() const { return m_thunk == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }
    // Bound to an object which has since been destroyed.
    bool IsTargetDestroyed() const { return m_liveness && !m_liveness->object; }
    // Bound to an engine object (not a free function or a plain object).
    bool HasTargetObject() const { return m_liveness != nullptr; }
    const void* GetInstance() const { return m_instance; }

    // Calling an empty delegate, or one whose object is gone, does nothing.
    R operator()(A... args) const {
        if (!m_thunk || IsTargetDestroyed()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_thunk(m_instance, std::forward<A>(args)...);
    }

    bool operator==(const Delegate& other) const {
        return m_thunk == other.m_thunk && m_instance == other.m_instance;
    }

private:
    using Thunk = R (*)(void*, A...);

    template <auto Method, class T>
    static R MemberThunk(void* instance, A... args) {
        return std::invoke(Method, static_cast<T*>(instance), std::forward<A>(args)...);
    }
    template <auto Function>
    static R FreeThunk(void*, A... args) {
        return std::invoke(Function, std::forward<A>(args)...);
    }
    template <class F>
    static R CallableThunk(void* instance, A... args) {
        return std::invoke(*static_cast<F*>(instance), std::forward<A>(args)...);
    }

    void* m_instance = nullptr;
    Thunk m_thunk = nullptr;
    std::shared_ptr<Liveness> m_liveness;
    std::shared_ptr<void> m_callable;
};

}  // namespace engine
