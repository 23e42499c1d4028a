#pragma once

// The program's version, as the project's build gives it, and the texts that show it.
namespace qm {

inline constexpr const char* kVersion = QUILLMOOR_VERSION;
inline constexpr const char* kProgramTitle = "Quillmoor v" QUILLMOOR_VERSION;
inline constexpr const char* kMessageTitle = "Quillmoor v" QUILLMOOR_VERSION " - Message";
inline constexpr const char* kAboutTitle = "About Quillmoor v" QUILLMOOR_VERSION;
inline constexpr const char* kVersionBanner =
    "QUILLMOOR VERSION " QUILLMOOR_VERSION " FOR FS2002/2000/98";

}  // namespace qm
