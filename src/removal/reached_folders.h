#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "removal/removal_plan.h"

namespace qm {

class FileActions;

// A value as the simulator reads it: up to a comment (";" or "//"), without the blanks around it.
std::string ValueAsTheSimulatorReadsIt(std::string value);

// The folders other aircraft reach from their own files: a panel.cfg that holds only
// "alias=Other\panel", a sound\sound.cfg with "alias=Other\sound", a texture folder whose
// texture.cfg falls back to another ("fallback.1=..\..\Other\texture"). A variation's item
// folder that another aircraft reaches this way must stay, as a shared item does. Aliases are
// relative to the place of aircraft (the Aircraft folder, a SimObjects folder) the file is in,
// fallbacks to the texture folder that names them; a value that leads out of every place
// reaches nothing of them.
class ReachedFolders {
 public:
  // Reads the references of every variation of the catalogue and of every panel. A file or
  // folder that cannot be read may reach anything: it is noted, and the caller keeps what it
  // might reach.
  // `places`: the simulator's places of aircraft, the main one first.
  ReachedFolders(const Catalogue& catalogue, const std::vector<std::string>& places,
                 FileActions& actions, ItemFolderListing listing);

  // What goes in a run of removals: its variations (indices into the catalogue) and the panel
  // folders that go with them (lower-cased). What they reach keeps nothing.
  struct Gone {
    const std::set<std::size_t>& variations;
    const std::set<std::string>& panelFolders;
  };

  // Who reaches `folder` and stays ("the aircraft "TITLE"", "the panel "FOLDER""), or empty text.
  std::string UserOf(const std::string& folder, const Gone& gone) const;

  // What could not be read while the references were gathered: "PATH: why".
  const std::vector<std::string>& unread() const { return unread_; }

  // One reference as a file holds it.
  struct Reference {
    enum class Kind { kPanelAlias, kSoundAlias, kTextureFallback };
    Kind kind = Kind::kPanelAlias;
    std::string file;   // the panel.cfg, sound.cfg or texture.cfg that holds it
    std::string value;  // as the simulator reads it
    // The folder it names, "." and ".." applied, lower-cased; empty when it leaves every
    // place of aircraft.
    std::string folder;
    std::size_t reacher = 0;
  };
  // Every reference read, in the order read.
  const std::vector<Reference>& references() const { return references_; }
  // The titles of the variations that use the file holding `reference` (none for a panel's).
  const std::vector<std::string>& TitlesOf(const Reference& reference) const {
    return reachers_[reference.reacher].titles;
  }

  // Whether anything reaches `folder` or a folder inside it, whoever stays or goes.
  bool ReachesWithin(const std::string& folder) const;

 private:
  // One that reaches folders: a panel with an alias, or the variations that use one sound or
  // texture folder (any of them that stays keeps what the folder reaches).
  struct Reacher {
    std::string panel;        // as the user is named; empty for variations
    std::string panelFolder;  // lower-cased
    std::vector<std::size_t> variations;
    std::vector<std::string> titles;  // of each of them

    // How the user is named, when one stays; else empty text.
    std::string WhoStays(const Gone& gone) const;
  };

  void Add(Reference::Kind kind, const std::string& file, const std::string& base,
           const std::string& value, std::size_t reacher);
  // The place `folder` lies in, or the main one.
  const std::string& PlaceOf(const std::string& folder) const;

  std::vector<std::string> places_;
  std::vector<Reacher> reachers_;
  std::map<std::string, std::vector<std::size_t>> reached_;  // lower-cased folder -> reachers
  std::vector<std::string> unread_;
  std::vector<Reference> references_;
};

}  // namespace qm
