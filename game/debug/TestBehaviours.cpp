/*
 * Exercises separate parts of the client by hand: a push socket, skeleton animation, sprite
 * loading, floating texts, mixer pitch and the start of a drive. The components do not call one
 * another. The message, tween and timer callbacks reach their component through an engine::Ref and
 * test it before use. TestSocket needs Awake before its events are heard, and TestAssetLoading
 * needs Start before its load methods have images to work on.
 */
#include "game/debug/TestBehaviours.hpp"

#include "engine/anim/Skeleton.hpp"
#include "engine/core/Log.hpp"
#include "engine/media/Audio.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/app/SceneLoader.hpp"
#include "game/battle/view/FloatingText.hpp"
#include "game/battle/view/GhostTrailEffect.hpp"
#include "game/net/push/ProtoMessages.hpp"
#include "game/net/push/ProtobufWebSocketClient.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/MeshGraphic.hpp"
#include "game/ui/MessageBox.hpp"
#include "game/ui/SkeletonPointExtensions.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

namespace {
constexpr const char* TEST_SOCKET_NAME = "测试员";

std::string TestSocketJsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A quote or backslash inside the text gets a backslash in front, so a"b becomes "a\"b"
        // and the inner quote does not end the string early.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The message as compact JSON text for the log.
std::string TestSocketDebugMessage(const IMessage& message) {
    if (const auto* offline = dynamic_cast<const Proto::Offline*>(&message))
        return "{\"reason\":" + TestSocketJsonText(offline->reason) + "}";
    if (const auto* chat = dynamic_cast<const Proto::ChatMsg*>(&message))
        return "{\"user\":{\"uid\":" + TestSocketJsonText(chat->user.uid) + ",\"username\":" +
               TestSocketJsonText(chat->user.username) + "},\"msg\":" + TestSocketJsonText(chat->msg) +
               ",\"channel\":" + std::to_string(static_cast<int>(chat->channel)) + "}";
    // Messages other than the two above are reduced to their registered type name, or to {} when
    // no type is found for the id.
    const auto* type = ProtobufWebSocketClient::GetMessageType(ProtobufWebSocketClient::GetMessageID(typeid(message)));
    return type ? "{\"type\":" + TestSocketJsonText(std::string(type->name)) + "}" : "{}";
}
}  // namespace

// ---- socket

TestSocket::TestSocket() : m_Client(std::make_unique<ProtobufWebSocketClient>()) {}
// Defined here, where ProtobufWebSocketClient is a complete type: the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TestSocket::~TestSocket() = default;

void TestSocket::Awake() {
    m_Subscriptions.push_back(m_Client->OnConnected.AddListener([] { engine::Log::Error("OnConnected"); }));
    m_Subscriptions.push_back(m_Client->OnClosed.AddListener([](CloseReason reason) {
        engine::Log::Error("OnClosed:" + std::to_string(static_cast<int>(reason)));
    }));
    // The listener holds a Ref instead of a bare `this`, so a message that comes after the
    // component has gone is dropped by the test below.
    engine::Ref<TestSocket> self(this);
    m_Subscriptions.push_back(m_Client->OnProtobufMessageReceived.AddListener([self](std::shared_ptr<IMessage> message) {
        if (!self || !message) return;
        // Only the first message after Send is timed, whatever its type. The flag is cleared just
        // below, so later messages log 0 ms until the next Send.
        const auto elapsed = self->m_Timing ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - self->m_Sent)
                                                  .count()
                                            : 0;
        self->m_Timing = false;
        engine::Log::Error("消息延迟：" + std::to_string(elapsed) + "ms，消息内容：" + TestSocketDebugMessage(*message));
        // An Offline message ends the session: its reason is shown, the socket is closed and the
        // "Home" scene is loaded.
        if (const auto* offline = dynamic_cast<const Proto::Offline*>(message.get())) {
            MessageBox::Show(Tr(OFFLINE_TITLE), offline->reason, {}, {}, MessageBoxType::Hint);
            self->m_Client->Close();
            SceneLoader::LoadScene("Home", {}, true);
        }
    }));
}

void TestSocket::OnDestroy() {
    // The listeners go before the socket closes, so the closing itself no longer runs them.
    m_Subscriptions.clear();
    m_Client->Close();
}

