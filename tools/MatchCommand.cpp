#include "tools/MatchCommand.h"

#include "platform/process/Terminal.h"
#include "rules/PgComputerRack.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* usage =
    "usage: rackmoor-tool match --mode 8ball|9ball --players computer:L,computer:L --games N [--seed S]\n";
/// The most games one run plays.
constexpr std::uint64_t maxGames = 100'000;

struct MatchOptions {
    PgGameKind kind = PgGameKind::eightBall;
    std::array<int, 2> levels{};
    std::uint64_t games = 0;
    std::uint64_t seed = 1;
};

/// "computer:L" with L a level from 1 to 5.
std::optional<int> parsePlayer(const std::string& text)
{
    const std::string prefix = "computer:";
    if (!text.starts_with(prefix))
        return std::nullopt;
    const auto level = numberIn<std::uint64_t>(text.substr(prefix.size()));
    if (!level || *level < PgComputerPlayer::minLevel || *level > PgComputerPlayer::maxLevel)
        return std::nullopt;
    return static_cast<int>(*level);
}

std::optional<MatchOptions> refuse(const std::string& message)
{
    std::cerr << "rackmoor-tool match: " << message << "\n";
    return std::nullopt;
}

std::optional<MatchOptions> parseArguments(const ToolArguments& arguments)
{
    MatchOptions options;
    bool hasMode = false, hasPlayers = false, hasGames = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (i + 1 == arguments.size() || !argument.starts_with("--")) {
            std::cerr << usage;
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (argument == "--mode") {
            if (value != "8ball" && value != "9ball")
                return refuse("--mode needs 8ball or 9ball");
            options.kind = value == "8ball" ? PgGameKind::eightBall : PgGameKind::nineBall;
            hasMode = true;
        } else if (argument == "--players") {
            const auto comma = value.find(',');
            const auto first = comma == std::string::npos ? std::nullopt : parsePlayer(value.substr(0, comma));
            const auto second = comma == std::string::npos ? std::nullopt : parsePlayer(value.substr(comma + 1));
            if (!first || !second)
                return refuse("--players needs two players, computer:L,computer:L, with levels L from 1 to 5");
            options.levels = {*first, *second};
            hasPlayers = true;
        } else if (argument == "--games") {
            const auto games = numberIn<std::uint64_t>(value);
            if (!games || *games < 1 || *games > maxGames)
                return refuse("--games needs a whole number from 1 to " + std::to_string(maxGames));
            options.games = *games;
            hasGames = true;
        } else if (argument == "--seed") {
            const auto seed = numberIn<std::uint64_t>(value);
            if (!seed)
                return refuse("--seed needs a whole number from 0 to 2^64 - 1");
            options.seed = *seed;
        } else {
            std::cerr << usage;
            return std::nullopt;
        }
    }
    if (!hasMode || !hasPlayers || !hasGames) {
        std::cerr << usage;
        return std::nullopt;
    }
    if (options.seed > std::numeric_limits<std::uint64_t>::max() - (options.games - 1))
        return refuse("the seeds of the games run past 2^64 - 1");
    return options;
}

/// The value below which `share` of the sorted values lie (nearest rank).
double percentile(const std::vector<double>& sorted, double share)
{
    if (sorted.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

Json playerNumberOrNull(std::optional<int> player)
{
    return player ? Json(*player + 1) : Json(nullptr);
}

} // namespace

int runMatchCommand(const ToolArguments& arguments)
{
    const auto options = parseArguments(arguments);
    if (!options)
        return toolRefused;

    const bool progress = platform::standardErrorIsTerminal();
    std::array<std::uint64_t, 2> wins{};
    std::uint64_t atCap = 0;
    std::uint64_t fouls = 0;
    std::vector<double> planning;
    for (std::uint64_t game = 0; game < options->games; ++game) {
        const std::uint64_t seed = options->seed + game;
        // The break alternates, the first player breaking the first game.
        const int breaker = static_cast<int>(game % 2);
        const auto result = PgComputerRack(options->kind, options->levels, breaker, seed).play();
        if (result.winner)
            ++wins[static_cast<std::size_t>(*result.winner)];
        atCap += result.endedAtCap;
        Json foulsByKind = Json::object();
        for (const auto& [kind, count] : result.fouls) {
            foulsByKind[kind] = count;
            fouls += static_cast<std::uint64_t>(count);
        }
        planning.insert(planning.end(), result.planningMilliseconds.begin(), result.planningMilliseconds.end());
        std::cout << Json{{"event", "game"},
                          {"game", game + 1},
                          {"seed", seed},
                          {"breaker", breaker + 1},
                          {"winner", playerNumberOrNull(result.winner)},
                          {"endedAtCap", result.endedAtCap},
                          {"shots", result.shots},
                          {"fouls", foulsByKind},
                          {"ballsOnBreak", result.ballsOnBreak},
                          {"planningMs", result.planningMilliseconds}}
                         .dump()
                  << std::endl;
        if (progress)
            std::cerr << "\rgame " << game + 1 << " of " << options->games << std::flush;
    }
    if (progress)
        std::cerr << "\n";
    std::sort(planning.begin(), planning.end());
    const std::string names[] = {"computer:" + std::to_string(options->levels[0]),
                                 "computer:" + std::to_string(options->levels[1])};
    std::cout << Json{{"event", "totals"},
                      {"mode", nameOf(options->kind)},
                      {"players", Json::array({names[0], names[1]})},
                      {"games", options->games},
                      {"seeds", Json::array({options->seed, options->seed + (options->games - 1)})},
                      {"wins", Json::array({wins[0], wins[1]})},
                      {"endedAtCap", atCap},
                      {"shotCap", PgComputerRack::shotCap},
                      {"planningMsMedian", percentile(planning, 0.5)},
                      {"planningMs95th", percentile(planning, 0.95)},
                      {"foulsPerGame", static_cast<double>(fouls) / static_cast<double>(options->games)}}
                     .dump()
              << '\n';
    return toolSucceeded;
}
