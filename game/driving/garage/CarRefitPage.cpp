#include "game/driving/garage/CarRefitPage.hpp"

#include <any>
#include <string>

#include "engine/anim/Skeleton.hpp"
#include "engine/content/Content.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/garage/CoreRDPanel.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/AssetCache.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/RarityItem.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

int CarRefitPage::currentSelectedCarId = 0;

struct GarageRefitParams {
    std::string command = "garage";
    std::string operation = "refit";
    std::string action;
};
BOOST_DESCRIBE_STRUCT(GarageRefitParams, (), (command, operation, action))

namespace {

using SkeletonPtr = std::shared_ptr<const engine::SkeletonData>;
using CarAssetCache = AssetCache<std::string, SkeletonPtr>;

std::unique_ptr<CarAssetCache>& CarAssets() {
    static std::unique_ptr<CarAssetCache> cache;
    if (!cache) cache = std::make_unique<CarAssetCache>();
    return cache;
}

const engine::ResetHook s_Reset{"CarRefitPage", [] {
    CarRefitPage::currentSelectedCarId = 0;
    CarAssets().reset();
}};

engine::Text* TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

// A car's skeleton: a body on its root and the animation it idles with.
SkeletonPtr MakeCarSkeleton() {
    auto data = std::make_shared<engine::SkeletonData>();
    const int root = data->AddBone("root", -1, 0, 0);
    data->AddSlot("body", root);
    data->AddAnimation("animation", 1.0f);
    return data;
}

}  // namespace

const ConfigList<CarConfig>& CarRefitPage::carConfigs() { return ConfigLoader::Shared<CarConfig>(); }

std::shared_ptr<CarConfig> CarRefitPage::FindCarConfig(int carId) {
    const ConfigList<CarConfig>& rows = carConfigs();
    if (auto row = FirstRow(rows, [carId](const CarConfig& c) { return c.id == carId; })) return row;
    return rows.empty() ? nullptr : rows.front();
}

engine::Task<SkeletonPtr> CarRefitPage::LoadCarAsset(int carId) {
    std::shared_ptr<CarConfig> car = FindCarConfig(carId);
    if (!car) co_return nullptr;
    auto load = CarAssets()->LoadAsync(car->name);
    const SkeletonPtr* loaded = co_await load;
    co_return loaded ? *loaded : nullptr;
}

int CarRefitPage::GetAdditionValue(CarAddition addition) {
    if (!GameData::current) return 0;
    int total = 0;
    for (int carId : GameData::current->garageData.refitData.collection) {
        std::shared_ptr<CarConfig> car = FindCarConfig(carId);
        if (car && car->addition == addition) total += car->additionParam;
    }
    return total;
}

bool CarRefitPage::CheckRedDot() {
    if (GameData::current && GameData::current->garageData.refitData.isNewFeature) return true;
    return CoreRDPanel::CheckRedDot();
}

void CarRefitPage::OnInit() {
    engine::GameObject* root = GetGameObject();
    m_NameLabel = TextAt(root, "NameLabel");
    m_SkillLabel = TextAt(root, "SkillLabel");
    m_AdditionLabel = TextAt(root, "AdditionLabel");
}

void CarRefitPage::OnShow() {
    if (GameData::current && GameData::current->garageData.refitData.isNewFeature) UseFeatureAsync().Forget();
}

void CarRefitPage::OnRefresh() {
    if (!GameData::current) return;
    const int id = GameData::current->garageData.refitData.id;
    currentSelectedCarId = id;
    std::shared_ptr<CarConfig> car = FindCarConfig(id);
    if (!car) return;
    if (m_NameLabel) {
        m_NameLabel->SetText(StringExtensions::Translate(car->name));
        m_NameLabel->SetColor(RarityItem::GetRarityColor(car->rarity));
    }
    if (m_SkillLabel) m_SkillLabel->SetText(car->GetSkillDescription());
    if (m_AdditionLabel) m_AdditionLabel->SetText(car->GetAdditionDescription());
}

engine::Task<void> CarRefitPage::UseFeatureAsync() {
    GarageRefitParams params;
    params.action = "useFeature";
    auto call = TcbUtil::CallFunctionAsync<std::string>("data", params, true, true);
    JsonResponse<std::string> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Show(response.msg.value_or(""), HintLevel::Error);
        co_return;
    }
    if (GameData::current) GameData::current->garageData.refitData.isNewFeature = false;
}

void RegisterCarAssetContent() {
    for (const auto& car : CarRefitPage::carConfigs())
        if (!engine::Content::Has(car->name))
            engine::Content::RegisterData(car->name, [] { return std::any(MakeCarSkeleton()); });
}

}  // namespace game
