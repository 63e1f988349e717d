// tamburk / pelvo: runs the program in "komando1" statement by statement as it reads it.
#include <sys/stat.h>

#include <cstdio>

#include "lexer.hpp"
#include "out.hpp"
#include "program.hpp"
#include "state.hpp"

int main() {
  using namespace interp;
  InicializujSeznam(g.OBSAH_PROM);
  InicializujSeznam(g.tokenyVyrazu);
  InicializujSeznam(g.tokenyPodminky);
  InicializujSeznam(g.vysledek);
  InicializujSeznam(g.kolej);

  std::FILE* soubor = std::fopen("komando1", "r");
  struct stat info;
  if (soubor == nullptr || fstat(fileno(soubor), &info) != 0 || S_ISDIR(info.st_mode)) {
    vystup::put("Soubor neexistuje.\n");
    vystup::konec(1);
  }
  NovyVstup(soubor);
  DalsiToken();
  S();
}
