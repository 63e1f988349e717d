// The events cannot disagree with the output: for every golden case, the text each event
// stands for, rendered from the event alone, is exactly the output between its offset and the
// offset of the event before it; every routine entered is left in order; every token's range
// covers exactly the bytes it was read from.
#include "common/events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "both.h"
#include "driver.h"
#include "golden_cases.h"
#include "json.h"

namespace {

struct Observed {
  std::vector<json::Value> events;
  std::string output;
  std::string source;  // the program's bytes
  int status = 0;
};

void collect(void* run, const char* data, size_t n) {
  static_cast<Observed*>(run)->events.push_back(json::parse(std::string(data, n)));
}

// Runs body with an observer that parses every event into run.
template <class Body>
void observed(Observed& run, Body body) {
  const common::events::Observer observer{collect, &run};
  common::events::observe(&observer);
  run.status = body(common::string_sink(run.output));
  common::events::observe(nullptr);
}

Observed velt_run(const std::vector<std::string>& args, const std::string* source) {
  Observed r;
  std::vector<const char*> argv{"velt"};
  for (const auto& a : args) argv.push_back(a.c_str());
  if (source != nullptr) r.source = *source;
  common::Input in = source ? common::memory(r.source.data(), r.source.size()) : common::missing();
  observed(r, [&](common::Sink sink) {
    return velt::run(static_cast<int>(argv.size()), argv.data(), in, sink);
  });
  return r;
}

Observed velt_case(const golden::Case& c) {
  std::optional<std::string> text;
  if (!c.args.empty() && !std::filesystem::is_directory(c.dir / c.args.back()))
    text = golden::slurp(c.dir / c.args.back());
  return velt_run(c.args, text ? &*text : nullptr);
}

Observed interp_run(bool trace, const std::string* program, const std::string& input) {
  Observed r;
  if (program != nullptr) r.source = *program;
  common::Input in = program ? common::memory(r.source.data(), r.source.size()) : common::missing();
  observed(r, [&](common::Sink sink) {
    common::Input std_in = common::memory(input.data(), input.size());
    return trace ? interp::pelvo_events::run(in, std_in, sink)
                 : interp::tamburk_events::run(in, std_in, sink);
  });
  return r;
}

Observed interp_case(bool trace, const golden::Case& c) {
  std::optional<std::string> program;
  if (!std::filesystem::is_directory(c.dir / "komando1"))
    program = golden::slurp(c.dir / "komando1");
  return interp_run(trace, program ? &*program : nullptr, c.stdin_text);
}

std::string name(const json::Value& e) { return e["event"].text; }

// A track as velt prints it: each wagon's text and a blank, then the line's end.
std::string track(const json::Value& wagons) {
  std::string s;
  for (const auto& w : wagons.items) s.append(w.text).append(" ");
  return s.append("\n");
}

// velt's output, piece by piece: the tracks after every step, the report, --debug's token and
// routine lines, every message.
std::string render_velt(const json::Value& e) {
  const std::string n = name(e);
  std::string s;
  if (n == "token" && e["printed"].boolean)
    s.append("[").append(e["kind"].text).append("] ").append(e["text"].text).append("\n");
  if (n == "enter" && e["printed"].boolean) s.append(e["routine"].text).append("\n");
  if (n == "accepted" && e["printed"].boolean) s.append("SYNTAX OK\n");
  if (n == "yard") s.append(track(e["siding"])).append(track(e["result"]));
  if (n == "report") {
    for (size_t i = 0; i < e["names"].items.size(); ++i)
      s.append("[")
          .append(std::to_string(e["scopes"].items[i].number))
          .append("] ")
          .append(e["names"].items[i].text)
          .append(": ")
          .append(e["values"].items[i].text)
          .append("\n");
    s.append(std::to_string(e["count"].number)).append("\n");
    s.append(std::to_string(e["after_drop"].number)).append("\n");
    s.append(track(e["siding"])).append(track(e["result"]));
  }
  if (n == "message") s.append(e["text"].text);
  return s;
}

// A listing of the interpreter, entry by entry.
std::string listing(const json::Value& e) {
  std::string s;
  for (size_t i = 0; i < e["names"].items.size(); ++i)
    s.append("promenny \n nazev:")
        .append(e["names"].items[i].text)
        .append(" , hodnota: ")
        .append(e["values"].items[i].text)
        .append(", scope ")
        .append(std::to_string(e["scopes"].items[i].number))
        .append(" ");
  return s;
}

// tamburk's output, piece by piece: the recorded tokens and the store as they are listed, and
// every message.
std::string render_tamburk(const json::Value& e) {
  const std::string n = name(e);
  if (n == "recorded") return listing(e);
  if (n == "store" && e["action"].text == "listed") return listing(e);
  if (n == "message") return e["text"].text;
  return "";
}

// The run begins with "start" and ends with "end" and its status; the offsets never go back
// and end where the output ends.
void check_frame(const Observed& r, const std::string& what) {
  ASSERT_GE(r.events.size(), 2u) << what;
  EXPECT_EQ(name(r.events.front()), "start") << what;
  EXPECT_EQ(name(r.events.back()), "end") << what;
  EXPECT_EQ(r.events.back()["status"].number, r.status) << what;
  long long out = 0;
  for (const auto& e : r.events) {
    EXPECT_GE(e["out"].number, out) << what << ": " << name(e);
    out = e["out"].number;
  }
  EXPECT_EQ(static_cast<size_t>(out), r.output.size()) << what;
}

// The output between two events is exactly what the later one renders.
template <class Render>
void check_pieces(const Observed& r, Render render, const std::string& what) {
  size_t from = 0;
  for (size_t i = 0; i < r.events.size(); ++i) {
    const auto& e = r.events[i];
    const auto to = static_cast<size_t>(e["out"].number);
    ASSERT_LE(to, r.output.size()) << what;
    ASSERT_EQ(r.output.substr(from, to - from), render(e))
        << what << ": event " << i << " " << name(e);
    from = to;
  }
}

// Every routine entered is left, innermost first; those open when an error ends the run stay
// open, and an accepted velt program leaves them all.
void check_routines(const Observed& r, const std::string& what) {
  std::vector<std::string> open;
  for (const auto& e : r.events) {
    if (name(e) == "enter") {
      open.push_back(e["routine"].text);
      EXPECT_EQ(e["depth"].number, static_cast<long long>(open.size())) << what;
      EXPECT_FALSE(e["production"].text.empty()) << what << ": " << open.back();
    } else if (name(e) == "leave") {
      ASSERT_FALSE(open.empty()) << what << ": a routine left that was never entered";
      EXPECT_EQ(e["routine"].text, open.back()) << what;
      EXPECT_EQ(e["depth"].number, static_cast<long long>(open.size())) << what;
      open.pop_back();
    }
  }
  if (r.status == 0) {
    EXPECT_TRUE(open.empty()) << what;
  }
}

// Line (counted from first_line) and column (from 1) of a byte offset. A first line that velt
// passes over ("#!") is a line even when the input ends inside it.
std::pair<long long, long long> where(const std::string& s, size_t at, long long first_line) {
  const auto head = s.substr(0, at);
  long long line = first_line + std::count(head.begin(), head.end(), '\n');
  const size_t nl = head.rfind('\n');
  size_t line_start = nl == std::string::npos ? 0 : nl + 1;
  if (first_line == 1 && s.rfind("#!", 0) == 0 && s.find('\n') == std::string::npos) {
    ++line;
    line_start = s.size();
  }
  return {line, static_cast<long long>(at - line_start) + 1};
}

// A token's text as the program holds it: up to a NUL byte, if it read one.
std::string held(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// A token's range holds one state per byte (unless the list is cut), and its place.
void check_token_place(const Observed& r, const json::Value& e, long long first_line,
                       const std::string& what) {
  const auto start = static_cast<size_t>(e["start"].number);
  const auto end = static_cast<size_t>(e["end"].number);
  ASSERT_LE(start, end) << what;
  ASSERT_LE(end, r.source.size()) << what;
  if (e["states_cut"].boolean)
    EXPECT_EQ(e["states"].items.size(), 256u) << what;
  else
    EXPECT_EQ(e["states"].items.size(), end - start) << what << ": " << e["text"].text;
  const auto [line, column] = where(r.source, start, first_line);
  EXPECT_EQ(e["line"].number, line) << what << ": " << e["text"].text;
  EXPECT_EQ(e["column"].number, column) << what << ": " << e["text"].text;
}

// velt drops the quotes of a string (and the backslash of each escape) and the dollar signs of
// a variable; every other token is its bytes.
void check_velt_tokens(const Observed& r, const std::string& what) {
  for (const auto& e : r.events) {
    if (name(e) != "token") continue;
    check_token_place(r, e, 1, what);
    const auto start = static_cast<size_t>(e["start"].number);
    const std::string range = r.source.substr(start, e["end"].number - e["start"].number);
    if (e["cut"].boolean) {
      EXPECT_EQ(static_cast<size_t>(e["end"].number), r.source.size()) << what;
      continue;
    }
    const std::string& kind = e["kind"].text;
    if (kind == "promenna") {
      EXPECT_EQ(range, "$" + e["text"].text + "$") << what;
    } else if (kind == "retezec") {
      ASSERT_GE(range.size(), 2u) << what;
      EXPECT_EQ(range.front(), '"') << what;
      EXPECT_EQ(range.back(), '"') << what;
      std::string text;
      for (size_t i = 1; i + 1 < range.size(); ++i)
        text += range[i] == '\\' ? range[++i] : range[i];
      EXPECT_EQ(held(text), e["text"].text) << what;
    } else {
      EXPECT_EQ(range, e["text"].text) << what;
    }
  }
}

// The interpreter's tokens keep every byte they were read from.
void check_interp_tokens(const Observed& r, const std::string& what) {
  for (const auto& e : r.events) {
    if (name(e) != "token") continue;
    check_token_place(r, e, 0, what);
    EXPECT_EQ(held(r.source.substr(e["start"].number, e["end"].number - e["start"].number)),
              e["text"].text)
        << what;
  }
}

TEST(Steps, VeltGoldenCasesRenderFromTheirEvents) {
  const auto cases = golden::cases("velt");
  ASSERT_GT(cases.size(), 40u);
  for (const auto& c : cases) {
    const Observed r = velt_case(c);
    ASSERT_EQ(r.output, c.expected_stdout) << c.name;  // the build with events prints the same
    EXPECT_EQ(r.status, c.expected_status) << c.name;
    check_frame(r, c.name);
    check_pieces(r, render_velt, c.name);
    check_routines(r, c.name);
    check_velt_tokens(r, c.name);
  }
}

TEST(Steps, TamburkGoldenCasesRenderFromTheirEvents) {
  const auto cases = golden::cases("tamburk");
  ASSERT_GT(cases.size(), 30u);
  for (const auto& c : cases) {
    const Observed r = interp_case(false, c);
    ASSERT_EQ(r.output, c.expected_stdout) << c.name;
    EXPECT_EQ(r.status, c.expected_status) << c.name;
    check_frame(r, c.name);
    check_pieces(r, render_tamburk, c.name);
    check_routines(r, c.name);
    check_interp_tokens(r, c.name);
  }
}

TEST(Steps, PelvoGoldenCasesKeepTheirRoutinesAndTokens) {
  const auto cases = golden::cases("pelvo");
  ASSERT_GT(cases.size(), 10u);
  for (const auto& c : cases) {
    const Observed r = interp_case(true, c);
    ASSERT_EQ(r.output, c.expected_stdout) << c.name;
    check_frame(r, c.name);
    check_routines(r, c.name);
    check_interp_tokens(r, c.name);
  }
}

}  // namespace

namespace {

// Texts are bytes: every byte outside 0x20..0x7e (and a quote and a backslash) is escaped,
// so the lines are ASCII and a reader gets back each byte as one code point.
TEST(Events, TextsAreWrittenByteForByte) {
  const struct {
    std::string bytes;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"a\"b\\c/", R"("a\"b\\c/")"},
      {"\n\t", R"("\n\t")"},
      {std::string("\0\x01\x1f\x7f", 4), R"("\u0000\u0001\u001f\u007f")"},
      {"\xc3\xa9", R"("\u00c3\u00a9")"},  // valid UTF-8 is bytes too
      {"\xff\xc3", R"("\u00ff\u00c3")"},  // and so is invalid UTF-8
      {"\r", R"("\u000d")"},
  };
  for (const auto& c : cases) {
    std::string json;
    common::events::quote(json, c.bytes);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(json::parse(json).text, c.bytes);
  }
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  std::string json;
  common::events::quote(json, every);
  for (char c : json) EXPECT_TRUE(c >= 0x20 && c < 0x7f);
  EXPECT_EQ(json::parse(json).text, every);
}

std::vector<json::Value> of(const Observed& r, const std::string& event) {
  std::vector<json::Value> v;
  for (const auto& e : r.events)
    if (name(e) == event) v.push_back(e);
  return v;
}

// A token longer than the list of states holds keeps its first states and says it was cut;
// its range still covers every byte, the quotes included.
TEST(Steps, LongTokensKeepTheirFirstStates) {
  const std::string program = "{\n  $x$ := \"" + std::string(300, 'a') + "\";\n}\n";
  const Observed r = velt_run({"--debug", "p.velt"}, &program);
  ASSERT_EQ(r.status, 0) << r.output;
  check_velt_tokens(r, "long string");
  check_pieces(r, render_velt, "long string");
  const auto tokens = of(r, "token");
  ASSERT_GE(tokens.size(), 4u);
  const auto& s = tokens[3];
  EXPECT_EQ(s["kind"].text, "retezec");
  EXPECT_TRUE(s["states_cut"].boolean);
  EXPECT_EQ(s["end"].number - s["start"].number, 302);
  EXPECT_FALSE(tokens[2]["states_cut"].boolean);
}

// A statement's range runs from its first token to its last; a block read over, from the
// token before it to its "end".
TEST(Steps, StatementsAndBlocksReadOverCoverTheirText) {
  const std::string program =
      "begin\n"
      "  $a = 1 + 2;\n"
      "  if $a > 5 then begin write($a) end else begin $b = 3 end endif;\n"
      "  read($c);\n"
      "end\n";
  const Observed r = interp_run(false, &program, "seven");
  auto range = [&](const json::Value& e) {
    return program.substr(e["start"].number, e["end"].number - e["start"].number);
  };
  std::vector<std::string> statements;
  for (const auto& e : of(r, "statement_end")) statements.push_back(range(e));
  const std::vector<std::string> expected{
      "$a = 1 + 2", "$b = 3", "if $a > 5 then begin write($a) end else begin $b = 3 end endif",
      "read($c)",  // after its ";" the list ends at "end": no statement is begun there
  };
  EXPECT_EQ(statements, expected);
  const auto skipped = of(r, "skipped");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0]["part"].text, "then");
  EXPECT_EQ(range(skipped[0]), " begin write($a) end");
  const auto decisions = of(r, "decision");
  ASSERT_EQ(decisions.size(), 1u);
  EXPECT_EQ(decisions[0]["value"].text, "0");
  EXPECT_EQ(decisions[0]["runs"].text, "else");
  const auto reads = of(r, "read");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0]["word"].text, "seven");
}

}  // namespace
