/*
 * Gives each object an id from one atomic counter starting at 1, and a shared liveness record. The
 * destructor nulls the record's pointer, so whoever shares it can see that the object is gone.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object(std::string name)
    : m_name(std::move(name)),
      m_instanceId(g_nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      m_liveness(std::make_shared<Liveness>(Liveness{this})) {}

void Object::TakeNewInstanceId() {
    m_instanceId = g_nextInstanceId.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object() {
    m_liveness->object = nullptr;
}

}  // namespace engine
