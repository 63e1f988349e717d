#include "state.hpp"

#include "out.hpp"

namespace interp {

Stav g;

Vnoreni::Vnoreni() {
  if (++g.hloubka > kMaxHloubka) {
    vystup::print("Prilis hluboke vnoreni na radku ", g.aktRadek, ".\n");
    vystup::konec(1);
  }
}

}  // namespace interp
