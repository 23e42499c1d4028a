#include "catalogue/header_places.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

namespace qm {

HeaderPlaces::HeaderPlaces(std::string_view text, const std::vector<std::string_view>& headers)
    : uniqueOf_(headers.size()) {
  // Equal header texts share one place: each distinct text is kept once.
  std::vector<std::size_t> order(headers.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return headers[a] < headers[b]; });
  std::size_t longest = 0;
  for (std::size_t index : order) {
    if (unique_.empty() || unique_.back() != headers[index]) {
      unique_.push_back(headers[index]);
      longest = std::max(longest, headers[index].size());
    }
    uniqueOf_[index] = unique_.size() - 1;
  }
  places_.assign(unique_.size(), std::string_view::npos);
  std::vector<bool> isLength(longest + 1, false);
  std::vector<std::pair<std::uint64_t, std::size_t>> byHash;
  byHash.reserve(unique_.size());
  for (std::size_t i = 0; i < unique_.size(); ++i) {
    isLength[unique_[i].size()] = true;
    byHash.emplace_back(BackwardHash(unique_[i]), i);
  }
  std::sort(byHash.begin(), byHash.end());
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
      const auto [first, last] =
          std::equal_range(byHash.begin(), byHash.end(), std::pair{hash, std::size_t{0}},
                           [](const auto& a, const auto& b) { return a.first < b.first; });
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

// The 128-bit product is built from 32-bit halves: 32-bit targets have no 128-bit type.
std::uint64_t HeaderPlaces::Multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xffffffff;
  const std::uint64_t lowLow = (a & kHalf) * (b & kHalf);
  const std::uint64_t lowHigh = (a & kHalf) * (b >> 32);
  const std::uint64_t highLow = (a >> 32) * (b & kHalf);
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kHalf) + (highLow & kHalf);
  const std::uint64_t low = (middle << 32) | (lowLow & kHalf);
  const std::uint64_t high =
      (a >> 32) * (b >> 32) + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  const std::uint64_t folded = (low & kModulus) + ((high << 3) | (low >> 61));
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
