// Outputs are shown line by line with their bytes made visible (a control byte or a byte past
// ASCII as \xNN), and a long line as a window around its first differing byte, so that a
// report stays readable whatever a candidate printed.
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace conform {
namespace {

// Lines of context that context shows before and after the differing line.
constexpr size_t kContextBefore = 2;
constexpr size_t kContextAfter = 1;
constexpr size_t kWindow = 120;     // bytes of a line shown at most
constexpr size_t kShownLines = 40;  // lines of an unshrunk program shown at most

// Appends each piece in turn (one append each, no temporaries).
template <class... Pieces>
void cat(std::string& r, const Pieces&... pieces) {
  (r.append(std::string_view(pieces)), ...);
}

// Lines with their line breaks, so that a missing last line break is a difference too.
std::vector<std::string_view> lines_of(std::string_view s) {
  std::vector<std::string_view> lines;
  while (!s.empty()) {
    // A line ends after its '\n', or at the end of s when none follows: for "a\nb" the second find
    // gives npos, min turns it into size-1 = 0, and "b" becomes the last line.
    const size_t end = std::min(s.find('\n'), s.size() - 1) + 1;
    lines.push_back(s.substr(0, end));
    s.remove_prefix(end);
  }
  return lines;
}

// A backslash is doubled so that a literal "\x41" in the output cannot be mistaken for an escaped
// byte.
std::string visible(std::string_view s) {
  std::string v;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      v += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      v += ch;
    } else if (c == '\t') {
      v += "\\t";
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      v += buf;
    }
  }
  return v;
}

// A line without its line break, made visible, and "(no line break)" where it has none.
std::string shown_line(std::string_view line, size_t from) {
  const bool broken = !line.empty() && line.back() == '\n';
  if (broken) line.remove_suffix(1);
  std::string v;
  // from is the window's start; dots mark text cut off before it and, further down, text past from
  // + kWindow.
  if (from > 0) v = "...";
  v += visible(line.substr(std::min(from, line.size()), kWindow));
  if (line.size() > from + kWindow) v += "...";
  if (!broken) v += "  (no line break)";
  return v;
}

struct Difference {
  bool found = false;
  size_t line = 0;    // from 0
  size_t column = 0;  // of the first differing byte in that line
  std::vector<std::string_view> ours, theirs;
};

// Compares line by line with line breaks included, and a missing line counts as different: ours
// "x\n" against "x\ny\n" differs at line index 1, column 0.
Difference first_difference(std::string_view ours, std::string_view theirs) {
  Difference d;
  d.ours = lines_of(ours);
  d.theirs = lines_of(theirs);
  const size_t n = std::max(d.ours.size(), d.theirs.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string_view a = i < d.ours.size() ? d.ours[i] : std::string_view();
    const std::string_view b = i < d.theirs.size() ? d.theirs[i] : std::string_view();
    if (a != b || i >= d.ours.size() || i >= d.theirs.size()) {
      d.found = true;
      d.line = i;
      const auto m = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
      // The column is counted within ours' line: for "y\n" against "yz\n", mismatch stops at 1,
      // which the report shows as byte 2.
      d.column = static_cast<size_t>(m.first - a.begin());
      return d;
    }
  }
  return d;
}

// The output the candidate is compared on: all of it, or its end when ours is only an end.
std::string_view compared(const Failure& f) {
  std::string_view got = f.got.out;
  // With a tail expectation, only the candidate's last expected.out.size() bytes are compared: for
  // ours "ab" and got "xxab", that leaves "ab".
  if (f.expected_is_tail && got.size() > f.expected.out.size())
    got.remove_prefix(got.size() - f.expected.out.size());
  return got;
}

void context(std::string& r, const char* who, const std::vector<std::string_view>& lines,
             const Difference& d) {
  r += "    ";
  r += who;
  r += ":\n";
  // Shows up to two lines before the differing line and one after, numbered from 1, with "> "
  // marking the differing line.
  const size_t from = d.line >= kContextBefore ? d.line - kContextBefore : 0;
  // The differing line is shown from 60 bytes before its differing column, so a column of 200
  // shows bytes 140 to 259.
  const size_t window = d.column > kWindow / 2 ? d.column - kWindow / 2 : 0;
  bool any = false;
  for (size_t i = from; i <= d.line + kContextAfter && i < lines.size(); ++i) {
    char num[32];
    std::snprintf(num, sizeof num, "    %s%6zu | ", i == d.line ? "> " : "  ", i + 1);
    r += num;
    r += shown_line(lines[i], i == d.line ? window : 0);
    r += '\n';
    any = true;
  }
  // This side's output has fewer lines than the differing line's number, so its end is reported
  // instead.
  if (d.line >= lines.size()) {
    cat(r, "    > (ends before line ", std::to_string(d.line + 1), ")\n");
  } else if (!any) {
    r += "      (nothing)\n";
  }
}

// cut limits the text to kShownLines lines plus a count of the rest; text_report cuts only
// unshrunk programs and input.
void indented(std::string& r, const std::string& text, bool cut) {
  const std::vector<std::string_view> lines = lines_of(text);
  for (size_t i = 0; i < lines.size() && (!cut || i < kShownLines); ++i)
    cat(r, "    | ", shown_line(lines[i], 0), "\n");
  if (cut && lines.size() > kShownLines)
    cat(r, "    ... (", std::to_string(lines.size() - kShownLines), " lines more)\n");
  if (lines.empty()) r += "    (empty)\n";
}

