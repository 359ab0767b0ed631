#pragma once
// An ordered list of delegates. Raising calls them in subscription order; a raise walks the list
// as it was when the raise began, so handlers may subscribe or unsubscribe freely. Removing
// takes away the most recently added equal delegate.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... A>
class Event {
public:
    using Handler = Delegate<void(A...)>;

    void Add(const Handler& handler) {
        if (handler.IsEmpty()) return;
        auto next = std::make_shared<std::vector<Handler>>(m_list ? *m_list : std::vector<Handler>{});
        next->push_back(handler);
        m_list = std::move(next);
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
};

}  // namespace engine
