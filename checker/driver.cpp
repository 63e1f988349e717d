/*
 * Runs velt once: run resets the shared state, wraps the sink for events in the events build, and
 * calls check under common::run. check reads the arguments, opens the file, passes over a "#!"
 * line, then lexes and parses the program. It then prints the variable table, the variable count
 * before and after drop_vars, and both tracks.
 */
#include "driver.h"

#include <cstdio>
#include <cstring>

#include "common/events.h"
#include "events.h"
#include "grammar.h"
#include "lexer.h"
#include "state.h"
#include "vars.h"
#include "yard.h"

namespace velt {

namespace {

void help() { common::out::str("Pouziti:\n  velt [--debug] <soubor>\n"); }

}  // namespace

// Only a first line beginning "#!" is consumed, up to and including its newline, and counted once
// in radek.
void skip_first_line() {
  int c = file.get();
  if (c == '#') {
    c = file.get();
    if (c == '!') {
      ++radek;
      while (c >= 0 && c != '\n') c = file.get();
    } else if (c >= 0) {
      file.unget();
    }
  } else if (c >= 0) {
    file.unget();
  }
}

namespace {

int check(int argc, const char* const* argv, common::Input& source) {
  if constexpr (kEvents) udalosti::zacatek(argc, argv);
  // A usage error must not look like success: only the bare usage text ends with 0.
  if (argc <= 1) {
    help();
    return 0;
  }
  // Three arguments at most: the program name, "--debug" and the file.
  if (argc > 3) {
    common::out::str("Nespravny pocet argumentu.\n");
    help();
    return 1;
  }
  if (argc == 3) {
    if (std::strcmp(argv[1], "--debug") != 0) {
      common::out::format("Nespravny argument: %s\n", 0, argv[1]);
      return 1;
    }
    debug = 1;
  }

  if (!common::open(source, argv[argc - 1])) common::no_such_file();
  common::attach(file, source);
  file.on_error = common::no_such_file;
  skip_first_line();
  if constexpr (kEvents) udalosti::soubor(argv[argc - 1]);

  // lex() puts the first token in t before VELT reads it.
  lex();
  VELT();

  if constexpr (kEvents) udalosti::tabulka();
  show_vars();
  common::out::num(count_vars());
  common::out::ch('\n');
  // Each count is printed on its own line.
  drop_vars();
  common::out::num(count_vars());
  common::out::ch('\n');
  show_slepa_kolej();
  show_vysledek();
  if constexpr (kEvents) udalosti::report();
  return 0;
}

}  // namespace

int run(int argc, const char* const* argv, common::Input source, common::Sink sink) {
  // The state is reset before anything else.
  reset_state();
  if constexpr (kEvents) sink = common::events::start(sink);
  int status = common::run(sink, [&] { return check(argc, argv, source); });
  if constexpr (kEvents) status = udalosti::konec(status);
  common::close(source);
  file.in = nullptr;
  return status;
}

}  // namespace velt
