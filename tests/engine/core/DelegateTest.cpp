/*
 * Checks how delegates compare and how they behave once their target is destroyed, and then how an
 * Event stores and calls them. Equality is what Event's -= relies on to find the entry to remove,
 * so the delegate rules tested first carry the event tests that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace {

using engine::Delegate;
using engine::Event;

// Derives from engine::Object and writes its id and method name to a shared log, so one list shows
// both who was called and in what order.
struct Listener : engine::Object {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void A(float) { log->push_back(id + ".A"); }
    void B(float) { log->push_back(id + ".B"); }
};

struct Plain {
    int hits = 0;
    void Hit(float) { ++hits; }
};

int g_free = 0;
void FreeHit(float) {
    ++g_free;
}

using Handler = Delegate<void(float)>;

// Both the function and the object must match. Wrapped lambdas compare by the wrapped instance: a
// delegate equals itself, but wrapping another lambda that looks the same gives a different one.
TEST(Delegate, EqualWhenSameFunctionOnSameObject) {
    Listener x, y;
    EXPECT_EQ(Handler::Connect<&Listener::A>(&x), Handler::Connect<&Listener::A>(&x));
    EXPECT_FALSE(Handler::Connect<&Listener::A>(&x) == Handler::Connect<&Listener::B>(&x));
    EXPECT_FALSE(Handler::Connect<&Listener::A>(&x) == Handler::Connect<&Listener::A>(&y));
    EXPECT_EQ(Handler::Connect<&FreeHit>(), Handler::Connect<&FreeHit>());
    auto lambda = Handler::FromCallable([](float) {});
    EXPECT_EQ(lambda, lambda) << "a copy of a wrapped lambda is the same reference";
    EXPECT_FALSE(lambda == Handler::FromCallable([](float) {}));
}

TEST(Delegate, KnowsWhenItsObjectIsDestroyed) {
    engine::Engine e;
    struct C : engine::Component {
        void Tick(float) {}
    };
    auto& go = e.CreateGameObject("c");
    Handler d = Handler::Connect<&C::Tick>(&go.AddComponent<C>());
    Plain p;
    Handler plain = Handler::Connect<&Plain::Hit>(&p);
    EXPECT_FALSE(d.IsTargetDestroyed());
    e.Destroy(&go);
    // A frame of zero length is enough to carry out the pending destroy.
    e.Frame(0);
    EXPECT_TRUE(d.IsTargetDestroyed());
    d(1.0f);  // safe: does nothing
    EXPECT_FALSE(plain.IsTargetDestroyed()) << "plain objects are never 'destroyed'";
    EXPECT_FALSE(Handler::Connect<&FreeHit>().IsTargetDestroyed());
}

TEST(Event, RaisesInOrderAndRemovesTheMostRecentEqual) {
    std::vector<std::string> log;
    Listener x;
    x.log = &log;
    x.id = "x";
    Listener y;
    y.log = &log;
    y.id = "y";
    Event<float> ev;
    ev.Invoke(1.0f);  // empty: nothing
    ev += Handler::Connect<&Listener::A>(&x);
    ev += Handler::Connect<&Listener::A>(&y);
    ev += Handler::Connect<&Listener::A>(&x);
    ev += Handler::Connect<&Listener::B>(&x);
    // The list is x.A, y.A, x.A, x.B here, and the later x.A goes. Removing the first one instead
    // would leave y.A, x.A, x.B and fail the order check below.
    ev -= Handler::Connect<&Listener::A>(&x);
    ev -= Handler::Connect<&Listener::B>(&y);  // not there: nothing
    ev.Invoke(0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.A", "x.B"}));
}

TEST(Event, HandlersMayChangeTheListDuringARaise) {
    Event<float> ev;
    int late = 0;
    Handler lateHandler = Handler::FromCallable([&](float) { ++late; });
    // Each raise appends one more lateHandler. The second raise therefore calls the one added by
    // the first, and the one it adds itself waits, so late is 1 and not 2.
    Handler adder = Handler::FromCallable([&](float) { ev += lateHandler; });
    ev += adder;
    ev.Invoke(0);
    EXPECT_EQ(late, 0) << "added during the raise: called from the next raise on";
    ev.Invoke(0);
    EXPECT_EQ(late, 1);
}

}  // namespace
