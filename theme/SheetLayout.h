#pragma once

// Where each picture lies on a sheet, every picture of a firmware on one PNG: the cells left to
// right in rows no wider than kSheetRowWidth, the rows top to bottom, kSheetGutter transparent
// pixels between cells and between rows. The layout is written beside the sheet as JSON (the
// sheet's name with .json), and read back to take the sheet apart again:
//
//   {"version": 1, "width": 2048, "height": 532, "cells": [
//     {"id": 12, "x": 0, "y": 0, "width": 176, "height": 132, "format": "ARGB4444"}, ...]}

#include <cstdint>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "pixels/PictureFormat.h"

namespace tessel {

inline constexpr uint32_t kSheetRowWidth = 2048;
inline constexpr uint32_t kSheetGutter = 2;
inline constexpr uint64_t kSheetLayoutVersion = 1;

struct SheetCell {
    uint32_t id = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
};

struct SheetLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<SheetCell> cells;
};

// The layout of `pictures` (each editable, none empty), in their order.
SheetLayout LayOutSheet(const std::vector<PictureSource>& pictures);

// The layout's file beside the sheet at `sheetPath`: the same name with the extension .json.
std::string LayoutPathFor(const std::string& sheetPath);
// Whether a sheet at `sheetPath` would be its own layout's file: a name ending in .json.
bool IsLayoutName(const std::string& sheetPath);

std::string LayoutText(const SheetLayout& layout);

// Reads the layout at `layoutPath`, which every error names: every field's type and range is
// checked, each cell lies inside the sheet and names a picture once.
Expected<SheetLayout> ParseLayout(const std::string& text, const std::string& layoutPath);

}  // namespace tessel
