#include "fsops/aircraft_cfg_writer.h"

#include "platform/ansi.h"
#include "platform/text_file.h"

namespace qm {

std::string RenumberVariationHeaders(std::string_view text) {
  constexpr std::string_view kLineEnd = "\r\n";
  constexpr std::string_view kHeader = "[fltsim.";
  std::string result;
  result.reserve(text.size());
  std::size_t number = 0;
  for (std::size_t line = 0; line <= text.size();) {
    std::size_t lineEnd = text.find(kLineEnd, line);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view lineText = text.substr(line, lineEnd - line);
    const std::size_t close = lineText.find(']');
    if (close != std::string_view::npos &&
        platform::FindIgnoringCase(lineText.substr(0, kHeader.size()), kHeader) == 0) {
      result += kHeader;
      result += std::to_string(number++);
      result += lineText.substr(close);
    } else {
      result += lineText;
    }
    if (lineEnd < text.size()) result += kLineEnd;
    line = lineEnd + kLineEnd.size();
  }
  return result;
}

void WriteAircraftCfg(const std::string& path, std::string_view text) {
  platform::WriteFileBytes(path, RenumberVariationHeaders(text));
}

}  // namespace qm
