// How the configuration readers scale with the size of a file: both must stay linear in the
// text's length (the complexity line of each family reports it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/panel_cfg.h"

namespace {

std::vector<std::string> AircraftLines(int variations) {
  std::vector<std::string> lines;
  for (int v = 0; v < variations; ++v) {
    const std::string n = std::to_string(v);
    for (std::string line : std::initializer_list<std::string>{
             "[fltsim." + n + "]", "title=Sample " + n, "sim=sample", "model=" + n,
             "panel=", "sound=", "texture=" + n, "atc_id=N" + n,
             "description=A long line of text for the size.", ""})
      lines.push_back(std::move(line));
  }
  lines.insert(lines.end(), {"[General]", "atc_type=Sample", "[WEIGHT_AND_BALANCE]", "x=1"});
  return lines;
}

std::string PanelText(int gauges) {
  std::string text = "[Window00]\r\nfile=panel.bmp\r\n";
  for (int g = 0; g < gauges; ++g) {
    const int n = g % 101;
    text += "gauge" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "=Gauge" +
            std::to_string(g) + "!Part, 10, 20\r\n";
  }
  return text;
}

void BM_ParseAircraftCfg(benchmark::State& state) {
  const auto lines = AircraftLines(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::ParseAircraftCfg(lines, "C:\\A"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseAircraftCfg)->RangeMultiplier(4)->Range(4, 1024)->Complexity();

void BM_BuildGaugeList(benchmark::State& state) {
  const std::string text = PanelText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::BuildGaugeList(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildGaugeList)->RangeMultiplier(4)->Range(16, 16384)->Complexity();

}  // namespace

BENCHMARK_MAIN();
