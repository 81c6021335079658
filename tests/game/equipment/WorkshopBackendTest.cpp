// The workshop and the trade centre from "Main" against the local backend's stored state: one and ten
// pieces manufactured, the daily deal, an order filled by auto-add and submitted, claimed once its
// time has passed on the hand clock; the stored warehouse then agrees with the client's.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>
#include <boost/json.hpp>

#include "backend/EntryService.hpp"
#include "engine/core/Time.hpp"
#include "engine/screen/Display.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/DataBridge.hpp"
#include "game/data/GameData.hpp"
#include "game/equipment/EquipmentInfoPanel.hpp"
#include "game/equipment/EquipmentTradeGrid.hpp"
#include "game/equipment/EquipmentTradeItem.hpp"
#include "game/equipment/EquipmentTradePanel.hpp"
#include "game/equipment/MultiItemInfoPanel.hpp"
#include "game/equipment/TradeCenterPanel.hpp"
#include "game/equipment/WorkshopPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/progression/hub/MainMap.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/game/equipment/EquipmentFixture.hpp"

namespace workshopbackendtest {
// The parameter type for a call that sends none. It is described as having no bases and no
// members, and the macro has to stand in the same namespace as the type.
struct NoParams {};
BOOST_DESCRIBE_STRUCT(NoParams, (), ())
}  // namespace workshopbackendtest

namespace {

namespace json = boost::json;
using engine::Display;

// Manufacture level 3 (chapter 3-10), its materials for eleven pieces and a few, and pieces of every
// rarity any order of the deal may ask for.
const char* WORKSHOP_BACKEND_STATE = R"({"gold":"2000","snowFoxBadge":500,"topChapter":3,"topLevel":10,
  "flags":{"skipNoviceGuide":true},
  "itemDataDict":{"4":[{"$type":"MaterialData","id":400001,"count":200},{"$type":"MaterialData","id":400002,"count":120}],
    "2":[{"$type":"ArmorData","id":200001,"uuid":"k1","rarity":1,"rank":1},
         {"$type":"ArmorData","id":200001,"uuid":"k2","rarity":1,"rank":1},
         {"$type":"ArmorData","id":200001,"uuid":"k3","rarity":2,"rank":3},
         {"$type":"ArmorData","id":200001,"uuid":"k4","rarity":3,"rank":1},
         {"$type":"ArmorData","id":200001,"uuid":"k5","rarity":3,"rank":1},
         {"$type":"ArmorData","id":200001,"uuid":"k6","rarity":3,"rank":1}]}})";

