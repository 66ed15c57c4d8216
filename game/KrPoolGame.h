#pragma once

#include "game/KrAbstractGameShell.h"
#include "math/Point3D.h"
#include "physics/PgBalls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KrBallShadows;
class KrCallbackInfo;
class KrClock;
class KrKeyActionMap;
class KrKeyActionMapChain;
class KrTool;
class PgBallManipulatorTool;
class PgCollisionDetector;
class PgLaserGuide;
class PgSimulation;
class PgTableLayout;
class SgCylinder;
class SgNodeMover;
class SgPart;
class SgSceneGraphNode;
class SgShape;
class SgSphere;

/// The pool game: a room with a table, fifteen racked balls and a cue ball,
/// a cue the player aims with the keyboard, and the turn cycle that plays
/// each shot on the ticks of the animation clock.
///
/// Its work is spread over four files: the window, keys and views
/// (KrPoolGame.cpp), the table, balls and cue (KrPoolGameTable.cpp), the
/// turn cycle (KrPoolGameTurnCycle.cpp), and the laser guide, the mouse and
/// the selection (KrPoolGameAiming.cpp).
class KrPoolGame : public KrAbstractGameShell {
public:
    /// The menu texts.
    static constexpr std::string_view helpMenu = "Help";
    static constexpr std::string_view usersGuideItem = "User's Guide";
    static constexpr std::string_view aboutItem = "About Rackmoor";
    static constexpr std::string_view settingsMenu = "Settings";
    static constexpr std::string_view overheadViewItem = "Overhead view";
    static constexpr std::string_view normalViewItem = "Normal view";
    /// The user's guide, opened from the Help menu.
    static constexpr std::string_view usersGuideFile = "readme.htm";
    /// The scene of the room and the table.
    static constexpr std::string_view sceneFile = "roomTable2.stb";
    /// The room's nodes that the overhead view hides.
    static constexpr std::string_view overheadHiddenNodes[] = {"lightHangerGroup", "lampShade", "bulbGroup", "television"};

    /// Ball and cue sizes.
    static constexpr double ballRadius = 0.32;
    static constexpr double cueBaseRadius = 0.25;
    static constexpr double cueTopRadius = 0.05;
    static constexpr double cueLength = 12;

    explicit KrPoolGame(KrNewKey);
    ~KrPoolGame() override;
    void initialize() override;

    // The window, keys and views.
    const std::shared_ptr<KrClock>& clock() const { return clock_; }
    const std::shared_ptr<PgBalls>& balls() const { return balls_; }
    void renderHook();
    void moveCamera(const std::function<void(SgCamera&)>& callback);
    void rotateCameraAboutBy(const Point3D& axis, double degrees);
    void miShowHelp();
    void miOpenAboutBox();
    void miSetViewOverhead();
    void miSetViewNormal();
    void initKeyActionMapChain();
    const std::shared_ptr<KrKeyActionMapChain>& keyMapChain() const { return keyMapChain_; }
    const std::shared_ptr<KrKeyActionMap>& cameraKeys() const { return cameraKeys_; }
    bool isOverheadView() const { return overheadView_; }
    /// Where the user's guide is looked for, in order: the current folder,
    /// beside the program, the data folder.
    static std::vector<std::string> usersGuideCandidates();
    /// Where none of those has it: the data payload's copy as a file, since
    /// the desktop opens files, written to a private temporary folder on the
    /// first request; none without a payload copy or a writable temporary folder.
    static std::optional<std::string> unpackedUsersGuide();
    /// Removes the unpacked copy and its folder; the game does when its window closes.
    static void removeUnpackedUsersGuide();

    // The table, balls and cue.
    void addTableAndRoom();
    void setTableBoundries();
    void addBalls();
    void rackEmUp();
    void initCue();
    void addLight();
    void initCollisionDetector();
    void pointCueTowards(const Point3D& target);
    void setCuePosition();
    void slideCue(double distance);
    void rotateCue(double degrees);
    void showCue();
    void hideCue();
    Point3D cueTipPosition() const;
    Point3D cueMidpointPosition() const;
    void animateCueStroke();
    void shoot(double gap);
    /// Sets the cue ball going at `velocity` as a stroke does: the cue and
    /// the guide leave, the camera watches the cue ball.
    void strike(const Point3D& velocity);
    void breakShot();
    void alignCameraWithCueAnimated();
    void alignCameraWithCueImmediate();
    void lookAtCueBall();
    void adjustBallQuality();
    int ballQualityForDistanceBall(double distance, const SgSphere& ball) const;
    const std::shared_ptr<SgShape>& table() const { return table_; }
    const std::shared_ptr<SgCylinder>& cue() const { return cue_; }
    const std::shared_ptr<SgSphere>& cueBall() const { return cueBall_; }
    const std::shared_ptr<SgPart>& ballGroup() const { return ballGroup_; }
    const std::shared_ptr<PgCollisionDetector>& collisionDetector() const { return collisionDetector_; }
    /// The turn cycle's physics, shared with the headless simulator.
    const std::shared_ptr<PgSimulation>& simulation() const { return simulation_; }
    double minX() const { return minX_; }
    double maxX() const { return maxX_; }
    double minY() const { return minY_; }
    double maxY() const { return maxY_; }
    /// The seed of the break's random numbers; none takes the millisecond clock.
    void breakSeed(std::optional<std::uint64_t> seed) { breakSeed_ = seed; }

