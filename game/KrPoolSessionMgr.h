#pragma once

#include "game/KrGameOptions.h"

#include <exception>
#include <memory>
#include <string_view>

class KrAbstractObject;
class KrPoolGame;
struct KrGameSettings;

/// Starts the game once the program is up, and handles every error that
/// nothing else handled: it appends a record to the error log "poolerr.log"
/// in the current directory, then asks the player whether to go on. An
/// unattended run (the timedemo) asks nobody: it prints the error and ends
/// with a failure status.
class KrPoolSessionMgr {
public:
    static constexpr std::string_view className = "KrPoolSessionMgr";
    /// What the event loop of an unattended run that failed answers.
    static constexpr int unattendedFailureStatus = 1;

    explicit KrPoolSessionMgr(KrGameOptions options);
    ~KrPoolSessionMgr();
    KrPoolSessionMgr(const KrPoolSessionMgr&) = delete;
    KrPoolSessionMgr& operator=(const KrPoolSessionMgr&) = delete;

    /// The last phase of start-up: resets the system's caches, opens the
    /// game's window and starts the break.
    void tertiaryStartup();

    /// Logs `error` and asks the player: a warning with OK and Cancel for a
    /// condition the work can go on after, an error box otherwise. Answers
    /// whether the work that raised it goes on. Unattended, it prints the
    /// error, ends the event loop with unattendedFailureStatus and answers no.
    bool unhandledException(const std::exception& error);

    const std::shared_ptr<KrPoolGame>& game() const { return game_; }

private:
    /// The saved settings with the game, the opponent and the level the
    /// command line asked for.
    KrGameSettings withOptions(KrGameSettings settings) const;

    KrGameOptions options_;
    std::shared_ptr<KrPoolGame> game_;
    std::shared_ptr<KrAbstractObject> firstFrameTimer_;
};
