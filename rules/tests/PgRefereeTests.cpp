#include "rules/PgReferee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int cue = PgShotEvents::cueBall;

/// A shot's events in short: the first contact (-1 for none), the balls to a
/// cushion after it, the balls pocketed, and whether the cue ball dropped.
PgShotEvents shot(int first, std::set<int> cushions, std::vector<int> pocketed, bool scratch = false)
{
    PgShotEvents events;
    if (first > 0)
        events.firstContact = first;
    events.cushionsAfterContact = std::move(cushions);
    events.pocketed = std::move(pocketed);
    events.cueBallPocketed = scratch;
    return events;
}

PgRackState afterBreak(PgGameKind kind)
{
    auto state = PgRackState::newRack(kind);
    state.breakShot = false;
    return state;
}

/// 8-ball with player 0 on solids, player 1 on stripes, player 0 to shoot.
PgRackState solidsToShoot(std::set<int> onTable = {1, 2, 3, 8, 9, 10, 11})
{
    auto state = afterBreak(PgGameKind::eightBall);
    state.groups = {PgGroup::solids, PgGroup::stripes};
    state.onTable = std::move(onTable);
    return state;
}

PgRackState nineBall(std::set<int> onTable)
{
    auto state = afterBreak(PgGameKind::nineBall);
    state.onTable = std::move(onTable);
    return state;
}

struct Case {
    std::string rule;
    PgRackState before;
    PgShotEvents shot;
    PgFoul foul;
    int nextShooter;  // -1: the rack is over
    PgBallInHand ballInHand;
    std::optional<int> winner;
    std::vector<int> spotted;
};

