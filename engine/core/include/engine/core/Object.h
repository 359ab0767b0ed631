#pragma once
// Base of everything that lives in a scene: a name, an instance id and a liveness cell that weak
// handles (Ref<T>) share, so a handle can tell a destroyed object from a live one.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it; the engine clears `object` when it is destroyed.
struct Liveness {
    Object* object = nullptr;
};

class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& GetName() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    int GetInstanceID() const { return m_instanceId; }

    // Destroy has been asked for; the object is still usable until the end of the frame.
    bool IsDestroyPending() const { return m_destroyPending; }

    const std::shared_ptr<Liveness>& GetLiveness() const { return m_liveness; }

private:
    friend class Engine;
    // The next id of the process-wide count, as a new object would take.
    void TakeNewInstanceId();
    std::string m_name;
    int m_instanceId;
    bool m_destroyPending = false;
    std::shared_ptr<Liveness> m_liveness;
};

}  // namespace engine
