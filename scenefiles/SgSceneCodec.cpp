/*
 * Turns single field values into JSON and back: points, node properties, and the texts, numbers
 * and table keys that the codec templates share. A converter that can refuse a value receives that
 * value's place and extends it for each element or entry, so a failure points at the exact spot.
 * Points and properties are built from the scalar converters, which keeps the checks for finite
 * numbers and valid text in one spot. The steps after a call to fail presume that it does not
 * return, as none of them handles the refused value.
 */
#include "scenefiles/SgSceneCodec.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <system_error>

namespace sg_scene_codec {

// Booleans and numbers are named with their value, so a message can read "found the integer 7";
// for texts, arrays and objects only the kind is given, which keeps messages short.
std::string kindOf(const SgJson& value)
{
    switch (value.type()) {
    case SgJson::value_t::null:
        return "null";
    case SgJson::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case SgJson::value_t::string:
        return "a text";
    case SgJson::value_t::array:
        return "an array";
    case SgJson::value_t::object:
        return "an object";
    case SgJson::value_t::number_integer:
    case SgJson::value_t::number_unsigned:
        return "the integer " + value.dump();
    case SgJson::value_t::number_float:
        return "the number " + value.dump();
    default:
        return "a value of another kind";
    }
}

SgJson text(const std::string& value, SgSceneWriting& writing, const SgJsonPlace& place)
{
    SgJson json = value;
    // Assigning the string checks nothing; the JSON library validates UTF-8 only when it
    // serialises. The dump is made for its exception alone, so that a bad text fails here, where
    // its place is still known.
    try {
        (void)json.dump();
    } catch (const SgJson::type_error&) {
        writing.fail(place, "a text that is not UTF-8");
    }
    return json;
}

double number(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
{
    // Integers pass as well as floats, so a coordinate may be written 3 instead of 3.0.
    if (!value.is_number())
        reading.fail(place, "a number expected, found " + kindOf(value));
    const double number = value.get<double>();
    if (!std::isfinite(number))
        reading.fail(place, "the number " + value.dump() + " is out of range");
    return number;
}

SgJson floatNumber(float value)
{
    char digits[32];
    // Without a precision, to_chars gives the fewest digits that identify the float: 0.65f becomes
    // "0.65", which parses to the double 0.65 and narrows to 0.65f again.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double shortest = 0;
    const auto parsed = std::from_chars(digits, written.ptr, shortest);
    // The shortest float text, read as a double, almost always narrows back to
    // the same float; the exact double of the float is kept where it would not.
    if (written.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value)
        return shortest;
    // Widening a float to double is exact, so this form always narrows back to the same value.
    return static_cast<double>(value);
}

int tableKey(const std::string& key, SgSceneReading& reading, const SgJsonPlace& place)
{
    int index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    // An empty key already fails in from_chars, so front() is never reached for it. "12a" stops
    // before the end, "-3" is below 1, and "2147483648" overflows int. Refusing a leading zero
    // leaves each index one spelling, so "7" and "07" cannot both name it.
    if (error != std::errc() || end != key.data() + key.size() || index < 1 || key.front() == '0')
        reading.fail(place, "a table key must be an index from 1 in decimal, not \"" + key + "\"");
    return index;
}

} // namespace sg_scene_codec

namespace {

template <std::size_t Count>
std::array<double, Count> numbers(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
{
    if (!value.is_array() || value.size() != Count)
        reading.fail(place, "an array of " + std::to_string(Count) + " numbers expected, found " +
                                (value.is_array() ? "an array of " + std::to_string(value.size())
                                                  : sg_scene_codec::kindOf(value)));
    std::array<double, Count> result{};
    for (std::size_t i = 0; i < Count; ++i)
        result[i] = sg_scene_codec::number(value[i], reading, place / i);
    return result;
}

SgJson finiteNumbers(std::initializer_list<double> values, SgSceneWriting& writing, const SgJsonPlace& place)
{
    SgJson array = SgJson::array();
    // The place is worked out before the element is appended, so the array's size is still the
    // index of the value being written.
    for (const double value : values)
        array.push_back(SgSceneCodec<double>::write(value, writing, place / array.size()));
    return array;
}

} // namespace

SgJson SgSceneCodec<Point3D>::write(const Point3D& value, SgSceneWriting& writing, const SgJsonPlace& place)
{
    return finiteNumbers({value.x(), value.y(), value.z()}, writing, place);
}

Point3D SgSceneCodec<Point3D>::read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
{
    const auto [x, y, z] = numbers<3>(value, reading, place);
    return {x, y, z};
}

SgJson SgSceneCodec<Point2D>::write(const Point2D& value, SgSceneWriting& writing, const SgJsonPlace& place)
{
    return finiteNumbers({value.x, value.y}, writing, place);
}

Point2D SgSceneCodec<Point2D>::read(const SgJson& value, SgSceneReading& reading, const SgJsonPlace& place)
{
    const auto [s, t] = numbers<2>(value, reading, place);
    return {s, t};
}

SgJson SgSceneCodec<SgAbstractNode::Properties>::write(const SgAbstractNode::Properties& value,
                                                      SgSceneWriting& writing, const SgJsonPlace& place)
{
    SgJson object = SgJson::object();
    for (const auto& [key, property] : value) {
        const SgJsonPlace entryPlace = place / key;
        (void)sg_scene_codec::text(key, writing, entryPlace);
        // any_cast matches the exact stored type and converts nothing: a float, a long or a const
        // char* falls through to the failure.
        if (const auto* flag = std::any_cast<bool>(&property))
            object[key] = *flag;
        else if (const auto* integer = std::any_cast<int>(&property))
            object[key] = *integer;
        else if (const auto* number = std::any_cast<double>(&property))
            object[key] = SgSceneCodec<double>::write(*number, writing, entryPlace);
        else if (const auto* text = std::any_cast<std::string>(&property))
            object[key] = sg_scene_codec::text(*text, writing, entryPlace);
        else
            writing.fail(entryPlace, "a property that is not true or false, an integer, a number or a text");
    }
    return object;
}

SgAbstractNode::Properties SgSceneCodec<SgAbstractNode::Properties>::read(const SgJson& value, SgSceneReading& reading,
                                                                          const SgJsonPlace& place)
{
    if (!value.is_object())
        reading.fail(place, "an object expected, found " + sg_scene_codec::kindOf(value));
    SgAbstractNode::Properties properties;
    for (auto item = value.begin(); item != value.end(); ++item) {
        const SgJsonPlace entryPlace = place / item.key();
        // The JSON number type decides the property's type: 3 becomes an int and 3.0 a double. An
        // integer beyond the range of int is refused, not turned into a double, and null is
        // refused too.
        const SgJson& property = item.value();
        if (property.is_boolean())
            properties.emplace(item.key(), property.get<bool>());
        else if (property.is_number_integer())
            properties.emplace(item.key(), SgSceneCodec<int>::read(property, reading, entryPlace));
        else if (property.is_number_float())
            properties.emplace(item.key(), sg_scene_codec::number(property, reading, entryPlace));
        else if (property.is_string())
            properties.emplace(item.key(), property.get<std::string>());
        else
            reading.fail(entryPlace, "true or false, an integer, a number or a text expected, found " +
                                         sg_scene_codec::kindOf(property));
    }
    return properties;
}
