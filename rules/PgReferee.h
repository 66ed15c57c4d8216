#pragma once

#include "rules/PgRackState.h"
#include "rules/PgShotEvents.h"

#include <string>
#include <vector>

/// The kinds of foul, and the break that is not legal.
enum class PgFoul {
    none,
    /// The cue ball dropped into a pocket.
    cueBallPocketed,
    /// The cue ball touched no object ball.
    noBallHit,
    /// The first ball the cue ball touched was not one the shooter may hit first.
    wrongBallFirst,
    /// After the first contact no ball was pocketed and no ball reached a cushion.
    noCushionAfterContact,
    /// On the break, no ball was pocketed and fewer than four object balls reached a cushion.
    illegalBreak,
};

/// The referee's call on one shot.
struct PgCall {
    PgFoul foul = PgFoul::none;
    /// The 8 (8-ball) or the 9 (9-ball) went down when it did not win.
    bool rackLost = false;
    /// Whether the shooter shoots again.
    bool shooterContinues = false;
    /// The balls to put back on the table (the foot spot, or the nearest
    /// free place behind it on the long axis), in order.
    std::vector<int> spotted;
    /// The state for the next shot.
    PgRackState next;

    bool isFoul() const { return foul != PgFoul::none; }
    /// The call in words for the status line, players named 1 and 2:
    /// "Foul: the cue ball went into a pocket. Player 2 has ball in hand."
    std::string words() const;
};

/// "cueBallPocketed" and so on, as the tools write fouls.
std::string nameOf(PgFoul foul);
/// The foul in words: "the cue ball went into a pocket".
std::string wordsOf(PgFoul foul);

/// Judges shots by the world standardized rules of 8-ball and 9-ball in the
/// form most casual games use (docs/rules.md lists each rule kept and each
/// simplification): from the state before the shot and the shot's events it
/// decides legal or foul, who shoots next, ball in hand, groups, spotting,
/// and the end of the rack.
class PgReferee {
public:
    /// Object balls that must reach a cushion on a break that pockets none.
    static constexpr int breakCushionBalls = 4;

    static PgCall judge(const PgRackState& before, const PgShotEvents& shot);

private:
    static PgFoul foulOf(const PgRackState& before, const PgShotEvents& shot);
    static void judgeEightBall(const PgRackState& before, const PgShotEvents& shot, PgCall& call);
    static void judgeNineBall(const PgRackState& before, const PgShotEvents& shot, PgCall& call);
};
