#pragma once
// A weak handle to an engine Object. It reads empty once its object is destroyed, so nobody
// keeps a dangling pointer across frames. Get() is the checked read; dereferencing a handle whose
// object is gone (or that never had one) is a fault and asserts.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object), m_liveness(object ? LivenessOf(object) : nullptr) {}
    Ref(T& object) : Ref(&object) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_ptr(other.m_ptr), m_liveness(other.m_liveness) {}

    T* Get() const { return (m_liveness && m_liveness->object) ? m_ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Was bound to an object that has since been destroyed.
    bool IsDestroyed() const { return m_liveness && !m_liveness->object; }
    void Reset() {
        m_ptr = nullptr;
        m_liveness.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Ref;

    T* Checked() const {
        T* object = Get();
        ENGINE_ASSERT(object, IsDestroyed() ? "a Ref was dereferenced after its object was destroyed"
                                            : "an empty Ref was dereferenced");
        return object;
    }

    static std::shared_ptr<Liveness> LivenessOf(T* object) {
        return static_cast<const Object*>(object)->GetLiveness();
    }

    T* m_ptr = nullptr;
    std::shared_ptr<Liveness> m_liveness;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine
