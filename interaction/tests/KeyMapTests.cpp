#include "interaction/KrKeyActionMap.h"
#include "interaction/KrKeyActionMapChain.h"
#include "testing/EventLog.h"
#include "testing/GlTestEnvironment.h"
#include "view/KrOpenglPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

platform::KeyEvent key(const std::string& name, bool control = false, bool shift = false, bool alt = false,
                       bool autoRepeat = false)
{
    platform::KeyEvent event;
    event.name = name;
    event.modifiers = {shift, control, alt};
    event.autoRepeat = autoRepeat;
    return event;
}

TEST(KeyActionMap, LooksAKeyUpByItsNameWithTheModifiersHeldInFront)
{
    struct Case {
        platform::KeyEvent event;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{{key("Up"), "Up"},
                                           {key("Up", true), "ctrlUp"},
                                           {key("Up", true, true), "ctrlShiftUp"},
                                           {key("Left", false, true), "shiftLeft"},
                                           {key("Down", true, true), "ctrlShiftDown"},
                                           {key("Space", false, false, true), "Space"},
                                           {key("Esc", true, false, true), "ctrlEsc"}}) {
        EXPECT_EQ(KrKeyActionMap::lookupNameOf(c.event), c.name);
        std::vector<std::string> ran;
        auto map = KrKeyActionMap::create();
        for (const std::string bound : {"Up", "ctrlUp", "ctrlShiftUp", "shiftLeft", "ctrlShiftDown", "Space", "ctrlEsc",
                                        "shiftUp", "ShiftLeft", "up"})
            map->onDo(bound, [&ran, bound] { ran.push_back(bound); });
        EXPECT_TRUE(map->keyPressed(c.event));
        EXPECT_EQ(ran, std::vector<std::string>{c.name}) << "names are matched exactly";
    }
}

TEST(KeyActionMap, RunsTheBoundActionThenAnnouncesIt)
{
    auto map = KrKeyActionMap::create();
    const auto events = std::make_shared<EventLog>();
    events->listenTo(map, events, {std::string(KrKeyActionMap::actionPerformedEvent)});
    std::vector<std::string> order;
    map->onDo("Space", [&] { order.push_back("first binding"); });
    map->onDo("Space", [&] { order.push_back("action after " + std::to_string(events->log.size()) + " announced"); });
    EXPECT_TRUE(map->keyPressed(key("Space")));
    EXPECT_EQ(order, std::vector<std::string>{"action after 0 announced"}) << "the second binding replaced the first";
    EXPECT_EQ(events->log.size(), 1u);

    EXPECT_FALSE(map->keyPressed(key("Esc"))) << "not bound";
    EXPECT_FALSE(map->keyPressed(key(""))) << "a key without a name";
    map->onDo("shift", [] {});
    EXPECT_FALSE(map->keyPressed(key("", false, true))) << "Shift pressed alone";
    map->disable();
    EXPECT_FALSE(map->keyPressed(key("Space")));
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(events->log.size(), 1u);
    map->enable();
    EXPECT_TRUE(map->keyPressed(key("Space", false, false, false, true))) << "a repeat is a press";
}

class KeyChain : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        presenter = KrOpenglPresenter::create();
        chain = KrKeyActionMapChain::create();
        chain->presenter(presenter);
        for (const auto& map : {first, second}) {
            const std::string which = map == first ? "first" : "second";
            map->onDo("Up", [this, which] { ran.push_back(which + " Up"); });
            chain->addMap(map);
        }
        second->onDo("ctrlShiftUp", [this] { ran.push_back("second ctrlShiftUp"); });
    }
    void TearDown() override
    {
        presenter.reset();
        GlTest::TearDown();
    }

    std::shared_ptr<KrOpenglPresenter> presenter;
    std::shared_ptr<KrKeyActionMapChain> chain;
    std::shared_ptr<KrKeyActionMap> first = KrKeyActionMap::create();
    std::shared_ptr<KrKeyActionMap> second = KrKeyActionMap::create();
    std::vector<std::string> ran;
};

TEST_F(KeyChain, OffersTheViewsKeysToItsMapsUntilOneRunsAnAction)
{
    presenter->keyPressed(key("Up"));
    presenter->keyPressed(key("Up", true, true));
    presenter->keyPressed(key("Down"));
    EXPECT_EQ(ran, (std::vector<std::string>{"first Up", "second ctrlShiftUp"}))
        << "only the first map that binds a name runs; an unbound name passes through";
    first->disable();
    presenter->keyPressed(key("Up"));
    EXPECT_EQ(ran.back(), "second Up");
}

TEST_F(KeyChain, AHeldKeyRunsItsActionAtEveryRepeat)
{
    for (const bool repeat : {false, true, true})
        presenter->keyPressed(key("Up", false, false, false, repeat));
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(KeyChain, ADisabledChainIgnoresEveryKey)
{
    chain->disable();
    EXPECT_FALSE(chain->enabled());
    presenter->keyPressed(key("Up"));
    chain->processEvent(key("Up"));
    EXPECT_EQ(ran, std::vector<std::string>{"first Up"}) << "processEvent is the chain's own offer, enabled or not";
    chain->enable(true);
    presenter->keyPressed(key("Up"));
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(KeyChain, KeepsEachMapOnceInTheOrderAdded)
{
    chain->addMap(first);
    chain->addMap(nullptr);
    EXPECT_EQ(chain->maps(), (KrKeyActionMapChain::Maps{first, second}));
}

TEST_F(KeyChain, ListensToOnePresenterAtATime)
{
    const auto other = KrOpenglPresenter::create();
    chain->presenter(other);
    presenter->keyPressed(key("Up"));
    EXPECT_TRUE(ran.empty()) << "the previous presenter is no longer heard";
    other->keyPressed(key("Up"));
    EXPECT_EQ(ran.size(), 1u);
    chain->presenter(nullptr);
    other->keyPressed(key("Up"));
    EXPECT_EQ(ran.size(), 1u);
}

} // namespace
