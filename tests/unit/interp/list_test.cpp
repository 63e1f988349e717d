#include "list.h"

#include <string>
#include <vector>

#include "fixture.h"

namespace interp::test {
namespace {

using Lists = Interp;

std::vector<std::string> zepredu_dozadu(const Seznam& s) {
  std::vector<std::string> texty;
  for (const Prvek* p = s.prvni; p != nullptr; p = p->dalsi) texty.emplace_back(p->nazev);
  return texty;
}

TEST_F(Lists, EmptinessIsOneOrMinusOne) {
  Seznam s;
  InicializujSeznam(s);
  EXPECT_EQ(JePrazdny(s), 1);
  VlozPrvek(s, "a", "", 2, 0, 'z');
  EXPECT_EQ(JePrazdny(s), -1);
}

TEST_F(Lists, FrontAndBackInsertionKeepLinksConsistent) {
  Seznam s;
  InicializujSeznam(s);
  VlozPrvek(s, "a", "", 2, 0, 'z');  // into an empty list: both ends
  VlozPrvek(s, "b", "", 2, 0, 'k');
  VlozPrvek(s, "c", "", 2, 0, 'z');
  VlozPrvek(s, "d", "", 2, 0, 'x');  // any selector but 'z' is the back
  EXPECT_EQ(zepredu_dozadu(s), (std::vector<std::string>{"c", "a", "b", "d"}));
  EXPECT_EQ(s.prvni->predchozi, nullptr);
  EXPECT_EQ(s.posledni->dalsi, nullptr);
  std::vector<std::string> pozpatku;
  for (const Prvek* p = s.posledni; p != nullptr; p = p->predchozi) pozpatku.emplace_back(p->nazev);
  EXPECT_EQ(pozpatku, (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST_F(Lists, ReadingAndRemovingAtBothEnds) {
  Seznam s;
  InicializujSeznam(s);
  EXPECT_STREQ(CtiPrvek(s, 'z'), "");
  EXPECT_EQ(CtiTyp(s, 'k'), 0);
  OdeberPrvek(s, 'z');  // nothing to remove: no effect
  EXPECT_EQ(JePrazdny(s), 1);

  VlozPrvek(s, "a", "", 9, 0, 'k');
  VlozPrvek(s, "b", "", 4, 0, 'k');
  VlozPrvek(s, "c", "", 1, 0, 'k');
  EXPECT_STREQ(CtiPrvek(s, 'z'), "a");
  EXPECT_EQ(CtiTyp(s, 'k'), 1);
  OdeberPrvek(s, 'k');
  EXPECT_EQ(zepredu_dozadu(s), (std::vector<std::string>{"a", "b"}));
  OdeberPrvek(s, 'z');
  EXPECT_EQ(zepredu_dozadu(s), (std::vector<std::string>{"b"}));
  // A lone node goes whichever end is named.
  OdeberPrvek(s, 'k');
  EXPECT_EQ(JePrazdny(s), 1);
  EXPECT_EQ(s.prvni, nullptr);
  EXPECT_EQ(s.posledni, nullptr);
}

TEST_F(Lists, TextsLongerThanAFieldAreCut) {
  Seznam s;
  InicializujSeznam(s);
  const std::string dlouhy(400, 'x');
  VlozPrvek(s, dlouhy.c_str(), dlouhy.c_str(), 2, 0, 'z');
  EXPECT_EQ(std::string(s.prvni->nazev), std::string(kMaxLen, 'x'));
  EXPECT_EQ(std::string(s.prvni->hodnota), std::string(kMaxLen, 'x'));
}

TEST_F(Lists, PrintsEntriesWithoutLineBreaksBetweenThem) {
  Seznam s;
  InicializujSeznam(s);
  VlozPrvek(s, "a", "1", 1, 1, 'z');
  VlozPrvek(s, "b", "2", 1, -1, 'k');
  zachyt_vystup();
  VypisSeznam(s);
  VypisPozpatku(s);
  EXPECT_EQ(
      vystup(),
      "promenny \n nazev:a , hodnota: 1, scope 1 promenny \n nazev:b , hodnota: 2, scope -1 "
      "promenny \n nazev:b , hodnota: 2, scope -1 promenny \n nazev:a , hodnota: 1, scope 1 ");
}

}  // namespace
}  // namespace interp::test
