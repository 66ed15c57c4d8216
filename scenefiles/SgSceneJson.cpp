#include "scenefiles/SgSceneJson.h"

#include "foundation/KrError.h"

#include <vector>

namespace {

/// Builds the document from the parser's events, keeping the place of every
/// open array and object so that a fault can be named by its JSON pointer.
class DocumentBuilder : public nlohmann::json_sax<SgJson> {
public:
    DocumentBuilder(const std::string& fileName, int maxNesting) : fileName_(fileName), maxNesting_(maxNesting) {}

    SgJson& document() { return document_; }

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return false; }  // JSON text has none

    bool start_object(std::size_t) override { return open(SgJson::object()); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(SgJson::array()); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override
    {
        Open& object = open_.back();
        if (object.value->contains(key))
            fail(object.place / key, "the key \"" + key + "\" is given twice");
        key_ = std::move(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        // The library's message after its "[json.exception.…] " prefix.
        std::string message = error.what();
        if (const auto end = message.find("] "); end != std::string::npos)
            message.erase(0, end + 2);
        // The library counts the bytes read, the faulty one (or the end) included.
        const std::size_t offset = position == 0 ? 0 : position - 1;
        throw KrError("scene file is not JSON", fileName_ + " at byte " + std::to_string(offset) + ": " + message);
    }

private:
    struct Open {
        SgJson* value;
        SgJsonPlace place;
    };

    [[noreturn]] void fail(const SgJsonPlace& place, const std::string& problem) const
    {
        throw KrError("bad scene file", fileName_ + " at " + place.description() + ": " + problem);
    }

    /// The place the next value takes.
    SgJsonPlace nextPlace() const
    {
        if (open_.empty())
            return {};
        const Open& container = open_.back();
        return container.value->is_array() ? container.place / container.value->size() : container.place / key_;
    }

    /// Puts the value in its place and answers it there.
    SgJson* put(SgJson value)
    {
        if (open_.empty()) {
            document_ = std::move(value);
            return &document_;
        }
        SgJson& container = *open_.back().value;
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        return &(container[key_] = std::move(value));
    }

    bool add(SgJson value)
    {
        put(std::move(value));
        return true;
    }

    bool open(SgJson container)
    {
        const SgJsonPlace place = nextPlace();
        if (static_cast<int>(open_.size()) >= maxNesting_)
            fail(place, "arrays and objects nested deeper than " + std::to_string(maxNesting_) + " levels");
        open_.push_back({put(std::move(container)), place});
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    const std::string& fileName_;
    const int maxNesting_;
    SgJson document_;
    // Each open container lives in its parent, which holds it in place: only
    // the innermost one grows while it is open.
    std::vector<Open> open_;
    std::string key_;
};

} // namespace

SgJson sgParseSceneJson(std::string_view text, const std::string& fileName, int maxNesting)
{
    DocumentBuilder builder(fileName, maxNesting);
    SgJson::sax_parse(text, &builder);
    return std::move(builder.document());
}