class WorkshopBackendTest : public equipmenttest::EquipmentWorld {
protected:
    void SetUp() override {
        EquipmentWorld::SetUp();
        // Publishes the time before the backend gets its clock, so the clock does not report the
        // initial 0.
        Sync();
        entry.emplace(server, "assets/Backend");
        // The backend takes its time from this value instead of the system clock, so an order's
        // running time passes only as far as the test moves it.
        entry->SetClock([this] {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(backendNow.load()));
        });
        entry->SetGameData("u1", WORKSHOP_BACKEND_STATE);
        Answer("data", "refreshMissionProgress", [](const backend::CallContext&) { return Ok("0"); });
        // The client's state is fetched from the backend instead of being built by hand, so both
        // sides start from the same records.
        auto fetch = game::TcbUtil::CallFunctionAsync<std::shared_ptr<game::GameData>>(
            "fetchGameData", workshopbackendtest::NoParams{}, false, false);
        auto reply = Finish(std::move(fetch));
        // A failure here ends SetUp, and the test body is then not run on a missing state.
        ASSERT_TRUE(reply.succeed() && reply.data) << reply.msg.value_or("");
        game::GameData::LoadCurrent(reply.data);
        game::RegisterMainViewContent();
        ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    }
    // The backend reads the hand clock's time as last published.
    void Sync() { backendNow.store(engine::Clock::UtcNowMilliseconds()); }
    // The client's time moves first and the backend's follows in one step at the end. Use this
    // instead of RunFor wherever the backend has to notice that time has passed.
    void Wait(double seconds) {
        RunFor(seconds, 0.25f);
        Sync();
    }
    json::object Stored() { return json::parse(entry->StoredGameData("u1")).as_object(); }
    // Item type -> the uuids (equipment) or "id×count" (stacks) of one side.
    std::map<std::string, std::multiset<std::string>> StoredWarehouse() {
        // Multisets ignore the order of the records but keep duplicates, so two equal stacks on
        // one side do not match a single one on the other.
        std::map<std::string, std::multiset<std::string>> out;
        const json::object state = Stored();
        for (const auto& [type, list] : state.at("itemDataDict").as_object())
            for (const json::value& item : list.as_array()) {
                const json::object& o = item.as_object();
                // A uuid marks equipment. A stack is written with its count, for example
                // "400001×200", so a wrong amount shows up as a difference too.
                out[std::string(type)].insert(o.contains("uuid") ? std::string(o.at("uuid").as_string())
                                                                 : std::to_string(o.at("id").as_int64()) + "×" +
                                                                       std::to_string(o.at("count").as_int64()));
            }
        // One side may keep an empty list for a type that the other does not have at all; both
        // mean no stock and must compare equal.
        std::erase_if(out, [](const auto& e) { return e.second.empty(); });
        return out;
    }
    // Builds the same form as StoredWarehouse(): the enum's number written as text matches the
    // keys of the stored JSON. Here the record's class, not the presence of a uuid, tells
    // equipment from stacks.
    static std::map<std::string, std::multiset<std::string>> ClientWarehouse() {
        std::map<std::string, std::multiset<std::string>> out;
        for (const auto& [type, list] : game::GameData::current->itemDataDict)
            for (const auto& item : list) {
                const auto* piece = dynamic_cast<const game::EquipmentDataBase*>(item.get());
                out[std::to_string(static_cast<int>(type))].insert(
                    piece ? piece->uuid : std::to_string(item->id) + "×" + std::to_string(item->count));
            }
        std::erase_if(out, [](const auto& e) { return e.second.empty(); });
        return out;
    }
    static std::size_t Pieces(game::ItemType type) { return game::DataBridge::GetOrCreateWarehouseItems(type).size(); }
    // The first pending order whose slots auto-add fills, filled; null when none.
    game::EquipmentTradeItem* FillAnOrder(game::EquipmentTradePanel* panel) {
        // Auto-add is tried on one pending order after another. An order that it fills only in
        // part is passed over, and the search goes on with the next.
        for (game::EquipmentTradeItem* cell : panel->equipmentTradeItems()) {
            if (cell->data()->status != game::EquipmentTradeStatus::待处理) continue;
            TapOk(Display::PathOf(cell->m_AutoAddButton->GetGameObject()));
            // Lets the auto-add take effect before the slots are read.
            Wait(1);
            const auto& grids = cell->equipmentTradeGrids();
            if (std::all_of(grids.begin(), grids.end(), [](auto* g) { return g->data() != nullptr; })) return cell;
        }
        return nullptr;
    }

    // Finds an order by its uuid each time it is needed, since a cell seen earlier may no longer
    // be the one that shows it. Null means that the order has left the list.
    static game::EquipmentTradeItem* Cell(game::EquipmentTradePanel* panel, const std::string& uuid) {
        for (game::EquipmentTradeItem* c : panel->equipmentTradeItems())
            if (c->data()->uuid == uuid) return c;
        return nullptr;
    }

    std::optional<backend::EntryService> entry;
    // Milliseconds since the epoch, written by Sync() and read by the backend's clock. It is
    // atomic so that the read may come from another thread.
    std::atomic<std::int64_t> backendNow{0};
};

