#include "platform/win32/console_text.h"

#include <utility>

#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

// Past this much pending text, the complete lines among it are handed on before a flush.
constexpr std::size_t kHandOnAt = 4096;

}  // namespace

ConsoleTextBuffer::ConsoleTextBuffer(Sink sink) : sink_(std::move(sink)) {}

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize ConsoleTextBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kHandOnAt) {
    const std::size_t lastLineEnd = pending_.rfind('\n');
    if (lastLineEnd != std::string::npos) HandOn(lastLineEnd + 1);
  }
  return count;
}

int ConsoleTextBuffer::sync() {
  HandOn(pending_.size());
  return 0;
}

void ConsoleTextBuffer::HandOn(std::size_t count) {
  if (count == 0) return;
  sink_(AnsiToWide(std::string_view(pending_).substr(0, count)));
  pending_.erase(0, count);
}

}  // namespace qm::platform
