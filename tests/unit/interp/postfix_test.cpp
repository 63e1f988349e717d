/*
 * Tests the infix-to-postfix conversion through its shared global lists. Tokens are loaded into
 * g.tokenyVyrazu or g.tokenyPodminky, PrevedNaPostfix runs, and the result is read from
 * g.vysledek. Each case also requires the operator stack g.kolej and the input list to be empty
 * afterwards. A separate test pins the priorities that decide operator order.
 */
#include "postfix.h"

#include <sstream>
#include <string>

#include "harness.h"

namespace interp::test {
namespace {

// Records the blank-separated tokens of infix as the lexer would (each at the front) and
// returns the postfix sequence, first element first.
std::string postfix_z(const std::string& infix) {
  std::istringstream tokeny(infix);
  for (std::string t; tokeny >> t;) {
    // Type codes as this helper assigns them: a leading "$" gives 1 ("$a"), a leading digit gives
    // 9 ("7"), and anything else gives 4 ("(", "f", "end").
    const int typ = t[0] == '$' ? 1 : (t[0] >= '0' && t[0] <= '9') ? 9 : 4;
    VlozPrvek(g.tokenyVyrazu, t.c_str(), "", typ, 1, 'z');
  }
  PrevedNaPostfix();
  std::string vysledek;
  // Tokens go in at the front, so the output's first element sits at posledni, and following
  // predchozi yields the sequence in reading order.
  for (const Prvek* p = g.vysledek.posledni; p != nullptr; p = p->predchozi) {
    if (!vysledek.empty()) vysledek += ' ';
    vysledek += p->nazev;
  }
  while (JePrazdny(g.vysledek) != 1) OdeberPrvek(g.vysledek, 'z');
  return vysledek;
}

TEST(Conversion, PrioritiesParenthesesAndAssociativity) {
  load("");
  const std::pair<const char*, const char*> pripady[] = {
      {"$a + $b * $d", "$a $b $d * +"},
      {"$a * $b + $d", "$a $b * $d +"},
      {"$a - $b - $d", "$a $b - $d -"},
      {"( $a + $b ) * $d", "$a $b + $d *"},
      {"( $a * $b + $d )", "$a $b * $d +"},
      // A "(" waiting above "*" makes the operators inside it queue without comparison.
      {"$w * ( $a * $b + $d )", "$w $a $b $d + * *"},
      {"( $a )", "$a"},
      {"( ( $a ) )", "$a"},
      {"7", "7"},
      {"$a < $b & $d < $w", "$a $b < $d $w < &"},
      {"! $a < $b", "$a $b < !"},
      {"! $a == $b", "$a $b == !"},
      {"$a == $b & $d == $w", "$a $b == $d $w == &"},
      {"$a & ! $b", "$a $b ! &"},
      {"f ( $a , $b )", "f $a , $b"},
      {"1 + 2 ;", "1 2 +"},
      {"1 + 2 end", "1 2 +"},
      // A stray ")" meeting an empty stack is parked and comes out last.
      {"1 )", "1 )"},
      {"", ""},
  };
  for (const auto& [infix, postfix] : pripady) {
    EXPECT_EQ(postfix_z(infix), postfix) << infix;
    EXPECT_EQ(JePrazdny(g.kolej), 1) << infix;
    EXPECT_EQ(JePrazdny(g.tokenyVyrazu), 1) << infix;
  }
}

TEST(Conversion, ConditionIsReadInPlaceAndExpressionTokensAreDropped) {
  load("");
  VlozPrvek(g.tokenyVyrazu, "9", "", 9, 1, 'z');
  VlozPrvek(g.tokenyPodminky, "1", "", 9, 1, 'z');
  VlozPrvek(g.tokenyPodminky, "<", "", 4, 1, 'z');
  VlozPrvek(g.tokenyPodminky, "2", "", 9, 1, 'z');
  // Makes the conversion read g.tokenyPodminky without consuming it, while g.tokenyVyrazu is still
  // emptied.
  g.prevodPodminky = 1;
  PrevedNaPostfix();
  EXPECT_STREQ(CtiPrvek(g.vysledek, 'k'), "1");
  EXPECT_STREQ(CtiPrvek(g.vysledek, 'z'), "<");
  EXPECT_STREQ(CtiPrvek(g.tokenyPodminky, 'z'), "2");  // untouched
  EXPECT_EQ(JePrazdny(g.tokenyVyrazu), 1);
}

TEST(Conversion, PriorityTable) {
  load("");
  EXPECT_EQ(PrioritaOperatoru("*"), 2);
  EXPECT_EQ(PrioritaOperatoru("/"), 2);
  EXPECT_EQ(PrioritaOperatoru("-"), 1);
  EXPECT_EQ(PrioritaOperatoru("<="), 0);
  EXPECT_EQ(PrioritaOperatoru("!="), 0);
  EXPECT_EQ(PrioritaOperatoru("!"), -1);
  // "!" ranks below the comparisons, which is why "! $a < $b" becomes "$a $b < !".
  EXPECT_EQ(PrioritaOperatoru("|"), -2);
}

}  // namespace
}  // namespace interp::test
