#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The find bar of the main window: the aircraft list narrowed to the lines that hold what the
// user types. The front ends show the lines it lets through and hand the commands the list's
// own lines (those the catalogue's variations are counted by), never the lines on screen.
namespace qm {

// Whether `line` holds every word of `filter` (words apart by spaces or tabs), in any order,
// letter case aside as Windows lowers ANSI text. A filter without words holds every line.
bool MatchesFilter(const std::string& line, const std::string& filter);

// "12 of 340 shown": how many lines the filter lets through, of how many.
std::string ShownCountText(std::size_t shown, std::size_t all);

// Every line of the aircraft list, in order, and those the filter lets through: line numbers
// of the whole list (`listLine`) and of the lines on screen (`shownLine`) map one to the other.
class FilteredList {
 public:
  // What the lines on screen became after a change of the whole list: from shown line
  // `first` on, `removed` lines went and `added` came in their place.
  struct Change {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::vector<std::string> added;
  };

  void Clear();
  // True when the line is let through: it is then the last line on screen.
  bool Add(const std::string& line);
  // `lines` in place of the `count` lines from list line `first` on.
  Change Replace(std::size_t first, std::size_t count, const std::vector<std::string>& lines);
  // The lines on screen change all at once: the front end shows them anew.
  void SetFilter(const std::string& filter);

  const std::string& filter() const { return filter_; }
  std::size_t size() const { return lines_.size(); }
  std::size_t ShownCount() const { return shown_.size(); }
  const std::string& ShownLine(std::size_t shownLine) const { return lines_[shown_[shownLine]]; }
  // The list lines of `shownLines`; a shown line that is not there gives none.
  std::vector<int> ListLines(const std::vector<int>& shownLines) const;
  // The shown lines of `listLines` that the filter lets through, in order.
  std::vector<int> ShownLines(const std::vector<int>& listLines) const;

 private:
  std::vector<std::string> lines_;
  std::string filter_;
  std::vector<std::string> words_;  // the filter's, lowered
  std::vector<std::size_t> shown_;  // the list line of each shown line, ascending
};

}  // namespace qm
