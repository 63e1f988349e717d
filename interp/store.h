#pragma once
#include "build.h"
// The variable store: one global name space in g.OBSAH_PROM. The scope arguments are part
// of the interface but ignored: every variable is filed under scope 1.
#include "list.h"

namespace interp::inline INTERP_BUILD {

void ULOZ_PROMENNOU(Seznam& seznam, const char* nazev, const char* hodnota, int scope);
// Lists the whole store, then leaves the value of nazev (or "") in g.poznanaHodnota.
void POZNEJ_HODNOTU(const char* nazev, int scope);

}  // namespace interp::inline INTERP_BUILD
