#include "catalogue/config_text.h"

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/text_file.h"

namespace qm {
namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
constexpr std::uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Full;

// The top bit of each byte of `word` that is zero, and no other bit.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
  return ~(((word & kLowSevenBits) + kLowSevenBits) | word | kLowSevenBits);
}

// Where the next CR or LF stands from `from` on, or `size` when none does. Lines are short
// and every file is scanned whole, so eight bytes are tested at a time: a call per line to
// memchr (twice over, once per byte value) cost more than the scan itself.
std::size_t NextLineEndByte(const char* bytes, std::size_t from, std::size_t size) {
  for (; from + sizeof(std::uint64_t) <= size; from += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes + from, sizeof word);
    const std::uint64_t found =
        ZeroBytes(word ^ (kEachByte * '\r')) | ZeroBytes(word ^ (kEachByte * '\n'));
    if (found == 0) continue;
    // The byte first in memory is the word's lowest on a little-endian machine.
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(found)
                                                               : std::countl_zero(found);
    return from + static_cast<std::size_t>(bit) / 8;
  }
  for (; from < size; ++from) {
    if (bytes[from] == '\r' || bytes[from] == '\n') return from;
  }
  return size;
}

// How long the line end at `at` is: CR LF is two bytes, a lone CR or LF one.
std::size_t LineEndLength(std::string_view bytes, std::size_t at) {
  return bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n' ? 2 : 1;
}

// Where the first line end that is not CR LF stands, or the size when there is none.
std::size_t FirstOtherLineEnd(std::string_view bytes) {
  std::size_t from = 0;
#if defined(__SSE2__)
  // Most files end every line with CR LF: sixteen bytes at a time, every LF must follow a CR
  // and every CR come before an LF, in the block or as the next block's first byte.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  unsigned crEndingTheLastBlock = 0;
  for (; from + 16 <= bytes.size(); from += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + from));
    const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
    const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
    if (lfs != (((crs << 1) | crEndingTheLastBlock) & 0xFFFF)) break;
    crEndingTheLastBlock = crs >> 15;
  }
  from -= crEndingTheLastBlock;  // its pair, to be looked at again
#endif
  std::size_t at = NextLineEndByte(bytes.data(), from, bytes.size());
  while (at < bytes.size() && LineEndLength(bytes, at) == 2)
    at = NextLineEndByte(bytes.data(), at + 2, bytes.size());
  return at;
}

}  // namespace

std::string ReadConfigText(std::string_view path) {
  return ConfigTextOf(platform::ReadFileBytes(path));
}

std::string ConfigTextOf(std::string_view fileBytes) {
  std::string room;
  return std::string(ConfigTextIn(fileBytes, room));
}

std::string_view ConfigTextIn(std::string_view fileBytes, std::string& room) {
  // Empty lines before the first non-empty one are all the CR and LF bytes at the start.
  const std::size_t first = fileBytes.find_first_not_of(kCrLf);
  if (first == std::string_view::npos) return {};
  const std::string_view bytes = fileBytes.substr(first);
  const char* const in = bytes.data();
  const std::size_t size = bytes.size();

  // As long as every line end is CR LF, the text is the bytes themselves.
  std::size_t at = FirstOtherLineEnd(bytes);
  std::string_view text = bytes;
  if (at < size) {
    // From the first other line end on, each line is copied with CR LF after it; a line end
    // of one byte takes two.
    if (room.size() < at + 2 * (size - at)) room.resize(at + 2 * (size - at));
    char* out = room.data();
    std::memcpy(out, in, at);
    out += at;
    while (at < size) {
      out[0] = '\r';
      out[1] = '\n';
      out += 2;
      const std::size_t lineStart = at + LineEndLength(bytes, at);
      at = NextLineEndByte(in, lineStart, size);
      std::memcpy(out, in + lineStart, at - lineStart);
      out += at - lineStart;
    }
    text = std::string_view(room.data(), static_cast<std::size_t>(out - room.data()));
  }
  if (text.ends_with(kCrLf)) text.remove_suffix(kCrLf.size());  // the last line's end
  return text;
}

}  // namespace qm
