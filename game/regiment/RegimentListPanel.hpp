// The regiment list of the hub, shown while the player is in no regiment: a random choice of the
// "regiment" documents (or of those whose name holds the search keyword), each with its chief, an
// application per regiment and the founding form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/regiment/RegimentData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Button;
class InputField;
class TextBase;
}  // namespace engine

namespace game {

class RegimentPanel;
class RegimentScrollView;

class RegimentListPanel : public UISubPanelLimitedBase<RegimentPanel> {
public:
    static constexpr int ENTRY_PER_PAGE = 10;
    static constexpr int CREATE_COST = 500;
    static constexpr int PAGE_SIZE = 1000;  // documents a read of the collection takes at most

    // Reads every regiment in pages, then Filter.
    engine::Task<void> FetchData();
    void OnEndEdit(const std::string& text);
    // Chooses, orders and shows the regiments, with one call for their chiefs.
    engine::Task<void> Filter();
    // Negative when the first goes before: room first, then level, then activity, both higher first.
    static int RegimentSortRule(const RegimentInfo& regimentInfo_1, const RegimentInfo& regimentInfo_2);
    // The regiments whose name holds `keyword` (ordinal, case-sensitive).
    static std::vector<std::shared_ptr<RegimentInfo>> FilterByKeyword(const std::vector<std::shared_ptr<RegimentInfo>>& regiments,
                                                                      const std::string& keyword);
    // In place, by RegimentSortRule, equal ones kept in their order.
    static void SortShown(std::vector<std::shared_ptr<RegimentInfo>>& shown);
    void OnCreateButtonClick();
    void HideCreatePanel();
    engine::Task<void> OnConfirmCreateButtonClick();
    // Closes the list; while the player is still in no regiment the whole hub goes with it.
    void Hide();

    const std::vector<std::shared_ptr<RegimentInfo>>& regiments() const { return m_Regiments; }
    const std::vector<std::shared_ptr<RegimentInfo>>& randomRegiments() const { return m_RandomRegiments; }
    const std::vector<std::string>& commanderIds() const { return m_CommanderIds; }
    int pagesRead() const { return m_PagesRead; }
    int filtersShown() const { return m_FiltersShown; }  // filters whose regiments reached the cells

protected:
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

private:
    std::vector<std::shared_ptr<RegimentInfo>> m_Regiments;
    std::vector<std::shared_ptr<RegimentInfo>> m_FilterRegiments;
    std::vector<std::shared_ptr<RegimentInfo>> m_RandomRegiments;
    std::vector<std::string> m_CommanderIds;
    std::string m_FilterKeyword;
    int m_PagesRead = 0;  // pages the last fetch read
    int m_FiltersShown = 0;

    engine::InputField* m_SearchInputField = nullptr;
    RegimentScrollView* m_ScrollView = nullptr;
    engine::Button* m_CreateButton = nullptr;
    engine::Button* m_RefreshButton = nullptr;
    engine::GameObject* m_EmptyHint = nullptr;
    engine::GameObject* m_CreatePanel = nullptr;
    engine::InputField* m_NameInput = nullptr;
    engine::Button* m_CreateConfirmButton = nullptr;
    engine::TextBase* m_BadgeLabel = nullptr;
    std::vector<engine::Subscription> m_Listeners;
};

// The list's tree under its window.
void BuildRegimentListContent(engine::GameObject* window);

}  // namespace game
