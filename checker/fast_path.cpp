// The fast path: the commonest tokens taken whole, straight from the read buffer, when the
// buffer holds them and the byte after them. It takes only what the automaton would take the
// same way (a test and a fuzz target feed both the same bytes and compare their tokens), and
// leaves everything else to the automaton from the first byte it has not taken: anything that
// would reach the length limit or an error, and any token the buffer's end cuts off.
//
// Why it is there. `perf report` on the dense 100 MB program, with the automaton alone: the
// lexer 67 % of the time at some 120 instructions a token, page faults 8 % (every name copied
// into fresh arena memory), the grammar comparing texts byte by byte. Now:
// - the position and the line count stay in locals (a lambda capturing them had kept them in
//   memory), and nothing is live across a call, so the path saves one register, not six;
// - one-byte tokens take their shared text at once, and a token's number among the texts the
//   grammar compares with (t.known) is found once, so that the grammar compares numbers;
// - a name met lately takes the text stored for it (a table of 4,096 names keyed by their first
//   16 bytes), so the arena stays small (29 MiB to 5.5 MiB on the dense program);
// - blanks and comments of both kinds are skipped in tight loops.
// What is left is mostly the branch on each token's first byte and on the end of each name,
// which the processor cannot predict in these programs; a branch-free scan of the next eight
// bytes of a name was tried and was slower.
#include "fast_path.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "automaton.h"
#include "common/bytes.h"
#include "state.h"
#include "token_texts.h"

