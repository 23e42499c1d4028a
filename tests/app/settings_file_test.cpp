/*
 * Checks that the settings file holds the simulator path, a CR LF and the version number with
 * nothing after it, and that reading it back accepts or refuses given bytes. Each test gets a
 * fresh test::WinePrefix. SettingsFilePath() names the file in the prefix's work folder, so the
 * tests write through one and read through the other.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/setup.h"
#include "support/window_recorder.h"
#include "support/wine_prefix.h"

namespace qm {
namespace {
namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

TEST(SettingsFile, WrittenExactlyAsBytesWithoutAFinalLineEnd) {
  test::WinePrefix prefix;
  Settings settings;
  settings.fsPath = "C:\\Program Files\\Microsoft Games\\FS2002";
  settings.fsVersion = 3;
  WriteSettingsFile(SettingsFilePath(), settings);
  const std::string bytes = ReadFile(prefix.work() / "quilmo_set.cfg");
  // The path has 39 characters, CR LF adds 2 and the digit 1, which gives 42 bytes with no line
  // end after the version.
  EXPECT_EQ(bytes.size(), 42u);
  EXPECT_EQ(bytes, "C:\\Program Files\\Microsoft Games\\FS2002\r\n3");

  Settings read;
  ASSERT_TRUE(LoadSettingsFile(SettingsFilePath(), read));
  EXPECT_EQ(read.fsPath, settings.fsPath);
  EXPECT_EQ(read.fsVersion, 3);
}

TEST(SettingsFile, ReadingTrimsSpacesAndRefusesWhatCannotBeUsed) {
  test::WinePrefix prefix;
  struct Case {
    std::string bytes;
    bool usable;
    std::string fsPath;
    int version;
  };
  // Usable means a path line and a second line holding a whole number from 0 to 255. Lines after
  // the second are ignored, a bare LF also ends a line, and a non-ASCII path byte is kept. An
  // empty second line, letters, 256, -1 or a missing line are all refused.
  const Case cases[] = {
      {"  C:\\FS2002  \r\n 3 ", true, "C:\\FS2002", 3},
      {"C:\\FS2002\r\n1\r\nextra line\r\nmore", true, "C:\\FS2002", 1},
      {"\tC:\\FS2002\r\n2", true, "\tC:\\FS2002", 2},  // only spaces are trimmed
      {"C:\\FS2002\n255\n", true, "C:\\FS2002", 255},
      {"C:\\FS2\xC9\r\n0", true, "C:\\FS2\xC9", 0},
      {"C:\\FS2002", false, "", 0},
      {"C:\\FS2002\r\n", false, "", 0},
      {"C:\\FS2002\r\n\r\n", false, "", 0},
      {"C:\\FS2002\r\nthree", false, "", 0},
      {"C:\\FS2002\r\n256", false, "", 0},
      {"C:\\FS2002\r\n-1", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    WriteFile(prefix.work() / "quilmo_set.cfg", c.bytes);
    Settings settings;
    // A refused file must leave the settings at their defaults, which is why refused cases expect
    // an empty path and version 0.
    EXPECT_EQ(LoadSettingsFile(SettingsFilePath(), settings), c.usable) << c.bytes;
    EXPECT_EQ(settings.fsPath, c.fsPath) << c.bytes;
    EXPECT_EQ(settings.fsVersion, c.version) << c.bytes;
  }
}

}  // namespace
}  // namespace qm
