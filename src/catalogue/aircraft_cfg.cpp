#include "catalogue/aircraft_cfg.h"

#include <algorithm>
#include <unordered_map>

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

// The value after `loweredKey` in `text`, whose lower case the caller passes in so that a
// section is lowered once for all its keys.
std::string ValueAfterKey(std::string_view text, std::string_view loweredText,
                          std::string_view loweredKey) {
  const std::size_t found = loweredText.find(loweredKey);
  if (found == std::string_view::npos) return "";
  const std::size_t start = found + loweredKey.size();
  const std::size_t stop = text.find(kCrLf, start);
  return std::string(text.substr(start, stop == std::string_view::npos ? stop : stop - start));
}

// A header line starts with "[" and holds a "]"; its header runs to the first "]".
std::vector<std::string> CollectHeaders(const std::vector<std::string>& lines) {
  std::vector<std::string> headers;
  for (const std::string& line : lines) {
    if (line.empty() || line.front() != '[') continue;
    const std::size_t close = line.find(']');
    if (close != std::string::npos) headers.push_back(line.substr(0, close + 1));
  }
  return headers;
}

// Where each header's text first stands in the text. A header holds one "]", its last
// character, so wherever it stands it ends at the first "]" after its "[": one pass over the
// text's brackets places every header, however many sections the file has.
std::unordered_map<std::string_view, std::size_t> FirstPlaces(
    std::string_view text, const std::vector<std::string>& headers) {
  std::unordered_map<std::string_view, std::size_t> places;
  std::size_t longest = 0;
  for (const std::string& header : headers) {
    places.emplace(header, std::string_view::npos);
    longest = std::max(longest, header.size());
  }
  std::size_t unplaced = places.size();
  std::size_t close = text.find(']');
  for (std::size_t open = text.find('['); open != std::string_view::npos && unplaced > 0;
       open = text.find('[', open + 1)) {
    if (close < open) close = text.find(']', open);
    if (close == std::string_view::npos) break;
    if (close - open + 1 > longest) continue;
    const auto it = places.find(text.substr(open, close - open + 1));
    if (it != places.end() && it->second == std::string_view::npos) {
      it->second = open;
      --unplaced;
    }
  }
  return places;
}

}  // namespace

std::string GetCfgValue(std::string_view sectionText, std::string_view key) {
  return ValueAfterKey(sectionText, platform::AnsiLower(sectionText),
                       platform::AnsiLower(std::string(key) + "="));
}

std::vector<AircraftEntry> ParseAircraftCfg(const std::vector<std::string>& lines,
                                            const std::string& folder) {
  const std::vector<std::string> headers = CollectHeaders(lines);
  const std::string text = JoinConfigText(lines);
  const std::string lowered = platform::AnsiLower(text);

  // A section runs from the first place its header text stands in the file to the first place
  // the next header's text stands.
  const auto places = FirstPlaces(text, headers);

  std::vector<AircraftEntry> entries;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (platform::AnsiLower(headers[i]).find("[fltsim") == std::string::npos) continue;
    AircraftEntry& entry = entries.emplace_back();
    entry.folder = folder;
    const std::size_t start = places.at(headers[i]);
    const std::size_t end = i + 1 < headers.size() ? places.at(headers[i + 1]) : text.size();
    if (end <= start) continue;  // a repeated header text: the section comes out empty
    const std::string_view section = std::string_view(text).substr(start, end - start);
    const std::string_view loweredSection = std::string_view(lowered).substr(start, end - start);
    entry.sectionText = section;
    for (const KeyField& k : kKeys) entry.*k.field = ValueAfterKey(section, loweredSection, k.key);
  }
  return entries;
}

void ReadAircraftCfg(const std::string& folder, const std::string& fileName, Catalogue& catalogue,
                     WindowInterface& windows) {
  for (AircraftEntry& entry : ParseAircraftCfg(ReadConfigLines(folder + "\\" + fileName), folder)) {
    if (!entry.title.empty()) windows.AddAircraftLine(entry.title);
    catalogue.aircraft.push_back(std::move(entry));
  }
}

}  // namespace qm
