// How deep the parser is in constructs that recurse (blocks, parenthesised operands, argument
// lists): one level more than kMaxNesting ends the run through too_deep instead of exhausting
// the stack, whatever the input.
#pragma once

namespace common {

inline constexpr int kMaxNesting = 1000;

// One level, held for as long as it lives.
class Level {
 public:
  Level(int& depth, void (*too_deep)()) : depth_(depth) {
    if (++depth_ > kMaxNesting) too_deep();
  }
  ~Level() { --depth_; }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

 private:
  int& depth_;
};

}  // namespace common
