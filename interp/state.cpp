#include "state.h"

#include <memory>

#include "events.h"

namespace interp::inline INTERP_BUILD {

Stav g;

void reset() {
  uvolni_prvky();
  // In place: the record holds two 64 KiB read blocks, too big for a temporary.
  std::destroy_at(&g);
  std::construct_at(&g);
  for (Seznam* s : {&g.OBSAH_PROM, &g.tokenyVyrazu, &g.tokenyPodminky, &g.vysledek, &g.kolej})
    InicializujSeznam(*s);
}

void prilis_hluboke_vnoreni() {
  common::out::print("Prilis hluboke vnoreni na radku ", g.aktRadek, ".\n");
  if constexpr (kEvents) udalosti::zprava("nesting");
  common::end_run(1);
}

}  // namespace interp::inline INTERP_BUILD
