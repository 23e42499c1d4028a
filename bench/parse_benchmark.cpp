// How the configuration readers scale with the size of a file: each must stay linear in the
// text's length, also for the shapes a hostile file can take. Each family is fitted to N; the
// RMS line says how well (a few percent: linear; a reader that is not shows tens of percent,
// as the larger sizes run away from the fit).
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/aircraft_cfg.h"
#include "catalogue/config_text.h"
#include "catalogue/panel_cfg.h"

namespace {

std::string AircraftText(int variations) {
  std::string text;
  for (int v = 0; v < variations; ++v) {
    const std::string n = std::to_string(v);
    text += "[fltsim." + n + "]\r\ntitle=Sample " + n + "\r\nsim=sample\r\nmodel=" + n +
            "\r\npanel=\r\nsound=\r\ntexture=" + n + "\r\natc_id=N" + n +
            "\r\ndescription=A long line of text for the size.\r\n\r\n";
  }
  return text + "[General]\r\natc_type=Sample\r\n[WEIGHT_AND_BALANCE]\r\nx=1";
}

// A line of many "[" before one "]", which is itself a header, among ordinary headers.
std::string BracketLineText(int brackets) {
  std::string text = std::string(static_cast<std::size_t>(brackets), '[') + "]\r\n";
  for (int h = 0; h < 30; ++h) text += "[fltsim." + std::to_string(h) + "]\r\ntitle=T\r\n";
  return text;
}

// One section whose lines are all "=" before its keys: every "=" is tried against the keys.
std::string EqualsSectionText(int lines) {
  std::string text = "[fltsim.0]\r\n";
  for (int l = 0; l < lines; ++l) text += "x_title==sim==model==\r\n";
  return text + "title=T\r\nsim=S";
}

// A file written with lone LF line ends: its configuration text is built in a new buffer.
std::string LfFileBytes(int lines) {
  std::string bytes;
  for (int l = 0; l < lines; ++l) bytes += "key" + std::to_string(l) + "=value\n";
  return bytes;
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

// Gauge keys one after another on a single line, one separator at its end.
std::string GaugeKeyLineText(int keys) {
  std::string text;
  for (int k = 0; k < keys; ++k) text += "gauge00=x";
  return text + "!";
}

void BM_ParseAircraftCfg(benchmark::State& state) {
  const std::string text = AircraftText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::ParseAircraftCfg(text, "C:\\A"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseAircraftCfg)->RangeMultiplier(4)->Range(4, 1024)->Complexity(benchmark::oN);

void BM_ParseAircraftCfgBracketLine(benchmark::State& state) {
  const std::string text = BracketLineText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::ParseAircraftCfg(text, "C:\\A"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseAircraftCfgBracketLine)
    ->RangeMultiplier(4)
    ->Range(1024, 1 << 20)
    ->Complexity(benchmark::oN);

void BM_ParseAircraftCfgManyEquals(benchmark::State& state) {
  const std::string text = EqualsSectionText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::ParseAircraftCfg(text, "C:\\A"));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseAircraftCfgManyEquals)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 16)
    ->Complexity(benchmark::oN);

void BM_ConfigTextOfLfFile(benchmark::State& state) {
  const std::string bytes = LfFileBytes(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::ConfigTextOf(bytes));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConfigTextOfLfFile)
    ->RangeMultiplier(4)
    ->Range(256, 1 << 16)
    ->Complexity(benchmark::oN);

void BM_BuildGaugeList(benchmark::State& state) {
  const std::string text = PanelText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::BuildGaugeList(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildGaugeList)->RangeMultiplier(4)->Range(16, 16384)->Complexity(benchmark::oN);

void BM_BuildGaugeListKeyLine(benchmark::State& state) {
  const std::string text = GaugeKeyLineText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::BuildGaugeList(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildGaugeListKeyLine)
    ->RangeMultiplier(4)
    ->Range(1024, 1 << 19)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
