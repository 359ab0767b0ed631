/*
 * Tests the message bus, which keeps listeners in lists keyed by an owner id and a message type
 * and calls them synchronously on dispatch. Probes on scene objects record what they hear, both as
 * message copies and as labels in one shared journal, so a test can check delivery, order and
 * content. The cases go from argument checks and addressing through changes to a list while it is
 * being walked, delayed sending and the ways of removing listeners, to the handles that tie a
 * registration to a scope. Msg's own parameter reading is tested last, without a dispatch.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/core/Component.h"
#include "shell/Globals.h"
#include "shell/MsgMng.h"

namespace game::test {
namespace {

// As a 64-bit unsigned number this prints as 18446744073709551615, the id in the expected error
// texts below.
constexpr uint64_t kGlobal = MsgMng::GlobalId;

// A scene component that notes every message it hears into a shared journal.
class MsgProbe : public engine::Component {
public:
    // May stay null; the probe then records only into heard.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // Holds copies, since the reference a listener receives belongs to the dispatch. A copy still
    // shares its argument list with the original.
    std::vector<Msg> heard;

    void OnMsg(Msg& msg) {
        heard.push_back(msg);
        if (journal) journal->push_back(label);
    }
    // Builds a new handler on each call. Handlers bound to the same probe and method compare
    // equal, which is what lets a test remove a listener, or trip the duplicate check, with a
    // second call.
    MsgHandler Handler() { return MsgHandler::Connect<&MsgProbe::OnMsg>(this); }
};

class MsgMngTest : public ShellFixture {
protected:
    // The engine owns the probe, so the returned reference ends with its game object.
    MsgProbe& Probe(const std::string& label) {
        auto& p = Eng().CreateGameObject(label).AddComponent<MsgProbe>();
        p.journal = &m_journal;
        p.label = label;
        return p;
    }
    MsgMng& Bus() { return *MsgMng::Instance(); }
    std::vector<std::string> m_journal;
};

TEST_F(MsgMngTest, TypedDispatchChecksTheArgumentCount) {
    struct Case {
        MsgTypeEnum type;
        MsgArgs args;
        bool delivered;
        std::string error;
    };
    // In these rows the required count equals the low byte of the type number: 256 needs 0
    // arguments, 513 needs 1, 2 needs 2 and 3 needs 3. The last row uses a number without a name,
    // so the error shows the number itself.
    const std::vector<Case> cases = {
        {MsgTypeEnum::GameBeginDrawLineEvent, MakeMsgArgs(1), false,
         "GameBeginDrawLineEvent  参数数量错误！应传入0个"},
        {MsgTypeEnum::GameBeginDrawLineEvent, {}, true, ""},
        {MsgTypeEnum::GameNextEvent, MakeMsgArgs(7), true, ""},
        {MsgTypeEnum::GameNextEvent, {}, false, "GameNextEvent  参数数量错误！应传入1个"},
        {MsgTypeEnum::GameOverEvent, MakeMsgArgs(1, 0), true, ""},
        {MsgTypeEnum::GameOverEvent, MakeMsgArgs(1), false, "GameOverEvent  参数数量错误！应传入2个"},
        {static_cast<MsgTypeEnum>(3), {}, false, "3  参数数量错误！应传入3个"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty log and, through the removal at the end of the loop, an
        // empty bus. Without that, the probe of an earlier row with the same type would still be
        // listening.
        m_log.Clear();
        MsgProbe& probe = Probe("p");
        MsgMng::AddListener(c.type, probe.Handler());
        MsgMng::Dispatch(c.type, c.args);
        EXPECT_EQ(probe.heard.size(), c.delivered ? 1u : 0u) << MsgTypeName(static_cast<int32_t>(c.type));
        if (c.error.empty())
            EXPECT_TRUE(m_log.Errors().empty());
        else
            EXPECT_EQ(m_log.Errors(), std::vector<std::string>{c.error});
        MsgMng::RemoveListenerAll();
    }
}

TEST_F(MsgMngTest, LuaDispatchSkipsTheCountCheck) {
    MsgProbe& probe = Probe("p");
    MsgMng::AddListenerLua(256, probe.Handler());
    // The typed call refuses this same message, because type 256 takes no arguments; here it is
    // delivered with its one argument and nothing is logged.
    MsgMng::DispatchLua(256, MakeMsgArgs(1));
    ASSERT_EQ(probe.heard.size(), 1u);
    EXPECT_EQ(probe.heard[0].MsgType, 256);
    EXPECT_EQ(probe.heard[0].ArgCount(), 1u);
    EXPECT_TRUE(m_log.Errors().empty());
}

TEST_F(MsgMngTest, GlobalChannelAndOwnerIdsAreSeparate) {
    MsgProbe& global = Probe("global");
    MsgProbe& owner = Probe("owner");
    MsgMng::AddListener(MsgTypeEnum::SpringPlayAnimatorEvent, global.Handler());
    MsgMng::AddListener(42, MsgTypeEnum::SpringPlayAnimatorEvent, owner.Handler());

    MsgMng::Dispatch(42, MsgTypeEnum::SpringPlayAnimatorEvent, {});
    EXPECT_EQ(m_journal, (std::vector<std::string>{"owner"}));
    MsgMng::Dispatch(MsgTypeEnum::SpringPlayAnimatorEvent, {});
    EXPECT_EQ(m_journal, (std::vector<std::string>{"owner", "global"}));
    // Nobody listens under 43, and the message does not fall back to the global channel: the
    // journal grows by one entry over the next two dispatches, not by two.
    MsgMng::Dispatch(43, MsgTypeEnum::SpringPlayAnimatorEvent, {});
    // The global channel is the all-ones id.
    MsgMng::Dispatch(kGlobal, MsgTypeEnum::SpringPlayAnimatorEvent, {});
    EXPECT_EQ(m_journal, (std::vector<std::string>{"owner", "global", "global"}));
    // The message carries the id it was sent to, so one operation registered under several ids can
    // tell them apart.
    EXPECT_EQ(owner.heard[0].Id, 42u);
    EXPECT_EQ(global.heard[0].Id, kGlobal);
}

TEST_F(MsgMngTest, ListenersRunInOrderEachWithItsOwnMsgOverOneList) {
    MsgProbe& a = Probe("a");
    MsgProbe& b = Probe("b");
    MsgMng::AddListener(MsgTypeEnum::GameOverEvent, a.Handler());
    MsgMng::AddListener(MsgTypeEnum::GameOverEvent, b.Handler());
    MsgMng::Dispatch(MsgTypeEnum::GameOverEvent, MakeMsgArgs(MsgTypeEnum::GameNextEvent, 1));

    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(a.heard.size(), 1u);
    ASSERT_EQ(b.heard.size(), 1u);
    EXPECT_NE(&a.heard[0], &b.heard[0]);
    // Both copies point to the same list, made once per dispatch. It is held as const, so a
    // listener cannot alter through it what the next one reads.
    EXPECT_EQ(a.heard[0].Args.get(), b.heard[0].Args.get());
    EXPECT_EQ(a.heard[0].MsgType, 2);
    // An enumeration value reads as its number.
    EXPECT_EQ(a.heard[0].GetParam<int32_t>(0), 513);
    EXPECT_EQ(a.heard[0].GetParam<MsgTypeEnum>(0), MsgTypeEnum::GameNextEvent);
    EXPECT_EQ(a.heard[0].GetParam<int32_t>(1), 1);
}

TEST_F(MsgMngTest, OneOperationUnderTwoTypesIsCalledOncePerType) {
    MsgProbe& p = Probe("p");
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, p.Handler());
    MsgMng::AddListener(MsgTypeEnum::SpringPlayAnimatorEvent, p.Handler());
    // The duplicate check covers id, type and listener together, so the same handler may stand
    // under both types; MsgType tells it which one is being delivered.
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    MsgMng::Dispatch(MsgTypeEnum::SpringPlayAnimatorEvent, {});
    ASSERT_EQ(p.heard.size(), 2u);
    EXPECT_EQ(p.heard[0].MsgType, 256);
    EXPECT_EQ(p.heard[1].MsgType, 768);
}

TEST_F(MsgMngTest, RegisteringTheSameListenerTwiceIsRefused) {
    MsgProbe& p = Probe("p");
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, p.Handler());
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, p.Handler());
    EXPECT_EQ(m_log.Errors(),
              std::vector<std::string>{"Message: Id = 18446744073709551615, MsgType = 256 已经注册过"});
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    // The refused second registration leaves the first in place, so the message arrives once.
    EXPECT_EQ(p.heard.size(), 1u);
}

TEST_F(MsgMngTest, TheWalkFollowsTheLiveList) {
    std::vector<std::string> calls;
    // Declared empty first, because its own body names it when removing itself. The body captures
    // it by reference and so sees the value assigned below.
    MsgHandler self;
    MsgHandler added = MsgHandler::FromCallable([&](Msg&) { calls.push_back("added"); });
    // Limits the adder to one registration; on the second dispatch it would otherwise hit the
    // duplicate check.
    bool addOnce = true;
    self = MsgHandler::FromCallable([&](Msg&) {
        calls.push_back("self");
        MsgMng::RemoveListener(MsgTypeEnum::GameBeginDrawLineEvent, self);
    });
    MsgHandler next = MsgHandler::FromCallable([&](Msg&) { calls.push_back("next"); });
    MsgHandler adder = MsgHandler::FromCallable([&](Msg&) {
        calls.push_back("adder");
        if (addOnce) MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, added);
        addOnce = false;
    });
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, self);
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, next);
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, adder);

    // The walk goes by position. At 0, self removes itself and the list becomes next, adder; at 1
    // stands adder, which appends added; at 2 stands added. Copying the list before the walk would
    // change both results.
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    // "next" slid into the removed listener's place and is skipped; "added" joins this walk.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "adder", "added"}));
    calls.clear();
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "adder", "added"}));
}

TEST_F(MsgMngTest, DroppingThePairDuringTheWalkIsSafe) {
    std::vector<std::string> calls;
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, MsgHandler::FromCallable([&](Msg&) {
                            calls.push_back("first");
                            // Unlike removing a single listener, dropping everything does not
                            // shorten the walk in progress: the list being walked stays alive and
                            // whole until the walk ends, so second is still called, though the bus
                            // no longer knows the owner.
                            MsgMng::RemoveListenerAll();
                        }));
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                        MsgHandler::FromCallable([&](Msg&) { calls.push_back("second"); }));
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(Bus().HasOwner(kGlobal));
}

TEST_F(MsgMngTest, NestedDispatchCompletesBeforeTheOuterWalkGoesOn) {
    std::vector<std::string> calls;
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, MsgHandler::FromCallable([&](Msg&) {
                            calls.push_back("outer1");
                            // Dispatch calls its listeners before it returns, so this works as an
                            // ordinary nested call, and the outer walk keeps its own position
                            // meanwhile.
                            MsgMng::Dispatch(MsgTypeEnum::SpringPlayAnimatorEvent, {});
                        }));
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                        MsgHandler::FromCallable([&](Msg&) { calls.push_back("outer2"); }));
    MsgMng::AddListener(MsgTypeEnum::SpringPlayAnimatorEvent,
                        MsgHandler::FromCallable([&](Msg&) { calls.push_back("inner"); }));
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(MsgMngTest, ListenersOfDestroyedObjectsArePrunedAtDispatch) {
    MsgProbe& gone = Probe("gone");
    MsgProbe& alive = Probe("alive");
    int freeCalls = 0;
    MsgMng::AddListener(7, MsgTypeEnum::SpringPlayAnimatorEvent, gone.Handler());
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, gone.Handler());
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, alive.Handler());
    // A plain callable is bound to no scene object, so there is nothing whose destruction could
    // remove it.
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent,
                        MsgHandler::FromCallable([&](Msg&) { ++freeCalls; }));
    // The destroyed probe does not unregister itself; its entries stay on the bus until a dispatch
    // meets them.
    Eng().Destroy(gone.GetGameObject());
    Frames(1, 0.02f);

    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(m_journal, (std::vector<std::string>{"alive"}));
    EXPECT_EQ(freeCalls, 1);
    // Three were registered; the alive probe and the plain callable remain.
    EXPECT_EQ(Bus().ListenerCount(kGlobal, 256), 2u);

    // The pair whose only listener is gone disappears, and with it its owner id.
    EXPECT_TRUE(Bus().HasOwner(7));
    MsgMng::Dispatch(7, MsgTypeEnum::SpringPlayAnimatorEvent, {});
    EXPECT_FALSE(Bus().HasPair(7, 768));
    EXPECT_FALSE(Bus().HasOwner(7));
    EXPECT_EQ(m_journal.size(), 1u);
}

TEST_F(MsgMngTest, DelayedDispatchWaitsFrameTime) {
    MsgProbe& p = Probe("p");
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, p.Handler());

    // A delay of zero is sent at once, without waiting for a frame.
    MsgMng::DispatchLater(0.0f, MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(p.heard.size(), 1u);

    MsgMng::DispatchLater(0.5f, MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(p.heard.size(), 1u);
    // Four frames of 0.1 make 0.4, short of the 0.5 delay; the fifth reaches it. The ten frames
    // after that show that the message is sent only once.
    Frames(4, 0.1f);
    EXPECT_EQ(p.heard.size(), 1u);
    Frames(1, 0.1f);
    EXPECT_EQ(p.heard.size(), 2u);
    Frames(10, 0.1f);
    EXPECT_EQ(p.heard.size(), 2u);
}

TEST_F(MsgMngTest, DelayedDispatchKeepsItsListAndSurvivesASceneChange) {
    Eng().GetSceneManager().SetSceneBuilder([](engine::Engine& e, const std::string&) {
        e.CreateGameObject("SceneObject");
        return true;
    });
    std::vector<Msg> heard;
    // This listener belongs to no scene object, so the change of scene cannot prune it before the
    // message is due.
    MsgMng::AddListener(9, MsgTypeEnum::GameNextEvent,
                        MsgHandler::FromCallable([&](Msg& m) { heard.push_back(m); }));
    // The argument list is a temporary, so the bus has to keep it until the message is sent. One
    // frame carries out the scene change and two more complete the 0.3 seconds.
    MsgMng::DispatchLater(0.3f, 9, MsgTypeEnum::GameNextEvent, MakeMsgArgs(std::string("level 4")));
    G().ChangeSceneEvent();
    Frames(1, 0.1f);
    EXPECT_EQ(Eng().GetSceneManager().GetActiveSceneName(), "SampleScene");
    Frames(2, 0.1f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Id, 9u);
    EXPECT_EQ(heard[0].GetParam<std::string>(0), "level 4");
}

TEST_F(MsgMngTest, NegativeDelayIsRefused) {
    MsgProbe& p = Probe("p");
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, p.Handler());
    MsgMng::DispatchLater(-0.1f, MsgTypeEnum::GameBeginDrawLineEvent, {});
    // A full second passes, so a message that had been queued in spite of the error would show up.
    Frames(10, 0.1f);
    EXPECT_TRUE(p.heard.empty());
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{"不能向过去发送消息！"});
}

TEST_F(MsgMngTest, ADelayThatIsNotANumberOfSecondsIsRefused) {
    MsgProbe& p = Probe("p");
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, p.Handler());
    struct Case {
        float delay;
        const char* error;
    };
    // NaN compares false with everything, so a test for a delay below zero does not catch it, and
    // positive infinity passes that test too; both need a check of their own. Negative infinity is
    // below zero and gets the ordinary message about the past.
    for (const Case c : {Case{std::numeric_limits<float>::quiet_NaN(),
                              "Message: Id = 18446744073709551615, MsgType = 256: the delay nan is not a "
                              "number of seconds; not sent"},
                         Case{std::numeric_limits<float>::infinity(),
                              "Message: Id = 18446744073709551615, MsgType = 256: the delay inf is not a "
                              "number of seconds; not sent"},
                         Case{-std::numeric_limits<float>::infinity(), "不能向过去发送消息！"}}) {
        m_log.Clear();
        MsgMng::DispatchLater(c.delay, MsgTypeEnum::GameBeginDrawLineEvent, {});
        EXPECT_EQ(m_log.Errors(), std::vector<std::string>{c.error}) << c.delay;
    }
    Frames(10, 0.1f);
    EXPECT_TRUE(p.heard.empty());
    MsgMng::DispatchLater(0.2f, MsgTypeEnum::GameBeginDrawLineEvent, {});
    Frames(3, 0.1f);
    EXPECT_EQ(p.heard.size(), 1u) << "the bus goes on";
}

TEST_F(MsgMngTest, RemovalByListenerPairIdTypeAndAll) {
    MsgProbe& a = Probe("a");
    MsgProbe& b = Probe("b");
    // Rebuilds the same six registrations before each group of checks: a and b on global 256, a on
    // global 2, a on 256 under id 5, and a on both 256 and 768 under id 6.
    auto addAll = [&] {
        MsgMng::RemoveListenerAll();
        MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
        MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, b.Handler());
        MsgMng::AddListener(MsgTypeEnum::GameOverEvent, a.Handler());
        MsgMng::AddListener(5, MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
        MsgMng::AddListener(6, MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
        MsgMng::AddListener(6, MsgTypeEnum::SpringPlayAnimatorEvent, a.Handler());
    };

    addAll();
    MsgMng::RemoveListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
    EXPECT_EQ(Bus().ListenerCount(kGlobal, 256), 1u);
    // Removing what is not there changes nothing.
    MsgMng::RemoveListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
    MsgMng::RemoveListener(77, MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
    EXPECT_EQ(Bus().ListenerCount(kGlobal, 256), 1u);
    // This was the only listener under id 5, so its removal drops the pair and then the id.
    MsgMng::RemoveListener(5, MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
    EXPECT_FALSE(Bus().HasOwner(5));

    addAll();
    // An empty handler means the whole pair here: both a and b go, while type 2 on the same
    // channel stays. A caller that passes an unset handler by mistake therefore removes
    // everybody's listeners for that type.
    MsgMng::RemoveListener(MsgTypeEnum::GameBeginDrawLineEvent, MsgHandler{});
    EXPECT_FALSE(Bus().HasPair(kGlobal, 256));
    EXPECT_TRUE(Bus().HasPair(kGlobal, 2));

    addAll();
    // Works across all ids. Id 5 had only this type and disappears; id 6 keeps its entry for 768.
    MsgMng::RemoveListenerByMsgType(MsgTypeEnum::GameBeginDrawLineEvent);
    EXPECT_FALSE(Bus().HasPair(kGlobal, 256));
    EXPECT_TRUE(Bus().HasPair(kGlobal, 2));
    EXPECT_FALSE(Bus().HasOwner(5));
    EXPECT_TRUE(Bus().HasPair(6, 768));

    addAll();
    MsgMng::RemoveListenerById(6);
    EXPECT_FALSE(Bus().HasOwner(6));
    EXPECT_TRUE(Bus().HasOwner(5));
    m_log.Clear();
    // The global channel cannot be cleared as if it were an owner; the call reports an error and
    // both listeners on 256 remain.
    MsgMng::RemoveListenerById(kGlobal);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{"ID不得为ulong.MaxValue！"});
    EXPECT_EQ(Bus().ListenerCount(kGlobal, 256), 2u);

    MsgMng::RemoveListenerAll();
    EXPECT_FALSE(Bus().HasOwner(kGlobal));
    EXPECT_FALSE(Bus().HasOwner(5));
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_TRUE(m_journal.empty());
}

TEST_F(MsgMngTest, AHandleRemovesExactlyItsListenerWhenItGoesOutOfScope) {
    MsgProbe& a = Probe("a");
    MsgProbe& b = Probe("b");
    // The returned handle is dropped here, yet b stays registered to the end. Only keeping the
    // result as a ScopedConnection ties a listener to a scope.
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, b.Handler());
    {
        engine::ScopedConnection held = MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
        engine::ScopedConnection owned =
            MsgMng::AddListener(5, MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
        MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
        EXPECT_TRUE(Bus().HasOwner(5));
    }
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    // The dispatch inside the block reaches b and then a, the one after it only b.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_FALSE(Bus().HasOwner(5)) << "the owner's last listener left with its handle";
}

TEST_F(MsgMngTest, ARefusedListenerGetsAnEmptyHandleThatRemovesNothing) {
    MsgProbe& a = Probe("a");
    engine::ScopedConnection first = MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
    m_log.Clear();
    {
        // Were this handle tied to the listener instead of the refused call, leaving the block
        // would remove the registration that first holds.
        engine::ScopedConnection again =
            MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
        EXPECT_FALSE(again);
        engine::ScopedConnection empty =
            MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, MsgHandler{});
        EXPECT_FALSE(empty);
    }
    EXPECT_EQ(m_log.Errors(), (std::vector<std::string>{
                                  "Message: Id = 18446744073709551615, MsgType = 256 已经注册过",
                                  "Message: Id = 18446744073709551615, MsgType = 256: an empty listener "
                                  "cannot be registered"}));
    EXPECT_EQ(Bus().ListenerCount(kGlobal, 256), 1u) << "the first registration stays";
    EXPECT_TRUE(first);
}

TEST_F(MsgMngTest, AMovedHandleRemovesItsListenerOnce) {
    MsgProbe& a = Probe("a");
    MsgProbe& b = Probe("b");
    // Starts out empty, holding no registration until the move below.
    engine::ScopedConnection moved;
    {
        engine::ScopedConnection held = MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
        moved = std::move(held);
    }
    EXPECT_EQ(Bus().ListenerCount(kGlobal, 256), 1u) << "the moved-from handle ended nothing";
    // Removes the listener and empties the handle. The handle must forget what it held, because
    // the registration that follows uses an equal handler and a lookup by handler alone would
    // match it.
    moved.Release();
    // The same listener again, after the handle let go: a second release must not take it.
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
    MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, b.Handler());
    moved.Release();
    MsgMng::Dispatch(MsgTypeEnum::GameBeginDrawLineEvent, {});
    EXPECT_EQ(m_journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MsgMngTest, AHandleOutlivingItsBusDoesNothing) {
    MsgProbe& a = Probe("a");
    engine::ScopedConnection held = MsgMng::AddListener(MsgTypeEnum::GameBeginDrawLineEvent, a.Handler());
    ASSERT_TRUE(held);
    // Destroying the engine is not enough, as the registry keeps the bus; the reset that follows
    // is what ends it.
    m_engine.reset();
    Globals::ResetForTests();
    // The handle notices by itself that its bus is gone, so neither this release nor its
    // destructor touches the bus.
    EXPECT_FALSE(held);
    held.Release();
}

TEST_F(MsgMngTest, RemovalEntryPointsWaitForTheFirstInstanceRead) {
    // Nothing has read the bus yet in this test: Init made it, the static reference is unset.
    MsgMng& bus = *G().MsgMng();
    // Calls the instance method directly, because the static AddListener would read the instance
    // and so end the state under test.
    bus._AddListener(kGlobal, 256, MsgHandler::FromCallable([](Msg&) {}));
    // With the static reference unset this returns without effect, although the bus exists and has
    // a listener. The read of Instance below sets the reference, and the same call then works.
    MsgMng::RemoveListenerAll();
    EXPECT_TRUE(bus.HasPair(kGlobal, 256));
    EXPECT_EQ(MsgMng::Instance(), &bus);
    MsgMng::RemoveListenerAll();
    EXPECT_FALSE(bus.HasPair(kGlobal, 256));
}

TEST_F(MsgMngTest, GetParamOutOfRangeGivesTheDefault) {
    Msg msg;
    msg.MsgType = 513;
    // Filled in by hand, without the bus: index 0 holds 12 and index 1 exists but is empty.
    msg.Args = std::make_shared<const MsgArgs>(MakeMsgArgs(12, std::any{}));
    EXPECT_EQ(msg.GetParam<int32_t>(0), 12);
    EXPECT_EQ(msg.GetParam<int32_t>(1), 0);  // an empty stored value
    EXPECT_TRUE(m_log.Errors().empty());

    // Beyond the end and below zero are treated alike: one error each and the default of the
    // requested type.
    EXPECT_EQ(msg.GetParam<int32_t>(2), 0);
    EXPECT_EQ(msg.GetParam<bool>(-1), false);
    EXPECT_EQ(msg.GetParam<std::string>(5), "");
    EXPECT_EQ(m_log.Count("数组越界！"), 3u);

    // A message without any list counts as out of range at every index, which makes the fourth
    // error.
    Msg bare;
    EXPECT_EQ(bare.GetParam<int32_t>(0), 0);
    EXPECT_EQ(m_log.Count("数组越界！"), 4u);

    // Asking for another kind than was sent is reported, not thrown.
    m_log.Clear();
    // The stored 12 is an integer, so asking for text yields the empty default and a single error.
    EXPECT_EQ(msg.GetParam<std::string>(0), "");
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(MsgMngTest, MsgTypeEnumOfAnUnnamedNumberIsNone) {
    Msg msg;
    // No enumerator has this number, so the lookup reports it and falls back to None, where a bare
    // cast would pass an unnamed value on.
    msg.MsgType = 5;
    EXPECT_EQ(msg.MsgTypeEnum(), MsgTypeEnum::None);
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{"MsgType5对应的MsgTypeEnum不存在！"});
    m_log.Clear();
    msg.MsgType = 768;
    EXPECT_EQ(msg.MsgTypeEnum(), MsgTypeEnum::SpringPlayAnimatorEvent);
    EXPECT_TRUE(m_log.Errors().empty());
}

}  // namespace
}  // namespace game::test
