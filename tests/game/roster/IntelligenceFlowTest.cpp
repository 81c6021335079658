// A single and a ten collection against the local backend's entry service over the packaged tables:
// the warehouse, the badges and the pity counter of the client agree with the stored state.
#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "game/data/PropData.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "tests/game/roster/IntelligenceWorld.hpp"

namespace {

namespace json = boost::json;

class IntelligenceFlowTest : public intelligencetest::IntelligenceWorld {
protected:
    // Both sides start with 10 intelligence badges, 4000 snow-fox badges and the pity at 36; bundles
    // of ten, and one of 60 that only the pity draws.
    void SetUp() override {
        IntelligenceWorld::SetUp();
        WriteTable("IntelligenceCollectConfig", R"([{"intelligenceType":0,"intelligenceCount":10,"weight":3},
            {"intelligenceType":2,"intelligenceCount":10,"weight":1},{"intelligenceType":1,"intelligenceCount":60,"weight":0}])");
        ServeState(R"({"snowFoxBadge":4000,"flags":{"collectCount":36},
            "itemDataDict":{"4":[{"$type":"MaterialData","id":409012,"count":10}]}})");
        GiveBadges(10, 4000);
        data->flags.collectCount = 36;
    }
    void Collect(const char* button) {
        game::UIManager::Hide<game::MultiItemInfoPanel>();
        RunFor(0.5);
        ASSERT_TRUE(Tap(PageObject(button)));
        WaitCollected();
        ASSERT_TRUE(game::UIManager::IsPanelShow<game::MultiItemInfoPanel>());
    }
};

TEST_F(IntelligenceFlowTest, ASingleAndATenLeaveTheClientAndTheStoredStateAlike) {
    OpenPage();
    Collect("OneBtn");  // one intelligence badge
    EXPECT_EQ(Items(game::MaterialData::INTELLIGENCE_BADGE_ID), 9);
    EXPECT_EQ(Text("TenBtn/IconLabel"), "3600");
    Collect("TenBtn");  // nine badges do not pay a ten: 3600 snow-fox badges do
    EXPECT_EQ(game::DataBridge::snowFoxBadge.Value(), 400);

    const json::object stored = json::parse(StoredState()).as_object();
    EXPECT_EQ(stored.at("snowFoxBadge").as_int64(), game::DataBridge::snowFoxBadge.Value());
    EXPECT_EQ(stored.at("flags").at("collectCount").as_int64(), data->flags.collectCount);
    // The 40th collection since the last big bundle was the ten's third: seven came after it.
    EXPECT_EQ(data->flags.collectCount, 7);
    std::int64_t storedBadges = -1;
    for (const json::value& item : stored.at("itemDataDict").at("4").as_array())
        if (item.at("id").as_int64() == game::MaterialData::INTELLIGENCE_BADGE_ID) storedBadges = item.at("count").as_int64();
    EXPECT_EQ(storedBadges, Items(game::MaterialData::INTELLIGENCE_BADGE_ID));

    const json::array& props = stored.at("itemDataDict").at("5").as_array();
    ASSERT_FALSE(props.empty());
    std::int64_t pieces = 0;
    for (const json::value& item : props) {
        const int id = static_cast<int>(item.at("id").as_int64());
        EXPECT_EQ(item.at("count").as_int64(), Items(id)) << id;
        pieces += item.at("count").as_int64();
    }
    int clientPieces = 0;
    for (const auto& item : data->itemDataDict[game::ItemType::道具]) clientPieces += item->count;
    EXPECT_EQ(pieces, clientPieces);
    EXPECT_EQ(pieces, 10 + 9 * 10 + 60);
}

}  // namespace
