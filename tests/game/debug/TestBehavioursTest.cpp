// The test-scene components: the push socket's forced logout and the mixer's pitch values.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/media/Audio.hpp"
#include "engine/screen/Display.hpp"
#include "game/app/LoadingPanel.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/debug/TestBehaviours.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/ScreenWorld.hpp"

namespace {

// Adds nothing to the screen world; the tests build their components on bare objects and need no
// shared members. The socket test feeds an encoded frame to the client and waits for the scene
// change, and the pitch test presses the buttons and reads the mixer back.
class TestBehavioursTest : public testsupport::ScreenWorldTest {};

TEST_F(TestBehavioursTest, AnOfflinePushEndsOnHomeWithItsReasonShown) {
    ASSERT_TRUE(Finish(game::UIManager::PreloadPanelAsync<game::MessageBox>()));
    // An empty scene is enough: the logout has to end on it, and its content is not looked at.
    engine::SceneManager::RegisterScene(game::SceneLoader::HOME, [](engine::Scene&) {});
    game::RegisterPanelContent<game::LoadingPanel>();
    engine::GameObject* object = engine::GameObject::Create("TestSocket");
    auto* socket = object->AddComponent<game::TestSocket>();
    // The component runs once before its client is used.
    Step();
    game::Proto::Offline offline;
    offline.reason = "账号在其他设备登录";
    // The same client encodes and receives the frame, so the message goes through the real frame
    // format without a connection.
    const auto frame = socket->client().EncodeFrame(offline);
    const std::vector<std::uint8_t> bytes(frame.begin(), frame.end());
    ASSERT_TRUE(socket->client().ReceiveFrame(bytes));
    ASSERT_TRUE(Until([] { return game::SceneLoader::currentSceneName() == "Home"; }, 10))
        << engine::Display::Picture();
    const std::string picture = engine::Display::Picture();
    // The quotes are part of the search, so the title has to appear as a whole text and not inside
    // a longer one.
    EXPECT_NE(picture.find("\"" + game::Tr(game::TestSocket::OFFLINE_TITLE) + "\""), std::string::npos) << picture;
    EXPECT_NE(picture.find("\"账号在其他设备登录\""), std::string::npos) << picture;
}

TEST_F(TestBehavioursTest, ThePitchButtonsSetFiveSixthsAndTwoThirdsAsSinglePrecisionValues) {
    auto* pitch = engine::GameObject::Create("TestAudioPitch")->AddComponent<game::TestAudioPitch>();
    struct Case {
        void (game::TestAudioPitch::*button)();
        float pitch;
        float rate;
    };
    // These literals round to the floats nearest 5/6 and 2/3, which lets the checks below compare
    // exactly.
    const float fiveSixths = 0.8333333f, twoThirds = 0.6666667f;
    // The mixer keeps its values from case to case: the 5/6 expected after X5 is what the earlier
    // buttons left, which the last part of the test confirms from a pitch of 1.
    for (const Case& c : {Case{&game::TestAudioPitch::X1, fiveSixths, 1.0f},
                          Case{&game::TestAudioPitch::X2, fiveSixths, fiveSixths},
                          Case{&game::TestAudioPitch::X5, fiveSixths, twoThirds}}) {
        (pitch->*c.button)();
        float value = 0;
        ASSERT_TRUE(engine::Audio::GetMixerFloat("Pitch", value));
        EXPECT_EQ(value, c.pitch);
        ASSERT_TRUE(engine::Audio::GetMixerFloat("PitchRate", value));
        EXPECT_EQ(value, c.rate);
    }
    engine::Audio::SetMixerFloat("Pitch", 1.0f);
    pitch->X5();  // "X5" leaves the pitch as it was
    float value = 0;
    ASSERT_TRUE(engine::Audio::GetMixerFloat("Pitch", value));
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
