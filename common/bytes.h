// The classes of bytes both languages build their tokens from, one table lookup a byte. Bytes
// 128..255 are in none of them: the languages are ASCII.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace common {

enum ByteClass : std::uint8_t {
  kLetter = 1,      // A..Z, a..z
  kDigit = 2,       // 0..9
  kUnderscore = 4,  // _
  kBlank = 8,       // tab, newline, space: white space in both languages
  kPrintable = 16,  // 32..126
};
inline constexpr std::uint8_t kNameByte = kLetter | kDigit | kUnderscore;

inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> k{};
  for (int c = 'A'; c <= 'Z'; ++c) k[c] |= kLetter;
  for (int c = 'a'; c <= 'z'; ++c) k[c] |= kLetter;
  for (int c = '0'; c <= '9'; ++c) k[c] |= kDigit;
  k['_'] |= kUnderscore;
  for (int c : {'\t', '\n', ' '}) k[c] |= kBlank;
  for (int c = 32; c <= 126; ++c) k[c] |= kPrintable;
  return k;
}();

constexpr bool in_class(unsigned char c, std::uint8_t classes) {
  return (kByteClasses[c] & classes) != 0;
}
constexpr bool letter(unsigned char c) { return in_class(c, kLetter); }
constexpr bool digit(unsigned char c) { return in_class(c, kDigit); }
constexpr bool name_byte(unsigned char c) { return in_class(c, kNameByte); }
constexpr bool blank(unsigned char c) { return in_class(c, kBlank); }
constexpr bool printable(unsigned char c) { return in_class(c, kPrintable); }

// A set of bytes of a language's own (its one-byte tokens, say), as a table.
class ByteSet {
 public:
  consteval explicit ByteSet(std::string_view bytes) {
    for (unsigned char c : bytes) in_[c] = true;
  }
  constexpr bool operator()(unsigned char c) const { return in_[c]; }

 private:
  std::array<bool, 256> in_{};
};

}  // namespace common
