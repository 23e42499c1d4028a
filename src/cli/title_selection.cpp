#include "cli/title_selection.h"

#include <algorithm>
#include <set>

#include "platform/ansi.h"

namespace qm::cli {
namespace {

using platform::AnsiLower;

constexpr std::size_t kNearestShown = 5;

// Matches the lower-cased `pattern` from `p` against the lower-cased `text` from `t`.
bool Matches(const std::string& text, std::size_t t, const std::string& pattern, std::size_t p) {
  for (; p < pattern.size(); ++p, ++t) {
    const char c = pattern[p];
    if (c == '*') {
      for (std::size_t rest = t; rest <= text.size(); ++rest) {
        if (Matches(text, rest, pattern, p + 1)) return true;
      }
      return false;
    }
    if (t >= text.size()) return false;
    if (c == '[') {
      const std::size_t close = pattern.find(']', p + 2);
      if (close == std::string::npos) {
        if (text[t] != c) return false;
        continue;
      }
      const bool negated = pattern[p + 1] == '!';
      bool inSet = false;
      for (std::size_t i = p + (negated ? 2 : 1); i < close; ++i) {
        if (i + 2 < close && pattern[i + 1] == '-') {
          inSet |= text[t] >= pattern[i] && text[t] <= pattern[i + 2];
          i += 2;
        } else {
          inSet |= text[t] == pattern[i];
        }
      }
      if (inSet == negated) return false;
      p = close;
    } else if (c != '?' && c != text[t]) {
      return false;
    }
  }
  return t == text.size();
}

// Up to a few listed titles that hold `wanted` or one of its words, letter case aside.
std::string Nearest(const Catalogue& catalogue, const std::string& wanted) {
  std::vector<std::string> words;
  const std::string lowered = AnsiLower(wanted);
  for (std::size_t start = 0; start < lowered.size();) {
    std::size_t end = lowered.find(' ', start);
    if (end == std::string::npos) end = lowered.size();
    if (end - start > 2) words.push_back(lowered.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> nearest;
  for (const AircraftEntry& entry : catalogue.aircraft) {
    const std::string title = AnsiLower(entry.title);
    if (entry.title.empty() ||
        std::find(nearest.begin(), nearest.end(), entry.title) != nearest.end())
      continue;
    if (title.find(lowered) != std::string::npos ||
        std::any_of(words.begin(), words.end(),
                    [&](const std::string& word) { return title.find(word) != std::string::npos; }))
      nearest.push_back(entry.title);
    if (nearest.size() == kNearestShown) break;
  }
  std::string text;
  for (const std::string& title : nearest) text += "\n  " + title;
  return text.empty() ? "" : "; the nearest titles:" + text;
}

std::optional<std::size_t> VariationTitled(const Catalogue& catalogue, const std::string& title) {
  std::optional<std::size_t> exact;
  std::vector<std::size_t> inOtherCase;
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    const std::string& other = catalogue.aircraft[i].title;
    if (other.empty()) continue;
    if (other == title) exact = i;
    if (AnsiLower(other) == AnsiLower(title) &&
        (inOtherCase.empty() || catalogue.aircraft[inOtherCase.back()].title != other))
      inOtherCase.push_back(i);
  }
  if (exact) return exact;
  if (inOtherCase.size() == 1) return inOtherCase.front();
  return std::nullopt;
}

}  // namespace

bool MatchesPattern(const std::string& text, const std::string& pattern) {
  return Matches(AnsiLower(text), 0, AnsiLower(pattern), 0);
}

TitleSelection SelectVariations(const Catalogue& catalogue, const std::vector<std::string>& titles,
                                const std::vector<std::string>& patterns) {
  TitleSelection selection;
  std::set<std::size_t> chosen;
  for (const std::string& title : titles) {
    const auto variation = VariationTitled(catalogue, title);
    if (!variation) {
      selection.error = "no aircraft variation is titled \"" + title + "\"" +
                        Nearest(catalogue, title) + "\n'quillmoor-cli list' shows the titles";
      return selection;
    }
    chosen.insert(*variation);
  }
  for (const std::string& pattern : patterns) {
    bool matched = false;
    for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
      const std::string& title = catalogue.aircraft[i].title;
      if (title.empty() || !MatchesPattern(title, pattern)) continue;
      chosen.insert(i);
      matched = true;
    }
    if (!matched) {
      selection.error = "no aircraft variation's title matches \"" + pattern + "\"" +
                        Nearest(catalogue, pattern) + "\n'quillmoor-cli list' shows the titles";
      return selection;
    }
  }
  selection.variations.assign(chosen.begin(), chosen.end());
  return selection;
}

}  // namespace qm::cli
