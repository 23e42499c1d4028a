#include "catalogue/config_text.h"

#include "platform/text_file.h"

namespace qm {

std::vector<std::string> ReadConfigLines(std::string_view path) {
  platform::TextFileReader reader(path);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

std::string JoinConfigText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += kCrLf;
    text += line;
  }
  return text;
}

std::string ReadConfigText(std::string_view path) {
  return JoinConfigText(ReadConfigLines(path));
}

}  // namespace qm
