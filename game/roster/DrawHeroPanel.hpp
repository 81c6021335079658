// The draw panel every hire shows: it plays the single or the ten page of the draw animation while
// the hire is asked, hands the members to the page when the answer comes, lets taps skip and closes
// on a tap once nothing plays. `completed` tells the hire that the player has closed it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
}

namespace game {

class GachaSinglePullPage;
class GachaTenPullsPage;

class DrawHeroPanel : public UIPanelBase {
public:
    void PlaySinglePull();
    void PlayTenPulls();
    // The answer is in: taps act from now on. None (a failed hire) gives the page no member.
    void SetSingleCharacterData(std::shared_ptr<CharacterData> characterData);
    void SetTenCharacterDatas(const std::vector<std::shared_ptr<CharacterData>>& characterDatas);
    bool completed() const { return m_Completed; }
    bool answerReceived() const { return m_AnswerReceived; }
    // A tap on the screen: skips while a page plays, else closes the panel.
    void OnScreenClick();
    // The ten page's skip button: opens every card.
    void OnSkipButtonClick();

    GachaSinglePullPage* singlePage() const { return m_SinglePage.Get(); }
    GachaTenPullsPage* tenPage() const { return m_TenPage.Get(); }

protected:
    void OnAwake() override;

private:
    void Reset(bool ten);

    engine::Ref<GachaSinglePullPage> m_SinglePage;
    engine::Ref<GachaTenPullsPage> m_TenPage;
    engine::Ref<engine::Button> m_SkipButton;
    bool m_Completed = false;
    bool m_AnswerReceived = false;
    bool m_IsTen = false;
    engine::Subscription m_ScreenListener;
    engine::Subscription m_SkipListener;
};

// The panel's tree: the two pages with their cards and animator states, the tap area, the skip button.
void RegisterDrawHeroPanelContent();

}  // namespace game
