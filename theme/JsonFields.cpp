/*
 * Turns untrusted JSON text into checked values, and writes lists in a form that is easy to
 * compare. ParseBoundedObject limits the parse through a callback and yields the tree; JsonFields
 * then looks at one object of that tree without copying it, and ReadPictureFields uses such a view
 * to read a picture's shape. Failures are returned as Expected errors, and those of a field carry
 * its path within the document.
 */
#include "theme/JsonFields.h"

#include <limits>
#include <new>

#include "model/FirmwareFormat.h"
#include "pixels/PictureFormat.h"

namespace tessel {

namespace {

// Thrown from the parser's callback to stop it before a bound is passed.
struct BoundPassed {
    Cause cause;
};

}  // namespace

// The parser calls `bound` at each event, and an exception is what ends the parse at once;
// returning false would merely drop the element and read on. The exceptions are turned into errors
// here, so the callback's own type never leaves this function.
Expected<nlohmann::json> ParseBoundedObject(const std::string& text, size_t maxValues,
                                            size_t maxDepth, ErrorCode notJson,
                                            const std::string& path) {
    size_t values = 0;
    const nlohmann::json::parser_callback_t bound =
        [&values, maxValues, maxDepth](int depth, nlohmann::json::parse_event_t event,
                                       nlohmann::json&) {
            if (static_cast<size_t>(depth) > maxDepth) {
                throw BoundPassed{Cause::kNestedTooDeeply};
            }
            // Containers count as well as plain values, but keys and closing brackets do not:
            // {"a": [1, 2]} counts four, the object, the array and two numbers.
            if (event == nlohmann::json::parse_event_t::value ||
                event == nlohmann::json::parse_event_t::object_start ||
                event == nlohmann::json::parse_event_t::array_start) {
                if (++values > maxValues) {
                    throw BoundPassed{Cause::kTooManyValues};
                }
            }
            return true;
        };
    try {
        nlohmann::json json = nlohmann::json::parse(text, bound);
        if (!json.is_object()) {
            return Failure(notJson, path);
        }
        return json;
    } catch (const nlohmann::json::exception& error) {
        return Failure(notJson, path, error.what());
    } catch (const BoundPassed& passed) {
        return Failure(notJson, path, passed.cause);
    } catch (const std::bad_alloc&) {
        // Running out of memory says nothing about the text, so it is not reported as `notJson`.
        return Failure(ErrorCode::kOutOfMemory, path);
    }
}

// `head` and `listName` go in unescaped, so the caller must pass valid JSON pieces, and `head`
// must not be empty because a comma follows it. Called without an indent, dump() writes no line
// breaks, which keeps each element on its line.
std::string OneElementALine(const std::string& head, const char* listName,
                            const std::vector<nlohmann::ordered_json>& elements) {
    std::string text = "{" + head + ", \"" + listName + "\": [";
    for (size_t index = 0; index < elements.size(); ++index) {
        text += (index == 0 ? "\n  " : ",\n  ") + elements[index].dump();
    }
    return text + "\n]}\n";
}

// The object is held by reference, so the parsed JSON must outlive this view and the pointers that
// Field and Array return.
JsonFields::JsonFields(const nlohmann::json& object, std::string where, ErrorCode code,
                       std::string path)
    : m_object(object), m_where(std::move(where)), m_code(code), m_path(std::move(path)) {}

// Worth calling before any field is read: on a value that is no object the lookup in Field finds
// nothing, and the error would blame a missing field instead of the element itself.
Expected<void> JsonFields::Check() const {
    if (!m_object.is_object()) {
        Error error(m_code, m_path);
        error.entry = m_where;
        return Failure(std::move(error));
    }
    return {};
}

// With "pictures[3]" as the object's path, "width" becomes "pictures[3].width"; at the top it
// stays "width".
std::string JsonFields::PathOf(const char* name) const {
    return m_where.empty() ? name : m_where + "." + name;
}

// The result, such as "cells[2]", is what the JsonFields of that element takes as its `where`.
std::string JsonFields::ElementPath(const char* name, size_t index) const {
    return PathOf(name) + "[" + std::to_string(index) + "]";
}

Error JsonFields::Wrong(const char* name) const {
    Error error(m_code, m_path);
    error.entry = PathOf(name);
    return error;
}

// A missing field gives the same error as one with a wrong value, so every field asked for is
// required.
Expected<const nlohmann::json*> JsonFields::Field(const char* name) const {
    const auto found = m_object.find(name);
    if (found == m_object.end()) {
        return Failure(Wrong(name));
    }
    return &*found;
}

Expected<uint64_t> JsonFields::Unsigned(const char* name, uint64_t min, uint64_t max) const {
    const Expected<const nlohmann::json*> field = Field(name);
    if (!field) {
        return Failure(field.error());
    }
    // A negative number, a fraction or one too large for 64 bits is not of this kind at all.
    if (!(*field)->is_number_unsigned()) {
        return Failure(Wrong(name));
    }
    // Compared at the full 64 bits, both bounds included, so a caller that passes a 32-bit maximum
    // can narrow the result without losing anything.
    const uint64_t value = (*field)->get<uint64_t>();
    if (value < min || value > max) {
        return Failure(Wrong(name));
    }
    return value;
}

Expected<std::string> JsonFields::Text(const char* name) const {
    const Expected<const nlohmann::json*> field = Field(name);
    if (!field) {
        return Failure(field.error());
    }
    if (!(*field)->is_string()) {
        return Failure(Wrong(name));
    }
    return (*field)->get<std::string>();
}

Expected<const nlohmann::json*> JsonFields::Array(const char* name) const {
    const Expected<const nlohmann::json*> field = Field(name);
    if (!field) {
        return Failure(field.error());
    }
    if (!(*field)->is_array()) {
        return Failure(Wrong(name));
    }
    return *field;
}

// Reads in a fixed order and stops at the first failure, so an element with several wrong fields
// reports one of them. The lower bound of 1 refuses pictures without any pixels.
Expected<PictureFields> ReadPictureFields(const JsonFields& fields) {
    const Expected<void> object = fields.Check();
    if (!object) {
        return Failure(object.error());
    }
    const auto id = fields.Unsigned("id", 0, std::numeric_limits<uint32_t>::max());
    if (!id) {
        return Failure(id.error());
    }
    const auto width = fields.Unsigned("width", 1, format::kMaxPictureSide);
    if (!width) {
        return Failure(width.error());
    }
    const auto height = fields.Unsigned("height", 1, format::kMaxPictureSide);
    if (!height) {
        return Failure(height.error());
    }
    const auto formatName = fields.Text("format");
    if (!formatName) {
        return Failure(formatName.error());
    }
    // The name is looked up among the known formats and only the format's code is kept; an unknown
    // name is reported as a wrong "format" field.
    const PictureFormatDescriptor* pictureFormat = FindPictureFormatNamed(*formatName);
    if (pictureFormat == nullptr) {
        return Failure(fields.Wrong("format"));
    }
    return PictureFields{static_cast<uint32_t>(*id), static_cast<uint32_t>(*width),
                         static_cast<uint32_t>(*height), pictureFormat->code};
}

}  // namespace tessel
