// The synchro page: the step costs and the grid's rows, raising the level by one, ten and a held
// press (undone when its upload fails), and unlocking slots, against the local backend.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/data/config/LevelUpConsumeConfig.hpp"
#include "tests/game/roster/SynchroWorld.hpp"

namespace {

namespace json = boost::json;
using game::BigInteger;
using game::GameData;
using game::SynchroPage;
using game::StringExtensions;

// Six member level-ups of each level from `level` to `newLevel`, as the shipped table prices them.
std::pair<BigInteger, BigInteger> SixLevelUps(int level, int newLevel) {
    std::pair<BigInteger, BigInteger> sum{0, 0};
    // The upper level is not included: going from 1 to 4 adds the rows of levels 1, 2 and 3, and
    // equal levels cost nothing.
    for (int l = level; l < newLevel; ++l) {
        const auto row = game::ConfigLoader::GetLevelUpConsumeConfig(l);
        // The price becomes a BigInteger before it is multiplied, so the sixfold amount cannot
        // overflow the row's own type. Gold goes into first, books into second.
        sum.first += BigInteger(row->gold) * 6;
        sum.second += BigInteger(row->expBook) * 6;
    }
    return sum;
}

// Checks the page's cost and row arithmetic directly, and its buttons through a served state.
// SixLevelUps works out the expected prices separately from SynchroPage::StepsCost.
class SynchroPageTest : public SynchroWorld {
protected:
    // The client's synchro level, gold and books agree with the stored ones.
    void ExpectStoredAgrees() {
        const json::object stored = Stored();
        EXPECT_EQ(stored.at("synchroLevel").to_number<std::int64_t>(), GameData::current->synchroLevel);
        // Gold and books are stored as decimal text, so the client's big numbers are turned into
        // text for the comparison.
        EXPECT_EQ(std::string(stored.at("gold").as_string()), game::DataBridge::gold.Value().str());
        EXPECT_EQ(std::string(stored.at("expBook").as_string()), GameData::current->expBook.str());
    }
    static std::string Tr(const char* key) { return StringExtensions::Translate(key); }
};

TEST_F(SynchroPageTest, RowsAreWholeAtLeastThreeAndOneEntryBeyondTheUsableSlots) {
    struct Case {
        int capacity, perRow, entries;
    };
    // The grid must hold capacity + 1 entries, rounded up to full rows, with at least three rows.
    // At five per row, 14 + 1 fits three rows and gives 15, while 15 + 1 needs a fourth and gives
    // 20. At four per row the minimum is 12.
    for (const Case c : {Case{0, 5, 15}, Case{6, 5, 15}, Case{14, 5, 15}, Case{15, 5, 20}, Case{19, 5, 20},
                         Case{20, 5, 25}, Case{6, 4, 12}, Case{12, 4, 16}}) {
        SCOPED_TRACE(std::to_string(c.capacity) + " at " + std::to_string(c.perRow));
        EXPECT_EQ(SynchroPage::EntryCount(c.capacity, c.perRow), c.entries);
    }
}

TEST_F(SynchroPageTest, TheNextStepIsTheRowOneSlotUpAndNoneWhenAllAreUnlocked) {
    const auto first = SynchroPage::NextStep(6);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->capacity, 7);
    EXPECT_GT(first->cost, 0);
    ASSERT_NE(SynchroPage::NextStep(14), nullptr);
    EXPECT_EQ(SynchroPage::NextStep(14)->capacity, 15);
    EXPECT_EQ(SynchroPage::NextStep(15), nullptr);
    // Null does not only mean that everything is unlocked. A capacity of 5 has no row one slot up
    // either, so callers have to check the result in both directions.
    EXPECT_EQ(SynchroPage::NextStep(5), nullptr);
}

TEST_F(SynchroPageTest, AStepCostsSixMemberLevelUpsOfItsLevel) {
    Serve();
    EXPECT_EQ(SynchroPage::StepsCost(1, 2), SixLevelUps(1, 2));
    // A fixed amount ties the formula to the table: 1000 gold for level 1, times six. The
    // comparison above would still pass if both sides read a wrong price.
    EXPECT_EQ(SynchroPage::StepsCost(1, 2).first, BigInteger(6000));
    EXPECT_EQ(SynchroPage::StepsCost(3, 13), SixLevelUps(3, 13));
    EXPECT_EQ(SynchroPage::StepsCost(299, 300), SixLevelUps(299, 300)) << "past the table, its last row";
    EXPECT_EQ(SynchroPage::StepsCost(300, 300), (std::pair<BigInteger, BigInteger>{0, 0}));
}

