#include "game/net/sdk/SignInWithApple.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/ResetRegistry.hpp"

namespace game {

namespace {
const engine::ResetHook s_SignInWithAppleReset{"SignInWithApple", &SignInWithApple::Reset};
}

SignInWithApple::Provider SignInWithApple::s_Provider;

void SignInWithApple::Login(Callback callback) {
    if (s_Provider) {
        s_Provider(std::move(callback));
        return;
    }
    // Like the platform's answer, it never arrives inside the call that asked.
    engine::Engine::Post([callback = std::move(callback)] { callback(CallbackArgs{{}, NOT_AVAILABLE}); });
}

void SignInWithApple::SetProvider(Provider provider) { s_Provider = std::move(provider); }

void SignInWithApple::Reset() { s_Provider = nullptr; }

}  // namespace game
