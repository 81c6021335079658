/*
 * Builds the whole battle screen as a tree of UI objects in code and hands the builders to the
 * content registry under their addresses. RegisterBattleExecuterContent is the way in;
 * BuildBattleExecuter then assembles the map, both teams' slots, the effect containers and the
 * heads-up display, and attaches BattleExecuter last. Small helpers create and place the objects,
 * while the larger builders store the resulting pointers in component fields, so the tree and its
 * wiring have to change together. Nothing is kept here between calls: the state lives in the
 * created objects.
 */
#include "game/battle/BattleExecuterContent.hpp"

#include <string>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/content/Content.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/BattleExecuter.hpp"
#include "game/battle/skills/CommanderSkillItem.hpp"
#include "game/battle/skills/UseCommanderSkillPanel.hpp"
#include "game/battle/ui/BattleMap.hpp"
#include "game/battle/ui/BattleStepItem.hpp"
#include "game/battle/ui/BattleUI.hpp"
#include "game/battle/ui/UnitAvatar.hpp"
#include "game/modes/arena/ArenaBattleResultPanel.hpp"
#include "game/progression/battle_end/ChallengeResultPanel.hpp"
#include "game/progression/battle_end/BattleRewardPanel.hpp"
#include "game/progression/battle_end/LosePanel.hpp"
#include "game/progression/spacetime/TransmigrationInfoPanel.hpp"
#include "game/progression/spacetime/TransmigrationPanel.hpp"
#include "game/progression/battle_end/WinPanel.hpp"
#include "game/roster/TeamAdditionDisplay.hpp"
#include "game/ui/LockableUIItem.hpp"
#include "game/ui/LongPressedEventTrigger.hpp"
#include "game/ui/MeshGraphic.hpp"
#include "game/ui/PrefabSpawner.hpp"
#include "game/ui/SliderStepper.hpp"

namespace game {

namespace {
// Upper bound, inclusive, of the registration loop at the end: 5 gives BattleMap1 to BattleMap5. A
// map number beyond it has no address registered here.
constexpr int BATTLE_MAP_COUNT = 5;
// Makes a child that fills its parent. With the anchors on the parent's opposite corners and all
// offsets at zero, the rectangle equals the parent's and follows it when it is resized.
engine::GameObject* Stretched(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = go->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return go;
}

// Six slot markers: 0 to 2 the front row, 3 to 5 the back row; `facing` is -1 for the blue side.
void AddSlots(engine::GameObject* root, float facing) {
    // Row comes from i < 3 and height from i % 3. For the blue side, slot 4 gets x = -1 * 350 =
    // -350 and y = 200 - 200 * 1 = 0, the middle of the back row. The front row, at 150, is the
    // one nearer the centre, so the two teams mirror each other.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* slot = engine::GameObject::CreateUI("Slot" + std::to_string(i), root);
        float x = facing * (i < 3 ? 150.0f : 350.0f);
        float y = 200.0f - 200.0f * static_cast<float>(i % 3);
        slot->GetRectTransform()->SetAnchoredPosition({x, y});
    }
}
// Makes a child of fixed size, placed relative to the anchors CreateUI gives it. Under a layout
// group the position is left as {}, since the group arranges its children itself.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                        engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->GetRectTransform()->SetSizeDelta(size);
    go->GetRectTransform()->SetAnchoredPosition(centre);
    return go;
}

// Text ignores raycasts, so a tap on a caption reaches the button or toggle beneath it instead of
// stopping at the text.
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                    engine::Vector2 size = {200, 50}) {
    auto* text = Box(name, parent, centre, size)->AddComponent<engine::Text>();
    text->SetRaycastTarget(false);
    return text;
}

// A slider used purely as a display: neither image takes raycasts and the slider is not
// interactable, so its value changes only from code. The outer image is the track; the slider
// resizes the stretched Fill child to show the value.
engine::Slider* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 centre, engine::Vector2 size) {
    engine::GameObject* go = Box(name, parent, centre, size);
    go->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* fill = Stretched("Fill", go);
    fill->AddComponent<engine::Image>()->SetRaycastTarget(false);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetInteractable(false);
    return slider;
}

// One marker of the wave bar. Its 20 by 20 size equals the grid cell size set in BuildBattleUI, so
// change both together.
engine::GameObject* BuildStepItem(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(BattleUI::STEP_ITEM_ADDRESS, parent);
    go->GetRectTransform()->SetSizeDelta({20, 20});
    auto* icon = go->AddComponent<engine::Image>();
    icon->SetRaycastTarget(false);
    go->AddComponent<BattleStepItem>()->m_Icon = icon;
    return go;
}