void TestSocket::Connect() {
    engine::Ref<TestSocket> self(this);
    // The lambda captures nothing and takes the socket and address as parameters. Parameters are
    // copied into the coroutine's frame, while captures would be gone with the lambda once Connect
    // returns.
    auto connect = [](engine::Ref<TestSocket> socket, std::string address) -> engine::Task<void> {
        auto attempt = socket->m_Client->ConnectAsync(address);
        auto [ok, message] = co_await attempt;
        if (!ok) engine::Log::Error(message);
    };
    connect(self, url).Forget();
}

void TestSocket::Disconnect() { m_Client->Close(); }

void TestSocket::Send() {
    Proto::ChatMsg message;
    message.channel = Proto::ChatChannel::Global;
    message.msg = "你好鸭";
    message.user.uid = "Test";
    message.user.username = TEST_SOCKET_NAME;
    m_Client->Send(message);
    // The clock starts when the Send call has returned, so time spent inside that call is not part
    // of the logged delay.
    m_Sent = std::chrono::steady_clock::now();
    m_Timing = true;
}

// ---- skeleton

const std::array<std::pair<CharacterSlotType, const char*>, 7>& TestSkeleton::ReplaceDress() {
    static const std::array<std::pair<CharacterSlotType, const char*>, 7> dress = {{
        {CharacterSlotType::Head, "医疗兵Head01F"},
        {CharacterSlotType::Face, "Face02F"},
        {CharacterSlotType::Body, "医疗兵Body01F"},
        {CharacterSlotType::LeftLeg, "医疗兵LeftLeg01F"},
        {CharacterSlotType::RightLeg, "医疗兵RightLeg01F"},
        {CharacterSlotType::LeftHand, "医疗器01"},
        {CharacterSlotType::RightHand, "药剂箱01"},
    }};
    return dress;
}

void TestSkeleton::Replace() {
    if (!figure) return;
    for (const auto& [slot, region] : ReplaceDress())
        CharacterFactory::ReplaceAttachment(figure->GetSkeleton(), slot, region);
}

void TestSkeleton::Start() { LookUp(); }

void TestSkeleton::OnDestroy() {
    // Gives up both the running aim tween and the delayed clearing of track 1, so neither is left
    // pending for a destroyed component.
    m_AimTween.Kill();
    m_ClearAim = {};
}

bool TestSkeleton::LookUp() {
    // After one success the result is final, even if the bone or slot was not found and its
    // pointer stayed null. A call without a skeleton records nothing, so the next call tries
    // again.
    if (m_LookedUp) return true;
    engine::Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
    if (!skeleton) return false;
    m_LookedUp = true;
    m_PrimaryBone = skeleton->FindBone(PRIMARY_BONE);
    m_PointSlot = skeleton->FindSlot(POINT_NAME);
    std::shared_ptr<engine::Attachment> point = skeleton->GetAttachment(POINT_NAME, POINT_NAME);
    // An attachment of another type under this name is treated as absent, because the position
    // method needs a point.
    m_PointAttachment = point && point->type == engine::AttachmentType::Point ? point : nullptr;
    return true;
}

void TestSkeleton::GenerateAvatar() {
    if (!figure || !meshGraphic) return;
    meshGraphic->Render(GhostTrailEffectSkeleton::PoseMesh(*figure), figure->GetGameObject()->Name(), false);
}

