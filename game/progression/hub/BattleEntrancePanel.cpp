/*
 * Drives the battle entrance: it keeps the chapter map, the treasure box, the team's figures and
 * the elite entrance in step with the game data, and leads into battles through the team panel.
 * Waking finds the parts and hooks up listeners that last as long as the panel; showing refreshes
 * the view and chooses between the window and a battle in progress. Map loading and figure set-up
 * are coroutines that can overlap or outlive the panel, so they check a weak reference to it after
 * waiting, and the map load also a generation number. A map made by a load belongs to the panel,
 * which gives it back; the built-in one is just switched on and off.
 */
#include "game/progression/hub/BattleEntrancePanel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/app/TimeManager.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/view/AnimationType.hpp"
#include "game/data/GameData.hpp"
#include "game/data/GameDefine.hpp"
#include "game/modes/elite_bounty/EliteBountyArrowDisplay.hpp"
#include "game/modes/elite_bounty/EliteBountyEntrance.hpp"
#include "game/modes/elite_bounty/EliteBountyPanel.hpp"
#include "game/progression/AutoPropulsionPanel.hpp"
#include "game/progression/RewardPopups.hpp"
#include "game/progression/battle_end/FastExplorePanel.hpp"
#include "game/progression/hub/ChapterPoint.hpp"
#include "game/progression/hub/FirstPassRewardDisplay.hpp"
#include "game/progression/hub/MainViewPanel.hpp"
#include "game/roster/BattleTeamPanel.hpp"
#include "game/roster/CharacterAnimator.hpp"
#include "game/ui/CollectionExtensions.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/guide/GuideMask.hpp"

namespace game {

// The battle's stage under the panel: the battle moves in world units, about a hundredth of a pixel.
namespace {
// Name of the child that ShowTeamAsync looks for as the parent of the battle.
constexpr const char* BATTLE_STAGE = "BattleStage";
constexpr const char* SHINY_INTENSITY = "_ShinyFX_Intensity_1";
constexpr const char* SHINY_SPEED = "_ShinyFX_Speed_1";
constexpr int WEEKLY_FREE_WINS = 2;  // above it the elite set-up asks first
}  // namespace

// ---- pure rules

int BattleEntrancePanel::ChapterMapIndex(int chapter) { return chapter % GameDefine::TOTAL_CHAPTER_COUNT; }

// Ten maps repeat over the chapters. Chapter 10 gives index 0 and so "Chapter10", chapter 11 gives
// 1 and the built-in map again, chapter 12 gives "Chapter02".
std::string BattleEntrancePanel::ChapterMapAddress(int chapter) {
    const int index = ChapterMapIndex(chapter);
    if (index == 1) return INIT_CHAPTER_NAME;
    return engine::text::Format("Chapter{0:00}", index == 0 ? GameDefine::TOTAL_CHAPTER_COUNT : index);
}

// Steps at one minute, ten minutes, one hour and three hours, each bound belonging to the higher
// level: 59 gives 0, 60 gives 1, 10800 gives 4. A negative time falls into level 0.
int BattleEntrancePanel::TreasureLevel(int s) {
    if (s < 60) return 0;
    if (s < 600) return 1;
    if (s < 3600) return 2;
    if (s < 10800) return 3;
    return 4;
}

// Level 0 and anything outside 1 to 4 stand still.
float BattleEntrancePanel::TreasureSpeed(int level) {
    switch (level) {
        case 1: return 0.5f;
        case 2: return 1.0f;
        case 3: return 1.5f;
        case 4: return 2.0f;
        default: return 0;
    }
}

std::string BattleEntrancePanel::ExploreTime(int offlineSeconds) {
    // A negative time shows as zero. Hours are not cut at a day: 3725 seconds gives 01, 02 and 05,
    // and 90000 gives 25 hours.
    const int s = std::max(offlineSeconds, 0);
    return engine::text::Format("{0:00}{1}{2:00}{3}{4:00}{5}", s / 3600, StringExtensions::Translate("时"),
                                s / 60 % 60, StringExtensions::Translate("分"), s % 60, StringExtensions::Translate("秒"));
}

// The size of `previous` fixes how many figures there are, and the result has the same size. Team
// members fill it from the front, and an id that finds no character is skipped without leaving a
// gap. With three figures, one member leaves two places and both get a default; two members leave
// one place, which keeps what it showed before.
std::vector<std::shared_ptr<CharacterData>> BattleEntrancePanel::DisplayMembers(
    const DataBridge::Team& team, const std::vector<std::shared_ptr<CharacterData>>& previous,
    const std::function<std::shared_ptr<CharacterData>()>& pickDefault) {
    std::vector<std::shared_ptr<CharacterData>> shown(previous.size());
    std::size_t filled = 0;
    for (const auto& uuid : team) {
        // Members beyond the number of figures are not shown.
        if (filled == shown.size()) break;
        if (auto member = DataBridge::FindCharacterByUUID(uuid)) shown[filled++] = std::move(member);
    }
    // Counted once before the loop, so that all the open places follow the same rule. A kept
    // previous entry can be null, as on the first call; RefreshFiguresAsync skips it.
    const std::size_t empty = shown.size() - filled;
    for (std::size_t i = filled; i < shown.size(); ++i)
        shown[i] = empty >= 2 ? pickDefault() : previous[i];
    return shown;
}

// A value that was never set reads as 0.
float BattleEntrancePanel::TreasureBoxMaterial::GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0 : it->second;
}