TEST_F(SynchroPageTest, CheckMemberSynchroLooksAtEverySlot) {
    Serve(R"({"synchroMembers":{"0":"a","4":"b"}})");
    EXPECT_TRUE(SynchroPage::CheckMemberSynchro("a"));
    EXPECT_TRUE(SynchroPage::CheckMemberSynchro("b"));
    EXPECT_FALSE(SynchroPage::CheckMemberSynchro("c"));
    EXPECT_FALSE(SynchroPage::CheckMemberSynchro(""));
}

TEST_F(SynchroPageTest, AtTwoNinetyNineTenStepsReachThreeHundredForOneStepAndThenBothButtonsAreFull) {
    // Only one level is left below 300, so the ten-step button has to cut its target to 300 and
    // charge for the single step from 299.
    Serve(R"({"synchroLevel":299,"synchroMembers":{"0":"a"}})");
    SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    // The balances are kept before the tap, because the expected values are differences from them.
    const BigInteger gold = game::DataBridge::gold.Value(), books = GameData::current->expBook;
    Tap(page->m_LevelUpTenButton.Get());
    ASSERT_TRUE(Until([] { return GameData::current->synchroLevel == 300; }));
    const auto step = SixLevelUps(299, 300);
    EXPECT_EQ(game::DataBridge::gold.Value(), gold - step.first);
    EXPECT_EQ(GameData::current->expBook, books - step.second);
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a")->level, 300);
    ASSERT_EQ(SynchroCalls("levelUp").size(), 1u);
    // The upload names the level to reach, not the number of steps, so the cut has to show here as
    // 300 and not 309.
    EXPECT_EQ(json::parse(SynchroCalls("levelUp")[0]).at("newLevel").as_int64(), 300);
    ExpectStoredAgrees();

    EXPECT_FALSE(page->m_LevelUpButton->IsInteractable());
    EXPECT_FALSE(page->m_LevelUpTenButton->IsInteractable());
    EXPECT_EQ(page->m_LevelUpBtnLabel->GetText(), Tr("已满级"));
    EXPECT_EQ(page->m_LevelUpTenLabel->GetText(), Tr("已满级"));
    // With no further step to price, both cost labels show dashes in plain white.
    for (const engine::Text* label : {page->m_GoldLabel.Get(), page->m_ExpLabel.Get()}) {
        EXPECT_EQ(label->GetText(), "--");
        EXPECT_EQ(label->GetColor(), engine::Color::White());
    }
    // The buttons no longer react, so the methods are called directly to show that they refuse on
    // their own. The call count must stay at one.
    page->LevelUp();
    page->LevelUpTen();
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("已满级")));
    EXPECT_EQ(SynchroCalls("levelUp").size(), 1u);
}

TEST_F(SynchroPageTest, AStepShortOfEitherMaterialOrATenShortOfItsSumIsRefusedBeforeAnyCall) {
    // Ten steps from level 1 need the sum up to level 11. Five steps' worth would pay for a single
    // step, so a ten must be refused as a whole and not shortened to what can be paid.
    const auto one = SixLevelUps(1, 2), five = SixLevelUps(1, 6);
    struct Case {
        const char* name;
        BigInteger gold, books;
        bool ten;
    };
    // The first two cases miss by a single unit of one material while the other is exactly enough,
    // so checking just one of the two would let a case through.
    const Case cases[] = {
        {"gold enough, books short", one.first, one.second - 1, false},
        {"books enough, gold short", one.first - 1, one.second, false},
        {"ten with five steps' worth", five.first, five.second, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both amounts go in as JSON strings, the form in which Serve reads them. Serve also
        // builds a new backend, so the call list starts empty for each case.
        Serve(R"({"gold":")" + c.gold.str() + R"(","expBook":")" + c.books.str() + "\"}");
        SynchroPage* page = OpenSynchro();
        ASSERT_NE(page, nullptr);
        Tap(c.ten ? page->m_LevelUpTenButton.Get() : page->m_LevelUpButton.Get());
        RunFor(0.5);
        EXPECT_TRUE(HintShown(Tr("所需材料不足")));
        EXPECT_TRUE(SynchroCalls("levelUp").empty());
        EXPECT_EQ(GameData::current->synchroLevel, 1);
        EXPECT_EQ(game::DataBridge::gold.Value(), c.gold);
        game::UIManager::Hide<game::MemberPanel>();
        RunFor(1);
    }
}

