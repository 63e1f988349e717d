#include "state.hpp"

namespace interp {

Stav g;

void Reset() {
  UvolniPrvky();
  g = Stav{};
  for (Seznam* s : {&g.OBSAH_PROM, &g.tokenyVyrazu, &g.tokenyPodminky, &g.vysledek, &g.kolej})
    InicializujSeznam(*s);
}

Vnoreni::Vnoreni() {
  if (++g.hloubka > kMaxHloubka) {
    common::out::print("Prilis hluboke vnoreni na radku ", g.aktRadek, ".\n");
    common::end_run(1);
  }
}

}  // namespace interp
