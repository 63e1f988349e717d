// velt's core run in-process: every run gives exactly what the command-line program gives,
// however many runs came before it.
#include <gtest/gtest.h>

#include "driver.h"
#include "golden_cases.h"

namespace velt {
namespace {

struct Result {
  std::string output;
  int status;
};

Result run_case(const golden::Case& c) {
  std::vector<const char*> argv{"velt"};
  for (const auto& a : c.args) argv.push_back(a.c_str());
  // The file the arguments name, from the case's directory; a name it lacks cannot be opened.
  std::optional<std::string> text;
  if (argv.size() > 1) text = golden::slurp(c.dir / argv.back());
  if (text && std::filesystem::is_directory(c.dir / argv.back())) text.reset();
  common::Input source = text ? common::memory(text->data(), text->size()) : common::missing();
  Result r;
  r.status = run(static_cast<int>(argv.size()), argv.data(), source, common::string_sink(r.output));
  return r;
}

TEST(Core, GoldenCasesRepeatedInOneProcessGiveTheSameBytes) {
  auto cases = golden::cases("velt");
  ASSERT_GT(cases.size(), 40u);
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      Result r = run_case(c);
      EXPECT_EQ(r.status, c.expected_status) << c.name << " round " << round;
      EXPECT_TRUE(r.output == c.expected_stdout) << c.name << " round " << round;
    }
  }
}

}  // namespace
}  // namespace velt
