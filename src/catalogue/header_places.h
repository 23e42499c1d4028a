#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qm {

// Where each header's text first stands in the text: the first place of its exact bytes, as a
// plain search would find it. Every header ends with its only "]", so each of its places ends
// at a "]" of the text: from each "]" in turn the text is read backwards, no further than the
// "]" before it nor than the longest header, with a polynomial hash of what was read, and where
// a "[" begins a stretch as long as some header, the headers of that hash are compared. Each
// byte is read back from one "]" at most, so the work stays linear in the text, whatever its
// lines hold and however many sections the file has. The hash's base is drawn at random, so a
// file cannot be made to collide on purpose.
class HeaderPlaces {
 public:
  HeaderPlaces(std::string_view text, const std::vector<std::string_view>& headers);

  // The first place of the header given at `index`; npos when it stands nowhere.
  std::size_t FirstPlace(std::size_t index) const { return places_[uniqueOf_[index]]; }

 private:
  static constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;

  static std::uint64_t Multiply(std::uint64_t a, std::uint64_t b);
  static std::uint64_t Add(std::uint64_t a, std::uint64_t b);
  std::uint64_t BackwardHash(std::string_view header) const;
  static std::uint64_t DrawBase();

  const std::uint64_t base_ = DrawBase();
  std::vector<std::string_view> unique_;  // each header text once
  std::vector<std::size_t> uniqueOf_;     // for each header given, its text in unique_
  std::vector<std::size_t> places_;       // for each text in unique_
};

}  // namespace qm
