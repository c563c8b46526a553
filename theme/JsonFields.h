#pragma once

// Reading the JSON files that travel with a theme or a sheet, which anyone may have written: the
// text is parsed with bounded depth and size, and each field is checked for its type and range
// as it is read. A failure names the field by its path ("pictures[3].width") in Error::entry.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Expected.h"

namespace tessel {

// Parses `text`, refusing more than `maxValues` values or nesting deeper than `maxDepth`
// before they are built, and anything but an object at the top. The error is `notJson` with
// `path` and the library's reason or the bound that was passed.
Expected<nlohmann::json> ParseBoundedObject(const std::string& text, size_t maxValues,
                                            size_t maxDepth, ErrorCode notJson,
                                            const std::string& path);

// An object of the fields `head` (written as they are, "\"version\": 1, ...") and the list
// `listName` of `elements`, one element a line, so that a person can read it and a diff of two
// files shows the elements that differ.
std::string OneElementALine(const std::string& head, const char* listName,
                            const std::vector<nlohmann::ordered_json>& elements);

// The fields of one object.
class JsonFields {
public:
    // `where` is the object's own path ("" for the top, "cells[2]" for an element).
    JsonFields(const nlohmann::json& object, std::string where, ErrorCode code, std::string path);

    // Whether the value was an object at all; Check gives the error when it was not.
    Expected<void> Check() const;
    Expected<uint64_t> Unsigned(const char* name, uint64_t min, uint64_t max) const;
    Expected<std::string> Text(const char* name) const;
    Expected<const nlohmann::json*> Array(const char* name) const;
    // The path of an element of this object's array `name`.
    std::string ElementPath(const char* name, size_t index) const;
    // The error for the field `name`, whose value was of the right kind but is wrong.
    Error Wrong(const char* name) const;

private:
    Expected<const nlohmann::json*> Field(const char* name) const;
    std::string PathOf(const char* name) const;

    const nlohmann::json& m_object;
    std::string m_where;
    ErrorCode m_code;
    std::string m_path;
};

// The fields that name a picture and its shape, which every element of theme.json and of a
// sheet's layout has: "id", "width" and "height" (1 to 1024) and "format" (a format's name).
struct PictureFields {
    uint32_t id = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
};
Expected<PictureFields> ReadPictureFields(const JsonFields& fields);

}  // namespace tessel
