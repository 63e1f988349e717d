// steps: runs one program with its events switched on and writes them to standard output as
// JSON Lines, the program's own output among them (docs/steps.md).
//
//   steps velt [--debug] FILE
//   steps tamburk | steps pelvo      (komando1 in the working directory, standard input)
//   steps --tables velt|interp       (the grammar and the lexer's automaton, one JSON object)
//   steps --tokens velt|interp FILE  (that language's lexer alone: its tokens, kind and place)
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "both.h"
#include "common/events.h"
#include "common/input.h"
#include "common/out.h"
#include "common/run.h"
#include "driver.h"
#include "tables.h"

namespace {

// The version of the events' format; a reader checks it on the first line.
constexpr int kVersion = 1;

struct Steps {
  common::Sink stdout_writer{};  // every line goes out through it, its failures kept
  long long output_at = 0;       // offset of the next byte of the program's output
};
Steps steps;

void line(const std::string& json) {
  std::string l = json;
  l += '\n';
  steps.stdout_writer.write(steps.stdout_writer.context, l.data(), l.size());
}

void event(void*, const char* json, size_t n) { line(std::string(json, n)); }

// The program's output, as it leaves its buffer: an "output" line with its offset.
void output(void*, const char* data, size_t n) {
  std::string json =
      "{\"event\":\"output\",\"at\":" + std::to_string(steps.output_at) + ",\"text\":";
  common::events::quote(json, std::string_view(data, n));
  json += '}';
  steps.output_at += static_cast<long long>(n);
  line(json);
}

int usage() {
  std::fputs(
      "usage: steps velt [--debug] FILE\n"
      "       steps tamburk\n"
      "       steps pelvo\n"
      "       steps --tables velt|interp\n"
      "       steps --tokens velt|interp FILE\n",
      stderr);
  return 64;  // EX_USAGE
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string program = argv[1];
  if (program == "--tables") {
    if (argc != 3) return usage();
    const std::string which = argv[2];
    if (which != "velt" && which != "interp") return usage();
    const std::string json =
        (which == "velt" ? tabulky::velt_tables() : tabulky::interp_tables()) + '\n';
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
  }
  // --tokens: the language's lexer alone over the file, its lines those of a run.
  const bool tokens = program == "--tokens";
  const std::string which = tokens && argc == 4 ? argv[2] : "";
  if (tokens && which != "velt" && which != "interp") return usage();
  const bool velt = program == "velt";
  if (!tokens && !velt && program != "tamburk" && program != "pelvo") return usage();
  if (!tokens && !velt && argc != 2) return usage();
  if (velt && (argc < 3 || argc > 4)) return usage();

  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  steps.stdout_writer = common::stdout_sink("steps");
  line("{\"event\":\"format\",\"name\":\"steps\",\"version\":" + std::to_string(kVersion) +
       ",\"program\":\"" + (tokens ? which : program) + "\"" +
       (tokens ? ",\"mode\":\"tokens\"}" : "}"));
  const common::events::Observer observer{event, nullptr};
  common::events::observe(&observer);
  // The WebAssembly build has no exceptions: a run that ends early exits from where it ends,
  // and its end is told on the way out.
  common::on_early_end([](int status) { common::events::end(status); });
  const common::Sink sink{output, nullptr};

  int status;
  if (tokens && which == "velt") {
    status = velt::tokens(argv[3], common::by_name(), sink);
  } else if (tokens) {
    status = interp::tamburk_events::tokens(argv[3], common::by_name(), sink);
  } else if (velt) {
    std::vector<const char*> args{"velt"};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    status = velt::run(static_cast<int>(args.size()), args.data(), common::by_name(), sink);
  } else if (program == "tamburk") {
    status = interp::tamburk_events::run(common::by_name(), common::stream(stdin), sink);
  } else {
    status = interp::pelvo_events::run(common::by_name(), common::stream(stdin), sink);
  }
  common::events::observe(nullptr);
  return common::stdout_status(status);
}
