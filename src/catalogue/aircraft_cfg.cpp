#include "catalogue/aircraft_cfg.h"

#include <array>

#include "catalogue/aircraft_cfg_sections.h"
#include "catalogue/config_text.h"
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

}  // namespace

// The nine keys in one pass over the section: every "=" in turn is taken as the end of each
// key not found yet. A key's first "key=" ends at the first "=" that ends it, so each value is
// the one a search for its key alone would find.
void ReadVariationKeys(std::string_view section, AircraftEntry& entry) {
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

std::string GetCfgValue(std::string_view sectionText, std::string_view key) {
  return ValueAfterKey(sectionText, platform::AnsiLower(std::string(key) + "="));
}

std::vector<AircraftEntry> ParseAircraftCfg(std::string_view text, const std::string& folder) {
  const std::vector<CfgSection> sections = SectionsOf(text);
  std::vector<AircraftEntry> entries;
  entries.reserve(sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!sections[i].IsListed()) continue;
    AircraftEntry& entry = entries.emplace_back();
    entry.folder = folder;
    entry.section = i;
    entry.sectionText = sections[i].TextIn(text);
    ReadVariationKeys(entry.sectionText, entry);
  }
  return entries;
}

}  // namespace qm
