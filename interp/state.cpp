#include "state.hpp"

#include <cstring>

#include "out.hpp"

namespace interp {

Stav g;

Vnoreni::Vnoreni() {
  if (++g.hloubka > kMaxHloubka) {
    vystup::print("Prilis hluboke vnoreni na radku ", g.aktRadek, ".\n");
    vystup::konec(1);
  }
}

bool Je(const char* text) {
  return std::strcmp(g.aktToken, text) == 0;
}

}  // namespace interp