// ---- lifetime

// The parts by their names in the panel's tree.
void BattleEntrancePanel::FindParts() {
    // Each part is optional: a missing child leaves null, and the methods below test for it before
    // use.
    engine::GameObject* root = GetGameObject();
    auto text = [root](const char* path) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<engine::Text>() : nullptr;
    };
    // The second argument serves to deduce the component type from the field being assigned; its
    // value is not read.
    auto part = [root]<class T>(const char* path, T*) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    m_ChapterNameLabel = text("Window/ChapterNameLabel");
    m_TimelineLevelLabel = text("Window/TimelineLevelLabel");
    m_ExploreTimeLabel = text("Window/HarvestButton/ExploreTimeLabel");
    m_TimeObject = root->Find("Window/TimeObject");
    m_ChapterContainer = root->Find("Window/ChapterScroll/ChapterContainer");
    m_EliteBountyButton = root->Find("Window/EliteBountyButton");
    m_TreasureBoxSkeletonGraphic = part("Window/HarvestButton/TreasureBox", m_TreasureBoxSkeletonGraphic);
    m_FirstPassRewardDisplay = part("Window/FirstPassRewardDisplay", m_FirstPassRewardDisplay);
    m_Entrance = part("Window/EliteBountyEntrance", m_Entrance);
    m_ArrowDisplay = part("Window/EliteBountyArrowDisplay", m_ArrowDisplay);
    if (engine::GameObject* figures = root->Find("Window/AnimatorRoot")) m_AnimatorRoot = figures->GetTransform();
}

