#pragma once

#include <string>

#include "platform/win32/wide_path.h"

namespace qm::platform {

// What the open regular file holds, from its start to its end; a device or a pipe is refused.
// Failures throw FsError naming `path`.
std::string ReadToEnd(const Handle& file, const std::string& path);

}  // namespace qm::platform
