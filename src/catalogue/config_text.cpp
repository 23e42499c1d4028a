#include "catalogue/config_text.h"

#include "platform/text_file.h"

namespace qm {

std::string ReadConfigText(std::string_view path) {
  platform::TextFileReader reader(path);
  return ReadConfigText(reader);
}

std::string ReadConfigText(platform::TextFileReader& reader) {
  std::string text;
  text.reserve(reader.FileSize());
  while (!reader.AtEnd()) {
    if (!text.empty()) text += kCrLf;
    reader.AppendLine(text);  // an empty line leaves an empty text empty
  }
  return text;
}

}  // namespace qm