// A hidden full-screen sub-panel over the battle.
template <class T>
T* ResultPanel(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = Stretched(name, parent);
    T* panel = go->AddComponent<T>();
    go->SetActive(false);
    return panel;
}

// Returns the pointer it was given, so a panel can be built, hidden and assigned in one
// expression. The panel is dereferenced unchecked and must not be null.
template <class T>
T* Hidden(T* panel) {
    panel->GetGameObject()->SetActive(false);
    return panel;
}

// Called at the end of BuildBattleUI, which makes these panels the last children of the display,
// after every widget they may have to cover.
void BuildResultPanels(BattleUI* ui, engine::GameObject* go) {
    ui->rewardPanel = Hidden(BattleRewardPanel::Build(go));
    ui->winPanel = Hidden(WinPanel::Build(go));
    ui->losePanel = Hidden(LosePanel::Build(go));
    ui->transmigrationPanel = Hidden(TransmigrationPanel::Build(go));
    ui->transmigrationInfoPanel = Hidden(TransmigrationInfoPanel::Build(go));
    ui->challengeResultPanel = Hidden(ChallengeResultPanel::Build(go));
    ui->arenaBattleResultPanel = ArenaBattleResultPanel::Build(go);
}


// The cut-in banner, built inactive so that it shows (and sounds) only when a cast shows it.
void BuildCommanderSkillCutIn(BattleUI* ui, engine::GameObject* parent) {
    engine::GameObject* go = Box("UseCommanderSkillPanel", parent, {0, 200}, {800, 120});
    // Has to stay ahead of the AddComponent calls, so that the animator and the panel are attached
    // to an object that is already inactive.
    go->SetActive(false);
    go->AddComponent<engine::Animator>()->AddState(0, UseCommanderSkillPanel::ANIMATION_SHOW, 1.0f);
    auto* panel = go->AddComponent<UseCommanderSkillPanel>();
    panel->m_SkillNameLabel = Label("SkillNameLabel", go, {0, 0}, {600, 80});
    ui->useCommanderSkillPanel = panel;
}

