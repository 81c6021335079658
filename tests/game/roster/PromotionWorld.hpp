// The promotion panel over the packaged character, career and promotion tables, with a roster the
// client and the local backend's stored state hold alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/screen/Display.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/progression/hub/UnlockManager.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/roster/CharacterInfoPanel.hpp"
#include "game/roster/CharacterPromotionPanel.hpp"
#include "game/roster/MemberPanel.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

// Characters of the packaged table: 1001 base rarity 4 and 2003 base rarity 1 of base career 101;
// 2001 base rarity 3 and 2004 base rarity 2 of base career 301.
class PromotionWorldTest : public testsupport::ScreenWorldTest {
protected:
    using Member = std::shared_ptr<game::CharacterData>;

    // The base world is set up first. The unlock configs are then replaced with an empty set, and
    // the member and promotion panels are registered before a test can open them.
    void SetUp() override {
        ScreenWorldTest::SetUp();
        game::UnlockManager::SetUnlockConfigs({});
        game::RegisterMemberContent();
        game::RegisterPromotionContent();
    }
    // The information panel is hidden first, and its running upload is then waited out, so no
    // request is still open when the base world goes away. The wait is an EXPECT and not an
    // ASSERT: on a timeout the test fails, but the base TearDown below still runs.
    void TearDown() override {
        game::UIManager::Hide<game::CharacterInfoPanel>();
        if (auto* info = game::UIManager::FindPanel<game::CharacterInfoPanel>()) {
            EXPECT_TRUE(Until([info] { return !info->isUploading(); }));
        }
        ScreenWorldTest::TearDown();
    }
    // Builds the member from the table row of `id`, then overwrites uuid, rarity and level. The
    // rarity may thus differ from the row's base rarity: Make("r5", 1001, 5) is a rarity 5 member
    // of a character whose base rarity is 4.
    static Member Make(const std::string& uuid, int id, int rarity, int level = 1) {
        auto m = std::make_shared<game::CharacterData>(game::CharacterFactory::FindCharacterConfig(id));
        m->uuid = uuid;
        m->rarity = rarity;
        m->level = level;
        return m;
    }
    // The client's roster and the stored one; `extra` adds keys to the stored state.
    void Give(const std::vector<Member>& members, int badges = 0, boost::json::object extra = {}) {
        // The client's roster receives the very pointers the test holds, so a test can read a
        // rollback's effect on its own member. The stored side is a JSON copy, so the two agree
        // only until one of them changes.
        boost::json::array stored;
        game::GameData::current->characterDatas.clear();
        for (const auto& m : members) {
            game::GameData::current->characterDatas.push_back(m);
            boost::json::array consumes;
            for (const auto& c : m->promoteConsumes)
                consumes.push_back(boost::json::object{{"id", c.id}, {"rarity", c.rarity}});
            // boost::json::array(6) makes six null entries, that is six empty equipment places,
            // and not an array holding the number 6.
            stored.push_back(boost::json::object{{"uuid", m->uuid},
                                                 {"id", m->id},
                                                 {"level", m->level},
                                                 {"rarity", m->rarity},
                                                 {"career", static_cast<int>(m->career)},
                                                 {"equipments", boost::json::array(6)},
                                                 {"promoteConsumes", consumes}});
        }
        // Badges and gold are set before LoadCurrent, so that it loads the finished data. The
        // rollback flags are not written here; a test that needs them sets them itself.
        game::GameData::current->snowFoxBadge = badges;
        game::GameData::current->gold = 0;
        game::GameData::LoadCurrent(game::GameData::current);
        // A second Give in the same test replaces the service, so Stored and MemberCalls then ask
        // the new one.
        entry.emplace(server, "assets/Backend");
        boost::json::object state{{"gold", "0"}, {"expBook", 0}, {"snowFoxBadge", badges}, {"characterDatas", stored}};
        // The extra keys come last and therefore win over a default of the same name: an `extra`
        // with "expBook" replaces the 0 above.
        for (auto& [k, v] : extra) state[k] = v;
        entry->SetGameData("u1", boost::json::serialize(state));
    }
    game::CharacterPromotionPanel* OpenPanel() {
        auto* panel = Open<game::CharacterPromotionPanel>();
        RunFor(0.5);
        return panel;
    }
    // Gives the item's own `index` field rather than its position in the loop, because the click
    // callback takes that index. A uuid that is not listed gives -1.
    static int IndexOf(const game::CharacterPromotionPanel& panel, const std::string& uuid) {
        for (const auto& e : panel.allDatas())
            if (e->characterData->uuid == uuid) return e->index;
        return -1;
    }
    // Relies on an item's index being its position in allDatas. For an unknown uuid the -1 turns
    // into the largest size_t, and at() throws instead of reading a wrong item.
    static game::CharacterPromotionItemData::Status StatusOf(const game::CharacterPromotionPanel& panel,
                                                             const std::string& uuid) {
        return panel.allDatas().at(static_cast<std::size_t>(IndexOf(panel, uuid)))->status;
    }
    void Click(game::CharacterPromotionPanel& panel, const std::string& uuid) {
        const int index = IndexOf(panel, uuid);
        // The ASSERT leaves this helper alone; the calling test goes on unless it checks for fatal
        // failures.
        ASSERT_GE(index, 0) << uuid;
        panel.OnBottomItemClickCallback(index);
    }
    // Each call parses the stored text anew, so the result is a snapshot that later requests do
    // not change.
    boost::json::object Stored() { return boost::json::parse(entry->StoredGameData("u1")).as_object(); }
    // The pointer leads into `state`, so the caller must keep that object alive in a variable
    // while using it. An unknown uuid gives nullptr.
    static const boost::json::object* StoredMember(const boost::json::object& state, const std::string& uuid) {
        for (const auto& m : state.at("characterDatas").as_array())
            if (m.at("uuid").as_string() == uuid) return &m.as_object();
        return nullptr;
    }
    // Filters the parameters recorded for the "member" entry by their command and returns the raw
    // JSON texts in recorded order. Give must have run, since `entry` is empty before it.
    std::vector<std::string> MemberCalls(const char* command) const {
        std::vector<std::string> calls;
        for (const std::string& p : entry->Params("member"))
            if (boost::json::parse(p).at("command") == command) calls.push_back(p);
        return calls;
    }
    // Taps, on screen, the filter entry under `page` for the base career of member `uuid`; none
    // taps the all-careers entry.
    static void TapCareer(engine::GameObject* page, const std::string& uuid) {
        auto* filter = page->FindChild("CareerFilter")->GetComponent<game::CareerFilter>();
        engine::GameObject* entry = filter->m_AllFilterItem ? filter->m_AllFilterItem->GetGameObject() : nullptr;
        // The match is by base career, so a member whose own career differs from its base career
        // still finds its entry. A uuid outside the roster, such as "", leaves the all-careers
        // entry chosen above.
        if (const Member m = game::DataBridge::FindCharacterByUUID(uuid))
            for (const auto& item : filter->careerItems())
                if (item && item->config() && item->config()->baseCareer == m->careerConfig()->baseCareer)
                    entry = item->GetGameObject();
        ASSERT_NE(entry, nullptr) << uuid;
        // The tap goes through the display by the entry's path instead of calling its handler, and
        // a failed tap prints the display's picture. Callers wrap this helper in
        // ASSERT_NO_FATAL_FAILURE, as a failure here would not stop them.
        const auto tapped = engine::Display::Tap(engine::Display::PathOf(entry));
        ASSERT_TRUE(tapped.ok) << tapped.message << "\n" << engine::Display::Picture();
    }
    static std::vector<std::string> Uuids(const std::vector<Member>& list) {
        std::vector<std::string> out;
        for (const auto& m : list) out.push_back(m->uuid);
        return out;
    }

    // Empty until Give is called; the helpers that dereference it need a Give first.
    std::optional<backend::EntryService> entry;
};
