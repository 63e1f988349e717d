// Running a candidate and reporting on it: every way a run can end, each stopped in time, and
// the report's first difference placed on the right line and byte of both outputs.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "candidate.h"
#include "report.h"

namespace conform {
namespace {

struct RunRow {
  const char* name;
  const char* script;  // for /bin/sh -c
  Outcome::Kind kind;
  int code;
  const char* out;  // the start of what it printed
};

TEST(Candidate, EveryWayARunEndsIsToldApartAndStoppedInTime) {
  const std::vector<RunRow> table = {
      {"exit", "printf 'a\\nb'; exit 3", Outcome::kExited, 3, "a\nb"},
      {"reads stdin in its directory", "cat; cat komando1", Outcome::kExited, 0, "5 7\nbegin end"},
      {"crash", "echo x; kill -SEGV $$", Outcome::kSignalled, SIGSEGV, "x\n"},
      {"hang", "echo x; sleep 30", Outcome::kTimedOut, 0, "x\n"},
      // A child that keeps the output open is the candidate's too, and is stopped with it.
      {"closes but lingers", "exec >&-; sleep 30", Outcome::kTimedOut, 0, ""},
      {"leaves a child behind", "sleep 30 & echo x", Outcome::kTimedOut, 0, "x\n"},
      // yes fills the cap in milliseconds, where a shell loop may take longer than the time
      // limit on a loaded machine and be stopped for that instead.
      {"prints without end", "exec yes yyyyyyyyyyyyyyy", Outcome::kOutputCapped, 0, "yyyy"},
  };
  Sandbox box;
  Limits limits;
  limits.seconds = 1;  // long enough for the rows that end by themselves on a loaded machine
  limits.max_output = 1 << 20;
  for (const RunRow& row : table) {
    box.clear();
    box.add_file("komando1", "begin end");
    const auto start = std::chrono::steady_clock::now();
    const Outcome o =
        run_candidate({"/bin/sh", "-c", row.script}, box.work(), box.set_input("5 7\n"), limits);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(o.kind, row.kind) << row.name << ": " << describe(o, limits);
    EXPECT_EQ(o.code, row.code) << row.name;
    EXPECT_EQ(o.out.substr(0, std::string(row.out).size()), row.out) << row.name;
    EXPECT_LE(o.out.size(), limits.max_output) << row.name;
    EXPECT_LT(took, 5) << row.name;
  }
}

TEST(Candidate, OneThatCannotBeStartedSaysWhy) {
  Sandbox box;
  const Outcome o = run_candidate({"/nonexistent/candidate"}, box.work(), "/dev/null", Limits{});
  EXPECT_EQ(o.kind, Outcome::kNotStarted);
  EXPECT_EQ(o.code, ENOENT);
  EXPECT_EQ(resolve_candidate("/nonexistent/candidate"), "");
  EXPECT_EQ(resolve_candidate("/"), "");  // a directory is no program
  EXPECT_EQ(resolve_candidate("no-such-program-anywhere"), "");
  EXPECT_EQ(resolve_candidate("sh").front(), '/');  // from PATH
}

TEST(Candidate, EachRunStartsInAnEmptyDirectory) {
  Sandbox box;
  box.add_file("left", "x");
  box.clear();
  const Outcome o = run_candidate({"/bin/sh", "-c", "mkdir d; chmod 0 d; ls -A"}, box.work(),
                                  "/dev/null", Limits{});
  EXPECT_EQ(o.out, "d\n");
  box.clear();  // even one the candidate made unreadable
  EXPECT_EQ(run_candidate({"/bin/sh", "-c", "ls -A"}, box.work(), "/dev/null", Limits{}).out, "");
}

struct DiffRow {
  const char* name;
  std::string ours, theirs;
  bool tail;
  std::vector<std::string> shown;  // lines the report must hold
};

TEST(Report, FirstDifferenceIsPlacedOnItsLineAndByte) {
  const std::vector<DiffRow> table = {
      {"changed line",
       "a\nb\nc\nd\ne\n",
       "a\nb\nc\nX\ne\n",
       false,
       {"line 4, byte 1", "           2 | b\n", "    >      4 | d\n", "    >      4 | X\n",
        "           5 | e\n"}},
      {"lost last line",
       "a\nb\n",
       "a\n",
       false,
       {"line 2, byte 1", "    >      2 | b\n", "    > (ends before line 2)\n"}},
      {"no last line break",
       "a\n",
       "a",
       false,
       {"line 1, byte 2", ">      1 | a  (no line break)\n"}},
      {"bytes made visible", "t\n", "\x01\t\xff\n", false, {">      1 | \\x01\\t\\xff\n"}},
      {"only the end compared",
       "end\n",
       "anything\nbefore\nEnd\n",
       true,
       {"in its last 4 bytes, line 1, byte 1", ">      1 | End\n"}},
  };
  for (const DiffRow& row : table) {
    Summary s;
    s.passed = 2;
    Failure f;
    f.name = "golden/velt/case";
    f.form = "golden";
    f.expected = Result{0, row.ours};
    f.expected_is_tail = row.tail;
    f.got.kind = Outcome::kExited;
    f.got.code = 0;
    f.got.out = row.theirs;
    s.failures.push_back(f);
    const std::string text = text_report(s);
    for (const std::string& line : row.shown)
      EXPECT_NE(text.find(line), std::string::npos) << row.name << ": " << line << "\n" << text;
    EXPECT_NE(text.find("\n2 passed, 1 failed\n"), std::string::npos) << text;
  }
}

TEST(Report, JsonHoldsEveryByteAsValidText) {
  Summary s;
  Failure f;
  f.name = "generated/4";
  f.form = "bytes corrupted";
  f.shown.program = std::string("{\"\\\n\x00\xff", 6);
  f.expected = Result{3, "x\n"};
  f.got.kind = Outcome::kSignalled;
  f.got.code = SIGSEGV;
  s.failures.push_back(f);
  const std::string json = json_report(s);
  EXPECT_NE(json.find(R"("program": "{\"\\\n\u0000\u00ff")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("outcome": "signalled", "code": 11)"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("lines": 2)"), std::string::npos) << json;
  EXPECT_NE(
      json.find(R"("first_difference": {"line": 1, "byte": 1, "expected": "x\n", "got": ""})"),
      std::string::npos)
      << json;
  for (char c : json) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << json;
}

}  // namespace
}  // namespace conform
