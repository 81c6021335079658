// The figures of the battle until their drawn skeletons ship: one stand-in skeleton with every
// animation a unit plays, its hit and shot events and the points weapons aim from, under the member
// figure's address and under each monster figure address of the packaged monster table; and the
// battle devices under their class names, each with its round label, opacity group and that skeleton.
#include <string>
#include <utility>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/battle/BattleExecuterContent.hpp"
#include "game/battle/BattleUnit.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/battle/actors/AttackDevices.hpp"
#include "game/battle/actors/SupportDevices.hpp"
#include "game/battle/view/SimpleSkeletonAnimator.hpp"
#include "game/roster/CharacterAnimator.hpp"

namespace game {

namespace {
constexpr float ACTION_SECONDS = 0.6f;
constexpr float HIT_TIME = 0.3f;
constexpr float SHOT_TIME = 0.2f;

// Parts a member figure is dressed in, each inside the body's box so the figure's bounds stay the body's.
struct DressPart {
    CharacterSlotType slot;
    float y;
};
constexpr DressPart DRESS_PARTS[] = {{CharacterSlotType::Head, 0.9f},    {CharacterSlotType::Face, 0.9f},
                                     {CharacterSlotType::LeftLeg, 0.1f}, {CharacterSlotType::RightLeg, 0.1f},
                                     {CharacterSlotType::LeftHand, 0.5f}, {CharacterSlotType::RightHand, 0.5f}};
constexpr float PART_SIZE = 0.2f;
// The part numbers the packaged character rows' `images` use, and the names of its rows without
// images, whose members each have a figure of their own.
constexpr int ATLAS_PART_COUNT = 20;
constexpr const char* UNIQUE_FIGURES[] = {"零号", "阿福", "小雅"};

std::shared_ptr<engine::SkeletonData> FigureData(bool attackPoint, bool shootPoint, bool dressable = false) {
    auto data = std::make_shared<engine::SkeletonData>();
    const int root = data->AddBone("root", -1, 0, 0);
    const int hand = data->AddBone("hand", root, 0.4f, 0.5f);
    data->AddSlot("Body", root, "Body");
    engine::Attachment body;
    body.name = "Body";
    body.y = 0.5f;
    body.width = 0.6f;
    body.height = 1.0f;
    data->AddAttachment("Body", body);
    if (dressable)
        for (const DressPart& part : DRESS_PARTS) {
            const std::string name = EnumName(part.slot);
            data->AddSlot(name, root, name);
            engine::Attachment a;
            a.name = name;
            a.y = part.y;
            a.width = PART_SIZE;
            a.height = PART_SIZE;
            data->AddAttachment(name, a);
        }
    for (auto [name, wanted] :
         {std::pair{BattleUnit::ATTACK_POINT_NAME, attackPoint}, std::pair{BattleUnit::SHOOT_POINT_NAME, shootPoint}}) {
        if (!wanted) continue;
        data->AddSlot(name, hand, name);
        engine::Attachment point;
        point.name = name;
        point.type = engine::AttachmentType::Point;
        point.x = 0.1f;
        data->AddAttachment(name, point);
    }
    data->AddAnimation("Idle", 1.0f);
    data->AddAnimation("Attack", ACTION_SECONDS, {{SimpleSkeletonAnimator::ATTACK_EVENT, HIT_TIME}});
    data->AddAnimation("DoubleAttack", ACTION_SECONDS, {{SimpleSkeletonAnimator::ATTACK_EVENT, HIT_TIME}});
    data->AddAnimation("Shoot", ACTION_SECONDS, {{SimpleSkeletonAnimator::SHOOT_EVENT, SHOT_TIME}});
    data->AddAnimation("DoubleShoot", ACTION_SECONDS, {{SimpleSkeletonAnimator::SHOOT_EVENT, SHOT_TIME}});
    data->AddAnimation("Cast", ACTION_SECONDS);
    data->AddAnimation("Hurt", 0.3f);
    data->AddAnimation("Dead", 0.5f);
    data->AddAnimation("Move", 1.0f);
    data->AddAnimation("Aim", 1.0f);
    return data;
}

template <class Animator>
engine::GameObject* BuildFigure(const std::string& name, engine::GameObject* parent, bool attackPoint,
                                bool shootPoint, bool dressable = false) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->AddComponent<Animator>();
    auto* graphic = engine::GameObject::CreateUI("Skeleton", go)->AddComponent<engine::SkeletonGraphic>();
    graphic->Initialize(FigureData(attackPoint, shootPoint, dressable));
    return go;
}

// A unique member's own figure: a skeleton without parts to dress.
engine::GameObject* BuildUniqueFigure(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    auto* graphic = engine::GameObject::CreateUI("Skeleton", go)->AddComponent<engine::SkeletonGraphic>();
    graphic->Initialize(FigureData(true, true));
    return go;
}

// A device object: its component on the root, the figure on a child, the round label above it.
template <class Device>
engine::GameObject* BuildDevice(engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::CreateUI(Device::ASSET_NAME, parent);
    go->AddComponent<engine::CanvasGroup>();
    BuildFigure<SimpleSkeletonAnimator>("Figure", go, false, true);
    auto* device = go->AddComponent<Device>();
    device->m_RoundLabel = engine::GameObject::CreateUI("RoundLabel", go)->AddComponent<engine::Text>();
    return go;
}

template <class Device>
void RegisterDevice() {
    if (!engine::Content::Has(Device::ASSET_NAME)) engine::Content::Register(Device::ASSET_NAME, BuildDevice<Device>);
}

// The resPath values of assets/Configs/MonsterConfig.json: Monster_1 to Monster_<count>.
constexpr int MONSTER_FIGURE_COUNT = 22;
}  // namespace

void RegisterBattleFigureContent() {
    // A member aims from the point its weapon names, so the member figure has both.
    if (!engine::Content::Has(CharacterFactory::CHARACTER_ANIMATOR_ADDRESS))
        engine::Content::Register(CharacterFactory::CHARACTER_ANIMATOR_ADDRESS, [](engine::GameObject* parent) {
            return BuildFigure<CharacterAnimator>(CharacterFactory::CHARACTER_ANIMATOR_ADDRESS, parent, true, true, true);
        });
    if (!engine::Content::Has(CharacterFactory::CHARACTER_ATLAS_ADDRESS))
        engine::Content::RegisterData(CharacterFactory::CHARACTER_ATLAS_ADDRESS, [] {
            engine::SkeletonAtlas atlas;
            atlas.AddRegion({CharacterFactory::EMPTY_REGION_NAME, 0, 0, 0, 0});
            for (int part = 1; part <= ATLAS_PART_COUNT; ++part) atlas.AddRegion({std::to_string(part), PART_SIZE, PART_SIZE, 0, 0});
            return std::any(std::move(atlas));
        });
    for (const char* name : UNIQUE_FIGURES)
        if (!engine::Content::Has(name))
            engine::Content::Register(name, [name](engine::GameObject* parent) { return BuildUniqueFigure(name, parent); });
    for (int k = 1; k <= MONSTER_FIGURE_COUNT; ++k) {
        const std::string address = "Monster_" + std::to_string(k);
        if (!engine::Content::Has(address))
            engine::Content::Register(address, [address](engine::GameObject* parent) {
                return BuildFigure<SimpleSkeletonAnimator>(address, parent, true, false);
            });
    }
    RegisterDevice<BE_简易攻击装置>();
    RegisterDevice<BE_攻击装置>();
    RegisterDevice<BE_小美一号>();
    RegisterDevice<BE_治疗装置>();
}

}  // namespace game
