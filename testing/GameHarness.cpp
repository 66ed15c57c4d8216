#include "testing/GameHarness.h"

#include "animation/KrClock.h"
#include "platform/qt/EventLoop.h"
#include "platform/qt/InputSimulation.h"
#include "platform/qt/Prompt.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"

GameHarness::GameHarness(std::uint64_t seed)
{
    platform::Prompt::answerUnattended(false);
    KrGameOptions options;
    options.seed = seed;
    options.mute = true;
    session_ = std::make_unique<KrPoolSessionMgr>(options);
    session_->tertiaryStartup();
}

GameHarness::~GameHarness()
{
    if (session_->game())
        session_->game()->exit();
    processEvents();
    platform::Prompt::answerByUser();
}

void GameHarness::tick(std::int64_t milliseconds)
{
    time_.advance(milliseconds);
    game().clock()->pass();
}

bool GameHarness::tickWhile(const std::function<bool()>& condition, int maxTicks, std::int64_t milliseconds)
{
    for (int i = 0; i < maxTicks && condition(); ++i)
        tick(milliseconds);
    return !condition();
}

bool GameHarness::tickUntilAtRest(int maxTicks, std::int64_t milliseconds)
{
    return tickWhile([this] { return game().clock()->isActive(); }, maxTicks, milliseconds);
}

void GameHarness::press(const std::string& key, platform::KeyModifiers modifiers)
{
    platform::InputSimulation::pressKey(game().view3D()->view()->window(), key, modifiers);
}

void GameHarness::processEvents()
{
    platform::EventLoop::callAfter(0, [] { platform::EventLoop::exit(0); });
    platform::EventLoop::run();
}
