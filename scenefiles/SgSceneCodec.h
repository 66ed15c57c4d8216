#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/KrValue.h"
#include "math/Point2D.h"
#include "math/Point3D.h"
#include "scene/SgAbstractNode.h"
#include "scenefiles/SgSceneContext.h"

#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

/// How a value of type V is written into a scene file and read back: one
/// specialisation per kind of field value. Readers check the JSON type and
/// range and fail at the value's place; writers refuse what readers would.
template <class V>
struct SgSceneCodec;

namespace sg_scene_codec {

/// What a value of a JSON type is called in messages.
std::string kindOf(const SgJson& value);
/// A text as written; refuses one that is not UTF-8, which JSON cannot carry.
SgJson text(const std::string& value, SgSceneWriting& writing, const SgJsonPlace& place);
/// A finite number.
double number(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place);
/// A float written so that it reads as a double in its shortest form (0.65,
/// not 0.64999997615814209) and still gives back the same float.
SgJson floatNumber(float value);
/// A table key: a component index from 1, written in decimal.
int tableKey(const std::string& key, SgSceneReading& reading, const SgJsonPlace& place);

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

/// Lists and tables hold objects, never none.
template <class V>
void requireEntry(const V& value, SgSceneReading& reading, const SgJsonPlace& place)
{
    if constexpr (IsSharedPtr<V>::value) {
        if (!value)
            reading.fail(place, "an entry cannot be null");
    }
}

template <class V>
void requireEntry(const V& value, SgSceneWriting& writing, const SgJsonPlace& place)
{
    if constexpr (IsSharedPtr<V>::value) {
        if (!value)
            writing.fail(place, "an entry is none");
    }
}

} // namespace sg_scene_codec

template <>
struct SgSceneCodec<bool> {
    static SgJson write(bool value, SgSceneWriting&, const SgJsonPlace&) { return value; }
    static bool read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        if (!value.is_boolean())
            reading.fail(place, "true or false expected, found " + sg_scene_codec::kindOf(value));
        return value.get<bool>();
    }
};

template <>
struct SgSceneCodec<int> {
    static SgJson write(int value, SgSceneWriting&, const SgJsonPlace&) { return value; }
    static int read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        if (!value.is_number_integer())
            reading.fail(place, "an integer expected, found " + sg_scene_codec::kindOf(value));
        constexpr auto low = std::numeric_limits<int>::min();
        constexpr auto high = std::numeric_limits<int>::max();
        const bool inRange = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(high)
                                                        : value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
        if (!inRange)
            reading.fail(place, "the integer " + value.dump() + " is out of range");
        return value.get<int>();
    }
};

template <>
struct SgSceneCodec<double> {
    static SgJson write(double value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        if (!std::isfinite(value))
            writing.fail(place, "a number that is not finite");
        return value;
    }
    static double read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        return sg_scene_codec::number(value, reading, place);
    }
};

template <>
struct SgSceneCodec<float> {
    static SgJson write(float value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        if (!std::isfinite(value))
            writing.fail(place, "a number that is not finite");
        return sg_scene_codec::floatNumber(value);
    }
    static float read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        const double number = sg_scene_codec::number(value, reading, place);
        if (std::fabs(number) > std::numeric_limits<float>::max())
            reading.fail(place, "the number " + value.dump() + " is out of range");
        return static_cast<float>(number);
    }
};

template <>
struct SgSceneCodec<std::string> {
    static SgJson write(const std::string& value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        return sg_scene_codec::text(value, writing, place);
    }
    static std::string read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        if (!value.is_string())
            reading.fail(place, "a text expected, found " + sg_scene_codec::kindOf(value));
        return value.get<std::string>();
    }
};

/// A point as [x, y, z].
template <>
struct SgSceneCodec<Point3D> {
    static SgJson write(const Point3D& value, SgSceneWriting& writing, const SgJsonPlace& place);
    static Point3D read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place);
};

/// A point of the plane (a texture coordinate) as [s, t].
template <>
struct SgSceneCodec<Point2D> {
    static SgJson write(const Point2D& value, SgSceneWriting& writing, const SgJsonPlace& place);
    static Point2D read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place);
};

/// A point that may be a callback: only a point can be stored.
template <>
struct SgSceneCodec<KrValue<Point3D>> {
    static SgJson write(const KrValue<Point3D>& value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        if (value.isCallback())
            writing.fail(place, "a point computed by a callback cannot be stored");
        return SgSceneCodec<Point3D>::write(value.krValue(), writing, place);
    }
    static KrValue<Point3D> read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        return SgSceneCodec<Point3D>::read(value, reading, place);
    }
};

