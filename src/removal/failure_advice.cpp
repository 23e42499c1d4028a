/*
 * Builds the message for a removal that a filesystem error stopped, choosing advice by matching
 * fragments of the host's reason text.
 */
#include "removal/failure_advice.h"

#include <algorithm>
#include <initializer_list>

#include "platform/fs_error.h"

namespace qm {
namespace {

bool SaysAnyOf(const std::string& reason, std::initializer_list<const char*> phrases) {
  // A case-sensitive substring search. That is why fragments drop their first letter: "ermission"
  // matches both "Permission" and "permission".
  return std::any_of(phrases.begin(), phrases.end(),
                     [&](const char* phrase) { return reason.find(phrase) != std::string::npos; });
}

// Linux's words, and Windows' in Wine's and Windows' own spelling.
std::string AdviceFor(const platform::FsError& error) {
  const std::string& reason = error.reason();
  // The first matching group wins. A reason that holds both "not found" and "Access denied" gets
  // the advice to check that the item is there.
  if (SaysAnyOf(reason, {"No such file", "not found", "cannot find"}))
    return "check that it is there and load the list again";
  if (SaysAnyOf(reason, {"No space", "quota", "isk full", "not enough space"}))
    return "free some space on the disk and try again";
  if (SaysAnyOf(reason, {"read-only", "Read-only"})) return "make it writable and try again";
  if (SaysAnyOf(reason, {"ermission", "not permitted", "ccess denied", "ccess is denied"}))
    return "check that it may be read and its folder written, and try again";
  return "check it and try again";
}

}  // namespace

std::string CouldNotMessage(const platform::FsError& error, const std::string& what) {
  // With "move file", "C:\\A\\b.bmp", reason "Access is denied" and an empty `what`, this gives:
  // Could not move file "C:\A\b.bmp": Access is denied. Nothing was removed; check that it may be
  // read and its folder written, and try again. A non-empty `what` needs its own trailing space.
  return "Could not " + error.operation() + " \"" + error.path() + "\": " + error.reason() + ". " +
         what + "Nothing was removed; " + AdviceFor(error) + ".";
}

}  // namespace qm
