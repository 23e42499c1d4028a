#include "catalogue/aircraft_cfg.h"

#include <algorithm>

#include "catalogue/config_text.h"
#include "platform/ansi.h"
#include "view/window_interface.h"

namespace qm {
namespace {

struct KeyField {
  std::string_view key;  // lower case, "=" attached
  std::string AircraftEntry::*field;
};

constexpr KeyField kKeys[] = {
    {"title=", &AircraftEntry::title},
    {"sim=", &AircraftEntry::sim},
    {"model=", &AircraftEntry::model},
    {"panel=", &AircraftEntry::panel},
    {"sound=", &AircraftEntry::sound},
    {"texture=", &AircraftEntry::texture},
    {"checklist=", &AircraftEntry::checklist},
    {"kb_checklists=", &AircraftEntry::kb_checklists},
    {"kb_reference=", &AircraftEntry::kb_reference},
};

std::string ValueAfterKey(std::string_view text, std::string_view loweredKey) {
  const std::size_t found = platform::FindIgnoringCase(text, loweredKey);
  if (found == std::string_view::npos) return "";
  const std::size_t start = found + loweredKey.size();
  const std::size_t stop = text.find(kCrLf, start);
  return std::string(text.substr(start, stop == std::string_view::npos ? stop : stop - start));
}

// A header line starts with "[" and holds a "]"; its header runs to the first "]". Lines of
// the text begin at its start and after each CR LF (a line itself holds no CR or LF).
std::vector<std::string_view> CollectHeaders(std::string_view text) {
  std::vector<std::string_view> headers;
  for (std::size_t line = 0; line <= text.size();) {
    std::size_t lineEnd = text.find(kCrLf, line);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    if (line < lineEnd && text[line] == '[') {
      const std::size_t close = text.substr(line, lineEnd - line).find(']');
      if (close != std::string_view::npos) headers.push_back(text.substr(line, close + 1));
    }
    line = lineEnd + kCrLf.size();
  }
  return headers;
}

// Where each header's text first stands in the text: the first place of the exact bytes,
// as a plain search would find them. Every header ends with its only "]", so each of its
// places ends at a "]" of the text: walking back from each "]" in turn through the headers
// sorted by their reversed text finds every header that ends there. A walk stops at the "]"
// before (no header holds one inside), so the text is walked about once, whatever the lines
// hold and however many sections the file has.
class HeaderPlaces {
 public:
  HeaderPlaces(std::string_view text, const std::vector<std::string_view>& headers)
      : sorted_(headers) {
    std::sort(sorted_.begin(), sorted_.end(), [](std::string_view a, std::string_view b) {
      return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    });
    sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
    places_.assign(sorted_.size(), std::string_view::npos);
    std::size_t unplaced = sorted_.size();
    for (std::size_t close = text.find(']'); close != std::string_view::npos && unplaced > 0;
         close = text.find(']', close + 1))
      unplaced -= PlaceHeadersEndingAt(text, close);
  }

  std::size_t FirstPlace(std::string_view header) const {
    const auto it = std::lower_bound(
        sorted_.begin(), sorted_.end(), header, [](std::string_view a, std::string_view b) {
          return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
        });
    return places_[static_cast<std::size_t>(it - sorted_.begin())];
  }

 private:
  // Returns how many headers were placed for the first time.
  std::size_t PlaceHeadersEndingAt(std::string_view text, std::size_t close) {
    std::size_t placed = 0;
    std::size_t lo = 0;
    std::size_t hi = sorted_.size();
    // Invariant: sorted_[lo, hi) are the headers whose last `depth` bytes equal the text's.
    for (std::size_t depth = 1; lo < hi && depth <= close + 1; ++depth) {
      const char c = text[close + 1 - depth];
      const auto byteAt = [depth](std::string_view h) { return h[h.size() - depth]; };
      const auto first = sorted_.begin() + static_cast<std::ptrdiff_t>(lo);
      const auto last = sorted_.begin() + static_cast<std::ptrdiff_t>(hi);
      lo = static_cast<std::size_t>(
          std::lower_bound(first, last, c,
                           [&](std::string_view h, char v) { return byteAt(h) < v; }) -
          sorted_.begin());
      hi = static_cast<std::size_t>(
          std::upper_bound(first, last, c,
                           [&](char v, std::string_view h) { return v < byteAt(h); }) -
          sorted_.begin());
      // A header as long as the bytes matched so far sorts first of its range: it ends here.
      if (lo < hi && sorted_[lo].size() == depth) {
        if (places_[lo] == std::string_view::npos) {
          places_[lo] = close + 1 - depth;
          ++placed;
        }
        ++lo;
      }
    }
    return placed;
  }

  std::vector<std::string_view> sorted_;  // unique headers, by their reversed text
  std::vector<std::size_t> places_;       // of sorted_[i]
};

}  // namespace

std::string GetCfgValue(std::string_view sectionText, std::string_view key) {
  return ValueAfterKey(sectionText, platform::AnsiLower(std::string(key) + "="));
}

std::vector<AircraftEntry> ParseAircraftCfg(std::string_view text, const std::string& folder) {
  const std::vector<std::string_view> headers = CollectHeaders(text);
  const HeaderPlaces places(text, headers);

  // A section runs from the first place its header text stands in the file to the first place
  // the next header's text stands. Where a header text also stands earlier (a repeated header,
  // or its text inside an earlier line), extents may come out empty or reach back over text
  // that an earlier section holds; such a section is left empty, so that no byte of the file
  // is copied into more than one section.
  std::vector<AircraftEntry> entries;
  std::size_t coveredUntil = 0;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (platform::FindIgnoringCase(headers[i], "[fltsim") == std::string_view::npos) continue;
    AircraftEntry& entry = entries.emplace_back();
    entry.folder = folder;
    const std::size_t start = places.FirstPlace(headers[i]);
    const std::size_t end =
        i + 1 < headers.size() ? places.FirstPlace(headers[i + 1]) : text.size();
    if (end <= start || start < coveredUntil) continue;
    coveredUntil = end;
    const std::string_view section = text.substr(start, end - start);
    entry.sectionText = section;
    for (const KeyField& k : kKeys) entry.*k.field = ValueAfterKey(section, k.key);
  }
  return entries;
}

void AddAircraftEntries(std::string_view text, const std::string& folder, Catalogue& catalogue,
                        WindowInterface& windows) {
  for (AircraftEntry& entry : ParseAircraftCfg(text, folder)) {
    if (!entry.title.empty()) windows.AddAircraftLine(entry.title);
    catalogue.aircraft.push_back(std::move(entry));
  }
}

void ReadAircraftCfg(const std::string& folder, const std::string& fileName, Catalogue& catalogue,
                     WindowInterface& windows) {
  AddAircraftEntries(ReadConfigText(folder + "\\" + fileName), folder, catalogue, windows);
}

}  // namespace qm
