#pragma once

namespace tessel::cli {

inline constexpr int kSuccess = 0;
// The input was refused or a check failed; the reason is on standard error.
inline constexpr int kRefused = 1;
// The command line itself was wrong.
inline constexpr int kUsageError = 2;
// diff, port and verify: a firmware (or port's theme) could not be read, so there was nothing
// to compare or check; 1 is then the answer of the check itself. diff and cmp say it so.
inline constexpr int kUnreadableInput = 2;
// import-all --skip-mismatched: what could be applied was, but some files were passed over.
inline constexpr int kSomeSkipped = 3;

}  // namespace tessel::cli
