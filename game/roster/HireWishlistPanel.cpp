/*
 * Lets the player choose one wished member and stores the choice. OnInit shows the stored wish and
 * starts fetching the allowed ids; a tap turns those ids into character data and opens the
 * selector, whose answer goes through OnSelected to UpdateAsync. The base class runs this path,
 * while the subclasses supply the command, the id field and the page to redraw.
 */
#include "game/roster/HireWishlistPanel.hpp"

#include <string>

#include "engine/ui/Graphic.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/data/GameData.hpp"
#include "game/net/JsonTree.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/roster/HirePage.hpp"
#include "game/roster/HirePanel.hpp"
#include "game/roster/HireWishlistTargetItem.hpp"
#include "game/roster/LimitedHirePage.hpp"
#include "game/roster/MemberSelector.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
// Builds the request by hand: "wishlist", "updateSelf" and 12 give
// {"command":"wishlist","operation":"updateSelf","id":12}. The strings go in unescaped, so they
// must hold no quotes or backslashes.
JsonTree WishParams(const char* command, const char* operation, std::optional<int> id = std::nullopt) {
    std::string text = std::string(R"({"command":")") + command + R"(","operation":")" + operation + "\"";
    // Tests for presence and not for value, so an id of 0, which clears the wish, is still sent.
    if (id) text += R"(,"id":)" + std::to_string(*id);
    return JsonTree{text + "}"};
}
}  // namespace

void HireWishlistPanelBase::OnInit() {
    if (engine::GameObject* go = GetGameObject()->Find("Window/TargetItem"))
        m_TargetItem = go->GetComponent<HireWishlistTargetItem>();
    // 0 means no wish. The target also starts empty while the character configs are not loaded.
    const int id = WishId();
    std::shared_ptr<CharacterConfig> config =
        id != 0 && CharacterFactory::isLoaded() ? CharacterFactory::FindCharacterConfig(id) : nullptr;
    if (m_TargetItem) {
        m_TargetItem->SetData(config ? std::make_shared<CharacterData>(config) : nullptr);
        m_TargetListener =
            m_TargetItem->onClick().AddListener([this](HireWishlistTargetItem* item) { OnTargetItemClick(item); });
    }
    FetchAvailableIdsAsync().Forget();
}

engine::Task<void> HireWishlistPanelBase::FetchAvailableIdsAsync() {
    auto call = TcbUtil::CallFunctionAsync<std::vector<int>>("member", WishParams(Command(), "fetchAvailableIds"),
                                                             false, false);
    JsonResponse<std::vector<int>> response = co_await call;
    if (response.succeed()) m_AvailableIds = std::move(response.data);
    else HintMessagePanel::Show(StringExtensions::Translate(response.msg.value_or("")), HintLevel::Error);
}

void HireWishlistPanelBase::OnTargetItemClick(HireWishlistTargetItem*) {
    // No list yet is not the same as an empty list, which goes on to open the selector with
    // nothing to offer.
    if (!m_AvailableIds) {
        HintMessagePanel::Show(StringExtensions::Translate("数据拉取中"), HintLevel::Info);
        return;
    }
    m_TempDatas.clear();
    for (int id : *m_AvailableIds)
        if (std::shared_ptr<CharacterData> data = CharacterFactory::GetDefaultData(id)) m_TempDatas.push_back(data);
    ShowSelectorAsync().Forget();
}

engine::Task<void> HireWishlistPanelBase::ShowSelectorAsync() {
    MemberSelector* selector = co_await UIManager::ShowAsync<MemberSelector>(true);
    if (!selector) co_return;
    selector->SetData(m_TempDatas)->OnSelected([this](std::shared_ptr<CharacterData> chosen) { OnSelected(chosen); });
}

void HireWishlistPanelBase::OnSelected(std::shared_ptr<CharacterData> chosen) {
    // Closing without a choice ends here for the limited list; the normal list goes on and sends
    // 0.
    if (!chosen && !ClearsOnNoChoice()) return;
    UpdateAsync(chosen ? chosen->id : 0, chosen).Forget();
}

engine::Task<void> HireWishlistPanelBase::UpdateAsync(int id, std::shared_ptr<CharacterData> chosen) {
    auto call = TcbUtil::CallFunctionAsync<int>("member", WishParams(Command(), "updateSelf", id), true, true);
    JsonResponse<int> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(StringExtensions::Translate(response.msg.value_or("")), HintLevel::Error);
        co_return;
    }
    // Reached only after the backend agrees, so a refusal leaves target, stored id and page as
    // they were.
    if (m_TargetItem) m_TargetItem->SetData(chosen);
    // WishId returns a reference, so this writes into the game data; it comes before RedrawPage so
    // the page draws with the new id in place.
    WishId() = id;
    RedrawPage();
}

void HireWishlistPanel::OnInit() {
    if (engine::GameObject* go = GetGameObject()->Find("Window/DescriptionLabel")) {
        m_DescriptionLabel = go->GetComponent<engine::Text>();
        m_DescriptionLabel->SetText(StringExtensions::Translate("心愿单说明"));
    }
    HireWishlistPanelBase::OnInit();
}

// A reference into the current game data, fetched on each call and not to be kept across a wait.
int& HireWishlistPanel::WishId() const { return GameData::current->hireWishlistId; }

void HireWishlistPanel::RedrawPage() {
    if (HirePanel* panel = parentPanel())
        if (HirePage* page = panel->GetPage<HirePage>()) page->RefreshWishlistDisplay();
}

int& LimitedHireWishlistPanel::WishId() const { return GameData::current->limitedHireId; }

void LimitedHireWishlistPanel::RedrawPage() {
    if (HirePanel* panel = parentPanel())
        if (LimitedHirePage* page = panel->GetPage<LimitedHirePage>()) page->RefreshWishlistDisplay();
}

}  // namespace game
