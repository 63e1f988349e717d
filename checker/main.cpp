// velt: checks the program named on the command line.
#include <cstdio>

#include "driver.h"

int main(int argc, char** argv) {
  // All output goes through the core's own buffer; a second one in stdio would only copy it.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  return common::stdout_status(
      velt::run(argc, argv, common::by_name(), common::stdout_sink("velt")));
}