// The heads-up display: stage and wave on top, energy and speed on the right, the queue at the bottom.
void BuildBattleUI(BattleUI* ui, engine::GameObject* go) {
    ui->levelLabel = Label("LevelLabel", go, {0, 480});
    ui->timelineLevelLabel = Label("TimelineLevelLabel", go, {160, 480}, {100, 50});
    ui->waveLabel = Label("WaveLabel", go, {0, 420});
    engine::Slider* waves = Bar("WaveProgressbar", go, {0, 370}, {600, 20});
    // The bar counts waves, so its value moves in whole steps and never rests between two of them.
    waves->SetWholeNumbers(true);
    engine::GameObject* steps = Box("Steps", waves->GetGameObject(), {0, -25}, {600, 20});
    auto* layout = steps->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({20, 20});
    // Sits on the same object as the slider that Bar has already added. The spawner and the grid
    // it is given both live on the Steps child, so spawned markers and their layout share one
    // parent.
    auto* stepper = waves->GetGameObject()->AddComponent<SliderStepper>();
    stepper->m_StepItemSpawner = steps->AddComponent<PrefabSpawner>();
    stepper->m_StepLayout = layout;
    ui->waveProgressbarStepper = stepper;

    // The bar, its number and the row of skill buttons form one group at the lower left; moving
    // one means moving the others.
    ui->commanderEnergyProgressbar = Bar("CommanderEnergyProgressbar", go, {-700, -300}, {300, 20});
    ui->commanderEnergyLabel = Label("CommanderEnergyLabel", go, {-500, -300}, {100, 50});
    engine::GameObject* skills = Box("CommanderSkillItems", go, {-600, -380}, {530, 80});
    ui->commanderSkillItemContainer = skills->GetRectTransform();
    for (int i = 0; i < COMMANDER_SKILL_BUTTONS; ++i) BuildCommanderSkillItem(skills, i, true);
    BuildCommanderSkillCutIn(ui, go);

    engine::GameObject* speed = Box("SpeedButton", go, {800, 450}, {200, 80});
    ui->m_SpeedIconImage = speed->AddComponent<engine::Image>();
    ui->speedButton = speed->AddComponent<engine::Button>();
    speed->AddComponent<LockableUIItem>();
    ui->speedSprites = {"Icon_Speed_1", "Icon_Speed_2", "Icon_Speed_3"};
    engine::GameObject* label = engine::GameObject::CreateUI("SpeedLabel", speed);
    label->GetRectTransform()->SetSizeDelta({200, 60});
    ui->speedLabel = label->AddComponent<engine::Text>();
    ui->speedLabel->SetRaycastTarget(false);

    engine::GameObject* engineSwitch = Box("SpeedEngineSwitch", go, {800, 350}, {200, 60});
    // The switch's caption ignores raycasts, so this image is what receives the tap for the
    // toggle.
    engineSwitch->AddComponent<engine::Image>();
    Label("Label", engineSwitch, {0, 0});
    ui->speedEngineSwitch = engineSwitch->AddComponent<engine::Toggle>();
    // Label and time bar are children of this box, so activating or deactivating speedEngine shows
    // or hides both at once.
    engine::GameObject* engineBox = Box("SpeedEngine", go, {800, 270}, {200, 80});
    ui->speedEngine = engineBox;
    ui->speedEngineLabel = Label("SpeedEngineLabel", engineBox, {0, 15});
    ui->speedEngineTimeProcess = Bar("SpeedEngineTimeProcess", engineBox, {0, -25}, {180, 10});

    engine::GameObject* queue = Box("AvatarContainer", go, {0, -470}, {840, 120});
    queue->AddComponent<engine::HorizontalLayoutGroup>();
    ui->avatarContainer = queue->GetRectTransform();
    for (int i = 0; i < 6; ++i) {
        // Children are created from Avatar5 down to Avatar0, and the layout group follows child
        // order. Avatar0 therefore stands last, right beside the round icon. Six places of 120
        // plus the icon's 60 take 780 of the 840 width.
        engine::GameObject* place = Box("Avatar" + std::to_string(5 - i), queue, {}, {120, 120});
        auto* avatar = place->AddComponent<UnitAvatar>();
        engine::GameObject* mesh = Stretched("Mesh", place);
        avatar->m_MeshGraphic = mesh->AddComponent<MeshGraphic>();
        avatar->m_MeshGraphic->SetRaycastTarget(false);
        avatar->nameLabel = Label("Name", place, {0, -50}, {120, 20});
    }
    engine::GameObject* roundIcon = Box("RoundIcon", queue, {}, {60, 120});
    ui->roundIcon = roundIcon->GetRectTransform();
    ui->roundLabel = Label("RoundLabel", roundIcon, {0, 0}, {60, 60});

    engine::GameObject* reward = Box("RewardButton", go, {-800, 450}, {120, 80});
    // Gives the button a graphic to receive taps; without one it has nothing to hit.
    reward->AddComponent<engine::Image>();
    ui->rewardButton = reward->AddComponent<engine::Button>();
    reward->AddComponent<LockableUIItem>();

    engine::GameObject* banner = Box("RoundInfo", go, {0, 100}, {600, 160});
    // The banner's one animation, as long as the banner stays up.
    banner->AddComponent<engine::Animator>()->AddState(0, "Show", 2.0f);
    ui->m_RoundInfoObject = banner;
    ui->m_RoundLabel = Label("RoundLabel", banner, {0, 30}, {400, 60});
    ui->m_LeftRoundCountLabel = Label("LeftRoundCountLabel", banner, {0, -40}, {400, 50});
    engine::GameObject* warning = Box("WarningIcon", go, {700, 0}, {100, 100});
    warning->AddComponent<engine::Image>()->SetRaycastTarget(false);
    ui->m_WarningIcon = warning;
    engine::GameObject* special = Box("SpecialAttribute", go, {0, 320}, {500, 50});
    ui->m_SpecialAttributeObject = special;
    ui->m_SpecialAttributeLabel = Label("SpecialAttributeLabel", special, {0, 0}, {500, 50});
    // The team bonuses of each side, under the stage label; a tap opens the bonus panel.
    const std::pair<const char*, float> additions[] = {{"TeamAdditionDisplay", -500}, {"EnemyAdditionDisplay", 500}};
    // Both displays come from the same Create call, so they are renamed to tell them apart. The x
    // values match the sides used by AddSlots: negative for the blue team, positive for the red.
    for (const auto& [name, x] : additions) {
        engine::GameObject* display = TeamAdditionDisplay::Create(go)->GetGameObject();
        display->SetName(name);
        display->GetRectTransform()->SetSizeDelta({300, 60});
        display->GetRectTransform()->SetAnchoredPosition({x, 400});
    }
    BuildResultPanels(ui, go);
}

// One chapter map: a far layer that scrolls slower than the near one.
engine::GameObject* BuildBattleMap(engine::GameObject* parent, const std::string& name) {
    // The object takes the given name, which both callers make with BattleMapAddress, so a map is
    // named after its address whether it was built directly or through the registry.
    engine::GameObject* map = Stretched(name.c_str(), parent);
    const float deltas[] = {0.2f, 0.4f};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* layer = Stretched(i == 0 ? "FarLayer" : "NearLayer", map);
        layer->AddComponent<engine::Image>()->SetRaycastTarget(false);
        layer->AddComponent<BattleMapLayer>()->m_ScrollDelta = deltas[i];
    }
    // Attached after both layers exist with their scroll deltas set, so the map component can find
    // them complete beneath it.
    map->AddComponent<BattleMap>();
    return map;
}

