/*
 * The base class decides when a pickup counts and hides it; each subclass supplies the effect,
 * which goes to the car's life or to the drive's static totals in DrivingGameManager.
 */
#include "game/driving/game/PickableItemBase.hpp"

#include <algorithm>

#include "engine/media/Audio.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/data/GameData.hpp"
#include "game/driving/game/Car.hpp"
#include "game/driving/game/DrivingGameManager.hpp"
#include "game/ui/ColorDefine.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

void PickableItemBase::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Player") || !IsActiveAndEnabled()) return;
    // Hidden before the effect runs: a further trigger entry then fails the IsActiveAndEnabled
    // test above, so one pickup cannot pay twice.
    GetGameObject()->SetActive(false);
    if (!audioName.empty()) engine::Audio::PlayOneShot(audioName, 1);
    OnPicked();
}

void PickableItemBase::FloatText(const std::string& text, engine::Color color) {
    if (!UIManager::Available()) return;
    if (FloatingText* f = FloatingText::Create(GetTransform(), color, FLOATING_HEIGHT)) f->Show(text);
}

namespace {
void AddLife(int life) {
    if (Car* car = DrivingGameManager::car()) car->SetLife(car->life().Value() + life);
}
}  // namespace

void SmallHeart::OnPicked() {
    AddLife(1);
    FloatText("HP +1", ColorDefine::HEAL_COLOR);
}

void BigHeart::OnPicked() {
    AddLife(5);
    FloatText("HP +5", ColorDefine::SKILL_COLOR);
}

int USTCItem::id() const { return GetGameObject()->SiblingIndex(); }

void USTCItem::Awake() {
    bool granted = false;
    if (GameData::current) {
        const std::vector<int>& stored = GameData::current->TA03Data.travelUSTCReceivedIds;
        granted = std::find(stored.begin(), stored.end(), id()) != stored.end();
    }
    // Without game data nothing counts as granted and the crystal shows.
    GetGameObject()->SetActive(!granted);
}

void USTCItem::OnPicked() {
    DrivingGameManager::detectPlanData.AddUSTC(1);
    // Queued apart from the stored ids that Awake reads, so picking alone does not mark the
    // crystal as granted.
    if (DrivingGameManager::gameMode == DrivingGameMode::Travel) DrivingGameManager::travelUSTCReceivedIds.push_back(id());
}

}  // namespace game
