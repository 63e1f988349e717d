#include "yard.h"

#include <cstdlib>
#include <cstring>

#include "events.h"
#include "lexer.h"
#include "state.h"

namespace velt {

namespace {

// Room left at the growing end of a track's text when it moves, so that short tracks do not
// move at every wagon.
constexpr int64_t kSlack = static_cast<int64_t>(common::ordinary_or_small(256, 0));

// Makes room for n more bytes on the given side of a track's text.
void pas_grow(Pas& p, int64_t n, bool front) {
  int64_t size = p.end - p.begin;
  if (size + n > (INT64_MAX - kSlack) / 2) common::out_of_memory();
  int64_t cap = 2 * (size + n) + kSlack;
  char* buf = static_cast<char*>(std::malloc(static_cast<size_t>(cap)));
  if (buf == nullptr) common::out_of_memory();
  // The siding grows toward the front, the result track toward the back.
  int64_t begin = front ? cap - size : 0;
  if (size > 0) std::memcpy(buf + begin, p.buf + p.begin, static_cast<size_t>(size));
  std::free(p.buf);
  p.buf = buf;
  p.cap = cap;
  p.begin = begin;
  p.end = begin + size;
}

// Each wagon is rendered as its text and a blank.
void pas_push_front(Pas& p, const char* text, int64_t n) {
  if (p.begin < n + 1) pas_grow(p, n + 1, true);
  p.begin -= n + 1;
  std::memcpy(p.buf + p.begin, text, static_cast<size_t>(n));
  p.buf[p.begin + n] = ' ';
}

void pas_push_back(Pas& p, const char* text, int64_t n) {
  if (p.cap - p.end < n + 1) pas_grow(p, n + 1, false);
  std::memcpy(p.buf + p.end, text, static_cast<size_t>(n));
  p.buf[p.end + n] = ' ';
  p.end += n + 1;
}

void pas_pop_front(Pas& p, int64_t n) { p.begin += n + 1; }

void pas_show(const Pas& p) {
  if (p.end > p.begin) common::out::put(p.buf + p.begin, static_cast<size_t>(p.end - p.begin));
  common::out::ch('\n');
}

vagon* novy_vagon(const char* text, size_t n) {
  // Record and text in one piece, rounded up so that the next record stays aligned.
  size_t size = (sizeof(vagon) + n + 1 + alignof(vagon) - 1) & ~(alignof(vagon) - 1);
  vagon* w = reinterpret_cast<vagon*>(arena_take(depo, size));
  w->text = reinterpret_cast<char*>(w + 1);
  std::memcpy(w->text, text, n + 1);
  w->next = nullptr;
  return w;
}

void pripoj(vagon* w, size_t n) {
  w->next = nullptr;
  if (vysledek == nullptr)
    vysledek = w;
  else
    vysledek_posledni->next = w;
  vysledek_posledni = w;
  pas_push_back(vysledek_text, w->text, static_cast<int64_t>(n));
}

}  // namespace

int priorita(const char* op) {
  // "(" ")": 0, "^": 1, "* / %": 2, "+ -": 3, comparisons: 4, "!": 5, "&& ||": 6
  char a = op[0], b = a != '\0' ? op[1] : '\0';
  if (a != '\0' && b != '\0' && op[2] != '\0') return 7;
  switch (a) {
    case '(':
    case ')': return b == '\0' ? 0 : 7;
    case '^': return b == '\0' ? 1 : 7;
    case '*':
    case '/':
    case '%': return b == '\0' ? 2 : 7;
    case '+':
    case '-': return b == '\0' ? 3 : 7;
    case '=': return b == '\0' ? 4 : 7;
    case '<': return (b == '\0' || b == '=' || b == '>') ? 4 : 7;
    case '>': return (b == '\0' || b == '=') ? 4 : 7;
    case '!': return b == '\0' ? 5 : 7;
    case '&': return b == '&' ? 6 : 7;
    case '|': return b == '|' ? 6 : 7;
    default: return 7;
  }
}

void vyhybka() {
  if (t.type == kOperator) {
    int p = priorita(t.text);
    while (slepa_kolej != nullptr && p >= priorita(slepa_kolej->text)) {
      vagon* w = slepa_kolej;
      size_t n = std::strlen(w->text);
      slepa_kolej = w->next;
      pas_pop_front(slepa_kolej_text, static_cast<int64_t>(n));
      pripoj(w, n);
      if constexpr (kEvents) udalosti::presun(w->text);
    }
    if (std::strcmp(t.text, ")") != 0) {
      size_t n = std::strlen(t.text);
      vagon* w = novy_vagon(t.text, n);
      w->next = slepa_kolej;
      slepa_kolej = w;
      pas_push_front(slepa_kolej_text, w->text, static_cast<int64_t>(n));
    }
  } else if (t.type == kCislo || t.type == kRetezec) {
    size_t n = std::strlen(t.text);
    pripoj(novy_vagon(t.text, n), n);
  } else {
    common::out::format("SK ERROR: Chyba vyhybky (radek %i).\n", radek, "");
    if constexpr (kEvents) udalosti::zprava("yard");
    common::end_run(4);
  }
  show_slepa_kolej();
  show_vysledek();
  if constexpr (kEvents) udalosti::vyhybka();
}

void show_slepa_kolej() { pas_show(slepa_kolej_text); }
void show_vysledek() { pas_show(vysledek_text); }

}  // namespace velt
