/*
 * Resolves the command line's titles and shell-style patterns to catalogue indices. Titles are
 * matched exactly first, then letter case aside. Patterns go through a recursive, case-insensitive
 * glob matcher. When a title or pattern finds nothing, the error lists catalogue titles ranked by
 * shared words.
 */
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
  // Each pattern byte consumes one text byte, with two exceptions. A '*' recursively tries every
  // remaining split of the text, the empty one included. A bracket set consumes one byte while p
  // jumps to its ']'.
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
      // The search for ']' starts two past '[', so a ']' right after '[' is a set member. With no
      // ']' at all, the '[' is matched literally.
      const std::size_t close = pattern.find(']', p + 2);
      if (close == std::string::npos) {
        if (text[t] != c) return false;
        continue;
      }
      const bool negated = pattern[p + 1] == '!';
      bool inSet = false;
      for (std::size_t i = p + (negated ? 2 : 1); i < close; ++i) {
        // A range needs a byte on each side of '-' within the set, so a '-' written last is
        // literal. Example: '[a-c]' accepts 'b' and '[!a-c]' rejects it.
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
  // The text must be used up as well, so 'b7' does not match 'b747'.
  return t == text.size();
}

// The words of a title or a pattern, lower-cased: what lies between blanks and wildcards.
std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The appended blank flushes the last word, and repeated words are kept once so they cannot be
  // counted twice.
  for (const char c : AnsiLower(text) + ' ') {
    if (c != ' ' && c != '\t' && c != '*' && c != '?' && c != '[' && c != ']') {
      word += c;
    } else if (!word.empty()) {
      if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Up to a few listed titles that share most of the words of `wanted` (a title or a pattern),
// those that share the most first: a title one letter off shares the rest of its words, while
// one that shares a maker's name alone is no nearer than any other.
std::string Nearest(const Catalogue& catalogue, const std::string& wanted) {
  const std::vector<std::string> words = WordsOf(wanted);
  if (words.empty()) return "";
  // At least half the wanted words, rounded up, must be shared: 3 words need 2, and 1 word needs
  // 1.
  const std::size_t enough = std::max<std::size_t>(1, (words.size() + 1) / 2);
  std::vector<std::pair<std::size_t, const std::string*>> near;  // words shared, title
  std::set<std::string> seen;
  for (const AircraftEntry& entry : catalogue.aircraft) {
    // Repeated titles are skipped so a title shared by several variations is suggested once.
    if (entry.title.empty() || !seen.insert(entry.title).second) continue;
    const std::vector<std::string> its = WordsOf(entry.title);
    const auto shared = static_cast<std::size_t>(
        std::count_if(words.begin(), words.end(), [&](const std::string& word) {
          return std::find(its.begin(), its.end(), word) != its.end();
        }));
    if (shared >= enough) near.emplace_back(shared, &entry.title);
  }
  // Stable sorting keeps catalogue order among titles with the same count.
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string text;
  for (std::size_t i = 0; i < near.size() && i < kNearestShown; ++i)
    text += "\n  " + *near[i].second;
  return text.empty() ? "" : "; the nearest titles:" + text;
}

std::optional<std::size_t> VariationTitled(const Catalogue& catalogue, const std::string& title) {
  std::optional<std::size_t> exact;
  std::vector<std::size_t> inOtherCase;
  for (std::size_t i = 0; i < catalogue.aircraft.size(); ++i) {
    const std::string& other = catalogue.aircraft[i].title;
    if (other.empty()) continue;
    // A later exact match overwrites an earlier one, so the last equal title wins.
    if (other == title) exact = i;
    // A title equal to the one last added is not added again, so repeats of one spelling count
    // once. Two spellings such as 'Foo' and 'FOO' leave more than one entry and return nothing.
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
  // The set yields sorted indices without repeats, however many titles and patterns name the same
  // variation.
  std::set<std::size_t> chosen;
  for (const std::string& title : titles) {
    const auto variation = VariationTitled(catalogue, title);
    // The first failure ends the selection with variations empty, since chosen is copied only at
    // the end.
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
