#pragma once
// Both builds of the interpreter in one program (one that links tamburk_core and pelvo_core):
// their entries, each under its build's name. Include this instead of run.h, which names the
// entry of the one build a program is compiled for.
#include "common/input.h"
#include "common/out.h"

namespace interp {
inline namespace tamburk {
int run(common::Input program, common::Input input, common::Sink sink);
}
inline namespace pelvo {
int run(common::Input program, common::Input input, common::Sink sink);
}
// The builds with events (events.h), which tell each step to the observer of
// common::events.
inline namespace tamburk_events {
int run(common::Input program, common::Input input, common::Sink sink);
int tokens(const char* name, common::Input program, common::Sink sink);  // steps --tokens
}  // namespace tamburk_events
inline namespace pelvo_events {
int run(common::Input program, common::Input input, common::Sink sink);
}
}  // namespace interp
