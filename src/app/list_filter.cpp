/*
 * Narrows the aircraft list by words: the filter is split once into lowered words, and a line
 * passes when its lowered text contains every word as a substring. FilteredList keeps every line
 * plus shown_, the ascending list indexes of the passing lines. Add, Replace and SetFilter all
 * keep shown_ sorted, so ListLines and ShownLines can map between screen numbering and list
 * numbering.
 */
#include "app/list_filter.h"

#include <algorithm>

#include "platform/ansi.h"

namespace qm {
namespace {

std::vector<std::string> LoweredWords(const std::string& text) {
  std::vector<std::string> words;
  constexpr const char* kSpaces = " \t";
  // Splits on runs of spaces and tabs: "  cessna\t172 " gives "cessna" and "172", and a text of
  // only spaces gives no words.
  for (std::size_t start = text.find_first_not_of(kSpaces); start != std::string::npos;) {
    const std::size_t end = text.find_first_of(kSpaces, start);
    words.push_back(platform::AnsiLower(text.substr(start, end - start)));
    // After the last word, end is npos; carrying it into start ends the loop.
    start = end == std::string::npos ? end : text.find_first_not_of(kSpaces, end);
  }
  return words;
}

bool HoldsAll(const std::string& line, const std::vector<std::string>& loweredWords) {
  if (loweredWords.empty()) return true;
  const std::string lowered = platform::AnsiLower(line);
  return std::all_of(loweredWords.begin(), loweredWords.end(), [&](const std::string& word) {
    // The match is by substring, so the word "17" lets "Cessna 172" through.
    return lowered.find(word) != std::string::npos;
  });
}

}  // namespace

bool MatchesFilter(const std::string& line, const std::string& filter) {
  return HoldsAll(line, LoweredWords(filter));
}

std::string ShownCountText(std::size_t shown, std::size_t all) {
  return std::to_string(shown) + " of " + std::to_string(all) + " shown";
}

void FilteredList::Clear() {
  lines_.clear();
  shown_.clear();
}

bool FilteredList::Add(const std::string& line) {
  lines_.push_back(line);
  if (!HoldsAll(line, words_)) return false;
  // A new line has the largest index so far, so appending it keeps shown_ ascending.
  shown_.push_back(lines_.size() - 1);
  return true;
}

FilteredList::Change FilteredList::Replace(std::size_t first, std::size_t count,
                                           const std::vector<std::string>& lines) {
  // Clamps the range to the list: a first past the end appends, and count never runs past the last
  // line.
  first = std::min(first, lines_.size());
  count = std::min(count, lines_.size() - first);
  // from and to bracket the shown entries inside the replaced range; the distance between them is
  // how many screen lines go.
  const auto from = std::lower_bound(shown_.begin(), shown_.end(), first);
  const auto to = std::lower_bound(from, shown_.end(), first + count);
  Change change;
  change.first = static_cast<std::size_t>(from - shown_.begin());
  change.removed = static_cast<std::size_t>(to - from);
  std::vector<std::size_t> addedShown;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!HoldsAll(lines[i], words_)) continue;
    change.added.push_back(lines[i]);
    // Recorded in the new numbering, starting at list line first.
    addedShown.push_back(first + i);
  }
  // The lines after the change move by what it added less what it took.
  for (auto after = to; after != shown_.end(); ++after) *after = *after - count + lines.size();
  const auto at = shown_.erase(from, to);
  shown_.insert(at, addedShown.begin(), addedShown.end());
  // lines_ changes last, because the shown_ work above needs only indexes.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
               lines_.begin() + static_cast<std::ptrdiff_t>(first + count));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines.begin(), lines.end());
  return change;
}

void FilteredList::SetFilter(const std::string& filter) {
  filter_ = filter;
  words_ = LoweredWords(filter);
  shown_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (HoldsAll(lines_[i], words_)) shown_.push_back(i);
  }
}

std::vector<int> FilteredList::ListLines(const std::vector<int>& shownLines) const {
  std::vector<int> lines;
  for (const int shown : shownLines) {
    // A shown line out of range is dropped without notice.
    if (shown >= 0 && static_cast<std::size_t>(shown) < shown_.size())
      lines.push_back(static_cast<int>(shown_[static_cast<std::size_t>(shown)]));
  }
  return lines;
}

std::vector<int> FilteredList::ShownLines(const std::vector<int>& listLines) const {
  std::vector<int> shownLines;
  for (const int line : listLines) {
    if (line < 0) continue;
    // A binary search works because shown_ is ascending; a list line the filter hides gives
    // nothing.
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), static_cast<std::size_t>(line));
    if (at != shown_.end() && *at == static_cast<std::size_t>(line))
      shownLines.push_back(static_cast<int>(at - shown_.begin()));
  }
  return shownLines;
}

}  // namespace qm
