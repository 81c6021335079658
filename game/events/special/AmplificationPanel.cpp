/*
 * Lets the player pick one amplification at a box on the special-event map, lists the picks made
 * so far and adds them to a unit's attributes. An AmplificationBox draws its offer when it wakes
 * and hands it to AmplificationPanel when the player touches it; the select button appends the
 * chosen kind to specialEventData.amplifications and then runs the box's callback.
 * AmplificationDisplayPanel shows that saved list, and ApplySpecialEventAmplification works
 * through it. Both panels hold the car still while shown. The Build functions create the object
 * trees whose child names the OnInit methods look up.
 */
#include "game/events/special/AmplificationPanel.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/text/Format.hpp"
#include "engine/text/Rounding.hpp"
#include "game/battle/UnitAttribute.hpp"
#include "game/data/GameData.hpp"
#include "game/data/config/ConfigEnums.hpp"
#include "game/data/config/ConfigLoader.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/driving/game/MapPoints.hpp"
#include "game/driving/game/DrivingGamePanel.hpp"
#include "game/events/special/AmplificationBox.hpp"
#include "game/events/special/AmplificationDisplayPanel.hpp"
#include "game/events/special/AmplificationItem.hpp"
#include "game/events/special/SpecialEventAmplificationConfig.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/OnClickBehaviour.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {

constexpr int AMPLIFICATION_CELLS = 3;

// Shared by the show and hide hooks of both panels; without a car it does nothing.
void SetAmplificationCarMoveable(bool moveable) {
    if (Car* car = DrivingGameManager::car()) car->SetIsMoveable(moveable);
}

// The kind's row, or null after logging that the table lacks it.
std::shared_ptr<SpecialEventAmplificationConfig> AmplificationRow(AmplificationType type) {
    auto row = ConfigLoader::GetSpecialEventAmplificationConfig(type);
    if (!row) engine::Log::Error("SpecialEventAmplificationConfig has no row of " + EnumName(type));
    return row;
}

// The format has a part for each sign, so 20 gives "+20%，" and -5 gives "-5%，". A zero adds
// nothing, which keeps unaffected stats out of the sentence.
void AppendSigned(std::string& builder, const char* key, double value) {
    if (value == 0) return;
    builder += StringExtensions::Translate(key) + engine::text::Format("{0:+0;-0}%，", value);
}

// For the reductions, which are written without a plus sign: 15 gives "15%，".
void AppendPlain(std::string& builder, const char* key, float value) {
    if (value == 0) return;
    builder += StringExtensions::Translate(key) + engine::text::Format("{0}%，", value);
}

// Drops the last character, whole: the builder holds UTF-8.
void DropLastCharacter(std::string& builder) {
    if (builder.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte. The closing "，" takes
    // three bytes, so in a text of n bytes the cut falls at n - 3; cutting one byte would leave a
    // broken character.
    std::size_t at = builder.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(builder[at]) & 0xC0) == 0x80) --at;
    builder.erase(at);
}

}  // namespace

// ---- rules

void AmplificationPanel::GetAmplificationAttributeDescription(const UnitAttribute& a, std::string& builder) {
    // The builder is cleared first, so a caller can reuse one string. Each piece ends in "，", and
    // the final DropLastCharacter takes off the last of them.
    builder.clear();
    builder += StringExtensions::Translate("本次挑战中所有队员");
    AppendSigned(builder, "生命上限", static_cast<double>(a.hp));
    AppendSigned(builder, "物理输出", a.physicalDamageAddition);
    AppendSigned(builder, "能量输出", a.energyDamageAddition);
    AppendSigned(builder, "每回合生命恢复", a.hpRecover);
    AppendSigned(builder, "闪避率", a.dodge);
    AppendSigned(builder, "暴击率", a.cri);
    AppendSigned(builder, "暴击伤害", a.criDamage);
    AppendPlain(builder, "物理伤害减免", a.physicalDamageReduce);
    AppendPlain(builder, "能量伤害减免", a.energyDamageReduce);
    DropLastCharacter(builder);
}

std::string AmplificationPanel::DescriptionOf(AmplificationType type) {
    const auto row = AmplificationRow(type);
    if (!row) return {};
    std::string text;
    GetAmplificationAttributeDescription(row->attribute, text);
    return text;
}

