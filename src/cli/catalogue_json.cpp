#include "cli/catalogue_json.h"

#include "platform/ansi.h"

namespace qm::cli {
namespace {

using platform::AnsiToUtf8;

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

}  // namespace

nlohmann::ordered_json CatalogueJson(const Settings& settings, const Catalogue& catalogue) {
  nlohmann::ordered_json aircraft = nlohmann::ordered_json::array();
  for (const AircraftEntry& e : catalogue.aircraft) aircraft.push_back(AircraftJson(e));
  nlohmann::ordered_json panels = nlohmann::ordered_json::array();
  for (const PanelEntry& p : catalogue.panels) panels.push_back(PanelJson(p));
  return {
      {"fs_path", AnsiToUtf8(settings.fsPath)},
      {"gauges_path", AnsiToUtf8(settings.gaugesPath)},
      {"aircraft_path", AnsiToUtf8(settings.aircraftPath)},
      {"aircraft", std::move(aircraft)},
      {"panels", std::move(panels)},
  };
}

}  // namespace qm::cli
