#include "lexer.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "state.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

char out[kText];  // the characters of the token being read

// Character classes, one table lookup per character.
enum : unsigned char {
  kPismeno = 1,
  kCislice = 2,
  kPodtrzitko = 4,
  kJmenny = 7,
  kJednoznakovy = 8,  // an operator that is always a token of one character
};
constexpr auto kTridy = [] {
  struct {
    unsigned char t[256];
  } k{};
  for (int c = 'a'; c <= 'z'; ++c) k.t[c] = kPismeno;
  for (int c = 'A'; c <= 'Z'; ++c) k.t[c] = kPismeno;
  for (int c = '0'; c <= '9'; ++c) k.t[c] = kCislice;
  k.t[static_cast<unsigned char>('_')] = kPodtrzitko;
  for (unsigned char c : std::string_view("%&()*+,-/{|}")) k.t[c] = kJednoznakovy;
  return k;
}();
constexpr bool pismeno(unsigned char c) { return kTridy.t[c] & kPismeno; }
constexpr bool cislice(unsigned char c) { return kTridy.t[c] & kCislice; }
constexpr bool jmenny(unsigned char c) { return kTridy.t[c] & kJmenny; }
constexpr bool jednoznakovy(unsigned char c) { return kTridy.t[c] & kJednoznakovy; }
inline bool neni_konec_retezce(unsigned char c) { return c != '"' && c != '\\' && c != '\n'; }

// The first newline in [p, e), or e. Eight bytes at a time rather than through memchr: a
// call in the one pass (naraz) would cost every token the registers saved around it.
const unsigned char* konec_radku(const unsigned char* p, const unsigned char* e) {
  constexpr std::uint64_t k01 = 0x0101010101010101u, k80 = 0x8080808080808080u;
  if constexpr (std::endian::native == std::endian::little) {
    for (; e - p >= 8; p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      w ^= k01 * '\n';
      // The lowest byte of w that is zero sets the lowest bit found.
      if (const std::uint64_t z = (w - k01) & ~w & k80; z != 0) return p + std::countr_zero(z) / 8;
    }
  }
  while (p < e && *p != '\n') ++p;
  return p;
}

[[noreturn]] void konec_souboru() {
  common::out::put("Konec souboru.\n");
  if constexpr (kTrace) {
    common::out::put("Obsah seznamu: ");
    VypisPozpatku(g.OBSAH_PROM);
  }
  common::end_run(1);
}

// The character reader and the automaton's registers for one call of DalsiToken, kept in
// locals so that the compiler holds them in registers; the state record is brought up to
// date when the call returns.
//
// The column is not counted character by character: it is the distance from the start of
// the current line, both positions counted in bytes from the start of the file.
class Automat {
 public:
  Automat()
      : v_(g.vstup),
        p_(v_.blok + v_.pozice),
        e_(v_.blok + v_.vBloku),
        radek_(g.aktRadek),
        zacatekRadku_(Pozice() - g.aktSloupec),
        stav_(g.stav),
        delka_(g.delka) {}

  // DalsiZnak: the next character, from the push-back slot if it holds one; a character
  // read again from the slot is not counted again.
  unsigned char cti_znak() {
    if (g.vracenyZnak != 0) {
      znak_ = g.vracenyZnak;
      g.vracenyZnak = 0;
      return znak_;
    }
    if (p_ == e_) dopln();
    znak_ = *p_++;
    if (znak_ == '\n') novy_radek();
    return znak_;
  }

  // Brings the state record up to date: the counters, the automaton, the read position.
  void uloz() {
    g.znak = znak_;
    g.stav = stav_;
    g.delka = delka_;
    g.aktRadek = radek_;
    g.aktSloupec = Pozice() - zacatekRadku_;
    v_.pozice = static_cast<int>(p_ - v_.blok);
  }

  // The step of the automaton on c; true when the token is complete or an error raised.
  bool krok(unsigned char c);

  unsigned char znak() const { return znak_; }
  int delka() const { return delka_; }
  int typ() const { return typ_; }
  bool chyba() const { return chyba_; }

