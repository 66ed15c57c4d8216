#pragma once

#include "math/Point3D.h"
#include "physics/PgTableLayout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A situation for the headless simulator, read from a JSON scenario file:
/// the balls with their positions and velocities, the table, whether balls
/// collide with one another from the start, the tick length and how long to
/// run. docs/simulator.md describes the format.
class PgScenario {
public:
    /// One ball of the scenario.
    struct Ball {
        std::string name;
        Point3D position;
        Point3D velocity;
    };

    // Limits that keep a run finite and its numbers meaningful.
    static constexpr std::size_t maxFileSize = 1 << 20;
    static constexpr std::size_t maxBalls = 16;
    static constexpr std::size_t maxCushions = 16;
    static constexpr double maxCoordinate = 1e4;
    static constexpr double maxSpeed = 100;
    static constexpr double maxRadius = 10;
    static constexpr double minTickMilliseconds = 0.1;
    static constexpr double maxTickMilliseconds = 1000;
    static constexpr double maxDuration = 3600;

    /// Reads a scenario file. Fails with a KrError whose detail starts with
    /// the file name and says what is wrong where.
    static PgScenario readFile(const std::string& path);
    /// Reads a scenario from its text; `fileName` names it in errors.
    static PgScenario fromText(std::string_view text, const std::string& fileName);

    double ballRadius = 0.32;
    std::vector<Ball> balls;
    PgTableLayout table = PgTableLayout::defaultTable();
    bool interBallEnabled = true;
    double tickMilliseconds = 1;
    /// Simulated seconds to run; none runs until every ball rests.
    std::optional<double> duration;
};
