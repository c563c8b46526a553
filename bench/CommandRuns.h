#pragma once

// tessel-cli import-all and export-all run through the commands' own code once per benchmark
// iteration, for the benchmarks that compare other work with them.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "cli/Commands.h"

inline void RunImportAllCommand(benchmark::State& state, const std::string& firmware,
                                const std::string& folder, const std::string& output) {
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (tessel::cli::RunImportAll({firmware, folder, output}, {out, err}) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        out.str({});
    }
}

inline void RunExportAllCommand(benchmark::State& state, const std::string& firmware,
                                const std::string& folder) {
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (tessel::cli::RunExportAll({firmware, folder}, {out, err}) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        out.str({});
    }
}
