// What "Home" needs first, loaded once per run: the signed hot-fix patch, then the login panel and
// the effect materials together.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "engine/async/Task.hpp"

namespace game {

// Takes a verified hot-fix patch. The client has no method patching of its own, so none is
// registered by default and a verified patch then fails to load.
class IHotFixPatchLoader {
public:
    virtual ~IHotFixPatchLoader() = default;
    // Throws to report a patch it cannot apply.
    virtual void Load(std::istream& patch) = 0;
};

class PreloadManager {
public:
    // Does its work once per run; later calls return at once.
    static engine::Task<void> PreloadAsync();
    // Loads, verifies and applies the hot-fix patch when there is one; failures are logged, never thrown.
    static engine::Task<void> LoadHotFixPatchAsync();
    static bool isPreloaded() { return s_IsPreloaded; }
    static void SetPatchLoader(std::shared_ptr<IHotFixPatchLoader> loader);
    static void Reset();

    // Remote content: the patch as a text asset and the Base64 Ed25519 signature over its bytes.
    static constexpr const char* PATCH_ADDRESS = "HotFix/Patch";
    static constexpr const char* SIGNATURE_ADDRESS = "HotFix/Patch.sig";
    // The login panel "Home" opens first, instantiated hidden.
    static constexpr const char* AUTH_PANEL = "AuthPanel";
    // Packaged resource: the Base64 Ed25519 public key that patches must be signed with.
    static constexpr const char* PUBLIC_KEY_RESOURCE = "HotFix/PublicKey";

private:
    static bool s_IsPreloaded;
    static std::shared_ptr<IHotFixPatchLoader> s_PatchLoader;
};

}  // namespace game
