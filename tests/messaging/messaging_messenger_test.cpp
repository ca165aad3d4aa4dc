// The message hub: delivery by type and base type, channels, weakly held subscriptions,
// disposal, handler errors, posting through a context, and use from many threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/ad_reward_message.h"
#include "messaging/messenger.h"

namespace {

// Checks Messenger with a small class tree: Derived is a MessageBase, and Other hangs directly
// under EventArgs. The tests subscribe counting handlers, publish, and compare the counts at once,
// because Publish runs handlers before it returns unless a subscription observes on a context. A
// subscription lasts only while the handle from Subscribe is held, which is why handles such as s1
// are kept though nothing reads them. Each pair of channel and message type has its own subject,
// which subjectOf looks up.
struct Derived : MessageBase {
  explicit Derived(int v = 0) : value(v) {}
  int value;
};
struct Other : EventArgs {};

TEST(Messenger, AMessageReachesSubscribersOfItsClassAndOfItsBasesOnly) {
  Messenger hub;
  int derived = 0, base = 0, root = 0, other = 0, untypedBase = 0;
  auto s1 = hub.Subscribe<Derived>([&](const Derived& m) { derived += m.value; });
  auto s2 = hub.Subscribe<MessageBase>([&](const MessageBase&) { ++base; });
  auto s3 = hub.Subscribe<EventArgs>([&](const EventArgs&) { ++root; });
  auto s4 = hub.Subscribe<Other>([&](const Other&) { ++other; });
  // The untyped form names the class at run time, and its handler sees the message as EventArgs.
  auto s5 = hub.Subscribe(MessageType::of<ADRewardMessage>(), [&](const EventArgs&) { ++untypedBase; });
  // One publish is delivered under Derived, MessageBase and EventArgs, so three counters move.
  hub.Publish(Derived(5));
  EXPECT_EQ(derived, 5);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(root, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(untypedBase, 0);
  hub.Publish(MessageBase(nullptr));
  EXPECT_EQ(derived, 5) << "a base-class message does not reach subscribers of a derived class";
  EXPECT_EQ(base, 2);
  int sentBy = 0;
  // ADRewardMessage is a MessageBase too, so base rises to 3 along with the untyped counter.
  hub.Publish(ADRewardMessage(&sentBy, ADRewardType::boxTime));
  EXPECT_EQ(untypedBase, 1);
  EXPECT_EQ(base, 3);
  hub.Publish(std::shared_ptr<const EventArgs>());  // an absent message is dropped
}

TEST(Messenger, ChannelsKeepTheirMessagesApart) {
  Messenger hub;
  int plain = 0, a = 0, b = 0;
  auto s1 = hub.Subscribe<Derived>([&](const Derived&) { ++plain; });
  auto s2 = hub.Subscribe<Derived>("a", [&](const Derived&) { ++a; });
  auto s3 = hub.Subscribe<Derived>("b", [&](const Derived&) { ++b; });
  hub.Publish("a", Derived());
  EXPECT_EQ(std::make_tuple(plain, a, b), std::make_tuple(0, 1, 0));
  hub.Publish(Derived());
  EXPECT_EQ(std::make_tuple(plain, a, b), std::make_tuple(1, 1, 0));
  hub.Publish("", Derived());
  // Nobody subscribed on this channel; the lookup below must find no subject left behind by the
  // publish.
  hub.Publish("never", Derived());
  EXPECT_EQ(std::make_tuple(plain, a, b), std::make_tuple(1, 1, 0));
  EXPECT_EQ(hub.subjectOf("never", typeid(Derived)), nullptr) << "publishing creates no channel";
}

TEST(Messenger, DisposedAndDroppedSubscriptionsStopReceivingAndLeaveTheSubjectEmpty) {
  Messenger hub;
  int kept = 0, disposed = 0, dropped = 0;
  auto keep = hub.Subscribe<Derived>([&](const Derived&) { ++kept; });
  auto gone = hub.Subscribe<Derived>([&](const Derived&) { ++disposed; });
  // The returned handle is a temporary that dies at the end of this statement, so the handler is
  // gone before the first publish.
  hub.Subscribe<Derived>([&](const Derived&) { ++dropped; });  // nobody holds it
  hub.Publish(Derived());
  gone->Dispose();
  gone->Dispose();  // a second disposal does nothing
  hub.Publish(Derived());
  // kept saw both publishes, disposed saw the one before Dispose, and dropped saw none.
  EXPECT_EQ(std::make_tuple(kept, disposed, dropped), std::make_tuple(2, 1, 0));
  auto subject = hub.subjectOf(typeid(Derived));
  ASSERT_NE(subject, nullptr);
  EXPECT_FALSE(subject->IsEmpty());
  keep.reset();
  EXPECT_TRUE(subject->IsEmpty()) << "the last subscription's key is removed when it goes";
  hub.Publish(Derived());
  EXPECT_EQ(kept, 2);
}

TEST(Messenger, AFailingHandlerDoesNotStopTheOthers) {
  Messenger hub;
  int after = 0;
  auto s1 = hub.Subscribe<Derived>([](const Derived&) { throw std::runtime_error("boom"); });
  // Subscribed between two failing handlers, so delivery in either direction meets a failure
  // first. One throws an int, so catching std::exception alone would not be enough.
  auto s2 = hub.Subscribe<Derived>([&](const Derived&) { ++after; });
  auto s3 = hub.Subscribe<Derived>([](const Derived&) { throw 7; });
  EXPECT_NO_THROW(hub.Publish(Derived()));
  EXPECT_EQ(after, 1);
}

TEST(Messenger, AContextDeliversOnlyWhenItRunsItsPostedCallbacksInOrder) {
  Messenger hub;
  auto main = std::make_shared<QueuedSynchronizationContext>();
  std::vector<int> got;
  auto sub = hub.Subscribe<Derived>([&](const Derived& m) { got.push_back(m.value); });
  // From here on Publish only queues the delivery on the context; the handler runs inside
  // RunPending, which returns how many callbacks it ran.
  sub->ObserveOn(main);
  hub.Publish(Derived(1));
  hub.Publish(Derived(2));
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(main->RunPending(), 2u);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  EXPECT_THROW(sub->ObserveOn(nullptr), std::invalid_argument);
}

TEST(Messenger, TypedAndUntypedFormsOfOneTypeDoNotMix) {
  Messenger hub;
  auto typed = hub.Subscribe<Derived>([](const Derived&) {});
  // The first subscription fixes whether a type's subject is typed or untyped. The other form is
  // then refused, and the test tries both orders.
  EXPECT_THROW(hub.Subscribe(MessageType::of<Derived>(), [](const EventArgs&) {}), std::bad_cast);
  auto untyped = hub.Subscribe(MessageType::of<Other>(), [](const EventArgs&) {});
  EXPECT_THROW(hub.Subscribe<Other>([](const Other&) {}), std::bad_cast);
}

TEST(Messenger, SubscriptionKeysAreDistinctGuids) {
  std::string a = newGuidText(), b = newGuidText();
  EXPECT_EQ(a.size(), 36u);
  EXPECT_EQ(a[8], '-');
  // Position 14 holds the GUID's version digit; 4 means randomly generated.
  EXPECT_EQ(a[14], '4');
  EXPECT_NE(a, b);
}

TEST(Messenger, ManyThreadsSubscribePublishAndDisposeAtOnce) {
  Messenger hub;
  constexpr int kThreads = 8, kRounds = 400;
  std::atomic<int> steady{0};
  // A subscriber that stays for the whole run sees every message of every thread.
  auto keep = hub.Subscribe<Derived>("c", [&](const Derived&) { steady.fetch_add(1, std::memory_order_relaxed); });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&hub, t] {
      for (int i = 0; i < kRounds; ++i) {
        // Other threads may still deliver to it after it went, so it holds nothing of this
        // scope but a shared counter.
        auto mine = std::make_shared<std::atomic<int>>(0);
        // Unique over all threads: thread 2 in round 5 gets 2 * 400 + 5 = 805. The handler filters
        // on it because it also hears the other threads' messages.
        const int id = t * kRounds + i;
        auto sub = hub.Subscribe<Derived>("c", [mine, id](const Derived& m) {
          if (m.value == id) mine->fetch_add(1);
        });
        hub.Publish("c", Derived(t * kRounds + i));
        // Goes to the default channel, so it adds load without touching steady.
        hub.Publish(Derived(-1));
        // Delivery is synchronous, so the count is final here even while other threads publish.
        if (mine->load() != 1) std::abort();  // its own message reached it exactly once
        // Odd rounds dispose explicitly; even rounds leave removal to the handle going out of
        // scope.
        if (i % 2) sub->Dispose();
      }
    });
  }
  for (auto& th : threads) th.join();
  // 8 threads times 400 rounds gives 3200 messages on channel "c".
  EXPECT_EQ(steady.load(), kThreads * kRounds);
  EXPECT_FALSE(hub.subjectOf("c", typeid(Derived))->IsEmpty());
  keep.reset();
  // Empty only if each of the 3200 short-lived subscriptions also removed its key.
  EXPECT_TRUE(hub.subjectOf("c", typeid(Derived))->IsEmpty());
}

TEST(Messenger, TheAdManagerOwnsAHub) {
  ADManager m;
  int n = 0;
  auto s = m.ADMessenger().Subscribe<ADRewardMessage>([&](const ADRewardMessage& r) {
    // Adds 1 only when the type matches, so n checks the message's content as well as its arrival.
    n += r.MessageType() == ADRewardType::refresh;
  });
  m.ADMessenger().Publish(ADRewardMessage(&m, ADRewardType::refresh));
  EXPECT_EQ(n, 1);
}

}  // namespace
