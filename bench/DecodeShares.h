// What first uses of pictures found of the decode threads' work, counted between two
// moments of a drawn benchmark run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "render/DecodeWorker.h"

struct DecodeShares {
    uint64_t takenUnstarted = 0;
    uint64_t waited = 0;
    double waitedSeconds = 0;

    static DecodeShares now() {
        return {engine::DecodeWorker::getTakenUnstartedCount(),
                engine::DecodeWorker::getWaitedCount(), engine::DecodeWorker::getWaitedSeconds()};
    }
    // Pictures decoded ahead that their first use decoded itself or waited for.
    void reportSince(const DecodeShares& start, benchmark::State& state) const {
        state.counters["aside_taken_unstarted"] = double(takenUnstarted - start.takenUnstarted);
        state.counters["aside_waited"] = double(waited - start.waited);
        state.counters["aside_waited_ms"] = (waitedSeconds - start.waitedSeconds) * 1e3;
    }
};
