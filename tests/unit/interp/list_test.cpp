#include "list.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "harness.h"

namespace interp::test {
namespace {

std::vector<std::string> zepredu_dozadu(const Seznam& s) {
  std::vector<std::string> texty;
  for (const Prvek* p = s.prvni; p != nullptr; p = p->dalsi) texty.emplace_back(p->nazev);
  return texty;
}

TEST(Lists, EmptinessIsOneOrMinusOne) {
  load("");
  Seznam s;
  InicializujSeznam(s);
  EXPECT_EQ(JePrazdny(s), 1);
  VlozPrvek(s, "a", "", 2, 0, 'z');
  EXPECT_EQ(JePrazdny(s), -1);
}

TEST(Lists, FrontAndBackInsertionKeepLinksConsistent) {
  load("");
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

// A node taken out from anywhere leaves both directions linked, the ends included, and goes
// back to the pool (the next insertion reuses it).
TEST(Lists, TakingOutANodeWhereverItStands) {
  load("");
  const std::vector<std::string> texty{"a", "b", "c"};
  for (std::size_t kde = 0; kde < texty.size(); ++kde) {
    Seznam s;
    InicializujSeznam(s);
    std::vector<Prvek*> uzly;
    for (const std::string& t : texty)
      uzly.push_back(vloz_mimo_rejstrik(s, t.c_str(), "", 2, 0, 'k'));
    vyjmi(s, uzly[kde]);
    std::vector<std::string> zbyle = texty;
    zbyle.erase(zbyle.begin() + static_cast<std::ptrdiff_t>(kde));
    EXPECT_EQ(zepredu_dozadu(s), zbyle) << kde;
    std::vector<std::string> pozpatku;
    for (const Prvek* p = s.posledni; p != nullptr; p = p->predchozi)
      pozpatku.emplace_back(p->nazev);
    EXPECT_EQ(pozpatku, (std::vector<std::string>(zbyle.rbegin(), zbyle.rend()))) << kde;
    EXPECT_EQ(s.prvni->predchozi, nullptr);
    EXPECT_EQ(s.posledni->dalsi, nullptr);
    EXPECT_EQ(vloz_mimo_rejstrik(s, "d", "", 2, 0, 'z'), uzly[kde]);
  }
  Seznam jediny;
  InicializujSeznam(jediny);
  vyjmi(jediny, vloz_mimo_rejstrik(jediny, "a", "", 2, 0, 'z'));
  EXPECT_EQ(JePrazdny(jediny), 1);
}

TEST(Lists, ReadingAndRemovingAtBothEnds) {
  load("");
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

TEST(Lists, TextsLongerThanAFieldAreCut) {
  load("");
  Seznam s;
  InicializujSeznam(s);
  const std::string dlouhy(400, 'x');
  VlozPrvek(s, dlouhy.c_str(), dlouhy.c_str(), 2, 0, 'z');
  EXPECT_EQ(std::string(s.prvni->nazev), std::string(kMaxLen, 'x'));
  EXPECT_EQ(std::string(s.prvni->hodnota), std::string(kMaxLen, 'x'));
}

TEST(Lists, PrintsEntriesWithoutLineBreaksBetweenThem) {
  load("");
  Seznam s;
  InicializujSeznam(s);
  VlozPrvek(s, "a", "1", 1, 1, 'z');
  VlozPrvek(s, "b", "2", 1, -1, 'k');
  take_output();
  VypisSeznam(s);
  VypisPozpatku(s);
  EXPECT_EQ(
      output(),
      "promenny \n nazev:a , hodnota: 1, scope 1 promenny \n nazev:b , hodnota: 2, scope -1 "
      "promenny \n nazev:b , hodnota: 2, scope -1 promenny \n nazev:a , hodnota: 1, scope 1 ");
}

// Texts that fit the node together, one that does not, values that grow and shrink: what
// the node holds is always what was put in, whichever room it landed in.
TEST(Lists, TextsOfEverySizeReadBackAsStored) {
  load("");
  Seznam s;
  InicializujSeznam(s);
  const std::string dvacet(20, 'n'), sto(100, 'v');
  VlozPrvek(s, dvacet.c_str(), "12345", 1, 1, 'z');  // 26 bytes with both NULs: too many
  VlozPrvek(s, "$x", "7.000000", 1, 1, 'z');
  VlozPrvek(s, sto.c_str(), sto.c_str(), 1, 1, 'k');
  EXPECT_EQ(zepredu_dozadu(s), (std::vector<std::string>{"$x", dvacet, sto}));
  EXPECT_STREQ(s.prvni->dalsi->hodnota, "12345");
  EXPECT_EQ(std::string(s.posledni->hodnota), sto);
  for (const char* h : {"", sto.c_str(), "1", sto.c_str(), "7.000000"}) {
    zmen_hodnotu(*s.prvni, h);
    EXPECT_STREQ(s.prvni->hodnota, h);
    EXPECT_STREQ(s.prvni->nazev, "$x");
  }
}

// The index follows every insertion and removal at either end, through growth and the
// shifting of entries that removal does: checked against a plain map after each step.
TEST(Lists, IndexStaysInStepWithInsertionsAndRemovals) {
  load("");
  Seznam s;
  InicializujSeznam(s);
  Rejstrik r;
  VlozPrvek(s, "$pred", "", 1, 1, 'z');
  pripoj(s, r);  // indexes what the list already holds
  std::map<std::string, const Prvek*> ocekavane{{"$pred", s.prvni}};
  std::mt19937 nahoda(7);
  int dalsiJmeno = 0;
  for (int krok = 0; krok < 3000; ++krok) {
    const bool vloz = ocekavane.empty() || nahoda() % 3 != 0;
    const char kde = nahoda() % 2 == 0 ? 'z' : 'k';
    if (vloz) {
      const std::string nazev = "$v" + std::to_string(dalsiJmeno++);
      VlozPrvek(s, nazev.c_str(), "", 1, 1, kde);
      ocekavane[nazev] = kde == 'z' ? s.prvni : s.posledni;
    } else {
      ocekavane.erase(kde == 'z' ? s.prvni->nazev : s.posledni->nazev);
      OdeberPrvek(s, kde);
    }
    if (krok % 97 != 0) continue;
    for (const auto& [nazev, uzel] : ocekavane) {
      const std::size_t i = najdi(r, nazev.c_str());
      ASSERT_NE(i, kNenalezeno) << nazev;
      EXPECT_EQ(r.zaznamy[i].uzel, uzel) << nazev;
    }
    for (int k = 0; k < dalsiJmeno; ++k) {
      const std::string nazev = "$v" + std::to_string(k);
      EXPECT_EQ(najdi(r, nazev.c_str()) != kNenalezeno, ocekavane.count(nazev) == 1) << nazev;
    }
  }
  EXPECT_EQ(r.pocet, ocekavane.size());
  vyprazdni(s);
  EXPECT_EQ(r.pocet, 0u);
}

// Filing a node whose name is filed gives the older node's place and changes nothing, not
// even the table's size when the index is as full as it may be before growing; a new name
// then makes it grow.
TEST(Lists, FilingAKnownNameNeitherAddsNorGrows) {
  load("");
  Seznam s;
  InicializujSeznam(s);
  Rejstrik r;
  pripoj(s, r);
  for (int k = 0; k < 8; ++k) VlozPrvek(s, ("$v" + std::to_string(k)).c_str(), "", 1, 1, 'z');
  ASSERT_EQ(r.sloty.size(), 16u);  // the next name added makes the table grow
  Prvek* znovu = vloz_mimo_rejstrik(s, "$v3", "", 1, 1, 'z');
  EXPECT_EQ(zaindexuj_novy(r, znovu, hash_jmena("$v3")), 3u);
  EXPECT_EQ(r.sloty.size(), 16u);
  EXPECT_EQ(r.zaznamy.size(), 8u);
  EXPECT_EQ(r.zaznamy[najdi(r, "$v3")].uzel, s.posledni->predchozi->predchozi->predchozi);
  vyjmi(s, znovu);
  Prvek* novy = vloz_mimo_rejstrik(s, "$v8", "", 1, 1, 'z');
  EXPECT_EQ(zaindexuj_novy(r, novy, hash_jmena("$v8")), kNenalezeno);
  EXPECT_EQ(r.sloty.size(), 32u);
  EXPECT_EQ(r.zaznamy[najdi(r, "$v8")].uzel, novy);
  vyprazdni(s);
}

// Among this many names some pairs share the 32-bit hash the index keeps (about five pairs
// are expected), so each must still be told apart by its text.
TEST(Lists, IndexTellsApartNamesOfEqualHash) {
  load("");
  constexpr int kJmen = 200000;
  Seznam s;
  InicializujSeznam(s);
  Rejstrik r;
  pripoj(s, r);
  for (int k = 0; k < kJmen; ++k) {
    std::string nazev = "$";
    nazev += std::to_string(k);
    VlozPrvek(s, nazev.c_str(), "", 1, 1, 'z');
  }
  int k = kJmen;
  for (const Prvek* p = s.prvni; p != nullptr; p = p->dalsi) {
    const std::size_t i = najdi(r, p->nazev);
    ASSERT_NE(i, kNenalezeno) << p->nazev;
    ASSERT_EQ(r.zaznamy[i].uzel, p) << p->nazev;
    ASSERT_EQ(i, static_cast<std::size_t>(--k));
  }
  EXPECT_EQ(najdi(r, "$200000"), kNenalezeno);
  // The case this test is for must be there: slots whose hash halves agree.
  std::vector<std::uint64_t> hashe;
  for (const std::uint64_t slot : r.sloty)
    if (slot != 0) hashe.push_back(slot >> 32);
  std::sort(hashe.begin(), hashe.end());
  EXPECT_NE(std::adjacent_find(hashe.begin(), hashe.end()), hashe.end());
  vyprazdni(s);
}

}  // namespace
}  // namespace interp::test
