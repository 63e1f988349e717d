#include "store.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace interp::test {
namespace {

TEST(Store, OneGlobalNameSpaceListedNewestFirst) {
  load("");
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 3);  // the scope argument is ignored
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$A", "3", 1);  // names are case-sensitive
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "a much longer value than before", 7);

  take_output();
  POZNEJ_HODNOTU("$a", 5);
  EXPECT_EQ(output(),
            "promenny \n nazev:$A , hodnota: 3, scope 1 "
            "promenny \n nazev:$b , hodnota: 2, scope 1 "
            "promenny \n nazev:$a , hodnota: a much longer value than before, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "a much longer value than before");

  // The listing shows exactly what the list holds.
  take_output();
  VypisSeznam(g.OBSAH_PROM);
  const std::string seznam = output();
  take_output();
  POZNEJ_HODNOTU("$nikdy", 1);
  EXPECT_EQ(output(), seznam);
  EXPECT_STREQ(g.poznanaHodnota, "");
}

// Listing entries are made and kept per variable: one created after a listing is listed
// the next time, and one changed since is listed with its new value.
TEST(Store, ListingFollowsVariablesCreatedOrChangedSinceTheLastOne) {
  load("");
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 1);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  take_output();
  POZNEJ_HODNOTU("$a", 1);
  output();
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$c", "3", 1);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "4", 1);
  take_output();
  POZNEJ_HODNOTU("$c", 1);
  EXPECT_EQ(output(),
            "promenny \n nazev:$c , hodnota: 3, scope 1 "
            "promenny \n nazev:$b , hodnota: 2, scope 1 "
            "promenny \n nazev:$a , hodnota: 4, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "3");
}

// A run that starts again with the store's list initialised (as between runs in one
// process) finds none of the earlier variables, in the index or in the listing.
TEST(Store, StartsAfreshOnceItsListIsInitialised) {
  load("");
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 1);
  take_output();
  POZNEJ_HODNOTU("$a", 1);
  output();
  vyprazdni(g.OBSAH_PROM);
  InicializujSeznam(g.OBSAH_PROM);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  take_output();
  POZNEJ_HODNOTU("$a", 1);
  EXPECT_EQ(output(), "promenny \n nazev:$b , hodnota: 2, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "");
}

// Assignments are filed in the index some assignments after they are made; whatever the
// look-ups see must be as if each were filed at once. Checked against a plain model over
// runs of assignments shorter and longer than that delay, with names repeated within a run
// and across runs, and values short and long (kept in the node or in a block of their own).
TEST(Store, LookUpsSeeEveryAssignmentMadeBeforeThem) {
  load("");
  std::vector<std::pair<std::string, std::string>> model;  // oldest variable first
  std::mt19937 nahoda(11);
  const std::string dlouha(40, 'x');
  for (int kolo = 0; kolo < 300; ++kolo) {
    const int prirazeni = static_cast<int>(nahoda() % 40);
    for (int k = 0; k < prirazeni; ++k) {
      const std::string nazev = "$v" + std::to_string(nahoda() % 60);
      const std::string hodnota =
          nahoda() % 4 == 0 ? dlouha + std::to_string(k) : std::to_string(k);
      ULOZ_PROMENNOU(g.OBSAH_PROM, nazev.c_str(), hodnota.c_str(), 1);
      auto v =
          std::find_if(model.begin(), model.end(), [&](const auto& m) { return m.first == nazev; });
      if (v == model.end())
        model.emplace_back(nazev, hodnota);
      else
        v->second = hodnota;
    }
    const std::string hledany = "$v" + std::to_string(nahoda() % 70);
    std::string ocekavany, hodnota;
    for (auto v = model.rbegin(); v != model.rend(); ++v) {
      ocekavany += "promenny \n nazev:" + v->first + " , hodnota: " + v->second + ", scope 1 ";
      if (v->first == hledany) hodnota = v->second;
    }
    take_output();
    POZNEJ_HODNOTU(hledany.c_str(), 1);
    ASSERT_EQ(output(), ocekavany) << "round " << kolo;
    ASSERT_EQ(g.poznanaHodnota, hodnota) << "round " << kolo;
    take_output();
    VypisSeznam(g.OBSAH_PROM);
    ASSERT_EQ(output(), ocekavany) << "round " << kolo;
  }
}

TEST(Store, LookUpInAnEmptyStorePrintsNothing) {
  load("");
  kopiruj_text(g.poznanaHodnota, "stale");
  take_output();
  POZNEJ_HODNOTU("$x", 1);
  EXPECT_EQ(output(), "");
  EXPECT_STREQ(g.poznanaHodnota, "");
}

}  // namespace
}  // namespace interp::test
