// The generator: each language is a table of rules, each rule a list of weighted alternatives
// written as the grammar writes them (symbols separated by blanks). A symbol is a rule's name,
// a token class ("@num", "@var", ...) drawn from the language's lexicon, "NL" for a line break,
// or a token as it stands. One expander serves both languages.
#include "gen.h"

#include <algorithm>
#include <vector>

namespace conform {
namespace {

struct Alt {
  unsigned weight;
  std::string_view symbols;
};

struct Rule {
  std::string_view name;
  // The first alternative ends soonest: it is the one taken once a program is deep or long
  // enough, so it must not lead back to the rule.
  std::vector<Alt> alts;
};

// Token classes: a few forms each, the usual and the ones that trip readers up.
struct Lexicon {
  std::vector<std::string_view> vars, nums, strs, words, comments, inputs;
};

struct Grammar {
  std::vector<Rule> rules;
  Lexicon lexicon;
  std::string_view first_line;  // a line the reader passes over, sometimes put first
};

// program    = block ;  block = "begin" list "end" ;  list = [ statement ] { ";" [ statement ] }
const Grammar kInterp = {
    {
        {"PROGRAM", {{1, "begin NL LIST NL end NL"}}},
        {"BLOCK", {{1, "begin NL LIST NL end"}}},
        {"LIST", {{3, "STMT"}, {5, "STMT ; NL LIST"}}},
        {"STMT",
         {{6, "@var = EXPR"},
          {1, ""},
          {2, "if EXPR then BLOCK endif"},
          {2, "if EXPR then BLOCK else BLOCK endif"},
          {2, "while EXPR do BLOCK done"},
          {2, "read ( @var )"},
          {3, "write ( @var )"},
          {1, "procedura identifikator ( PARAMS ) BLOCK"},
          {1, "return EXPR"},
          {1, "CALL"}}},
        {"PARAMS", {{1, ""}, {3, "@var"}, {2, "@var , PARAMS"}}},
        {"CALL", {{1, "@word ( ARGS )"}}},
        {"ARGS", {{1, ""}, {3, "EXPR"}, {2, "EXPR , ARGS"}}},
        {"EXPR", {{5, "NEG"}, {1, "NEG & EXPR"}, {1, "NEG | EXPR"}}},
        {"NEG", {{5, "CMP"}, {1, "! CMP"}}},
        {"CMP", {{3, "SUM"}, {2, "SUM CMPOP SUM"}}},
        {"CMPOP", {{1, "<"}, {1, ">"}, {1, "<="}, {1, ">="}, {1, "=="}, {1, "!="}}},
        {"SUM", {{3, "PROD"}, {1, "PROD + SUM"}, {1, "PROD - SUM"}}},
        {"PROD", {{3, "DOT"}, {1, "DOT * PROD"}, {1, "DOT / PROD"}}},
        {"DOT", {{6, "OPND"}, {1, "OPND . DOT"}}},
        {"OPND",
         {{3, "@num"}, {3, "@var"}, {1, "@str"}, {1, "@word"}, {1, "CALL"}, {1, "( EXPR )"}}},
    },
    {
        {"$x", "$y", "$sum", "$_a1", "$max_2", "$n"},
        {"0", "1", "2", "12", "2.5", "1.5E+3", ".25", "007", "1E5", "3.0E-2", "1.5E+400",
         "99999999999999999999", "0.1"},
        {"\"hello\"", "\"\"", "\"a \\\"b\\\"\"", "\"5\"", "\"12abc\"", "\"x y\"", "\"inf\""},
        {"f", "READ", "max_2", "abc", "inf", "nan", "x10", "g"},
        {"# note\n", ".[ note ].", ".[ a\nb ]."},
        {"5", "12abc", "-3.5", "inf", "nan", "0x10", "abc", "\"5\"", "1e3", "0", "7", "2.5"},
    },
    "",
};

// program = block ;  block = "{" statement { statement } "}" ; an expression's first token is a
// number, a string, "!" or "(" (the shunting-yard takes nothing else first).
const Grammar kVelt = {
    {
        {"PROGRAM", {{1, "{ NL LIST } NL"}}},
        {"BLOCK", {{1, "{ NL LIST }"}}},
        {"LIST", {{3, "STMT"}, {4, "STMT LIST"}}},
        {"STMT",
         {{5, "@var := EXPR ; NL"},
          {2, "while ( EXPR ) BLOCK NL"},
          {2, "if ( EXPR ) BLOCK NL"},
          {1, "if ( EXPR ) BLOCK else BLOCK NL"},
          {1, "function @id ( PARAMS ) BLOCK NL"},
          {1, "read ( @var ) ; NL"},
          {2, "write ( EXPR ) ; NL"},
          {1, "CALL ; NL"}}},
        {"PARAMS", {{1, ""}, {3, "@var"}, {2, "@var , PARAMS"}}},
        {"CALL", {{1, "@id ( ARGS )"}}},
        {"ARGS", {{1, ""}, {3, "EXPR"}, {2, "EXPR , ARGS"}}},
        {"EXPR", {{1, "LOGICAL"}}},
        // Every expression, one in parentheses or a call's argument too, starts the
        // shunting-yard with its first token: the rules ending in 0 start with what it takes.
        {"LOGICAL", {{4, "NEG0"}, {1, "NEG0 LOGOP LOGREST"}}},
        {"LOGREST", {{4, "NEG"}, {1, "NEG LOGOP LOGREST"}}},
        {"LOGOP", {{1, "&&"}, {1, "||"}}},
        {"NEG0", {{5, "CMP0"}, {1, "! CMP"}}},
        {"NEG", {{5, "CMP"}, {1, "! CMP"}}},
        {"CMP0", {{3, "SUM0"}, {1, "SUM0 CMPOP CMP"}}},
        {"CMP", {{3, "SUM"}, {1, "SUM CMPOP CMP"}}},
        {"CMPOP", {{1, "<"}, {1, ">"}, {1, "<="}, {1, ">="}, {1, "<>"}, {1, "="}}},
        {"SUM0", {{3, "PROD0"}, {1, "PROD0 + SUM"}, {1, "PROD0 - SUM"}}},
        {"SUM", {{3, "PROD"}, {1, "PROD + SUM"}, {1, "PROD - SUM"}}},
        {"PROD0", {{3, "POW0"}, {1, "POW0 * PROD"}, {1, "POW0 / PROD"}, {1, "POW0 % PROD"}}},
        {"PROD", {{3, "POW"}, {1, "POW * PROD"}, {1, "POW / PROD"}, {1, "POW % PROD"}}},
        {"POW0", {{5, "OPND0"}, {1, "OPND0 ^ POW"}}},
        {"POW", {{5, "OPND"}, {1, "OPND ^ POW"}}},
        {"OPND0", {{3, "@num"}, {1, "@str"}, {1, "( LOGICAL )"}}},
        {"OPND", {{3, "@num"}, {3, "@var"}, {1, "@str"}, {1, "CALL"}, {1, "( LOGICAL )"}}},
    },
    {
        {"$x$", "$y$", "$count_2$", "$1$", "$n$", "$_$"},
        {"0", "1", "12", "12.5", "-5", "+3", "007", "1.0", "4000000000"},
        {"\"done\"", "\"\"", "\"say \\\"hi\\\"\"", "\"two\nlines\"", "\"x y\""},
        {"max", "f_1", "g", "abc", "READ", "whilex"},
        {"[> note\n", "[[ note ]]", "[[ a\nb ]]"},
        {},
    },
    "#!/usr/bin/env velt\n",
};

const Grammar& table(Language language) { return language == Language::kVelt ? kVelt : kInterp; }

constexpr int kMaxDepth = 20;
constexpr std::string_view kLineBreak = "\n";

// Expands rules into tokens; a line break is a token of its own.
struct Expander {
  const Grammar& lang;
  Rng& rng;
  size_t budget;  // tokens beyond which every rule takes its first alternative
  std::vector<std::string> tokens;