void TestSkeleton::Shoot() {
    engine::AnimationState* state = figure ? figure->GetAnimationState() : nullptr;
    if (!state) return;
    const engine::SkeletonData& data = *figure->skeletonData();
    // All three animations are checked before anything changes, so a figure that lacks one keeps
    // its present animation instead of stopping halfway through the strip.
    for (const char* animation : {"Aim", "Shoot", "Idle"})
        if (!data.FindAnimation(animation)) {
            engine::Log::Error(std::string("TestSkeleton: no animation ") + animation);
            return;
        }
    // A second press may come while the first strip still runs; its tween would fight the new one,
    // and its delayed clear would wipe the new aim from track 1.
    m_AimTween.Kill();
    m_ClearAim = {};
    m_TrackEntry = state->SetAnimation(1, "Aim", false);
    // At time scale 0 the entry does not advance by itself. The tween sets its time instead,
    // running backwards from 0.5 to 0.1 within 0.2 seconds.
    m_TrackEntry->SetTimeScale(0);
    m_TrackEntry->SetTrackTime(AIM_FROM);
    engine::Ref<TestSkeleton> self(this);
    // The tween outlives this call, so the value that its getter and setter share lives on the
    // heap and not in a local variable.
    auto aimTime = std::make_shared<float>(AIM_FROM);
    m_AimTween = engine::Tweens::To([aimTime] { return *aimTime; },
                                    [self, aimTime](float time) {
                                        *aimTime = time;
                                        if (self && self->m_TrackEntry) self->m_TrackEntry->SetTrackTime(time);
                                    },
                                    AIM_TO, AIM_SECONDS)
                     .SetTarget(this)
                     .OnComplete([self] {
                         if (!self || !self->figure || !self->figure->GetAnimationState()) return;
                         engine::AnimationState* animation = self->figure->GetAnimationState();
                         // Shoot plays on track 0 with Idle queued behind it; its duration is also
                         // the delay after which the aim on track 1 is cleared.
                         const float end = animation->SetAnimation(0, "Shoot", false)->AnimationDuration();
                         animation->AddAnimation(0, "Idle", true, 0);
                         // The engine's tracks do not mix: the aim track is cleared at once.
                         self->m_ClearAim = CommonUtils::DelaySecondDoAction(end, [self] {
                             if (self && self->figure && self->figure->GetAnimationState())
                                 self->figure->GetAnimationState()->ClearTrack(1);
                         });
                     });
}

void TestSkeleton::Idle() {
    if (figure && figure->GetAnimationState()) figure->GetAnimationState()->SetAnimation(0, "Idle", true);
}

void TestSkeleton::GetWorldPositionGraphic() {
    // The lookup is tried again here because the figure may have had no skeleton yet when Start
    // ran.
    if (!LookUp() || !m_PointAttachment || !m_PointSlot || !followObject) return;
    followObject->SetPosition(SkeletonPointExtensions::GetWorldPositionGraphic(*m_PointAttachment, *m_PointSlot,
                                                                               figure->GetTransform(), PIXELS_PER_UNIT));
}

// ---- sprites

void TestAssetLoading::Start() {
    // Cleared first, so without a root the list is empty and both load methods do nothing.
    m_Images.clear();
    if (!root) return;
    for (engine::Image* image : root->GetGameObject()->GetComponentsInChildren<engine::Image>(true))
        m_Images.emplace_back(image);
}

void TestAssetLoading::LoadSingle() {
    // The reference itself is tested too, as the image may have been destroyed since it was
    // collected.
    if (m_Images.empty() || !m_Images.front()) return;
    AsyncLoadExtensions::LoadSprite(m_Images.front().Get(), SPRITE_NAME);
}

void TestAssetLoading::LoadAll() {
    for (const auto& image : m_Images)
        if (image) AsyncLoadExtensions::LoadSprite(image.Get(), SPRITE_NAME);
}

// The release goes to the shared cache and leaves m_Images alone, so the load methods can be
// called again afterwards.
void TestAssetLoading::Release() { SpriteCache::main().Release(); }

// ---- floating texts

void TestFloatingText::Create() {
    if (!target) return;
    if (FloatingText* text = FloatingText::Create(target.Get(), RED, HEIGHT)) text->Show(TEXT);
}

void TestFloatingText::CreateWithRandomDirection() {
    if (!target) return;
    // Passing the component's own generator makes successive calls continue one random sequence
    // instead of starting a new one.
    if (FloatingText* text = FloatingText::CreateWithRandomDirection(target.Get(), GREEN, HEIGHT, random))
        text->Show(TEXT);
}

// ---- audio

void TestAudioPitch::X1() {
    engine::Audio::SetMixerFloat("Pitch", FIVE_SIXTHS);
    engine::Audio::SetMixerFloat("PitchRate", 1.0f);
}

void TestAudioPitch::X2() {
    engine::Audio::SetMixerFloat("Pitch", FIVE_SIXTHS);
    engine::Audio::SetMixerFloat("PitchRate", FIVE_SIXTHS);
}

// Changes the rate only; "Pitch" keeps the value set last, for example 5/6 after X1 or X2.
void TestAudioPitch::X5() { engine::Audio::SetMixerFloat("PitchRate", TWO_THIRDS); }

// ---- drive

void TestDrive::Start() { DrivingGameManager::StartGame(gameMode); }

}  // namespace game