void json_string(std::string& r, std::string_view s) {
  // Bytes past ASCII as the code points of the same number: a report of any output is valid
  // JSON, and a reader gets the bytes back from the low eight bits.
  r += '"';
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      r += '\\';
      r += ch;
    } else if (c == '\n') {
      r += "\\n";
    } else if (c >= 0x20 && c < 0x7f) {
      r += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      r += buf;
    }
  }
  r += '"';
}

// The spellings of the "outcome" field in the JSON report.
const char* outcome_name(Outcome::Kind kind) {
  switch (kind) {
    case Outcome::kExited: return "exited";
    case Outcome::kSignalled: return "signalled";
    case Outcome::kTimedOut: return "timed-out";
    case Outcome::kOutputCapped: return "output-capped";
    case Outcome::kNotStarted: return "not-started";
  }
  return "?";
}

}  // namespace

// Counts lines the way lines_of splits them, so a last line without a break still counts.
size_t line_count(const std::string& text) { return lines_of(text).size(); }

std::string text_report(const Summary& s) {
  std::string r;
  for (const Failure& f : s.failures) {
    cat(r, "FAIL ", f.name, " (", f.form);
    // Only generated cases carry the seed, which together with the index in the name regenerates
    // the program.
    if (f.name.rfind("generated/", 0) == 0) cat(r, ", seed ", std::to_string(s.seed));
    if (f.shrunk) {
      cat(r, "; shrunk from ", std::to_string(f.original_bytes), " to ",
          std::to_string(f.shown.program.size()), " bytes in ", std::to_string(f.shrink_runs),
          " runs");
    }
    r += ")\n";
    cat(r, "  command: ", program_name(s.target.program));
    for (const std::string& a : f.args) cat(r, " ", visible(a));
    r += "\n";
    if (!f.file.empty()) {
      cat(r, "  program (", f.file, "):\n");
      indented(r, f.shown.program, !f.shrunk);
    }
    if (!f.shown.input.empty()) {
      r += "  standard input:\n";
      indented(r, f.shown.input, !f.shrunk);
    }
    cat(r, "  status: ours exit status ", std::to_string(f.expected.status), ", candidate ",
        describe(f.got, s.limits), "\n");
    const Difference d = first_difference(f.expected.out, compared(f));
    if (d.found) {
      r += "  first difference: standard output";
      if (f.expected_is_tail)
        cat(r, ", in its last ", std::to_string(f.expected.out.size()), " bytes");
      cat(r, ", line ", std::to_string(d.line + 1), ", byte ", std::to_string(d.column + 1), "\n");
      context(r, "ours", d.ours, d);
      context(r, "candidate", d.theirs, d);
    } else {
      r += "  standard output: the same\n";
    }
    r += "\n";
  }
  cat(r, std::to_string(s.passed), " passed, ", std::to_string(s.failures.size()), " failed\n");
  return r;
}

std::string json_report(const Summary& s) {
  std::string r = "{\"program\": ";
  json_string(r, program_name(s.target.program));
  r += ", \"debug\": ";
  r += s.target.debug ? "true" : "false";
  r += ", \"candidate\": ";
  json_string(r, s.candidate);
  cat(r, ", \"seed\": ", std::to_string(s.seed), ", \"golden\": ", std::to_string(s.golden),
      ", \"generated\": ", std::to_string(s.generated), ", \"passed\": ", std::to_string(s.passed),
      ", \"failed\": ", std::to_string(s.failures.size()), ", \"failures\": [");
  for (size_t i = 0; i < s.failures.size(); ++i) {
    const Failure& f = s.failures[i];
    r += i == 0 ? "\n  {" : ",\n  {";
    r += "\"name\": ";
    json_string(r, f.name);
    r += ", \"form\": ";
    json_string(r, f.form);
    r += ", \"args\": [";
    for (size_t a = 0; a < f.args.size(); ++a) {
      if (a > 0) r += ", ";
      json_string(r, f.args[a]);
    }
    r += "], \"file\": ";
    json_string(r, f.file);
    r += ", \"program\": ";
    json_string(r, f.shown.program);
    r += ", \"stdin\": ";
    json_string(r, f.shown.input);
    cat(r, ", \"lines\": ", std::to_string(line_count(f.shown.program)));
    cat(r, ", \"original_bytes\": ", std::to_string(f.original_bytes));
    r += ", \"shrunk\": ";
    r += f.shrunk ? "true" : "false";
    cat(r, ", \"expected_status\": ", std::to_string(f.expected.status));
    r += ", \"outcome\": \"";
    r += outcome_name(f.got.kind);
    cat(r, "\", \"code\": ", std::to_string(f.got.code), ", \"describe\": ");
    json_string(r, describe(f.got, s.limits));
    const Difference d = first_difference(f.expected.out, compared(f));
    if (d.found) {
      cat(r, ", \"first_difference\": {\"line\": ", std::to_string(d.line + 1),
          ", \"byte\": ", std::to_string(d.column + 1), ", \"expected\": ");
      // The differing lines are given whole, with their line breaks, and as an empty string for a
      // side whose output has already ended.
      json_string(r, d.line < d.ours.size() ? d.ours[d.line] : std::string_view());
      r += ", \"got\": ";
      json_string(r, d.line < d.theirs.size() ? d.theirs[d.line] : std::string_view());
      r += "}";
    } else {
      r += ", \"first_difference\": null";
    }
    r += "}";
  }
  // Puts the closing bracket on its own line only when failures were written.
  r += s.failures.empty() ? "]}\n" : "\n]}\n";
  return r;
}

}  // namespace conform
