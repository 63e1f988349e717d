#pragma once
// A fresh interpreter state for each test, and a way to feed the lexer a program text and
// read back what was printed.
#include <gtest/gtest.h>

#include <string>

#include "common/run.h"
#include "lexer.hpp"
#include "state.hpp"

namespace interp::test {

class Interp : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    common::out::start(Sink());
  }
  void TearDown() override { Reset(); }

  // Makes text the program file.
  void Program(const std::string& text) {
    program_ = text;
    input_ = common::memory(program_.data(), program_.size());
    NovyVstup(input_);
  }

  // Output is kept from here on.
  void ZachytVystup() {
    common::out::flush();
    captured_.clear();
  }
  std::string Vystup() {
    common::out::flush();
    return captured_;
  }

  // The status with which piece ends the run (-1 when it returns instead).
  template <class Piece>
  int Status(Piece&& piece) {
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
