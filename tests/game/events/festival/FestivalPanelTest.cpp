// The festival panel and its share sub-panels against answers of the test's own: the exchange and
// its checks, the moon-cake cells, the drop text and its daily reset, the share checks, the chat
// share, and the collection of pushed cakes.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/InputField.hpp"
#include "game/app/TimeEventProcessor.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/events/core/MAFEntry.hpp"
#include "game/events/festival/MAFPanel.hpp"
#include "game/events/festival/MAFSharePanel.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/social/ChatPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/RedDot.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/events/EventWorld.hpp"

namespace {

using game::MAFPanel;
using game::MAFSharePanel;
using game::MAFShareTargetPanel;

const std::string FESTIVAL_RED = "<color=#FF0000>";
const std::string FESTIVAL_WHITE = "<color=#FFFFFF>";

class FestivalPanelTest : public eventtest::EventWorldTest {
protected:
    void SetUp() override {
        EventWorldTest::SetUp();
        WriteTable("MaterialData", R"([{"id": 409031, "name": "五仁月饼", "rarity": 2}, {"id": 409032, "name": "莲蓉月饼", "rarity": 2},
            {"id": 409033, "name": "豆沙月饼", "rarity": 3}, {"id": 409034, "name": "蛋黄月饼", "rarity": 3},
            {"id": 409035, "name": "冰皮月饼", "rarity": 4}, {"id": 400001, "name": "材料", "rarity": 1}])");
        WriteTable("MAFExchangeConfig", R"([{"index": 0, "reward": {"rewardType": 0, "count": 5000}, "limitCount": 3},
            {"index": 1, "reward": {"rewardType": 4, "itemId": 400001, "count": 5}, "limitCount": 5}])");
        MAFPanel::ResetExchangeConfigs();
        Answer("activity", "MAF", [this](const backend::CallContext& c) {
            if (c.params.find("\"fetchDuration\"") != std::string::npos)
                return Ok(R"({"startTime":")" + start.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\",\"endTime\":\"" +
                          end.ToString("yyyy-MM-ddTHH:mm:ss") + "+08:00\"}");
            std::lock_guard lock(m_FestivalMutex);
            return m_FestivalReply;
        });
        game::GameData::current->userInfo.username = "嫦娥";
    }
    void Reply(const std::string& reply) {
        std::lock_guard lock(m_FestivalMutex);
        m_FestivalReply = reply;
    }
    std::vector<std::string> Sent(const std::string& operation) const {
        std::vector<std::string> found;
        for (const std::string& params : Calls("MAF"))
            if (params.find("\"operation\":\"" + operation + "\"") != std::string::npos) found.push_back(params);
        return found;
    }
    void Hold(std::vector<int> counts) {
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > 0) game::DataBridge::AddItem(MAFPanel::MOON_CAKE_IDS[i], counts[i], false);
    }
    // The festival opened from its entry on the main view.
    MAFPanel* OpenFestival() {
        if (!entries) LoadEntries();
        EXPECT_TRUE(Until([this] { return game::MAFEntry::duration().endTime == end; }));
        entries->FindChild("MAFEntry")->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow("MAFPanel"); }));
        Step(2);
        return game::UIManager::FindPanel<MAFPanel>();
    }
    static std::string Counts(MAFPanel* panel) {
        std::string text;
        for (auto* cell : panel->moonCakeItems()) {
            text += cell->countLabel()->GetText();
            text += cell->countLabel()->GetColor() == MAFPanel::COUNT_RED ? "r " : "w ";
        }
        return text;
    }
    static void Press(MAFPanel* panel, const char* path) {
        panel->GetGameObject()->Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    bool Settle() {
        Step(2);
        const bool settled = Until([] { return engine::net::HttpClient::InFlight() == 0; });
        Step(2);
        return settled;
    }
    static void Later() { engine::Clock::Advance(1); }
    MAFSharePanel* OpenShare(MAFPanel* panel) {
        Press(panel, "Window/ShareButton");
        Step(2);
        return panel->FindSubPanel<MAFSharePanel>();
    }
    static MAFShareTargetPanel* Target(MAFPanel* panel) { return panel->FindSubPanel<MAFShareTargetPanel>(); }
    static void PressSub(engine::Component* sub, const char* path) {
        sub->GetGameObject()->Find(path)->GetComponent<engine::Button>()->onClick.Invoke();
    }

private:
    std::mutex m_FestivalMutex;
    std::string m_FestivalReply = Ok("\"\"");
};