// The row's hp is a percentage while attribute.hp is a number of hit points, so hp is worked out
// apart and the other stats go through Append. With 1000 hit points and a row hp of 20 the product
// is 20000, the gain 200 and the result 1200; a further row of 10 then adds 120, not 100.
void AmplificationPanel::AddAmplification(const UnitAttribute& row, UnitAttribute& attribute) {
    UnitAttribute scratch;
    // Works on a copy because hp is set to zero below, and the config row must keep its value.
    scratch.Reset().Append(row);
    if (scratch.hp != 0) {
        // The percentage of the hit points reached so far, through single precision, truncated.
        const std::uint64_t h = attribute.hp;
        const float product = static_cast<float>(static_cast<double>(h * scratch.hp));
        // The steps through float and the truncating cast decide the last digits of large values;
        // reordering the arithmetic can change the result.
        attribute.hp = h + engine::SaturatingCast<std::uint64_t>(product * 0.01f);
        scratch.hp = 0;
    }
    // scratch.hp is zero by now whenever it was used, so Append does not add the percentage again
    // as plain hit points.
    attribute.Append(scratch);
}

// A kind listed twice counts twice: two rows of 20 take 1000 hit points to 1200 and then 1440. A
// kind without a row is logged and skipped, and the rest still apply.
void AmplificationPanel::ApplyAmplifications(const std::vector<AmplificationType>& amplifications,
                                             UnitAttribute& attribute) {
    for (AmplificationType type : amplifications)
        if (const auto row = AmplificationRow(type)) AddAmplification(row->attribute, attribute);
}

void AmplificationPanel::ApplySpecialEventAmplification(UnitAttribute& attribute) {
    // With no game data loaded the attribute stays as it came.
    if (!GameData::current) return;
    ApplyAmplifications(GameData::current->specialEventData.amplifications, attribute);
}

// ---- the choice

void AmplificationPanel::OnInit() {
    // These paths must match the names given in BuildAmplificationPanel. A missing child leaves
    // its field empty, and the code below tests for that.
    engine::GameObject* go = GetGameObject();
    if (engine::GameObject* b = go->Find("Window/SelectButton")) m_SelectButton = b->GetComponent<engine::Button>();
    if (engine::GameObject* l = go->Find("Window/DescriptionLabel")) m_DescriptionLabel = l->GetComponent<engine::Text>();
    if (engine::GameObject* items = go->Find("Window/Items"))
        m_AmplificationItems = items->GetComponentsInChildren<AmplificationItem>(true);
    if (m_SelectButton) m_Listeners.push_back(m_SelectButton->onClick.AddListener([this] { OnSelectButtonClick(); }));
    for (AmplificationItem* item : m_AmplificationItems)
        m_Listeners.push_back(item->onSelected.AddListener([this](AmplificationItem* i) { OnItemSelected(i); }));
}

void AmplificationPanel::OnShow() { SetAmplificationCarMoveable(false); }

void AmplificationPanel::OnHide() { SetAmplificationCarMoveable(true); }

// Fills as many cells as both lists allow; with fewer kinds than cells, the remaining cells keep
// their former kind.
AmplificationPanel* AmplificationPanel::SetAmplifications(const std::vector<AmplificationType>& amplifications) {
    for (std::size_t i = 0; i < m_AmplificationItems.size() && i < amplifications.size(); ++i)
        m_AmplificationItems[i]->SetType(amplifications[i]);
    if (m_AmplificationItems.empty()) return this;
    // The toggle is set silently, so onSelected is not raised by it; the direct call to
    // OnItemSelected then stores the kind and fills in the description exactly once.
    if (engine::Toggle* t = m_AmplificationItems.front()->toggle()) t->SetIsOnWithoutNotify(true);
    OnItemSelected(m_AmplificationItems.front());
    return this;
}

AmplificationPanel* AmplificationPanel::OnSelected(Action callback) {
    m_SelectedCallback = std::move(callback);
    return this;
}

