#pragma once

// CLI11's refusals of a command line, and its words for the kinds of values, in the user's
// language. CLI11 writes each refusal in one of a few fixed English forms around the names it
// concerns; the forms are taken apart here and said again through the catalogue, so that under C
// and English they read exactly as CLI11 writes them.

#include <CLI/CLI.hpp>

#include <string>

namespace tessel::cli {

// What CLI11 says is wrong, in the user's language; a form not known here as CLI11 wrote it.
std::string UsageErrorText(const CLI::Error& error);

// The kinds of values the help shows (TEXT, UINT) in the user's language, for every option of
// `app` and of its subcommands. Called once every option is added.
void TranslateTypeNames(CLI::App& app);

}  // namespace tessel::cli