TEST_F(FestivalPanelTest, AnExchangeNeedsEveryCakeTakesOneOfEachAndCountsDownToSoldOut) {
    Hold({3, 1, 0, 2, 5});
    game::GameData::current->MAFData.exchangeCountDict[0] = 2;
    MAFPanel* panel = OpenFestival();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->exchangeItems().size(), 2u);
    EXPECT_EQ(Counts(panel), "3w 1w 0r 2w 5w ");
    EXPECT_EQ(panel->exchangeItems()[0]->limitLabel()->GetText(), "限兑换" + FESTIVAL_WHITE + "1</color>次");
    Press(panel, "Window/ExchangeButton");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HintShown("月饼数量不足"));
    EXPECT_TRUE(Sent("exchange").empty());

    // One more of the third cake, and the exchange goes through on the selected first entry.
    game::DataBridge::AddItem(409033, 1, false);
    panel->RefreshMoonCakeCount();
    const game::BigInteger goldBefore = game::DataBridge::gold.Value();
    Reply(Ok(R"({"rewards": [{"rewardType": 0, "count": 5000}], "itemDatas": []})"));
    Later();
    Press(panel, "Window/ExchangeButton");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Sent("exchange").size(), 1u);
    EXPECT_NE(Sent("exchange")[0].find("\"index\":0"), std::string::npos);
    EXPECT_EQ(Counts(panel), "2w 0r 0r 1w 4w ");
    EXPECT_EQ(game::GameData::current->MAFData.exchangeCountDict[0], 3);
    EXPECT_EQ(game::DataBridge::gold.Value(), goldBefore + game::BigInteger(5000));
    // The detailed gain hint, not the plain "领取成功".
    EXPECT_TRUE(HintShown(game::Tr("获得") + game::Tr("金币") + "×5000"));
    EXPECT_FALSE(HintShown(game::Tr("领取成功")));
    game::MAFExchangeItem* first = panel->exchangeItems()[0];
    EXPECT_EQ(first->limitLabel()->GetText(), "限兑换" + FESTIVAL_RED + "0</color>次");
    EXPECT_TRUE(first->isSoldOut());
    EXPECT_FALSE(first->toggle()->IsOn());
    EXPECT_TRUE(panel->exchangeItems()[1]->toggle()->IsOn());

    // The sold-out entry chosen by hand is refused before any request.
    Hold({1, 1, 1, 1, 1});
    panel->RefreshMoonCakeCount();
    first->toggle()->SetIsOn(true);
    Later();
    Press(panel, "Window/ExchangeButton");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HintShown("兑换次数已达上限"));
    EXPECT_EQ(Sent("exchange").size(), 1u);
}

TEST_F(FestivalPanelTest, ARefusedExchangeShowsTheMessageAndChangesNothing) {
    Hold({1, 1, 1, 1, 1});
    MAFPanel* panel = OpenFestival();
    ASSERT_NE(panel, nullptr);
    Reply(Refused("活动不在进行中"));
    Press(panel, "Window/ExchangeButton");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HintShown("活动不在进行中"));
    EXPECT_EQ(Counts(panel), "1w 1w 1w 1w 1w ");
    EXPECT_TRUE(game::GameData::current->MAFData.exchangeCountDict.empty());
}

TEST_F(FestivalPanelTest, ACakeWithoutAnItemRowShowsAnEmptyCellAndTheDropTextFollowsTheDailyReset) {
    WriteTable("MaterialData", R"([{"id": 409031, "name": "五仁月饼", "rarity": 2}, {"id": 409032, "name": "莲蓉月饼", "rarity": 2},
        {"id": 409033, "name": "豆沙月饼", "rarity": 3}, {"id": 409034, "name": "蛋黄月饼", "rarity": 3}])");
    game::GameData::current->MAFData.moonCakeCount = 7;
    MAFPanel* panel = OpenFestival();
    ASSERT_NE(panel, nullptr);
    game::MAFMoonCakeItem* last = panel->moonCakeItems().back();
    EXPECT_FALSE(last->hasConfig());
    EXPECT_EQ(last->nameLabel()->GetText(), "");
    EXPECT_EQ(last->countLabel()->GetText(), "");
    EXPECT_EQ(panel->moonCakeItems().front()->nameLabel()->GetText(), "五仁月饼");
    EXPECT_EQ(panel->dropCountLabel()->GetText(), "今日掉落月饼数：7/35");

    panel->HideSelf();
    Step(30);
    game::TimeEventProcessor::ResetDaily(*game::GameData::current, eventtest::EVENT_START + eventtest::EVENT_DAY + eventtest::EVENT_DAY);
    engine::Task<MAFPanel*> shown = game::UIManager::ShowAsync<MAFPanel>(true);
    Finish(shown);
    Step(2);
    EXPECT_EQ(panel->dropCountLabel()->GetText(), "今日掉落月饼数：0/35");
}

