#include "platform/code_page.h"

namespace qm::platform {

const CodePage& AnsiCodePage() {
  return Windows1252();
}

}  // namespace qm::platform
