// The draw panel every hire shows: it plays the single or the ten page of the draw animation while
// the hire is asked, hands the members to the page when the answer comes, lets taps skip and closes
// on a tap once nothing plays. `completed` tells the hire that the player has closed it.
#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "game/data/CharacterData.hpp"
#include "game/ui/UIPanelBase.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GachaSinglePullPage;
class GachaTenPullsPage;

class DrawHeroPanel : public UIPanelBase {
public:
    // Start the animation of one or ten pulls and return at once; the skip texts follow it.
    void PlaySinglePull();
    void PlayTenPulls();
    // The answer is in: taps act from now on. None (a failed hire) gives the page no member.
    void SetSingleCharacterData(std::shared_ptr<CharacterData> characterData);
    void SetTenCharacterDatas(const std::vector<std::shared_ptr<CharacterData>>& characterDatas);
    // A tap on the screen: nothing before the answer, a skip while a page plays, else the close.
    void OnScreenClicked();
    // The ten page's skip button: the whole ten animation ends at once.
    void OnSkipButtonClicked();
    // "点击跳过动画" while a page plays (empty beside the skip button), then "点击任意位置关闭".
    void RefreshSkipText();

    bool completed() const { return m_Completed; }  // closed by the player after the animation
    bool isActive() const;                          // either page plays
    bool dataReceived() const { return m_DataReceived; }
    void SetDataReceived(bool received);  // shows or hides every skip text

    GachaSinglePullPage* singlePage() const { return m_SinglePullPage.Get(); }
    GachaTenPullsPage* tenPage() const { return m_TenPullsPage.Get(); }
    engine::Button* skipButton() const { return m_SkipButton.Get(); }
    const std::vector<engine::Ref<engine::Text>>& skipTexts() const { return m_SkipTexts; }

protected:
    void OnAwake() override;

private:
    // Follows one play: the texts once the page plays and once it has ended.
    engine::Task<void> FollowPlayAsync(bool ten, int play);
    bool Shown(const engine::Component* page) const;

    engine::Ref<GachaSinglePullPage> m_SinglePullPage;
    engine::Ref<GachaTenPullsPage> m_TenPullsPage;
    std::vector<engine::Ref<engine::Text>> m_SkipTexts;
    engine::Ref<engine::Button> m_SkipButton;
    bool m_Completed = false;
    bool m_DataReceived = false;
    int m_Play = 0;  // counts the plays, so a replaced one stops following
    engine::Subscription m_ScreenListener;
    engine::Subscription m_SkipListener;
};

// The panel's tree: the two pages with their cards and animator states, the tap area, the skip button.
void RegisterDrawHeroPanelContent();

}  // namespace game
