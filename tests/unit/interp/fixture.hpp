#pragma once
// A fresh interpreter state for each test, and a way to feed the lexer a program text and
// read back what was printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lexer.hpp"
#include "out.hpp"
#include "state.hpp"

namespace interp::test {

class Interp : public ::testing::Test {
 protected:
  void SetUp() override {
    g = Stav{};
    for (Seznam* s : {&g.OBSAH_PROM, &g.tokenyVyrazu, &g.tokenyPodminky, &g.vysledek, &g.kolej})
      InicializujSeznam(*s);
  }
  void TearDown() override {
    if (soubor_ != nullptr) std::fclose(soubor_);
    for (Seznam* s : {&g.OBSAH_PROM, &g.tokenyVyrazu, &g.tokenyPodminky, &g.vysledek, &g.kolej})
      Vyprazdni(*s);
  }

  // Hands a list's nodes back, so that leak checking sees only real leaks.
  static void Vyprazdni(Seznam& s) {
    while (JePrazdny(s) != 1) OdeberPrvek(s, 'z');
  }

  // Makes text the program file.
  void Program(const std::string& text) {
    program_ = text;
    soubor_ = fmemopen(program_.data(), program_.size(), "r");
    ASSERT_NE(soubor_, nullptr);
    NovyVstup(soubor_);
  }

  static void ZachytVystup() { ::testing::internal::CaptureStdout(); }
  static std::string Vystup() {
    vystup::flush();
    return ::testing::internal::GetCapturedStdout();
  }

 private:
  std::string program_;
  std::FILE* soubor_ = nullptr;
};

}  // namespace interp::test