    // The laser guide, the mouse and the selection.
    void initLaserGuide();
    void showLaserGuide();
    void hideLaserGuide();
    const std::shared_ptr<PgLaserGuide>& laserGuide() const { return laserGuide_; }
    /// A press on the scene found something: the cue takes a tool that
    /// selects it at the release; a ball is dragged.
    void onShapeTouched(const std::shared_ptr<KrCallbackInfo>& info);
    /// The selection changed: a selected cue turns red and the camera goes
    /// behind it.
    void selectionsChanged();
    /// Whether the cue is the selected object.
    bool isCueSelected() const;
    /// Whether the cue is in the world, ready for a stroke.
    bool isCueInWorld() const;
    /// Whether the cue is carried forward by a stroke.
    bool isStrokeUnderWay() const;
    /// Whether `ball` is on the table and may rest at `position`: inside the
    /// cushion lines and clear of every other ball on the table.
    bool isRestingPlace(const SgSphere& ball, const Point3D& position) const;
    /// The resting place for `ball` nearest `position` (`position` itself
    /// when the ball may rest there).
    Point3D restingPlaceNear(const SgSphere& ball, const Point3D& position) const;

    // The turn cycle.
    void clockTick(std::int64_t now);
    void refreshView() override;
    void activateClock();
    void deactivateClock();
    void stopClock();
    bool anyBallsInMotion() const;
    bool anyObjectsInMotion() const;
    void setBallToWatch();
    void ballInPocket(const std::shared_ptr<SgSphere>& ball);
    void ballToBallCollisionHandler(const PgBalls& pair);
    bool breakInProgress() const { return breakInProgress_; }
    bool breakStrokePending() const { return breakStrokePending_; }
    const std::shared_ptr<SgSphere>& watchedBall() const { return watchedBall_; }
    const std::shared_ptr<SgNodeMover>& nodeMover() const { return nodeMover_; }
    const std::optional<std::int64_t>& lastTickTime() const { return lastTickTime_; }
    const std::optional<std::int64_t>& lastPocketTime() const { return lastPocketTime_; }

protected:
    std::string caption() const override;
    std::vector<platform::Menu> menus() override;
    void onViewOpened() override;
    void onViewClosed() override;

private:
    /// A drag has ended: the ball stays where it was let go if it may rest
    /// there, otherwise it goes back; the cue comes back if it left for the drag.
    void ballToolDeactivated(const std::shared_ptr<KrTool>& tool);
    /// The playing area and cushions from the table's named faces and vertices.
    PgTableLayout tableLayout() const;
    /// A mover on the game clock, kept as the most recent movement (and, for
    /// the cue, as the stroke's).
    std::shared_ptr<SgNodeMover> newNodeMover(std::shared_ptr<SgSceneGraphNode> target);
    /// The world position of a named face's centre, or of a named vertex, of the table.
    Point3D tableFaceCenter(const std::string& name) const;
    Point3D tableVertexPosition(const std::string& name) const;
    /// Enables or disables the nodes the overhead view hides.
    void enableOverheadHiddenNodes(bool enabled);

    std::shared_ptr<KrKeyActionMapChain> keyMapChain_;
    std::shared_ptr<KrKeyActionMap> cameraKeys_;
    std::shared_ptr<KrKeyActionMap> cueKeys_;
    std::shared_ptr<SgShape> table_;
    std::shared_ptr<PgBalls> balls_;
    std::shared_ptr<SgCylinder> cue_;
    std::shared_ptr<SgSphere> cueBall_;
    std::shared_ptr<KrClock> clock_;
    double minX_ = 0;
    double maxX_ = 0;
    double minY_ = 0;
    double maxY_ = 0;
    std::shared_ptr<PgSimulation> simulation_;
    std::shared_ptr<PgCollisionDetector> collisionDetector_;
    /// The velocity the next stroke gives the cue ball when it is not the
    /// cue's own (the break's).
    std::optional<Point3D> strokeVelocity_;
    bool breakInProgress_ = true;
    bool breakStrokePending_ = true;
    std::shared_ptr<SgSphere> watchedBall_;
    std::shared_ptr<SgNodeMover> nodeMover_;
    std::shared_ptr<SgNodeMover> strokeMover_;
    std::optional<std::int64_t> lastTickTime_;
    bool ballsWereMoving_ = true;
    std::shared_ptr<SgPart> ballGroup_;
    std::shared_ptr<KrBallShadows> ballShadows_;
    std::optional<std::int64_t> lastPocketTime_;
    bool overheadView_ = false;
    std::optional<std::uint64_t> breakSeed_;
    std::vector<std::shared_ptr<KrAbstractObject>> aboutBoxes_;
    std::shared_ptr<PgLaserGuide> laserGuide_;
    /// Whether the cue left the world for the present drag.
    bool cueReturnsAfterDrag_ = false;
};
