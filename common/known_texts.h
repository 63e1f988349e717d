// The texts a parser compares tokens with, each known by a small number: its place in the list
// plus one, 0 for any other text. The lexer finds a token's number once, and the parser compares
// numbers where it would compare texts; a set of texts is one 64-bit word. A number is found
// from its text at compile time, so that a misspelt text stops the compile.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace common {

// Never defined: reached only in a constant evaluation that must fail (a text that is not in
// the list, a list the lookup cannot hold), where a call to it is no constant expression.
void not_a_known_text();

using TextSet = std::uint64_t;

template <std::size_t N>
class KnownTexts {
 public:
  static_assert(N < 64, "a set of known texts is one 64-bit word");
  // Every text is shorter than 16 bytes, so that it is two words (find_words).

  consteval explicit KnownTexts(const std::array<std::string_view, N>& texts) : texts_(texts) {
    for (std::size_t i = 0; i < N; ++i) {
      if (texts[i].empty()) not_a_known_text();
      auto& row = by_first_byte_[static_cast<unsigned char>(texts[i][0])];
      std::size_t j = 0;
      while (j < row.size() && row[j] != 0) ++j;
      if (j == row.size()) not_a_known_text();  // more texts share a first byte than a row holds
      row[j] = static_cast<std::uint8_t>(i + 1);
      if (texts[i].size() >= 16) not_a_known_text();
      lengths_[static_cast<unsigned char>(texts[i][0])] |= std::uint64_t{1} << texts[i].size();
      for (std::size_t k = 0; k < texts[i].size(); ++k) {
        const auto byte = std::uint64_t{static_cast<unsigned char>(texts[i][k])};
        const int shift =
            std::endian::native == std::endian::little ? 8 * (k % 8) : 56 - 8 * (k % 8);
        words_[i][k / 8] |= byte << shift;
      }
    }
  }

  consteval int number(std::string_view text) const {
    for (std::size_t i = 0; i < N; ++i)
      if (texts_[i] == text) return static_cast<int>(i + 1);
    not_a_known_text();
    return 0;
  }

  consteval TextSet set(std::initializer_list<std::string_view> texts) const {
    TextSet s = 0;
    for (std::string_view text : texts) s |= TextSet{1} << number(text);
    return s;
  }

  // The number of the n bytes at s, or 0. At most a few texts share a first byte, so it is
  // found without a search, and most other texts (names) are told apart by their length alone.
  constexpr int find(const char* s, std::size_t n) const {
    if (n == 0 || n >= 64 || ((lengths_[static_cast<unsigned char>(s[0])] >> n) & 1) == 0) return 0;
    for (std::uint8_t i : by_first_byte_[static_cast<unsigned char>(s[0])]) {
      if (i == 0) return 0;
      const std::string_view text = texts_[i - 1];
      if (text.size() != n) continue;
      std::size_t k = 1;
      while (k < n && text[k] == s[k]) ++k;
      if (k == n) return i;
    }
    return 0;
  }

  // find, for a text of n < 16 bytes given as the two 8-byte words that its first 16 bytes are
  // in memory, with every byte past the nth zero: two comparisons of words instead of a loop
  // over bytes, for a caller that has the words at hand.
  constexpr int find_words(unsigned char first, std::size_t n, std::uint64_t a,
                           std::uint64_t b) const {
    if (((lengths_[first] >> n) & 1) == 0) return 0;
    for (std::uint8_t i : by_first_byte_[first]) {
      if (i == 0) return 0;
      if (words_[i - 1][0] == a && words_[i - 1][1] == b) return i;
    }
    return 0;
  }

  // Whether the NUL-terminated text s is one of the texts. Most texts tested this way differ
  // from all of them at their first byte, and are told so by it alone.
  constexpr bool contains(const char* s) const {
    for (std::uint8_t i : by_first_byte_[static_cast<unsigned char>(s[0])]) {
      if (i == 0) return false;
      const std::string_view text = texts_[i - 1];
      std::size_t k = 1;
      while (k < text.size() && text[k] == s[k]) ++k;
      if (k == text.size() && s[k] == '\0') return true;
    }
    return false;
  }

  // The text of a number other than 0, NUL-terminated when the list was made of literals.
  constexpr std::string_view text(int number) const { return texts_[number - 1]; }

 private:
  std::array<std::string_view, N> texts_;
  std::array<std::array<std::uint8_t, 4>, 256> by_first_byte_{};
  std::array<std::uint64_t, 256> lengths_{};  // bit n: a text of n bytes begins with the byte
  std::array<std::array<std::uint64_t, 2>, N> words_{};  // each text as find_words takes it
};

constexpr bool in(TextSet set, int number) { return (set >> number) & 1; }

}  // namespace common
