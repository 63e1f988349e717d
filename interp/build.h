#pragma once
// tamburk and pelvo are one interpreter compiled twice, with INTERP_TRACE 0 and 1. Every name
// of the interpreter lives in an inline namespace of its build (interp::tamburk or
// interp::pelvo), so that the two builds are different names to the linker and one program
// (steps, conform, a test) can hold both; code inside a build still writes interp::run.

#ifndef INTERP_TRACE
#error "INTERP_TRACE must be defined to 0 (tamburk) or 1 (pelvo)"
#endif

// The builds with events (EVENTS, common/switches.h) are two more: tamburk_events and
// pelvo_events.
#if INTERP_TRACE && defined(EVENTS) && EVENTS
#define INTERP_BUILD pelvo_events
#elif INTERP_TRACE
#define INTERP_BUILD pelvo
#elif defined(EVENTS) && EVENTS
#define INTERP_BUILD tamburk_events
#else
#define INTERP_BUILD tamburk
#endif
