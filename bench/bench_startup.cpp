// Start-up: the kit's start plus loading the whole default data folder into the asset tables,
// as WinMain does before the first screen. Runs headless in the build folder next to "データ".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/kit.h"
#include "state/asset_tables.h"

namespace {

void GoToDataFolder() {
  const char* build = std::getenv("POKERONE_BUILD_DIR");
  std::error_code ec;
  const std::filesystem::path dir =
      build ? std::filesystem::path(build)
            : std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (chdir(dir.c_str()) != 0) std::abort();
}

void BM_KitStartAndLoadAllAssets(benchmark::State& state) {
  setenv("POKERONE_HEADLESS", "1", 0);
  GoToDataFolder();
  for (auto _ : state) {
    if (InitializeKit() != 0) {
      state.SkipWithError("the kit did not start");
      break;
    }
    LoadAssetTables();
    benchmark::DoNotOptimize(g_SoundHandles[SOUND_EFFECT_COUNT - 1]);
    state.PauseTiming();
    ShutdownKit();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KitStartAndLoadAllAssets)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
