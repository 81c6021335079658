#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/AndroidJava.hpp"
#include "engine/content/Content.hpp"
#include "engine/content/RemoteCatalog.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/crypto/Base64.hpp"
#include "engine/crypto/Bytes.hpp"
#include "engine/crypto/Signature.hpp"
#include "engine/screen/Display.hpp"
#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/app/AndroidKeyboardFixer.hpp"
#include "game/app/GlobalObjectCreator.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/app/PreloadManager.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/app/StartupContent.hpp"
#include "game/battle/EffectFactory.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/engine/crypto/HexBytes.hpp"
#include "tests/support/HostActivity.hpp"
#include "tests/support/World.hpp"

namespace {

using game::SceneLoader;

// Stands in for the login panel, which "Home" opens first.
class AuthPanel : public game::UIPanelBase {};

// The start-up chain from process start to "Home", driven by the hand clock.
class StartupChainTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        game::RegisterStartupContent();
        const char* activity = "test.Activity";
        engine::AndroidRuntime::DefineClass(activity);
        engine::AndroidRuntime::DefineMethod(activity, "setSplashSkippable",
                                             [this](const engine::AndroidJavaObject&, const engine::JavaArgs& a) {
                                                 m_Skippable = std::get<bool>(a.at(0));
                                                 return engine::JavaValue{};
                                             });
        // The native splash ends a few frames after start-up.
        engine::AndroidRuntime::DefineMethod(activity, "isSplashEnded",
                                             [this](const engine::AndroidJavaObject&, const engine::JavaArgs&) {
                                                 return engine::JavaValue{++m_NativePolls > 3};
                                             });
        // The window whose brightness the application manager sets, on a UI thread that runs at once.
        testsupport::DefineUiThreadAndWindow(activity);
        engine::AndroidRuntime::DefineClass(engine::AndroidJavaClass::PLAYER_CLASS);
        engine::AndroidRuntime::SetCurrentActivity(engine::AndroidRuntime::NewObject(activity));
    }

    // Starts the game and records, frame by frame, what the update panel shows, until "Home" is in.
    bool RunToHome(double maxSeconds = 30) {
        game::StartGame();
        return RunUntil(
            [this] {
                Record();
                return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading();
            },
            maxSeconds);
    }

    void Record() {
        auto text = [](const char* path) -> std::string {
            engine::GameObject* go = engine::GameObject::FindGlobal(path);
            return go && go->ActiveInHierarchy() ? go->GetComponent<engine::Text>()->GetText() : std::string("-");
        };
        Push(m_Content, text("UpdateCanvas/UpdatePanel/ContentLabel"));
        Push(m_Speed, text("UpdateCanvas/UpdatePanel/SubContentLabel"));
        engine::GameObject* bar = engine::GameObject::FindGlobal("UpdateCanvas/UpdatePanel/Progressbar");
        if (bar && bar->ActiveInHierarchy()) m_BarShown = true;
    }
    static void Push(std::vector<std::string>& seen, const std::string& s) {
        if (s != "-" && (seen.empty() || seen.back() != s)) seen.push_back(s);
    }

    void ExpectHomeShown() {
        EXPECT_EQ(SceneLoader::currentSceneName(), "Home");
        EXPECT_NE(engine::Display::Picture().find("text Home/SceneName \"Home\""), std::string::npos)
            << engine::Display::Picture();
        EXPECT_TRUE(game::GlobalObjectCreator::isCreated());
        EXPECT_TRUE(game::PreloadManager::isPreloaded());
        EXPECT_EQ(game::EffectFactory::UIGrayscale, "UI-Grayscale");
        EXPECT_NE(engine::GameObject::FindGlobal("AudioManager"), nullptr) << "global objects survive the scene change";
        EXPECT_TRUE(m_Skippable);
        EXPECT_TRUE(game::UIManager::Available()) << "the UI root is a global object";
    }

    bool m_Skippable = false;
    int m_NativePolls = 0;
    std::vector<std::string> m_Content;
    std::vector<std::string> m_Speed;
    bool m_BarShown = false;
};

