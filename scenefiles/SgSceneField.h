#pragma once

#include "foundation/KrError.h"
#include "scenefiles/SgSceneCodec.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// One field of a stored class, described once for the writer and the
/// reader: its name in the file, how its value is taken from an object and
/// written, and how it is read and put back.
struct SgSceneField {
    using Write = std::function<SgJson(KrAbstractObject&, SgSceneWriting&, const SgJsonPlace&)>;
    using Read = std::function<void(KrAbstractObject&, const SgJson&, SgSceneReading&, const SgJsonPlace&)>;

    std::string name;
    Write write;
    Read read;
    /// The field that lists a group's children. The reader checks the whole
    /// tree these fields make before it attaches any child (docs/scenefiles.md).
    bool holdsChildren = false;
};

/// A rule a field's value must keep, in the file and in memory alike: the
/// problem in words, or nothing when the value is fine.
template <class V>
using SgSceneRule = std::function<std::optional<std::string>(const V&)>;

/// One of the named values of a field that takes a fixed set of values: the
/// JSON value that stands for it (a text, or null) and the value.
template <class V>
using SgSceneChoice = std::pair<SgJson, V>;

/// Describes the fields of the class Owner, in declaration order. Each field
/// is a getter and a setter over Owner (a base class describes its fields
/// once for all its subclasses); the type of the value, and so its codec,
/// follows from the getter.
template <class Owner>
class SgSceneFields {
    /// The type of the values a getter answers.
    template <class Get>
    using ValueOf = std::decay_t<std::invoke_result_t<Get, Owner&>>;

public:
    SgSceneFields() = default;
    /// Starts with the fields of a base class.
    explicit SgSceneFields(std::vector<SgSceneField> baseFields) : fields_(std::move(baseFields)) {}

    template <class Get, class Set>
    SgSceneFields& field(std::string name, Get get, Set set)
    {
        return field(std::move(name), std::move(get), std::move(set), SgSceneRule<ValueOf<Get>>());
    }

    /// A field whose value must keep `rule`.
    template <class Get, class Set>
    SgSceneFields& field(std::string name, Get get, Set set, SgSceneRule<ValueOf<Get>> rule)
    {
        using V = ValueOf<Get>;
        SgSceneField field;
        field.name = std::move(name);
        field.write = [get, rule](KrAbstractObject& object, SgSceneWriting& writing, const SgJsonPlace& place) {
            V value = get(owner(object));
            if (rule) {
                if (auto problem = rule(value))
                    writing.fail(place, *problem);
            }
            return SgSceneCodec<V>::write(value, writing, place);
        };
        field.read = [set, rule](KrAbstractObject& object, const SgJson& json, SgSceneReading& reading,
                                 const SgJsonPlace& place) {
            V value = SgSceneCodec<V>::read(json, reading, place);
            if (rule) {
                if (auto problem = rule(value))
                    reading.fail(place, *problem);
            }
            put(set, object, std::move(value), reading, place);
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    /// A field that takes one of a fixed set of values, each written as its name.
    template <class Get, class Set>
    SgSceneFields& choice(std::string name, Get get, Set set, std::vector<SgSceneChoice<ValueOf<Get>>> choices)
    {
        using V = ValueOf<Get>;
        SgSceneField field;
        field.name = std::move(name);
        field.write = [get, choices](KrAbstractObject& object, SgSceneWriting& writing, const SgJsonPlace& place) {
            const V value = get(owner(object));
            const auto found = std::find_if(choices.begin(), choices.end(),
                                            [&](const SgSceneChoice<V>& choice) { return choice.second == value; });
            if (found == choices.end())
                writing.fail(place, "a value that has no name in scene files");
            return found->first;
        };
        field.read = [set, choices](KrAbstractObject& object, const SgJson& json, SgSceneReading& reading,
                                    const SgJsonPlace& place) {
            for (const auto& [name, choice] : choices) {
                if (name != json)
                    continue;
                put(set, object, choice, reading, place);
                return;
            }
            std::string names;
            for (const auto& [name, choice] : choices)
                names += (names.empty() ? "" : ", ") + name.dump();
            reading.fail(place, "one of " + names + " expected, found " + sg_scene_codec::kindOf(json));
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    /// The children of a group: the field the reader checks as a tree.
    template <class Get, class Set>
    SgSceneFields& children(std::string name, Get get, Set set)
    {
        field(std::move(name), std::move(get), std::move(set));
        fields_.back().holdsChildren = true;
        return *this;
    }

    operator std::vector<SgSceneField>() const { return fields_; }

private:
    /// Sets the value read; an error the setter raises is put at the field's place.
    template <class Set, class V>
    static void put(const Set& set, KrAbstractObject& object, V value, SgSceneReading& reading, const SgJsonPlace& place)
    {
        try {
            set(owner(object), std::move(value));
        } catch (const KrError& error) {
            reading.failWith(place, error);
        }
    }

    // The table hands each field objects of its own class or a subclass.
    static Owner& owner(KrAbstractObject& object) { return static_cast<Owner&>(object); }

    std::vector<SgSceneField> fields_;
};
