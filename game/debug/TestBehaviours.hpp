// Components of the developers' test scenes: each exercises one piece of the client, its buttons
// as methods. No shipped screen uses them.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/reactive/Reactive.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Tween.hpp"
#include "game/battle/CharacterFactory.hpp"
#include "game/driving/game/DrivingGameManager.hpp"

namespace engine {
struct Attachment;
class Bone;
class Image;
class SkeletonGraphic;
class Slot;
class TrackEntry;
class Transform;
}  // namespace engine

namespace game {

class MeshGraphic;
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

// Member figures: dress, avatar copy, the aim-and-shoot strip, idle and the shoot point's position.
class TestSkeleton : public engine::Component {
public:
    static constexpr const char* PRIMARY_BONE = "Primary";
    static constexpr const char* POINT_NAME = "ShootPoint";
    static constexpr float AIM_FROM = 0.5f;
    static constexpr float AIM_TO = 0.1f;
    static constexpr float AIM_SECONDS = 0.2f;
    static constexpr float PIXELS_PER_UNIT = 100;

    // The regions "Replace" dresses, by slot.
    static const std::array<std::pair<CharacterSlotType, const char*>, 7>& ReplaceDress();

    engine::Ref<engine::SkeletonGraphic> figure;
    engine::Ref<MeshGraphic> meshGraphic;
    engine::Ref<engine::Transform> followObject;

    engine::Bone* primaryBone() const { return m_PrimaryBone; }
    engine::Slot* pointSlot() const { return m_PointSlot; }
    const std::shared_ptr<engine::Attachment>& pointAttachment() const { return m_PointAttachment; }
    // The last aim entry "Shoot" played on track 1.
    const std::shared_ptr<engine::TrackEntry>& trackEntry() const { return m_TrackEntry; }

    // The buttons, top to bottom.
    void Replace();
    void GenerateAvatar();
    void Aim() {}
    void Shoot();
    void Idle();
    void GetWorldPositionGraphic();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Looks up the bone, slot and point once the figure has its skeleton.
    bool LookUp();

    bool m_LookedUp = false;
    engine::Bone* m_PrimaryBone = nullptr;
    engine::Slot* m_PointSlot = nullptr;
    std::shared_ptr<engine::Attachment> m_PointAttachment;
    std::shared_ptr<engine::TrackEntry> m_TrackEntry;
    engine::Tween m_AimTween;
    engine::Disposable m_ClearAim;
};

// Sprite loading and release: every image under `root` is collected when it first runs.
class TestAssetLoading : public engine::Component {
public:
    static constexpr const char* SPRITE_NAME = "Icon_Tool_01";

    engine::Ref<engine::Transform> root;
    const std::vector<engine::Ref<engine::Image>>& images() const { return m_Images; }

    void LoadSingle();
    void LoadAll();
    void Release();

protected:
    void Start() override;

private:
    std::vector<engine::Ref<engine::Image>> m_Images;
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

// Floating battle texts above `target`.
class TestFloatingText : public engine::Component {
public:
    static constexpr const char* TEXT = "Test";
    static constexpr float HEIGHT = 80;
    static constexpr engine::Color RED{1, 0, 0, 1};
    static constexpr engine::Color GREEN{0, 1, 0, 1};

    engine::Ref<engine::Transform> target;
    // The sideways drift of "CreateWithRandomDirection".
    std::mt19937_64 random{std::random_device{}()};

    void Create();
    void CreateWithRandomDirection();
};

// Starts the driving game in its mode when it first runs.
class TestDrive : public engine::Component {
public:
    DrivingGameMode gameMode = DrivingGameMode::SpeciaEvent;

protected:
    void Start() override;
};

}  // namespace game
