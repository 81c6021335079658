/*
 * Drives the ad wrappers against a fake Android runtime and checks what they send to the SDK and
 * to the activity's layout. SetUp defines Java constructors and methods that append to one shared
 * call list, and the tests read their expectations from that list and from the log. SDK events are
 * played back by taking the listener out of a recorded constructor or load call and invoking it on
 * another thread. A FennocContext has to be in the scene before an ad is built, so SetUp adds one,
 * and a second, bare fixture covers the case without it.
 */
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/AndroidJava.hpp"
#include "engine/core/GameObject.hpp"
#include "game/net/sdk/Fennoc.hpp"
#include "tests/support/FakeSdks.hpp"
#include "tests/support/World.hpp"

namespace {

using namespace game::Fennoc;
using engine::AndroidJavaObject;
using engine::AndroidJavaProxy;
using engine::AndroidRuntime;
using engine::JavaArgs;
using engine::JavaValue;

const char* VIEW_CLASS = "android.view.View";

// For a constructor, what is "new " plus the class name. For a method it is the bare name, so the
// entry does not tell which class was called.
struct FennocCall {
    std::string what;
    JavaArgs args;
};

// The ad SDK and the activity's views: every constructor and call is recorded.
class FennocTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        phone.emplace();
        AndroidRuntime::SetStaticField("android.R$id", "content", 16908290);
        AndroidRuntime::DefineClass(VIEW_CLASS);
        AndroidRuntime::DefineMethod(testsupport::FakePhone::ACTIVITY_CLASS, "findViewById",
                                     [this](const AndroidJavaObject&, const JavaArgs& a) {
                                         // The id must be the value set for "content" above. The
                                         // lambda reads root when it is called, so root may be
                                         // assigned further down in SetUp.
                                         EXPECT_EQ(a.at(0), JavaValue(16908290));
                                         return JavaValue(root.Instance());
                                     });
        for (const char* c : {BANNER_CLASS, FULL_SCREEN_VIDEO_CLASS, INTERSTITIAL_CLASS, REWARD_VIDEO_CLASS,
                              SPLASH_CLASS, FRAME_LAYOUT_CLASS, FRAME_LAYOUT_PARAMS_CLASS})
            AndroidRuntime::DefineConstructor(c, Record(std::string("new ") + c));
        // Each name is defined on all six classes, whether or not the wrapper calls it there, so a
        // call on an unexpected class is recorded too.
        for (const char* m : {"loadAd", "show", "loadSplashAd", "addView", "removeView"})
            for (const char* c : {BANNER_CLASS, FULL_SCREEN_VIDEO_CLASS, INTERSTITIAL_CLASS, REWARD_VIDEO_CLASS,
                                  SPLASH_CLASS, FRAME_LAYOUT_CLASS})
                AndroidRuntime::DefineMethod(c, m, Record(m));
        // ready is read at call time, so a test changes the answer by setting the field and
        // defines nothing anew.
        for (const char* c : {FULL_SCREEN_VIDEO_CLASS, REWARD_VIDEO_CLASS})
            AndroidRuntime::DefineMethod(
                c, "isReady", [this](const AndroidJavaObject&, const JavaArgs&) { return JavaValue(ready); });
        root = AndroidRuntime::NewObject(FRAME_LAYOUT_CLASS);
        engine::GameObject::Create("FennocContext")->AddComponent<FennocContext>();
    }

    engine::JavaMethod Record(std::string what) {
        return [this, what](const AndroidJavaObject& self, const JavaArgs& a) {
            calls.push_back({what, a});
            // Marks the new object with the length of the list after its own entry: the first
            // recorded constructor gives 1.
            if (what.starts_with("new ")) self.Set("made", static_cast<int>(calls.size()));
            return JavaValue{};
        };
    }
    // A copy: later calls grow the list.
    std::optional<FennocCall> Find(const std::string& what) const {
        // The oldest match wins. Tests that need the newest call use calls.back() instead.
        for (const FennocCall& c : calls)
            if (c.what == what) return c;
        return std::nullopt;
    }
    // Dereferences the optional unchecked, so the call must be known to exist; an index past the
    // arguments throws.
    static std::shared_ptr<AndroidJavaProxy> Listener(const std::optional<FennocCall>& call, std::size_t index) {
        return engine::detail::FromJava<std::shared_ptr<AndroidJavaProxy>>(call->args.at(index));
    }
    static void FromSdkThread(const std::shared_ptr<AndroidJavaProxy>& listener, const std::string& method,
                              JavaArgs args) {
        // The join makes the listener finish before this returns. That keeps the by-reference
        // captures valid and lets the test read calls without a lock.
        std::thread([&] { listener->Invoke(method, args); }).join();
    }

    std::optional<testsupport::FakePhone> phone;
    AndroidJavaObject root;
    std::vector<FennocCall> calls;
    bool ready = false;
};

