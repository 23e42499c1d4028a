#include "support/sample_tree.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace qm::sample {
namespace fs = std::filesystem;

namespace {

constexpr int kSharedGauges = 24;
const char* const kManufacturers[] = {"Cessna", "Piper", "Beech", "Mooney", "Quill", "Moor"};

class Writer {
 public:
  Writer(const fs::path& fsFolder, std::uint32_t seed, SampleSimulator simulator)
      : fs_(fsFolder),
        aircraftRoot_(simulator == SampleSimulator::kFsx || simulator == SampleSimulator::kPrepar3d
                          ? fsFolder / "SimObjects" / "Airplanes"
                          : fsFolder / "Aircraft"),
        simulator_(simulator),
        random_(seed) {}

  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  void File(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  void Simulator() {
    const std::string executable = std::string("MZ\x90\x00", 4) + std::string(60, '\0');
    switch (simulator_) {
      case SampleSimulator::kFs2002:
        File(fs_ / "fs2002.exe", executable);
        break;
      case SampleSimulator::kFs2004:
        File(fs_ / "fs9.exe", executable);
        break;
      case SampleSimulator::kFsx:
        File(fs_ / "fsx.exe", executable);
        break;
      case SampleSimulator::kPrepar3d:
        // Its version resource says which Prepar3D it is: VS_FIXEDFILEINFO of version 4.5.
        File(fs_ / "Prepar3D.exe",
             executable + std::string("\xBD\x04\xEF\xFE\x00\x00\x01\x00\x05\x00\x04\x00", 12));
        break;
    }
    // A later simulator finds a shared gauge as a .cab as well.
    for (int g = 0; g < kSharedGauges; ++g)
      File(fs_ / "Gauges" / (SharedGauge(g) + (IsLater() && g % 2 == 1 ? ".cab" : ".gau")), "GAU");
  }

  static std::string SharedGauge(int g) { return "Common_" + std::to_string(g); }

  bool IsLater() const { return simulator_ != SampleSimulator::kFs2002; }
  bool KeepsSimObjects() const {
    return simulator_ == SampleSimulator::kFsx || simulator_ == SampleSimulator::kPrepar3d;
  }

  // An aircraft's own gauge, in one of the forms its simulator finds: FS2002 has .gau files in
  // the Gauges folder alone; the later ones take them in turn from `form`.
  void OwnGauge(const fs::path& panelFolder, const std::string& gauge, int form) {
    const int forms = KeepsSimObjects() ? 5 : 4;
    switch (IsLater() ? form % forms : 0) {
      case 0:
        File(fs_ / "Gauges" / (gauge + ".gau"), "GAU");
        break;
      case 1:
        File(fs_ / "Gauges" / (gauge + ".cab"), "MSCF cabinet");
        break;
      case 2:
        File(fs_ / "Gauges" / gauge / (gauge + ".xml"), "<Gauge Name=\"" + gauge + "\"/>\r\n");
        File(fs_ / "Gauges" / gauge / "background.bmp", std::string(64, 'b'));
        break;
      case 3:
        File(panelFolder / (gauge + ".gau"), "GAU of the panel's own");
        break;
      case 4:
        File(fs_ / "Gauges" / (gauge + ".dll"), std::string("MZ\x90\x00", 4));
        break;
    }
  }

  // `own` is the aircraft folder below Aircraft, which an alias names.
  std::string PanelText(const std::string& aircraftName, const std::string& own, int variant,
                        bool alias) {
    if (alias) return "[fltsim]\r\nalias=" + own + "\\panel\r\n";
    std::string text = "[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radio Stack\r\n\r\n";
    for (int window = 0; window < 2; ++window) {
      text += "[Window0" + std::to_string(window) + "]\r\nfile=panel_background.bmp\r\n";
      text += "size_mm=1024\r\nposition=7\r\nvisible=1\r\n\r\n";
      const int gauges = 6 + Pick(10);
      for (int n = 0; n < gauges; ++n) {
        const std::string number = n < 10 ? "0" + std::to_string(n) : std::to_string(n);
        const std::string gauge = Chance(60) ? "Common_" + std::to_string(Pick(kSharedGauges))
                                             : aircraftName + "_" + std::to_string(variant);
        const std::string sep = Chance(70) ? "!Instrument_" + std::to_string(n) : "";
        text += "gauge" + number + "=" + gauge + (sep.empty() ? "," : sep + ",") + " " +
                std::to_string(10 * n) + "," + std::to_string(20 + n) + "\r\n";
      }
      text += "\r\n";
    }
    return text;
  }

  void ItemFolder(const fs::path& aircraft, const std::string& name, const std::string& file,
                  int files) {
    for (int f = 0; f < files; ++f)
      File(aircraft / name / (file + std::to_string(f) + ".bin"), std::string(32 + Pick(64), 'q'));
  }

  static std::string Item(const std::string& base, const std::string& value) {
    return value.empty() ? base : base + "." + value;
  }

  void Aircraft(int index) {
    const std::string maker = kManufacturers[index % 6];
    const std::string name = maker + " " + std::to_string(1000 + index);
    fs::path folder = aircraftRoot_;
    std::string own;  // the folder below the place of aircraft
    if (index % 10 == 9) {
      folder /= maker + " Pack";
      own = maker + " Pack\\";
    }
    own += index % 7 == 3 ? Upper(name) : name;
    folder /= index % 7 == 3 ? Upper(name) : name;

    const int variations = 1 + Pick(4);
    const std::string sim = Chance(50) ? name : Lower(name);
    std::string cfg;
    for (int v = 0; v < variations; ++v) {
      // The first variation uses the plain item folders; later ones share or bring their own.
      const std::string model = v > 0 && Chance(40) ? std::to_string(v) : "";
      const std::string panel = v > 0 && Chance(50) ? std::to_string(v) : "";
      const std::string texture = v == 0 ? "" : "v" + std::to_string(v);
      const std::string header = Chance(10) ? "[FLTSIM." : "[fltsim.";
      cfg += header + std::to_string(v) + "]\r\n";
      cfg += "title=" + name + " Variation " + std::to_string(v) + "\r\n";
      cfg += "sim=" + sim + "\r\nmodel=" + model + "\r\npanel=" + panel + "\r\n";
      cfg += "sound=\r\ntexture=" + texture + "\r\n";
      if (v == 0) cfg += "checklist=" + name + "_check\r\nkb_checklists=" + name + "_kbc\r\n";
      cfg += "atc_id=N" + std::to_string(100 + index) + std::to_string(v) + "\r\n";
      cfg += "ui_manufacturer=" + maker + "\r\nui_type=" + name + "\r\n";
      cfg += "description=A sample aircraft for the tests.\r\n\r\n";

      ItemFolder(folder, Item("model", model), "model", 2);
      ItemFolder(folder, Item("texture", texture), "texture", 3);
      if (!panel.empty() || v == 0) {
        const bool alias = Chance(15);
        File(folder / Item("panel", panel) / "panel.cfg", PanelText(name, own, v, alias));
        File(folder / Item("panel", panel) / "panel_background.bmp", std::string(128, 'p'));
        if (!alias)
          OwnGauge(folder / Item("panel", panel), name + "_" + std::to_string(v), index + v);
      }
    }
    cfg += "[General]\r\natc_type=" + maker + "\r\natc_model=" + name +
           "\r\nperformance=Cruise 120 kts\r\n\r\n";
    cfg += "[WEIGHT_AND_BALANCE]\r\nmax_gross_weight=2550\r\nempty_weight=1500\r\n";
    cfg += "reference_datum_position=0, 0, 0\r\n";
    File(folder / "aircraft.cfg", cfg);
    File(folder / (sim + ".air"), std::string(256, '\x01'));
    ItemFolder(folder, "sound", "sound", 1);
    File(folder / (name + "_check.cfg"), "[Checklist]\r\n");
    File(folder / (name + "_kbc.txt"), "Checklists\r\n");
    if (Chance(20)) File(folder / "Readme.TXT", "Installed by hand.\r\n");
  }

  // An aircraft that borrows from the first one, as real add-ons do: its panel and its sound
  // are aliases of the first aircraft's, and its repaint falls back to the first aircraft's
  // texture folder for what it does not bring.
  void Borrower() {
    const std::string lender = std::string(kManufacturers[0]) + " 1000";
    const fs::path folder = aircraftRoot_ / "Borrower";
    File(folder / "aircraft.cfg",
         "[fltsim.0]\r\ntitle=Borrower Repaint\r\nsim=Borrower\r\nmodel=\r\npanel=\r\n"
         "sound=\r\ntexture=repaint\r\n\r\n[General]\r\natc_type=" +
             std::string(kManufacturers[0]) + "\r\n");
    File(folder / "Borrower.air", std::string(256, '\x01'));
    ItemFolder(folder, "model", "model", 1);
    File(folder / "panel" / "panel.cfg", "[fltsim]\r\nalias=" + lender + "\\panel\r\n");
    File(folder / "sound" / "sound.cfg", "[fltsim]\r\nalias=" + lender + "\\sound\r\n");
    File(folder / "texture.repaint" / "texture.cfg",
         "[fltsim]\r\nfallback.1=..\\..\\" + lender +
             "\\texture\r\nfallback.2=..\\..\\..\\Texture\r\n");
    ItemFolder(folder, "texture.repaint", "repaint", 2);
  }

  // The aircraft whose panel and sound the AI-traffic packages borrow.
  void TrafficLender() {
    const fs::path folder = aircraftRoot_ / "Quill 1000";
    File(folder / "aircraft.cfg",
         "[fltsim.0]\r\ntitle=Quill 1000\r\nsim=Quill 1000\r\nmodel=\r\npanel=\r\nsound=\r\n"
         "texture=\r\n\r\n[General]\r\natc_type=Quill\r\n");
    File(folder / "Quill 1000.air", std::string(256, '\x01'));
    ItemFolder(folder, "model", "model", 1);
    ItemFolder(folder, "texture", "texture", 1);
    ItemFolder(folder, "sound", "sound", 1);
    File(folder / "panel" / "panel.cfg", "[Window00]\r\ngauge00=Common_0!Clock, 1, 2\r\n");
  }

  // One of everything the hangar check finds, each in an aircraft folder of its own whose name
  // begins with "Faulty".
  void Faults() {
    const fs::path aircraft = aircraftRoot_;
    const auto plain = [&](const fs::path& folder) {
      ItemFolder(folder, "model", "model", 1);
      ItemFolder(folder, "texture", "texture", 1);
    };
    // [fltsim.1] is missing: the simulator never shows the third variation.
    File(aircraft / "Faulty Gap" / "aircraft.cfg",
         "[fltsim.0]\nmodel=\ntitle=Faulty Gap One\n\n[fltsim.2]\ntitle=Faulty Gap Three\n\n");
    plain(aircraft / "Faulty Gap");
    // Two aircraft folders, one title.
    for (const char* twin : {"Faulty Twin A", "Faulty Twin B"}) {
      File(aircraft / twin / "aircraft.cfg", "[fltsim.0]\r\ntitle=Faulty Twin\r\n");
      plain(aircraft / twin);
    }
    // A texture folder, a flight model and a checklist that are not there; a panel and a
    // sound that borrow folders that are not there either.
    const fs::path broken = aircraft / "Faulty Broken";
    File(broken / "aircraft.cfg",
         "[fltsim.0]\r\ntitle=Faulty Broken\r\nsim=Faulty Broken\r\ntexture=gone\r\n"
         "checklist=Faulty_check\r\n\r\n");
    ItemFolder(broken, "model", "model", 1);
    File(broken / "panel" / "panel.cfg", "[fltsim]\r\nalias=Faulty Nowhere\\panel\r\n");
    File(broken / "sound" / "sound.cfg", "[fltsim]\r\nalias=Faulty Nowhere\\sound\r\n");
    // A repaint that falls back to its aircraft's texture folder, and to one that is not there.
    const fs::path fallback = aircraft / "Faulty Fallback";
    File(fallback / "aircraft.cfg", "[fltsim.0]\r\ntitle=Faulty Fallback\r\ntexture=repaint\r\n");
    plain(fallback);
    File(fallback / "texture.repaint" / "texture.cfg",
         "[fltsim]\r\nfallback.1=..\\texture\r\nfallback.2=..\\texture.lost\r\n");
    // A panel that names a gauge that is nowhere.
    const fs::path gauges = aircraft / "Faulty Gauges";
    File(gauges / "aircraft.cfg", "[fltsim.0]\r\ntitle=Faulty Gauges\r\n");
    plain(gauges);
    File(gauges / "panel" / "panel.cfg",
         "[Window00]\r\ngauge00=Common_1!Clock, 1, 2\r\ngauge01=Faulty_Lost!Dial, 3, 4\r\n");
    // A texture folder no variation uses.
    const fs::path unused = aircraft / "Faulty Unused";
    File(unused / "aircraft.cfg", "[fltsim.0]\r\ntitle=Faulty Unused\r\n");
    plain(unused);
    ItemFolder(unused, "texture.old", "old", 2);
    // An aircraft folder with no aircraft.cfg, and one whose aircraft.cfg has no variation.
    File(aircraft / "Faulty Empty" / "Readme.txt", "Uninstalled.\r\n");
    File(aircraft / "Faulty No Variation" / "aircraft.cfg", "[General]\r\natc_type=Quill\r\n");
#ifndef _WIN32  // a link to nothing: an aircraft.cfg that cannot be read
    fs::create_directories(aircraft / "Faulty Unreadable");
    fs::create_symlink("nowhere.cfg", aircraft / "Faulty Unreadable" / "aircraft.cfg");
#endif
  }

  // An AI-traffic package: many repaints of one model, each with the keys the traffic tools
  // write, and the flight model's sections that such files carry.
  void TrafficPackage(int index) {
    const std::string airline = kAirlines[index % std::size(kAirlines)];
    const std::string name = "AI " + airline + " " + std::to_string(700 + index % 90);
    const fs::path folder = aircraftRoot_ / "AI Traffic" / (name + " " + std::to_string(index));
    const int repaints = 40 + Pick(41);
    std::string cfg;
    for (int r = 0; r < repaints; ++r) {
      const std::string n = std::to_string(r);
      cfg +=
          "[fltsim." + n + "]\r\ntitle=" + name + " #" + std::to_string(index) + "." + n + "\r\n";
      cfg += "sim=" + name + "\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=" + n + "\r\n";
      cfg += "kb_checklists=\r\nkb_reference=\r\natc_airline=" + airline + "\r\n";
      cfg += "atc_id=N" + std::to_string(10000 + Pick(89999)) +
             "\r\natc_flight_number=" + std::to_string(100 + Pick(8900)) +
             "\r\natc_heavy=0\r\natc_parking_types=GATE\r\n";
      cfg += "atc_parking_codes=" + airline.substr(0, 3) + "\r\nui_manufacturer=Quillmoor\r\n";
      cfg += "ui_type=" + name + "\r\nui_variation=" + airline + " " + n + "\r\n";
      cfg += "visual_damage=0\r\nprop_anim_ratio=0.5\r\natc_id_color=0xffffffff\r\n";
      cfg += "description=";
      const int words = 50 + Pick(200);
      for (int w = 0; w < words; ++w) cfg += kWords[Pick(static_cast<int>(std::size(kWords)))];
      cfg += "\r\n\r\n";
      ItemFolder(folder, "texture." + n, "repaint", 8);
    }
    cfg += "[General]\r\natc_type=Quillmoor\r\natc_model=" + name + "\r\n\r\n";
    cfg += "[contact_points]\r\n";
    for (int p = 0; p <= 40; ++p) {
      cfg += "point." + std::to_string(p) + "=1, " + std::to_string(Pick(60) - 30) +
             ".00, 0.00, -9.50, 1600, 0, 1.50, 55.00, 0.40, 2.50, 0.90, 9.00, 8.00, 0, 0, 0\r\n";
    }
    for (const char* section : kFlightModelSections) {
      cfg += std::string("\r\n[") + section + "]\r\n";
      const int lines = 15 + Pick(30);
      for (int l = 0; l < lines; ++l) {
        cfg += std::string(section).substr(0, 4) + "_value_" + std::to_string(l) + "=" +
               std::to_string(Pick(100000) / 100.0) + "\r\n";
      }
    }
    File(folder / "aircraft.cfg", cfg);
    File(folder / (name + ".air"), std::string(2048, '\x01'));
    ItemFolder(folder, "model", "model", 1);
    File(folder / "panel" / "panel.cfg", "[fltsim]\r\nalias=Quill 1000\\panel\r\n");
    File(folder / "sound" / "sound.cfg", "[fltsim]\r\nalias=Quill 1000\\sound\r\n");
  }

  // A helicopter in SimObjects\Rotorcraft, whose panel names a gauge the airplanes share.
  void Rotorcraft() {
    const fs::path folder = fs_ / "SimObjects" / "Rotorcraft" / "Quill Copter";
    File(folder / "aircraft.cfg",
         "[fltsim.0]\r\ntitle=Quill Copter\r\nsim=Copter\r\nmodel=\r\npanel=\r\nsound=\r\n"
         "texture=\r\n\r\n[General]\r\natc_type=Quill\r\n");
    File(folder / "Copter.air", std::string(256, '\x01'));
    ItemFolder(folder, "model", "model", 1);
    ItemFolder(folder, "texture", "texture", 1);
    File(folder / "panel" / "panel.cfg", "[Window00]\r\ngauge00=" + SharedGauge(1) +
                                             "!Torque, 10,10\r\ngauge01=Copter_Xml!Rotor, "
                                             "20,20\r\n");
    File(fs_ / "Gauges" / "Copter_Xml" / "Rotor.xml", "<Gauge Name=\"Rotor\"/>\r\n");
  }

  // One more place of aircraft, as add-on installers make: one aircraft folder of the same name
  // as the first one of SimObjects\Airplanes, another whose panel names a shared .cab gauge.
  void ExtraPlace(const fs::path& place) {
    const std::string twin = std::string(kManufacturers[0]) + " 1000";
    File(place / twin / "aircraft.cfg",
         "[fltsim.0]\r\ntitle=" + twin +
             " (add-on)\r\nsim=Twin\r\nmodel=\r\npanel=\r\n"
             "sound=\r\ntexture=\r\n\r\n[General]\r\natc_type=Cessna\r\n");
    File(place / twin / "Twin.air", std::string(256, '\x01'));
    ItemFolder(place / twin, "model", "model", 1);
    const fs::path jet = place / "Quill Jet";
    File(jet / "aircraft.cfg",
         "[fltsim.0]\r\ntitle=Quill Jet\r\nsim=Jet\r\nmodel=\r\npanel=\r\nsound=\r\n"
         "texture=\r\n\r\n[General]\r\natc_type=Quill\r\n");
    File(jet / "Jet.air", std::string(256, '\x01'));
    File(jet / "panel" / "panel.cfg",
         "[Window00]\r\ngauge00=" + SharedGauge(3) + "!Mach, 1,1\r\ngauge01=Jet_Own!Fms, 2,2\r\n");
    File(fs_ / "Gauges" / "Jet_Own.cab", "MSCF cabinet");
  }

  // The simulator's own configuration, naming the extra place (relative to the simulator folder,
  // as the simulator takes it) among its SimObjects folders.
  void Configuration(const fs::path& userFolders, const fs::path& extraPlace) {
    std::string relative = fs::relative(extraPlace, fs_).string();
    for (char& c : relative) c = c == '/' ? '\\' : c;
    const char* const simObjects[] = {"Airplanes", "Rotorcraft", "GroundVehicles",
                                      "Boats",     "Animals",    "Misc"};
    if (simulator_ == SampleSimulator::kFsx) {
      std::string cfg = "[Main]\r\nUser Objects=Airplane, Helicopter\r\n";
      int n = 0;
      for (const char* folder : simObjects)
        cfg += "SimObjectPaths." + std::to_string(n++) + "=SimObjects\\" + folder + "\r\n";
      cfg += "SimObjectPaths." + std::to_string(n) + "=" + relative + "\r\n\r\n[DISPLAY]\r\n";
      File(userFolders / "AppData" / "Microsoft" / "FSX" / "fsx.cfg", cfg);
      return;
    }
    std::string cfg;
    int n = 0;
    for (const char* folder : simObjects) {
      cfg += "[Entry." + std::to_string(n++) + "]\r\nTitle=" + folder + "\r\nPath=SimObjects\\" +
             folder + "\r\nRequired=True\r\nActive=True\r\n\r\n";
    }
    cfg += "[Entry." + std::to_string(n) + "]\r\nTitle=Add-on aircraft\r\nPath=" + relative +
           "\r\nRequired=False\r\nActive=True\r\n";
    File(userFolders / "ProgramData" / "Lockheed Martin" / "Prepar3D v4" / "simobjects.cfg", cfg);
    const fs::path package = userFolders / "Documents" / "Prepar3D v4 Add-ons" / "Quill Aerobatics";
    File(package / "add-on.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SimBase.Document Type=\"AddOnXml\" "
         "version=\"4,0\" id=\"add-on\">\r\n  <AddOn.Name>Quill Aerobatics</AddOn.Name>\r\n"
         "  <AddOn.Component>\r\n    <Category>SimObjects</Category>\r\n"
         "    <Path>SimObjects\\Airplanes</Path>\r\n  </AddOn.Component>\r\n"
         "</SimBase.Document>\r\n");
    const fs::path extra = package / "SimObjects" / "Airplanes" / "Quill Extra";
    File(extra / "aircraft.cfg",
         "[fltsim.0]\r\ntitle=Quill Extra 300\r\nsim=Extra\r\nmodel=\r\npanel=\r\n"
         "sound=\r\ntexture=\r\n\r\n[General]\r\natc_type=Quill\r\n");
    File(extra / "Extra.air", std::string(256, '\x01'));
    File(extra / "panel" / "panel.cfg", "[Window00]\r\ngauge00=Extra_Xml!G, 1,1\r\n");
    File(extra / "panel" / "Extra_Xml" / "G.xml", "<Gauge Name=\"G\"/>\r\n");
  }

 private:
  static constexpr const char* kAirlines[] = {"Quillmoor Air", "Moorland Express", "Featherline",
                                              "Inkwell Regional", "Parchment Cargo"};
  static constexpr const char* kWords[] = {
      "The ", "aircraft ", "flies ",   "in ",      "the ", "livery ", "of ",
      "a ",   "regional ", "carrier ", "painted ", "by ",  "hand, ",  "1998. "};
  static constexpr const char* kFlightModelSections[] = {
      "flaps.0", "Views",  "airplane_geometry",   "piston_engine", "propeller", "electrical",
      "fuel",    "lights", "gear_warning_system", "brakes"};

  static std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  }
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  fs::path fs_;
  fs::path aircraftRoot_;  // Aircraft, or SimObjects\Airplanes
  SampleSimulator simulator_;
  std::mt19937 random_;
};

}  // namespace

