// quillmoor-cli: the command-line companion. It works in the current directory, as the
// program does: the settings file and the backup folder are there.
#include <CLI/CLI.hpp>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/settings.h"
#include "app/settings_file.h"
#include "app/setup.h"
#include "catalogue/catalogue_loading.h"
#include "cli/catalogue_json.h"
#include "cli/terminal_windows.h"
#include "platform/ansi.h"
#include "platform/filesystem.h"
#include "platform/fs_error.h"

namespace qm::cli {
namespace {

using platform::AnsiToUtf8;

constexpr int kRefused = 1;   // the folder was checked and refused
constexpr int kNotSetUp = 2;  // no usable settings, or a folder that is not there
constexpr int kFailed = 3;    // a file operation failed

void Complain(const std::string& ansiText) {
  std::cerr << "quillmoor-cli: " << AnsiToUtf8(ansiText) << '\n';
}

// A folder named on the command line, as a host path or a Windows path, in the form the
// settings hold it: a Windows path without a trailing backslash, a drive root as "C:".
std::optional<std::string> SimulatorFolderOf(const std::string& argument) {
  std::string path = platform::Utf8ToAnsi(argument);
  const bool windowsPath =
      path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  if (!windowsPath) {
    const auto mapped = platform::ToWindowsPath(std::filesystem::absolute(argument));
    if (!mapped) {
      Complain("no drive maps the folder " + path);
      return std::nullopt;
    }
    path = *mapped;
  }
  while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  path = FolderTextOf(path);
  try {
    if (platform::GetAttributes(path + "\\") & platform::kDirectory) return path;
  } catch (const platform::FsError&) {
  }
  Complain("there is no folder " + path);
  return std::nullopt;
}

int List(const std::string& fsFolder, bool json) {
  Settings settings;
  if (!fsFolder.empty()) {
    const auto folder = SimulatorFolderOf(fsFolder);
    if (!folder) return kNotSetUp;
    settings.fsPath = *folder;
    DeriveSimFolders(settings);
  } else {
    const std::string file = SettingsFilePath();
    if (platform::Lookup(file, platform::LookupFilter::kPlainFiles).empty() ||
        !LoadSettingsFile(file, settings)) {
      Complain("no usable settings file " + file +
               ".\nRun 'quillmoor-cli setup FOLDER' in this folder to make one, or name the "
               "simulator folder with 'quillmoor-cli --fs FOLDER list'.");
      return kNotSetUp;
    }
  }

  Catalogue catalogue;
  TerminalWindows windows;
  LoadCatalogue(catalogue, settings.aircraftPath, windows);
  if (json) {
    std::cout << CatalogueJson(settings, catalogue).dump(2) << '\n';
  } else {
    for (const std::string& line : windows.aircraftLines()) std::cout << AnsiToUtf8(line) << '\n';
  }
  return 0;
}

int Setup(const std::string& folderArgument, int version) {
  const auto folder = SimulatorFolderOf(folderArgument);
  if (!folder) return kNotSetUp;
  Settings settings;
  settings.fsPath = *folder;
  settings.fsVersion = static_cast<std::uint8_t>(version);
  TerminalWindows windows;
  if (!SaveSetup(settings, windows)) return kRefused;
  std::cout << kSettingsCreatedMessage << '\n';
  return 0;
}

}  // namespace
}  // namespace qm::cli

int main(int argc, char** argv) {
  CLI::App app{
      "The command-line companion of Quillmoor, which removes add-on aircraft variations from "
      "Microsoft Flight Simulator 98, 2000 and 2002. It works in the current directory, where "
      "the settings file (quilmo_set.cfg) and the backup folder (Temp_Path) are."};
  app.require_subcommand(1);
  std::string fsFolder;
  app.add_option("--fs", fsFolder,
                 "The simulator folder, as a host path or a Windows path, instead of the one in "
                 "the settings file");

  auto* list = app.add_subcommand("list", "Print the aircraft list, one title per line");
  bool json = false;
  list->add_flag("--json", json, "Print the settings' folders and the whole catalogue as JSON");

  auto* setup = app.add_subcommand(
      "setup", "Check that FOLDER holds the simulator and write the settings file");
  std::string setupFolder;
  int version = 1;
  setup->add_option("FOLDER", setupFolder, "The simulator's main folder")->required();
  setup->add_option("--version", version, "1 = FS98 (the default), 2 = FS2000, 3 = FS2002")
      ->check(CLI::Range(1, 3));

  CLI11_PARSE(app, argc, argv);
  try {
    if (*list) return qm::cli::List(fsFolder, json);
    return qm::cli::Setup(setupFolder, version);
  } catch (const qm::platform::FsError& error) {
    qm::cli::Complain(error.what());
    return qm::cli::kFailed;
  }
}