// The order counts: the parts must be found before listeners are attached to them, and the list of
// figures must be complete before the character list takes its size.
void BattleEntrancePanel::OnAwake() {
    UIPanelBase::OnAwake();
    FindParts();
    engine::GameObject* root = GetGameObject();
    if (!window) window = root->Find("Window");
    if (auto* button = root->Find("Window/StartBattleButton")) {
        if (auto* b = button->GetComponent<engine::Button>())
            m_StartBattleListener = b->onClick.AddListener([this] { OnStartBattleButtonClick().Forget(); });
    }
    if (auto* harvest = root->Find("Window/HarvestButton")) {
        if (auto* b = harvest->GetComponent<engine::Button>())
            m_HarvestListener = b->onClick.AddListener([] { UIManager::ShowAsync<OfflineRewardPanel>(true).Forget(); });
    }
    if (auto* fast = root->Find("Window/FastExploreButton"))
        if (auto* b = fast->GetComponent<engine::Button>())
            m_FastExploreListener = b->onClick.AddListener([this] {
                // Searched at the click and with inactive objects included, because a hidden
                // sub-panel would not be found otherwise.
                if (auto* panel = GetGameObject()->GetComponentInChildren<FastExplorePanel>(true)) panel->Show();
            });
    if (m_EliteBountyButton)
        if (auto* b = m_EliteBountyButton->GetComponent<engine::Button>())
            m_EliteListener = b->onClick.AddListener([this] {
                if (auto* list = GetGameObject()->GetComponentInChildren<EliteBountyPanel>(true)) list->Show();
            });
    if (m_AnimatorRoot) {
        for (engine::GameObject* child : m_AnimatorRoot->GetGameObject()->Children())
            if (auto* figure = child->GetComponent<CharacterAnimator>())
                m_CharacterAnimators.push_back(figure);
    }
    // One empty entry for each figure. DisplayMembers takes its number of places from this list,
    // so it must be sized before the team subscription in OnShow delivers a team.
    m_CharacterDatas.assign(m_CharacterAnimators.size(), nullptr);
    // Held from waking on and not dropped in OnHide, so the treasure level follows the time while
    // the panel is hidden. The time label has its own subscription, which lasts from show to hide.
    m_OfflineSubscription = TimeManager::offlineSeconds().Subscribe(
        [this](const int& seconds) { SetTreasureAnimationLevel(TreasureLevel(seconds)); });
    // Kept so that the first map can be used again without a load.
    if (m_ChapterContainer) m_InitChapterObject = m_ChapterContainer->Find(INIT_CHAPTER_NAME);
    if (m_FirstPassRewardDisplay) m_FirstPassRewardDisplay->Hide();
    // A level change asks for a refresh of the points even when the chapter's map stays the same.
    m_LevelChanged = AutoPropulsionPanel::OnLevelChanged.AddListener([this] { LoadChapterMap(true); });
    m_GuideListener = GuideMask::OnActiveStatusChanged.AddListener([](bool) { RefreshPropulsion(); });
}

void BattleEntrancePanel::OnShow() {
    UIPanelBase::OnShow();
    // The team is subscribed to on the first show and stays so across hiding; the flag prevents a
    // second subscription on later shows.
    if (!m_IsSubscribed) {
        m_IsSubscribed = true;
        m_TeamSubscription = DataBridge::battleTeamNotifier.Subscribe([this](const auto& teams) {
            if (!teams) return;
            auto it = teams->find(BattleFieldType::主战场);
            // No entry for the main field counts as an empty team, so with two or more figures all
            // of them become defaults. The team is copied into the coroutine, which may run on
            // after this callback.
            RefreshFiguresAsync(it == teams->end() ? DataBridge::Team{} : it->second).Forget();
        });
    }
    // Written at once, so that the label is right before the time next changes.
    if (m_ExploreTimeLabel) m_ExploreTimeLabel->SetText(ExploreTime(TimeManager::offlineSeconds().Value()));
    m_RefreshAction = TimeManager::offlineSeconds().Subscribe([this](const int& seconds) {
        if (m_ExploreTimeLabel) m_ExploreTimeLabel->SetText(ExploreTime(seconds));
    });
    LoadChapterMap(false);
    if (auto* main = UIManager::FindPanel<MainViewPanel>()) main->HideGuides();
    // A main-field battle still running takes the place of the window, so coming back to this
    // panel returns to the battle.
    BattleExecuter* executer = BattleExecuter::FindBattleExecuter(BattleFieldType::主战场);
    if (executer && executer->isInBattle) {
        SetWindowActive(false);
        executer->SetVisible(true);
    } else {
        SetWindowActive(true);
    }
    RefreshPropulsion();
    // The time object belongs to timeline 0 and the elite button to the later ones, so just one of
    // them shows. Missing game data counts as timeline 0.
    const int timeline = GameData::current ? GameData::current->currentTimelineLevel() : 0;
    if (m_TimeObject) m_TimeObject->SetActive(timeline < 1);
    if (m_EliteBountyButton) m_EliteBountyButton->SetActive(timeline > 0);
}

void BattleEntrancePanel::OnHide() {
    UIPanelBase::OnHide();
    // Ends the label updates until the next show subscribes again.
    m_RefreshAction.Dispose();
    // Forgets the open point, so that its first click after the next show opens the bubble instead
    // of closing it.
    m_CurrentChapterPoint.Reset();
    if (auto* team = UIManager::FindPanel<BattleTeamPanel>(); team && team->IsShow()) UIManager::Hide<BattleTeamPanel>();
    // The battle is hidden and not released here; OnShow makes it visible again if it is still
    // going on.
    if (BattleExecuter* executer = BattleExecuter::FindBattleExecuter(BattleFieldType::主战场))
        executer->SetVisible(false);
}

