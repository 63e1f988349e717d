// A reader of the JSON the events are written in, for the tests: objects, arrays, strings
// (each \u00XX one byte, as common/events.h writes them), integers, true, false and null.
// Anything else, or anything after the value, is an error.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace json {

// A tagged value in which only the member matching kind is filled; the others keep their defaults,
// so a string's number stays 0 and an array's fields stay empty.
struct Value {
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  bool boolean = false;
  long long number = 0;
  std::string text;
  std::vector<Value> items;
  std::map<std::string, Value> fields;

  // Throws both for a missing key and for a value that is not an object, so a chain like
  // t["a"]["b"] reports the first absent step.
  const Value& operator[](const std::string& key) const {
    auto it = fields.find(key);
    if (kind != kObject || it == fields.end()) throw std::runtime_error("no field " + key);
    return it->second;
  }
  bool has(const std::string& key) const { return fields.count(key) != 0; }
};

// Keeps only a reference to the input, which must outlive the Reader; i_ is the single cursor that
// every helper advances.
class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}
  // Parses one value and then allows only trailing whitespace, so "1 2" fails at index 2.
  Value whole() {
    Value v = value();
    space();
    if (i_ != s_.size()) fail("text after the value");
    return v;
  }

 private:
  [[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error(why + " at " + std::to_string(i_) + " in " + s_);
  }
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
      ++i_;
  }
  // Skips whitespace first, so callers never need to skip it before punctuation.
  bool eat(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  void need(char c) {
    if (!eat(c)) fail(std::string("expected ") + c);
  }
  // Matches the literal only, with no check of the next byte: "truex" takes true, and the leftover
  // x fails later in whole or need.
  bool word(const char* w) {
    const std::string k(w);
    if (s_.compare(i_, k.size(), k) != 0) return false;
    i_ += k.size();
    return true;
  }
  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // Copies raw bytes through unchanged, including bytes of 0x80 and above.
  std::string string() {
    need('"');
    std::string r;
    for (;;) {
      if (i_ >= s_.size()) fail("unterminated string");
      const char c = s_[i_++];
      if (c == '"') return r;
      if (static_cast<unsigned char>(c) < 0x20) fail("raw control byte in a string");
      if (c != '\\') {
        r += c;
        continue;
      }
      if (i_ >= s_.size()) fail("unterminated escape");
      const char e = s_[i_++];
      switch (e) {
        case '"': r += '"'; break;
        case '\\': r += '\\'; break;
        case '/': r += '/'; break;
        case 'b': r += '\b'; break;
        case 'f': r += '\f'; break;
        case 'n': r += '\n'; break;
        case 'r': r += '\r'; break;
        case 't': r += '\t'; break;
        case 'u': {
          int v = 0;
          for (int k = 0; k < 4; ++k) {
            const int h = i_ < s_.size() ? hex(s_[i_++]) : -1;
            if (h < 0) fail("bad \\u escape");
            v = v * 16 + h;
          }
          if (v > 0xff) fail("a code point beyond one byte");
          r += static_cast<char>(v);
          break;
        }
        default: fail("bad escape");
      }
    }
  }
  // Chooses the branch from the first byte after whitespace.
  Value value() {
    space();
    Value v;
    if (i_ >= s_.size()) fail("no value");
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      v.kind = Value::kObject;
      // An empty object or array returns at once, so a trailing comma such as {"a":1,} fails in
      // string().
      if (eat('}')) return v;
      do {
        space();
        std::string k = string();
        need(':');
        // A repeated key fails here instead of overwriting the first value.
        if (!v.fields.emplace(k, value()).second) fail("field twice: " + k);
      } while (eat(','));
      need('}');
    } else if (c == '[') {
      ++i_;
      v.kind = Value::kArray;
      if (eat(']')) return v;
      do v.items.push_back(value());
      while (eat(','));
      need(']');
    } else if (c == '"') {
      v.kind = Value::kString;
      v.text = string();
    } else if (word("true")) {
      v.kind = Value::kBool;
      v.boolean = true;
    } else if (word("false")) {
      v.kind = Value::kBool;
    } else if (word("null")) {
      v.kind = Value::kNull;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      v.kind = Value::kNumber;
      size_t n = 0;
      // std::stoll reads only the integer prefix: for "1.5" the ".5" is left for a later failure.
      // A lone "-" or an integer out of range throws std::stoll's own exception instead of calling
      // fail.
      v.number = std::stoll(s_.substr(i_), &n);
      i_ += n;
    } else {
      fail("unexpected byte");
    }
    return v;
  }
  const std::string& s_;
  size_t i_ = 0;
};

// The Reader lives only during this call, while s outlives it.
inline Value parse(const std::string& s) { return Reader(s).whole(); }

}  // namespace json
