#include "lexer.hpp"

#include <cstdio>
#include <cstring>

#include "state.hpp"
#include "trace.hpp"

namespace interp {
namespace {

// The program file is read in blocks; DalsiZnak hands it out a character at a time.
constexpr int kBlok = 1 << 16;
unsigned char blok[kBlok];
int vBloku = 0;
int pozice = 0;

char out[kText];  // the characters of the token being read
int typ;          // its type code

bool Pismeno(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Cislice(unsigned char c) { return c >= '0' && c <= '9'; }
bool Jmenny(unsigned char c) { return Pismeno(c) || Cislice(c) || c == '_'; }

[[noreturn]] void KonecSouboru() {
  common::out::put("Konec souboru.\n");
  if constexpr (kTrace) {
    common::out::put("Obsah seznamu: ");
    VypisPozpatku(g.OBSAH_PROM);
  }
  common::end_run(1);
}

void Chyba() {
  g.lexChyba = 1;
  LexikalniChyba(g.aktRadek, g.aktSloupec);
}

// Stores the current character in the token; a token that would outgrow its 254
// characters is a lexical error at the character that does not fit.
void Sber() {
  if (g.delka >= kMaxLen) {
    Chyba();
    return;
  }
  out[g.delka++] = static_cast<char>(g.znak);
}

void Sber(int novyStav) {
  Sber();
  g.stav = novyStav;
}

void Sber(int novyTyp, int novyStav) {
  Sber();
  typ = novyTyp;
  g.stav = novyStav;
}

void Dokonci() {
  g.konecTokenu = 1;
  g.stav = 0;
}

void Dokonci(int novyTyp) {
  typ = novyTyp;
  Dokonci();
}

// One step of the automaton on g.znak in state g.stav.
void Krok() {
  const unsigned char c = g.znak;
  switch (g.stav) {
    case 0:  // between tokens
      g.delka = 0;
      switch (c) {
        case '\t':
        case '\n':
        case ' ': return;
        case '!':
        case '<':
        case '>': return Sber(kOperator, 18);
        case '=': return Sber(kPrirazeni, 18);
        case '"': return Sber(kRetezec, 7);
        case '#': g.stav = 9; return;
        case '$': return Sber(1);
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
        case '}': return Sber(kOperator, 13);
        case ';': return Sber(kStrednik, 13);
        case '.': return Sber(22);
        case 'E':
        case 'e': return Sber(16);
        case '_': return Sber(3);
        default:
          if (Cislice(c)) return Sber(kCislo, 15);
          if (Pismeno(c)) return Sber(14);
          return Chyba();
      }
    case 1:  // after "$"
      if (Pismeno(c)) return Sber(19);
      if (c == '_') return Sber(2);
      return Chyba();
    case 2:  // after "$_"
      if (Jmenny(c)) return Sber(19);
      return Chyba();
    case 3:  // after a leading "_"
      if (Jmenny(c)) return Sber(14);
      return Chyba();
    case 4:  // after digits and "."
      if (Cislice(c)) return Sber(20);
      return Chyba();
    case 5:  // after the "E" of an exponent
      if (c == '+' || c == '-') return Sber(6);
      if (Cislice(c)) return Sber(21);
      return Chyba();
    case 6:  // after the exponent's sign
      if (Cislice(c)) return Sber(21);
      return Chyba();
    case 7:  // inside a string
      if (c == '"') return Sber(kRetezec, 13);
      if (c == '\\') return Sber(8);
      return Sber();
    case 8:  // after a backslash in a string
      return Sber(7);
    case 9:  // line comment
      if (c == '\n') g.stav = 0;
      return;
    case 11:  // block comment
      if (c == ']') g.stav = 12;
      return;
    case 12:  // block comment after "]"
      if (c == '.')
        g.stav = 0;
      else if (c != ']')
        g.stav = 11;
      return;
    case 13:  // a one- or two-character token is complete
      return Dokonci();
    case 14:  // word
      if (Jmenny(c)) return Sber();
      return Dokonci(kSlovo);
    case 15:  // digits of a number
      if (Cislice(c)) return Sber(kCislo, 15);
      if (c == '.') return Sber(kCislo, 4);
      if (c == 'E') return Sber(kCislo, 5);
      return Dokonci();
    case 16:  // a word that began with "E" or "e"
      if (c == '+' || c == '-') return Sber(kCislo, 6);
      if (Cislice(c)) return Sber(kSlovo, 17);
      if (Pismeno(c) || c == '_') return Sber(kSlovo, 14);
      return Dokonci(kSlovo);
    case 17:  // "E" or "e" followed by digits
      if (Cislice(c)) return Sber();
      if (Pismeno(c) || c == '_') return Sber(14);
      return Dokonci(kSlovo);
    case 18:  // after "!", "<", ">" or "="
      if (c == '=') return Sber(kOperator, 13);
      return Dokonci();
    case 19:  // variable name
      if (Jmenny(c)) return Sber();
      return Dokonci(kPromenna);
    case 20:  // digits after the point
      if (Cislice(c)) return Sber();
      if (c == 'E') return Sber(5);
      return Dokonci(kCislo);
    case 21:  // digits of the exponent
      if (Cislice(c)) return Sber();
      return Dokonci(kCislo);
    case 22:  // after a leading "."
      if (Cislice(c)) return Sber(20);
      if (c == '[') {
        g.stav = 11;
        return;
      }
      return Dokonci(kTecka);
    default: return Chyba();
  }
}

// The character reader: the next character, from the push-back slot if it holds one.
unsigned char DalsiZnak() {
  if (g.vracenyZnak != 0) {
    unsigned char c = g.vracenyZnak;
    g.vracenyZnak = 0;
    return c;
  }
  if (pozice == vBloku) {
    vBloku = static_cast<int>(common::read(*g.soubor, blok, kBlok, nullptr));
    pozice = 0;
    if (vBloku == 0) KonecSouboru();
  }
  unsigned char c = blok[pozice++];
  if (c == '\n') {
    ++g.aktRadek;
    g.aktSloupec = 0;
  } else {
    ++g.aktSloupec;
  }
  return c;
}

// Takes from the read buffer the longest run of characters on which the current state
// only skips or collects and stays where it is (white space, comment text, the body of a
// string, name characters, digits), with the same effect on the counters and the token as
// stepping through them one at a time. The character that ends the run is left for the
// ordinary step. This is what makes long inputs cheap.
void Prebeh() {
  if (g.vracenyZnak != 0) return;
  const unsigned char* p = blok + pozice;
  const unsigned char* const konec = blok + vBloku;
  const unsigned char* const zacatek = p;
  int radky = 0;
  const unsigned char* zacatekRadku = nullptr;  // just after the run's last newline
  auto NovyRadek = [&](const unsigned char* z) {
    ++radky;
    zacatekRadku = z + 1;
  };
  int volno = kMaxLen - g.delka;  // characters the token can still take
  auto Sbirej = [&](auto patri) {
    while (p < konec && volno > 0 && patri(*p)) {
      if (*p == '\n') NovyRadek(p);
      out[g.delka++] = static_cast<char>(*p++);
      --volno;
    }
  };
  switch (g.stav) {
    case 0:
      while (p < konec && (*p == ' ' || *p == '\t' || *p == '\n')) {
        if (*p == '\n') NovyRadek(p);
        ++p;
      }
      if (p != zacatek) g.delka = 0;
      break;
    case 9:
      while (p < konec && *p != '\n') ++p;
      break;
    case 11:
      while (p < konec && *p != ']') {
        if (*p == '\n') NovyRadek(p);
        ++p;
      }
      break;
    case 7: Sbirej([](unsigned char c) { return c != '"' && c != '\\'; }); break;
    case 14:
    case 19: Sbirej(Jmenny); break;
    case 15:
    case 17:
    case 20:
    case 21: Sbirej(Cislice); break;
    default: return;
  }
  if (p == zacatek) return;
  g.znak = p[-1];
  pozice = static_cast<int>(p - blok);
  if (radky > 0) {
    g.aktRadek += radky;
    g.aktSloupec = static_cast<int>(p - zacatekRadku);
  } else {
    g.aktSloupec += static_cast<int>(p - zacatek);
  }
}

void Zaznamenej(Seznam& s) { VlozPrvek(s, g.aktToken, "", g.typTokenu, g.zanoreni, 'z'); }

}  // namespace

void NovyVstup(common::Input& soubor) {
  g.soubor = &soubor;
  vBloku = pozice = 0;
}

void DalsiToken() {
  // After a lexical error the token stream is frozen; the first request for a further
  // token ends the run rather than let the parser spin on the same token.
  if (g.lexChyba) common::end_run(1);
  typ = 0;
  while (!g.lexChyba && !g.konecTokenu) {
    Prebeh();
    g.znak = DalsiZnak();
    Krok();
  }
  if (g.lexChyba) return;

  g.vracenyZnak = g.znak;
  g.typTokenu = typ;
  std::memcpy(g.aktToken, out, g.delka);
  g.aktToken[g.delka] = '\0';
  g.idTokenu = Rozpoznej(g.aktToken, g.delka);
  if (Je("begin"_t)) ++g.zanoreni;
  if (Je("end"_t)) --g.zanoreni;
  g.konecTokenu = 0;
  if (g.zapisVyrazu == 1) {
    Zaznamenej(g.tokenyVyrazu);
    trace("XXXXXXX ", g.aktToken, "  XXXXXX");
  }
  if (g.zapisPodminky == 1) Zaznamenej(g.tokenyPodminky);
}

void LexikalniChyba(int radek, int sloupec) {
  common::out::print("\nLexikalni chyba na radku ", radek, ", sloupec ", sloupec, " \n");
}

}  // namespace interp
