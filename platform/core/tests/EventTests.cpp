/*
 * Exercises Event by letting each handler append to a list of strings, so the order and number of
 * entries show who ran. The first test changes the subscribers between invocations, the second
 * from inside a running handler.
 */
#include "platform/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using namespace platform;
using ::testing::ElementsAre;

TEST(Event, SubscribersRunInSubscriptionOrderAndCanBeRemoved) {
    Event<int> e;
    std::vector<std::string> got;
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke(0); // no subscribers: nothing happens
    auto a = e.Subscribe([&](int v) { got.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { got.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_TRUE(e.Unsubscribe(a));
    // The id is spent by the first removal, so repeating it reports false and leaves b subscribed.
    EXPECT_FALSE(e.Unsubscribe(a));
    e.Invoke(2);
    EXPECT_THAT(got, ElementsAre("a1", "b1", "b2"));
    e.UnsubscribeAll();
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, ChangesDuringAnInvocationAreSafe) {
    Event<> e;
    std::vector<std::string> got;
    // Both ids are captured by reference because neither has its value when the first lambda is
    // made; they are filled in before Invoke runs it.
    SubscriptionId self, later;
    self = e.Subscribe([&] {
        got.push_back("self");
        e.Unsubscribe(self);                          // removes itself while running
        e.Unsubscribe(later);                         // a later subscriber is skipped at once
        e.Subscribe([&] { got.push_back("added"); }); // runs from the next invocation
    });
    later = e.Subscribe([&] { got.push_back("later"); });
    e.Invoke();
    EXPECT_THAT(got, ElementsAre("self"));
    e.Invoke();
    EXPECT_THAT(got, ElementsAre("self", "added"));
    // The two original subscribers are gone, so the second invocation added no further one.
    EXPECT_EQ(e.subscriberCount(), 1u);
}
