#pragma once
// An ordered list of delegates. Raising calls them in subscription order; a raise walks the list
// as it was when the raise began, so handlers may subscribe or unsubscribe freely. Removing
// takes away the most recently added equal delegate. `Add` hands back a handle that removes the
// subscription again (hold it in a ScopedConnection to end it with its holder); the handle does
// nothing once the event itself is gone.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Delegate.h"

namespace engine {

template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    Event() = default;
    // A copy has the same handlers but its own subscriptions: handles of the original never
    // touch it. A move takes the handles along.
    Event(const Event& other) : m_list(other.m_list) {}
    Event& operator=(const Event& other) {
        m_list = other.m_list;
        return *this;
    }
    Event(Event&& other) noexcept : m_list(std::move(other.m_list)), m_self(std::move(other.m_self)) {
        if (m_self) *m_self = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            m_list = std::move(other.m_list);
            m_self = std::move(other.m_self);
            if (m_self) *m_self = this;
        }
        return *this;
    }

    Connection Add(const Handler& handler) {
        if (handler.IsEmpty()) return {};
        auto next = std::make_shared<std::vector<Handler>>(m_list ? *m_list : std::vector<Handler>{});
        next->push_back(handler);
        m_list = std::move(next);
        if (!m_self) m_self = std::make_shared<Event*>(this);
        return Connection(m_self, [handler](void* self) { (*static_cast<Event**>(self))->Remove(handler); });
    }
    void Remove(const Handler& handler) {
        if (!m_list) return;
        auto it = std::find(m_list->rbegin(), m_list->rend(), handler);
        if (it == m_list->rend()) return;
        auto next = std::make_shared<std::vector<Handler>>(*m_list);
        next->erase(next->begin() + (std::distance(it, m_list->rend()) - 1));
        m_list = next->empty() ? nullptr : std::move(next);
    }
    Event& operator+=(const Handler& h) {
        Add(h);
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }

    void Invoke(A... args) const {
        const auto list = m_list;  // keeps this raise's list alive whatever the handlers do
        if (!list) return;
        for (const Handler& h : *list) h(args...);
    }
    void operator()(A... args) const { Invoke(args...); }
    // Hands each handler of the current list to `call`, in order: a caller that must contain
    // each handler's failure on its own (a button's listeners) raises through this.
    template <class F>
    void ForEach(F&& call) const {
        const auto list = m_list;
        if (!list) return;
        for (const Handler& h : *list) call(h);
    }

    bool IsEmpty() const { return !m_list; }
    size_t Count() const { return m_list ? m_list->size() : 0; }
    bool Contains(const Handler& h) const {
        return m_list && std::find(m_list->begin(), m_list->end(), h) != m_list->end();
    }
    void Clear() { m_list.reset(); }

private:
    std::shared_ptr<const std::vector<Handler>> m_list;
    // Where this event lives, for the handles Add gave out; they expire with it.
    std::shared_ptr<Event*> m_self;
};

}  // namespace engine