 private:
  std::int64_t Pozice() const { return v_.pred + (p_ - v_.blok); }
  void novy_radek() {
    ++radek_;
    zacatekRadku_ = Pozice();
  }
  void dopln() {
    v_.pred += v_.vBloku;
    // A read error ends the program file once the bytes read before it have been taken: a
    // program that cannot be read to its end must not run as if it ended there.
    v_.vBloku = v_.chyba
                    ? 0
                    : static_cast<int>(common::read(*g.soubor, v_.blok, sizeof v_.blok, &v_.chyba));
    v_.pozice = 0;
    p_ = v_.blok;
    e_ = v_.blok + v_.vBloku;
    if (v_.vBloku == 0) {
      if (v_.chyba) common::no_such_file();
      konec_souboru();
    }
  }

  // The step's actions. Collecting a character that does not fit the token's 254 is a
  // lexical error at that character.
  bool sber(unsigned char c) {
    if (delka_ >= kMaxLen) return ohlas_chybu();
    out[delka_++] = static_cast<char>(c);
    return false;
  }
  bool sber(unsigned char c, int stav) {
    stav_ = stav;
    return sber(c);
  }
  bool sber(unsigned char c, int typ, int stav) {
    typ_ = typ;
    return sber(c, stav);
  }
  bool dokonci() {
    stav_ = 0;
    return true;
  }
  bool dokonci(int typ) {
    typ_ = typ;
    return dokonci();
  }
  bool zustan() { return false; }
  bool prejdi(int stav) {
    stav_ = stav;
    return false;
  }
  bool ohlas_chybu() {
    chyba_ = true;
    return true;
  }

  // Runs: after a step that stays in a state which only collects or skips, the following
  // characters of that state are taken straight from the read buffer, with the same effect
  // on the token and the counters as stepping through them one at a time. The character
  // that ends the run (or would not fit the token) is left for the ordinary step, and so is
  // everything when the buffer runs out; the transition table (krok) stays the whole truth.
  // The trace build prints no line per character, only per recorded token, so the runs
  // skip nothing it prints and both builds take them; a step that printed would have to
  // take its run only `if constexpr (!kTrace)`.
  bool sbirej(unsigned char tridy) {  // name characters or digits: never a newline
    const unsigned char* konec = e_ - p_ > kMaxLen - delka_ ? p_ + (kMaxLen - delka_) : e_;
    char* o = out + delka_;
    while (p_ < konec && (kTridy.t[*p_] & tridy)) *o++ = static_cast<char>(*p_++);
    delka_ = static_cast<int>(o - out);
    return false;
  }
  // A run in a state that every other character completes (a word, a variable name, the
  // digits of an exponent) completes the token as soon as the run ends inside the buffer.
  bool sbirej_akonci(unsigned char tridy, int typ) {
    const unsigned char* konec = e_ - p_ > kMaxLen - delka_ ? p_ + (kMaxLen - delka_) : e_;
    char* o = out + delka_;
    while (p_ < konec && (kTridy.t[*p_] & tridy)) *o++ = static_cast<char>(*p_++);
    delka_ = static_cast<int>(o - out);
    if (p_ == konec) return false;  // the buffer or the token is full: the ordinary steps
    cti_znak();
    return dokonci(typ);
  }
  // State 13 completes the token on the next character, whatever it is.
  bool dokonci_na_dalsim() {
    cti_znak();
    return dokonci();
  }
  bool sbirej_retezec() {
    for (;;) {
      const unsigned char* konec = e_ - p_ > kMaxLen - delka_ ? p_ + (kMaxLen - delka_) : e_;
      char* o = out + delka_;
      while (p_ < konec && neni_konec_retezce(*p_)) *o++ = static_cast<char>(*p_++);
      delka_ = static_cast<int>(o - out);
      if (p_ == konec || *p_ != '\n') return false;
      out[delka_++] = static_cast<char>(*p_++);
      novy_radek();
    }
  }
  bool preskoc_mezery() {
    while (p_ < e_) {
      if (*p_ == ' ' || *p_ == '\t') {
        ++p_;
      } else if (*p_ == '\n') {
        ++p_;
        novy_radek();
      } else {
        break;
      }
    }
    return false;
  }
  bool preskoc_radek() {  // a line comment, up to its newline
    p_ = konec_radku(p_, e_);
    return false;
  }
  bool preskoc_komentar() {  // a block comment, up to its next "]"
    while (p_ < e_ && *p_ != ']') {
      if (*p_++ == '\n') novy_radek();
    }
    return false;
  }

