/*
 * Ends a run by throwing RunEnd for run() to catch, or, built without exceptions, by flushing
 * output, calling the registered last words and exiting with stdout_status's result.
 */
#include "run.h"

#include <cstdlib>

namespace common {

namespace {
void (*early_end)(int status) = nullptr;
}

void on_early_end(void (*last_words)(int status)) { early_end = last_words; }

void end_run(int status) {
#if defined(__cpp_exceptions)
  throw RunEnd{status};
#else
  out::flush();
  if (early_end != nullptr) early_end(status);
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
