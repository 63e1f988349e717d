// The switches a build is made with, each a CMake option of the same name read as a constant,
// so that code switched off still compiles and costs nothing.
#pragma once

#ifndef FAST_LEXER
#define FAST_LEXER 1
#endif

// The builds that tell what they do as events (common/events.h), for the steps program: a
// compile definition of their own core libraries only (velt_events_core, tamburk_events_core,
// pelvo_events_core), read by each program as its kEvents. The plain builds hold no event code.
#ifndef EVENTS
#define EVENTS 0
#endif

namespace common {

// Each lexer's fast path in front of its automaton. Off, every token goes through the
// automaton alone, which is what the fast path is held to.
inline constexpr bool kFastLexer = FAST_LEXER != 0;

}  // namespace common
