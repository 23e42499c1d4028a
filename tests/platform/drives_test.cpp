/*
 * Checks how drive letters are found and how paths cross between host and Windows form. Each test
 * makes a test::WinePrefix, adds drives to it through MapDrive or plain links in its dosdevices
 * folder, and then checks ListDrives, ToHostPath, ToWindowsPath and CurrentDirectory against what
 * it made. The last test unsets WINEPREFIX and points HOME at a fake home, so the prefix must then
 * be found as .wine under HOME.
 */
#include "platform/posix/drives.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/filesystem.h"
#include "support/wine_prefix.h"

namespace qm::platform {
namespace {
namespace fs = std::filesystem;

TEST(Drives, DosdevicesLinksGiveTheDrivesAndZMapsTheRoot) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.root() / "data");
  prefix.MapDrive('d', prefix.root() / "data");
  // Wine's raw device entries ("c::") and broken links are not drives.
  fs::create_symlink("/dev/null", prefix.root() / "prefix" / "dosdevices" / "c::");
  fs::create_symlink(prefix.root() / "missing", prefix.root() / "prefix" / "dosdevices" / "e:");

  // Letters come back upper-case and in order, with Z added because no other drive maps the root
  // here.
  EXPECT_EQ(ListDrives(), (std::vector<char>{'C', 'D', 'Z'}));
  EXPECT_EQ(ToHostPath("c:\\"), prefix.driveC());
  EXPECT_EQ(ToHostPath("Z:\\"), fs::path("/"));
}

TEST(Drives, NoZWhenAnotherDriveMapsTheRoot) {
  test::WinePrefix prefix;
  // With Y on "/", Z is left out and host paths under the root come out under Y instead.
  prefix.MapDrive('y', "/");
  EXPECT_EQ(ListDrives(), (std::vector<char>{'C', 'Y'}));
  EXPECT_EQ(ToWindowsPath("/etc"), "Y:\\etc");
}

TEST(Drives, HostPathsComeOutAsWindowsPaths) {
  test::WinePrefix prefix;
  fs::create_directories(prefix.driveC() / "Program Files" / "FS2002");
  struct Case {
    fs::path host;
    std::string windows;
  };
  // A trailing empty component gives no trailing separator, and a path through the c: link lands
  // on drive C as the folder itself does.
  const Case cases[] = {
      {prefix.driveC(), "C:\\"},
      {prefix.driveC() / "Program Files" / "FS2002", "C:\\Program Files\\FS2002"},
      {prefix.driveC() / "Program Files" / "FS2002" / "", "C:\\Program Files\\FS2002"},
      {prefix.root() / "prefix" / "dosdevices" / "c:" / "work", "C:\\work"},  // through the link
      {"/", "Z:\\"},
      {"/usr/share", "Z:\\usr\\share"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToWindowsPath(c.host), c.windows) << c.host;
}

TEST(Drives, CurrentDirectoryIsReportedThroughTheMap) {
  test::WinePrefix prefix;
  // The process is expected to start in C:\work; after the change of directory below, the report
  // follows the new host folder.
  EXPECT_EQ(CurrentDirectory(), "C:\\work");
  fs::current_path(prefix.driveC());
  EXPECT_EQ(CurrentDirectory(), "C:\\");
}

TEST(Drives, DefaultPrefixIsDotWineInHome) {
  test::WinePrefix prefix;
  // HOME is saved first so it can be restored after the check; an unset HOME comes back as an
  // empty one.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  fs::create_directories(prefix.root() / "home");
  // The fake home's .wine is a link to the prefix, so C: must be resolved through that link.
  fs::create_symlink(prefix.root() / "prefix", prefix.root() / "home" / ".wine");
  unsetenv("WINEPREFIX");
  setenv("HOME", (prefix.root() / "home").c_str(), 1);
  EXPECT_EQ(ToHostPath("C:\\"), prefix.driveC());
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
}  // namespace qm::platform
