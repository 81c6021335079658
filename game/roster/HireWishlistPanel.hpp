// The wish lists of the normal and the limited hire: the target shows the current wish, a tap offers
// the wishable members in the member selector, and the choice is stored by the backend ("member"
// "wishlist" or "limitedList") before the page's wish display is redrawn.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
}

namespace game {

class HirePanel;
class HireWishlistTargetItem;

// What the two lists share; each names its command, its wish field and its page.
class HireWishlistPanelBase : public UISubPanelLimitedBase<HirePanel> {
public:
    void OnTargetItemClick(HireWishlistTargetItem* targetItem);
    const std::optional<std::vector<int>>& availableIds() const { return m_AvailableIds; }

protected:
    void OnInit() override;

    virtual const char* Command() const = 0;
    virtual int& WishId() const = 0;
    // Closing the selector without a choice sends 0 (and clears the wish on success).
    virtual bool ClearsOnNoChoice() const = 0;
    virtual void RedrawPage() = 0;

    engine::Ref<HireWishlistTargetItem> m_TargetItem;

private:
    engine::Task<void> FetchAvailableIdsAsync();
    engine::Task<void> ShowSelectorAsync();
    engine::Task<void> UpdateAsync(int id, std::shared_ptr<CharacterData> chosen);
    void OnSelected(std::shared_ptr<CharacterData> chosen);

    std::optional<std::vector<int>> m_AvailableIds;  // none until fetched
    std::vector<std::shared_ptr<CharacterData>> m_TempDatas;
    engine::Subscription m_TargetListener;
};

class HireWishlistPanel : public HireWishlistPanelBase {
protected:
    void OnInit() override;
    const char* Command() const override { return "wishlist"; }
    int& WishId() const override;
    bool ClearsOnNoChoice() const override { return true; }
    void RedrawPage() override;

private:
    engine::Ref<engine::Text> m_DescriptionLabel;
};

class LimitedHireWishlistPanel : public HireWishlistPanelBase {
protected:
    const char* Command() const override { return "limitedList"; }
    int& WishId() const override;
    bool ClearsOnNoChoice() const override { return false; }
    void RedrawPage() override;
};

}  // namespace game