TEST_F(FennocTest, ABannerIsMadeOnTheUiThreadAndItsViewJoinsAndLeavesTheRootLayout) {
    FennocBanner banner("pos-b");
    const std::optional<FennocCall> made = Find(std::string("new ") + BANNER_CLASS);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->args.at(0), JavaValue(phone->activity.Instance()));
    EXPECT_EQ(made->args.at(1), JavaValue(std::string("pos-b")));
    EXPECT_EQ(phone->uiThreadRuns, 1);
    banner.loadBanner();
    EXPECT_EQ(calls.back().what, "loadAd");
    EXPECT_TRUE(log.Contains("loadBanner---"));

    // The listener follows the activity and the position id, hence index 2.
    auto listener = Listener(made, 2);
    AndroidJavaObject view = AndroidRuntime::NewObject(VIEW_CLASS);
    FromSdkThread(listener, "onBannerLoaded", {view.Instance()});
    const std::optional<FennocCall> params = Find(std::string("new ") + FRAME_LAYOUT_PARAMS_CLASS);
    ASSERT_TRUE(params);
    // -2 is Android's WRAP_CONTENT for width and height; 81 is the gravity BOTTOM (80) combined
    // with CENTER_HORIZONTAL (1).
    EXPECT_EQ(params->args, (JavaArgs{-2, -2, 81})) << "wrap content, bottom, centred";
    ASSERT_EQ(calls.back().what, "addView");
    EXPECT_EQ(calls.back().args.at(0), JavaValue(view.Instance()));
    // The close event carries no view, so the banner must have kept the one from onBannerLoaded to
    // remove it.
    FromSdkThread(listener, "onBannerClosed", {});
    ASSERT_EQ(calls.back().what, "removeView");
    EXPECT_EQ(calls.back().args.at(0), JavaValue(view.Instance()));
    FromSdkThread(listener, "onBannerFailed", {std::string("no fill")});
    for (const char* line : {"Banner loaded", "close Banner", "Banner onBannerLoadFailed:no fill"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(FennocTest, VideosShowOnlyWhenReady) {
    FennocFullScreenVideo video("pos-v");
    const std::optional<FennocCall> made = Find(std::string("new ") + FULL_SCREEN_VIDEO_CLASS);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->args.at(2), JavaValue(1));
    // ready is still false here, so show() must log the hint and leave the SDK's show uncalled.
    video.show();
    EXPECT_TRUE(log.Contains("请先初始化广告"));
    EXPECT_FALSE(Find("show"));
    ready = true;
    video.show();
    EXPECT_TRUE(Find("show"));
    // This constructor has an int at index 2, which moves the listener to index 3. The reward
    // video below has its listener at index 2.
    FromSdkThread(Listener(made, 3), "onVideoAdComplete", {true});
    FromSdkThread(Listener(made, 3), "onVideoAdFailed", {std::string("timeout")});
    // The bool is logged capitalised, and the failure line has a full-width colon, so both texts
    // must match exactly.
    EXPECT_TRUE(log.Contains("-onVideoAdComplete-:True"));
    EXPECT_TRUE(log.Contains("-onVideoAdFailed-：timeout"));

    auto own = std::make_shared<AndroidJavaProxy>("creator.Listener");
    FennocRewardVideo reward("pos-r", own);
    // Compares shared pointers, so the very same proxy must reach the SDK, not a wrapper around
    // it.
    EXPECT_EQ(Listener(Find(std::string("new ") + REWARD_VIDEO_CLASS), 2), own) << "the creator's listener";
    EXPECT_TRUE(reward.isReady());
    ready = false;
    EXPECT_FALSE(reward.isReady());
}

TEST_F(FennocTest, ASplashLoadsIntoItsOwnContainerWhichGoesWhenDismissed) {
    FennocSplash splash("pos-s");
    const std::optional<FennocCall> container = Find(std::string("new ") + FRAME_LAYOUT_CLASS);
    ASSERT_TRUE(container);
    // The test calls no load method: building the splash already starts the load.
    const std::optional<FennocCall> load = Find("loadSplashAd");
    ASSERT_TRUE(load);
    EXPECT_EQ(load->args.at(0), JavaValue(phone->activity.Instance()));
    EXPECT_EQ(load->args.at(2), JavaValue(std::string("pos-s")));
    // One container has to appear in three places: handed to loadSplashAd, added to the layout,
    // and removed on dismissal.
    const JavaValue box = load->args.at(1);
    ASSERT_EQ(Find("addView")->args.at(0), box);
    EXPECT_TRUE(log.Contains("splash load posId = pos-s"));
    FromSdkThread(Listener(load, 3), "onSplashDismissed", {});
    ASSERT_EQ(calls.back().what, "removeView");
    EXPECT_EQ(calls.back().args.at(0), box);
}

// Has no FennocContext, unlike the fixture above, so GetInstance() gives null and building an ad
// throws.
class FennocContextTest : public testsupport::WorldTest {};

TEST_F(FennocContextTest, AdsNeedAContextInTheScene) {
    EXPECT_EQ(FennocContext::GetInstance(), nullptr);
    EXPECT_THROW(FennocInterstitial("pos-i"), std::logic_error);
}

}  // namespace
