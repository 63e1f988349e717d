// The shunting-yard step: operators wait on the siding (a stack), numbers and strings go to
// the result track (a queue); both tracks are printed after every step.
#pragma once

namespace velt {

// One step on the current token t.
void vyhybka();

// Priority of an operator text; a smaller number binds more tightly.
int priorita(const char* op);

void show_slepa_kolej();
void show_vysledek();

}  // namespace velt
