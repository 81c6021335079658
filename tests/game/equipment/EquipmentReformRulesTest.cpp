// The reform's apply rule without a scene: every replaced entry leaves before a result comes in, so
// rows may swap types, sub-entries stay sub-entries, and a result that would drop an entry is refused.
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/WeaponData.hpp"
#include "game/equipment/EquipmentReformPanel.hpp"

namespace {

using game::EntryType;
using game::EquipmentReformPanel;
using Info = EquipmentReformPanel::EntryInfo;

constexpr EntryType A = EntryType::物理输出, B = EntryType::能量输出, C = EntryType::物理防御, D = EntryType::生命值;

// One line of the rule table. `results` runs parallel to the rows A, B, C: an empty slot keeps its
// row, a filled one replaces the row's entry. A refused case repeats the starting values, since
// nothing may change.
struct ApplyCase {
    const char* name;
    std::vector<EntryType> subEntries;
    EquipmentReformPanel::Pending results;
    bool applied;
    std::map<EntryType, float> entries;   // afterwards
    std::vector<EntryType> subsAfter;
    std::vector<EntryType> keysAfter;
};

// Copies into an ordered map, so the comparison does not depend on the order inside the entry
// dictionary.
std::map<EntryType, float> AsMap(const game::EntryDict& dict) { return {dict.begin(), dict.end()}; }

// In the swap case rows A and B receive B and A. Both old entries must go before either new one is
// written; done row by row, the second removal would erase the B that the first row had just
// received.
TEST(EquipmentReformRulesTest, ApplyReplacesFromASnapshotAndNeverDropsAnEntry) {
    const ApplyCase cases[] = {
        {"one row", {}, {Info{D, 9}, std::nullopt, std::nullopt}, true, {{D, 9}, {B, 2}, {C, 3}}, {}, {D, B, C}},
        {"two rows swap", {}, {Info{B, 8}, Info{A, 7}, std::nullopt}, true, {{B, 8}, {A, 7}, {C, 3}}, {}, {B, A, C}},
        {"a sub-entry stays one", {C}, {std::nullopt, std::nullopt, Info{D, 6}}, true, {{A, 1}, {B, 2}, {D, 6}},
         {D}, {A, B, D}},
        {"a main row takes the sub-entry's old type while it moves", {C}, {Info{C, 5}, std::nullopt, Info{D, 6}}, true,
         {{C, 5}, {B, 2}, {D, 6}}, {D}, {C, B, D}},
        {"a kept row's type is refused", {}, {Info{B, 8}, std::nullopt, std::nullopt}, false,
         {{A, 1}, {B, 2}, {C, 3}}, {}, {A, B, C}},
        {"two results of one type are refused", {}, {Info{D, 8}, Info{D, 7}, std::nullopt}, false,
         {{A, 1}, {B, 2}, {C, 3}}, {}, {A, B, C}},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        game::WeaponData piece;
        piece.entryDict = {{A, 1}, {B, 2}, {C, 3}};
        piece.sourceEntryDict = piece.entryDict;
        piece.subEntries = c.subEntries;
        std::vector<EntryType> keys{A, B, C};
        // CanApply has to be asked first, because ApplyPending rewrites `keys` when it succeeds.
        EXPECT_EQ(EquipmentReformPanel::CanApply(keys, c.results), c.applied);
        // The same results are passed for both sets of values, so the shown and the source
        // dictionaries must end up equal.
        EXPECT_EQ(EquipmentReformPanel::ApplyPending(piece, keys, c.results, c.results), c.applied);
        EXPECT_EQ(AsMap(piece.entryDict), c.entries);
        EXPECT_EQ(AsMap(piece.sourceEntryDict), c.entries);
        EXPECT_EQ(piece.subEntries, c.applied ? c.subsAfter : c.subEntries);
        EXPECT_EQ(keys, c.keysAfter);
    }
}

// The sub-entries are listed as B, A but come out as A, B: their own list decides which rows go
// last, not the order among them.
TEST(EquipmentReformRulesTest, SubEntriesSortLastAndMainEntriesKeepTheirOrder) {
    game::WeaponData piece;
    piece.entryDict = {{A, 1}, {B, 2}, {C, 3}, {D, 4}};
    piece.subEntries = {B, A};
    EXPECT_EQ(EquipmentReformPanel::SortedEntryKeys(piece), (std::vector<EntryType>{C, D, A, B}));
}

}  // namespace
