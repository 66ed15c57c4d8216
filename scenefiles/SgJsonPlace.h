#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// A place in a scene file's JSON document, kept as a JSON pointer
/// ("/objects/12/children/3"), so that an error can say where the file goes wrong.
class SgJsonPlace {
public:
    /// The whole document.
    SgJsonPlace() = default;

    /// The member `key` of the object at this place.
    SgJsonPlace operator/(std::string_view key) const
    {
        SgJsonPlace inner = *this;
        inner.pointer_ += '/';
        for (const char c : key) {
            // A pointer escapes '~' and '/' inside a key.
            if (c == '~')
                inner.pointer_ += "~0";
            else if (c == '/')
                inner.pointer_ += "~1";
            else
                inner.pointer_ += c;
        }
        return inner;
    }

    /// The element `index` of the array at this place.
    SgJsonPlace operator/(std::size_t index) const
    {
        SgJsonPlace inner = *this;
        inner.pointer_ += '/' + std::to_string(index);
        return inner;
    }

    const std::string& pointer() const { return pointer_; }
    /// The pointer, or "the top level" for the whole document, whose pointer is empty.
    std::string description() const { return pointer_.empty() ? "the top level" : pointer_; }

private:
    std::string pointer_;
};
