// The Apple sign-in component: starts the platform's sign-in and calls back once on the main thread,
// on success, cancellation and error alike. The platform supplies the sign-in; without one (every
// device but Apple's) the callback reports that it is not available.
#pragma once

#include <functional>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/GameObject.hpp"

namespace game {

enum class UserDetectionStatus { LikelyReal = 0, Unknown = 1, Unsupported = 2 };
BOOST_DESCRIBE_ENUM(UserDetectionStatus, LikelyReal, Unknown, Unsupported)

// The user record of a successful sign-in, sent to the backend as JSON in this key order.
struct AppleUserInfo {
    std::string userId;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string error;
    UserDetectionStatus userDetectionStatus = UserDetectionStatus::LikelyReal;
};
BOOST_DESCRIBE_STRUCT(AppleUserInfo, (), (userId, email, displayName, idToken, error, userDetectionStatus))

class SignInWithApple : public engine::Component {
public:
    // An empty error is a success with `userInfo`.
    struct CallbackArgs {
        AppleUserInfo userInfo;
        std::string error;
    };
    using Callback = std::function<void(const CallbackArgs& args)>;
    // The platform's sign-in; it calls back on the main thread.
    using Provider = std::function<void(Callback callback)>;

    void Login(Callback callback);

    static void SetProvider(Provider provider);
    static void Reset();

    static constexpr const char* NOT_AVAILABLE = "Sign in with Apple is not available on this device";

private:
    static Provider s_Provider;
};

}  // namespace game