void WriteSampleTree(const fs::path& fsFolder, const SampleTreeOptions& options) {
  Writer writer(fsFolder, options.seed, options.simulator);
  writer.Simulator();
  fs::create_directories(writer.KeepsSimObjects() ? fsFolder / "SimObjects" / "Airplanes"
                                                  : fsFolder / "Aircraft");
  for (int i = 0; i < options.aircraft; ++i) {
    if (options.aiTraffic) {
      writer.TrafficPackage(i);
    } else {
      writer.Aircraft(i);
    }
  }
  if (!options.aiTraffic && options.aircraft > 0) writer.Borrower();
  if (options.aiTraffic && options.aircraft > 0) writer.TrafficLender();
  if (options.withFaults) writer.Faults();
  if (writer.KeepsSimObjects()) {
    const fs::path userFolders =
        options.userFolders.empty() ? fsFolder / "Users" : options.userFolders;
    const fs::path extraPlace = userFolders / "Add-on Aircraft";
    writer.Rotorcraft();
    writer.ExtraPlace(extraPlace);
    writer.Configuration(userFolders, extraPlace);
    SettleFolderTimes(userFolders);
  }
  SettleFolderTimes(fsFolder);
}

void SettleFolderTimes([[maybe_unused]] const fs::path& root) {
#ifndef _WIN32  // Windows keeps no stamps of folders (and its C library sets no folder's time)
  // One time for every call: a folder settled again keeps its stamp.
  static const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(root, anHourAgo);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory() && !entry.is_symlink()) fs::last_write_time(entry.path(), anHourAgo);
  }
#endif
}

}  // namespace qm::sample
