// velt on arbitrary program text, with or without --debug (VELT_DEBUG). Besides the
// sanitizers' findings, every run must end with one of velt's statuses, its output must end
// the way that status says, and the same input must give the same bytes twice (nothing
// carries over from one run to the next).
#include <cstddef>
#include <cstdint>

#include "driver.h"
#include "sink.h"
#include "state.h"

namespace {

struct Outcome {
  fuzz::Seen seen;
  int status;
};

// The two runs of each input; kept from input to input so that their buffers are reused.
Outcome first, again;

void run_velt(const uint8_t* data, size_t size, Outcome& o) {
#if VELT_DEBUG
  const char* argv[] = {"velt", "--debug", "prog.velt"};
#else
  const char* argv[] = {"velt", "prog.velt"};
#endif
  o.seen.clear();
  int argc = static_cast<int>(sizeof argv / sizeof *argv);
  o.status = velt::run(argc, argv, common::memory(data, size), o.seen.sink());
}

// From the last occurrence of what on, the output is one line (a message may quote a token
// that holds line breaks, so only the end is checked).
bool last_message(const fuzz::Seen& s, std::string_view what, std::string_view end) {
  size_t at = s.tail.rfind(what);
  return at != std::string::npos && s.ends_with(end);
}

void check_end(const fuzz::Seen& s, int status) {
  switch (status) {
    case 0: {
      // The report ends with the count of variables after dropping them, 0, and the two
      // tracks as the run left them (their texts may hold line breaks, so they are rebuilt
      // from the state rather than found in the output).
      std::string end = "\n0\n";
      for (const velt::Pas* p : {&velt::slepa_kolej_text, &velt::vysledek_text}) {
        if (p->buf != nullptr)
          end.append(p->buf + p->begin, static_cast<size_t>(p->end - p->begin));
        end += '\n';
      }
      if (end.size() > s.tail.size()) end.erase(0, end.size() - s.tail.size());
      fuzz::require(s.ends_with(end), "an accepted program ends with its report");
      break;
    }
    case 1:
      fuzz::require(
          s.ends_with("LEX ERROR: moc dlouhy slovo\n") || s.ends_with("Nedostatek pameti.\n"),
          "status 1 ends with its message");
      break;
    case 2:
      fuzz::require(last_message(s, "LEX: Spatny symbol na radku ", "'.\n"),
                    "status 2: a lexical error");
      break;
    case 3:
      fuzz::require(last_message(s, "SYNTAX ERROR na radku ", ".\n"), "status 3: a syntax error");
      break;
    case 4:
      fuzz::require(last_message(s, "SK ERROR: ", ").\n"), "status 4: a shunting-yard error");
      break;
    default: fuzz::require(false, "a documented exit status");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run_velt(data, size, first);
  check_end(first.seen, first.status);
  run_velt(data, size, again);
  fuzz::require(first.seen.hash == again.seen.hash && first.seen.bytes == again.seen.bytes &&
                    first.status == again.status,
                "the same input gives the same output and status");
  return 0;
}
