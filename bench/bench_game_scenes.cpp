// The headless speed of each kind of play: one game scene per kind, played from start to time-out by
// a swiper throwing at random whenever a ball is ready. realtime_factor is game seconds per wall
// second through the whole runtime; bullet_factor is game seconds per wall second spent stepping
// Bullet itself for the same bodies, so the two side by side show what the game adds to the physics.
#include "bot/Bot.h"
#include "platform/headless/Options.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct KindScene {
    const char* kind;
    int scene;
};

// The scene that shows each kind best (the ones photographed in docs/screenshots).
constexpr KindScene kKinds[] = {
    {"hoops", 59},       {"bounce_baskets", 70},  {"cups", 41},           {"ball_tray", 37},
    {"cans", 21},        {"bottles", 85},         {"ducks_pond", 45},     {"ducks_line", 72},
    {"targets", 13},     {"tennis_boxes", 25},    {"breakables", 82},     {"stacks", 67},
    {"boxes_table", 23}, {"covered_baskets", 52}, {"hiding_baskets", 40}, {"toys", 63},
};

void BM_GameScene(benchmark::State& state) {
    const KindScene& k = kKinds[state.range(0)];
    state.SetLabel(std::string(k.kind) + " (scene " + std::to_string(k.scene) + ")");
    bot::GameSetup setup;
    setup.contentDir = qe::findContentDir();
    setup.dataDir =
        (std::filesystem::temp_directory_path() / ("quindle-bench-" + std::to_string(::getpid()))).string();
    setup.sceneIndex = k.scene;
    double game = 0, wall = 0, bullet = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        bot::BotResult r = bot::playRandom(setup, seed++);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        game += r.gameSeconds;
        wall += r.wallSeconds;
        bullet += r.bulletSeconds;
    }
    std::filesystem::remove_all(setup.dataDir);
    state.counters["realtime_factor"] = wall > 0 ? game / wall : 0;
    state.counters["bullet_factor"] = bullet > 0 ? game / bullet : 0;
}

} // namespace

BENCHMARK(BM_GameScene)
    ->DenseRange(0, static_cast<int>(std::size(kKinds)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
