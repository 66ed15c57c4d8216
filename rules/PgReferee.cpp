#include "rules/PgReferee.h"

#include <algorithm>

namespace {

bool contains(const std::vector<int>& balls, int number)
{
    return std::find(balls.begin(), balls.end(), number) != balls.end();
}

PgGroup otherGroup(PgGroup group)
{
    return group == PgGroup::solids ? PgGroup::stripes : PgGroup::solids;
}

std::string playerName(int player)
{
    return "Player " + std::to_string(player + 1);
}

} // namespace

std::string nameOf(PgFoul foul)
{
    switch (foul) {
    case PgFoul::none:
        return "none";
    case PgFoul::cueBallPocketed:
        return "cueBallPocketed";
    case PgFoul::noBallHit:
        return "noBallHit";
    case PgFoul::wrongBallFirst:
        return "wrongBallFirst";
    case PgFoul::noCushionAfterContact:
        return "noCushionAfterContact";
    case PgFoul::illegalBreak:
        return "illegalBreak";
    }
    return "";
}

std::string wordsOf(PgFoul foul)
{
    switch (foul) {
    case PgFoul::none:
        return "";
    case PgFoul::cueBallPocketed:
        return "the cue ball went into a pocket";
    case PgFoul::noBallHit:
        return "the cue ball hit no ball";
    case PgFoul::wrongBallFirst:
        return "the cue ball hit the wrong ball first";
    case PgFoul::noCushionAfterContact:
        return "no ball reached a cushion after the hit";
    case PgFoul::illegalBreak:
        return "fewer than four balls reached a cushion on the break and none was pocketed";
    }
    return "";
}

std::string PgCall::words() const
{
    const int shooter = next.shooter;
    if (next.winner) {
        const std::string won = playerName(*next.winner) + " wins the rack.";
        if (!rackLost)
            return won;
        const int loser = 1 - *next.winner;
        const std::string ball = next.kind == PgGameKind::eightBall ? "the 8" : "the 9";
        return playerName(loser) + " pocketed " + ball + " too early. " + won;
    }
    std::string text;
    if (isFoul()) {
        const bool eightBallBreak = foul == PgFoul::illegalBreak && next.kind == PgGameKind::eightBall;
        text = (eightBallBreak ? "Illegal break: " : "Foul: ") + wordsOf(foul) + ". ";
    }
    if (!spotted.empty())
        text += "The " + std::to_string(spotted.front()) + " is spotted. ";
    if (next.ballInHand == PgBallInHand::anywhere)
        return text + playerName(shooter) + " has ball in hand.";
    if (next.ballInHand == PgBallInHand::behindHeadString)
        return text + playerName(shooter) + " has ball in hand behind the head string.";
    return text + playerName(shooter) + (shooterContinues ? " shoots again." : " to shoot.");
}

PgFoul PgReferee::foulOf(const PgRackState& before, const PgShotEvents& shot)
{
    if (shot.cueBallPocketed)
        return PgFoul::cueBallPocketed;
    if (!shot.firstContact)
        return PgFoul::noBallHit;
    // An 8-ball break may hit any ball of the rack first.
    const bool anyFirst = before.breakShot && before.kind == PgGameKind::eightBall;
    if (!anyFirst && !before.legalTargets().contains(*shot.firstContact))
        return PgFoul::wrongBallFirst;
    if (before.breakShot) {
        const auto objectBalls = std::count_if(shot.cushionsAfterContact.begin(), shot.cushionsAfterContact.end(),
                                               [](int n) { return n != PgShotEvents::cueBall; });
        if (shot.pocketed.empty() && objectBalls < breakCushionBalls)
            return PgFoul::illegalBreak;
    } else if (shot.pocketed.empty() && shot.cushionsAfterContact.empty()) {
        return PgFoul::noCushionAfterContact;
    }
    return PgFoul::none;
}

PgCall PgReferee::judge(const PgRackState& before, const PgShotEvents& shot)
{
    PgCall call;
    call.next = before;
    call.next.breakShot = false;
    call.next.ballInHand = PgBallInHand::none;
    for (const int n : shot.pocketed)
        call.next.onTable.erase(n);
    call.foul = foulOf(before, shot);
    if (before.kind == PgGameKind::eightBall)
        judgeEightBall(before, shot, call);
    else
        judgeNineBall(before, shot, call);
    if (!call.shooterContinues && !call.next.winner)
        call.next.shooter = 1 - before.shooter;
    return call;
}

void PgReferee::judgeEightBall(const PgRackState& before, const PgShotEvents& shot, PgCall& call)
{
    const int shooter = before.shooter;
    const bool eightDown = contains(shot.pocketed, 8);
    if (before.breakShot) {
        // The 8 off the break comes back; the table stays open.
        if (eightDown) {
            call.spotted.push_back(8);
            call.next.onTable.insert(8);
        }
        if (!call.isFoul())
            call.shooterContinues = !shot.pocketed.empty();
        else if (call.foul != PgFoul::illegalBreak)
            call.next.ballInHand = PgBallInHand::behindHeadString;
        return;
    }
    if (eightDown) {
        const PgGroup own = before.groups[static_cast<std::size_t>(shooter)];
        const bool groupDown = own != PgGroup::none && std::none_of(before.onTable.begin(), before.onTable.end(),
                                                                    [own](int n) { return PgRackState::isInGroup(n, own); });
        const bool won = !call.isFoul() && groupDown;
        call.next.winner = won ? shooter : 1 - shooter;
        call.rackLost = !won;
        return;
    }
    if (call.isFoul()) {
        call.next.ballInHand = PgBallInHand::anywhere;
        return;
    }
    if (before.isOpenTable() && !shot.pocketed.empty()) {
        const PgGroup taken = PgRackState::isInGroup(shot.pocketed.front(), PgGroup::solids) ? PgGroup::solids
                                                                                              : PgGroup::stripes;
        call.next.groups[static_cast<std::size_t>(shooter)] = taken;
        call.next.groups[static_cast<std::size_t>(1 - shooter)] = otherGroup(taken);
    }
    const PgGroup own = call.next.groups[static_cast<std::size_t>(shooter)];
    call.shooterContinues = std::any_of(shot.pocketed.begin(), shot.pocketed.end(),
                                        [own](int n) { return PgRackState::isInGroup(n, own); });
}

void PgReferee::judgeNineBall(const PgRackState& before, const PgShotEvents& shot, PgCall& call)
{
    const bool nineDown = contains(shot.pocketed, 9);
    if (!call.isFoul()) {
        if (nineDown)
            call.next.winner = before.shooter;
        else
            call.shooterContinues = !shot.pocketed.empty();
        return;
    }
    // The 9 pocketed on a foul comes back.
    if (nineDown) {
        call.spotted.push_back(9);
        call.next.onTable.insert(9);
    }
    call.next.ballInHand = PgBallInHand::anywhere;
}
