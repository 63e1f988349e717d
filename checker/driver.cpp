#include "driver.h"

#include <cstdio>
#include <cstring>

#include "grammar.h"
#include "lexer.h"
#include "state.h"
#include "vars.h"
#include "yard.h"

namespace velt {

namespace {

void help() { out::str("Pouziti:\n  velt [--debug] <soubor>\n"); }

}  // namespace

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

void run(int argc, char** argv) {
  // All output goes through our own buffer; a second one in stdio would only copy it again.
  std::setvbuf(stdout, nullptr, _IONBF, 0);

  // A usage error must not look like success: only the bare usage text ends with 0.
  if (argc <= 1) {
    help();
    finish(0);
  }
  if (argc > 3) {
    out::str("Nespravny pocet argumentu.\n");
    help();
    finish(1);
  }
  if (argc == 3) {
    if (std::strcmp(argv[1], "--debug") != 0) {
      out::format("Nespravny argument: %s\n", 0, argv[1]);
      finish(1);
    }
    debug = 1;
  }

  if (!source_open(file, argv[argc - 1])) not_a_file();
  skip_first_line();

  lex();
  VELT();

  show_vars();
  out::num(count_vars());
  out::ch('\n');
  drop_vars();
  out::num(count_vars());
  out::ch('\n');
  show_slepa_kolej();
  show_vysledek();

  source_close(file);
  finish(0);
}

}  // namespace velt