  const Rule* rule(std::string_view name) const {
    for (const Rule& r : lang.rules)
      if (r.name == name) return &r;
    return nullptr;
  }

  std::string_view pick(const std::vector<std::string_view>& pool) {
    return pool[rng.below(pool.size())];
  }

  std::string number() {
    if (rng.percent(50)) return std::string(pick(lang.lexicon.nums));
    std::string n = std::to_string(rng.below(1000));
    if (rng.percent(30)) {
      n += '.';
      n += std::to_string(rng.below(100));
    }
    return n;
  }

  void symbol(std::string_view s, const Rule* parent, int depth) {
    if (s == "NL") {
      tokens.emplace_back(kLineBreak);
    } else if (s == "@var") {
      tokens.emplace_back(pick(lang.lexicon.vars));
    } else if (s == "@num") {
      tokens.push_back(number());
    } else if (s == "@str") {
      tokens.emplace_back(pick(lang.lexicon.strs));
    } else if (s == "@word" || s == "@id") {
      tokens.emplace_back(pick(lang.lexicon.words));
    } else if (const Rule* r = rule(s)) {
      // A rule that repeats itself at its tail (a list, a chain of one operator level) is
      // one level however long it grows.
      expand(*r, r == parent ? depth : depth + 1);
    } else {
      tokens.emplace_back(s);
    }
  }

