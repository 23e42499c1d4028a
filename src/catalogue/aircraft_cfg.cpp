#include "catalogue/aircraft_cfg.h"

#include <algorithm>
#include <cstdint>
#include <random>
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

// Where each header's text first stands in the text: the first place of its exact bytes, as a
// plain search would find it. Every header ends with its only "]", so each of its places ends
// at a "]" of the text: from each "]" in turn the text is read backwards, no further than the
// "]" before it nor than the longest header, with a polynomial hash of what was read, and where
// a "[" begins a stretch as long as some header, the headers of that hash are compared. Each
// byte is read back from one "]" at most, so the work stays linear in the text, whatever its
// lines hold and however many sections the file has. The hash's base is drawn at random, so a
// file cannot be made to collide on purpose.
class HeaderPlaces {
 public:
  HeaderPlaces(std::string_view text, const std::vector<std::string_view>& headers) {
    std::size_t longest = 0;
    for (std::string_view header : headers) {
      if (!indexOf_.emplace(header, unique_.size()).second) continue;
      unique_.push_back(header);
      longest = std::max(longest, header.size());
    }
    places_.assign(unique_.size(), std::string_view::npos);
    std::vector<bool> isLength(longest + 1, false);
    std::unordered_multimap<std::uint64_t, std::size_t> byHash;
    for (std::size_t i = 0; i < unique_.size(); ++i) {
      isLength[unique_[i].size()] = true;
      byHash.emplace(BackwardHash(unique_[i]), i);
    }
    std::size_t unplaced = unique_.size();
    for (std::size_t close = text.find(']'); close != std::string_view::npos && unplaced > 0;
         close = text.find(']', close + 1)) {
      std::uint64_t hash = 0;
      std::uint64_t power = 1;
      for (std::size_t length = 1; length <= longest && length <= close + 1; ++length) {
        const std::size_t start = close + 1 - length;
        const char c = text[start];
        if (length > 1 && c == ']') break;
        hash = Add(hash, Multiply(static_cast<unsigned char>(c) + 1u, power));
        power = Multiply(power, base_);
        if (c != '[' || !isLength[length]) continue;
        const auto [first, last] = byHash.equal_range(hash);
        for (auto it = first; it != last; ++it) {
          std::size_t& place = places_[it->second];
          if (place == std::string_view::npos &&
              text.substr(start, length) == unique_[it->second]) {
            place = start;
            --unplaced;
          }
        }
      }
    }
  }

  std::size_t FirstPlace(std::string_view header) const { return places_[indexOf_.at(header)]; }

 private:
  static constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;
  __extension__ using Wide = unsigned __int128;

  static std::uint64_t Multiply(std::uint64_t a, std::uint64_t b) {
    const Wide product = static_cast<Wide>(a) * b;
    const std::uint64_t folded =
        static_cast<std::uint64_t>(product & kModulus) + static_cast<std::uint64_t>(product >> 61);
    return folded >= kModulus ? folded - kModulus : folded;
  }
  static std::uint64_t Add(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum >= kModulus ? sum - kModulus : sum;
  }
  // The hash the backward reading gives: the last byte counts once, the one before it times
  // the base, and so on.
  std::uint64_t BackwardHash(std::string_view header) const {
    std::uint64_t hash = 0;
    std::uint64_t power = 1;
    for (auto it = header.rbegin(); it != header.rend(); ++it) {
      hash = Add(hash, Multiply(static_cast<unsigned char>(*it) + 1u, power));
      power = Multiply(power, base_);
    }
    return hash;
  }

  // Drawn once for the whole run: a random device is slow to open for every file.
  static std::uint64_t DrawBase() {
    static const std::uint64_t base = std::random_device()() % (kModulus - 512) + 257;
    return base;
  }

  const std::uint64_t base_ = DrawBase();
  std::vector<std::string_view> unique_;
  std::unordered_map<std::string_view, std::size_t> indexOf_;
  std::vector<std::size_t> places_;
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