  Vstup& v_;
  const unsigned char* p_;
  const unsigned char* e_;
  std::int64_t radek_;
  std::int64_t zacatekRadku_;
  int stav_;
  int delka_;
  unsigned char znak_ = 0;  // the character read last
  int typ_ = 0;
  bool chyba_ = false;
};

// One step of the automaton on c in the current state, state by state; "sber" collects the
// character (giving the token a type and moving to a state), "dokonci" completes the token
// without it. A step that stays in a state of runs ends by taking the run that follows.
bool Automat::krok(unsigned char c) {
  switch (stav_) {
    case 0:  // between tokens
      delka_ = 0;
      switch (c) {
        case '\t':
        case '\n':
        case ' ': return preskoc_mezery();
        case '!':
        case '<':
        case '>': return sber(c, kOperator, 18);
        case '=': return sber(c, kPrirazeni, 18);
        case '"': return sber(c, kRetezec, 7) || sbirej_retezec();
        case '#': return prejdi(9) || preskoc_radek();
        case '$': return sber(c, 1);
        case ';': return sber(c, kStrednik, 13) || dokonci_na_dalsim();
        case '.': return sber(c, 22);
        case 'E':
        case 'e': return sber(c, 16);
        case '_': return sber(c, 3);
        default:
          if (jednoznakovy(c)) return sber(c, kOperator, 13) || dokonci_na_dalsim();
          if (cislice(c)) return sber(c, kCislo, 15) || sbirej(kCislice);
          if (pismeno(c)) return sber(c, 14) || sbirej_akonci(kJmenny, kSlovo);
          return ohlas_chybu();
      }
    case 1:  // after "$"
      if (pismeno(c)) return sber(c, 19) || sbirej_akonci(kJmenny, kPromenna);
      if (c == '_') return sber(c, 2);
      return ohlas_chybu();
    case 2:  // after "$_"
      if (jmenny(c)) return sber(c, 19) || sbirej_akonci(kJmenny, kPromenna);
      return ohlas_chybu();
    case 3:  // after a leading "_"
      if (jmenny(c)) return sber(c, 14) || sbirej_akonci(kJmenny, kSlovo);
      return ohlas_chybu();
    case 4:  // after digits and "."
      if (cislice(c)) return sber(c, 20) || sbirej(kCislice);
      return ohlas_chybu();
    case 5:  // after the "E" of an exponent
      if (c == '+' || c == '-') return sber(c, 6);
      if (cislice(c)) return sber(c, 21) || sbirej_akonci(kCislice, kCislo);
      return ohlas_chybu();
    case 6:  // after the exponent's sign
      if (cislice(c)) return sber(c, 21) || sbirej_akonci(kCislice, kCislo);
      return ohlas_chybu();
    case 7:  // inside a string
      if (c == '"') return sber(c, kRetezec, 13) || dokonci_na_dalsim();
      if (c == '\\') return sber(c, 8);
      return sber(c) || sbirej_retezec();
    case 8:  // after a backslash in a string
      return sber(c, 7) || sbirej_retezec();
    case 9:  // line comment
      if (c == '\n') return prejdi(0);
      return preskoc_radek();
    case 11:  // block comment
      if (c == ']') return prejdi(12);
      return preskoc_komentar();
    case 12:  // block comment after "]"
      if (c == '.') return prejdi(0);
      if (c == ']') return zustan();
      return prejdi(11) || preskoc_komentar();
    case 13:  // a one- or two-character token is complete
      return dokonci();
    case 14:  // word
      if (jmenny(c)) return sber(c) || sbirej_akonci(kJmenny, kSlovo);
      return dokonci(kSlovo);
    case 15:  // digits of a number
      if (cislice(c)) return sber(c, kCislo, 15) || sbirej(kCislice);
      if (c == '.') return sber(c, kCislo, 4);
      if (c == 'E') return sber(c, kCislo, 5);
      return dokonci();
    case 16:  // a word that began with "E" or "e"
      if (c == '+' || c == '-') return sber(c, kCislo, 6);
      if (cislice(c)) return sber(c, kSlovo, 17) || sbirej(kCislice);
      if (pismeno(c) || c == '_') return sber(c, kSlovo, 14) || sbirej_akonci(kJmenny, kSlovo);
      return dokonci(kSlovo);
    case 17:  // "E" or "e" followed by digits
      if (cislice(c)) return sber(c) || sbirej(kCislice);
      if (pismeno(c) || c == '_') return sber(c, 14) || sbirej_akonci(kJmenny, kSlovo);
      return dokonci(kSlovo);
    case 18:  // after "!", "<", ">" or "="
      if (c == '=') return sber(c, kOperator, 13) || dokonci_na_dalsim();
      return dokonci();
    case 19:  // variable name
      if (jmenny(c)) return sber(c) || sbirej_akonci(kJmenny, kPromenna);
      return dokonci(kPromenna);
    case 20:  // digits after the point
      if (cislice(c)) return sber(c) || sbirej(kCislice);
      if (c == 'E') return sber(c, 5);
      return dokonci(kCislo);
    case 21:  // digits of the exponent
      if (cislice(c)) return sber(c) || sbirej_akonci(kCislice, kCislo);
      return dokonci(kCislo);
    case 22:  // after a leading "."
      if (cislice(c)) return sber(c, 20) || sbirej(kCislice);
      if (c == '[') return prejdi(11) || preskoc_komentar();
      return dokonci(kTecka);
    default: return ohlas_chybu();
  }
}

