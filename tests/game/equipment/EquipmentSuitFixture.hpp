// The equipment world for the suit screens: pieces and members made without the backend, the
// career filter's toggles, and the equipment selector driven as the player would.
#pragma once

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Selectable.hpp"
#include "game/data/CharacterData.hpp"
#include "game/data/OrnamentData.hpp"
#include "game/data/config/CareerConfig.hpp"
#include "game/equipment/EquipmentSelector.hpp"
#include "game/roster/CareerFilter.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace suittest {

class SuitWorld : public equipmenttest::EquipmentWorld {
protected:
    void SetUp() override {
        EquipmentWorld::SetUp();
        game::GameData::current->itemDataDict.clear();
        game::GameData::current->characterDatas.clear();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    static engine::GameObject* Layer() {
        return game::UIManager::GetLayerRectTransform(game::UILayer::Normal)->GetGameObject();
    }
    // A piece of the warehouse.
    template <class T>
    static std::shared_ptr<T> Piece(int id, const std::string& uuid, int rarity, int rank, int exp = 0) {
        auto piece = std::make_shared<T>();
        piece->id = id;
        piece->uuid = uuid;
        piece->rarity = rarity;
        piece->rank = rank;
        piece->exp = exp;
        piece->AutoFill();
        game::GameData::current->itemDataDict[piece->type()].push_back(piece);
        return piece;
    }
    static std::shared_ptr<game::CharacterData> Member(const std::string& uuid, int career) {
        auto member = std::make_shared<game::CharacterData>();
        member->uuid = uuid;
        member->id = 1001;
        member->rarity = 5;
        member->level = 1;
        member->career = static_cast<game::Career>(career);
        game::GameData::current->characterDatas.push_back(member);
        return member;
    }
    // Switches the filter's toggle of a base career on; none: the all-careers toggle.
    static void ChooseCareer(game::CareerFilter* filter, int career) {
        game::CareerFilterItem* item = career < 0 ? filter->m_AllFilterItem.Get() : nullptr;
        for (const auto& ref : filter->careerItems())
            if (career >= 0 && ref && ref->config() && static_cast<int>(ref->config()->career) == career) item = ref.Get();
        ASSERT_NE(item, nullptr) << career;
        item->toggle()->SetIsOn(true);
    }
    // The open selector, once it shows.
    game::EquipmentSelector* Selector() {
        EXPECT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentSelector>(); }));
        return game::UIManager::FindPanel<game::EquipmentSelector>();
    }
    static std::set<std::string> Offered(const game::EquipmentSelector* selector) {
        std::set<std::string> uuids;
        for (const auto& cell : selector->cellDatas()) uuids.insert(cell->equipment->uuid);
        return uuids;
    }
    // Picks the piece in the open selector (none: removes), and lets it hide.
    void Pick(const std::string& uuid) {
        game::EquipmentSelector* selector = Selector();
        ASSERT_NE(selector, nullptr);
        if (uuid.empty()) {
            selector->Unselect(false);
        } else {
            bool found = false;
            for (const auto& cell : selector->cellDatas())
                if (cell->equipment->uuid == uuid) {
                    selector->SelectCell(cell, false);
                    found = true;
                }
            ASSERT_TRUE(found) << uuid;
            selector->Select(false, false);
        }
        RunFor(0.5);
    }
    // Confirms the message box on screen.
    void ConfirmBox() {
        ASSERT_TRUE(Until([] {
            auto* box = game::UIManager::FindPanel<game::MessageBox>();
            return box && box->IsShow();
        }));
        game::UIManager::FindPanel<game::MessageBox>()->GetConfirmButton()->onClick.Invoke();
    }
};

}  // namespace suittest
