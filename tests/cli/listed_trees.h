#pragma once

#include <string>

#include "cli/cli_support.h"
#include "support/odd_tree.h"
#include "support/sample_tree.h"
#include "support/wine_prefix.h"

// The fixed trees whose `list --json` output is kept in expected/: the test holds the load to
// it, and update-expected-output writes it anew when a change of the output is meant.
namespace qm::test {

struct ListedTree {
  const char* expectedFile;
  void (*write)(const WinePrefix& prefix);
  const char* fsFolder;
};

inline const ListedTree kListedTrees[] = {
    {"odd_tree.json", [](const WinePrefix& p) { WriteOddTree(p.Host("C:\\FS")); }, "C:\\FS"},
    {"sample_tree.json",
     [](const WinePrefix& p) {
       sample::WriteSampleTree(p.Host("C:\\FS2002"), {.aircraft = 12, .seed = 3});
     },
     "C:\\FS2002"},
};

// The trees whose `check --json` output is kept in expected/ likewise: the sample tree with one
// of everything the check finds. Its exit status is 4 (something found).
inline const ListedTree kCheckedTrees[] = {
    {"check_sample_tree.json",
     [](const WinePrefix& p) {
       sample::WriteSampleTree(p.Host("C:\\FS2002"),
                               {.aircraft = 12, .seed = 3, .withFaults = true});
     },
     "C:\\FS2002"},
};

// `check --json` of the tree, in a prefix of its own.
inline ProcessResult CheckJson(const ListedTree& tree) {
  WinePrefix prefix;
  tree.write(prefix);
  return Cli({"--fs", tree.fsFolder, "check", "--json"});
}

// `list --json` of the tree, in a prefix of its own.
inline ProcessResult ListJson(const ListedTree& tree) {
  WinePrefix prefix;
  tree.write(prefix);
  return Cli({"--fs", tree.fsFolder, "list", "--json"});
}

}  // namespace qm::test
