// Events: what a core does, told as data. The builds made with events (EVENTS=1, see
// switches.h) describe each step of a run as one JSON object and hand it to the observer;
// the plain builds hold none of this code.
//
// Texts are bytes, not characters: in a JSON string every byte from 0x20 to 0x7e stands as
// itself (a quote and a backslash escaped), and every other byte, control bytes and 0x80 to
// 0xff alike, is written \u00XX. A reader's decoded string thus has one code point per byte of
// the program, so byte offsets and lengths stay exact whatever the program holds (invalid
// UTF-8 included), and the lines themselves are plain ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "out.h"

namespace common::events {

// Where the events of a run go: one JSON object a call, without a line end.
struct Observer {
  void (*event)(void* context, const char* json, size_t n);
  void* context;
};

// The observer of the runs that follow; null: nobody listens, and no event is built.
void observe(const Observer* observer);
bool observed();

// Appends text to json as a JSON string, quotes included.
void quote(std::string& json, std::string_view text);

// One event, built field by field and sent by emit(). Every event ends with "out": the bytes
// of output printed so far, so that the bytes an event printed are those between the "out"
// of the event before it and its own.
class Event {
 public:
  explicit Event(const char* name);
  Event& text(const char* key, std::string_view value);
  Event& num(const char* key, long long value);
  Event& flag(const char* key, bool value);
  // An array of texts: open, item per element, close.
  Event& open(const char* key);
  Event& item(std::string_view value);
  Event& item(long long value);
  Event& close();
  void emit();

 private:
  void key(const char* key);
  std::string json_;
  bool first_item_ = false;
};

// A run with events begins: sink is where its output goes, and the sink returned, to be used
// in its place, keeps what passes through until the events have told it.
Sink start(Sink sink);

// "message": the text printed since the event before it, as the run printed it (a message's
// words are data, not something to rebuild); kind says which message.
void message(const char* kind);

// The end of a run with its exit status, once its output is flushed; output printed since
// the last event (a message the shared run code prints) comes first as a message.
void end(int status);

// "leave" for every routine of open (the routines open in a run's descent, innermost last)
// beyond the first depth, innermost first, each taken off as it is told.
void leave_routines(std::vector<const char*>& open, std::size_t depth);

// "lexical_error" where the automaton found no transition: the state it stood in (state), the
// byte read last (at), where the token it was reading began (start; at itself when it stood
// between tokens, and then states is empty), and the state after each byte of that token,
// named by names.
void lexical_error(const char* state, std::int64_t at, std::int64_t start,
                   std::span<const std::uint8_t> states, const char* const* names);

// "lexical_error" in short, as steps --tokens tells it after the message: the message's kind,
// the byte read last, where the token began, and the place the message gives.
void lexical_error_place(const char* message, std::int64_t at, std::int64_t start, long long line,
                         long long column);

// A C format of the programs' messages with its "%i" (or "%d") and "%s" filled in, as
// common::out::format prints it.
std::string formatted(const char* fmt, long long i, const char* s);

}  // namespace common::events
