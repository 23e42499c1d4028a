#include "app/list_filter.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(ListFilter, WordsMatchInAnyOrderLetterCaseAside) {
  struct Case {
    const char* line;
    const char* filter;
    bool matches;
  };
  const Case cases[] = {
      {"AI Boeing 737-800 Ryanair", "", true},
      {"AI Boeing 737-800 Ryanair", " \t ", true},
      {"AI Boeing 737-800 Ryanair", "ryanair 737", true},
      {"AI Boeing 737-800 Ryanair", "RYANAIR", true},
      {"AI Boeing 737-800 Ryanair", "  737\t boeing  ", true},
      {"AI Boeing 737-800 Ryanair", "737 easyjet", false},
      {"AI Boeing 737-800 Ryanair", "737-800", true},
      {"AI Boeing 737-800 Ryanair", "737 800", true},
      {"AI Boeing 737-800 Ryanair", "boeing737", false},
      {"Cessna", "cessna cessna", true},  // a word twice needs it once
      {"", "a", false},
      // ANSI letters of Windows-1252, lowered as Windows lowers them.
      {"Fokker \xC4gypten \xC9t\xE9", "\xE4gypten \xC9T\xC9", true},
      {"\x8A"
       "koda",
       "\x9A"
       "KODA",
       true},
      {"Citro\xEBn", "citroen", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesFilter(c.line, c.filter), c.matches)
        << "\"" << c.line << "\" by \"" << c.filter << "\"";
  }
}

TEST(ListFilter, TheShownCountSaysHowManyOfAll) {
  EXPECT_EQ(ShownCountText(3, 340), "3 of 340 shown");
  EXPECT_EQ(ShownCountText(0, 0), "0 of 0 shown");
}

std::vector<std::string> Shown(const FilteredList& list) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < list.ShownCount(); ++i) lines.push_back(list.ShownLine(i));
  return lines;
}

FilteredList Listed(const std::vector<std::string>& lines, const std::string& filter) {
  FilteredList list;
  list.SetFilter(filter);
  for (const std::string& line : lines) list.Add(line);
  return list;
}

// The lines on screen map to the list's own lines and back, whatever the filter hides.
TEST(FilteredList, ShownLinesMapToTheListsLines) {
  FilteredList list = Listed({"Cessna", "AI 737 KLM", "Piper", "AI 737 Ryanair", "AI A320"}, "");
  EXPECT_EQ(Shown(list).size(), 5u);
  list.SetFilter("737 ai");
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"AI 737 KLM", "AI 737 Ryanair"}));
  EXPECT_EQ(list.ListLines({0, 1}), (std::vector<int>{1, 3}));
  EXPECT_EQ(list.ListLines({1, 2, -1}), (std::vector<int>{3}));  // no such shown lines
  EXPECT_EQ(list.ShownLines({0, 1, 2, 3, 4}), (std::vector<int>{0, 1}));
  list.SetFilter("");
  EXPECT_EQ(list.ListLines({1, 3}), (std::vector<int>{1, 3}));
}

// A change of the list (a removal, a restore, a folder read again) changes the lines on
// screen in place, by the filter: what a front end takes away and puts in, and the mapping
// after it.
TEST(FilteredList, AChangeOfTheListChangesTheShownLinesInPlace) {
  struct Case {
    const char* name;
    std::size_t first, count;
    std::vector<std::string> lines;
    std::size_t shownFirst, shownRemoved;
    std::vector<std::string> shownAdded;
    std::vector<std::string> shownAfter;
    std::vector<int> listLinesAfter;  // of the shown lines
  };
  // The list: AI 1, Cessna, AI 2, AI 3, Piper, AI 4; "ai" shows four of them.
  const Case cases[] = {
      {"a shown line goes", 2, 1, {}, 1, 1, {}, {"AI 1", "AI 3", "AI 4"}, {0, 2, 4}},
      {"a hidden line goes", 1, 1, {}, 1, 0, {}, {"AI 1", "AI 2", "AI 3", "AI 4"}, {0, 1, 2, 4}},
      {"a run of shown and hidden lines goes", 1, 4, {}, 1, 2, {}, {"AI 1", "AI 4"}, {0, 1}},
      {"a folder read again: one line goes, two come, one of them shown",
       2,
       2,
       {"AI 2", "Zlin"},
       1,
       2,
       {"AI 2"},
       {"AI 1", "AI 2", "AI 4"},
       {0, 2, 5}},
      {"lines come back at the end",
       6,
       0,
       {"AI 5", "Mooney"},
       4,
       0,
       {"AI 5"},
       {"AI 1", "AI 2", "AI 3", "AI 4", "AI 5"},
       {0, 2, 3, 5, 6}},
      {"the last lines go", 4, 2, {}, 3, 1, {}, {"AI 1", "AI 2", "AI 3"}, {0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilteredList list = Listed({"AI 1", "Cessna", "AI 2", "AI 3", "Piper", "AI 4"}, "ai");
    const FilteredList::Change change = list.Replace(c.first, c.count, c.lines);
    EXPECT_EQ(change.first, c.shownFirst);
    EXPECT_EQ(change.removed, c.shownRemoved);
    EXPECT_EQ(change.added, c.shownAdded);
    EXPECT_EQ(Shown(list), c.shownAfter);
    std::vector<int> shown(list.ShownCount());
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<int>(i);
    EXPECT_EQ(list.ListLines(shown), c.listLinesAfter);
    // The filter is applied to the list as it is now, as a new filter would find it.
    FilteredList fresh = list;
    fresh.SetFilter("ai");
    EXPECT_EQ(Shown(fresh), Shown(list));
  }
}

// A filter set after the lines shows those that match; cleared, all of them.
TEST(FilteredList, AFilterChangeShowsTheLinesAnew) {
  FilteredList list = Listed({"Cessna 172", "Piper Cub", "Cessna 152"}, "");
  list.SetFilter("CESSNA");
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"Cessna 172", "Cessna 152"}));
  EXPECT_TRUE(list.Add("Cessna 208"));
  EXPECT_FALSE(list.Add("Mooney"));
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(list.ListLines({2}), (std::vector<int>{3}));
  list.SetFilter("");
  EXPECT_EQ(list.ShownCount(), 5u);
  // A load of the list anew keeps the filter.
  list.SetFilter("cessna");
  list.Clear();
  EXPECT_EQ(list.ShownCount(), 0u);
  EXPECT_FALSE(list.Add("Piper Cub"));
  EXPECT_TRUE(list.Add("Cessna 172"));
  EXPECT_EQ(list.ListLines({0}), (std::vector<int>{1}));
}

}  // namespace
}  // namespace qm
