/*
 * Checks SelectVariations against one fixed catalogue. Each expected number is an index into the
 * catalogue's aircraft vector built by CatalogueOf. The first test gives titles and patterns and
 * expects the chosen indices, with an error exactly when nothing is chosen. The second test reads
 * the suggestion list out of the error text, between its two fixed markers.
 */
#include "cli/title_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Which variations a command line names: the wrong choice removes another aircraft.
namespace qm::cli {
namespace {

// Entries keep the given order, so a title's place in the list is its index in catalogue.aircraft.
// An empty title gets the folder name Untitled.
Catalogue CatalogueOf(const std::vector<std::string>& titles) {
  Catalogue catalogue;
  for (const std::string& title : titles) {
    AircraftEntry entry;
    entry.title = title;
    entry.folder = "C:\\FS\\Aircraft\\" + (title.empty() ? std::string("Untitled") : title);
    catalogue.aircraft.push_back(entry);
  }
  return catalogue;
}

// Three untitled sections among them: the list shows no line for them, and no pattern takes one.
const Catalogue kCatalogue =
    CatalogueOf({"", "Cessna 172", "Beech 1002 Blue", "", "cessna 172", "Beech 1002 Red",
                 "Beech 1002 Blue", "Piper", "", "PIPER J3", "Piper J3"});

TEST(SelectVariations, ChoosesWhatTheTitlesAndPatternsName) {
  struct Case {
    const char* name;
    std::vector<std::string> titles;
    std::vector<std::string> patterns;
    std::vector<std::size_t> chosen;  // empty: an error
  };
  // In kCatalogue, 'Beech 1002 Blue' stands at 2 and 6, so the exact title picks 6. 'PIPER' equals
  // only 'Piper' at 7 when case is ignored, while 'piper j3' equals both 9 and 10 and is refused.
  // Patterns must match the whole title, ignore case and take ?, * and bracketed sets or ranges
  // such as [ -Z].
  const Case cases[] = {
      {"OfEqualTitlesTheLast", {"Beech 1002 Blue"}, {}, {6}},
      {"AnExactTitleOverOneInAnotherCase", {"cessna 172"}, {}, {4}},
      {"TheOtherExactOne", {"Cessna 172"}, {}, {1}},
      {"OneTitleInAnotherCase", {"PIPER"}, {}, {7}},
      {"TwoTitlesInAnotherCaseAreNotGuessed", {"piper j3"}, {}, {}},
      {"APrefixIsNoTitle", {"Beech 1002"}, {}, {}},
      {"APrefixIsNoMatch", {}, {"Beech 1002"}, {}},
      {"AStarTakesNoUntitledSection", {}, {"*"}, {1, 2, 4, 5, 6, 7, 9, 10}},
      {"ASetOfLetters", {}, {"Beech 1002 [BR]*"}, {2, 5, 6}},
      {"ANegatedSet", {}, {"Beech 1002 [!B]*"}, {5}},
      {"ARange", {}, {"Piper[ -Z]*"}, {9, 10}},
      {"PatternsIgnoreLetterCase", {}, {"PIPER?J3"}, {9, 10}},
      {"EachOnceInListOrder", {"Piper"}, {"pip*", "*er"}, {7, 9, 10}},
      {"OneUnknownTitleRemovesNothing", {"Piper", "No Such"}, {}, {}},
  };
  for (const Case& c : cases) {
    const TitleSelection selection = SelectVariations(kCatalogue, c.titles, c.patterns);
    EXPECT_EQ(selection.variations, c.chosen) << c.name;
    // An empty chosen list stands for an error, so the error text must be non-empty exactly then.
    // The error is printed to show why a case failed.
    EXPECT_EQ(selection.error.empty(), !c.chosen.empty()) << c.name << ": " << selection.error;
  }
}

// An unknown title or pattern suggests the titles that share most of its words, and none that
// share only a maker's name.
TEST(SelectVariations, SuggestsOnlyTitlesThatShareMostOfTheWords) {
  const Catalogue catalogue =
      CatalogueOf({"Beech 1002 Blue", "Beech 1002 Red", "Boeing 737 Alpha", "Boeing 747 Zulu",
                   "AI Featherline 702 #181.0", "AI Moorland 701 #182.0"});
  struct Case {
    const char* name;
    std::vector<std::string> titles;
    std::vector<std::string> patterns;
    std::string suggested;  // after "the nearest titles:"; empty for none
  };
  const Case cases[] = {
      {"ALetterOff", {"Beech 1002 Bleu"}, {}, "\n  Beech 1002 Blue\n  Beech 1002 Red"},
      {"TheMostSharedFirst", {"boeing 747 alpha"}, {}, "\n  Boeing 737 Alpha\n  Boeing 747 Zulu"},
      {"AMakerAloneIsNotNear", {"Boeing 777 Kilo"}, {}, ""},
      {"APatternsWordsWithoutItsWildcards",
       {},
       {"AI Featherline 702 #182.*"},
       "\n  AI Featherline 702 #181.0"},
      {"NothingForAnEmptyPattern", {}, {""}, ""},
  };
  for (const Case& c : cases) {
    const TitleSelection selection = SelectVariations(catalogue, c.titles, c.patterns);
    // The suggestions sit after the 21 characters of '; the nearest titles:' and before the list
    // hint. If the hint is absent, end is npos and substr runs to the end of the text.
    const std::size_t at = selection.error.find("; the nearest titles:");
    const std::size_t end = selection.error.find("\n'quillmoor-cli list'");
    const std::string suggested =
        at == std::string::npos ? "" : selection.error.substr(at + 21, end - at - 21);
    EXPECT_EQ(suggested, c.suggested) << c.name << ": " << selection.error;
  }
}

}  // namespace
}  // namespace qm::cli
