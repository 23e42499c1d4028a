#include "catalogue/aircraft_cfg.h"

#include <array>

#include "catalogue/config_text.h"
#include "catalogue/header_places.h"
#include "platform/ansi.h"

namespace qm {
namespace {

struct KeyField {
  std::string_view key;  // lower case
  std::string AircraftEntry::*field;
};

constexpr KeyField kKeys[] = {
    {"title", &AircraftEntry::title},
    {"sim", &AircraftEntry::sim},
    {"model", &AircraftEntry::model},
    {"panel", &AircraftEntry::panel},
    {"sound", &AircraftEntry::sound},
    {"texture", &AircraftEntry::texture},
    {"checklist", &AircraftEntry::checklist},
    {"kb_checklists", &AircraftEntry::kb_checklists},
    {"kb_reference", &AircraftEntry::kb_reference},
};

// The rest of the line from `start` on.
std::string RestOfLine(std::string_view text, std::size_t start) {
  return std::string(text.substr(start, LineEndOf(text, start) - start));
}

std::string ValueAfterKey(std::string_view text, std::string_view loweredKeyAndEquals) {
  const std::size_t found = platform::FindIgnoringCase(text, loweredKeyAndEquals);
  if (found == std::string_view::npos) return "";
  return RestOfLine(text, found + loweredKeyAndEquals.size());
}

// The nine keys of a section in one pass over it: every "=" in turn is taken as the end of
// each key not found yet. A key's first "key=" ends at the first "=" that ends it, so each
// value is the one a search for its key alone would find.
void ReadKeys(std::string_view section, AircraftEntry& entry) {
  std::array<bool, std::size(kKeys)> found{};
  std::size_t missing = std::size(kKeys);
  for (std::size_t equals = section.find('='); equals != std::string_view::npos && missing > 0;
       equals = section.find('=', equals + 1)) {
    if (equals == 0) continue;
    // Most lines hold other keys: the letter before "=" rules out all but a few at once.
    const char lastLetter = platform::AnsiLowerChar(section[equals - 1]);
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
      const std::string_view key = kKeys[k].key;
      if (found[k] || key.back() != lastLetter || equals < key.size() ||
          !platform::EqualsIgnoringCase(section.substr(equals - key.size(), key.size()), key))
        continue;
      found[k] = true;
      --missing;
      entry.*kKeys[k].field = RestOfLine(section, equals + 1);
    }
  }
}

// A header line starts with "[" and holds a "]"; its header runs to the first "]". Every line
// of the text ends in CR LF, so a "[" begins a line where it follows CR LF: a search for "["
// passes over the many lines that begin otherwise.
std::vector<std::string_view> CollectHeaders(std::string_view text) {
  std::vector<std::string_view> headers;
  for (std::size_t open = text.find('['); open != std::string_view::npos;) {
    const std::size_t lineEnd = LineEndOf(text, open);
    if (open == 0 || text.substr(0, open).ends_with(kCrLf)) {
      const std::size_t close = text.substr(open, lineEnd - open).find(']');
      if (close != std::string_view::npos) headers.push_back(text.substr(open, close + 1));
    }
    open = text.find('[', lineEnd);
  }
  return headers;
}

}  // namespace

std::string GetCfgValue(std::string_view sectionText, std::string_view key) {
  return ValueAfterKey(sectionText, platform::AnsiLower(std::string(key) + "="));
}

std::vector<AircraftEntry> ParseAircraftCfg(std::string_view configText,
                                            const std::string& folder) {
  const std::string_view text = WithoutByteOrderMark(configText);
  const std::vector<std::string_view> headers = CollectHeaders(text);
  const HeaderPlaces places(text, headers);

  // A section runs from the first place its header text stands in the file to the first place
  // the next header's text stands. Where a header text also stands earlier (a repeated header,
  // or its text inside an earlier line), extents may come out empty or reach back over text
  // that an earlier section holds; such a section is left empty, so that no byte of the file
  // is copied into more than one section.
  std::vector<AircraftEntry> entries;
  entries.reserve(headers.size());
  std::size_t coveredUntil = 0;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    if (platform::FindIgnoringCase(headers[i], "[fltsim") == std::string_view::npos) continue;
    AircraftEntry& entry = entries.emplace_back();
    entry.folder = folder;
    const std::size_t start = places.FirstPlace(i);
    const std::size_t end = i + 1 < headers.size() ? places.FirstPlace(i + 1) : text.size();
    if (end <= start || start < coveredUntil) continue;
    coveredUntil = end;
    const std::string_view section = text.substr(start, end - start);
    entry.sectionText = section;
    ReadKeys(section, entry);
  }
  return entries;
}

}  // namespace qm