void BattleEntrancePanel::OnDestroy() {
    // A loaded map came from the content system and must go back to it. The field stays null for
    // the built-in map, which is part of the panel's own tree.
    if (m_CurrentChapterInstance) engine::Content::ReleaseInstance(m_CurrentChapterInstance);
    m_CurrentChapterInstance = nullptr;
    if (BattleExecuter* executer = BattleExecuter::FindBattleExecuter(BattleFieldType::主战场))
        BattleExecuter::ReleaseBattleExecuter(executer);
    // These listeners sit on events outside the panel and the level one captures `this`, so they
    // must be gone before the panel is.
    m_LevelChanged = {};
    m_GuideListener = {};
}

// ---- the chapter map

void BattleEntrancePanel::RefreshChapterText() {
    if (!GameData::current) return;
    // The name uses the real chapter and not the map index: chapter 12 shows the second map but is
    // still called chapter 12.
    if (m_ChapterNameLabel)
        m_ChapterNameLabel->SetText(StringExtensions::TranslateFormat("第x章", GameData::current->currentChapter));
    const int timeline = GameData::current->currentTimelineLevel();
    if (m_TimelineLevelLabel) {
        // The label is hidden at timeline 0, so the "+0" written below is not seen.
        m_TimelineLevelLabel->GetGameObject()->SetActive(timeline > 0);
        m_TimelineLevelLabel->SetText(engine::text::Format("+{0}", timeline));
    }
}

void BattleEntrancePanel::LoadChapterMap(bool refreshChapterPoint) { LoadChapterMapAsync(refreshChapterPoint).Forget(); }

// Makes the map of the current chapter the shown one. If it is up already, just the points and the
// text are refreshed; otherwise the old map is given back first, then the built-in one is switched
// on or another is loaded. With `refreshChapterPoint` the map is switched off and on, so that
// whatever its parts do on becoming active runs again.
engine::Task<void> BattleEntrancePanel::LoadChapterMapAsync(bool refreshChapterPoint) {
    if (!GameData::current) co_return;
    const int chapter = GameData::current->currentChapter;
    const int index = ChapterMapIndex(chapter);
    // The index is kept only once its map is up, so a failed load is tried again on the next show.
    if (index == m_PreviousChapterResIndex && m_CurrentChapterObject) {
        if (refreshChapterPoint) {
            m_CurrentChapterObject->SetActive(false);
            m_CurrentChapterObject->SetActive(true);
        }
        RefreshChapterText();
        co_return;
    }
    RefreshChapterText();
    // Outdates a load still under way, also when the built-in map is chosen and no new load
    // follows. If a load started as 4 and the chapter changes, the number goes to 5 here and to 6
    // for the next load; the first one then finds 6 instead of its 4 and withdraws.
    ++m_LoadGeneration;
    if (m_CurrentChapterInstance) engine::Content::ReleaseInstance(m_CurrentChapterInstance);
    m_CurrentChapterInstance = nullptr;
    m_CurrentChapterObject.Reset();
    // Matches no index of a positive chapter, so until a map is up the early return above cannot
    // be taken.
    m_PreviousChapterResIndex = -1;
    if (index == 1) {
        m_CurrentChapterObject = m_InitChapterObject;
        if (m_CurrentChapterObject) m_CurrentChapterObject->SetActive(true);
    } else {
        if (m_InitChapterObject) m_InitChapterObject->SetActive(false);
        // The panel can be destroyed during the load. This reference is tested first after the
        // wait, since the generation can be read only while the panel exists.
        engine::Ref<BattleEntrancePanel> self(this);
        const int generation = ++m_LoadGeneration;
        auto op = engine::Content::InstantiateAsync(ChapterMapAddress(chapter), m_ChapterContainer);
        engine::ContentResult<engine::Ref<engine::GameObject>> made = co_await op;
        // A later load took over: this one gives back what it made.
        if (!self || generation != m_LoadGeneration) {
            // Neither field has taken this object, so nobody else would release it.
            if (made.Succeeded() && made.value) engine::Content::ReleaseInstance(made.value.Get());
            co_return;
        }
        if (!made.Succeeded() || !made.value) {
            engine::Log::Error("BattleEntrancePanel: the chapter map " + ChapterMapAddress(chapter) +
                               " failed to load: " + made.error);
            co_return;
        }
        // Two fields for the same object: this one marks it as loaded and to be released, the
        // other is the map in use, which can also be the built-in one.
        m_CurrentChapterInstance = made.value.Get();
        m_CurrentChapterObject = made.value;
    }
    if (!m_CurrentChapterObject) co_return;
    m_PreviousChapterResIndex = index;
    if (refreshChapterPoint) {
        m_CurrentChapterObject->SetActive(false);
        m_CurrentChapterObject->SetActive(true);
    }
    // Comes last because the entrance is placed on a point of the map that has just become
    // current.
    UpdateEliteEntrancePosition();
}

