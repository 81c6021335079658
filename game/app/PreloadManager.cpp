/*
 * Runs the start-up loads: first an optional hot-fix patch, then the auth panel and the battle
 * effects together. LoadHotFixPatchAsync looks up the patch and its signature as content, verifies
 * them and streams the text to the registered loader. A standard exception in that step is logged
 * and ends there, so the remaining loads go on without the patch. SetPatchLoader has to come
 * before PreloadAsync for a patch to be applied, and Reset drops the loader along with the done
 * flag.
 */
#include "game/app/PreloadManager.hpp"

#include <sstream>
#include <stdexcept>

#include "engine/async/Waits.hpp"
#include "engine/content/Content.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ResetRegistry.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Bytes.hpp"
#include "engine/crypto/Signature.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/ui/UIManager.hpp"

namespace game {

namespace {
const engine::ResetHook s_PreloadManagerReset{"PreloadManager", &PreloadManager::Reset};
}

bool PreloadManager::s_IsPreloaded = false;
std::shared_ptr<IHotFixPatchLoader> PreloadManager::s_PatchLoader;

namespace {

// The address is taken by value because a coroutine can outlive the caller's argument; a reference
// could dangle after the first suspension.
engine::Task<bool> ContentExistsAsync(std::string address) {
    auto locations = co_await engine::Content::LoadResourceLocationsAsync(address);
    co_return locations.Succeeded() && !locations.value.empty();
}

engine::Task<std::string> LoadTextAssetAsync(std::string address) {
    auto result = co_await engine::Content::LoadAssetAsync(address);
    if (!result.Succeeded()) throw std::runtime_error(result.error);
    const std::string* text = result.value->Data<std::string>();
    // The text belongs to the asset, so it is copied before the release. The null test waits until
    // after the release, so an asset of the wrong type is given back too.
    std::string copy = text ? *text : std::string();
    engine::Content::Release(result.value);
    if (!text) throw std::runtime_error("'" + address + "' is not a text asset");
    co_return copy;
}

std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    // For text made only of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole string is erased.
    text.erase(text.find_last_not_of(space) + 1);
    text.erase(0, text.find_first_not_of(space));
    return text;
}

std::vector<std::uint8_t> DecodeOrThrow(const std::string& base64, const char* what) {
    auto bytes = engine::crypto::Base64::Decode(Trimmed(base64));
    if (!bytes) throw std::runtime_error(std::string(what) + " is not Base64");
    return *bytes;
}

// Fails closed: no key, no signature or a signature that does not verify means no patch.
void VerifyPatch(const std::string& patch, const std::optional<std::string>& signatureText) {
    // The key is read from Resources, apart from the content lookup that supplies the patch and
    // its signature.
    std::optional<std::string> keyText = engine::Resources::LoadText(PreloadManager::PUBLIC_KEY_RESOURCE);
    if (!keyText) throw std::runtime_error("no public key for patches");
    if (!signatureText) throw std::runtime_error("the patch is not signed");
    auto key = DecodeOrThrow(*keyText, "the public key");
    auto signature = DecodeOrThrow(*signatureText, "the signature");
    if (!engine::crypto::VerifyEd25519(key, engine::crypto::AsBytes(patch), signature))
        throw std::runtime_error("the patch signature does not verify");
}

}  // namespace

engine::Task<void> PreloadManager::PreloadAsync() {
    if (s_IsPreloaded) co_return;
    // Awaited before the other tasks are created, so a patch has been handled by the time the
    // panel and the effects begin to load.
    co_await LoadHotFixPatchAsync();
    std::vector<engine::Task<void>> loads;
    // The lambda captures nothing, so its coroutine does not depend on the temporary closure,
    // which is gone when this statement ends.
    loads.push_back([]() -> engine::Task<void> { co_await UIManager::PreloadPanelAsync(AUTH_PANEL, false); }());
    loads.push_back(EffectFactory::PreloadAsync());
    co_await engine::WhenAll(std::move(loads));
    // Reached only when WhenAll returns normally; an exception from it leaves the flag false, and
    // a later call tries again.
    s_IsPreloaded = true;
}

engine::Task<void> PreloadManager::LoadHotFixPatchAsync() {
    try {
        // Having no patch is an ordinary outcome and returns without a log line.
        if (!co_await ContentExistsAsync(PATCH_ADDRESS)) co_return;
        std::string patch = co_await LoadTextAssetAsync(PATCH_ADDRESS);
        engine::Log::Info("开始加载热修复补丁");
        std::optional<std::string> signature;
        // A missing signature is not an error yet: the optional stays empty and VerifyPatch
        // refuses the patch with its own message.
        if (co_await ContentExistsAsync(SIGNATURE_ADDRESS)) signature = co_await LoadTextAssetAsync(SIGNATURE_ADDRESS);
        // Has to stay ahead of Load, so the loader receives only text whose signature verified;
        // the stream below is built from the same string that was checked.
        VerifyPatch(patch, signature);
        if (!s_PatchLoader) throw std::runtime_error("no patch loader is registered");
        std::istringstream stream(patch);
        s_PatchLoader->Load(stream);
        engine::Log::Info("热修复补丁加载完成");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("热修复补丁加载失败：") + e.what());
    }
}

void PreloadManager::SetPatchLoader(std::shared_ptr<IHotFixPatchLoader> loader) { s_PatchLoader = std::move(loader); }

void PreloadManager::Reset() {
    s_IsPreloaded = false;
    s_PatchLoader.reset();
}

}  // namespace game
