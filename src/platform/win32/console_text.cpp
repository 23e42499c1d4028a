#include "platform/win32/console_text.h"

#include <algorithm>
#include <utility>

#include "platform/win32/wide_path.h"

namespace qm::platform {
namespace {

// Past this much pending text, the complete lines among it are handed on before a flush.
constexpr std::size_t kHandOnAt = 4096;
constexpr std::size_t kPieceAtMost = 8192;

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
  // A piece at a time: the console of Windows 7 and before fails a write of some tens of
  // kilobytes.
  std::size_t from = 0;
  while (from < count) {
    std::size_t piece = std::min(count - from, kPieceAtMost);
    if (from + piece < count) {
      const std::size_t lineEnd = pending_.rfind('\n', from + piece - 1);
      if (lineEnd != std::string::npos && lineEnd >= from) piece = lineEnd + 1 - from;
    }
    sink_(AnsiToWide(std::string_view(pending_).substr(from, piece)));
    from += piece;
  }
  pending_.erase(0, count);
}

}  // namespace qm::platform
