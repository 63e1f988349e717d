#include "run.h"

#include <cstdlib>

namespace common {

void end_run(int status) {
#if defined(__cpp_exceptions)
  throw RunEnd{status};
#else
  out::flush();
  std::exit(stdout_status(status));
#endif
}

void out_of_memory() {
  out::str("Nedostatek pameti.\n");
  end_run(1);
}

void no_such_file() {
  out::str("Soubor neexistuje.\n");
  end_run(1);
}

}  // namespace common
