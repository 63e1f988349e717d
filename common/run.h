// The one way a run ends. A run that ends early (an error deep in the parser, the end of the
// input inside the lexer) unwinds to the entry of the program's core, which turns it into the
// run's status; the routines stay as they read. Built without C++ exceptions (the WebAssembly
// programs, one fresh instance per run), the run ends the process instead.
#pragma once

#include <new>
#include <stdexcept>
#include <utility>

#include "out.h"

namespace common {

// Flushes the output and ends the run with the status.
[[noreturn]] void end_run(int status);

// Built without exceptions, a run that ends early never returns to its core's entry, so what
// the entry would do after the run (the steps program's last event) is registered here and
// done before the process ends. Null: nothing.
void on_early_end(void (*last_words)(int status));

// "Nedostatek pameti.", status 1: an allocation failed.
[[noreturn]] void out_of_memory();

// "Soubor neexistuje.", status 1: the program file cannot be opened or read.
[[noreturn]] void no_such_file();

#if defined(__cpp_exceptions)
struct RunEnd {
  int status;
};
#endif

// Runs body (which returns the status of a run that ends normally) with a fresh output
// buffer writing to sink, and returns the run's status; the output is flushed on every way
// out.
template <class Body>
int run(Sink sink, Body&& body) {
  out::start(sink);
  int status;
#if defined(__cpp_exceptions)
  try {
    status = std::forward<Body>(body)();
  } catch (const RunEnd& end) {
    status = end.status;
  } catch (const std::bad_alloc&) {
    out::str("Nedostatek pameti.\n");
    status = 1;
  } catch (const std::length_error&) {  // a container asked to outgrow what it can address
    out::str("Nedostatek pameti.\n");
    status = 1;
  }
#else
  std::set_new_handler([] { out_of_memory(); });
  status = std::forward<Body>(body)();
#endif
  out::flush();
  return status;
}

}  // namespace common
