#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace tessel::cli {

// A picture ID on the command line is unsigned decimal text, as the window shows it. CLI11's own
// integer conversion would also take "0x10", octal "010" and a wrapped "-1".
std::optional<uint32_t> ParsePictureId(const std::string& text);

// Accepts exactly what ParsePictureId accepts and hands CLI11 the plain decimal value.
CLI::Validator PictureIdValidator();

}  // namespace tessel::cli