// Puts the elite entrance and its arrows on the point given by the stored position, or hides both
// when there is none. The position counts the active points of the shown map from 0, so with
// position 3 the entrance goes to the fourth active point.
void BattleEntrancePanel::UpdateEliteEntrancePosition() {
    const EliteBountyData* data = GameData::current ? &GameData::current->eliteBountyData : nullptr;
    auto hide = [this] {
        if (m_Entrance) m_Entrance->GetGameObject()->SetActive(false);
        if (m_ArrowDisplay) m_ArrowDisplay->GetGameObject()->SetActive(false);
    };
    if (!data || data->entrancePosition == -1) return hide();
    ChapterController* controller = nullptr;
    // Inactive objects are left out, so the built-in map's controller is not picked while another
    // map is shown.
    for (ChapterController* c : GetGameObject()->GetComponentsInChildren<ChapterController>(false))
        if ((controller = c)) break;
    m_ChapterPoints.clear();
    if (controller)
        for (ChapterPoint* point : controller->points())
            if (point->GetGameObject()->ActiveSelf()) m_ChapterPoints.push_back(point);
    const auto at = static_cast<std::size_t>(data->entrancePosition);
    // A position past the active points, as on a map that shows fewer of them, hides the entrance.
    // A negative value turns into a huge index in the cast, so it is tested on the original
    // number.
    if (data->entrancePosition < 0 || at >= m_ChapterPoints.size()) return hide();
    ChapterPoint* point = m_ChapterPoints[at];
    if (m_Entrance) {
        m_Entrance->GetGameObject()->SetActive(true);
        m_Entrance->SetEntrance(point).Forget();
    }
    if (m_ArrowDisplay) {
        m_ArrowDisplay->GetGameObject()->SetActive(true);
        m_ArrowDisplay->SetEntrance(point);
    }
}

// ---- treasure, preview, figures

void BattleEntrancePanel::SetTreasureAnimationLevel(int level) {
    // The time subscription calls this at every change, mostly with the same level; without the
    // return "Idle" would start from its beginning each time.
    if (level == m_TreasureAnimationLevel) return;
    m_TreasureAnimationLevel = level;
    engine::AnimationState* state =
        m_TreasureBoxSkeletonGraphic ? m_TreasureBoxSkeletonGraphic->GetAnimationState() : nullptr;
    if (level < 1) {
        // Clearing the track ends the animation, and the zero intensity written below goes with
        // it.
        if (state) state->ClearTrack(0);
        m_TreasureBoxMaterial.SetFloat(SHINY_INTENSITY, 0);
    } else {
        m_TreasureBoxMaterial.SetFloat(SHINY_INTENSITY, 1);
        if (state) state->SetAnimation(0, "Idle", true);
    }
    const float speed = TreasureSpeed(level);
    // The skeleton plays at half the speed value, from 0.25 at level 1 to 1 at level 4, while the
    // shine takes the full value.
    if (m_TreasureBoxSkeletonGraphic) m_TreasureBoxSkeletonGraphic->SetTimeScale(speed / 2);
    m_TreasureBoxMaterial.SetFloat(SHINY_SPEED, speed);
}

