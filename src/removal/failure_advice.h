#pragma once

#include <string>

namespace qm {

namespace platform {
class FsError;
}

// The message of a removal that a failure stopped before anything changed: what could not be
// done, to what and why, `what` (a sentence or empty), and what to do about it, by what the
// host said of the failure.
std::string CouldNotMessage(const platform::FsError& error, const std::string& what = "");

}  // namespace qm