namespace velt {
namespace {

// Where the automaton goes from qS on each byte, and the kind a token whose first byte that is
// takes: the same table, looked up by the byte instead of tested rule by rule.
struct ZeStartu {
  Stav dalsi;
  int8_t typ;  // -1 where the byte begins no text
};
constexpr std::array<ZeStartu, 256> kZeStartu = [] {
  std::array<ZeStartu, 256> k{};
  for (int c = 0; c < 256; ++c) {
    const Prechod p = prechod(qS, static_cast<unsigned char>(c));
    const bool text = !p.zahod && p.chyba == nullptr;
    k[c] = {
        p.chyba != nullptr ? nedefinovany : p.dalsi,
        static_cast<int8_t>(text ? typ_prvniho(p.dalsi, static_cast<unsigned char>(c), -1) : -1)};
  }
  return k;
}();

bool alnum(unsigned char c) { return common::in_class(c, common::kLetter | common::kDigit); }

// A copy of n bytes at s in the arena.
[[gnu::noinline]] const char* kopie(const char* s, int n) {
  char* text = arena_take(texty, static_cast<size_t>(n) + 1);
  std::memcpy(text, s, static_cast<size_t>(n));
  text[n] = '\0';
  return text;
}

// The bytes of a text shorter than 16 that the key of a name met lately keeps.
struct Maska {
  uint64_t a, b;
};
constexpr std::array<Maska, 16> kMasky = [] {
  std::array<Maska, 16> k{};
  constexpr auto prvnich = [](int n) -> uint64_t {  // the first n bytes of a word, 0 <= n <= 8
    if (n == 8) return ~uint64_t{0};
    if (n == 0) return 0;
    if constexpr (std::endian::native == std::endian::little) return (uint64_t{1} << 8 * n) - 1;
    return ~uint64_t{0} << (64 - 8 * n);
  };
  for (int n = 0; n < 16; ++n) k[n] = {prvnich(std::min(n, 8)), prvnich(std::max(n - 8, 0))};
  return k;
}();

static_assert(std::has_single_bit(static_cast<unsigned>(kNedavnych)));
constexpr int kNedavnychBitu = std::countr_zero(static_cast<unsigned>(kNedavnych));

// The n >= 2 bytes of a name read straight from the input buffer at a. A name stored lately
// is known by its first 16 bytes (zero past its end; a name holds no zero byte, so the key
// tells its length too) and shares the text stored for it; any other short one is copied in
// one move of 16 bytes where the arena and the buffer have room for it.
[[gnu::noinline]] const char* uloz_jmeno(const unsigned char* a, int n) {
  const char* s = reinterpret_cast<const char*>(a);
  if (n >= 16 || a + 16 > file.buf + sizeof file.buf) {
    if (const char* sdilen = sdileny(s, n)) return sdilen;
    return kopie(s, n);
  }
  uint64_t x, y;
  std::memcpy(&x, s, 8);
  std::memcpy(&y, s + 8, 8);
  x &= kMasky[n].a;
  y &= kMasky[n].b;
  t.known = kZnameTexty.find_words(a[0], static_cast<size_t>(n), x, y);
  if (t.known != 0) return kZnameTexty.text(t.known).data();
  nedavny& d =
      nedavne[((x ^ (y * 0xc2b2ae3d27d4eb4f)) * 0x9e3779b97f4a7c15) >> (64 - kNedavnychBitu)];
  if (d.a == x && d.b == y && d.beh == beh) return d.text;
  char* text = texty.cur;
  if (texty.end - text < 16) return kopie(s, n);
  std::memcpy(text, s, 16);
  text[n] = '\0';
  texty.cur = text + n + 1;
  d = {x, y, text, beh};
  return text;
}

// The inside of a block comment from q (qC2, and qC3 after a ']'): the byte after its closing
// ']', or null where the buffer ends first. Its newlines are added to r only when it closes.
inline const unsigned char* za_komentarem(const unsigned char* q, const unsigned char* e,
                                          int64_t& r) {
  int64_t radky = 0;
  for (;;) {
    while (q < e && *q != ']') radky += *q++ == '\n';  // qC2
    if (q == e) return nullptr;
    ++q;
    // qC3: a byte that is neither ']' nor a tab, a newline or a printable byte stays in it;
    // any of those but ']' goes back to qC2, where the loop above takes it.
    while (q < e && *q != ']' && *q != '\t' && *q != '\n' && !common::printable(*q)) ++q;
    if (q == e) return nullptr;
    if (*q == ']') {
      r += radky;
      return q + 1;
    }
  }
}

}  // namespace

// lex() itself: the fast path, and the automaton for what it leaves.
const char* lex() {
  if constexpr (!kFastLexer) return automat();
  const unsigned char* const b = file.buf;
  const unsigned char* p = b + file.pos;
  const unsigned char* const e = b + file.end;
  int64_t r = radek;
  // One byte (qF), a name without underscores (qR1F) and a variable ($ qV1 qV2 $); before them,
  // blanks (qS) and comments: a line comment ([ qC4 > qC1 up to the newline, itself a blank of
  // qS) and a block comment ([ qC4 [ qC2 qC3 up to the closing ]] and the byte after). The byte
  // after a token is only looked at, as the automaton looks at its lookahead. The position and
  // the line count are written back before a text is stored, so that nothing else is live then.
  for (;;) {
    while (p < e && common::blank(*p)) r += *p++ == '\n';
    if (e - p < 2) break;
    const int c = *p;
    const ZeStartu& z = kZeStartu[c];
    switch (z.dalsi) {
      case qF:
        file.pos = p + 1 - b;
        radek = r;
        t.type = z.typ;
        return vydej(jeden_znak(*p));
      case qR1F: {
        // At most kMaxText - 1 bytes: the lookahead of a full text is an error.
        const unsigned char* const k = e - p > kMaxText ? p + kMaxText : e;
        const unsigned char* q = p + 1;
        while (q < k && alnum(*q)) ++q;
        if (q == k || *q == '_') break;
        file.pos = q - b;
        radek = r;
        t.type = z.typ;
        if (q - p == 1) return vydej(jeden_znak(*p));
        return vydej(uloz_jmeno(p, static_cast<int>(q - p)));
      }
      case qV1: {
        // The name: 1 to kMaxText - 1 bytes, then the closing '$' and a lookahead.
        const unsigned char* const k = e - p > kMaxText + 1 ? p + kMaxText + 1 : e;
        const unsigned char* q = p + 1;
        while (q < k && common::name_byte(*q)) ++q;
        if (q == k || q == p + 1 || *q != '$' || e - q < 2) break;
        file.pos = q + 1 - b;
        radek = r;
        t.type = kPromenna;
        if (q - p == 2) return vydej(jeden_znak(p[1]));
        return vydej(uloz_jmeno(p + 1, static_cast<int>(q - p - 1)));
      }
      case qC4: {
        const unsigned char* q = p + 2;
        if (p[1] == '>') {
          while (q < e && *q != '\n') ++q;
          if (q == e) break;
        } else if (p[1] == '[') {
          q = za_komentarem(q, e, r);  // has counted its lines once it returns a position
          if (q == nullptr) break;
        } else {
          break;
        }
        p = q;
        continue;
      }
      default: break;
    }
    break;
  }
  file.pos = p - b;
  radek = r;
  return automat();
}

}  // namespace velt