// The token's characters were stored one by one a moment ago; reading them back wider than
// they were written would wait for the stores to retire, so short tokens are copied a byte
// at a time (the empty asm keeps the compiler from turning the loop into memcpy).
void kopiruj_token(int delka) {
  if (delka <= 16) {
    for (int i = 0; i < delka; ++i) {
      g.aktToken[i] = out[i];
      asm("");
    }
  } else {
    std::memcpy(g.aktToken, out, static_cast<std::size_t>(delka));
  }
  g.aktToken[delka] = '\0';
}

void zaznamenej(Seznam& s) { VlozPrvek(s, g.aktToken, "", g.typTokenu, g.zanoreni, 'z'); }

bool bila(unsigned char c) { return c == ' ' || c == '\t' || c == '\n'; }

// What kind of token the one pass takes from its first character.
enum : unsigned char {
  kZJiny,  // none: the steps take it
  kZStrednik,
  kZOperator,  // always one character
  kZSrovnani,  // "!", "<", ">", "=", alone or followed by "="
  kZRetezec,
  kZPromenna,
  kZCislo,
  kZSlovo,
  kZSlovoE,  // "E" or "e": a word unless a sign follows
};
constexpr auto kZacatky = [] {
  struct {
    unsigned char t[256];
  } k{};
  for (int c = 0; c < 256; ++c) {
    if (jednoznakovy(static_cast<unsigned char>(c))) k.t[c] = kZOperator;
    if (cislice(static_cast<unsigned char>(c))) k.t[c] = kZCislo;
    if (pismeno(static_cast<unsigned char>(c))) k.t[c] = kZSlovo;
  }
  for (unsigned char c : std::string_view("!<>=")) k.t[c] = kZSrovnani;
  k.t[static_cast<unsigned char>(';')] = kZStrednik;
  k.t[static_cast<unsigned char>('"')] = kZRetezec;
  k.t[static_cast<unsigned char>('$')] = kZPromenna;
  k.t[static_cast<unsigned char>('E')] = k.t[static_cast<unsigned char>('e')] = kZSlovoE;
  return k;
}();