/// A node's properties: an object of symbols to true or false, integers,
/// numbers and texts.
template <>
struct SgSceneCodec<SgAbstractNode::Properties> {
    static SgJson write(const SgAbstractNode::Properties& value, SgSceneWriting& writing, const SgJsonPlace& place);
    static SgAbstractNode::Properties read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place);
};

/// None is null.
template <class V>
struct SgSceneCodec<std::optional<V>> {
    static SgJson write(const std::optional<V>& value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        return value ? SgSceneCodec<V>::write(*value, writing, place) : SgJson(nullptr);
    }
    static std::optional<V> read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        if (value.is_null())
            return std::nullopt;
        return SgSceneCodec<V>::read(value, reading, place);
    }
};

/// A reference to another object of the file: its number in "objects", or null.
template <class T>
struct SgSceneCodec<std::shared_ptr<T>> {
    static SgJson write(const std::shared_ptr<T>& value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        return writing.referenceTo(value, place);
    }
    static std::shared_ptr<T> read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        const auto object = reading.referencedObject(value, place);
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (object && !typed)
            reading.fail(place, reading.describeReference(value) + ", cannot stand where a " + krClassName(typeid(T)) +
                                    " belongs");
        return typed;
    }
};

/// An ordered list as an array.
template <class V>
struct SgSceneCodec<std::vector<V>> {
    static SgJson write(const std::vector<V>& value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        SgJson array = SgJson::array();
        for (std::size_t i = 0; i < value.size(); ++i) {
            sg_scene_codec::requireEntry(value[i], writing, place / i);
            array.push_back(SgSceneCodec<V>::write(value[i], writing, place / i));
        }
        return array;
    }
    static std::vector<V> read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        if (!value.is_array())
            reading.fail(place, "an array expected, found " + sg_scene_codec::kindOf(value));
        std::vector<V> list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            list.push_back(SgSceneCodec<V>::read(value[i], reading, place / i));
            sg_scene_codec::requireEntry(list.back(), reading, place / i);
        }
        return list;
    }
};

/// A table keyed by component index, as an object whose keys are the
/// indices in decimal ("1", "2", ...).
template <class V>
struct SgSceneCodec<std::map<int, V>> {
    static SgJson write(const std::map<int, V>& value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        SgJson object = SgJson::object();
        for (const auto& [key, entry] : value) {
            const std::string name = std::to_string(key);
            if (key < 1)
                writing.fail(place / name, "a table key below 1");
            sg_scene_codec::requireEntry(entry, writing, place / name);
            object[name] = SgSceneCodec<V>::write(entry, writing, place / name);
        }
        return object;
    }
    static std::map<int, V> read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        if (!value.is_object())
            reading.fail(place, "an object expected, found " + sg_scene_codec::kindOf(value));
        std::map<int, V> table;
        for (auto item = value.begin(); item != value.end(); ++item) {
            const SgJsonPlace entryPlace = place / item.key();
            const int key = sg_scene_codec::tableKey(item.key(), reading, entryPlace);
            if (table.contains(key))
                reading.fail(entryPlace, "the index " + std::to_string(key) + " is given twice");
            V entry = SgSceneCodec<V>::read(item.value(), reading, entryPlace);
            sg_scene_codec::requireEntry(entry, reading, entryPlace);
            table.emplace(key, std::move(entry));
        }
        return table;
    }
};

/// A table that exists only while it has an entry: null when there is none,
/// and an empty object reads as none too.
template <class V>
struct SgSceneCodec<std::optional<std::map<int, V>>> {
    static SgJson write(const std::optional<std::map<int, V>>& value, SgSceneWriting& writing, const SgJsonPlace& place)
    {
        return value && !value->empty() ? SgSceneCodec<std::map<int, V>>::write(*value, writing, place) : SgJson(nullptr);
    }
    static std::optional<std::map<int, V>> read(const SgJson& value, SgSceneReading& reading,
                                                const SgJsonPlace& place)
    {
        if (value.is_null())
            return std::nullopt;
        auto table = SgSceneCodec<std::map<int, V>>::read(value, reading, place);
        if (table.empty())
            return std::nullopt;
        return table;
    }
};
