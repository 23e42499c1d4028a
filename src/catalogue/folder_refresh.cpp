#include "catalogue/folder_refresh.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "catalogue/folder_search.h"
#include "platform/listing_order.h"
#include "view/window_interface.h"

namespace qm {
namespace {

// Whether a walk reaches the files of folder `a` before those of folder `b`: a folder's own
// files come before its sub-folders', and sub-folders in listing order.
bool WalkedBefore(std::string_view a, std::string_view b) {
  for (;;) {
    const std::size_t aEnd = a.find('\\');
    const std::size_t bEnd = b.find('\\');
    const std::string_view aName = a.substr(0, aEnd);
    const std::string_view bName = b.substr(0, bEnd);
    if (aName != bName) return platform::ListedBefore(aName, bName);
    if (aEnd == std::string_view::npos) return bEnd != std::string_view::npos;
    if (bEnd == std::string_view::npos) return false;
    a.remove_prefix(aEnd + 1);
    b.remove_prefix(bEnd + 1);
  }
}

// `path` is `folder` or lies below it.
bool IsAtOrBelow(std::string_view path, std::string_view folder) {
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '\\');
}

// Which of the catalogue's places `path` lies in; past the last for none.
std::size_t PlaceOf(const std::vector<AircraftPlace>& places, std::string_view path) {
  std::size_t place = 0;
  while (place < places.size() && !IsAtOrBelow(path, places[place].folder)) ++place;
  return place;
}

// Where the entries at or below `folder` lie in `entries` (in walk order): [from, to). With
// none, both are where the walk would put them. The load walks its places in turn, so the
// entries of each lie together, in the order of the places; the walk's order holds within one.
template <typename Entries>
std::pair<std::size_t, std::size_t> RunOf(const Entries& entries, const std::string& folder,
                                          const std::vector<AircraftPlace>& places) {
  const std::size_t place = PlaceOf(places, folder);
  const auto placeOf = [&](const auto& entry) { return PlaceOf(places, entry.folder); };
  const auto placeFrom = std::partition_point(
      entries.begin(), entries.end(), [&](const auto& entry) { return placeOf(entry) < place; });
  const auto placeTo = std::partition_point(
      placeFrom, entries.end(), [&](const auto& entry) { return placeOf(entry) == place; });
  const auto from = std::partition_point(
      placeFrom, placeTo, [&](const auto& entry) { return WalkedBefore(entry.folder, folder); });
  const auto to = std::find_if_not(
      from, placeTo, [&](const auto& entry) { return IsAtOrBelow(entry.folder, folder); });
  return {static_cast<std::size_t>(from - entries.begin()),
          static_cast<std::size_t>(to - entries.begin())};
}

template <typename Entries>
void Replace(Entries& entries, std::pair<std::size_t, std::size_t> run, Entries& fresh) {
  const auto from = entries.begin() + static_cast<std::ptrdiff_t>(run.first);
  const auto to = entries.begin() + static_cast<std::ptrdiff_t>(run.second);
  const auto at = entries.erase(from, to);
  // An empty range inserted inside a deque would move its elements onto themselves.
  if (!fresh.empty())
    entries.insert(at, std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
}

// The window interface a folder's walk reports to: window events go on, the list is left
// alone (the refresh changes it itself, in place), and there is nothing else to show.
class EventsOnly : public WindowInterface {
 public:
  explicit EventsOnly(WindowInterface& windows) : windows_(windows) {}
  MessageAnswer ShowMessage(const std::string&, MessageStyle) override {
    return MessageAnswer::kOk;
  }
  void ShowProgress() override {}
  void SetProgressMin(float) override {}
  void SetProgressMax(float) override {}
  void SetProgressValue(float) override {}
  float ProgressValue() const override { return 0; }
  void RefreshProgressBar() override {}
  void SetStatusText(const std::string&) override {}
  void RefreshStatusText() override {}
  void CloseProgress() override {}
  void ClearAircraftList() override {}
  void AddAircraftLine(const std::string&) override {}
  void ReplaceAircraftLines(std::size_t, std::size_t, const std::vector<std::string>&) override {}
  void ProcessEvents() override { windows_.ProcessEvents(); }

 private:
  WindowInterface& windows_;
};

std::size_t TitledIn(const std::deque<AircraftEntry>& aircraft, std::size_t from, std::size_t to) {
  return static_cast<std::size_t>(
      std::count_if(aircraft.begin() + static_cast<std::ptrdiff_t>(from),
                    aircraft.begin() + static_cast<std::ptrdiff_t>(to),
                    [](const AircraftEntry& entry) { return !entry.title.empty(); }));
}

void RefreshFolder(Catalogue& catalogue, const std::string& folder, WindowInterface& windows) {
  Catalogue fresh;
  fresh.keepsItemFolders = catalogue.keepsItemFolders;
  EventsOnly events(windows);
  PanelsOnTheWalk panels;
  SearchFolder(folder, "aircraft.cfg", SearchMode::kReadAircraftCfg, fresh, events, &panels);
  ReplayPanelSearch(panels, fresh, events);

  std::vector<std::string> lines;
  for (const AircraftEntry& entry : fresh.aircraft) {
    if (!entry.title.empty()) lines.push_back(entry.title);
  }
  const std::vector<AircraftPlace>& places = catalogue.places;
  const auto run = RunOf(catalogue.aircraft, folder, places);
  const std::size_t firstLine = TitledIn(catalogue.aircraft, 0, run.first);
  const std::size_t oldLines = TitledIn(catalogue.aircraft, run.first, run.second);
  Replace(catalogue.aircraft, run, fresh.aircraft);
  Replace(catalogue.panels, RunOf(catalogue.panels, folder, places), fresh.panels);
  Replace(catalogue.unnamable.folders, RunOf(catalogue.unnamable.folders, folder, places),
          fresh.unnamable.folders);
  Replace(catalogue.itemFolders, RunOf(catalogue.itemFolders, folder, places), fresh.itemFolders);

  // Unread files are said by path, "PATH: why": the folder's new ones take the place of its
  // old ones, or come last.
  std::vector<std::string>& unreadable = catalogue.unreadable;
  const auto inFolder = [&](const std::string& file) { return IsAtOrBelow(file, folder); };
  const auto place =
      std::find_if(unreadable.begin(), unreadable.end(), inFolder) - unreadable.begin();
  std::erase_if(unreadable, inFolder);
  unreadable.insert(unreadable.begin() + place, std::make_move_iterator(fresh.unreadable.begin()),
                    std::make_move_iterator(fresh.unreadable.end()));

  windows.ReplaceAircraftLines(firstLine, oldLines, lines);
}

}  // namespace

void RefreshFolders(Catalogue& catalogue, const std::vector<std::string>& folders,
                    WindowInterface& windows) {
  // In walk order, the folders below one follow it: they are read with it.
  std::vector<std::string> ordered = folders;
  std::sort(ordered.begin(), ordered.end(), WalkedBefore);
  const std::string* last = nullptr;
  for (const std::string& folder : ordered) {
    if (last && IsAtOrBelow(folder, *last)) continue;
    RefreshFolder(catalogue, folder, windows);
    last = &folder;
  }
}

}  // namespace qm