// The blanks and line comments from the read position on, as states 0 and 9 would take
// them: the read position and the counters are brought up to date, and the first character
// of the next token returned, or null when the buffer ends first or a comment reaches its
// end (the steps take those).
const unsigned char* preskoc_bile(Vstup& v, const unsigned char* e) {
  const unsigned char* p = v.blok + v.pozice;
  const unsigned char* const zacatek = p;
  const unsigned char* zacatekRadku = nullptr;  // just after the last newline taken here
  std::int64_t radky = 0;
  for (; p < e; ++p) {
    if (*p == '\n') {
      ++radky;
      zacatekRadku = p + 1;
    } else if (*p == '#') {  // a line comment, up to the newline that ends it
      const unsigned char* q = konec_radku(p, e);
      if (q == e) break;
      p = q - 1;
    } else if (!bila(*p)) {
      break;
    }
  }
  v.pozice = static_cast<int>(p - v.blok);
  g.aktRadek += radky;
  g.aktSloupec = zacatekRadku != nullptr ? p - zacatekRadku : g.aktSloupec + (p - zacatek);
  return p == e || *p == '#' ? nullptr : p;
}

// Between tokens, most tokens are a run that the steps would only collect and then end on
// the character after it: an operator or ";", a word, a variable, a number, a string
// without escapes. When such a token and the character after it lie in the buffer and the
// token fits its 254 characters, it is taken here in one pass, with the effect the steps
// would have had: the same text, length and type in the state record, the character after
// it read (and counted) as the lookahead, the automaton still in state 0. Anything else, a
// token that reaches the end of the buffer included, is left untouched for the steps; the
// blanks and line comments before it are taken here, as states 0 and 9 would take them.
// Nothing here prints, so both builds take it. Kept apart from the steps so that the common
// case needs few registers.
bool naraz() {
  if (g.stav != 0) return false;
  Vstup& v = g.vstup;
  const unsigned char* const e = v.blok + v.vBloku;
  unsigned char c = g.vracenyZnak;  // a character in the slot was counted when it was read
  const unsigned char* r;           // the token's characters after its first
  if (c != 0 && !bila(c)) {
    r = v.blok + v.pozice;
  } else {
    g.vracenyZnak = 0;
    const unsigned char* p = preskoc_bile(v, e);
    if (p == nullptr) return false;
    c = *p;
    r = p + 1;
  }

  const unsigned char* t = r;  // where the token ends
  int typ;
  // Which text the parser tests it is: known here for all but words and the two-character
  // operators, which are looked up once the text is in place.
  constexpr Tok kVyhledej = static_cast<Tok>(0xFF);  // no Tok has this value
  Tok id = Tok::Jiny;
  switch (kZacatky.t[c]) {
    case kZStrednik:
      typ = kStrednik;
      id = Tok::Strednik;
      break;
    case kZOperator:
      typ = kOperator;
      id = detail::kJednoZnakove[c];
      break;
    case kZSrovnani:
      typ = c == '=' ? kPrirazeni : kOperator;
      id = detail::kJednoZnakove[c];
      if (t < e && *t == '=') {
        typ = kOperator;
        id = kVyhledej;
        ++t;
      }
      break;
    case kZRetezec:
      while (t < e && neni_konec_retezce(*t)) ++t;
      if (t == e || *t != '"') return false;
      ++t;
      typ = kRetezec;
      break;
    case kZPromenna:
      if (t == e || !pismeno(*t)) return false;
      while (t < e && jmenny(*t)) ++t;
      typ = kPromenna;
      break;
    case kZCislo: {
      // digits ["." digits] ["E" ["+" | "-"] digits]; a point or an E without the digits
      // it needs is an error, left for the steps to report
      const auto cislice_za = [&t, e] {
        if (t == e || !cislice(*t)) return false;
        while (t < e && cislice(*t)) ++t;
        return true;
      };
      cislice_za();
      if (t < e && *t == '.' && (++t, !cislice_za())) return false;
      if (t < e && *t == 'E') {
        ++t;
        if (t < e && (*t == '+' || *t == '-')) ++t;
        if (!cislice_za()) return false;
      }
      typ = kCislo;
      break;
    }
    case kZSlovoE:
      // "E" or "e" and a sign begin a number (or an error), left for the steps; a word
      // that begins with them is otherwise an ordinary word.
      if (t < e && (*t == '+' || *t == '-')) return false;
      [[fallthrough]];
    case kZSlovo:
      while (t < e && jmenny(*t)) ++t;
      typ = kSlovo;
      id = kVyhledej;
      break;
    default: return false;  // "_", ".", a block comment, an error: the steps
  }
  const int n = static_cast<int>(t - r) + 1;
  if (t == e || n > kMaxLen) return false;  // for the steps, from its first character

  char* kam = g.aktToken;
  kam[0] = static_cast<char>(c);
  // In fixed 16-byte moves (the last one overlapping), never writing past the text's end
  // unless 16 bytes after its start are still the field's; a library call here would cost
  // every token the registers saved around it. Only a short token at the buffer's very
  // end is copied a byte at a time.
  const std::size_t m = static_cast<std::size_t>(n - 1);  // the characters after the first
  if (m >= 16) {
    for (std::size_t i = 0; i + 16 < m; i += 16) std::memcpy(kam + 1 + i, r + i, 16);
    std::memcpy(kam + 1 + m - 16, r + m - 16, 16);
  } else if (e - r >= 16) {
    std::memcpy(kam + 1, r, 16);
  } else {
    for (std::size_t i = 0; i < m; ++i) {
      kam[1 + i] = static_cast<char>(r[i]);
      asm("");  // not a memcpy call either
    }
  }
  kam[n] = '\0';
  // No token taken here holds a newline; the character after it may be one.
  const int od = v.pozice;
  v.pozice = static_cast<int>(t + 1 - v.blok);
  if (*t == '\n') {
    ++g.aktRadek;
    g.aktSloupec = 0;
  } else {
    g.aktSloupec += v.pozice - od;
  }
  g.znak = g.vracenyZnak = *t;
  g.typTokenu = typ;
  g.delka = n;
  g.idTokenu = id == kVyhledej ? rozpoznej(kam, n) : id;
  return true;
}