TEST_F(StartupChainTest, UpToDateGoesFromLoadingStraightToHome) {
    engine::RemoteCatalog::ScriptUpToDate();
    std::string cover;
    auto preloadListener = game::SceneLoader::onPreload.AddListener([&](const std::string&) {
        auto* panel = game::UIManager::FindPanel<game::LoadingPanel>();
        cover = panel && panel->IsShow() ? engine::text::Format("{0}", panel->GetCanvasGroup()->Alpha()) : "none";
    });
    ASSERT_TRUE(RunToHome());
    ExpectHomeShown();
    EXPECT_EQ(cover, "1") << "from Splash the loading panel covers the screen without a fade-in";
    EXPECT_FALSE(game::UIManager::IsPanelShow<game::LoadingPanel>()) << "uncovered once Home is in";
    EXPECT_EQ(m_Content, std::vector<std::string>{"加载中"});
    EXPECT_FALSE(m_BarShown);
    EXPECT_EQ(log.ErrorCount(), 0);
    // Two splash steps of 2 s and 3 s (the video's length), each with 0.5 s fades.
    EXPECT_GT(engine::Time::UnscaledTime(), 5.0);
    // The keyboard fixer came with the persistent objects and outlived the change to "Home".
    engine::GameObject* fixer = engine::GameObject::FindGlobal("AndroidKeyboardFixer");
    ASSERT_NE(fixer, nullptr);
    EXPECT_NE(fixer->GetComponent<game::AndroidKeyboardFixer>(), nullptr);
    EXPECT_EQ(fixer->GetScene(), engine::SceneManager::DontDestroyOnLoadScene());
}

TEST_F(StartupChainTest, HomeShowsTheLoginPanelThePreloadInstantiated) {
    engine::RemoteCatalog::ScriptUpToDate();
    game::RegisterPanelContent<AuthPanel>();
    game::StartGame();
    // The preload instantiates it hidden while "Splash" is still the scene.
    bool preloadedHidden = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (game::UIPanelBase* p : game::UIManager::PreloadedPanels())
                if (p->GetGameObject()->Name() == "AuthPanel" && !p->IsShow() &&
                    SceneLoader::currentSceneName() == SceneLoader::SPLASH)
                    preloadedHidden = true;
            return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading();
        },
        30));
    EXPECT_TRUE(preloadedHidden);
    ExpectHomeShown();
    RunFor(0.5);
    // The scene change kept it, and "Home" shows that same instance.
    ASSERT_EQ(engine::Content::InstanceCount("AuthPanel"), 1);
    game::UIPanelBase* login = game::UIManager::FindPanel("AuthPanel");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->IsShow());
}

TEST_F(StartupChainTest, OfflineDeviceSkipsTheCheckAndReachesHome) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    engine::RemoteCatalog::ScriptUpdate({{"bundle", 4096, {"key"}}}, 1024);
    ASSERT_TRUE(RunToHome());
    ExpectHomeShown();
    EXPECT_TRUE(log.Contains("网络异常"));
    EXPECT_FALSE(m_BarShown);
}

TEST_F(StartupChainTest, CatalogueTimeOutReachesHomeAfterFiveSeconds) {
    engine::RemoteCatalog::ScriptTimeOut();
    double checkStarted = 0;
    game::StartGame();
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::GameObject* panel = engine::GameObject::FindGlobal("UpdateCanvas/UpdatePanel");
            if (checkStarted == 0 && panel && panel->ActiveSelf()) checkStarted = engine::Time::UnscaledTime();
            return SceneLoader::currentSceneName() == SceneLoader::HOME && !SceneLoader::isLoading();
        },
        30));
    ExpectHomeShown();
    EXPECT_TRUE(log.Contains("timed out"));
    ASSERT_GT(checkStarted, 0);
    EXPECT_GE(engine::Time::UnscaledTime() - checkStarted, 5.0);
}