// Single source of the map addresses, for example 1 gives "BattleMap1". Numbers start at 1, not 0.
std::string BattleMapAddress(int number) { return "BattleMap" + std::to_string(number); }
}  // namespace

// Builds one skill button, the same in or out of battle: inBattle only ends up in the item's flag.
// Buttons are 120 wide at a pitch of 130, leaving gaps of 10. Index 0 sits at -195 and index 3 at
// -195 + 390 = 195, so four buttons are centred in the container.
void BuildCommanderSkillItem(engine::GameObject* container, int index, bool inBattle) {
    engine::GameObject* go = Box("CommanderSkill" + std::to_string(index + 1), container,
                                 {-195.0f + 130.0f * static_cast<float>(index), 0}, {120, 80});
    auto* frame = go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>()->SetTargetGraphic(frame);
    go->AddComponent<LongPressedEventTrigger>();
    auto* item = go->AddComponent<CommanderSkillItem>();
    item->m_FrameImage = frame;
    item->availableFrame = "CommanderSkillFrame_Available";
    item->unavailableFrame = "CommanderSkillFrame_Unavailable";
    // Overlays stretched across the button. They ignore raycasts so that taps and long presses
    // land on the frame, and they stack in creation order: Icon, then CD, then Foreground.
    auto image = [go](const char* name) {
        auto* added = Stretched(name, go)->AddComponent<engine::Image>();
        added->SetRaycastTarget(false);
        return added;
    };
    item->m_IconImage = image("Icon");
    item->m_CDImage = image("CD");
    // A Filled image can be drawn in part according to its fill amount, which a plain one cannot.
    item->m_CDImage->SetType(engine::Image::Type::Filled);
    item->m_ForegroundImage = image("Foreground");
    item->m_ForegroundImage->SetType(engine::Image::Type::Filled);
    // The number is a child of this box, so hiding m_EnergyCost hides both.
    engine::GameObject* cost = Box("EnergyCost", go, {40, -30}, {40, 24});
    item->m_EnergyCost = cost;
    item->m_EnergyCostLabel = Label("EnergyCostLabel", cost, {0, 0}, {40, 24});
    // Unchecked cast: the index must be a valid CommanderSkillType value. Object names count from
    // one and types from zero, so CommanderSkill1 carries type 0.
    item->targetSkillType = static_cast<CommanderSkillType>(index);
    item->isInBattle = inBattle;
}

engine::GameObject* BuildBattleExecuter(engine::GameObject* parent) {
    engine::GameObject* root = Stretched(BattleExecuter::ASSET_NAME, parent);
    // Children first, so that the executer finds them when it wakes.
    engine::GameObject* map = Stretched("MapRoot", root);
    // The first chapter's map, shown until the templates are loaded.
    BuildBattleMap(map, BattleMapAddress(1));
    AddSlots(Stretched("BlueTeamRoot", root), -1);
    AddSlots(Stretched("RedTeamRoot", root), 1);
    Stretched("RewardDropContainer", root);
    Stretched("EffectContainer", root);
    // Covers the full screen yet lets taps through, as its image takes no raycasts. The
    // CanvasGroup gives one alpha for the whole object. It is created before BattleUI, so the
    // display comes later in child order.
    engine::GameObject* black = Stretched("BlackScreen", root);
    black->AddComponent<engine::CanvasGroup>();
    black->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::GameObject* uiObject = Stretched("BattleUI", root);
    // BattleUI is attached while its object is still empty, and its fields are filled afterwards
    // through the returned pointer. Code that runs at the moment of attaching cannot rely on them.
    BuildBattleUI(uiObject->AddComponent<BattleUI>(), uiObject);
    root->AddComponent<BattleExecuter>();
    return root;
}

// Must run before anything asks for these addresses. The map builders also carry a shared label,
// so the maps can be addressed as a group.
void RegisterBattleExecuterContent() {
    engine::Content::Register(BattleExecuter::ASSET_NAME, BuildBattleExecuter);
    engine::Content::Register(BattleUI::STEP_ITEM_ADDRESS, BuildStepItem);
    RegisterBattleFigureContent();
    for (int number = 1; number <= BATTLE_MAP_COUNT; ++number) {
        const std::string address = BattleMapAddress(number);
        // The address is captured by value because the string ends with each loop pass, while the
        // registered builder may be called later; a reference would dangle.
        engine::Content::Register(address,
                                  [address](engine::GameObject* parent) { return BuildBattleMap(parent, address); },
                                  {BattleExecuter::BATTLE_MAP_LABEL});
    }
}

}  // namespace game
