#include "game/ui/SpriteCache.hpp"

#include "game/ui/StandInSprites.hpp"

namespace game {

namespace {
// The sprite at `address`, the tables' stand-ins registered first where the content has none.
engine::Task<const Sprite*> LoadOrStandInAsync(const std::string& address) {
    if (!engine::Content::Has(address)) StandInSprites::EnsureTableSprites();
    co_return co_await SpriteCache::main().LoadAsync(address);
}

engine::Task<void> LoadSpriteAsync(engine::Image* image, std::string spriteName, std::string fallback,
                                   bool useNativeSize) {
    // The raw image pointer is used again after the loads below, so the task is bound to the image
    // before it waits for any of them.
    co_await engine::BindTo(image);
    if (spriteName.empty()) {
        // With neither a name nor a fallback the image is left as it is, neither hidden nor
        // cleared.
        if (fallback.empty()) co_return;
        spriteName = std::move(fallback);
        // A moved-from string has an unspecified value. Clearing it keeps the second load below
        // from running on leftovers.
        fallback.clear();
    }
    // Hidden while loading; afterwards it takes touches again whatever the load gave, so the control
    // it belongs to stays pressable.
    image->SetEnabled(false);
    const Sprite* sprite = co_await LoadOrStandInAsync(spriteName);
    if (!sprite && !fallback.empty()) sprite = co_await LoadOrStandInAsync(fallback);
    image->SetEnabled(true);
    if (!sprite) {
        image->SetSprite({});
        co_return;
    }
    image->SetSprite(sprite->name, sprite->size);
    if (useNativeSize) image->SetNativeSize();
}

// Unlike the image version, this one has no fallback and leaves the old sprite showing until the
// load ends.
engine::Task<void> LoadSpriteAsync(engine::SpriteRenderer* spriteRenderer, std::string spriteName) {
    co_await engine::BindTo(spriteRenderer);
    const Sprite* sprite = co_await LoadOrStandInAsync(spriteName);
    spriteRenderer->SetSprite(sprite ? sprite->name : std::string());
}
}  // namespace

SpriteCache& SpriteCache::main() {
    static SpriteCache s_Main;
    return s_Main;
}

void SpriteCache::Register(const std::string& address, engine::Vector2 size, std::vector<std::string> labels) {
    engine::Content::RegisterData(
        address,
        [address, size] {
            // Works on copies of the address and size, so it does not depend on the caller's
            // strings. The address doubles as the sprite's name.
            return std::any(Sprite{address, size});
        },
        std::move(labels));
}

void AsyncLoadExtensions::LoadSprite(engine::Image* image, std::string spriteName, std::string fallback,
                                     bool useNativeSize) {
    if (!image) return;
    LoadSpriteAsync(image, std::move(spriteName), std::move(fallback), useNativeSize).Forget();
}

void AsyncLoadExtensions::LoadSprite(engine::SpriteRenderer* spriteRenderer, std::string spriteName) {
    if (!spriteRenderer) return;
    LoadSpriteAsync(spriteRenderer, std::move(spriteName)).Forget();
}

}  // namespace game
