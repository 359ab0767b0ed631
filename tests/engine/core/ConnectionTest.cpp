/*
 * Checks who ends an event subscription and when. Event::Add returns a connection, and a
 * ScopedConnection built from it removes that one subscription when it is released, reassigned or
 * destroyed. The tests raise the event with distinct numbers, so the recorded strings show which
 * subscriptions were still in place at each raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Event.h"

namespace {

using engine::Connection;
using engine::Event;
using engine::ScopedConnection;
using Handler = engine::Delegate<void(int)>;

// Two methods with different output let a test tell which of two subscriptions on the same object
// was called.
struct Counter {
    std::vector<std::string> heard;
    void Hear(int n) { heard.push_back(std::to_string(n)); }
    void Other(int n) { heard.push_back("other " + std::to_string(n)); }
};

TEST(Connection, AScopedHandleEndsItsSubscriptionWhenItGoesOutOfScope) {
    Event<int> ev;
    Counter c;
    {
        ScopedConnection held = ev.Add(Handler::Connect<&Counter::Hear>(&c));
        EXPECT_TRUE(held);
        ev.Invoke(1);
    }
    ev.Invoke(2);
    EXPECT_EQ(c.heard, std::vector<std::string>{"1"});
    EXPECT_TRUE(ev.IsEmpty());
}

TEST(Connection, AMovedHandleEndsTheSubscriptionOnceOnly) {
    Event<int> ev;
    Counter c;
    const Handler hear = Handler::Connect<&Counter::Hear>(&c);
    ev += hear;  // a second, equal subscription the handle must leave alone
    std::optional<ScopedConnection> first{ev.Add(hear)};
    // The optional allows the moved-from handle to be destroyed early, while the subscription it
    // used to hold is still in place.
    ScopedConnection second{std::move(*first)};
    EXPECT_FALSE(*first) << "the moved-from handle holds nothing";
    first.reset();
    EXPECT_EQ(ev.Count(), 2u) << "destroying the moved-from handle ends nothing";

    ScopedConnection third;
    third = std::move(second);
    third.Release();
    // A second Release must find nothing to do. If it removed by equality instead, it would take
    // the equal subscription added with += and the count would be 0, not 1.
    third.Release();
    EXPECT_EQ(ev.Count(), 1u);
    EXPECT_FALSE(third);
    ev.Invoke(3);
    EXPECT_EQ(c.heard, std::vector<std::string>{"3"});
}

TEST(Connection, AssigningANewSubscriptionEndsTheOldOne) {
    Event<int> ev;
    Counter c;
    ScopedConnection held = ev.Add(Handler::Connect<&Counter::Hear>(&c));
    // Add runs before the assignment, so for a moment both subscriptions exist; the assignment
    // then drops the old one, and the raise reaches only Other.
    held = ev.Add(Handler::Connect<&Counter::Other>(&c));
    ev.Invoke(4);
    EXPECT_EQ(c.heard, std::vector<std::string>{"other 4"});
}

TEST(Connection, AHandleOutlivingItsEventDoesNothing) {
    Counter c;
    ScopedConnection held;
    {
        Event<int> ev;
        held = ev.Add(Handler::Connect<&Counter::Hear>(&c));
    }
    EXPECT_FALSE(held);
    held.Release();  // the event is gone: must not touch it
}

TEST(Connection, AnEmptyHandlerGivesAnEmptyHandle) {
    Event<int> ev;
    // An empty delegate is not stored, so there is no subscription for the handle to hold.
    const Connection none = ev.Add(Handler{});
    EXPECT_FALSE(none);
    EXPECT_TRUE(ev.IsEmpty());
}

TEST(Connection, AMovedEventKeepsItsHandlesAndACopyHasItsOwn) {
    Counter c;
    auto ev = std::make_unique<Event<int>>();
    ScopedConnection held = ev->Add(Handler::Connect<&Counter::Hear>(&c));
    // The copy is taken before the move, while the subscription is still in ev. It gets a
    // subscription of its own, which is why it still hears 5 after the handle is released.
    Event<int> copy = *ev;
    Event<int> moved = std::move(*ev);
    ev.reset();
    EXPECT_TRUE(held) << "the subscription moved with its event";
    held.Release();
    EXPECT_TRUE(moved.IsEmpty());
    copy.Invoke(5);
    EXPECT_EQ(c.heard, std::vector<std::string>{"5"}) << "the copy's subscription is not the handle's";
}

TEST(Connection, AHandleMayEndItsOwnSubscriptionDuringARaise) {
    Event<int> ev;
    Counter c;
    ScopedConnection self;
    // The lambda captures self by reference, so self is declared first and assigned afterwards.
    // Releasing it removes the handler that is running at that moment; the raise must still go on
    // to the next handler, giving "other 6", and the following raise skips the removed one.
    self = ev.Add(Handler::FromCallable([&](int n) {
        c.Hear(n);
        self.Release();
    }));
    ev += Handler::Connect<&Counter::Other>(&c);
    ev.Invoke(6);
    ev.Invoke(7);
    EXPECT_EQ(c.heard, (std::vector<std::string>{"6", "other 6", "other 7"}));
}

}  // namespace
