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
std::string entry(const std::string& name, const std::string& value, long long scope) {
  std::string s;
  s.append("promenny \n nazev:")
      .append(name)
      .append(" , hodnota: ")
      .append(value)
      .append(", scope ")
      .append(std::to_string(scope))
      .append(" ");
  return s;
}

std::string listing(const json::Value& e) {
  std::string s;
  for (size_t i = 0; i < e["names"].items.size(); ++i)
    s += entry(e["names"].items[i].text, e["values"].items[i].text, e["scopes"].items[i].number);
  return s;
}

// A list of the conversion or the evaluation (texts only; no value, scope -1).
std::string texts(const std::vector<json::Value>& items) {
  std::string s;
  for (const auto& i : items) s += entry(i.text, "", -1);
  return s;
}

// The interpreter's output, piece by piece: tamburk's listings and messages, and with the
// trace (pelvo) every trace line, from the events alone. The renderer follows the routines
// open and the last token, as a reader of the events does.
class RenderInterp {
 public:
  std::string operator()(const json::Value& e) {
    const std::string n = name(e);
    if (n == "start") trace_ = e["trace"].boolean;
    if (n == "message") return e["text"].text;
    if (n == "recorded") return listing(e);
    if (n == "store" && e["action"].text == "listed") {
      if (e["order"].text == "oldest-first")
        return "pisu promenny \n" + listing(e) + "dopsal jsem promenny \n";
      return (trace_ ? "Fce POZNEJ_HODNOTU - seznamm OBSAH_PROM:\n" : "") + listing(e);
    }
    std::string t = trace(e, n);
    return trace_ ? t : "";
  }

 private:
  std::string trace(const json::Value& e, const std::string& n) {
    std::string s;
    if (n == "token") {
      const std::string& part = e["reading_over"].text;
      if (!part.empty())
        s.append("Cykluju BORMI")
            .append(part == "else" ? " v casti else" : "")
            .append(", scope je ")
            .append(std::to_string(depth_))
            .append(", obsah je ")
            .append(token_)
            .append("\n");
      if (e["recorded_expression"].boolean)
        s.append("XXXXXXX ").append(e["text"].text).append("  XXXXXX");
      token_ = e["text"].text;
      depth_ = e["depth"].number;
    } else if (n == "enter") {
      const std::string& r = e["routine"].text;
      if (!open_.empty() && open_.back() == "P") s.append(dispatch(r));
      s.append("Jsem v ").append(r).append("()");
      if (r == "C") s.append(" - ").append(e["token"].text);
      if (r == "X1") s.append(", token: ").append(e["token"].text);
      s.append("\n");
      open_.push_back(r);
    } else if (n == "leave") {
      if (open_.size() >= 2 && open_.back() == "C" && open_[open_.size() - 2] == "C")
        s.append("C skoncilo, jdu do B.\n");
      open_.pop_back();
    } else if (n == "statement_end" && e["kind"].text == "empty") {
      s.append("jdu zpet\n");
    } else if (n == "block_end") {
      s.append("B skoncilo token je ").append(e["token"].text).append(".\n");
    } else if (n == "assignment") {
      s.append("promena je ").append(e["name"].text).append(" QQQQQQQQQQQQQ");
    } else if (n == "expression") {
      s.append(e["recognised"].boolean ? "Proslo prirazeni\n" : "Nepriradil\n");
    } else if (n == "converting") {
      s.append("\n\n\n");
    } else if (n == "convert") {
      s.append(convert(e));
    } else if (n == "converted") {
      s.append("\n>vysledek>>").append(texts(e["result"].items)).append("\n>kolej>>");
    } else if (n == "condition_converted") {
      s.append("skoncil vlacek ifu\n");
    } else if (n == "evaluate") {
      auto postfix = e["postfix"].items;
      std::reverse(postfix.begin(), postfix.end());  // listed from its front: the last first
      s.append("Pred initem - obsah:\n").append(texts(postfix));
    } else if (n == "element") {
      s.append("jsem v cyklu\nFce VypoctiPostfix aktPrvek:")
          .append(e["text"].text)
          .append(", typ - ")
          .append(std::to_string(e["type"].number))
          .append("\n");
      if (e["type"].number == 1) s.append("Poznavam promennou ve fci vypoctiPostfix!!!!!!!!\n");
    } else if (n == "stack" && e["action"].text == "pop") {
      if (e["operand"].number == 2 && e["emptied"].boolean) s.append("Zasobnicek je emty.\n");
      s.append("op").append(std::to_string(e["operand"].number)).append(" prirazen po delete - ");
      s.append(e["value"].text).append("\n");
    } else if (n == "stack" && e["result"].boolean) {
      s.append("Vlozeno\n");
    } else if (n == "operation") {
      s.append("Vysledek: ").append(e["result"].text).append("\n");
    } else if (n == "pass") {
      s.append(texts(e["stack"].items));
    } else if (n == "evaluated") {
      s.append("Skoncil cyklus\n");
    } else if (n == "value") {
      s.append("Vysledek postfixu je: ").append(e["value"].text).append("\n");
    } else if (n == "store" && e["action"].text == "added") {
      s.append("nova promenna");
    } else if (n == "lookup" && !e["found"].boolean) {
      s.append("PROMENNA NENALEZENA!!!\n");
    } else if (n == "reading") {
      s.append("\nquondel cte");
    } else if (n == "write") {
      s.append("\nquondel pise obsah:").append(e["value"].text);
    } else if (n == "condition_value") {
      s.append("VYPOCITANY IF: ").append(e["value"].text).append("\n\n\n");
    } else if (n == "decision" && e["runs"].text == "else") {
      s.append("obsah je ").append(e["token"].text).append(", scope je ");
      s.append(std::to_string(e["depth"].number)).append("\n");
    } else if (n == "conditional_end") {
      s.append("KONCIM P3, token je ").append(e["token"].text).append("\n");
    }
    return s;
  }

