#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>

/// The games the referee knows.
enum class PgGameKind { eightBall, nineBall };

/// A player's group in 8-ball: solids are balls 1 to 7, stripes 9 to 15.
enum class PgGroup { none, solids, stripes };

/// Where the player to shoot may put the cue ball before the shot.
enum class PgBallInHand { none, behindHeadString, anywhere };

/// The state of a rack between shots: what the referee needs to judge the
/// next shot, and what it hands on after judging one. Players are 0 and 1.
struct PgRackState {
    PgGameKind kind = PgGameKind::eightBall;
    /// The object balls on the table, by number.
    std::set<int> onTable;
    int shooter = 0;
    /// Each player's group (8-ball); none while the table is open.
    std::array<PgGroup, 2> groups{PgGroup::none, PgGroup::none};
    /// Whether the next shot is the break.
    bool breakShot = true;
    PgBallInHand ballInHand = PgBallInHand::none;
    /// The winner, once the rack is decided.
    std::optional<int> winner;

    /// A new rack of `kind`: balls 1 to 15 (8-ball) or 1 to 9 (9-ball) on
    /// the table, player 0 to break.
    static PgRackState newRack(PgGameKind kind);

    /// Whether ball `number` belongs to `group`.
    static bool isInGroup(int number, PgGroup group);
    /// The balls the shooter may hit first: in 9-ball the lowest on the
    /// table; in 8-ball their group's balls, the 8 once the group is down,
    /// and any ball but the 8 while the table is open.
    std::set<int> legalTargets() const;
    /// Whether the table is open (8-ball, no groups yet).
    bool isOpenTable() const { return groups[0] == PgGroup::none; }
};

/// "solids", "stripes", or "" for none.
std::string nameOf(PgGroup group);
/// "8ball" or "9ball", as the tools write the game.
std::string nameOf(PgGameKind kind);