TEST_F(FestivalPanelTest, TheRedDotNeedsTheFestivalRunningAndACakeWaiting) {
    LoadEntries();
    ASSERT_TRUE(Until([this] { return game::MAFEntry::duration().endTime == end; }));
    EXPECT_FALSE(MAFPanel::CheckRedDot());
    game::GameData::current->MAFData.receiveDatas.push_back({});
    EXPECT_TRUE(MAFPanel::CheckRedDot());
    SetNow(end + eventtest::EVENT_DAY);
    EXPECT_FALSE(MAFPanel::CheckRedDot());
    EXPECT_TRUE(MAFSharePanel::CheckRedDot());
}

TEST_F(FestivalPanelTest, TheShareChecksComeInOrderAndSendNothing) {
    Hold({2, 0, 0, 0, 0});
    MAFPanel* panel = OpenFestival();
    ASSERT_NE(panel, nullptr);
    MAFSharePanel* share = OpenShare(panel);
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->shareItems()[0]->toggle()->IsOn());

    // A cake of count 0 opens no target.
    share->shareItems()[1]->toggle()->SetIsOn(true);
    PressSub(share, "Window/ShareButton");
    Step(2);
    EXPECT_TRUE(HintShown(game::Tr("月饼数量不足")));
    EXPECT_FALSE(Target(panel)->isShow());

    share->shareItems()[0]->toggle()->SetIsOn(true);
    PressSub(share, "Window/ShareButton");
    Step(2);
    MAFShareTargetPanel* target = Target(panel);
    ASSERT_TRUE(target->isShow());
    EXPECT_EQ(target->moonCakeId(), 409031);
    EXPECT_EQ(target->leftCountLabel()->GetText(), "今日剩余分享次数：" + FESTIVAL_WHITE + "10</color>");
    const struct {
        const char* name;
        std::string hint;
    } cases[] = {{"", game::Tr("指挥官昵称不能为空")}, {"嫦娥", game::Tr("无法分享给自己")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target->usernameInput()->SetText(c.name);
        PressSub(target, "Window/ConfirmButton");
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(HintShown(c.hint));
    }
    EXPECT_TRUE(Sent("share").empty());

    // No shares left: both ways refuse, the chat way with the text as written.
    target->Hide();
    Step(60);
    game::GameData::current->MAFData.shareCount = 10;
    PressSub(share, "Window/ShareButton");
    Step(2);
    EXPECT_EQ(target->leftCountLabel()->GetText(), "今日剩余分享次数：" + FESTIVAL_RED + "0</color>");
    target->usernameInput()->SetText("玉兔");
    PressSub(target, "Window/ConfirmButton");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HintShown(game::Tr("今日分享次数已用完")));
    PressSub(target, "Window/ShareToChatButton");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(HintShown("今日分享次数已用完"));
    EXPECT_TRUE(Sent("share").empty());
}

TEST_F(FestivalPanelTest, WithNoCakesTheFirstShareCellIsSelected) {
    Hold({0, 0, 3, 0, 0});
    MAFPanel* panel = OpenFestival();
    ASSERT_NE(panel, nullptr);
    MAFSharePanel* share = OpenShare(panel);
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->shareItems()[2]->toggle()->IsOn());
    game::DataBridge::RemoveItem(409033, 3, false);
    share->Refresh();
    EXPECT_TRUE(share->shareItems()[0]->toggle()->IsOn());
}

