#pragma once

// The questions the program asks through the window interface. A front end that answers
// without asking a person (the command line, from its flags) tells them apart by these.
namespace qm {

inline constexpr const char* kConfirmRemovalQuestion =
    "Confirm to delete the selected aircraft's files?";
inline constexpr const char* kConfirmRestoreQuestion =
    "Confirm to put the selected aircraft's files back from the backup folder?";
inline constexpr const char* kGaugeQuestion =
    "Do you want to remove also all the gauges files used by the panel of the selected "
    "aircraft?. Note: This program will not delete any shared gauges files. Also if the "
    "panel.cfg file of the selected aircraft uses the ALIAS command, this program will not "
    "delete any gauges files.";

}  // namespace qm