// The stored kind is what the select button later commits; nothing is saved at this point.
void AmplificationPanel::OnItemSelected(AmplificationItem* item) {
    m_SelectedAmplificationType = item->type();
    m_DescStringBuilder = DescriptionOf(m_SelectedAmplificationType);
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(m_DescStringBuilder);
}

void AmplificationPanel::OnSelectButtonClick() {
    // A kind the table lacks cannot be chosen.
    if (!AmplificationRow(m_SelectedAmplificationType)) return;
    // The pick is saved before the callback runs, so the callback already sees it in the list.
    if (GameData::current) GameData::current->specialEventData.amplifications.push_back(m_SelectedAmplificationType);
    Hide();
    // The callback is moved to a local and the member cleared before the call. It can therefore
    // run only once per choice, and a callback that registers a new one does not have it wiped
    // afterwards.
    Action callback = std::move(m_SelectedCallback);
    m_SelectedCallback = nullptr;
    if (callback) callback();
}

// ---- the display

void AmplificationDisplayPanel::OnInit() {
    engine::GameObject* go = GetGameObject();
    // Only the root and its toggle group are looked up here; the cells are made in OnShow, when
    // the number of picks is known.
    m_ItemRoot = go->Find("Window/Items");
    if (m_ItemRoot) m_ToggleGroup = m_ItemRoot->GetComponent<engine::ToggleGroup>();
    if (engine::GameObject* l = go->Find("Window/DescriptionLabel")) m_DescriptionLabel = l->GetComponent<engine::Text>();
}

void AmplificationDisplayPanel::OnShow() {
    SetAmplificationCarMoveable(false);
    const std::vector<AmplificationType> chosen =
        GameData::current ? GameData::current->specialEventData.amplifications : std::vector<AmplificationType>{};
    if (!m_ItemRoot) return;
    // The pool grows to the longest list shown so far and never shrinks. With two cells pooled and
    // five picks, three more are made, for slots 2 to 4.
    while (m_ItemPool.size() < chosen.size())
        m_ItemPool.push_back(AmplificationItem::Create(m_ItemRoot.Get(), static_cast<int>(m_ItemPool.size())));
    m_AmplificationItems.clear();
    // Pooled cells are used again, so the subscriptions of the last show are dropped before new
    // ones are added; otherwise they would pile up with each opening.
    m_Listeners.clear();
    for (std::size_t i = 0; i < m_ItemPool.size(); ++i) {
        AmplificationItem* item = m_ItemPool[i];
        // Cells beyond the number of picks stay in the pool but are switched off, as an earlier
        // show may have needed them.
        item->GetGameObject()->SetActive(i < chosen.size());
        if (i >= chosen.size()) continue;
        item->SetType(chosen[i]);
        m_Listeners.push_back(item->onSelected.AddListener([this](AmplificationItem* it) { OnItemSelected(it); }));
        if (engine::Toggle* t = item->toggle()) t->SetGroup(m_ToggleGroup.Get());
        m_AmplificationItems.push_back(item);
    }
    if (m_DescriptionLabel) m_DescriptionLabel->GetGameObject()->SetActive(!chosen.empty());
    // front() below needs at least one cell. Past this line the pool is at least as long as the
    // list, so m_AmplificationItems holds one cell per pick.
    if (chosen.empty()) return;
    if (engine::Toggle* t = m_AmplificationItems.front()->toggle()) t->SetIsOnWithoutNotify(true);
    OnItemSelected(m_AmplificationItems.front());
}

void AmplificationDisplayPanel::OnHide() { SetAmplificationCarMoveable(true); }

void AmplificationDisplayPanel::OnItemSelected(AmplificationItem* item) {
    m_DescStringBuilder = AmplificationPanel::DescriptionOf(item->type());
    if (m_DescriptionLabel) m_DescriptionLabel->SetText(m_DescStringBuilder);
}

// ---- the box

std::vector<AmplificationType> AmplificationBox::Draw(RandomSource& rng) {
    std::vector<AmplificationType> all;
    // The kinds come from the enum's Boost.Describe list, so a new kind can be drawn only once it
    // is also named in BOOST_DESCRIBE_ENUM.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<AmplificationType>>(
        [&all](auto e) { all.push_back(e.value); });
    return CommonUtils::RandomElements(all, OFFERED, rng);
}

