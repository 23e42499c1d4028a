#include "catalogue/config_text.h"

#include <cstring>

#include "platform/text_file.h"

namespace qm {
namespace {

// The line ends of `bytes` from `from` on that are not CR LF: each takes one more byte as
// CR LF.
std::size_t CountLoneLineEnds(const std::string& bytes, std::size_t from) {
  std::size_t lone = 0;
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  for (const char* at = begin + from;
       (at = static_cast<const char*>(std::memchr(at, '\r', end - at))) != nullptr; ++at) {
    if (at + 1 == end || at[1] != '\n') ++lone;
  }
  for (const char* at = begin + from;
       (at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr; ++at) {
    if (at == begin + from || at[-1] != '\r') ++lone;
  }
  return lone;
}

}  // namespace

std::string ReadConfigText(std::string_view path) {
  return ConfigTextOf(platform::ReadFileBytes(path));
}

std::string ConfigTextOf(std::string fileBytes) {
  // Empty lines before the first non-empty one are all the CR and LF bytes at the start.
  const std::size_t first = fileBytes.find_first_not_of(kCrLf);
  if (first == std::string::npos) return "";
  const std::size_t lone = CountLoneLineEnds(fileBytes, first);
  std::string text;
  if (lone == 0) {
    fileBytes.erase(0, first);
    text = std::move(fileBytes);
  } else {
    text.reserve(fileBytes.size() - first + lone);
    for (std::size_t i = first; i < fileBytes.size(); ++i) {
      const char c = fileBytes[i];
      if (c != '\r' && c != '\n') {
        text += c;
        continue;
      }
      text += kCrLf;
      if (c == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
    }
  }
  if (text.ends_with(kCrLf)) text.resize(text.size() - kCrLf.size());  // the last line's end
  return text;
}

}  // namespace qm
