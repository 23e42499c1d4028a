/*
 * Formats the progress window's counting lines: a stage's files and megabytes, with or without a
 * known total, and a load's walk, choosing "folder" or "folders" by the count.
 */
#include "app/progress_text.h"

#include <cstdio>

namespace qm {

std::string FileProgressText(std::size_t done, std::size_t total, std::uint64_t bytes) {
  char text[96];
  // Binary megabytes: 36175872 bytes give 34.5 MB.
  const double megabytes = static_cast<double>(bytes) / (1024.0 * 1024.0);
  if (total > 0) {
    std::snprintf(text, sizeof text, "%zu of %zu files, %.1f MB", done, total, megabytes);
  } else {
    std::snprintf(text, sizeof text, "%zu files, %.1f MB", done, megabytes);
  }
  return text;
}

std::string SearchProgressText(std::size_t folders, std::size_t found) {
  return std::to_string(folders) + (folders == 1 ? " folder, " : " folders, ") +
         std::to_string(found) + " aircraft.cfg found";
}

}  // namespace qm
