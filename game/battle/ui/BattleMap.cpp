/*
 * Slides the battle background: on waking the map collects the layers below it, and a scroll is
 * handed to each layer, which tweens the x offset of its own texture effect.
 */
#include "game/battle/ui/BattleMap.hpp"

#include "engine/async/TimeKind.hpp"
#include "engine/tween/Tween.hpp"

namespace game {

void BattleMapLayer::Awake() {
    m_OffsetComponent = GetGameObject()->GetOrAddComponent<TextureOffsetEffect>();
    m_OffsetComponent->offset.x = 0;
}

void BattleMapLayer::Scroll(float duration, bool ignoreTimescale) {
    TextureOffsetEffect* effect = m_OffsetComponent.Get();
    if (!effect) return;
    // The end is fixed at the call and not wrapped: from 0.8 with a delta of 0.4 the offset runs
    // to 1.2.
    auto tween = engine::Tweens::To([effect] { return effect->offset.x; }, [effect](float x) { effect->offset.x = x; },
                                    effect->offset.x + m_ScrollDelta, duration);
    tween.SetTarget(effect).SetEase(engine::Ease::Linear);
    if (ignoreTimescale) tween.SetClock(engine::TimeKind::Unscaled);
}

void BattleMap::Awake() {
    m_MapLayers.clear();
    for (BattleMapLayer* layer : GetGameObject()->GetComponentsInChildren<BattleMapLayer>(true))
        m_MapLayers.emplace_back(layer);
}

void BattleMap::Scroll(float duration, bool ignoreTimescale) {
    for (const auto& layer : m_MapLayers)
        if (layer) layer->Scroll(duration, ignoreTimescale);
}

}  // namespace game
