/*
 * Finds the gauges each catalogued panel names that are in neither its own folder nor any gauge
 * folder. GaugeLookup lists every gauge folder once, up front, into sets of lower-cased names. It
 * also caches, across panels, whether each plain gauge name is in those sets. A panel folder is
 * listed only when one of its gauges is not in a gauge folder. If any gauge folder cannot be read,
 * the whole check stops with one not-checked finding per such folder.
 */
#include "check/gauge_check.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/ansi.h"
#include "platform/fs_error.h"
#include "removal/file_actions.h"
#include "removal/gauge_removal.h"

namespace qm {
namespace {

using platform::AnsiLower;

// Each gauge is looked for under each of these forms. The empty form matches an entry named
// exactly as the stem.
constexpr const char* kGaugeForms[] = {".gau", ".cab", ".dll", ""};

using Names = std::unordered_set<std::string>;  // lower-cased names a folder holds

Names NamesIn(const std::string& folder, FileActions& disk) {
  Names names;
  for (const platform::ListedEntry& entry :
       disk.ListFolder(folder, platform::ListFilter::kEverything))
    names.insert(AnsiLower(entry.name));
  return names;
}

class GaugeLookup {
 public:
  GaugeLookup(const std::vector<std::string>& gaugeFolders, FileActions& disk) : disk_(disk) {
    for (const std::string& folder : gaugeFolders) {
      try {
        folders_.push_back({folder, NamesIn(folder, disk)});
      } catch (const platform::FsError& error) {
        // Kept as "FOLDER\: reason", which FindMissingGauges splits again at "\: ".
        unread_.push_back(folder + "\\: " + error.reason());
      }
    }
  }

  const std::vector<std::string>& unread() const { return unread_; }

  // Whether the gauge `stem` (a name, or a name in a sub-folder: "Sub\Name") is in the panel
  // folder or a gauge folder.
  bool Finds(const std::string& stem, const std::string& panelFolder,
             std::optional<Names>& panelNames) {
    // A stem with a sub-folder cannot be answered from the name sets. Each form is tested on disk
    // instead, panel folder first, and nothing is cached.
    if (stem.find('\\') != std::string::npos) {
      for (const char* form : kGaugeForms) {
        if (disk_.Exists(panelFolder + "\\" + stem + form)) return true;
        for (const auto& [folder, names] : folders_) {
          if (disk_.Exists(folder + "\\" + stem + form)) return true;
        }
      }
      return false;
    }
    const std::string lowered = AnsiLower(stem);
    // Most panels name the same few shared gauges: each is looked for once.
    auto [known, first] = inGaugeFolders_.try_emplace(lowered, false);
    // The gauge folders are scanned only the first time a name is seen, and later panels reuse
    // that answer.
    if (first) {
      for (const auto& [folder, names] : folders_) {
        for (const char* form : kGaugeForms)
          known->second = known->second || names.contains(lowered + form);
      }
    }
    if (known->second) return true;
    // The panel folder is listed at most once per panel, because the caller keeps panelNames for
    // the one panel it is checking.
    if (!panelNames) {
      try {
        panelNames = NamesIn(panelFolder, disk_);
      } catch (const platform::FsError&) {
        return true;  // what the folder holds cannot be told: nothing is called missing
      }
    }
    for (const char* form : kGaugeForms) {
      if (panelNames->contains(lowered + form)) return true;
    }
    return false;
  }

 private:
  struct GaugeFolder {
    std::string path;
    Names names;
  };
  FileActions& disk_;
  std::vector<GaugeFolder> folders_;
  std::vector<std::string> unread_;
  std::unordered_map<std::string, bool> inGaugeFolders_;  // lower-cased name -> found there
};

}  // namespace

std::vector<Finding> FindMissingGauges(const Catalogue& catalogue,
                                       const std::vector<std::string>& gaugeFolders,
                                       FileActions& disk) {
  std::vector<Finding> findings;
  GaugeLookup search(gaugeFolders, disk);
  for (const std::string& unread : search.unread()) {
    // "X\: why" splits into the path "X" and the reason "why".
    findings.push_back({FindingKind::kNotChecked,
                        "",
                        {},
                        {unread.substr(0, unread.find("\\: "))},
                        "The gauge folder could not be read (" +
                            unread.substr(unread.find("\\: ") + 3) +
                            "), so no panel's gauges were checked."});
  }
  // While a gauge folder is unread, any gauge could be in it, so no panel is checked.
  if (!search.unread().empty()) return findings;
  for (const PanelEntry& panel : catalogue.panels) {
    // Panels with uses_alias set are passed over.
    if (panel.uses_alias) continue;
    std::optional<Names> panelNames;
    // The panel.cfg path leads the list, and a finding is made only when at least one gauge
    // follows it.
    std::vector<std::string> missing = {panel.folder + "\\panel.cfg"};
    std::unordered_set<std::string> seen;
    for (const std::string& token : GaugeTokens(panel.gauges)) {
      const auto file = GaugeFileOf(token);
      if (!file) continue;
      // Drops the last four characters: "abc.gau" gives the stem "abc".
      const std::string stem = file->substr(0, file->size() - 4);  // without ".gau"
      // Each stem is looked for once per panel, letter case aside.
      if (!seen.insert(AnsiLower(stem)).second) continue;
      if (!search.Finds(stem, panel.folder, panelNames))
        missing.push_back(gaugeFolders.empty() ? *file : gaugeFolders.front() + "\\" + *file);
    }
    if (missing.size() == 1) continue;
    Finding& finding = findings.emplace_back();
    finding.kind = FindingKind::kMissingGauge;
    // The aircraft folder is the panel folder's parent: everything before its last backslash.
    finding.aircraftFolder = panel.folder.substr(0, panel.folder.rfind('\\'));
    finding.paths = std::move(missing);
    finding.why =
        "The panel names gauges that are neither in its own folder nor in the gauge folder, so "
        "they stay blank in the cockpit.";
  }
  return findings;
}

}  // namespace qm
