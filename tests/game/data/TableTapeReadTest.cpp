// The shipped tables read straight from simdjson's tape give the records the node reader gives,
// and tables spoilt in the usual ways give the node reader's errors. The record types are checked in
// four groups, one source each (TableTapeRead*.cpp).
#include <string>

#include <gtest/gtest.h>

#include "tests/game/data/TableTapeRead.hpp"

namespace {

TEST(TableTapeReadTest, ShippedTablesReadTheSameFromTheTapeAndFromNodes) {
    tabletape::Tally tally;
    tabletape::CheckItemTables(tally);
    tabletape::CheckGrowthTables(tally);
    tabletape::CheckEventTables(tally);
    tabletape::CheckUnitTables(tally);
    std::string declined;
    for (const std::string& path : tally.declined) declined += path + " ";
    SCOPED_TRACE("left to the node reader: " + declined);
    EXPECT_GE(tally.direct.size(), 40u);
}

}  // namespace
