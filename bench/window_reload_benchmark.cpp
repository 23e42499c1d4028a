// Times a removal through the main window, with its aircraft list shown, up to the end of the
// update that reads the aircraft's folder again and changes its lines in place, on sample trees
// of several sizes (offscreen); and, on the same tree, the command line's remove of another
// variation, which loads the whole tree once. The report gives the medians, the ratio of the
// window to the command line, and how the window's time grows with the tree.
//
//   window-reload-benchmark --cli PATH [--sizes N,N,...] [--runs N] [--seed S]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/settings_file.h"
#include "number_argument.h"
#include "support/sample_tree.h"
#include "support/wine_prefix.h"
#include "timed_run.h"
#include "ui/main_window.h"
#include "ui/qt_windows.h"

namespace {
using qm::bench::Median;
namespace fs = std::filesystem;

struct Timings {
  double window;
  double cli;
};

// Lines of variations that are not the last of their aircraft: removing one cuts a section
// and leaves the rest of the tree as it was. The first `count`, each of another aircraft.
std::vector<std::string> Victims(const QListWidget& list, int count) {
  std::vector<std::string> titles;
  for (int row = 0; row < list.count() && static_cast<int>(titles.size()) < count; ++row) {
    const std::string line = list.item(row)->text().toStdString();
    if (line.ends_with(" Variation 1")) titles.push_back(line);
  }
  return titles;
}

int RowOf(const QListWidget& list, const std::string& line) {
  for (int row = 0; row < list.count(); ++row) {
    if (list.item(row)->text().toStdString() == line) return row;
  }
  return -1;
}

Timings Measure(const std::string& cli, int aircraft, std::uint32_t seed, int runs) {
  qm::test::WinePrefix prefix;
  qm::sample::WriteSampleTree(prefix.Host("C:\\FS2002"), {.aircraft = aircraft, .seed = seed});
  fs::create_directories(prefix.work() / "Temp_Path");

  qm::Settings settings;
  settings.fsPath = "C:\\FS2002";
  qm::DeriveSimFolders(settings);
  settings.backupFolder = qm::BackupFolderPath();
  qm::ui::QtWindows windows;
  windows.SetMessageBox([](const QString& text, qm::MessageStyle style) {
    if (style != qm::MessageStyle::kYesNo) return qm::MessageAnswer::kOk;
    return text.startsWith("Confirm") ? qm::MessageAnswer::kYes : qm::MessageAnswer::kNo;
  });
  qm::ui::MainWindow main(settings, windows);
  main.Load();
  main.show();
  QApplication::processEvents();

  // One warm-up round of each, then `runs` counted ones; each removes another aircraft's
  // variation, the window's and the command line's in turn.
  const std::vector<std::string> victims = Victims(*main.aircraftList(), 2 * (runs + 1));
  if (static_cast<int>(victims.size()) < 2 * (runs + 1)) {
    std::fprintf(stderr, "benchmark: too few aircraft with two variations\n");
    std::exit(1);
  }
  std::vector<double> window;
  std::vector<double> command;
  for (int i = 0; i <= runs; ++i) {
    const int row = RowOf(*main.aircraftList(), victims[2 * i]);
    main.aircraftList()->setCurrentRow(row);
    const auto start = std::chrono::steady_clock::now();
    main.removeButton()->click();
    QApplication::processEvents();  // the list laid out and painted anew
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (RowOf(*main.aircraftList(), victims[2 * i]) >= 0) {
      std::fprintf(stderr, "benchmark: the window did not remove %s\n", victims[2 * i].c_str());
      std::exit(1);
    }
    const qm::bench::TimedRun run =
        qm::bench::RunTimed({cli, "--fs", "C:\\FS2002", "remove", victims[2 * i + 1], "--yes"});
    if (i == 0) continue;
    window.push_back(took.count());
    command.push_back(run.seconds);
  }
  return {Median(window), Median(command)};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::string cli;
  std::vector<int> sizes = {1000, 2000, 10000};
  int runs = 5;
  std::uint32_t seed = 1;
  using qm::sample::PositiveNumber;
  const bool ok = qm::sample::ParseFlags(
      argc, argv,
      {{"--cli", [&](std::string_view v) { return !(cli = v).empty(); }},
       {"--sizes",
        [&](std::string_view v) { return !(sizes = qm::sample::ParseSizes(v)).empty(); }},
       {"--runs", PositiveNumber(runs)},
       {"--seed", [&](std::string_view v) { return qm::sample::ParseNumberArgument(v, seed); }}});
  if (!ok || cli.empty()) {
    std::fprintf(stderr,
                 "usage: window-reload-benchmark --cli PATH [--sizes N,N,...] [--runs N] "
                 "[--seed S]\n");
    return 2;
  }
  cli = fs::absolute(cli).string();
  int appArgc = 1;
  QApplication app(appArgc, argv);

  std::vector<Timings> results;
  for (int aircraft : sizes) {
    results.push_back(Measure(cli, aircraft, seed, runs));
    std::printf(
        "%6d aircraft: window removal + list update %.3f s, command-line remove %.3f s (medians "
        "of %d): ratio %.2fx (target: at most 0.5x)\n",
        aircraft, results.back().window, results.back().cli, runs,
        results.back().window / results.back().cli);
    std::fflush(stdout);
  }
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    std::printf("growth from %d to %d aircraft: window %.1fx, command line %.1fx (linear: %.1fx)\n",
                sizes[0], sizes[i], results[i].window / results[0].window,
                results[i].cli / results[0].cli, static_cast<double>(sizes[i]) / sizes[0]);
  }
  return 0;
}