TEST_F(SynchroPageTest, OneStepRaisesTheSynchronisedMembersAndRebuildsTheList) {
    // Slot 7 names a member that does not exist. Raising the level has to pass over it and still
    // raise b.
    Serve(R"({"synchroMembers":{"2":"b","7":"gone"}})");
    SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    auto* panel = game::UIManager::FindPanel<game::MemberPanel>();
    // Brings the list to the two served members first, so the third one seen later must come from
    // a rebuild.
    panel->RefreshMembers();
    ASSERT_EQ(panel->GetSortedCharacterDatas().size(), 2u);
    // Joins without a notice: only a rebuild of the list shows it.
    auto late = std::make_shared<game::CharacterData>(*game::DataBridge::FindCharacterByUUID("a"));
    late->uuid = "late";
    GameData::current->characterDatas.push_back(late);
    for (int i = 0; i < 10; ++i) {
        Tap(page->m_LevelUpButton.Get());
        // The level starts at 1, so the first tap leads to 2 and the tenth to 11.
        const int want = i + 2;
        ASSERT_TRUE(Until([want] { return GameData::current->synchroLevel == want; }));
        RunFor(0.3);  // past the repeat guard
    }
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("b")->level, 11);
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a")->level, 5);
    EXPECT_EQ(panel->GetSortedCharacterDatas(), game::MemberPanel::SortedMembers(GameData::current->characterDatas));
    EXPECT_EQ(panel->GetSortedCharacterDatas().size(), 3u);
    EXPECT_EQ(page->m_LevelLabel->GetText(), StringExtensions::TranslateFormat("同步等级标签", 11));
    EXPECT_EQ(SynchroCalls("levelUp").size(), 10u);
    ExpectStoredAgrees();
    // Index 1 is b, the second member in the served array.
    EXPECT_EQ(Stored().at("characterDatas").at(1).at("level").as_int64(), 11);
}

TEST_F(SynchroPageTest, HoldingRaisesUntilTheGoldRunsOutAndUploadsOnce) {
    // The gold covers exactly the steps from 1 to 4, while the books keep their large default, so
    // gold is what ends the press.
    const auto three = SixLevelUps(1, 4);
    Serve(R"({"gold":")" + three.first.str() + R"(","synchroMembers":{"0":"a"}})");
    SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(engine::Display::Hold(engine::Display::PathOf(page->m_LevelUpButton->GetGameObject()), 2).ok);
    // The synchro level already rises during the press, but members follow once the upload is
    // accepted. Waiting for the member's level therefore waits for the whole exchange.
    ASSERT_TRUE(Until([] { return game::DataBridge::FindCharacterByUUID("a")->level == 4; }));
    // Gives a second upload time to show up before the calls are counted.
    RunFor(1);
    EXPECT_TRUE(HintShown(Tr("所需材料不足")));
    ASSERT_EQ(SynchroCalls("levelUp").size(), 1u) << "one upload for the whole press";
    EXPECT_EQ(json::parse(SynchroCalls("levelUp")[0]).at("newLevel").as_int64(), 4);
    EXPECT_EQ(GameData::current->synchroLevel, 4);
    EXPECT_EQ(game::DataBridge::gold.Value(), 0);
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a")->level, 4);
    EXPECT_FALSE(page->isRepeating());
    ExpectStoredAgrees();
}

TEST_F(SynchroPageTest, AHeldPressWhoseUploadFailsPutsBackLevelGoldAndBooks) {
    Serve(R"({"synchroLevel":3,"synchroMembers":{"0":"a"}})");
    // The client keeps its gold and can raise the level on the device, while the backend sees
    // none.
    StoreOnly(R"({"gold":"0"})");  // the backend refuses any raise
    SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    const BigInteger gold = game::DataBridge::gold.Value(), books = GameData::current->expBook;
    // The press and release handlers are called directly, so the test decides when the press ends
    // and can look at the raised state in between.
    page->OnLevelUpButtonLongPressed();
    RunFor(0.55);
    ASSERT_GT(GameData::current->synchroLevel, 3) << "the press raised the level on the device";
    EXPECT_LT(game::DataBridge::gold.Value(), gold);
    page->OnLevelUpButtonLongPressCanceled();
    // Waiting for the call first shows that the level goes back after an upload was tried, not
    // because the release dropped the raise.
    ASSERT_TRUE(Until([this] { return !SynchroCalls("levelUp").empty(); }));
    ASSERT_TRUE(Until([] { return GameData::current->synchroLevel == 3; }));
    RunFor(0.3);
    EXPECT_TRUE(HintShown(Tr("所需材料不足"))) << ::testing::PrintToString(Hints());
    EXPECT_EQ(game::DataBridge::gold.Value(), gold);
    EXPECT_EQ(GameData::current->expBook, books);
    EXPECT_EQ(game::DataBridge::FindCharacterByUUID("a")->level, 5) << "members follow only an accepted level";
    EXPECT_EQ(page->m_LevelLabel->GetText(), StringExtensions::TranslateFormat("同步等级标签", 3));
    EXPECT_EQ(Stored().at("synchroLevel").as_int64(), 3);
}

