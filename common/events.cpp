/*
 * Builds each event as a JSON text and hands it to the observer, while keeping the run's output so
 * that a message event can quote what was printed since the last event. start wraps the caller's
 * sink so that every written block is first appended to captured. emit records the output position
 * as "out" and drops the captured bytes before it, advancing base. since_last joins the captured
 * tail with the part of out's buffer not yet written.
 */
#include "events.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "out.h"

namespace common::events {
namespace {

struct Events {
  const Observer* observer = nullptr;
  Sink sink{};           // where the run's output goes
  std::string captured;  // output handed to the sink from offset base on
  // The output offset of captured[0]. emit never moves it past last_out.
  size_t base = 0;
  size_t last_out = 0;  // "out" of the last event
};
Events events;

void keep(void* context, const char* data, size_t n) {
  events.captured.append(data, n);
  events.sink.write(context, data, n);
}

// What was printed between the last event and now.
std::string since_last() {
  Events& e = events;
  std::string text;
  if (e.last_out < e.base + e.captured.size())
    text.assign(e.captured, e.last_out - e.base, std::string::npos);
  const std::string_view buffered = out::buffered();
  // Bytes still buffered begin at offset written. If last_out falls inside the buffer, only its
  // tail is new: with position 100, 30 buffered and last_out 80, written is 70 and text gets the
  // buffer from byte 10.
  const size_t written = out::position() - buffered.size();
  if (e.last_out <= written)
    text += buffered;
  else
    text += buffered.substr(e.last_out - written);
  return text;
}

}  // namespace

void observe(const Observer* observer) { events.observer = observer; }
bool observed() { return events.observer != nullptr; }

void quote(std::string& json, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  json += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += ch;
    } else if (c == '\n') {
      json += "\\n";
    } else if (c == '\t') {
      json += "\\t";
    } else if (c >= 0x20 && c < 0x7f) {
      json += ch;
    } else {
      // Control bytes and every byte above 0x7e, valid UTF-8 or not: one code point per byte.
      json += "\\u00";
      json += kHex[c >> 4];
      json += kHex[c & 15];
    }
  }
  json += '"';
}

Event::Event(const char* name) {
  json_ = "{\"event\":";
  quote(json_, name);
}

void Event::key(const char* key) {
  json_ += ',';
  quote(json_, key);
  json_ += ':';
}

Event& Event::text(const char* k, std::string_view value) {
  key(k);
  quote(json_, value);
  return *this;
}

Event& Event::num(const char* k, long long value) {
  key(k);
  char b[24];
  // 24 bytes hold any long long's digits and sign, so the conversion fills r.ptr.
  auto r = std::to_chars(b, b + sizeof b, value);
  json_.append(b, static_cast<size_t>(r.ptr - b));
  return *this;
}

Event& Event::flag(const char* k, bool value) {
  key(k);
  json_ += value ? "true" : "false";
  return *this;
}

Event& Event::open(const char* k) {
  key(k);
  json_ += '[';
  // first_item_ makes item leave out the comma before an array's first element.
  first_item_ = true;
  return *this;
}

Event& Event::item(std::string_view value) {
  if (!first_item_) json_ += ',';
  first_item_ = false;
  quote(json_, value);
  return *this;
}

Event& Event::item(long long value) {
  if (!first_item_) json_ += ',';
  first_item_ = false;
  json_ += std::to_string(value);
  return *this;
}

Event& Event::close() {
  json_ += ']';
  return *this;
}

void Event::emit() {
  Events& e = events;
  // Taken before the JSON is closed, so "out" counts all output printed before this event.
  e.last_out = out::position();
  num("out", static_cast<long long>(e.last_out));
  json_ += '}';
  if (e.observer != nullptr) e.observer->event(e.observer->context, json_.data(), json_.size());
  // Output before the event is told; only what follows it is kept.
  const size_t told = std::min(e.last_out - e.base, e.captured.size());
  e.captured.erase(0, told);
  e.base += told;
}

Sink start(Sink sink) {
  events.sink = sink;
  events.captured.clear();
  events.base = 0;
  events.last_out = 0;
  // Offsets of the new run start at 0. Writes go through keep, with the caller's context.
  return Sink{keep, sink.context};
}

void message(const char* kind) {
  Event("message").text("kind", kind).text("text", since_last()).emit();
}

void end(int status) {
  // Output printed since the last event goes out first, as a "run" message.
  if (out::position() > events.last_out) message("run");
  Event("end").num("status", status).emit();
}

void leave_routines(std::vector<const char*>& open, std::size_t depth) {
  // Innermost first, each with its depth before it is popped: with open holding 3 routines and
  // depth 1, the leave depths are 3, then 2.
  while (open.size() > depth) {
    Event("leave")
        .text("routine", open.back())
        .num("depth", static_cast<long long>(open.size()))
        .emit();
    open.pop_back();
  }
}

void lexical_error(const char* state, std::int64_t at, std::int64_t start,
                   std::span<const std::uint8_t> states, const char* const* names) {
  Event e("lexical_error");
  e.text("state", state).num("at", at).num("start", start).open("states");
  for (std::uint8_t s : states) e.item(names[s]);
  e.close().emit();
}

void lexical_error_place(const char* message, std::int64_t at, std::int64_t start, long long line,
                         long long column) {
  Event("lexical_error")
      .text("message", message)
      .num("at", at)
      .num("start", start)
      .num("line", line)
      .num("column", column)
      .emit();
}

std::string formatted(const char* fmt, long long i, const char* s) {
  std::string r;
  for (const char* p = fmt; *p != '\0'; ++p) {
    // Only %i, %d and %s are replaced, each by the single i or s. Any other byte, a lone %
    // included, is copied.
    if (p[0] == '%' && (p[1] == 'i' || p[1] == 'd')) {
      r += std::to_string(i);
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      r += s;
      ++p;
    } else {
      r += *p;
    }
  }
  return r;
}

}  // namespace common::events
