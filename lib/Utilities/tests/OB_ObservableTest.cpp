/*
 * Tests who is told of an update, in which order, and what happens when registrations change
 * before, during or after a notification. Listeners append their name and the update's kind to a
 * shared log, so comparing the log checks both the recipients and their order.
 */
#include "OB_Observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Update
{
    int kind;
};

class Listener;
// Points at the running fixture's log; the fixture sets it on construction and clears it on
// destruction, so a listener may be told only while a fixture lives.
std::vector<std::string>* g_log = nullptr;

class ListenerInterface
{
public:
    virtual ~ListenerInterface() = default;
    virtual void OnUpdate(const Update& data) = 0;
};

class Listener : public ListenerInterface
{
public:
    explicit Listener(std::string n) : name(std::move(n)) {}
    void OnUpdate(const Update& data) override
    {
        g_log->push_back(name + std::to_string(data.kind));
        // The hook runs after the entry is logged, so a listener that removes itself still shows
        // up as told.
        if (onUpdate)
            onUpdate();
    }
    std::string name;
    std::function<void()> onUpdate;
};

using Observable = OB_Observable<ListenerInterface, const Update, &ListenerInterface::OnUpdate>;

class OB_ObservableTest : public ::testing::Test
{
protected:
    OB_ObservableTest() { g_log = &log; }
    ~OB_ObservableTest() override { g_log = nullptr; }
    std::vector<std::string> log;
    Observable subject;
    Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(OB_ObservableTest, every_observer_but_the_sender_is_told_in_registration_order)
{
    subject.AddObserver(&c);
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    subject.UpdateAllObserver(&a, Update{1});
    EXPECT_EQ(log, (std::vector<std::string>{"c1", "b1"}));
    log.clear();
    subject.UpdateAllObserver(nullptr, Update{2});
    EXPECT_EQ(log, (std::vector<std::string>{"c2", "a2", "b2"}));
}

TEST_F(OB_ObservableTest, an_observer_added_twice_is_told_twice_until_removed_once)
{
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    subject.AddObserver(&a);
    subject.UpdateAllObserver(nullptr, Update{1});
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    // Takes out the first of a's two registrations: a, b, a becomes b, a, which the order b2, a2
    // shows.
    subject.RemoveObserver(&a);
    subject.RemoveObserver(&c); // not registered: nothing happens
    subject.UpdateAllObserver(nullptr, Update{2});
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "a2"}));
    EXPECT_EQ(subject.CountObservers(), 2u);
}

TEST_F(OB_ObservableTest, observers_may_leave_and_join_during_a_notification)
{
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    subject.AddObserver(&c);
    // a removes itself and c; b registers a again.
    a.onUpdate = [&] {
        subject.RemoveObserver(&a);
        subject.RemoveObserver(&c);
    };
    b.onUpdate = [&] {
        b.onUpdate = nullptr;
        subject.AddObserver(&a);
    };
    // a logs, then removes itself and c, so c is not told. b logs and registers a at the end,
    // where the same pass still reaches it; a logs again and its hook removes it once more.
    subject.UpdateAllObserver(nullptr, Update{1});
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    EXPECT_EQ(subject.CountObservers(), 1u); // b; a removed itself again when told
    log.clear();
    a.onUpdate = nullptr;
    subject.UpdateAllObserver(nullptr, Update{2});
    EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
}

TEST_F(OB_ObservableTest, a_copy_keeps_the_registrations)
{
    subject.AddObserver(&a);
    subject.AddObserver(&b);
    Observable copy(subject);
    // Done after copying to show that the lists are separate: the copy still tells a, while the
    // later assignment takes over b alone.
    subject.RemoveObserver(&a);
    copy.UpdateAllObserver(nullptr, Update{3});
    EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3"}));
    Observable assigned;
    assigned = subject;
    EXPECT_EQ(assigned.CountObservers(), 1u);
}

} // namespace
