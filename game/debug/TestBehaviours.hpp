// Components of the developers' test scenes: each exercises one piece of the client, its buttons
// as methods. No shipped screen uses them.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/driving/game/DrivingGameManager.hpp"

namespace engine {
class SkeletonGraphic;
}

namespace game {

class ProtobufWebSocketClient;

// A message's trip through the push channel: connect, send a chat line, time the answer.
class TestSocket : public engine::Component {
public:
    TestSocket();
    ~TestSocket() override;

    std::string url;
    ProtobufWebSocketClient& client() { return *m_Client; }

    void Connect();
    void Disconnect();
    void Send();

    static constexpr const char* OFFLINE_TITLE = "强制下线";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ProtobufWebSocketClient> m_Client;
    std::chrono::steady_clock::time_point m_Sent{};
    bool m_Timing = false;
    std::vector<engine::Subscription> m_Subscriptions;
};

// Member figures: the "Replace" dress and the idle animation.
class TestSkeleton : public engine::Component {
public:
    // The regions "Replace" dresses, by slot.
    static const std::array<std::pair<CharacterSlotType, const char*>, 7>& ReplaceDress();

    engine::Ref<engine::SkeletonGraphic> figure;

    void Replace();
    void Idle();
};

// Audio pitch through the mixer's exposed parameters.
class TestAudioPitch : public engine::Component {
public:
    static constexpr float FIVE_SIXTHS = 5.0f / 6.0f;
    static constexpr float TWO_THIRDS = 2.0f / 3.0f;

    void X1();
    void X2();
    void X5();
};

// Starts the driving game in its mode when it first runs.
class TestDrive : public engine::Component {
public:
    DrivingGameMode gameMode = DrivingGameMode::SpeciaEvent;

protected:
    void Start() override;
};

}  // namespace game
