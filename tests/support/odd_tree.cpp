#include "support/odd_tree.h"

#include "support/wine_prefix.h"

namespace qm::test {
namespace fs = std::filesystem;

void WriteOddTree(const fs::path& fs) {
  const fs::path aircraft = fs / "Aircraft";
  WriteFile(fs / "FS2002.EXE", "MZ");
  WriteFile(fs / "gauges" / "A.gau", "g");
  WriteFile(aircraft / "Beech" / "AIRCRAFT.CFG",
            "\r\n\r\n[FLTSIM.0]\r\nTitle=Beech Baron\r\nsim=Baron\r\n[fltsim.1]\r\ntitle=Beech "
            "\xC9t\xE9\r\ntexture=\xE9\r\n[General]\r\ntitle=Not a variation\r\n");
  WriteFile(aircraft / "Beech" / "Panel" / "Panel.Cfg",
            "[Window00]\r\ngauge00=Baron!Airspeed, 1, 2\r\nGAUGE01=Common, 3, 4\r\n");
#ifndef _WIN32  // one folder on Windows
  WriteFile(aircraft / "beech" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Lower-case twin\r\n");
#endif
  WriteFile(aircraft / ".backup" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Hidden Copy\r\n");
  WriteFile(aircraft / "Cr" / "aircraft.cfg", "[fltsim.0]\rtitle=CR only\rsim=cr\r[x]\r");
  WriteFile(aircraft / "Cr" / "panel" / "panel.cfg", "gauge00=Cr!a\rgauge01=Cr2,\r");
  WriteFile(aircraft / "LfCr" / "aircraft.cfg", "[fltsim.0]\n\rtitle=LF CR\n\rmodel=m\n\r");
  WriteFile(aircraft / "Unix" / "aircraft.cfg", "[fltsim.0]\ntitle=Unix Lines\nsim=unix\n");
  WriteFile(aircraft / "Unix" / "panel" / "panel.cfg", "[fltsim]\nalias=Beech\\panel\n");
  WriteFile(aircraft / "Empty" / "aircraft.cfg", "");
  WriteFile(aircraft / "Empty" / "panel.cfg", "");
  WriteFile(aircraft / "Twice" / "aircraft.cfg",
            "[fltsim.0]\r\ntitle=First\r\n[fltsim.0]\r\ntitle=Second\r\n[fltsim.1]\r\n"
            "title=Third see [fltsim.2]\r\n[fltsim.2]\r\ntitle=Fourth\r\n");
  WriteFile(aircraft / "Brackets" / "aircraft.cfg",
            "[[[fltsim.0]\r\ntitle=Brackets\r\n[fltsim.1] trailing\r\ntitle=After\r\n");
  WriteFile(aircraft / "Vendor" / "Deep" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Deep\r\n");
  WriteFile(aircraft / "Vendor" / "Deep" / "panel.1" / "PANEL.CFG", "gauge100=Hundred!x\r\n");
  WriteFile(aircraft / "Vendor" / ".hidden" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Hidden\r\n");
  WriteFile(fs / "Elsewhere" / "Linked" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Linked\r\n");
  fs::create_directories(aircraft / "NoCfg");
#ifndef _WIN32
  // Linux only: a name without an ANSI form and one holding "\\" (Windows has neither), and
  // links (Wine cannot make them).
  WriteFile(aircraft / "\xE6\x97\xA5\xE6\x9C\xAC" / "aircraft.cfg",
            "[fltsim.0]\r\ntitle=Unnamable\r\n");
  WriteFile(aircraft / "x\\..\\Beech" / "aircraft.cfg", "[fltsim.0]\r\ntitle=Backslash\r\n");
  fs::create_directory_symlink(fs / "Elsewhere" / "Linked", aircraft / "Linked");
  fs::create_directory_symlink(aircraft, aircraft / "Vendor" / "loop");
  fs::create_symlink(fs / "nowhere", aircraft / "Dangling");
  fs::create_symlink(fs / "nowhere.cfg", aircraft / "NoCfg" / "aircraft.cfg");
#endif
  fs::create_directories(aircraft / "Folder" / "aircraft.cfg");
  WriteFile(aircraft / "Folder" / "aircraft.cfg" / "aircraft.cfg",
            "[fltsim.0]\r\ntitle=Inside\r\n");
}

}  // namespace qm::test
