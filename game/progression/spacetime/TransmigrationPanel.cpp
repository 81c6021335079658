/*
 * Runs the screen that closes a battle at a timeline's end. Build creates the named children and
 * adds the component after them; OnInit looks up the same names and stores what it finds, so a
 * renamed child must change in both places. Callers fill in the title and loot through the
 * setters, and the back button starts a coroutine that leads through the timeline preview before
 * the battle is quit.
 */
#include "game/progression/spacetime/TransmigrationPanel.hpp"

#include "engine/async/Waits.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/progression/spacetime/TransmigrationInfoPanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

// Searches the parents until a battle is found, then answers from the stored reference; the result
// is null while no ancestor has one.
BattleExecuter* TransmigrationPanel::executer() {
    if (!m_BattleExecuter) m_BattleExecuter = GetGameObject()->GetComponentInParent<BattleExecuter>();
    return m_BattleExecuter.Get();
}

void TransmigrationPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    m_Animator = go->GetComponent<engine::Animator>();
    if (auto* p = go->Find("WinParticle")) m_WinParticle = p->GetComponent<engine::ParticleSystem>();
    if (auto* l = go->Find("LevelLabel")) m_LevelLabel = l->GetComponent<engine::Text>();
    if (auto* t = go->Find("TitleLabel")) m_TitleLabel = t->GetComponent<engine::Text>();
    if (auto* b = go->Find("BackButton")) m_BackButton = b->GetComponent<engine::Button>();
    m_Area.Find(go);
    if (m_BackButton)
        m_BackClick = m_BackButton->onClick.AddListener([this] {
            m_Back = OnBackButtonClick();
            m_Back.Forget();
        });
}

void TransmigrationPanel::OnShow() {
    PlayResultOpening(m_Animator.Get(), m_WinParticle.Get(), &m_TitleDisplacement, this);
    m_Area.RefillPlainRewards();
    if (BattleExecuter* battle = executer(); battle && m_LevelLabel) m_LevelLabel->SetText(battle->GetLevelString());
}

TransmigrationPanel* TransmigrationPanel::SetTitle(bool failureTitle) {
    m_Title = StringExtensions::Translate(failureTitle ? "轮回" : "胜利");
    // The text stays in m_Title either way, so title() answers even without a label.
    if (m_TitleLabel) m_TitleLabel->SetText(m_Title);
    return this;
}

void TransmigrationPanel::SetBattleRewards(const std::vector<BattleReward>& rewards, bool isFirstPass) {
    m_Area.SetAreaActive(!rewards.empty());
    m_Area.ShowBattleRewards(rewards);
    // Without a first pass, m_FirstPassTask keeps whatever it held before.
    if (!isFirstPass) return;
    m_FirstPassTask = BattleRewardArea::FirstPassAsync(&m_Area, this, engine::Ref<BattleExecuter>(executer()));
}

void TransmigrationPanel::SetRewards(const std::vector<Reward>& rewards) {
    m_Area.SetAreaActive(!rewards.empty());
    m_Area.ShowPlainRewards(rewards);
}

engine::Task<void> TransmigrationPanel::OnBackButtonClick() {
    BattleExecuter* battle = executer();
    BattleUI* ui = battle ? battle->battleUI() : nullptr;
    // With no battle, UI or preview, info is empty and the button goes straight to hiding and
    // quitting.
    engine::Ref<TransmigrationInfoPanel> info = ui ? ui->transmigrationInfoPanel : engine::Ref<TransmigrationInfoPanel>{};
    if (info) {
        info->Show();
        // The preview may not count as shown right after Show(), so waiting only for it to be
        // hidden could end at once. Both conditions also end when the reference becomes empty, so
        // a vanished preview can't hold the player here.
        auto shown = engine::WaitUntilAsync([info] { return !info || info->isShow(); });
        co_await shown;
        auto hidden = engine::WaitUntilAsync([info] { return !info || !info->isShow(); });
        co_await hidden;
    }
    Hide();
    // Asked for again because the battle may have gone during the waits.
    if (BattleExecuter* quitting = executer()) quitting->Quit();
}

TransmigrationPanel* TransmigrationPanel::Build(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI("TransmigrationPanel", parent);
    go->GetRectTransform()->StretchToParent();
    go->AddComponent<engine::Animator>()->AddState(0, "Show", 0.5f);
    PlaceAt(MakeLabel("TitleLabel", go, ""), 0, 380);
    PlaceAt(MakeLabel("LevelLabel", go, ""), 0, 300);
    engine::GameObject::CreateUI("WinParticle", go)->AddComponent<engine::ParticleSystem>();
    PlaceAt(MakeButton("BackButton", go, StringExtensions::Translate("返回")), 0, -330);
    BattleRewardArea::Build(go);
    return go->AddComponent<TransmigrationPanel>();
}

}  // namespace game
