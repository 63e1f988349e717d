#include "store.h"

#include <string>

#include "fixture.h"

namespace interp::test {
namespace {

using Store = Interp;

TEST_F(Store, OneGlobalNameSpaceListedNewestFirst) {
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 3);  // the scope argument is ignored
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$A", "3", 1);  // names are case-sensitive
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "a much longer value than before", 7);

  zachyt_vystup();
  POZNEJ_HODNOTU("$a", 5);
  EXPECT_EQ(vystup(),
            "promenny \n nazev:$A , hodnota: 3, scope 1 "
            "promenny \n nazev:$b , hodnota: 2, scope 1 "
            "promenny \n nazev:$a , hodnota: a much longer value than before, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "a much longer value than before");

  // The listing shows exactly what the list holds.
  zachyt_vystup();
  VypisSeznam(g.OBSAH_PROM);
  const std::string seznam = vystup();
  zachyt_vystup();
  POZNEJ_HODNOTU("$nikdy", 1);
  EXPECT_EQ(vystup(), seznam);
  EXPECT_STREQ(g.poznanaHodnota, "");
}

// Listing entries are made and kept per variable: one created after a listing is listed
// the next time, and one changed since is listed with its new value.
TEST_F(Store, ListingFollowsVariablesCreatedOrChangedSinceTheLastOne) {
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 1);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  zachyt_vystup();
  POZNEJ_HODNOTU("$a", 1);
  vystup();
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$c", "3", 1);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "4", 1);
  zachyt_vystup();
  POZNEJ_HODNOTU("$c", 1);
  EXPECT_EQ(vystup(),
            "promenny \n nazev:$c , hodnota: 3, scope 1 "
            "promenny \n nazev:$b , hodnota: 2, scope 1 "
            "promenny \n nazev:$a , hodnota: 4, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "3");
}

// A run that starts again with the store's list initialised (as between runs in one
// process) finds none of the earlier variables, in the index or in the listing.
TEST_F(Store, StartsAfreshOnceItsListIsInitialised) {
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$a", "1", 1);
  zachyt_vystup();
  POZNEJ_HODNOTU("$a", 1);
  vystup();
  vyprazdni(g.OBSAH_PROM);
  InicializujSeznam(g.OBSAH_PROM);
  ULOZ_PROMENNOU(g.OBSAH_PROM, "$b", "2", 1);
  zachyt_vystup();
  POZNEJ_HODNOTU("$a", 1);
  EXPECT_EQ(vystup(), "promenny \n nazev:$b , hodnota: 2, scope 1 ");
  EXPECT_STREQ(g.poznanaHodnota, "");
}

TEST_F(Store, LookUpInAnEmptyStorePrintsNothing) {
  kopiruj_text(g.poznanaHodnota, "stale");
  zachyt_vystup();
  POZNEJ_HODNOTU("$x", 1);
  EXPECT_EQ(vystup(), "");
  EXPECT_STREQ(g.poznanaHodnota, "");
}

}  // namespace
}  // namespace interp::test