TEST_F(WorkshopBackendTest, ManufactureTradeAndClaimLeaveBothWarehousesAlike) {
    Open<game::MainViewPanel>();
    Wait(0.5);
    TapOk(game::MainMap::WORKSHOP);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::WorkshopPanel>(); }));
    Wait(0.5);
    auto* workshop = game::UIManager::FindPanel<game::WorkshopPanel>();
    game::WorkshopPageManufacture* page = workshop->manufacturePage();
    // The materials in the stored state are chosen for this level; at another one the eleven
    // pieces might not be affordable.
    ASSERT_EQ(page->currentManufactureLevel(), 3);

    // Taken before the first piece is made, so that the single and the tenfold run are counted
    // together.
    const std::size_t weapons = Pieces(game::ItemType::武器);
    TapOk(Display::PathOf(page->m_ManufactureBtn->GetGameObject()));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::EquipmentInfoPanel>(); }));
    Wait(0.5);
    EXPECT_EQ(game::UIManager::FindPanel<game::EquipmentInfoPanel>()->operateMode(), game::ItemOperateMode::Manufacture);
    // Closed before the next tap, which is aimed at the workshop page beneath.
    game::UIManager::Hide<game::EquipmentInfoPanel>();
    Wait(1);
    TapOk(Display::PathOf(page->m_TenBtn->GetGameObject()));
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::MultiItemInfoPanel>(); }));
    Wait(0.5);
    // One piece from the first button and ten from the second.
    EXPECT_EQ(Pieces(game::ItemType::武器), weapons + 11);
    // Equal uuids show that the client holds the very pieces that the backend stored, and equal
    // stacks that both took the same materials.
    EXPECT_EQ(ClientWarehouse(), StoredWarehouse()) << "after manufacture";
    game::UIManager::Hide<game::MultiItemInfoPanel>();
    game::UIManager::Hide<game::WorkshopPanel>();
    Wait(1);

    TapOk(game::MainMap::TRADE_CENTER);
    ASSERT_TRUE(Until([] { return game::UIManager::IsPanelShow<game::TradeCenterPanel>(); }));
    Wait(0.5);
    auto* centre = game::UIManager::FindPanel<game::TradeCenterPanel>();
    TapOk(Display::PathOf(centre->m_EquipmentTradeButton->GetGameObject()));
    game::EquipmentTradePanel* panel = centre->equipmentTradePanel();
    // The list is empty until the day's deal has arrived.
    ASSERT_TRUE(Until([panel] { return !panel->equipmentTradeItems().empty(); }));
    Wait(0.5);
    // Both sides must have noted the daily deal.
    EXPECT_TRUE(game::GameData::current->equipmentTradeData.dailyRefresh);
    EXPECT_TRUE(Stored().at("equipmentTradeData").at("dailyRefresh").as_bool());

    game::EquipmentTradeItem* cell = FillAnOrder(panel);
    if (!cell) {
        // Only given-piece orders: the day's free refresh deals again.
        Finish(panel->RefreshTradeItems(false));
        Wait(0.5);
        cell = FillAnOrder(panel);
    }
    ASSERT_TRUE(cell) << Display::Picture();
    // The uuid and the duration are copied now, because the submit changes the order and the cell
    // may not survive it.
    const std::string uuid = cell->data()->uuid;
    const int minutes = cell->data()->finishMinutes;
    TapOk(Display::PathOf(cell->m_SubmitButton->GetGameObject()));
    // The lookup runs again on every poll, with a null check for moments when no cell shows the
    // order.
    ASSERT_TRUE(Until([&] { return Cell(panel, uuid) && Cell(panel, uuid)->data()->status == game::EquipmentTradeStatus::进行中; }));
    Wait(0.5);
    EXPECT_EQ(ClientWarehouse(), StoredWarehouse()) << "after the submit";

    // Runs through the order's whole duration plus two seconds of margin; an order of 30 minutes
    // would wait 1802 seconds. Wait() then publishes the new time, without which the backend would
    // still see the order running.
    Wait(minutes * 60.0 + 2);
    // Looked up anew, as the list may have been rebuilt since the submit.
    cell = Cell(panel, uuid);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->data()->status, game::EquipmentTradeStatus::已完成);
    EXPECT_TRUE(cell->m_RedDot->IsShow());
    // The same button claims the order now that it is finished.
    TapOk(Display::PathOf(cell->m_SubmitButton->GetGameObject()));
    ASSERT_TRUE(Until([] { return HintShown(Tr("领取成功")); }));
    Wait(0.5);
    // A claimed order leaves the list.
    EXPECT_EQ(Cell(panel, uuid), nullptr);
    EXPECT_EQ(ClientWarehouse(), StoredWarehouse()) << "after the claim";
    std::vector<std::string> operations;
    for (const std::string& params : entry->Params("warehouse")) {
        const json::object p = json::parse(params).as_object();
        // Requests that carry an operation are listed by it, the others by their command.
        operations.emplace_back(p.contains("operation") ? p.at("operation").as_string() : p.at("command").as_string());
    }
    // Only the first and the last request are fixed, as the calls in between depend on the deal,
    // such as an extra refresh when no order could be filled.
    EXPECT_EQ(operations.front(), "manufacture");
    EXPECT_EQ(operations.back(), "finish");
    // A second submit would mean that one tap sent the order twice.
    EXPECT_EQ(std::count(operations.begin(), operations.end(), "submit"), 1);
    const json::object state = Stored();
    // Compares the number of orders left on each side, not their contents.
    EXPECT_EQ(state.at("equipmentTradeData").at("datas").as_array().size(), game::GameData::current->equipmentTradeData.datas.size());
}

}  // namespace
