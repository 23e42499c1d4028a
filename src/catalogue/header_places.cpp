#include "catalogue/header_places.h"

#include <algorithm>
#include <random>

namespace qm {
namespace {
__extension__ using Wide = unsigned __int128;
}  // namespace

HeaderPlaces::HeaderPlaces(std::string_view text, const std::vector<std::string_view>& headers) {
  std::size_t longest = 0;
  for (std::string_view header : headers) {
    if (!indexOf_.emplace(header, unique_.size()).second) continue;
    unique_.push_back(header);
    longest = std::max(longest, header.size());
  }
  places_.assign(unique_.size(), std::string_view::npos);
  std::vector<bool> isLength(longest + 1, false);
  std::unordered_multimap<std::uint64_t, std::size_t> byHash;
  for (std::size_t i = 0; i < unique_.size(); ++i) {
    isLength[unique_[i].size()] = true;
    byHash.emplace(BackwardHash(unique_[i]), i);
  }
  std::size_t unplaced = unique_.size();
  for (std::size_t close = text.find(']'); close != std::string_view::npos && unplaced > 0;
       close = text.find(']', close + 1)) {
    std::uint64_t hash = 0;
    std::uint64_t power = 1;
    for (std::size_t length = 1; length <= longest && length <= close + 1; ++length) {
      const std::size_t start = close + 1 - length;
      const char c = text[start];
      if (length > 1 && c == ']') break;
      hash = Add(hash, Multiply(static_cast<unsigned char>(c) + 1u, power));
      power = Multiply(power, base_);
      if (c != '[' || !isLength[length]) continue;
      const auto [first, last] = byHash.equal_range(hash);
      for (auto it = first; it != last; ++it) {
        std::size_t& place = places_[it->second];
        if (place == std::string_view::npos && text.substr(start, length) == unique_[it->second]) {
          place = start;
          --unplaced;
        }
      }
    }
  }
}

std::uint64_t HeaderPlaces::Multiply(std::uint64_t a, std::uint64_t b) {
  const Wide product = static_cast<Wide>(a) * b;
  const std::uint64_t folded =
      static_cast<std::uint64_t>(product & kModulus) + static_cast<std::uint64_t>(product >> 61);
  return folded >= kModulus ? folded - kModulus : folded;
}

std::uint64_t HeaderPlaces::Add(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t sum = a + b;
  return sum >= kModulus ? sum - kModulus : sum;
}

// The hash the backward reading gives: the last byte counts once, the one before it times
// the base, and so on.
std::uint64_t HeaderPlaces::BackwardHash(std::string_view header) const {
  std::uint64_t hash = 0;
  std::uint64_t power = 1;
  for (auto it = header.rbegin(); it != header.rend(); ++it) {
    hash = Add(hash, Multiply(static_cast<unsigned char>(*it) + 1u, power));
    power = Multiply(power, base_);
  }
  return hash;
}

// Drawn once for the whole run: a random device is slow to open for every file.
std::uint64_t HeaderPlaces::DrawBase() {
  static const std::uint64_t base = std::random_device()() % (kModulus - 512) + 257;
  return base;
}

}  // namespace qm
