#include "lexer.hpp"

#include <cstdio>
#include <cstring>

#include "state.hpp"
#include "trace.hpp"

namespace interp {
namespace {

char out[kText];  // the characters of the token being read

// Character classes, one table lookup per character.
enum : unsigned char { kPismeno = 1, kCislice = 2, kPodtrzitko = 4, kJmenny = 7 };
constexpr auto kTridy = [] {
  struct {
    unsigned char t[256];
  } k{};
  for (int c = 'a'; c <= 'z'; ++c) k.t[c] = kPismeno;
  for (int c = 'A'; c <= 'Z'; ++c) k.t[c] = kPismeno;
  for (int c = '0'; c <= '9'; ++c) k.t[c] = kCislice;
  k.t['_'] = kPodtrzitko;
  return k;
}();
inline bool Pismeno(unsigned char c) { return kTridy.t[c] & kPismeno; }
inline bool Cislice(unsigned char c) { return kTridy.t[c] & kCislice; }
inline bool Jmenny(unsigned char c) { return kTridy.t[c] != 0; }
inline bool NeniKonecRetezce(unsigned char c) { return c != '"' && c != '\\' && c != '\n'; }

[[noreturn]] void KonecSouboru() {
  vystup::put("Konec souboru.\n");
  if constexpr (kTrace) {
    vystup::put("Obsah seznamu: ");
    VypisPozpatku(g.OBSAH_PROM);
  }
  vystup::konec(1);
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
  unsigned char Znak() {
    if (g.vracenyZnak != 0) {
      znak_ = g.vracenyZnak;
      g.vracenyZnak = 0;
      return znak_;
    }
    if (p_ == e_) Dopln();
    znak_ = *p_++;
    if (znak_ == '\n') NovyRadek();
    return znak_;
  }

  // Brings the state record up to date: the counters, the automaton, the read position.
  void Uloz() {
    g.znak = znak_;
    g.stav = stav_;
    g.delka = delka_;
    g.aktRadek = radek_;
    g.aktSloupec = Pozice() - zacatekRadku_;
    v_.pozice = static_cast<int>(p_ - v_.blok);
  }

  // The step of the automaton on c; true when the token is complete or an error raised.
  bool Krok(unsigned char c);

  unsigned char znak() const { return znak_; }
  int delka() const { return delka_; }
  int typ() const { return typ_; }
  bool chyba() const { return chyba_; }

 private:
  std::int64_t Pozice() const { return v_.pred + (p_ - v_.blok); }
  void NovyRadek() {
    ++radek_;
    zacatekRadku_ = Pozice();
  }
  void Dopln() {
    v_.pred += v_.vBloku;
    v_.vBloku = static_cast<int>(std::fread(v_.blok, 1, sizeof v_.blok, g.soubor));
    v_.pozice = 0;
    p_ = v_.blok;
    e_ = v_.blok + v_.vBloku;
    if (v_.vBloku == 0) KonecSouboru();
  }

  // The step's actions. Collecting a character that does not fit the token's 254 is a
  // lexical error at that character.
  bool Sber(unsigned char c) {
    if (delka_ >= kMaxLen) return Chyba();
    out[delka_++] = static_cast<char>(c);
    return false;
  }
  bool Sber(unsigned char c, int stav) {
    stav_ = stav;
    return Sber(c);
  }
  bool Sber(unsigned char c, int typ, int stav) {
    typ_ = typ;
    return Sber(c, stav);
  }
  bool Dokonci() {
    stav_ = 0;
    return true;
  }
  bool Dokonci(int typ) {
    typ_ = typ;
    return Dokonci();
  }
  bool Zustan() { return false; }
  bool Prejdi(int stav) {
    stav_ = stav;
    return false;
  }
  bool Chyba() {
    chyba_ = true;
    return true;
  }

  // Runs: after a step that stays in a state which only collects or skips, the following
  // characters of that state are taken straight from the read buffer, with the same effect
  // on the token and the counters as stepping through them one at a time. The character
  // that ends the run (or would not fit the token) is left for the ordinary step, and so is
  // everything when the buffer runs out; the transition table (Krok) stays the whole truth.
  // The trace build prints no line per character, only per recorded token, so the runs
  // skip nothing it prints and both builds take them; a step that printed would have to
  // take its run only `if constexpr (!kTrace)`.
  bool Sbirej(unsigned char tridy) {  // name characters or digits: never a newline
    const unsigned char* konec = e_ - p_ > kMaxLen - delka_ ? p_ + (kMaxLen - delka_) : e_;
    char* o = out + delka_;
    while (p_ < konec && (kTridy.t[*p_] & tridy)) *o++ = static_cast<char>(*p_++);
    delka_ = static_cast<int>(o - out);
    return false;
  }
  // A run in a state that every other character completes (a word, a variable name, the
  // digits of an exponent) completes the token as soon as the run ends inside the buffer.
  bool SbirejAKonci(unsigned char tridy, int typ) {
    const unsigned char* konec = e_ - p_ > kMaxLen - delka_ ? p_ + (kMaxLen - delka_) : e_;
    char* o = out + delka_;
    while (p_ < konec && (kTridy.t[*p_] & tridy)) *o++ = static_cast<char>(*p_++);
    delka_ = static_cast<int>(o - out);
    if (p_ == konec) return false;  // the buffer or the token is full: the ordinary steps
    Znak();
    return Dokonci(typ);
  }
  // State 13 completes the token on the next character, whatever it is.
  bool DokonciNaDalsim() {
    Znak();
    return Dokonci();
  }
  bool SbirejRetezec() {
    for (;;) {
      const unsigned char* konec = e_ - p_ > kMaxLen - delka_ ? p_ + (kMaxLen - delka_) : e_;
      char* o = out + delka_;
      while (p_ < konec && NeniKonecRetezce(*p_)) *o++ = static_cast<char>(*p_++);
      delka_ = static_cast<int>(o - out);
      if (p_ == konec || *p_ != '\n') return false;
      out[delka_++] = static_cast<char>(*p_++);
      NovyRadek();
    }
  }
  bool PreskocMezery() {
    while (p_ < e_) {
      if (*p_ == ' ' || *p_ == '\t') {
        ++p_;
      } else if (*p_ == '\n') {
        ++p_;
        NovyRadek();
      } else {
        break;
      }
    }
    return false;
  }
  bool PreskocRadek() {  // a line comment, up to its newline
    auto* q = static_cast<const unsigned char*>(std::memchr(p_, '\n', e_ - p_));
    p_ = q != nullptr ? q : e_;
    return false;
  }
  bool PreskocKomentar() {  // a block comment, up to its next "]"
    while (p_ < e_ && *p_ != ']') {
      if (*p_++ == '\n') NovyRadek();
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

// One step of the automaton on c in the current state, state by state; "Sber" collects the
// character (giving the token a type and moving to a state), "Dokonci" completes the token
// without it. A step that stays in a state of runs ends by taking the run that follows.
bool Automat::Krok(unsigned char c) {
  switch (stav_) {
    case 0:  // between tokens
      delka_ = 0;
      switch (c) {
        case '\t':
        case '\n':
        case ' ': return PreskocMezery();
        case '!':
        case '<':
        case '>': return Sber(c, kOperator, 18);
        case '=': return Sber(c, kPrirazeni, 18);
        case '"': return Sber(c, kRetezec, 7) || SbirejRetezec();
        case '#': return Prejdi(9) || PreskocRadek();
        case '$': return Sber(c, 1);
        case '%':
        case '&':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case '-':
        case '/':
        case '{':
        case '|':
        case '}': return Sber(c, kOperator, 13) || DokonciNaDalsim();
        case ';': return Sber(c, kStrednik, 13) || DokonciNaDalsim();
        case '.': return Sber(c, 22);
        case 'E':
        case 'e': return Sber(c, 16);
        case '_': return Sber(c, 3);
        default:
          if (Cislice(c)) return Sber(c, kCislo, 15) || Sbirej(kCislice);
          if (Pismeno(c)) return Sber(c, 14) || SbirejAKonci(kJmenny, kSlovo);
          return Chyba();
      }
    case 1:  // after "$"
      if (Pismeno(c)) return Sber(c, 19) || SbirejAKonci(kJmenny, kPromenna);
      if (c == '_') return Sber(c, 2);
      return Chyba();
    case 2:  // after "$_"
      if (Jmenny(c)) return Sber(c, 19) || SbirejAKonci(kJmenny, kPromenna);
      return Chyba();
    case 3:  // after a leading "_"
      if (Jmenny(c)) return Sber(c, 14) || SbirejAKonci(kJmenny, kSlovo);
      return Chyba();
    case 4:  // after digits and "."
      if (Cislice(c)) return Sber(c, 20) || Sbirej(kCislice);
      return Chyba();
    case 5:  // after the "E" of an exponent
      if (c == '+' || c == '-') return Sber(c, 6);
      if (Cislice(c)) return Sber(c, 21) || SbirejAKonci(kCislice, kCislo);
      return Chyba();
    case 6:  // after the exponent's sign
      if (Cislice(c)) return Sber(c, 21) || SbirejAKonci(kCislice, kCislo);
      return Chyba();
    case 7:  // inside a string
      if (c == '"') return Sber(c, kRetezec, 13) || DokonciNaDalsim();
      if (c == '\\') return Sber(c, 8);
      return Sber(c) || SbirejRetezec();
    case 8:  // after a backslash in a string
      return Sber(c, 7) || SbirejRetezec();
    case 9:  // line comment
      if (c == '\n') return Prejdi(0);
      return PreskocRadek();
    case 11:  // block comment
      if (c == ']') return Prejdi(12);
      return PreskocKomentar();
    case 12:  // block comment after "]"
      if (c == '.') return Prejdi(0);
      if (c == ']') return Zustan();
      return Prejdi(11) || PreskocKomentar();
    case 13:  // a one- or two-character token is complete
      return Dokonci();
    case 14:  // word
      if (Jmenny(c)) return Sber(c) || SbirejAKonci(kJmenny, kSlovo);
      return Dokonci(kSlovo);
    case 15:  // digits of a number
      if (Cislice(c)) return Sber(c, kCislo, 15) || Sbirej(kCislice);
      if (c == '.') return Sber(c, kCislo, 4);
      if (c == 'E') return Sber(c, kCislo, 5);
      return Dokonci();
    case 16:  // a word that began with "E" or "e"
      if (c == '+' || c == '-') return Sber(c, kCislo, 6);
      if (Cislice(c)) return Sber(c, kSlovo, 17) || Sbirej(kCislice);
      if (Pismeno(c) || c == '_') return Sber(c, kSlovo, 14) || SbirejAKonci(kJmenny, kSlovo);
      return Dokonci(kSlovo);
    case 17:  // "E" or "e" followed by digits
      if (Cislice(c)) return Sber(c) || Sbirej(kCislice);
      if (Pismeno(c) || c == '_') return Sber(c, 14) || SbirejAKonci(kJmenny, kSlovo);
      return Dokonci(kSlovo);
    case 18:  // after "!", "<", ">" or "="
      if (c == '=') return Sber(c, kOperator, 13) || DokonciNaDalsim();
      return Dokonci();
    case 19:  // variable name
      if (Jmenny(c)) return Sber(c) || SbirejAKonci(kJmenny, kPromenna);
      return Dokonci(kPromenna);
    case 20:  // digits after the point
      if (Cislice(c)) return Sber(c) || Sbirej(kCislice);
      if (c == 'E') return Sber(c, 5);
      return Dokonci(kCislo);
    case 21:  // digits of the exponent
      if (Cislice(c)) return Sber(c) || SbirejAKonci(kCislice, kCislo);
      return Dokonci(kCislo);
    case 22:  // after a leading "."
      if (Cislice(c)) return Sber(c, 20) || Sbirej(kCislice);
      if (c == '[') return Prejdi(11) || PreskocKomentar();
      return Dokonci(kTecka);
    default: return Chyba();
  }
}

// The token's characters were stored one by one a moment ago; reading them back wider than
// they were written would wait for the stores to retire, so short tokens are copied a byte
// at a time (the empty asm keeps the compiler from turning the loop into memcpy).
void KopirujToken(int delka) {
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

void Zaznamenej(Seznam& s) { VlozPrvek(s, g.aktToken, "", g.typTokenu, g.zanoreni, 'z'); }

}  // namespace

void NovyVstup(std::FILE* soubor) {
  // The lexer's own block is the only buffer; one inside stdio would copy every byte again.
  std::setvbuf(soubor, nullptr, _IONBF, 0);
  g.soubor = soubor;
  g.vstup.pozice = g.vstup.vBloku = 0;
  g.vstup.pred = 0;
}

void DalsiToken() {
  // After a lexical error the token stream is frozen; the first request for a further
  // token ends the run rather than let the parser spin on the same token.
  if (g.lexChyba) vystup::konec(1);
  Automat a;
  while (!a.Krok(a.Znak())) {
  }
  a.Uloz();
  if (a.chyba()) {
    // The offending character is dropped; the current token stays as it was.
    g.lexChyba = 1;
    LexikalniChyba(g.aktRadek, g.aktSloupec);
    return;
  }

  g.vracenyZnak = a.znak();
  g.typTokenu = a.typ();
  KopirujToken(a.delka());
  g.idTokenu = Rozpoznej(g.aktToken, a.delka());
  if (Je("begin"_t)) ++g.zanoreni;
  if (Je("end"_t)) --g.zanoreni;
  g.konecTokenu = 0;
  if (g.zapisVyrazu == 1) {
    Zaznamenej(g.tokenyVyrazu);
    trace("XXXXXXX ", g.aktToken, "  XXXXXX");
  }
  if (g.zapisPodminky == 1) Zaznamenej(g.tokenyPodminky);
}

void LexikalniChyba(std::int64_t radek, std::int64_t sloupec) {
  vystup::print("\nLexikalni chyba na radku ", radek, ", sloupec ", sloupec, " \n");
}

}  // namespace interp
