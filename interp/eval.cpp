#include "eval.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/known_texts.h"
#include "common/text.h"
#include "events.h"
#include "lexer.h"
#include "state.h"
#include "store.h"
#include "trace.h"

namespace interp::inline INTERP_BUILD {
namespace {

char vysledekVypoctu[kText];

// The operators that take two operands. Most texts tested are operands, which no operator
// starts like, so the first character answers for them.
constexpr common::KnownTexts<12> kDvojclenne{std::array<std::string_view, 12>{
    "+", "-", "*", "==", "!=", ">", "<", ">=", "<=", "|", "&", "/"}};

bool dvojclenny(const char* op) { return kDvojclenne.contains(op); }

long long Cela(const char* text) { return std::strtoll(text, nullptr, 10); }

void pravda(bool b, char (&vysl)[kText]) { kopiruj_text(vysl, b ? "1" : "0"); }

// The "%f" text of an arithmetic result. A text that would not fit a value field ends the
// run: a cut number would be a wrong one.
void cislo(double v, char (&vysl)[kText]) {
  if (std::isnan(v)) {
    kopiruj_text(vysl, "nan");
    return;
  }
  char text[512];
  int n;
  if (v == std::trunc(v) && std::fabs(v) < 1e18) {
    // A whole number's "%f" is its digits and six zeros, the sign of -0 included; the
    // library's conversion of the general case costs ten times as much.
    char* q = text;
    if (std::signbit(v)) *q++ = '-';
    q = std::to_chars(q, text + 32, static_cast<long long>(std::fabs(v))).ptr;
    std::memcpy(q, ".000000", 8);
    n = static_cast<int>(q - text) + 7;
  } else {
    n = std::snprintf(text, sizeof text, "%f", v);
  }
  if (n < 0 || n > kMaxLen) {
    common::out::put("Vysledek je prilis dlouhy.\n");
    if constexpr (kEvents) udalosti::zprava("too-long");
    common::end_run(1);
  }
  kopiruj_text(vysl, text);
}

void vrchol(Seznam& zasobnik, char (&kam)[kText]) {
  kopiruj_text(kam, CtiPrvek(zasobnik, 'z'));
  OdeberPrvek(zasobnik, 'z');
}

}  // namespace

// Read exactly as the C library reads it (the program never leaves the C locale), so results
// written as "inf" or "nan" read back as what they are.
double realna(const char* text) { return std::strtod(text, nullptr); }

void ProvedOperaci(const char* a, const char* op, const char* b, char (&vysl)[kText]) {
  const double x = realna(a), y = realna(b);
  switch (op[0]) {
    case '+': return cislo(x + y, vysl);
    case '-': return cislo(x - y, vysl);
    case '*': return cislo(x * y, vysl);
    case '/': return cislo(x / y, vysl);
    case '&': return pravda(x != 0 && y != 0, vysl);
    case '|': return pravda(x != 0 || y != 0, vysl);
    case '<': return pravda(op[1] == '=' ? x <= y : x < y, vysl);
    case '>': return pravda(op[1] == '=' ? x >= y : x > y, vysl);
    case '!': return pravda(op[1] == '=' ? x != y : y == 0, vysl);
    case '=':
      // Numbers are compared as numbers only when both start with a non-zero whole
      // number; anything else is compared as text.
      if (Cela(a) != 0 && Cela(b) != 0) return pravda(x == y, vysl);
      return pravda(common::same(a, b), vysl);
    default: vysl[0] = '\0';
  }
}

const char* VypoctiPostfix(Seznam& postfix) {
  if constexpr (kTrace) {
    common::out::put("Pred initem - obsah:\n");
    VypisSeznam(postfix);
  }
  if constexpr (kEvents) udalosti::vyhodnoceni(postfix);
  Seznam zasobnicek;
  InicializujSeznam(zasobnicek);
  char operand1[kText], operand2[kText], vysl[kText];

  while (JePrazdny(postfix) != 1) {
    trace("jsem v cyklu\n");
    // The text stays in its node until the node is removed, at the end of the step.
    const char* aktPrvek = CtiPrvek(postfix, 'k');
    const int typ = CtiTyp(postfix, 'k');
    trace("Fce VypoctiPostfix aktPrvek:", aktPrvek, ", typ - ", typ, "\n");
    if (common::same(aktPrvek, "!")) {
      if constexpr (kEvents) udalosti::prvek(aktPrvek, typ);
      vrchol(zasobnicek, operand1);
      trace("op1 prirazen po delete - ", operand1, "\n");
      if constexpr (kEvents) udalosti::odebrano(1, operand1, JePrazdny(zasobnicek) == 1);
      ProvedOperaci("", "!", operand1, vysl);
      trace("Vysledek: ", vysl, "\n");
      if constexpr (kEvents) udalosti::operace("", "!", operand1, vysl);
      VlozPrvek(zasobnicek, vysl, "", 0, -1, 'z');
      trace("Vlozeno\n");
      if constexpr (kEvents) udalosti::vlozeno(vysl, true);
    } else if (dvojclenny(aktPrvek)) {
      if constexpr (kEvents) udalosti::prvek(aktPrvek, typ);
      vrchol(zasobnicek, operand1);
      trace("op1 prirazen po delete - ", operand1, "\n");
      if constexpr (kEvents) udalosti::odebrano(1, operand1, JePrazdny(zasobnicek) == 1);
      vrchol(zasobnicek, operand2);
      if (JePrazdny(zasobnicek) == 1) trace("Zasobnicek je emty.\n");
      trace("op2 prirazen po delete - ", operand2, "\n");
      if constexpr (kEvents) udalosti::odebrano(2, operand2, JePrazdny(zasobnicek) == 1);
      ProvedOperaci(operand2, aktPrvek, operand1, vysl);
      trace("Vysledek: ", vysl, "\n");
      if constexpr (kEvents) udalosti::operace(operand2, aktPrvek, operand1, vysl);
      VlozPrvek(zasobnicek, vysl, "", 0, -1, 'z');
      trace("Vlozeno\n");
      if constexpr (kEvents) udalosti::vlozeno(vysl, true);
    } else {
      // The element is told after its trace lines: a variable's after the line that says it
      // is looked up.
      if constexpr (kEvents)
        if (typ != kPromenna) udalosti::prvek(aktPrvek, typ);
      if (typ == kPromenna) {
        trace("Poznavam promennou ve fci vypoctiPostfix!!!!!!!!\n");
        if constexpr (kEvents) udalosti::prvek(aktPrvek, typ);
        POZNEJ_HODNOTU(aktPrvek, g.zanoreni);
        aktPrvek = g.poznanaHodnota;
      }
      VlozPrvek(zasobnicek, aktPrvek, "", 0, -1, 'z');
      if constexpr (kEvents) udalosti::vlozeno(aktPrvek, false);
    }
    if constexpr (kTrace) VypisSeznam(zasobnicek);
    if constexpr (kEvents) udalosti::pruchod(zasobnicek);
    OdeberPrvek(postfix, 'k');
  }
  trace("Skoncil cyklus\n");
  if constexpr (kEvents) udalosti::vyhodnoceno(CtiPrvek(zasobnicek, 'z'));

  kopiruj_text(vysledekVypoctu, CtiPrvek(zasobnicek, 'z'));
  while (JePrazdny(zasobnicek) != 1) OdeberPrvek(zasobnicek, 'z');
  return vysledekVypoctu;
}

}  // namespace interp::inline INTERP_BUILD
