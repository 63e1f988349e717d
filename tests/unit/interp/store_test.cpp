#include "store.hpp"

#include <string>

#include "fixture.hpp"

namespace interp::test {
namespace {

using Store = Interp;

TEST_F(Store, OneGlobalNameSpaceListedNewestFirst) {
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 3);  // the scope argument is ignored
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$A", "3", 1);  // names are case-sensitive
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "a much longer value than before", 7);

  ZachytVystup();
  POZNEJ_HODNOTU("$a", 5);
  EXPECT_EQ(Vystup(),
            "promenny \n nazev:$A , hodnota: 3, scope 1 "
            "promenny \n nazev:$b , hodnota: 2, scope 1 "
            "promenny \n nazev:$a , hodnota: a much longer value than before, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "a much longer value than before");

  // The listing shows exactly what the list holds.
  ZachytVystup();
  VypisSeznam(g.OBSAH_PROM);
  const std::string seznam = Vystup();
  ZachytVystup();
  POZNEJ_HODNOTU("$nikdy", 1);
  EXPECT_EQ(Vystup(), seznam);
  EXPECT_STREQ(g.poznanaHodnota, "");
}

// A run that starts again with the store's list initialised (as between runs in one
// process) finds none of the earlier variables, in the index or in the listing.
TEST_F(Store, StartsAfreshOnceItsListIsInitialised) {
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 1);
  ZachytVystup();
  POZNEJ_HODNOTU("$a", 1);
  Vystup();
  Vyprazdni(g.OBSAH_PROM);
  InicializujSeznam(g.OBSAH_PROM);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  ZachytVystup();
  POZNEJ_HODNOTU("$a", 1);
  EXPECT_EQ(Vystup(), "promenny \n nazev:$b , hodnota: 2, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "");
}

TEST_F(Store, LookUpInAnEmptyStorePrintsNothing) {
  KopirujText(g.poznanaHodnota, "stale");
  ZachytVystup();
  POZNEJ_HODNOTU("$x", 1);
  EXPECT_EQ(Vystup(), "");
  EXPECT_STREQ(g.poznanaHodnota, "");
}

}  // namespace
}  // namespace interp::test