TEST_F(StartupChainTest, DownloadShowsSizeSpeedAndDoneThenHome) {
    // 3 MB at 1 MB a second.
    engine::RemoteCatalog::ScriptUpdate({{"bundle", 3 * 1024 * 1024, {"key"}}}, 1024 * 1024);
    ASSERT_TRUE(RunToHome());
    ExpectHomeShown();
    EXPECT_TRUE(m_BarShown);
    EXPECT_EQ(m_Content, (std::vector<std::string>{"加载中", "资源下载中（3MB）", "下载完成"}));
    // Empty until the first bytes arrive, then at once the first frame's bytes (1 MB/s over 1/60 s),
    // then about once a second a second's worth (61 frames of float time reach 1 s).
    EXPECT_EQ(m_Speed, (std::vector<std::string>{"", "下载速度：17.07KB/s", "下载速度：1.02MB/s"}));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(StartupChainTest, ZeroByteDownloadEntersWithoutDownloadTexts) {
    engine::RemoteCatalog::ScriptUpdate({{"bundle", 0, {"key"}}}, 1024);
    ASSERT_TRUE(RunToHome());
    ExpectHomeShown();
    EXPECT_EQ(m_Content, std::vector<std::string>{"加载中"});
    EXPECT_FALSE(m_BarShown);
}

// A patch in remote content, signed with the key `signer`; the client trusts `trusted`.
class HotFixTest : public StartupChainTest {
protected:
    struct RecordingLoader : game::IHotFixPatchLoader {
        std::string loaded;
        void Load(std::istream& patch) override { loaded.assign(std::istreambuf_iterator<char>(patch), {}); }
    };
    // RFC 8032 test 1's key pair.
    const std::vector<std::uint8_t> m_Secret =
        testsupport::FromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
    const std::string m_PublicKey = engine::crypto::Base64::Encode(
        testsupport::FromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"));
    std::string SignatureOf(const std::string& patch) const {
        return engine::crypto::Base64::Encode(engine::crypto::SignEd25519(m_Secret, engine::crypto::AsBytes(patch)));
    }
    void Install(const std::string& patch, const std::string& signatureBase64, const std::string& trustedKeyBase64) {
        engine::Content::RegisterText(game::PreloadManager::PATCH_ADDRESS, patch);
        if (!signatureBase64.empty())
            engine::Content::RegisterText(game::PreloadManager::SIGNATURE_ADDRESS, signatureBase64);
        std::filesystem::create_directories(DataPath() + "/HotFix");
        std::ofstream(DataPath() + "/HotFix/PublicKey.txt") << trustedKeyBase64 << "\n";
        engine::Resources::SetBaseFolder(DataPath());
        game::PreloadManager::SetPatchLoader(m_Loader);
    }
    std::shared_ptr<RecordingLoader> m_Loader = std::make_shared<RecordingLoader>();
};

TEST_F(HotFixTest, OnlyAPatchSignedWithTheTrustedKeyIsApplied) {
    const std::string patch = "patch-bytes";
    std::string good = SignatureOf(patch);
    std::string bad = SignatureOf("other bytes");
    struct Case {
        const char* name;
        std::string signature;
        std::string key;
        bool applied;
    };
    const Case cases[] = {
        {"valid", good, m_PublicKey, true},
        {"signature of other bytes", bad, m_PublicKey, false},
        {"unsigned", "", m_PublicKey, false},
        {"no trusted key", good, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_Loader->loaded.clear();
        Install(patch, c.signature, c.key);
        if (c.key.empty()) std::filesystem::remove(DataPath() + "/HotFix/PublicKey.txt");
        ASSERT_TRUE(RunToHome());
        ExpectHomeShown();
        EXPECT_TRUE(log.Contains("开始加载热修复补丁"));
        EXPECT_EQ(m_Loader->loaded, c.applied ? patch : "");
        EXPECT_EQ(log.Contains("热修复补丁加载完成"), c.applied);
        EXPECT_EQ(log.Contains("热修复补丁加载失败："), !c.applied);
    }
}

TEST_F(HotFixTest, VerifiedPatchWithoutALoaderIsNotApplied) {
    Install("patch-bytes", SignatureOf("patch-bytes"), m_PublicKey);
    game::PreloadManager::SetPatchLoader(nullptr);
    ASSERT_TRUE(RunToHome());
    ExpectHomeShown();
    EXPECT_TRUE(log.Contains("热修复补丁加载失败：no patch loader is registered"));
}

TEST_F(HotFixTest, SecondPreloadReturnsAtOnceAndNoPatchIsSilent) {
    ASSERT_TRUE(RunToHome());
    EXPECT_FALSE(log.Contains("热修复补丁"));
    engine::Content::RegisterText(game::PreloadManager::PATCH_ADDRESS, "late patch");
    auto again = game::PreloadManager::PreloadAsync();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(log.Contains("开始加载热修复补丁"));
}

}  // namespace