// The steps of the automaton from wherever it stands to the end of the next token, which
// is left in the state record; false after a lexical error, reported here.
[[gnu::noinline]] bool po_krocich() {
  Automat a;
  while (!a.krok(a.cti_znak())) {
  }
  a.uloz();
  if (a.chyba()) {
    // The offending character is dropped; the current token stays as it was.
    g.lexChyba = 1;
    LexikalniChyba(g.aktRadek, g.aktSloupec);
    return false;
  }
  kopiruj_token(a.delka());
  g.vracenyZnak = a.znak();
  g.typTokenu = a.typ();
  g.idTokenu = rozpoznej(g.aktToken, g.delka);
  return true;
}

}  // namespace

void novy_vstup(common::Input& soubor) {
  g.soubor = &soubor;
  g.vstup.pozice = g.vstup.vBloku = 0;
  g.vstup.pred = 0;
  g.vstup.chyba = false;
}

void DalsiToken() {
  // After a lexical error the token stream is frozen; the first request for a further
  // token ends the run rather than let the parser spin on the same token.
  if (g.lexChyba) common::end_run(1);
  if (!naraz() && !po_krocich()) return;

  if (je("begin"_t)) ++g.zanoreni;
  if (je("end"_t)) --g.zanoreni;
  g.konecTokenu = 0;
  if (g.zapisVyrazu == 1) {
    zaznamenej(g.tokenyVyrazu);
    trace("XXXXXXX ", g.aktToken, "  XXXXXX");
  }
  if (g.zapisPodminky == 1) zaznamenej(g.tokenyPodminky);
}

void LexikalniChyba(std::int64_t radek, std::int64_t sloupec) {
  common::out::print("\nLexikalni chyba na radku ", radek, ", sloupec ", sloupec, " \n");
}

}  // namespace interp::inline INTERP_BUILD