  void expand(const Rule& r, int depth) {
    const Alt* alt = &r.alts.front();
    if (depth < kMaxDepth && tokens.size() < budget) {
      unsigned total = 0;
      for (const Alt& a : r.alts) total += a.weight;
      size_t x = rng.below(total);
      for (const Alt& a : r.alts) {
        if (x < a.weight) {
          alt = &a;
          break;
        }
        x -= a.weight;
      }
    }
    std::string_view rest = alt->symbols;
    while (!rest.empty()) {
      const size_t end = std::min(rest.find(' '), rest.size());
      if (end > 0) symbol(rest.substr(0, end), &r, depth);
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
  }
};

std::vector<std::string> valid_tokens(const Grammar& lang, Rng& rng) {
  Expander e{lang, rng, 10 + rng.below(110), {}};
  e.expand(lang.rules.front(), 0);
  return std::move(e.tokens);
}

// The tokens as a program: a blank between tokens, sometimes none or a tab, sometimes a
// comment; a line break stands alone.
std::string join(const Grammar& lang, const std::vector<std::string>& tokens, Rng& rng) {
  std::string text;
  if (!lang.first_line.empty() && rng.percent(10)) text = lang.first_line;
  bool line_start = true;
  for (const std::string& token : tokens) {
    if (token == kLineBreak) {
      text += token;
      line_start = true;
      continue;
    }
    if (!line_start) {
      const size_t r = rng.below(100);
      if (r < 4) {
        text += lang.lexicon.comments[rng.below(lang.lexicon.comments.size())];
      } else if (r < 10) {
        text += '\t';
      } else if (r >= 11) {
        text += ' ';
      }  // else tokens touch
    }
    text += token;
    line_start = false;
  }
  return text;
}

// A token that may be moved about: not a line break.
size_t some_token(const std::vector<std::string>& tokens, Rng& rng) {
  for (int tries = 0; tries < 8; ++tries) {
    const size_t i = rng.below(tokens.size());
    if (tokens[i] != kLineBreak) return i;
  }
  return rng.below(tokens.size());
}

unsigned char some_byte(Rng& rng) {
  // A NUL among them: the literal's own length, not up to its first NUL.
  static constexpr char kTrickyBytes[] = "\r\n\t\0\xff\"\\$[].#{}()=;:!<>&|E_";
  static constexpr std::string_view kTricky(kTrickyBytes, sizeof kTrickyBytes - 1);
  if (rng.percent(60)) return static_cast<unsigned char>(kTricky[rng.below(kTricky.size())]);
  return static_cast<unsigned char>(rng.below(256));
}

void corrupt(std::string& text, Rng& rng) {
  for (size_t n = 1 + rng.below(3); n > 0; --n) {
    const size_t at = text.empty() ? 0 : rng.below(text.size());
    switch (rng.below(3)) {
      case 0:
        if (!text.empty()) text[at] = static_cast<char>(some_byte(rng));
        break;
      case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), some_byte(rng)); break;
      default:
        if (!text.empty()) text.erase(at, 1);
    }
  }
}

std::string input_words(const Lexicon& lexicon, Rng& rng) {
  std::string input;
  if (lexicon.inputs.empty()) return input;
  for (size_t n = rng.below(6); n > 0; --n) {
    input += lexicon.inputs[rng.below(lexicon.inputs.size())];
    input += rng.percent(70) ? ' ' : '\n';
  }
  return input;
}

}  // namespace

uint64_t Rng::next() {
  // splitmix64: every seed, 0 included, gives a full-period sequence.
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::string_view form_name(Form form) {
  switch (form) {
    case Form::kValid: return "valid";
    case Form::kTokenRemoved: return "token removed";
    case Form::kTokenDuplicated: return "token duplicated";
    case Form::kTokensSwapped: return "tokens swapped";
    case Form::kBytesCorrupted: return "bytes corrupted";
  }
  return "?";
}

std::string valid_program(Language language, Rng& rng) {
  const Grammar& lang = table(language);
  const std::vector<std::string> tokens = valid_tokens(lang, rng);
  return join(lang, tokens, rng);
}

Case generate(Language language, uint64_t seed, uint64_t index) {
  // Each program from its own stream, so that program i does not depend on the ones before.
  Rng rng(seed * 0x100000001b3ull ^ (index + 1) * 0x9e3779b97f4a7c15ull);
  const Grammar& lang = table(language);
  Case c;
  std::vector<std::string> tokens = valid_tokens(lang, rng);
  const size_t r = rng.below(100);
  if (r < 60 || tokens.size() < 2) {
    c.form = Form::kValid;
  } else if (r < 70) {
    c.form = Form::kTokenRemoved;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(some_token(tokens, rng)));
  } else if (r < 78) {
    c.form = Form::kTokenDuplicated;
    const size_t i = some_token(tokens, rng);
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), tokens[i]);
  } else if (r < 86) {
    c.form = Form::kTokensSwapped;
    std::swap(tokens[some_token(tokens, rng)], tokens[some_token(tokens, rng)]);
  } else {
    c.form = Form::kBytesCorrupted;
  }
  c.program = join(lang, tokens, rng);
  if (c.form == Form::kBytesCorrupted) corrupt(c.program, rng);
  c.input = input_words(lang.lexicon, rng);
  return c;
}

}  // namespace conform