  // What P says before it calls a statement routine.
  static std::string dispatch(const std::string& routine) {
    if (routine == "P1") return "jdu do p1\n";
    if (routine == "P2") return "jdu do p2\n";
    if (routine == "P3") return "jdu do p3\n";
    if (routine == "N") return "jdu do n\n";
    if (routine == "D") return "jdu do d\n";
    if (routine == "V") return "jdu do v\n";
    return "";
  }

  // One token of the conversion: how it was taken, and the operators it moved.
  static std::string convert(const json::Value& e) {
    const std::string& c = e["case"].text;
    const std::string& token = e["token"].text;
    std::string s = "Aktualni pom-data:" + token + "| \n";
    if (c == "operand") return s + "Vkladam cislo\n";
    if (c == "empty") return s + "Prazdna kolej,vkladam operator\n";
    s.append("V koleji neco je - ").append(e["top"].text).append("\n");
    if (c == "open") s.append("Vkladam otZavorkuDoSeznamu\n");
    if (c == "close")
      for (const auto& m : e["moved"].items) s.append("vyhanim ").append(m.text).append("  ");
    if (c == "higher")
      s.append("pom data ").append(token).append(", priorita je vetsi nebo jsme zarazeni\n");
    if (c == "lower") {
      s.append("pom data ").append(token).append(", priorita je mensi rovna\n");
      for (const auto& m : e["moved"].items) s.append(m.text).append("\njsem v podmince\n");
      // The top that stopped the moves lies under the token just parked, if anything does.
      const auto& siding = e["siding"].items;
      s.append(siding.size() > 1 ? siding[1].text : "").append("\n");
    }
    return s;
  }

  bool trace_ = false;
  std::string token_;
  long long depth_ = 0;
  std::vector<std::string> open_;
};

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
    check_pieces(r, RenderInterp(), c.name);
    check_routines(r, c.name);
    check_interp_tokens(r, c.name);
  }
}

TEST(Steps, PelvoGoldenCasesRenderTheirWholeTraceFromTheirEvents) {
  const auto cases = golden::cases("pelvo");
  ASSERT_GT(cases.size(), 10u);
  for (const auto& c : cases) {
    const Observed r = interp_case(true, c);
    ASSERT_EQ(r.output, c.expected_stdout) << c.name;
    check_frame(r, c.name);
    check_pieces(r, RenderInterp(), c.name);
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

namespace {

// Programs that take the conversion, the evaluation and the conditional through the branches
// the golden cases leave out: the plain builds print what the builds with events print, and
// every piece of it renders from the events, the whole trace included.
TEST(Steps, MoreProgramsRenderInBothInterpreterBuilds) {
  const std::string programs[] = {
      "begin $a = ($b + 2) * 3 - 4 / 2; $c = $w * ($a * $b + $d);\n"
      "  $e = ! $a < $b & $d == 1 | (1); $f = ((2)) end\n",
      "begin $x = 1; if $x > 0 then begin $y = 1 end else begin $y = 2; begin $z = 3 end end\n"
      "  endif; if 0 then begin write($x) end endif; write($q); ; end\n",
      "begin read($a); while $a < 3 do begin $a = $a + 1 end done;\n"
      "  procedura identifikator ($p, $q) begin return $p end; f(1, 2 + 3);\n"
      "  $s = \"a b\" . f($a); $t = 1 + + 2; $u = ( 1 2 ) end\n",
      "begin $a = ; $b = 1 end\n",
      "begin $a = 1 @ end\n",
      "begin $a = 1 end extra\n",
  };
  for (const std::string& p : programs) {
    for (const bool trace : {false, true}) {
      const Observed r = interp_run(trace, &p, "2 7");
      std::string plain;
      const int status =
          trace ? interp::pelvo::run(common::memory(p.data(), p.size()), common::memory("2 7", 3),
                                     common::string_sink(plain))
                : interp::tamburk::run(common::memory(p.data(), p.size()), common::memory("2 7", 3),
                                       common::string_sink(plain));
      const std::string what = (trace ? "pelvo: " : "tamburk: ") + p;
      ASSERT_EQ(r.output, plain) << what;
      EXPECT_EQ(r.status, status) << what;
      check_frame(r, what);
      check_pieces(r, RenderInterp(), what);
      check_routines(r, what);
      check_interp_tokens(r, what);
    }
  }
}

}  // namespace