TEST(PgReferee, CallsEachRuleOfEightBallAndNineBall)
{
    using F = PgFoul;
    using H = PgBallInHand;
    const auto eightBreak = PgRackState::newRack(PgGameKind::eightBall);
    const auto nineBreak = PgRackState::newRack(PgGameKind::nineBall);
    const std::vector<Case> cases{
        // 8-ball, the break
        {"8: a break that pockets a ball continues", eightBreak, shot(5, {}, {3}), F::none, 0, H::none, {}, {}},
        {"8: a break with four balls to a cushion is legal, the turn passes", eightBreak,
         shot(5, {1, 2, 3, 4}, {}), F::none, 1, H::none, {}, {}},
        {"8: three balls to a cushion (the cue ball not counted) are an illegal break, the table as it lies",
         eightBreak, shot(5, {cue, 1, 2, 3}, {}), F::illegalBreak, 1, H::none, {}, {}},
        {"8: a scratch on the break gives ball in hand behind the head string", eightBreak,
         shot(5, {1, 2, 3, 4}, {6}, true), F::cueBallPocketed, 1, H::behindHeadString, {}, {}},
        {"8: the 8 on the break is spotted and the breaker continues", eightBreak, shot(5, {}, {8}), F::none, 0,
         H::none, {}, {8}},
        {"8: the 8 and the cue ball on the break: spotted, ball in hand behind the head string", eightBreak,
         shot(5, {}, {8}, true), F::cueBallPocketed, 1, H::behindHeadString, {}, {8}},
        {"8: the break may hit any ball first", eightBreak, shot(8, {}, {2}), F::none, 0, H::none, {}, {}},
        // 8-ball, open table
        {"8: open table: the 8 first is a foul", afterBreak(PgGameKind::eightBall), shot(8, {8}, {}),
         F::wrongBallFirst, 1, H::anywhere, {}, {}},
        {"8: open table: a stripe pocketed takes stripes and continues", afterBreak(PgGameKind::eightBall),
         shot(2, {}, {12}), F::none, 0, H::none, {}, {}},
        {"8: open table: the 8 pocketed loses", afterBreak(PgGameKind::eightBall), shot(2, {}, {8}), F::none, -1,
         H::none, 1, {}},
        // 8-ball, groups
        {"8: own ball pocketed continues", solidsToShoot(), shot(1, {}, {2}), F::none, 0, H::none, {}, {}},
        {"8: only the opponent's ball pocketed passes the turn", solidsToShoot(), shot(1, {}, {9}), F::none, 1,
         H::none, {}, {}},
        {"8: a miss that reaches a cushion passes the turn", solidsToShoot(), shot(1, {cue}, {}), F::none, 1,
         H::none, {}, {}},
        {"8: nothing to a cushion after the hit is a foul", solidsToShoot(), shot(1, {}, {}),
         F::noCushionAfterContact, 1, H::anywhere, {}, {}},
        {"8: hitting nothing is a foul", solidsToShoot(), shot(-1, {cue}, {}), F::noBallHit, 1, H::anywhere, {}, {}},
        {"8: the opponent's ball first is a foul, the own ball it pots stays down", solidsToShoot(),
         shot(9, {}, {1}), F::wrongBallFirst, 1, H::anywhere, {}, {}},
        {"8: a scratch after the break gives ball in hand anywhere", solidsToShoot(), shot(1, {}, {2}, true),
         F::cueBallPocketed, 1, H::anywhere, {}, {}},
        {"8: the 8 first while own balls are left is a foul", solidsToShoot(), shot(8, {8}, {}), F::wrongBallFirst,
         1, H::anywhere, {}, {}},
        {"8: group down: the 8 first is legal", solidsToShoot({8, 9}), shot(8, {8}, {}), F::none, 1, H::none, {},
         {}},
        {"8: group down: the opponent's ball first is a foul", solidsToShoot({8, 9}),
         shot(9, {9}, {}), F::wrongBallFirst, 1, H::anywhere, {}, {}},
        {"8: group down: the 8 pocketed wins", solidsToShoot({8, 9}), shot(8, {}, {8}), F::none, -1, H::none, 0,
         {}},
        {"8: group down: the 8 pocketed with a scratch loses", solidsToShoot({8, 9}), shot(8, {}, {8}, true),
         F::cueBallPocketed, -1, H::none, 1, {}},
        {"8: the 8 pocketed with the last own ball loses", solidsToShoot({3, 8, 9}), shot(3, {}, {3, 8}), F::none,
         -1, H::none, 1, {}},
        // 9-ball
        {"9: the break must hit the 1 first", nineBreak, shot(2, {1, 2, 3, 4}, {5}), F::wrongBallFirst, 1,
         H::anywhere, {}, {}},
        {"9: a break with too few balls to a cushion is a foul", nineBreak, shot(1, {2, 3, 4}, {}),
         F::illegalBreak, 1, H::anywhere, {}, {}},
        {"9: a scratch on the break gives ball in hand anywhere", nineBreak, shot(1, {2, 3, 4, 5}, {}, true),
         F::cueBallPocketed, 1, H::anywhere, {}, {}},
        {"9: the 9 on the break wins", nineBreak, shot(1, {}, {9}), F::none, -1, H::none, 0, {}},
        {"9: the lowest ball first, any ball pocketed continues", nineBall({3, 5, 9}), shot(3, {}, {5}), F::none,
         0, H::none, {}, {}},
        {"9: a higher ball first is a foul", nineBall({3, 5, 9}), shot(5, {}, {3}), F::wrongBallFirst, 1,
         H::anywhere, {}, {}},
        {"9: a combination onto the 9 wins", nineBall({3, 5, 9}), shot(3, {}, {9}), F::none, -1, H::none, 0, {}},
        {"9: the 9 pocketed on a foul is spotted", nineBall({3, 5, 9}), shot(3, {}, {9}, true),
         F::cueBallPocketed, 1, H::anywhere, {}, {9}},
        {"9: nothing to a cushion after the hit is a foul", nineBall({3, 5, 9}), shot(3, {}, {}),
         F::noCushionAfterContact, 1, H::anywhere, {}, {}},
        {"9: a legal miss passes the turn", nineBall({3, 5, 9}), shot(3, {3}, {}), F::none, 1, H::none, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto call = PgReferee::judge(c.before, c.shot);
        EXPECT_EQ(nameOf(call.foul), nameOf(c.foul));
        EXPECT_EQ(call.next.winner, c.winner);
        if (c.nextShooter >= 0) {
            EXPECT_EQ(call.next.shooter, c.nextShooter);
        }
        EXPECT_EQ(call.next.ballInHand, c.ballInHand);
        EXPECT_EQ(call.spotted, c.spotted);
        EXPECT_FALSE(call.next.breakShot);
        for (const int n : c.spotted)
            EXPECT_TRUE(call.next.onTable.contains(n)) << n;
        for (const int n : c.shot.pocketed) {
            if (std::find(c.spotted.begin(), c.spotted.end(), n) == c.spotted.end()) {
                EXPECT_FALSE(call.next.onTable.contains(n)) << n;
            }
        }
    }
}

TEST(PgReferee, TheFirstBallPocketedOnAnOpenTableChoosesTheGroups)
{
    const auto call = PgReferee::judge(afterBreak(PgGameKind::eightBall), shot(12, {}, {12, 3}));
    EXPECT_EQ(call.next.groups[0], PgGroup::stripes);
    EXPECT_EQ(call.next.groups[1], PgGroup::solids);
    EXPECT_TRUE(call.shooterContinues);

    const auto foul = PgReferee::judge(afterBreak(PgGameKind::eightBall), shot(12, {}, {12}, true));
    EXPECT_TRUE(foul.next.isOpenTable()) << "a foul chooses no group";
    const auto onBreak = PgReferee::judge(PgRackState::newRack(PgGameKind::eightBall), shot(1, {}, {12}));
    EXPECT_TRUE(onBreak.next.isOpenTable()) << "the table stays open after the break";
}

TEST(PgReferee, LegalTargets)
{
    EXPECT_EQ(nineBall({4, 6, 9}).legalTargets(), (std::set<int>{4}));
    EXPECT_EQ(afterBreak(PgGameKind::eightBall).legalTargets().contains(8), false);
    EXPECT_EQ(afterBreak(PgGameKind::eightBall).legalTargets().size(), 14u);
    EXPECT_EQ(solidsToShoot().legalTargets(), (std::set<int>{1, 2, 3}));
    auto stripes = solidsToShoot();
    stripes.shooter = 1;
    EXPECT_EQ(stripes.legalTargets(), (std::set<int>{9, 10, 11}));
    EXPECT_EQ(solidsToShoot({8, 12}).legalTargets(), (std::set<int>{8}));
}

TEST(PgReferee, SaysTheCallInWords)
{
    struct Words {
        PgRackState before;
        PgShotEvents shot;
        std::string words;
    };
    for (const auto& [before, events, words] : std::vector<Words>{
             {solidsToShoot(), shot(1, {}, {2}, true), "Foul: the cue ball went into a pocket. Player 2 has ball in hand."},
             {solidsToShoot({8, 9}), shot(8, {}, {8}), "Player 1 wins the rack."},
             {solidsToShoot({3, 8, 9}), shot(3, {}, {3, 8}), "Player 1 pocketed the 8 too early. Player 2 wins the rack."},
             {solidsToShoot(), shot(1, {}, {2}), "Player 1 shoots again."},
             {solidsToShoot(), shot(1, {cue}, {}), "Player 2 to shoot."},
             {PgRackState::newRack(PgGameKind::eightBall), shot(1, {}, {8}, true),
              "Foul: the cue ball went into a pocket. The 8 is spotted. Player 2 has ball in hand behind the head string."},
         }) {
        EXPECT_EQ(PgReferee::judge(before, events).words(), words);
    }
}

} // namespace
