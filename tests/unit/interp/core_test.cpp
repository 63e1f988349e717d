// The interpreter's core run in-process: every run gives exactly what the command-line
// program gives, however many runs came before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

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
      common::Sink sink = common::string_sink(output);
      int status = run(source, common::memory(c.stdin_text.data(), c.stdin_text.size()), sink);
      EXPECT_EQ(status, c.expected_status) << c.name << " round " << round;
      EXPECT_TRUE(output == c.expected_stdout) << c.name << " round " << round;
    }
  }
}

// A program file that gives its first `dobrych` bytes, a few at a time, and then fails.
struct Prerusene {
  std::string text;
  std::size_t dobrych;
  std::size_t pozice = 0;
};
ssize_t cti_prerusene(void* cookie, char* buf, std::size_t n) {
  auto* p = static_cast<Prerusene*>(cookie);
  if (p->pozice == p->dobrych) {
    errno = EIO;
    return -1;
  }
  n = std::min({n, std::size_t{5}, p->dobrych - p->pozice});
  p->text.copy(buf, n, p->pozice);
  p->pozice += n;
  return static_cast<ssize_t>(n);
}

std::string vystup_behu(common::Input program, int& status) {
  std::string output;
  common::Sink sink = common::string_sink(output);
  status = run(program, common::memory("", 0), sink);
  return output;
}

// A read error in the middle of the program file is no end of the program: the run gives the
// output of the part read, and then, where the end of a program that short would say "Konec
// souboru.", it says that the file cannot be read.
TEST(Core, ReadErrorInTheProgramFileIsNoEndOfIt) {
  const std::string program =
      "begin\n  $a = 1 + 2;\n  write($a);\n  $b = \"text\";\n  write($b)\nend\n";
  for (std::size_t cut = 0; cut <= program.size(); ++cut) {
    int status_kratsiho = 0, status = 0;
    std::string kratsi = program.substr(0, cut);
    const std::string ocekavany =
        vystup_behu(common::memory(kratsi.data(), kratsi.size()), status_kratsiho);
    const std::string konec = "Konec souboru.\n";
    ASSERT_EQ(ocekavany.substr(ocekavany.size() - konec.size()), konec) << cut;

    Prerusene prerusene{program, cut};
    std::FILE* f = fopencookie(&prerusene, "r", {cti_prerusene, nullptr, nullptr, nullptr});
    ASSERT_NE(f, nullptr);
    const std::string vystup = vystup_behu(common::stream(f), status);
    std::fclose(f);
    EXPECT_EQ(status, 1) << cut;
    EXPECT_EQ(vystup, ocekavany.substr(0, ocekavany.size() - konec.size()) + "Soubor neexistuje.\n")
        << cut;
  }
}

}  // namespace
}  // namespace interp