void AmplificationBox::Awake() {
    ComponentBase::Awake();
    // Drawn once on waking and not on contact, so touching the box again before choosing brings up
    // the same offer.
    m_Amplifications = Draw(DrivingGameManager::Random());
}

void AmplificationBox::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (!UIManager::Available()) return;
    auto* hud = UIManager::FindPanel<DrivingGamePanel>();
    if (!hud) return;
    // SetAmplifications works on the cells that OnInit gathers, so the panel is shown first and
    // filled after.
    auto* panel = hud->ShowSubPanel<AmplificationPanel>();
    if (!panel) return;
    // The choice comes later than the contact, so the callback holds a Ref and tests it before
    // hiding the box.
    engine::Ref<AmplificationBox> self(this);
    panel->SetAmplifications(m_Amplifications)->OnSelected([self] {
        if (self) self->HideComponent();
    });
}

void AddSpecialEventMapPieces(engine::GameObject* map) {
    // The box stands on the start point: the car takes it as the drive begins.
    engine::GameObject* box = engine::GameObject::Create("AmplificationBox", map);
    box->GetTransform()->SetLocalPosition({6, 2, 0});
    auto* area = box->AddComponent<engine::BoxCollider2D>();
    area->SetSize({1, 1});
    area->SetIsTrigger(true);
    // Both uuids are built from the map's name plus a fixed ending, so they differ between maps
    // only as far as the map names do.
    box->AddComponent<AmplificationBox>()->SetUuid(map->Name() + "-AmplificationBox01");
    engine::GameObject* point = engine::GameObject::Create("BattlePoint", map);
    point->GetTransform()->SetLocalPosition({6, 10, 0});
    point->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
    auto* battle = point->AddComponent<BattlePoint>();
    battle->SetUuid(map->Name() + "-BattlePoint01");
    // This index picks the monster spawn row and the stored monster hit points in
    // SpecialEventBattleTeamPanel::Refresh.
    battle->index = 1;
}

// ---- content

void BuildAmplificationPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<AmplificationPanel>(subPanels);
    engine::GameObject* window = MakeWindow(go, {1000, 600});
    MakeLabel("Title", window, StringExtensions::Translate("选择增幅"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 250});
    engine::GameObject* items = engine::GameObject::CreateUI("Items", window);
    items->GetRectTransform()->SetAnchoredPosition({0, 80});
    auto* group = items->AddComponent<engine::ToggleGroup>();
    // All cells share one group, and their order here gives the slot numbers.
    for (int i = 0; i < AMPLIFICATION_CELLS; ++i) AmplificationItem::Create(items, i)->toggle()->SetGroup(group);
    MakeLabel("DescriptionLabel", window, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -100});
    MakeButton("SelectButton", window, StringExtensions::Translate("选择"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -230});
    // The component is added last, when the children its OnInit looks for exist.
    go->AddComponent<AmplificationPanel>();
}

void BuildAmplificationDisplayPanel(engine::GameObject* subPanels) {
    engine::GameObject* go = MakeSubPanelObject<AmplificationDisplayPanel>(subPanels);
    engine::GameObject* window = MakeWindow(go, {1000, 600});
    MakeLabel("Title", window, StringExtensions::Translate("已选增幅"))->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, 250});
    engine::GameObject* items = engine::GameObject::CreateUI("Items", window);
    items->GetRectTransform()->SetAnchoredPosition({0, 80});
    // Holds just the group at first; OnShow creates the cells under it and assigns them to this
    // group.
    items->AddComponent<engine::ToggleGroup>();
    MakeLabel("DescriptionLabel", window, "")->GetGameObject()->GetRectTransform()->SetAnchoredPosition({0, -100});
    // Looking at the picks needs no decision, so this panel gets a close button, which the choice
    // panel is built without.
    engine::Button* close = MakeButton("CloseButton", window, StringExtensions::Translate("关闭"));
    close->GetGameObject()->GetRectTransform()->SetAnchoredPosition({440, 250});
    close->GetGameObject()->AddComponent<HideSubPanelOnClick>();
    go->AddComponent<AmplificationDisplayPanel>();
}

}  // namespace game
