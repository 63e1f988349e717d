// velt's events, built into velt_events_core only.
#include "events.h"

#include <cstring>
#include <exception>

#include "common/events.h"
#include "driver.h"
#include "state.h"
#include "vars.h"

namespace velt {

sledovani sled;

namespace {

using common::events::Event;

// The states listed for one token; a longer token says so with "states_cut".
constexpr size_t kStavu = 256;

// Between tokens: blanks and comments, whose bytes belong to no token.
bool mezi(Stav s) { return s == qS || s == qC1 || s == qC2 || s == qC3 || s == qC4; }

int64_t za_bajtem() { return file.offset(); }

// The texts of a track, first wagon first.
void koleje(Event& e, const char* key, const vagon* w) {
  e.open(key);
  for (; w != nullptr; w = w->next) e.item(w->text);
  e.close();
}

using udalosti::Pravidlo;
constexpr Pravidlo kPravidla[] = {
    {"VELT", "VELT -> \"{\" BLOK <end of input>"},
    {"BLOK", "BLOK -> \"{\" PRIKAZ PR1"},
    {"PR1", "PR1 -> \"}\" | PRIKAZ PR1"},
    {"PRIKAZ",
     "PRIKAZ -> CYKLUS | VETVENI | DEFFUNKCE | VSTUP \";\" | VYSTUP \";\" | VOLFUNKCE \";\" | "
     "PRIRAZENI \";\""},
    {"CYKLUS", "CYKLUS -> \"while\" PODMINKA BLOK"},
    {"VETVENI", "VETVENI -> \"if\" PODMINKA BLOK V1"},
    {"V1", "V1 -> \"else\" BLOK | e"},
    {"DEFFUNKCE", "DEFFUNKCE -> \"function\" ID \"(\" F1 \")\" BLOK"},
    {"F1", "F1 -> VAR P1 | e"},
    {"P1", "P1 -> \",\" VAR P1 | e"},
    {"VOLFUNKCE", "VOLFUNKCE -> ID \"(\" F2 \")\""},
    {"F2", "F2 -> LOGVYRAZ P2 | e"},
    {"P2", "P2 -> \",\" LOGVYRAZ P2 | e"},
    {"VSTUP", "VSTUP -> \"read\" \"(\" VAR \")\""},
    {"VYSTUP", "VYSTUP -> \"write\" \"(\" LOGVYRAZ \")\""},
    {"PRIRAZENI", "PRIRAZENI -> VAR \":=\" LOGVYRAZ"},
    {"PODMINKA", "PODMINKA -> \"(\" LOGVYRAZ \")\""},
    {"LOGVYRAZ", "LOGVYRAZ -> LV1 LOGVYRAZ_"},
    {"LOGVYRAZ_", "LOGVYRAZ_ -> (\"&&\" | \"||\") LV1 LOGVYRAZ_ | e"},
    {"LV1", "LV1 -> \"!\" LV2 | LV2"},
    {"LV2", "LV2 -> AVYRAZ LV2_"},
    {"LV2_", "LV2_ -> (\"<\" | \">\" | \"<=\" | \">=\" | \"<>\" | \"=\") AVYRAZ LV2_ | e"},
    {"AVYRAZ", "AVYRAZ -> AV1 AVYRAZ_"},
    {"AVYRAZ_", "AVYRAZ_ -> (\"+\" | \"-\") AV1 AVYRAZ_ | e"},
    {"AV1", "AV1 -> AV2 AV1_"},
    {"AV1_", "AV1_ -> (\"*\" | \"/\" | \"%\") AV2 AV1_ | e"},
    {"AV2", "AV2 -> AV3 AV2_"},
    {"AV2_", "AV2_ -> \"^\" AV3 AV2_ | e"},
    {"AV3", "AV3 -> VOLFUNKCE | \"(\" LOGVYRAZ \")\" | NUM | VAR | STR"},
};

const char* pravidlo(const char* rutina) {
  for (const Pravidlo& p : kPravidla)
    if (std::strcmp(p.rutina, rutina) == 0) return p.pravidlo;
  return "";
}

}  // namespace

namespace udalosti {

std::span<const Pravidlo> pravidla() { return kPravidla; }

void zacatek(int argc, const char* const* argv) {
  sled = sledovani{};
  Event e("start");
  e.text("program", "velt").open("args");
  for (int i = 1; i < argc; ++i) e.item(argv[i]);
  e.close().emit();
}

void soubor(const char* jmeno) {
  // A first line passed over is line 1; the program's text begins after its newline.
  if (radek > 1) sled.zacatek_radku = file.offset();
  Event("file").text("name", jmeno).flag("debug", debug == 1).num("begins", file.offset()).emit();
}

void bajt(Stav pred, Stav po, unsigned char c) {
  const int64_t at = za_bajtem() - 1;
  if (mezi(pred)) {
    sled.zacatek = at;
    sled.radek_zacatku = radek;
    sled.sloupec_zacatku = at - sled.zacatek_radku + 1;
    sled.stavy.clear();
    sled.stavu_vic = false;
  }
  if (!mezi(po)) {
    if (sled.stavy.size() < kStavu)
      sled.stavy.push_back(po);
    else
      sled.stavu_vic = true;
  }
  if (c == '\n') sled.zacatek_radku = at + 1;
}

void token(bool cut) {
  if (sled.stavy.empty()) {  // no byte of a token: the input ended between tokens
    sled.zacatek = za_bajtem();
    sled.radek_zacatku = radek;
    sled.sloupec_zacatku = sled.zacatek - sled.zacatek_radku + 1;
  }
  // In short (steps --tokens): the kind and the place alone.
  const bool cely = !sled.jen_tokeny;
  Event e("token");
  e.text("kind", TYPY_TOKENU[t.type]).num("type", t.type);
  if (cely) e.text("text", t.text);
  e.num("start", sled.zacatek)
      .num("end", za_bajtem())
      .num("line", sled.radek_zacatku)
      .num("column", sled.sloupec_zacatku);
  if (cely) {
    e.open("states");
    for (uint8_t s : sled.stavy) e.item(STAVY[s]);
    e.close()
        .flag("states_cut", sled.stavu_vic)
        .flag("cut", cut)
        .flag("printed", !cut && debug == 1);
  }
  e.emit();
  sled.stavy.clear();
  sled.stavu_vic = false;
}

void chyba(Stav s) {
  if (sled.jen_tokeny) return;  // told after the message, with the errors that no state raises
  const int64_t at = za_bajtem() - 1;
  // Read between tokens, the byte was to begin one: the token so far holds no byte.
  const bool between = mezi(s);
  common::events::lexical_error(STAVY[s], at, between ? at : sled.zacatek,
                                between ? std::span<const uint8_t>{} : sled.stavy, STAVY);
}

void rutina(const char* jmeno) {
  sled.rutiny.push_back(jmeno);
  Event("enter")
      .text("routine", jmeno)
      .text("production", pravidlo(jmeno))
      .num("depth", static_cast<long long>(sled.rutiny.size()))
      .flag("printed", debug == 1)
      .emit();
}

int otevreno() { return static_cast<int>(sled.rutiny.size()); }

void odchod(int otevreno) {
  common::events::leave_routines(sled.rutiny, static_cast<std::size_t>(otevreno));
}

void presun(const char* text) { sled.presunute.emplace_back(text); }

void vyhybka() {
  Event e("yard");
  e.text("token", t.text).text("kind", TYPY_TOKENU[t.type]).open("moved");
  for (const std::string& s : sled.presunute) e.item(s);
  e.close();
  const bool op = t.type == kOperator;
  e.flag("parked", op && std::strcmp(t.text, ")") != 0).flag("attached", !op);
  koleje(e, "siding", slepa_kolej);
  koleje(e, "result", vysledek);
  e.emit();
  sled.presunute.clear();
}

void promenna(const char* name, const char* value, bool nova) {
  Event("variable").text("name", name).text("value", value).flag("new", nova).emit();
}

void prijato() { Event("accepted").flag("printed", debug == 1).emit(); }

void zprava(const char* druh) {
  common::events::message(druh);
  // steps --tokens runs the lexer alone, so every message is the lexer's (lexical, too-long):
  // told by its place, the byte read last, and where the token it was reading began.
  if (sled.jen_tokeny) {
    const int64_t at = za_bajtem() - 1;
    common::events::lexical_error_place(druh, at, sled.stavy.empty() ? at : sled.zacatek, radek,
                                        at - sled.zacatek_radku + 1);
  }
}

void tabulka() {
  sled.report.clear();
  for (const var* v = promenne; v != nullptr; v = v->next) {
    sled.report.push_back(std::to_string(v->scope));
    sled.report.push_back(v->name);
    sled.report.push_back(v->value);
  }
}

void report() {
  Event e("report");
  e.open("scopes");
  for (size_t i = 0; i < sled.report.size(); i += 3) e.item(std::stoll(sled.report[i]));
  e.close().open("names");
  for (size_t i = 1; i < sled.report.size(); i += 3) e.item(sled.report[i]);
  e.close().open("values");
  for (size_t i = 2; i < sled.report.size(); i += 3) e.item(sled.report[i]);
  e.close()
      .num("count", static_cast<long long>(sled.report.size() / 3))
      .num("after_drop", count_vars());
  koleje(e, "siding", slepa_kolej);
  koleje(e, "result", vysledek);
  e.emit();
}

int konec(int status) {
  common::events::end(status);
  return status;
}

}  // namespace udalosti

int tokens(const char* name, common::Input source, common::Sink sink) {
  reset_state();
  sled = sledovani{};
  sled.jen_tokeny = true;
  sink = common::events::start(sink);
  int status = common::run(sink, [&] {
    if (!common::open(source, name)) common::no_such_file();
    common::attach(file, source);
    file.on_error = common::no_such_file;
    skip_first_line();
    if (radek > 1) sled.zacatek_radku = file.offset();
    // Every call reads a byte or finds the input ended; the first empty text after its end is
    // the last token (lexer.h).
    for (;;) {
      lex();
      if (file.eof && t.text[0] == '\0') return 0;
    }
  });
  status = udalosti::konec(status);
  common::close(source);
  file.in = nullptr;
  return status;
}

Odchod::~Odchod() {
  // Unwinding: the run ends here, and the routines stay open.
  if (std::uncaught_exceptions() == 0) udalosti::odchod(otevreno);
}

}  // namespace velt
