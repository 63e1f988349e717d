#include "lexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "state.h"

namespace velt {

namespace {

// The states, numbered as STAVY names them.
enum Stav : uint8_t {
  qS = 0,       // start: between tokens, skipping whitespace
  qS1 = 1,      // inside a string
  qS2 = 2,      // inside a string, after a backslash
  qD2 = 3,      // after the decimal point; a digit must follow
  qV1 = 4,      // after the opening dollar sign
  qV2 = 5,      // inside a variable name
  qR1 = 6,      // inside an identifier, after an underscore
  qC1 = 7,      // inside a line comment
  qC2 = 8,      // inside a block comment
  qC3 = 9,      // inside a block comment, after one closing bracket
  qC4 = 10,     // after the opening bracket of a comment
  qO1 = 11,     // after an ampersand
  qO2 = 12,     // after a vertical bar
  qO3 = 13,     // after a colon
  qF = 14,      // final: token complete
  qR1F = 15,    // final: inside an identifier
  qD1D3F = 16,  // final: integer digits
  qD1F = 17,    // final: after a sign
  qO3O4F = 18,  // final: after a less-than sign
  qO3F = 19,    // final: after a greater-than sign
  qD2F = 20,    // final: fraction digits
};

enum : uint8_t {
  kPismeno = 1,
  kCislice = 2,
  kPodtrzitko = 4,
  kMezera = 8,
  kTisknutelny = 16,
  kJednoznak = 32,  // a complete one-byte token
};

// Byte classes. Bytes 128..255 (negative as signed bytes) are in none.
constexpr std::array<uint8_t, 256> make_trida() {
  std::array<uint8_t, 256> k{};
  for (int c = 'A'; c <= 'Z'; ++c) k[c] |= kPismeno;
  for (int c = 'a'; c <= 'z'; ++c) k[c] |= kPismeno;
  for (int c = '0'; c <= '9'; ++c) k[c] |= kCislice;
  k['_'] |= kPodtrzitko;
  for (int c : {'\t', '\n', ' '}) k[c] |= kMezera;
  for (int c = 32; c <= 126; ++c) k[c] |= kTisknutelny;
  for (int c : {'!', '%', '(', ')', '*', ',', '/', ';', '=', '^', '{', '}'}) k[c] |= kJednoznak;
  return k;
}
constexpr std::array<uint8_t, 256> kTrida = make_trida();

constexpr bool pismeno(int c) { return kTrida[c] & kPismeno; }
constexpr bool cislice(int c) { return kTrida[c] & kCislice; }
constexpr bool alnum(int c) { return kTrida[c] & (kPismeno | kCislice); }
constexpr bool jmenny(int c) { return kTrida[c] & (kPismeno | kCislice | kPodtrzitko); }
constexpr bool mezera(int c) { return kTrida[c] & kMezera; }
constexpr bool tisknutelny(int c) { return kTrida[c] & kTisknutelny; }
constexpr bool jednoznak(int c) { return kTrida[c] & kJednoznak; }

const char* const E1 = "LEX: Spatny symbol na radku %i pobliz '%s'.\n";
const char* const E2 = "LEX: Spatny symbol na radku %i. Ocekavana cislice pobliz '%s'.\n";
const char* const E3 = "LEX: Spatny symbol na radku %i. Ocekavano [a-zA-Z0-9_] pobliz '%s'.\n";
const char* const E4 = "LEX: Spatny symbol na radku %i. Ocekavano [a-zA-Z0-9_$] pobliz '%s'.\n";
const char* const E5 = "LEX: Spatny symbol na radku %i. Ocekavano '>' nebo '[' pobliz '%s'.\n";
const char* const E6 = "LEX: Spatny symbol na radku %i. Ocekavano '&' pobliz '%s'.\n";
const char* const E7 = "LEX: Spatny symbol na radku %i. Ocekavano '|' pobliz '%s'.\n";
const char* const E8 = "LEX: Spatny symbol na radku %i. Ocekavano '=' pobliz '%s'.\n";

// The message shows the text so far, which ends with the offending byte.
[[noreturn]] void chyba(const char* zprava, char* text, int n) {
  text[n] = '\0';
  common::out::format(zprava, radek, text);
  common::end_run(2);
}

// Texts of one byte, so that such tokens take no arena memory.
struct Znaky {
  char z[256][2];
};
constexpr Znaky make_znaky() {
  Znaky k{};
  for (int c = 0; c < 256; ++c) k.z[c][0] = static_cast<char>(c);
  return k;
}
constexpr Znaky kZnaky = make_znaky();

// t.known of each one-byte text.
constexpr std::array<int8_t, 256> make_znamy_znak() {
  std::array<int8_t, 256> k{};
  for (int i = 1; i < static_cast<int>(std::size(kKnownTexts)); ++i)
    if (kKnownTexts[i][0] != '\0' && kKnownTexts[i][1] == '\0')
      k[static_cast<unsigned char>(kKnownTexts[i][0])] = static_cast<int8_t>(i);
  return k;
}
constexpr std::array<int8_t, 256> kZnamyZnak = make_znamy_znak();

// A shared text of a token (operators, keywords, one-byte texts), or null.
struct Pevny {
  const char* text;
  int32_t known;  // t.known
};
consteval Pevny znamy(const char* text) { return {text, known_text(text)}; }
// Byte by byte: a few compares in line, where memcmp of an odd length would be a call.
inline bool stejne(const char* s, const char* text, int n) {
  for (int i = 0; i < n; ++i)
    if (s[i] != text[i]) return false;
  return true;
}
inline Pevny pevny_text(const char* s, int n) {
  switch (n) {
    case 0: return {"", 0};
    case 1: {
      const auto c = static_cast<unsigned char>(s[0]);
      return {kZnaky.z[c], kZnamyZnak[c]};
    }
    case 2:
      switch (s[0]) {
        case '&': return s[1] == '&' ? znamy("&&") : Pevny{};
        case '|': return s[1] == '|' ? znamy("||") : Pevny{};
        case ':': return s[1] == '=' ? znamy(":=") : Pevny{};
        case '<': return s[1] == '=' ? znamy("<=") : s[1] == '>' ? znamy("<>") : Pevny{};
        case '>': return s[1] == '=' ? znamy(">=") : Pevny{};
        case 'i': return s[1] == 'f' ? znamy("if") : Pevny{};
        default: return {};
      }
    case 4:
      if (stejne(s, "read", 4)) return znamy("read");
      return stejne(s, "else", 4) ? znamy("else") : Pevny{};
    case 5:
      if (stejne(s, "while", 5)) return znamy("while");
      return stejne(s, "write", 5) ? znamy("write") : Pevny{};
    case 8: return stejne(s, "function", 8) ? znamy("function") : Pevny{};
    default: return {};
  }
}

// Keeps the text written at the arena's free end for the rest of the run, unless a shared
// text stands for it.
inline const char* uloz(char* text, int n) {
  Pevny p = pevny_text(text, n);
  t.known = p.known;
  if (p.text != nullptr) return p.text;
  text[n] = '\0';
  arena_take(texty, static_cast<size_t>(n) + 1);
  return text;
}

// A copy of n bytes at s in the arena.
[[gnu::noinline]] const char* kopie(const char* s, int n) {
  char* text = arena_take(texty, static_cast<size_t>(n) + 1);
  std::memcpy(text, s, static_cast<size_t>(n));
  text[n] = '\0';
  return text;
}

// The bytes of a text shorter than 16 that the key of a lately stored name keeps.
struct Maska {
  uint64_t a, b;
};
constexpr std::array<Maska, 16> make_masky() {
  std::array<Maska, 16> k{};
  constexpr auto prvnich = [](int n) -> uint64_t {  // the first n bytes of a word, 0 <= n <= 8
    if (n == 8) return ~uint64_t{0};
    if (n == 0) return 0;
    if constexpr (std::endian::native == std::endian::little) return (uint64_t{1} << 8 * n) - 1;
    return ~uint64_t{0} << (64 - 8 * n);
  };
  for (int n = 0; n < 16; ++n) k[n] = {prvnich(std::min(n, 8)), prvnich(std::max(n - 8, 0))};
  return k;
}
constexpr std::array<Maska, 16> kMasky = make_masky();

static_assert(std::has_single_bit(static_cast<unsigned>(kNedavnych)));
constexpr int kNedavnychBitu = std::countr_zero(static_cast<unsigned>(kNedavnych));

// What uloz does, for a text of n >= 2 bytes of a name read straight from the buffer at a: a
// name stored lately is shared, any other short one is copied in one move of 16 bytes where
// the arena and the buffer have room for it.
inline const char* uloz_z_bufferu(const unsigned char* a, int n) {
  const char* s = reinterpret_cast<const char*>(a);
  Pevny p = pevny_text(s, n);
  t.known = p.known;
  if (p.text != nullptr) return p.text;
  if (n >= 16 || a + 16 > file.buf + sizeof file.buf) return kopie(s, n);
  // A name holds no zero byte, so the key tells its length too.
  uint64_t x, y;
  std::memcpy(&x, s, 8);
  std::memcpy(&y, s + 8, 8);
  x &= kMasky[n].a;
  y &= kMasky[n].b;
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

// Type of a token from the state that its first appended byte enters.
constexpr int32_t typ_prvniho(Stav s, int c, int32_t dosud) {
  switch (s) {
    case qS1: return 1;
    case qD1D3F:
    case qD1F: return 0;
    case qV2: return 2;
    case qR1F: return 3;
    case qO1:
    case qO2:
    case qO3:
    case qO3O4F:
    case qO3F: return 5;
    case qF: return c == ',' ? 9 : c == ';' ? 6 : (c == '{' || c == '}') ? 7 : 5;
    default: return dosud;
  }
}

// The transitions out of qS, the state every token starts in, as the transition table
// gives them; looked up by the byte rather than found by testing it against each rule.
struct ZeStartu {
  Stav dalsi;
  bool zahod;  // drop the byte
  bool chyba;  // E1
  int8_t typ;  // the token's type when the byte is its first, or -1
};
constexpr ZeStartu ze_startu(int c) {
  // clang-format off
  if (mezera(c))                  return {qS, true, false, -1};
  if (jednoznak(c))               return {qF, false, false, -1};
  if (c == '"')                   return {qS1, true, false, -1};
  if (c == '$')                   return {qV1, true, false, -1};
  if (c == '&')                   return {qO1, false, false, -1};
  if (c == '+' || c == '-')       return {qD1F, false, false, -1};
  if (cislice(c))                 return {qD1D3F, false, false, -1};
  if (c == ':')                   return {qO3, false, false, -1};
  if (c == '<')                   return {qO3O4F, false, false, -1};
  if (c == '>')                   return {qO3F, false, false, -1};
  if (pismeno(c))                 return {qR1F, false, false, -1};
  if (c == '[')                   return {qC4, true, false, -1};
  if (c == '|')                   return {qO2, false, false, -1};
  return                                 {qS, false, true, -1};
  // clang-format on
}
constexpr std::array<ZeStartu, 256> make_ze_startu() {
  std::array<ZeStartu, 256> k{};
  for (int c = 0; c < 256; ++c) {
    k[c] = ze_startu(c);
    if (!k[c].zahod && !k[c].chyba) k[c].typ = static_cast<int8_t>(typ_prvniho(k[c].dalsi, c, -1));
  }
  return k;
}
constexpr std::array<ZeStartu, 256> kZeStartu = make_ze_startu();

// The token's trace line, where the debug mode asks for it.
[[gnu::cold]] const char* ohlas() {
  common::out::ch('[');
  common::out::str(TYPY_TOKENU[t.type]);
  common::out::put("] ");
  common::out::str(t.text);
  common::out::ch('\n');
  return t.text;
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
    while (q < e && *q != ']' && *q != '\t' && *q != '\n' && !tisknutelny(*q)) ++q;
    if (q == e) return nullptr;
    if (*q == ']') {
      r += radky;
      return q + 1;
    }
  }
}

// Hands out the token just read.
inline const char* vydej(const char* text) {
  t.text = text;
  if (debug == 1) return ohlas();
  return text;
}

// The automaton itself, one byte at a time from the state qS at the current position: every
// token that the fast paths in lex() leave to it (and any token they may take, read the slow
// way).
[[gnu::noinline]] const char* automat() {
  char* text = arena_reserve(texty, kMaxText + 1);
  int n = 0;
  Stav s = qS;
  // The read position and the line count live in registers while the token is read.
  const unsigned char* p = file.buf + file.pos;
  const unsigned char* e = file.buf + file.end;
  int64_t r = radek;
  // Everything the loop keeps is a plain local (no lambda captures it), so that it stays in
  // a register; the globals are written back on the way out.
#define ULOZ_POZICI() (file.pos = p - file.buf, radek = r)
#define CHYBA(zprava) (ULOZ_POZICI(), chyba(zprava, text, n))
  for (;;) {
    int c;
    if (p < e) {
      c = *p++;
    } else {
      file.pos = file.end;
      c = file.refill();
      p = file.buf + file.pos;
      e = file.buf + file.end;
    }
    if (c < 0) {  // the token, if any, is what the end of the input cut off
      ULOZ_POZICI();
      t.text = uloz(text, n);  // with no trace line
      return t.text;
    }
    if (n == kMaxText) {
      ULOZ_POZICI();
      common::out::str("LEX ERROR: moc dlouhy slovo\n");
      common::end_run(1);
    }
    text[n++] = static_cast<char>(c);

    Stav dalsi = s;
    bool zahod = false;  // drop: the byte belongs to no text
    bool konec = false;  // the byte is the lookahead of a complete token
    // clang-format off
    switch (s) {
      case qS: {
        const ZeStartu& z = kZeStartu[c];
        if (z.chyba) CHYBA(E1);
        dalsi = z.dalsi;
        zahod = z.zahod;
        if (z.typ >= 0) {  // the token's first byte: the type rule at once
          t.type = z.typ;
          goto dal;
        }
        break;
      }
      case qS1:
        if (c == '\\')                  dalsi = qS2, zahod = true;
        else if (c == '"')              dalsi = qF, zahod = true;
        break;
      case qS2:                         dalsi = qS1; break;
      case qD2:
        if (cislice(c))                 dalsi = qD2F;
        else                            CHYBA(E2);
        break;
      case qV1:
        if (jmenny(c))                  dalsi = qV2;
        else                            CHYBA(E3);
        break;
      case qV2:
        if (c == '$')                   dalsi = qF, zahod = true;
        else if (!jmenny(c))            CHYBA(E4);
        break;
      case qR1:
        if (alnum(c))                   dalsi = qR1F;
        else if (c != '_')              CHYBA(E3);
        break;
      case qC1:
        zahod = true;
        if (c == '\n')                  dalsi = qS;
        break;
      case qC2:
        zahod = true;
        if (c == ']')                   dalsi = qC3;
        break;
      case qC3:
        zahod = true;
        if (c == ']')                   dalsi = qS;
        else if (c == '\t' || c == '\n' || tisknutelny(c)) dalsi = qC2;
        break;
      case qC4:
        if (c == '>')                   dalsi = qC1, zahod = true;
        else if (c == '[')              dalsi = qC2, zahod = true;
        else                            CHYBA(E5);
        break;
      case qO1:
        if (c == '&')                   dalsi = qF;
        else                            CHYBA(E6);
        break;
      case qO2:
        if (c == '|')                   dalsi = qF;
        else                            CHYBA(E7);
        break;
      case qO3:
        if (c == '=')                   dalsi = qF;
        else                            CHYBA(E8);
        break;
      case qF:                          konec = true; break;
      case qR1F:
        if (alnum(c))                   dalsi = qR1F;
        else if (c == '_')              dalsi = qR1;
        else                            konec = true;
        break;
      case qD1D3F:
        if (cislice(c))                 dalsi = qD1D3F;
        else if (c == '.')              dalsi = qD2;
        else                            konec = true;
        break;
      case qD1F:
        if (cislice(c))                 dalsi = qD1D3F;
        else                            konec = true;
        break;
      case qO3O4F:
        if (c == '=' || c == '>')       dalsi = qF;
        else                            konec = true;
        break;
      case qO3F:
        if (c == '=')                   dalsi = qF;
        else                            konec = true;
        break;
      case qD2F:
        if (!cislice(c))                konec = true;
        break;
    }
    // clang-format on
    if (konec) {
      // The lookahead goes back to the input; a newline in it is counted when read again.
      --p;
      --n;
      break;
    }

    if (zahod)
      --n;
    else if (n == 1)
      t.type = typ_prvniho(dalsi, c, t.type);
    if (s == qO3 && dalsi == qF) t.type = 8;
    if (c == '\n') ++r;
  dal:
    s = dalsi;

    // Runs: the bytes that would keep the automaton in the state just entered and change
    // nothing but the text and the line count are taken at once, up to the end of the
    // buffer or of the room in the text; the byte after them goes through the table above.
    // Where that byte can only end the token, it ends it here without being read (for a
    // token that the end of the input might end, the table still decides).
    switch (s) {
      case qS:
        while (p < e && mezera(*p)) r += *p++ == '\n';
        break;
      case qC1: {
        auto* q = static_cast<const unsigned char*>(std::memchr(p, '\n', e - p));
        p = q != nullptr ? q : e;
        break;
      }
      case qC2: {
        auto* q = static_cast<const unsigned char*>(std::memchr(p, ']', e - p));
        if (q == nullptr) q = e;
        r += std::count(p, q, '\n');
        p = q;
        break;
      }
      case qS1: {
        if (n == 0) break;  // the first byte of a string sets its type
        const unsigned char* const k = e - p > kMaxText - n ? p + (kMaxText - n) : e;  // text full
        while (p < k && *p != '"' && *p != '\\') {
          r += *p == '\n';
          text[n++] = static_cast<char>(*p++);
        }
        break;
      }
      case qV2: {
        const unsigned char* const k = e - p > kMaxText - n ? p + (kMaxText - n) : e;  // text full
        while (p < k && jmenny(*p)) text[n++] = static_cast<char>(*p++);
        break;
      }
      case qR1F: {
        const unsigned char* const k = e - p > kMaxText - n ? p + (kMaxText - n) : e;  // text full
        while (p < k && alnum(*p)) text[n++] = static_cast<char>(*p++);
        if (p < k && *p != '_') goto hotovo;
        break;
      }
      case qD1D3F: {
        const unsigned char* const k = e - p > kMaxText - n ? p + (kMaxText - n) : e;  // text full
        while (p < k && cislice(*p)) text[n++] = static_cast<char>(*p++);
        if (p < k && *p != '.') goto hotovo;
        break;
      }
      case qD2F: {
        const unsigned char* const k = e - p > kMaxText - n ? p + (kMaxText - n) : e;  // text full
        while (p < k && cislice(*p)) text[n++] = static_cast<char>(*p++);
        if (p < k) goto hotovo;
        break;
      }
      case qF:
        if (p < e) goto hotovo;  // a text of at most two bytes: room for the lookahead
        break;
      default: break;
    }
  }

hotovo:
  ULOZ_POZICI();
#undef CHYBA
#undef ULOZ_POZICI
  if (s == qD1F) t.type = 5;
  if (n == 0) t.type = 1;
  return vydej(uloz(text, n));
}

}  // namespace

const char* lex() {
  const unsigned char* const b = file.buf;
  const unsigned char* p = b + file.pos;
  const unsigned char* const e = b + file.end;
  int64_t r = radek;
  // The commonest tokens whole, when the buffer holds them and the byte after them: one
  // byte (qF), a name without underscores (qR1F) and a variable ($ qV1 qV2 $). Before them,
  // blanks (qS) and comments: a line comment ([ qC4 > qC1 up to the newline, itself a blank
  // of qS) and a block comment ([ qC4 [ qC2 qC3 up to the closing ]] and the byte after). The
  // byte after a token is only looked at, as the automaton looks at its lookahead. Anything
  // else, a text that would reach the length limit or a run that the buffer cuts off
  // included, goes to the automaton from the first byte not yet taken. The position and the
  // line count are written back before a text is stored, so that nothing else is live then.
  for (;;) {
    while (p < e && mezera(*p)) r += *p++ == '\n';
    if (e - p < 2) break;
    const int c = *p;
    const ZeStartu& z = kZeStartu[c];
    switch (z.dalsi) {
      case qF:
        file.pos = p + 1 - b;
        radek = r;
        t.type = z.typ;
        t.known = kZnamyZnak[c];
        return vydej(kZnaky.z[c]);
      case qR1F: {
        // At most kMaxText - 1 bytes: the lookahead of a full text is an error.
        const unsigned char* const k = e - p > kMaxText ? p + kMaxText : e;
        const unsigned char* q = p + 1;
        while (q < k && alnum(*q)) ++q;
        if (q == k || *q == '_') break;
        file.pos = q - b;
        radek = r;
        t.type = z.typ;
        if (q - p == 1) {
          t.known = kZnamyZnak[c];
          return vydej(kZnaky.z[c]);
        }
        return vydej(uloz_z_bufferu(p, static_cast<int>(q - p)));
      }
      case qV1: {
        // The name: 1 to kMaxText - 1 bytes, then the closing '$' and a lookahead.
        const unsigned char* const k = e - p > kMaxText + 1 ? p + kMaxText + 1 : e;
        const unsigned char* q = p + 1;
        while (q < k && jmenny(*q)) ++q;
        if (q == k || q == p + 1 || *q != '$' || e - q < 2) break;
        file.pos = q + 1 - b;
        radek = r;
        t.type = 2;
        if (q - p == 2) {
          t.known = kZnamyZnak[p[1]];
          return vydej(kZnaky.z[p[1]]);
        }
        return vydej(uloz_z_bufferu(p + 1, static_cast<int>(q - p - 1)));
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

void write(const char* text) {
  common::out::str(text);
  common::out::ch('\n');
}

}  // namespace velt
