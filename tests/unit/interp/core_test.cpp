// The interpreter's core run in-process: every run gives exactly what the command-line
// program gives, however many runs came before it.
#include <gtest/gtest.h>

#include "golden_cases.h"
#include "run.h"

namespace interp {
namespace {

TEST(Core, GoldenCasesRepeatedInOneProcessGiveTheSameBytes) {
  auto cases = golden::cases("tamburk");
  ASSERT_GT(cases.size(), 30u);
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      auto program = golden::slurp(c.dir / "komando1");
      common::Input source = program && !std::filesystem::is_directory(c.dir / "komando1")
                                 ? common::memory(program->data(), program->size())
                                 : common::missing();
      std::string output;
      common::Sink sink{[](void* to, const char* data, size_t n) {
                          static_cast<std::string*>(to)->append(data, n);
                        },
                        &output};
      int status = run(source, common::memory(c.stdin_text.data(), c.stdin_text.size()), sink);
      EXPECT_EQ(status, c.expected_status) << c.name << " round " << round;
      EXPECT_TRUE(output == c.expected_stdout) << c.name << " round " << round;
    }
  }
}

}  // namespace
}  // namespace interp
