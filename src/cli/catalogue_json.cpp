/*
 * Writes the settings' three folders, for a later simulator also its name and places of aircraft,
 * then the aircraft and panel arrays as one JSON object, every text passed through AnsiToUtf8. The
 * top object is written by hand, so only one entry's JSON exists at a time. WriteArray shifts each
 * entry's own dump(2) so the result reads as a dump(2) of the whole document would.
 */
#include "cli/catalogue_json.h"

#include <nlohmann/json.hpp>

#include "platform/ansi.h"

namespace qm::cli {
namespace {

using platform::AnsiToUtf8;

// ordered_json keeps keys in insertion order, so the fields come out in the order listed here
// rather than sorted.
nlohmann::ordered_json AircraftJson(const AircraftEntry& e) {
  return {
      {"folder", AnsiToUtf8(e.folder)},
      {"title", AnsiToUtf8(e.title)},
      {"sim", AnsiToUtf8(e.sim)},
      {"model", AnsiToUtf8(e.model)},
      {"panel", AnsiToUtf8(e.panel)},
      {"sound", AnsiToUtf8(e.sound)},
      {"texture", AnsiToUtf8(e.texture)},
      {"checklist", AnsiToUtf8(e.checklist)},
      {"kb_checklists", AnsiToUtf8(e.kb_checklists)},
      {"kb_reference", AnsiToUtf8(e.kb_reference)},
      {"section_text", AnsiToUtf8(e.sectionText)},
  };
}

nlohmann::ordered_json PanelJson(const PanelEntry& p) {
  return {
      {"folder", AnsiToUtf8(p.folder)},
      {"gauges", AnsiToUtf8(p.gauges)},
      {"uses_alias", p.uses_alias},
  };
}

// Dumping a one-string JSON value leaves quoting and escaping of quotes, backslashes and control
// characters to the library.
std::string Quoted(const std::string& ansi) {
  return nlohmann::json(AnsiToUtf8(ansi)).dump();
}

// An array member of the top object, each element as the whole document's dump(2) would
// indent it at that depth.
template <typename Entries, typename ToJson>
void WriteArray(std::ostream& out, const char* name, const Entries& entries, ToJson toJson) {
  out << "  \"" << name << "\": [";
  // An empty array stays on one line as "[]", which is how dump(2) writes it.
  if (entries.empty()) {
    out << ']';
    return;
  }
  const char* separator = "\n";
  for (const auto& entry : entries) {
    out << separator << "    ";
    // dump(2) indents an entry's inner lines from column zero; four spaces after each newline move
    // them to the element's depth, so a field indented by two becomes six.
    for (const char c : toJson(entry).dump(2)) {
      out << c;
      if (c == '\n') out << "    ";
    }
    separator = ",\n";
  }
  out << "\n  ]";
}

}  // namespace

void WriteCatalogueJson(std::ostream& out, const Settings& settings, const Catalogue& catalogue) {
  out << "{\n  \"fs_path\": " << Quoted(settings.fsPath)
      << ",\n  \"gauges_path\": " << Quoted(settings.gaugesPath)
      << ",\n  \"aircraft_path\": " << Quoted(settings.aircraftPath) << ",\n";
  // FS98 to FS2002 list as they always did; a later simulator says which it is, and where.
  if (NamesALaterSimulator(settings)) {
    out << "  \"simulator\": " << Quoted(SimulatorNameOf(settings))
        << ",\n  \"aircraft_places\": [";
    const char* separator = "";
    for (const AircraftPlace& place : catalogue.places) {
      out << separator << "\n    " << Quoted(place.folder);
      separator = ",";
    }
    // With no places the closing bracket follows the opening one directly, giving "[]"; otherwise
    // it goes on its own line at the member's indent.
    out << (catalogue.places.empty() ? "],\n" : "\n  ],\n");
  }
  WriteArray(out, "aircraft", catalogue.aircraft, AircraftJson);
  out << ",\n";
  WriteArray(out, "panels", catalogue.panels, PanelJson);
  out << "\n}\n";
}

}  // namespace qm::cli
