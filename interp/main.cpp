// tamburk / pelvo: runs the program in "komando1" statement by statement as it reads it.
#include <cstdio>

#include "run.h"
#include "trace.h"

int main() {
  // All output goes through the core's own buffer; a second one in stdio would only copy it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  return common::stdout_status(
      interp::run(common::by_name(), common::stream(stdin), common::stdout_sink(interp::kProgram)));
}
