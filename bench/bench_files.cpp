// What grew faster than the data: the end-state dump with many settings keys, and removing many
// objects at once (a scene unloaded, a world closed). Both should grow in line with n.
#include "platform/core/Runtime.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/settings/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::unique_ptr<qe::Runtime> emptyWorld() {
    qe::RuntimeConfig c;
    c.dataDir = (std::filesystem::temp_directory_path() / ("quindle-bench-files-" + std::to_string(getpid())))
                    .string();
    c.contentDir = c.dataDir + "/content";
    return std::make_unique<qe::Runtime>(c);
}

void BM_DumpSettingsKeys(benchmark::State& state) {
    auto rt = emptyWorld();
    for (int i = 0; i < state.range(0); ++i)
        rt->settings->setInt("KEY" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(qe::dumpState(*rt).dump(2));
    state.SetComplexityN(state.range(0));
}

// n objects at the top level, then the world that holds them closes.
void BM_RemoveObjects(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = emptyWorld();
        for (int i = 0; i < state.range(0); ++i)
            rt->createObject("O");
        state.ResumeTiming();
        rt.reset();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_DumpSettingsKeys)
    ->RangeMultiplier(4)
    ->Range(3125, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RemoveObjects)
    ->RangeMultiplier(4)
    ->Range(6250, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