void BattleEntrancePanel::ShowFirstPassRewardDisplay(ChapterPoint* point) {
    if (!m_FirstPassRewardDisplay) return;
    // A second click on the same point closes the bubble. This comes before the fetching test, so
    // it works while the rewards are still being fetched, whereas a click on another point is then
    // ignored.
    if (point && m_CurrentChapterPoint.Get() == point) return HideFirstPassRewardDisplay();
    if (m_FirstPassRewardDisplay->isFetching()) return;
    // Set before the fetch starts, so that a second click during it is recognised.
    m_CurrentChapterPoint = point;
    m_FirstPassRewardDisplay->Show(point).Forget();
}

void BattleEntrancePanel::HideFirstPassRewardDisplay() {
    if (m_FirstPassRewardDisplay) m_FirstPassRewardDisplay->Hide();
    // Without the reset the next click on this point would count as a second one and show nothing.
    m_CurrentChapterPoint.Reset();
}

engine::Task<void> BattleEntrancePanel::RefreshFiguresAsync(DataBridge::Team team) {
    engine::Ref<BattleEntrancePanel> self(this);
    // The current list goes in as the previous one and is replaced by the result, so the next
    // refresh starts from what was chosen last.
    m_CharacterDatas = DisplayMembers(team, m_CharacterDatas, [] {
        const auto& careers = GameDefine::BASE_CAREERS;
        const auto pick = std::uniform_int_distribution<std::size_t>(0, careers.size() - 1)(DefaultRandom());
        return CharacterFactory::GetDefaultDataByCareer(careers[pick], false);
    });
    // Copies, because another team change during the waits below can replace the member list while
    // this loop is still going through it.
    const std::vector<std::shared_ptr<CharacterData>> shown = m_CharacterDatas;
    const std::vector<CharacterAnimator*> figures = m_CharacterAnimators;
    for (std::size_t i = 0; i < figures.size() && i < shown.size(); ++i) {
        // No character for this place: the figure keeps what it had.
        if (!shown[i]) continue;
        auto init = figures[i]->InitAsync(shown[i]);
        co_await init;
        // The figures are children of the panel, so after each wait its existence is checked
        // before one is touched.
        if (!self) co_return;
        figures[i]->Play(game::AnimationType::Move, 1);
    }
}

// ---- battles

engine::Task<void> BattleEntrancePanel::OnStartBattleButtonClick() {
    // Auto propulsion and a main-field battle exclude each other; the player gets a hint and the
    // team panel does not open.
    if (AutoPropulsionPanel::isAutoPropeling()) {
        HintMessagePanel::Show(StringExtensions::Translate("自动推进无法战斗提示"), HintLevel::Info);
        co_return;
    }
    auto show = ShowTeamAsync(BattleFieldType::主战场);
    co_await show;
}

// Opens the team panel and then tells it which field to fight on, where to put the battle and
// which window belongs to it. Nothing is configured if the panel did not open or this one is gone
// by then.
engine::Task<void> BattleEntrancePanel::ShowTeamAsync(BattleFieldType field) {
    engine::Ref<BattleEntrancePanel> self(this);
    BattleTeamPanel* panel = co_await UIManager::ShowAsync<BattleTeamPanel>(true);
    if (!panel || !self) co_return;
    engine::GameObject* stage = GetGameObject()->Find(BATTLE_STAGE);
    // Without a stage child the battle goes directly under this panel.
    panel->ConfigBattleExecuter(field, stage ? stage->GetTransform() : GetGameObject()->GetTransform(),
                                window ? window->GetRectTransform() : nullptr);
}

engine::Task<void> BattleEntrancePanel::SetEliteBountyTeam() {
    const int wins = GameData::current ? GameData::current->eliteBountyData.weeklyRewardCount : 0;
    // Counts 0, 1 and 2 go straight to the team; from 3 on the player has to confirm first, as the
    // message says the rewards are used up.
    if (wins <= WEEKLY_FREE_WINS) {
        auto show = ShowTeamAsync(BattleFieldType::精英悬赏);
        co_await show;
        co_return;
    }
    engine::Ref<BattleEntrancePanel> self(this);
    // The answer can come after this panel is destroyed, so the callback holds a checked reference
    // instead of `this`. The coroutine itself ends here without waiting for it.
    MessageBox::Show(StringExtensions::Translate("精英悬赏"), StringExtensions::Translate("精英悬赏奖励次数用完提示"),
                     [self] {
                         if (self) self->ShowTeamAsync(BattleFieldType::精英悬赏).Forget();
                     });
}

}  // namespace game
