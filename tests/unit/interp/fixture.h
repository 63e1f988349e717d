#pragma once
// A fresh interpreter state for each test, and a way to feed the lexer a program text and
// read back what was printed.
#include <gtest/gtest.h>

#include <string>

#include "common/run.h"
#include "lexer.h"
#include "state.h"

namespace interp::test {

class Interp : public ::testing::Test {
 protected:
  void SetUp() override {
    reset();
    common::out::start(Sink());
  }
  void TearDown() override { reset(); }

  // Hands a list's nodes back one by one, as the routines that consume a list do.
  static void vyprazdni(Seznam& s) {
    while (JePrazdny(s) != 1) OdeberPrvek(s, 'z');
  }

  // Makes text the program file.
  void nastav_program(const std::string& text) {
    program_ = text;
    input_ = common::memory(program_.data(), program_.size());
    novy_vstup(input_);
  }

  // Output is kept from here on.
  void zachyt_vystup() {
    common::out::flush();
    captured_.clear();
  }
  std::string vystup() {
    common::out::flush();
    return captured_;
  }

  // The status with which piece ends the run (-1 when it returns instead).
  template <class Piece>
  int status_of(Piece&& piece) {
    common::out::flush();
    return common::run(Sink(), [&] {
      piece();
      return -1;
    });
  }

 private:
  common::Sink Sink() {
    return common::Sink{[](void* to, const char* data, size_t n) {
                          static_cast<std::string*>(to)->append(data, n);
                        },
                        &captured_};
  }

  std::string program_;
  common::Input input_;
  std::string captured_;
};

}  // namespace interp::test
