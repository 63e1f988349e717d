// tamburk or pelvo (whichever core this is linked with) on arbitrary input: the bytes before
// the first two NUL bytes in a row are the program ("komando1"), the rest is standard input.
// Besides the sanitizers' findings, every run must end with status 1, its output must end
// the way a run ends, and the same input must give the same bytes twice.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "run.h"
#include "sink.h"
#include "trace.h"

namespace {

struct Outcome {
  fuzz::Seen seen;
  int status;
};

// The two runs of each input; kept from input to input so that their buffers are reused.
Outcome first, again;

void run_interp(const uint8_t* data, size_t size, Outcome& o) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t split = all.find(std::string_view("\0\0", 2));
  std::string_view program = all.substr(0, split);
  std::string_view input =
      split == std::string_view::npos ? std::string_view() : all.substr(split + 2);
  o.seen.clear();
  o.seen.marker_text = "\nLexikalni chyba na radku ";
  o.status = interp::run(common::memory(program.data(), program.size()),
                         common::memory(input.data(), input.size()), o.seen.sink());
}

bool line_from(const fuzz::Seen& s, std::string_view what, std::string_view end) {
  return s.tail.rfind(what) != std::string::npos && s.ends_with(end);
}

void check_end(const fuzz::Seen& s) {
  // After a lexical error the parser goes on with the token it has, and the run ends quietly
  // at the next token; anything may be printed in between.
  if (s.marker) return;
  bool ok = s.ends_with("Nedostatek pameti.\n") || s.ends_with("Vysledek je prilis dlouhy.\n") ||
            line_from(s, "Prilis hluboke vnoreni na radku ", ".\n") ||
            line_from(s, " chyba: na radku ", ".\n");
  if constexpr (interp::kTrace)
    ok = ok || s.tail.rfind("Konec souboru.\nObsah seznamu: ") != std::string::npos;
  else
    ok = ok || s.ends_with("Konec souboru.\n");
  fuzz::require(ok, "a run ends at the end of its input or with a message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run_interp(data, size, first);
  fuzz::require(first.status == 1, "every run of the interpreter ends with status 1");
  check_end(first.seen);
  run_interp(data, size, again);
  fuzz::require(first.seen.hash == again.seen.hash && first.seen.bytes == again.seen.bytes &&
                    first.status == again.status,
                "the same input gives the same output and status");
  return 0;
}