TEST_F(FestivalPanelTest, AChatShareWaitsForTheConfirmationAndPostsTheReturnedUuid) {
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    Hold({0, 0, 0, 2, 0});
    MAFPanel* panel = OpenFestival();
    ASSERT_NE(panel, nullptr);
    MAFSharePanel* share = OpenShare(panel);
    ASSERT_NE(share, nullptr);
    PressSub(share, "Window/ShareButton");
    Step(2);
    MAFShareTargetPanel* target = Target(panel);
    ASSERT_TRUE(target->isShow());
    Reply(Ok("\"cake-uuid-1\""));

    PressSub(target, "Window/ShareToChatButton");
    Step(5);
    auto* box = game::UIManager::FindPanel<game::MessageBox>();
    ASSERT_TRUE(box && box->IsShow());
    box->GetCancelButton()->onClick.Invoke();
    ASSERT_TRUE(Settle());
    Step(30);
    EXPECT_TRUE(Sent("share").empty());
    EXPECT_EQ(game::GameData::current->MAFData.shareCount, 0);

    Later();
    PressSub(target, "Window/ShareToChatButton");
    Step(5);
    ASSERT_TRUE(box->IsShow());
    box->GetConfirmButton()->onClick.Invoke();
    ASSERT_TRUE(Until([this] { return !Sent("share").empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("share")[0].find("username"), std::string::npos);
    EXPECT_EQ(game::ChatPanel::sharedMoonCake(), std::make_pair(409034, std::string("cake-uuid-1")));
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409034), 1);
    EXPECT_EQ(panel->moonCakeItems()[3]->count(), 1);
    EXPECT_EQ(game::GameData::current->MAFData.shareCount, 1);
    EXPECT_TRUE(HintShown(game::Tr("分享成功")));
    Step(60);
    EXPECT_FALSE(target->isShow());
}

TEST_F(FestivalPanelTest, PushedCakesLightTheDotsAndAreCollectedIntoTheReceiveList) {
    LoadEntries();
    ASSERT_TRUE(Until([this] { return game::MAFEntry::duration().endTime == end; }));
    for (const char* sender : {"玉兔", "吴刚"}) {
        auto push = std::make_shared<game::Proto::MAFReceiveData>();
        push->username = sender;
        push->moonCakeId = std::string(sender) == "玉兔" ? 409031 : 409035;
        game::MAFEntry::OnPushMessage(push);
    }
    auto* entryDot = entries->FindChild("MAFEntry")->FindChild("RedDot")->GetComponent<game::RedDot>();
    EXPECT_TRUE(entryDot->IsShow());

    MAFPanel* panel = OpenFestival();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->shareRedDot()->IsShow());
    MAFSharePanel* share = OpenShare(panel);
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->receiveButton()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(share->receiveRedDot()->IsShow());
    EXPECT_FALSE(share->receiveEmptyFlag()->ActiveSelf());

    Reply(Ok(R"([{"$type": "MaterialData", "id": 409031, "count": 1}, {"$type": "MaterialData", "id": 409035, "count": 1}])"));
    share->receiveButton()->onClick.Invoke();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("receiveAll").size(), 1u);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409031), 1);
    EXPECT_EQ(game::DataBridge::GetWarehouseItemCountById(409035), 1);
    auto* received = panel->FindSubPanel<game::MAFReceivePanel>();
    ASSERT_TRUE(received && received->isShow());
    ASSERT_EQ(received->receiveItems().size(), 2u);
    EXPECT_EQ(received->receiveItems()[0]->usernameLabel()->GetText(), "玉兔");
    EXPECT_EQ(received->receiveItems()[1]->usernameLabel()->GetText(), "吴刚");
    EXPECT_EQ(received->receiveItems()[1]->itemNameLabel()->GetText(), "冰皮月饼");
    EXPECT_TRUE(game::GameData::current->MAFData.receiveDatas.empty());
    EXPECT_FALSE(share->receiveRedDot()->IsShow());
    EXPECT_TRUE(share->receiveEmptyFlag()->ActiveSelf());
    EXPECT_FALSE(panel->shareRedDot()->IsShow());
    EXPECT_FALSE(entryDot->IsShow());
    EXPECT_TRUE(HintShown(game::Tr("领取成功")));
}

}  // namespace

namespace {

// The frame the local backend pushes for a cake shared by "玉兔": its message id, then the username
// and the moon-cake id 409031.
TEST_F(FestivalPanelTest, TheBackendsPushFrameIsStoredAsAReceivedCake) {
    LoadEntries();
    ASSERT_TRUE(Until([this] { return game::MAFEntry::duration().endTime == end; }));
    const std::vector<std::uint8_t> frame{0x73, 0xE9, 0x0A, 0x06, 0xE7, 0x8E, 0x89, 0xE5, 0x85, 0x94, 0x10, 0xC7, 0xFB, 0x18};
    ASSERT_TRUE(game::ProtobufWebSocketClient::main().ReceiveFrame(frame));
    const auto& pending = game::GameData::current->MAFData.receiveDatas;
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].username, "玉兔");
    EXPECT_EQ(pending[0].moonCakeId, 409031);
    EXPECT_TRUE(entries->FindChild("MAFEntry")->FindChild("RedDot")->GetComponent<game::RedDot>()->IsShow());
}

}  // namespace
