/*
 * Packs pictures into rows on a sheet, writes that arrangement as JSON text and reads it back
 * under strict limits. Writing goes from LayOutSheet to LayoutText; reading goes through
 * ParseLayout, which takes the sheet's size first and then hands each cell to ReadCell to be
 * checked against it. The first bad field ends the reading with an error, so a caller gets a
 * complete layout or none.
 */
#include "theme/SheetLayout.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <unordered_set>

#include "base/FilePath.h"
#include "model/FirmwareFormat.h"
#include "theme/JsonFields.h"

namespace tessel {

namespace {

constexpr ErrorCode kMalformed = ErrorCode::kSheetLayoutMalformed;
// A PNG's sides are at most 2^31 - 1.
constexpr uint64_t kMaxSheetSide = std::numeric_limits<int32_t>::max();
constexpr size_t kMaxCells = 65536;
// The six fields LayoutText writes for a cell. The limit below counts one value more per cell, the
// object that holds them, so 65536 cells account for 458752 values.
constexpr size_t kFieldsPerCell = 6;
constexpr size_t kMaxValues = 6 + kMaxCells * (kFieldsPerCell + 1);
// The top object, the list, a cell, its fields.
constexpr size_t kMaxDepth = 3;

Expected<SheetCell> ReadCell(const JsonFields& fields, const SheetLayout& layout) {
    const Expected<PictureFields> picture = ReadPictureFields(fields);
    if (!picture) {
        return Failure(picture.error());
    }
    // Inside the sheet: the sides are bounded, so the sums cannot wrap.
    const auto x = fields.Unsigned("x", 0, layout.width);
    // The far edge may touch the sheet's but not pass it: on a sheet 2048 wide, x 2000 takes a
    // width of 48 and refuses 49. A missing or mistyped x returns its own error, a cell that
    // sticks out the error for a wrong x.
    if (!x || *x + picture->width > layout.width) {
        return Failure(x ? fields.Wrong("x") : x.error());
    }
    const auto y = fields.Unsigned("y", 0, layout.height);
    if (!y || *y + picture->height > layout.height) {
        return Failure(y ? fields.Wrong("y") : y.error());
    }
    return SheetCell{picture->id,    static_cast<uint32_t>(*x), static_cast<uint32_t>(*y),
                     picture->width, picture->height,           picture->format};
}

}  // namespace

SheetLayout LayOutSheet(const std::vector<PictureSource>& pictures) {
    SheetLayout layout;
    uint32_t x = 0;
    uint32_t rowTop = 0;
    uint32_t rowHeight = 0;
    for (const PictureSource& picture : pictures) {
        const ImageRecord& record = *picture.record;
        // Widths 1000, 1000 and 100 start at 0 and 1002; the third would end at 2104, so it opens
        // a new row. The test for x > 0 lets a picture wider than a row stand alone at the row's
        // start, with the sheet growing to its width, instead of leaving an empty row above it.
        if (x > 0 && x + record.width > kSheetRowWidth) {
            rowTop += rowHeight + kSheetGutter;
            x = 0;
            rowHeight = 0;
        }
        layout.cells.push_back({picture.id, x, rowTop, record.width, record.height, record.format});
        layout.width = std::max(layout.width, x + record.width);
        rowHeight = std::max(rowHeight, record.height);
        x += record.width + kSheetGutter;
    }
    // No gutter follows the last row or the last cell of a row: rows of heights 10 and 5 give 10 +
    // 2 + 5 = 17. No pictures give a sheet of 0 by 0, which ParseLayout refuses.
    layout.height = rowTop + rowHeight;
    return layout;
}

std::string LayoutPathFor(const std::string& sheetPath) {
    return PathString(FileSystemPath(sheetPath).replace_extension(".json"));
}

bool IsLayoutName(const std::string& sheetPath) {
    // In any case of letters: a file system that ignores case holds both under one name.
    std::string extension = PathString(FileSystemPath(sheetPath).extension());
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char of a non-ASCII name can have.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".json";
}

std::string LayoutText(const SheetLayout& layout) {
    std::vector<nlohmann::ordered_json> lines;
    for (const SheetCell& cell : layout.cells) {
        // Ordered JSON keeps the fields in the order given here.
        lines.push_back({{"id", cell.id},
                         {"x", cell.x},
                         {"y", cell.y},
                         {"width", cell.width},
                         {"height", cell.height},
                         {"format", FormatName(cell.format)}});
    }
    return OneElementALine("\"version\": " + std::to_string(kSheetLayoutVersion) +
                               ", \"width\": " + std::to_string(layout.width) +
                               ", \"height\": " + std::to_string(layout.height),
                           "cells", lines);
}

Expected<SheetLayout> ParseLayout(const std::string& text, const std::string& layoutPath) {
    const Expected<nlohmann::json> json =
        ParseBoundedObject(text, kMaxValues, kMaxDepth, ErrorCode::kSheetLayoutNotJson, layoutPath);
    if (!json) {
        return Failure(json.error());
    }
    const JsonFields top(*json, {}, kMalformed, layoutPath);
    // Lowest and highest are the same number, so any other version is refused before the rest is
    // read.
    const auto version = top.Unsigned("version", kSheetLayoutVersion, kSheetLayoutVersion);
    if (!version) {
        return Failure(version.error());
    }
    SheetLayout layout;
    const auto width = top.Unsigned("width", 1, kMaxSheetSide);
    if (!width) {
        return Failure(width.error());
    }
    const auto height = top.Unsigned("height", 1, kMaxSheetSide);
    if (!height) {
        return Failure(height.error());
    }
    layout.width = static_cast<uint32_t>(*width);
    layout.height = static_cast<uint32_t>(*height);
    const Expected<const nlohmann::json*> cells = top.Array("cells");
    if (!cells) {
        return Failure(cells.error());
    }
    // The limit on values does not replace this one: a list of bare numbers spends one value an
    // element and could hold far more than 65536.
    if ((*cells)->size() > kMaxCells) {
        return Failure(top.Wrong("cells"));
    }
    std::unordered_set<uint32_t> ids;
    for (size_t index = 0; index < (*cells)->size(); ++index) {
        const JsonFields fields((**cells)[index], top.ElementPath("cells", index), kMalformed,
                                layoutPath);
        const Expected<SheetCell> cell = ReadCell(fields, layout);
        if (!cell) {
            return Failure(cell.error());
        }
        // A second cell for one picture would leave open which of the two it should take.
        if (!ids.insert(cell->id).second) {
            return Failure(fields.Wrong("id"));
        }
        layout.cells.push_back(*cell);
    }
    return layout;
}

}  // namespace tessel
