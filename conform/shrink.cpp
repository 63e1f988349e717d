// Delta debugging over one kind of unit at a time: remove chunks of half the units, then a
// quarter, down to single units, and sweep again while anything went.
#include "shrink.h"

#include <cctype>
#include <string>
#include <vector>

namespace conform {
namespace {

using Units = std::vector<std::string>;

std::string joined(const Units& units) {
  std::string s;
  for (const std::string& u : units) s += u;
  return s;
}

// Lines, each with its line break.
Units lines(const std::string& s) {
  Units units;
  size_t from = 0;
  while (from < s.size()) {
    const size_t nl = s.find('\n', from);
    const size_t end = nl == std::string::npos ? s.size() : nl + 1;
    units.push_back(s.substr(from, end - from));
    from = end;
  }
  return units;
}

// Runs of non-blank bytes, each with the blanks after it (and the blanks before the first).
Units words(const std::string& s) {
  Units units;
  size_t i = 0;
  while (i < s.size()) {
    const size_t from = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    units.push_back(s.substr(from, i - from));
  }
  return units;
}

Units bytes(const std::string& s) {
  Units units;
  for (char c : s) units.emplace_back(1, c);
  return units;
}

struct Shrinker {
  const std::function<bool(const Case&)>& still_fails;
  size_t max_tries;
  size_t tries = 0;

  bool test(const Case& c) {
    ++tries;
    return still_fails(c);
  }

  // Removes chunks of units of the text field (the program or the input) while the difference
  // stays; true when anything was removed.
  bool reduce(Case& c, std::string Case::*field, Units (*split)(const std::string&)) {
    Units units = split(c.*field);
    bool removed_any = false;
    for (bool again = true; again;) {
      again = false;
      for (size_t chunk = std::max<size_t>(units.size() / 2, 1); chunk >= 1; chunk /= 2) {
        for (size_t at = 0; at < units.size();) {
          if (tries >= max_tries) return removed_any;
          Units fewer(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(at));
          const size_t end = std::min(at + chunk, units.size());
          fewer.insert(fewer.end(), units.begin() + static_cast<std::ptrdiff_t>(end), units.end());
          Case trial = c;
          trial.*field = joined(fewer);
          if (test(trial)) {
            units = std::move(fewer);
            c = std::move(trial);
            removed_any = again = true;
          } else {
            at += chunk;
          }
        }
        if (chunk == 1) break;
      }
    }
    return removed_any;
  }
};

}  // namespace

Shrunk shrink(const Case& c, const std::function<bool(const Case&)>& still_fails,
              size_t max_tries) {
  Shrinker s{still_fails, max_tries};
  Case smallest = c;
  // A byte removed may let a line go that could not go before: repeat until nothing goes.
  for (bool again = true; again && s.tries < max_tries;) {
    again = s.reduce(smallest, &Case::program, lines);
    again |= s.reduce(smallest, &Case::program, words);
    again |= s.reduce(smallest, &Case::program, bytes);
    again |= s.reduce(smallest, &Case::input, words);
  }
  return Shrunk{std::move(smallest), s.tries};
}

}  // namespace conform