TEST_F(SynchroPageTest, APressReleasedBeforeItsFirstRepeatSendsNothing) {
    Serve();
    SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    page->OnLevelUpButtonLongPressed();
    // Too short for the first repeat. The full second after the release shows that no repeat or
    // upload follows later.
    RunFor(0.05);
    page->OnLevelUpButtonLongPressCanceled();
    RunFor(1);
    EXPECT_TRUE(SynchroCalls("levelUp").empty());
    EXPECT_EQ(GameData::current->synchroLevel, 1);
}

TEST_F(SynchroPageTest, TheGridShowsWholeRowsWithTheSlotsPastTheUsableOnesLocked) {
    struct Case {
        int capacity, entries;
    };
    for (const Case c : {Case{6, 15}, Case{15, 20}}) {
        SCOPED_TRACE(c.capacity);
        Serve(R"({"synchroCapacity":)" + std::to_string(c.capacity) + R"(,"synchroMembers":{"1":"a","3":"gone"}})");
        SynchroPage* page = OpenSynchro();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->synchroMembers().size(), static_cast<std::size_t>(c.entries));
        // The page's list is indexed by slot, with null for a slot without a member.
        EXPECT_EQ(page->synchroMembers()[1]->uuid, "a");
        EXPECT_EQ(page->synchroMembers()[3], nullptr) << "a member that no longer exists leaves its slot empty";
        for (int slot = 0; slot < c.entries; ++slot) {
            game::SynchroMemberCell* cell = CellOf(page, slot);
            ASSERT_NE(cell, nullptr) << slot;
            // Slots count from 0, so with a capacity of 6 the slots 0 to 5 are usable and 6 to 14
            // are locked.
            const bool locked = slot >= c.capacity;
            EXPECT_EQ(cell->m_LockIcon->ActiveSelf(), locked) << slot;
            // Slot 3 counts as free although the state names a uuid for it, so it offers the add
            // button. Slot 1 is the one that holds a member.
            EXPECT_EQ(cell->m_AddButton->GetGameObject()->ActiveSelf(), !locked && slot != 1) << slot;
        }
        // The panel is closed so that the next case opens it on its own served state.
        game::UIManager::Hide<game::MemberPanel>();
        RunFor(1);
    }
}

TEST_F(SynchroPageTest, UnlockingPaysTheNextStepAndTheControlGoesWithTheLastSlot) {
    const auto step = SynchroPage::NextStep(14);
    ASSERT_NE(step, nullptr);
    // The crystals are exactly the price of the last step, so the balance must end at 0.
    Serve(R"({"synchroCapacity":14,"spaceTimeCrystal":)" + std::to_string(step->cost) + "}");
    SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_UnlockCostLabel->GetText(), std::to_string(step->cost));
    Tap(page->m_UnlockButton.Get());
    Confirm();
    ASSERT_TRUE(Until([] { return GameData::current->synchroCapacity == 15; }));
    EXPECT_EQ(game::DataBridge::spaceTimeCrystal.Value(), 0);
    EXPECT_EQ(Stored().at("synchroCapacity").as_int64(), 15);
    EXPECT_EQ(Stored().at("spaceTimeCrystal").as_int64(), 0);
    // 15 usable slots plus one need four rows of five, so the grid grows from 15 to 20 entries.
    EXPECT_EQ(page->synchroMembers().size(), 20u);
    EXPECT_FALSE(page->m_UnlockButton->GetGameObject()->ActiveSelf());
    // Called directly, as its button is gone. There is neither a next step nor a crystal left, and
    // no second call may go out.
    page->UnlockSlot();
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("时空结晶不足")));
    EXPECT_EQ(SynchroCalls("unlock").size(), 1u);
}

TEST_F(SynchroPageTest, UnlockingShortOfCrystalsSendsNothing) {
    const auto step = SynchroPage::NextStep(6);
    Serve(R"({"spaceTimeCrystal":)" + std::to_string(step->cost - 1) + "}");
    SynchroPage* page = OpenSynchro();
    ASSERT_NE(page, nullptr);
    Tap(page->m_UnlockButton.Get());
    // The box still opens with one crystal too few. The refusal comes after the player confirms.
    Confirm();
    RunFor(0.5);
    EXPECT_TRUE(HintShown(Tr("时空结晶不足")));
    EXPECT_TRUE(SynchroCalls("unlock").empty());
    EXPECT_EQ(GameData::current->synchroCapacity, 6);
}

}  // namespace
