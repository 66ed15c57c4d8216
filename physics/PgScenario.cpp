#include "physics/PgScenario.h"

#include "foundation/KrError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

using Json = nlohmann::json;

namespace {

std::string numberText(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

/// Reads the parts of one scenario, naming the file and the place of any fault.
class ScenarioParser {
public:
    explicit ScenarioParser(std::string fileName) : fileName_(std::move(fileName)) {}

    PgScenario parse(const Json& root)
    {
        requireObject(root, "the scenario", {"ballRadius", "table", "balls", "interBallEnabled", "tickMilliseconds",
                                             "duration"});
        PgScenario scenario;
        if (root.contains("ballRadius"))
            scenario.ballRadius = numberIn(root["ballRadius"], "ballRadius", 0, PgScenario::maxRadius, false);
        if (root.contains("table"))
            scenario.table = table(root["table"], scenario.ballRadius);
        if (!root.contains("balls"))
            fail("the scenario", "no \"balls\"");
        scenario.balls = balls(root["balls"], scenario);
        if (root.contains("interBallEnabled")) {
            if (!root["interBallEnabled"].is_boolean())
                fail("interBallEnabled", "not true or false");
            scenario.interBallEnabled = root["interBallEnabled"].get<bool>();
        }
        if (root.contains("tickMilliseconds"))
            scenario.tickMilliseconds = numberIn(root["tickMilliseconds"], "tickMilliseconds",
                                                 PgScenario::minTickMilliseconds, PgScenario::maxTickMilliseconds);
        if (root.contains("duration")) {
            const Json& duration = root["duration"];
            if (!(duration.is_string() && duration.get<std::string>() == "untilRest"))
                scenario.duration = numberIn(duration, "duration", 0, PgScenario::maxDuration);
        }
        return scenario;
    }

private:
    [[noreturn]] void fail(const std::string& where, const std::string& problem) const
    {
        throw KrError("bad scenario", fileName_ + ": " + where + ": " + problem);
    }

    void requireObject(const Json& value, const std::string& where, std::initializer_list<const char*> keys) const
    {
        if (!value.is_object())
            fail(where, "not an object");
        for (const auto& item : value.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; }))
                fail(where, "unknown key \"" + key + "\"");
        }
    }

    /// A finite number from `low` to `high` (`low` itself only when `lowIncluded`).
    double numberIn(const Json& value, const std::string& where, double low, double high,
                    bool lowIncluded = true) const
    {
        if (!value.is_number())
            fail(where, "not a number");
        const double number = value.get<double>();
        if (!std::isfinite(number) || number > high || number < low || (!lowIncluded && number == low))
            fail(where, numberText(number) + " is outside " + (lowIncluded ? "[" : "(") + numberText(low) + ", " +
                            numberText(high) + "]");
        return number;
    }

    double coordinate(const Json& value, const std::string& where) const
    {
        return numberIn(value, where, -PgScenario::maxCoordinate, PgScenario::maxCoordinate);
    }

    /// [x, y], or [x, y, z] when `withZ`: z is then none when not given.
    std::vector<double> numbers(const Json& value, const std::string& where, bool withZ) const
    {
        if (!value.is_array() || value.size() < 2 || value.size() > (withZ ? 3u : 2u))
            fail(where, withZ ? "not [x, y] or [x, y, z]" : "not [x, y]");
        std::vector<double> found;
        for (std::size_t i = 0; i < value.size(); ++i)
            found.push_back(coordinate(value[i], where + "[" + std::to_string(i) + "]"));
        return found;
    }

    Point2D point(const Json& value, const std::string& where) const
    {
        const auto xy = numbers(value, where, false);
        return {xy[0], xy[1]};
    }

    PgTableLayout table(const Json& value, double radius) const
    {
        requireObject(value, "table", {"minX", "maxX", "minY", "maxY", "surfaceZ", "cushions"});
        PgTableLayout layout;
        double* limits[] = {&layout.minX, &layout.maxX, &layout.minY, &layout.maxY};
        const char* names[] = {"minX", "maxX", "minY", "maxY"};
        for (int i = 0; i < 4; ++i) {
            if (!value.contains(names[i]))
                fail("table", std::string("no \"") + names[i] + "\"");
            *limits[i] = coordinate(value[names[i]], std::string("table.") + names[i]);
        }
        if (layout.maxX - layout.minX <= 2 * radius || layout.maxY - layout.minY <= 2 * radius)
            fail("table", "the area from (minX, minY) to (maxX, maxY) has no room for a ball");
        if (value.contains("surfaceZ"))
            layout.surfaceZ = coordinate(value["surfaceZ"], "table.surfaceZ");
        if (!value.contains("cushions")) {
            // The area's four edges, without openings.
            const Point2D low{layout.minX, layout.minY};
            const Point2D high{layout.maxX, layout.maxY};
            layout.cushions = {{low, {high.x, low.y}, {0, 1}, {}},
                               {high, {low.x, high.y}, {0, -1}, {}},
                               {high, {high.x, low.y}, {-1, 0}, {}},
                               {low, {low.x, high.y}, {1, 0}, {}}};
            return layout;
        }
        const Json& cushions = value["cushions"];
        if (!cushions.is_array())
            fail("table.cushions", "not a list");
        if (cushions.size() > PgScenario::maxCushions)
            fail("table.cushions", "more than " + std::to_string(PgScenario::maxCushions) + " cushions");
        for (std::size_t i = 0; i < cushions.size(); ++i)
            layout.cushions.push_back(cushion(cushions[i], "table.cushions[" + std::to_string(i) + "]"));
        return layout;
    }

    PgTableLayout::Cushion cushion(const Json& value, const std::string& where) const
    {
        requireObject(value, where, {"start", "stop", "normal", "pocketPoints"});
        for (const char* key : {"start", "stop", "normal"}) {
            if (!value.contains(key))
                fail(where, std::string("no \"") + key + "\"");
        }
        PgTableLayout::Cushion cushion{point(value["start"], where + ".start"), point(value["stop"], where + ".stop"),
                                       point(value["normal"], where + ".normal"), {}};
        const bool alongX = cushion.start.y == cushion.stop.y && cushion.start.x != cushion.stop.x;
        const bool alongY = cushion.start.x == cushion.stop.x && cushion.start.y != cushion.stop.y;
        if (!alongX && !alongY)
            fail(where, "the line from start to stop does not run along the x or the y axis");
        const Point2D n = cushion.normal;
        const bool perpendicular =
            alongX ? n.x == 0 && std::abs(n.y) == 1 : n.y == 0 && std::abs(n.x) == 1;
        if (!perpendicular)
            fail(where + ".normal", alongX ? "not [0, 1] or [0, -1]" : "not [1, 0] or [-1, 0]");
        if (value.contains("pocketPoints")) {
            const Json& points = value["pocketPoints"];
            if (!points.is_array() || (points.size() != 2 && points.size() != 4))
                fail(where + ".pocketPoints", "not a list of 2 or 4 points");
            for (std::size_t i = 0; i < points.size(); ++i)
                cushion.pocketPoints.push_back(point(points[i], where + ".pocketPoints[" + std::to_string(i) + "]"));
        }
        return cushion;
    }

    std::vector<PgScenario::Ball> balls(const Json& value, const PgScenario& scenario) const
    {
        if (!value.is_array())
            fail("balls", "not a list");
        if (value.empty() || value.size() > PgScenario::maxBalls)
            fail("balls", "not 1 to " + std::to_string(PgScenario::maxBalls) + " balls");
        std::vector<PgScenario::Ball> found;
        std::set<std::string> names;
        for (std::size_t i = 0; i < value.size(); ++i) {
            found.push_back(ball(value[i], "balls[" + std::to_string(i) + "]", scenario));
            if (!names.insert(found.back().name).second)
                fail("balls[" + std::to_string(i) + "].name", "\"" + found.back().name + "\" names another ball too");
        }
        return found;
    }

    PgScenario::Ball ball(const Json& value, const std::string& where, const PgScenario& scenario) const
    {
        requireObject(value, where, {"name", "position", "velocity"});
        if (!value.contains("name") || !value["name"].is_string() || value["name"].get<std::string>().empty())
            fail(where + ".name", "not a name");
        if (!value.contains("position"))
            fail(where, "no \"position\"");
        PgScenario::Ball ball{value["name"].get<std::string>(), {}, {}};
        const auto position = numbers(value["position"], where + ".position", true);
        const double radius = scenario.ballRadius;
        const double z = position.size() == 3 ? position[2] : scenario.table.ballHeight(radius);
        ball.position = Point3D(position[0], position[1], z);
        const auto& table = scenario.table;
        // A little slack, so that a ball placed against a cushion by its written coordinates is accepted.
        const double slack = 1e-9;
        if (position[0] < table.minX + radius - slack || position[0] > table.maxX - radius + slack ||
            position[1] < table.minY + radius - slack || position[1] > table.maxY - radius + slack)
            fail(where + ".position", "the ball does not lie within the table's area");
        if (value.contains("velocity")) {
            const auto velocity = numbers(value["velocity"], where + ".velocity", true);
            if (velocity.size() == 3 && velocity[2] != 0)
                fail(where + ".velocity", "not horizontal: its z must be 0");
            ball.velocity = Point3D(velocity[0], velocity[1], 0);
            if (ball.velocity.r() > PgScenario::maxSpeed)
                fail(where + ".velocity", "a speed of " + numberText(ball.velocity.r()) + " is above " +
                                              numberText(PgScenario::maxSpeed));
        }
        return ball;
    }

    std::string fileName_;
};

} // namespace

PgScenario PgScenario::readFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw KrError("cannot read file", path + ": no such plain file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw KrError("cannot read file", path);
    std::string text;
    text.resize(maxFileSize + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        throw KrError("cannot read file", path);
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxFileSize)
        throw KrError("scenario file too large", path + ": more than " + std::to_string(maxFileSize) + " bytes");
    return fromText(text, path);
}

PgScenario PgScenario::fromText(std::string_view text, const std::string& fileName)
{
    if (text.size() > maxFileSize)
        throw KrError("scenario file too large", fileName + ": more than " + std::to_string(maxFileSize) + " bytes");
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        // The parser's message after its "[json.exception.parse_error.101] " prefix; a
        // number too large for a double is an out_of_range error.
        std::string message = error.what();
        if (const auto end = message.find("] "); end != std::string::npos)
            message.erase(0, end + 2);
        throw KrError("not a JSON file", fileName + ": " + message);
    }
    return ScenarioParser(fileName).parse(root);
}
