// The rare information of one rare character the player may not own: figure, portrait, name, type
// marks, sex, the career strip with the personality always unlocked, four rarity stars whatever the
// data, the story, a way to recruitment, and either the "got" mark or the fragment widget that
// exchanges whole sets of 60 fragments for members.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/data/CharacterData.hpp"
#include "game/roster/MemberPreviewPanelBase.hpp"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

struct ItemDataBase;
struct PropData;

// The fragment widget: the player's fragments of the character against the 60 of one member.
class RareHeroDebrisItem : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr int PIECES_PER_MEMBER = 60;

    const std::shared_ptr<ItemDataBase>& data() const { return m_Data; }
    void SetData(std::shared_ptr<ItemDataBase> data);
    // Whole sets of 60 pieces in `count`.
    static int ExchangeSets(int count) { return count / PIECES_PER_MEMBER; }
    // Uses every whole set; the rare information hides once the use went through.
    void OnExchangeButtonClick();
    // The item's read-only information pop-up.
    void OnPointerClick(engine::PointerEventData& e) override;

    // Content; where unset, found among the children by these names without the prefix.
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Text> m_SliderLabel;
    engine::Ref<engine::Text> m_NameLabel;
    engine::Ref<engine::Button> m_ExchangeBtn;

protected:
    void Awake() override;

private:
    engine::Task<void> ExchangeAsync(std::shared_ptr<PropData> prop, int sets);

    std::shared_ptr<ItemDataBase> m_Data;
    engine::Subscription m_ExchangeListener;
};

class RareHeroInfoPanel : public MemberPreviewPanelBase {
public:
    static constexpr int RARITY_SHOWN = 4;
    static constexpr int PERSONALITY_ITEM_INDEX = 2;

    // `data` a member record of the character; the fragment widget shows `debrisData` only while
    // the character is not owned.
    RareHeroInfoPanel* SetData(std::shared_ptr<CharacterData> data, bool isRareCharacterGot,
                               std::shared_ptr<ItemDataBase> debrisData = nullptr);
    // The roster holds a member of the character.
    static bool IsCharacterGot(int characterId);
    // The player's fragments of the character: the held named-intelligence prop of that character,
    // else its table row with no pieces; null when the table has none.
    static std::shared_ptr<PropData> FindDebrisData(int characterId);

    bool isRareCharacterGot() const { return m_IsRareCharacterGot; }
    // Hides this panel and opens recruitment.
    void OnGoHireBtnClick();

    // Content, under "Window".
    engine::Ref<engine::Button> m_GoHireBtn;
    engine::Ref<engine::GameObject> m_GotText;
    engine::Ref<engine::Image> m_RareCharacterImage;
    engine::Ref<RareHeroDebrisItem> m_RareHeroDebrisItem;

protected:
    void OnAwake() override;
    void OnRefresh() override;

private:
    bool m_IsRareCharacterGot = false;
};

}  // namespace game
