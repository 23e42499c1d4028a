// The manifest quillmoor.exe carries: read from the program itself, as Windows reads it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

namespace {

std::string ManifestOf(std::string program) {
  // LoadLibrary wants backslashes; the build names the program with slashes.
  std::replace(program.begin(), program.end(), '/', '\\');
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return "";
  std::string manifest;
  // Resource 1 is the manifest of an .exe (CREATEPROCESS_MANIFEST_RESOURCE_ID).
  if (HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (bytes) manifest.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return manifest;
}

// Whether the manifest's XML, outside its comments, holds `part`.
bool Holds(std::string text, const char* part) {
  for (std::size_t open = text.find("<!--"); open != std::string::npos;
       open = text.find("<!--", open)) {
    const std::size_t close = text.find("-->", open);
    text.erase(open, close == std::string::npos ? std::string::npos : close + 3 - open);
  }
  return text.find(part) != std::string::npos;
}

// On Vista and later a 32-bit program is virtualised, as the simulators are, only while its
// manifest asks for no execution level; it scales its windows itself, so it says it is
// DPI-aware; and it takes the 32-bit common controls.
TEST(ProgramManifestTest, VirtualisedAsTheSimulatorsAreAndAwareOfTheDpi) {
  const std::string manifest = ManifestOf(QUILLMOOR_PROGRAM);
  ASSERT_FALSE(manifest.empty()) << QUILLMOOR_PROGRAM;
  EXPECT_FALSE(Holds(manifest, "requestedExecutionLevel"));
  EXPECT_FALSE(Holds(manifest, "trustInfo"));
  EXPECT_TRUE(Holds(manifest, "<dependency>"));
  EXPECT_TRUE(Holds(manifest, ">true</dpiAware>"));
  EXPECT_TRUE(Holds(manifest, "Microsoft.Windows.Common-Controls"));
  EXPECT_FALSE(Holds(manifest, "amd64"));
  EXPECT_TRUE(Holds(manifest, "processorArchitecture=\"x86\""));
}

}  // namespace
