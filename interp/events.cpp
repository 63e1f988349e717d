// The interpreter's events, built into tamburk_events_core and pelvo_events_core only.
#include "events.h"

#include <exception>
#include <string>

#include "common/events.h"
#include "lexer.h"
#include "run.h"
#include "state.h"

namespace interp::inline INTERP_BUILD {

Sledovani sled;

namespace {

using common::events::Event;
using S = StavAutomatu;

// The states listed for one token; a longer token says so with "states_cut".
constexpr std::size_t kStavu = 256;

// Between tokens: blanks and comments, whose characters belong to no token.
bool mezi(S s) {
  return s == S::Mezi || s == S::Komentar || s == S::BlokovyKomentar || s == S::KomentarZavorka;
}

// The offset of the character read last: a character read again from the push-back slot is
// the one the input gave last.
std::int64_t posledni_znak() { return g.vstup.offset() - 1; }

using udalosti::Pravidlo;
constexpr Pravidlo kPravidla[] = {
    {"S", "program -> B"},
    {"B", "B -> \"begin\" C \"end\""},
    {"C", "C -> P \";\" C | P | empty"},
    {"P", "P -> P1 | P2 | P3 | N | I | J | D | V | empty"},
    {"P1", "P1 -> $var \"=\" L"},
    {"P2", "P2 -> \"while\" L \"do\" B \"done\""},
    {"P3", "P3 -> \"if\" L \"then\" B [\"else\" B] \"endif\""},
    {"z1", "z1 -> \"else\" B | empty"},
    {"I", "I -> \"read\" \"(\" $var \")\""},
    {"J", "J -> \"write\" \"(\" $var \")\""},
    {"D", "D -> \"procedura\" \"identifikator\" \"(\" D1 \")\" B"},
    {"D1", "D1 -> D2 | empty"},
    {"D2", "D2 -> $var D3"},
    {"D3", "D3 -> \",\" D2 | empty"},
    {"N", "N -> \"return\" L"},
    {"L", "L -> A_ L_"},
    {"L_", "L_ -> L1 L_ | empty"},
    {"L1", "L1 -> (\"&\" | \"|\") A_"},
    {"A_", "A_ -> B_ | \"!\" B_"},
    {"B_", "B_ -> A X1"},
    {"X1", "X1 -> O A | empty"},
    {"O", "O -> \"<\" | \">\" | \"<=\" | \">=\" | \"!=\" | \"==\""},
    {"A", "A -> T U"},
    {"U", "U -> A1 U | empty"},
    {"A1", "A1 -> (\"+\" | \"-\") T"},
    {"T", "T -> R X"},
    {"X", "X -> T1 X | empty"},
    {"T1", "T1 -> (\"*\" | \"/\") R"},
    {"R", "R -> F Y"},
    {"Y", "Y -> \".\" F Y | empty"},
    {"F", "F -> \"(\" L \")\" | number | variable | string | V"},
    {"V", "V -> word \"(\" W \")\""},
    {"W", "W -> S_ | empty"},
    {"S_", "S_ -> L S1"},
    {"S1", "S1 -> \",\" S_ | empty"},
};

const char* pravidlo(const char* rutina) {
  for (const Pravidlo& p : kPravidla)
    if (std::string_view(p.rutina) == rutina) return p.pravidlo;
  return "";
}

// The statement P dispatches the current token to, by its dispatch table.
const char* druh_prikazu() {
  switch (g.idTokenu) {
    case ";"_t:
    case "endif"_t:
    case "else"_t: return "empty";
    case "while"_t: return "loop";
    case "if"_t: return "conditional";
    case "return"_t: return "return";
    case "read"_t: return "read";
    case "write"_t: return "write";
    case "procedura"_t: return "definition";
    default: break;
  }
  if (g.typTokenu == kPromenna) return "assignment";
  if (g.typTokenu == kSlovo) return "call";
  return "none";
}

// A list's entries as a listing prints them (name, value, scope), from first to last.
void polozky(Event& e, const Prvek* p, bool pozpatku) {
  std::vector<const Prvek*> v;
  for (; p != nullptr; p = pozpatku ? p->predchozi : p->dalsi) v.push_back(p);
  e.open("names");
  for (const Prvek* q : v) e.item(q->nazev);
  e.close().open("values");
  for (const Prvek* q : v) e.item(q->hodnota);
  e.close().open("scopes");
  for (const Prvek* q : v) e.item(static_cast<long long>(q->scope));
  e.close().open("types");
  for (const Prvek* q : v) e.item(static_cast<long long>(q->typ));
  e.close();
}

// A stack from its top, or a postfix list in postfix order, as texts.
void texty(Event& e, const char* key, const Prvek* p, bool pozpatku) {
  e.open(key);
  for (; p != nullptr; p = pozpatku ? p->predchozi : p->dalsi) e.item(p->nazev);
  e.close();
}

}  // namespace

namespace udalosti {

std::span<const Pravidlo> pravidla() { return kPravidla; }

void zacatek() {
  sled = Sledovani{};
  Event("start").text("program", kTrace ? "pelvo" : "tamburk").flag("trace", kTrace).emit();
}

void znak(StavAutomatu pred, const Krok& k) {
  if (k.akce == Akce::Chyba) {
    if (sled.jen_tokeny) return;  // told after the message, as a token too long is
    // Read between tokens, the character was to begin one: the token so far holds none.
    const std::int64_t at = posledni_znak();
    const bool between = mezi(pred);
    common::events::lexical_error(
        kJmenaStavu[static_cast<int>(pred)], at, between ? at : sled.zacatek,
        between ? std::span<const std::uint8_t>{} : sled.stavy, kJmenaStavu);
    return;
  }
  if (k.akce == Akce::Dokonci) return;
  if (mezi(pred)) {
    sled.zacatek = posledni_znak();
    sled.radek = g.aktRadek;
    sled.sloupec = g.aktSloupec;
    sled.stavy.clear();
    sled.stavu_vic = false;
  }
  if (mezi(k.dalsi)) return;
  if (sled.stavy.size() < kStavu)
    sled.stavy.push_back(static_cast<std::uint8_t>(k.dalsi));
  else
    sled.stavu_vic = true;
}

void token() {
  sled.konec_predchoziho = sled.konec_tokenu;
  sled.zacatek_tokenu = sled.zacatek;
  sled.konec_tokenu = posledni_znak();  // the character that ended it, read again next
  ++sled.tokenu;
  Event e("token");
  e.text("kind", kJmenaTypu[g.typTokenu]).num("type", g.typTokenu);
  // In short (steps --tokens): the kind and the place alone.
  if (sled.jen_tokeny) {
    e.num("start", sled.zacatek)
        .num("end", sled.konec_tokenu)
        .num("line", sled.radek)
        .num("column", sled.sloupec)
        .emit();
    sled.stavy.clear();
    return;
  }
  e.text("text", g.aktToken)
      .num("start", sled.zacatek)
      .num("end", sled.konec_tokenu)
      .num("line", sled.radek)
      .num("column", sled.sloupec)
      .open("states");
  for (std::uint8_t s : sled.stavy) e.item(kJmenaStavu[s]);
  e.close()
      .flag("states_cut", sled.stavu_vic)
      .num("depth", g.zanoreni)
      .text("reading_over", sled.preskakuje != nullptr ? sled.preskakuje : "")
      .flag("recorded_expression", g.zapisVyrazu == 1)
      .flag("recorded_condition", g.zapisPodminky == 1)
      .emit();
  sled.stavy.clear();
}

long long konec_tokenu() { return sled.konec_tokenu; }

void vstup(const char* rutina) {
  sled.rutiny.push_back(rutina);
  Event("enter")
      .text("routine", rutina)
      .text("production", pravidlo(rutina))
      .num("depth", static_cast<long long>(sled.rutiny.size()))
      .text("token", g.aktToken)
      .emit();
}

int otevreno() { return static_cast<int>(sled.rutiny.size()); }

void odchod(int otevreno) {
  common::events::leave_routines(sled.rutiny, static_cast<std::size_t>(otevreno));
}

void prikaz() {
  sled.prikazy.push_back(sled.zacatek_tokenu);
  sled.prikazy.push_back(sled.tokenu);
  sled.druhy.push_back(druh_prikazu());
  Event("statement")
      .text("kind", sled.druhy.back())
      .num("start", sled.zacatek_tokenu)
      .text("token", g.aktToken)
      .emit();
}

void konec_prikazu() {
  const std::int64_t tokenu = sled.prikazy.back();
  sled.prikazy.pop_back();
  const std::int64_t zacatek = sled.prikazy.back();
  sled.prikazy.pop_back();
  // The statement's last token is the one before the current; a statement that took no
  // token is empty.
  const std::int64_t konec = sled.tokenu == tokenu ? zacatek : sled.konec_predchoziho;
  Event("statement_end")
      .text("kind", sled.druhy.back())
      .num("start", zacatek)
      .num("end", konec)
      .emit();
  sled.druhy.pop_back();
}

void zaznam(const char* co, const Seznam& tokeny) {
  Event e("recorded");
  e.text("list", co);
  polozky(e, tokeny.posledni, true);
  e.emit();
}

void prevod(const Prvek& t) {
  Event e("convert");
  e.text("token", t.nazev).text("case", sled.pripad).text("top", sled.vrchol).open("moved");
  for (const std::string& m : sled.presunute) e.item(m);
  e.close();
  texty(e, "siding", g.kolej.prvni, false);
  texty(e, "result", g.vysledek.posledni, true);
  e.emit();
  sled.presunute.clear();
}

void prevod_hotov() {
  Event e("converted");
  e.open("moved");
  for (const std::string& m : sled.presunute) e.item(m);
  e.close();
  texty(e, "result", g.vysledek.posledni, true);
  e.emit();
  sled.presunute.clear();
}

void prevod_zacatek() {
  sled.presunute.clear();
  Event("converting").text("list", g.prevodPodminky == 1 ? "condition" : "expression").emit();
}

void presun(const char* text) { sled.presunute.emplace_back(text); }

void pripad(const char* pripad, const char* vrchol) {
  sled.pripad = pripad;
  sled.vrchol = vrchol;
}

void vlozeno(const char* hodnota, bool vysledek) {
  Event("stack").text("action", "push").text("value", hodnota).flag("result", vysledek).emit();
}

void operace(const char* a, const char* op, const char* b, const char* vysledek) {
  Event("operation")
      .text("left", a)
      .text("operator", op)
      .text("right", b)
      .text("result", vysledek)
      .emit();
}

void ulozeni(const char* nazev, const char* hodnota, bool nova) {
  Event("store")
      .text("action", nova ? "added" : "changed")
      .text("name", nazev)
      .text("value", hodnota)
      .emit();
}

void vypis_promennych() {
  Event e("store");
  e.text("action", "listed").text("order", "newest-first");
  // Every variable has one node, of scope 1; the listing runs from the newest.
  const auto& vypisy = g.vypisyPromennych.vypisy;
  std::vector<const Prvek*> v;
  for (auto z = vypisy.rbegin(); z != vypisy.rend(); ++z) v.push_back(z->uzel);
  e.open("names");
  for (const Prvek* q : v) e.item(q->nazev);
  e.close().open("values");
  for (const Prvek* q : v) e.item(q->hodnota);
  e.close().open("scopes");
  for (const Prvek* q : v) e.item(static_cast<long long>(q->scope));
  e.close().emit();
}

void hodnota(const char* nazev, const char* hodnota, bool nalezena) {
  Event("lookup").text("name", nazev).text("value", hodnota).flag("found", nalezena).emit();
}

void cteni(const char* nazev, const char* slovo) {
  Event("read").text("name", nazev).text("word", slovo).emit();
}

void zapis(const char* nazev, const char* hodnota) {
  Event("write").text("name", nazev).text("value", hodnota).emit();
}

void podminka(const char* hodnota, bool then) {
  Event("decision")
      .text("value", hodnota)
      .text("runs", then ? "then" : "else")
      .text("token", g.aktToken)
      .num("depth", g.zanoreni)
      .emit();
}

void konec_bloku() { Event("block_end").text("token", g.aktToken).emit(); }

void prirazeni(const char* promenna) { Event("assignment").text("name", promenna).emit(); }

void vyraz(bool rozpoznan) { Event("expression").flag("recognised", rozpoznan).emit(); }

void hodnota_prirazeni(const char* hodnota) { Event("value").text("value", hodnota).emit(); }

void vypis_po_prirazeni() {
  Event e("store");
  e.text("action", "listed").text("order", "oldest-first");
  polozky(e, g.OBSAH_PROM.posledni, true);
  e.emit();
}

void preskakuje(const char* cast) {
  sled.preskakuje = cast == nullptr ? nullptr : *cast == '\0' ? "then" : "else";
}

void podminka_prevedena() { Event("condition_converted").emit(); }

void hodnota_podminky(const char* hodnota) {
  Event("condition_value").text("value", hodnota).emit();
}

void konec_podminky() { Event("conditional_end").text("token", g.aktToken).emit(); }

void vyhodnoceni(const Seznam& postfix) {
  Event e("evaluate");
  e.flag("condition", g.prevodPodminky == 1);
  texty(e, "postfix", postfix.posledni, true);
  e.emit();
}

void prvek(const char* text, int typ) {
  Event("element").text("text", text).num("type", typ).emit();
}

void odebrano(int operand, const char* hodnota, bool prazdny) {
  Event("stack")
      .text("action", "pop")
      .text("value", hodnota)
      .num("operand", operand)
      .flag("emptied", prazdny)
      .emit();
}

void pruchod(const Seznam& zasobnik) {
  Event e("pass");
  texty(e, "stack", zasobnik.prvni, false);
  e.emit();
}

void vyhodnoceno(const char* hodnota) { Event("evaluated").text("value", hodnota).emit(); }

void cteni_zacatek() { Event("reading").emit(); }

void preskoceno(const char* cast, long long od) {
  Event("skipped").text("part", cast).num("start", od).num("end", sled.konec_predchoziho).emit();
}

void zprava(const char* druh) {
  common::events::message(druh);
  // steps --tokens: a lexical error (a character with no step, or one too many for a token)
  // told by its place, the character read last, and where the token it was reading began,
  // with the line and column the message gives.
  if (sled.jen_tokeny && std::string_view(druh) == "lexical") {
    const std::int64_t at = posledni_znak();
    common::events::lexical_error_place(druh, at, sled.stavy.empty() ? at : sled.zacatek,
                                        g.aktRadek, g.aktSloupec);
  }
}

int konec(int status) {
  common::events::end(status);
  return status;
}

}  // namespace udalosti

int tokens(const char* name, common::Input program, common::Sink sink) {
  reset();
  sled = Sledovani{};
  sled.jen_tokeny = true;
  sink = common::events::start(sink);
  int status = common::run(sink, [&]() -> int {
    if (!common::open(program, name)) common::no_such_file();
    novy_vstup(program);
    // Every token reads a character at least; the end of the input ends the run, as does the
    // request for a token after a lexical error.
    for (;;) DalsiToken();
  });
  status = udalosti::konec(status);
  common::close(program);
  g.soubor = nullptr;
  return status;
}

Odchod::~Odchod() {
  // Unwinding: the run ends here, and the routines stay open.
  if (std::uncaught_exceptions() == 0) udalosti::odchod(otevreno);
}

Prikaz::~Prikaz() {
  if (std::uncaught_exceptions() == 0) udalosti::konec_prikazu();
}

}  // namespace interp::inline INTERP_BUILD
