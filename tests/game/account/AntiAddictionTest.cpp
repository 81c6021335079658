#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/LocalBackend.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/content/Content.hpp"
#include "engine/text/Time.hpp"
#include "game/account/AntiAddictionManager.hpp"
#include "game/account/AntiAddictionPanel.hpp"
#include "game/app/StartupContent.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"
#include "game/ui/UIManager.hpp"
#include "tests/support/Await.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::text::DateTime;
using game::AntiAddictionManager;
using game::PlayableResult;
using game::TcbUtil;

const char* AA_ACCOUNT_ENV = "account-local";
const char* ADULT_ID = "440300199003071234";  // born 1990
const char* MINOR_ID = "110105201201010015";  // born 2012

// The instant of a wall-clock time at UTC+8.
std::int64_t AtUtc8(int year, int month, int day, int hour, int minute, int second = 0) {
    return DateTime::FromDate(year, month, day, hour, minute, second, 0, 480).ToUnixMilliseconds() / 1000;
}

class AntiAddictionTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        TcbUtil::Reset();
        AntiAddictionManager::Reset();
        server.AddEnvironment(AA_ACCOUNT_ENV);
        engine::cloud::Settings settings;
        settings.backendEndpoint = server.Endpoint();
        engine::cloud::Settings::SetCurrent(settings);
        game::CommonUtils::SetNetworkTimeHost("http://" + server.Endpoint());
        server.SetClock([this] {
            std::lock_guard lock(mutex);
            return serviceMs;
        });
        server.Register("antiAddiction", "", [this](const backend::CallContext& c) {
            std::lock_guard lock(mutex);
            calls.push_back(c);
            return c.params.find("\"funcType\":2") != std::string::npos ? holidayReply : certificationReply;
        });
        ASSERT_TRUE(
            testsupport::Await(TcbUtil::accountApp()->SignInWithTicketAsync(server.IssueTicket(AA_ACCOUNT_ENV, "u1")))
                .Ok());
        limitListener = AntiAddictionManager::OnTriggerChildTimeLimit.AddListener(
            [this](const std::string& t) { limits.push_back(t); });
    }
    void TearDown() override {
        AntiAddictionManager::Reset();
        TcbUtil::Reset();
        game::CommonUtils::SetNetworkTimeHost("");
        engine::cloud::Settings::SetCurrent({});
        WorldTest::TearDown();
    }

    // The device and the time service agree on `unixSeconds`; the device sits in `offsetMinutes`.
    void SetNow(std::int64_t unixSeconds, int offsetMinutes = 480) {
        SetWallClock(unixSeconds);
        SetTimeZone(offsetMinutes);
        std::lock_guard lock(mutex);
        serviceMs = unixSeconds * 1000;
    }
    void SetHolidays(const std::string& dataJson, int code = 1) {
        std::lock_guard lock(mutex);
        holidayReply = R"({"code":)" + std::to_string(code) + R"(,"msg":"","data":)" + dataJson + "}";
    }
    void Identify(const char* idCard) {
        auto& aa = AntiAddictionManager::aaData();
        aa.idCard = idCard;
        aa.realName = "张三";
        aa.pi = "pi-1";
    }
    template <class T>
    T Finish(engine::Task<T> task) {
        EXPECT_TRUE(testsupport::StepUntil([&] { return task.IsDone(); }, 10));
        return task.IsDone() ? task.Result() : T{};
    }
    PlayableResult Check() { return Finish(AntiAddictionManager::CheckPlayableAsync()); }

    backend::LocalBackend server{{.decoder = backend::XxteaEnvelopeDecoder(engine::cloud::Settings().salt)}};
    std::mutex mutex;
    std::int64_t serviceMs = 0;
    std::string holidayReply = R"({"code":1,"msg":"","data":[]})";
    std::string certificationReply = R"({"code":1,"msg":"认证成功","data":"pi-token"})";
    std::vector<backend::CallContext> calls;
    std::vector<std::string> limits;
    engine::Subscription limitListener;
};

TEST_F(AntiAddictionTest, AnUnverifiedAccountIsAskedToVerifyAndAnAdultPlaysWithoutMessage) {
    SetNow(AtUtc8(2026, 12, 23, 10, 0));
    PlayableResult r = Check();
    EXPECT_FALSE(r.first);
    EXPECT_EQ(r.second, AntiAddictionManager::TEXT_VERIFICATION_REQUIRED);
    EXPECT_EQ(AntiAddictionManager::age(), 0);
    EXPECT_FALSE(AntiAddictionManager::isAdult());

    Identify(ADULT_ID);
    r = Check();
    EXPECT_FALSE(r.first);
    EXPECT_FALSE(r.second.has_value());
    EXPECT_TRUE(AntiAddictionManager::isAdult());
    EXPECT_FALSE(AntiAddictionManager::HasPendingTimer());
    EXPECT_TRUE(calls.empty()) << "an adult needs no calendar";
}

TEST_F(AntiAddictionTest, SaturdayWindowEndsAtTwentyOneUtc8InEveryDeviceZone) {
    Identify(MINOR_ID);
    for (int zone : {480, 0, -300, 600}) {
        SCOPED_TRACE(zone);
        limits.clear();
        SetNow(AtUtc8(2026, 12, 26, 20, 59), zone);  // a Saturday
        PlayableResult r = Check();
        EXPECT_TRUE(r.first);
        EXPECT_EQ(r.second, AntiAddictionManager::TEXT_INSIDE_WINDOW);
        EXPECT_TRUE(AntiAddictionManager::childPlayable());
        EXPECT_EQ(AntiAddictionManager::age(), 14);
        ASSERT_TRUE(AntiAddictionManager::HasPendingTimer());
        RunFor(55);
        EXPECT_TRUE(limits.empty());
        RunFor(10);
        EXPECT_EQ(limits, std::vector<std::string>{AntiAddictionManager::TEXT_WINDOW_CLOSED});

        SetNow(AtUtc8(2026, 12, 26, 21, 0), zone);
        r = Check();
        EXPECT_FALSE(r.first);
        EXPECT_EQ(r.second, AntiAddictionManager::TEXT_OUTSIDE_WINDOW);
        EXPECT_FALSE(AntiAddictionManager::HasPendingTimer());
    }
}

TEST_F(AntiAddictionTest, TheEighteenthBirthdayCountsOnTheUtc8Date) {
    Identify("110105200812270014");  // 18 on 2026-12-27
    for (int zone : {480, -300}) {
        SetNow(AtUtc8(2026, 12, 27, 0, 30), zone);
        PlayableResult r = Check();
        EXPECT_FALSE(r.second.has_value()) << zone;
        EXPECT_TRUE(AntiAddictionManager::isAdult()) << zone;
        SetNow(AtUtc8(2026, 12, 26, 23, 30), zone);
        EXPECT_EQ(Check().second, AntiAddictionManager::TEXT_OUTSIDE_WINDOW) << zone;
        EXPECT_EQ(AntiAddictionManager::age(), 17) << zone;
    }
}

TEST_F(AntiAddictionTest, WeekdaysOutsideHolidaysAndOtherHoursAreClosed) {
    Identify(MINOR_ID);
    struct Case {
        int day, hour, minute;
        bool playable;
    };
    const Case cases[] = {
        {23, 20, 30, false},                      // Wednesday
        {24, 20, 0, false},                       // Thursday
        {25, 20, 0, true},                        // Friday
        {25, 19, 59, false}, {27, 20, 30, true},  // Sunday
        {27, 21, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.hour << ":" << c.minute);
        SetNow(AtUtc8(2026, 12, c.day, c.hour, c.minute), -420);
        EXPECT_EQ(Check().first, c.playable);
    }
}

TEST_F(AntiAddictionTest, AHolidayStartIsExclusiveAndItsEndInclusive) {
    Identify(MINOR_ID);
    const std::int64_t now = AtUtc8(2026, 12, 23, 20, 30);  // a Wednesday
    SetNow(now);
    struct Case {
        std::int64_t start, end;
        bool playable;
    };
    const Case cases[] = {
        {now - 3600, now + 3600, true},
        {now, now + 3600, false},
        {now - 3600, now, true},
        {now - 7200, now - 1, false},
    };
    for (const auto& c : cases) {
        SetHolidays("[[" + std::to_string(c.start) + "," + std::to_string(c.end) + "]]");
        EXPECT_EQ(Check().first, c.playable) << c.start - now << " " << c.end - now;
        EXPECT_EQ(AntiAddictionManager::holidayTss().size(), 1u);
    }
}

TEST_F(AntiAddictionTest, AFailedOrMalformedCalendarCountsAsEmpty) {
    Identify(MINOR_ID);
    const std::int64_t wednesday = AtUtc8(2026, 12, 23, 20, 30);
    const std::string holiday = "[[" + std::to_string(wednesday - 60) + "," + std::to_string(wednesday + 60) + "]]";
    for (const auto& [data, code] : std::vector<std::pair<std::string, int>>{
             {holiday, 0}, {"[[" + std::to_string(wednesday - 60) + "]]", 1}, {R"("no calendar")", 1}}) {
        SCOPED_TRACE(data);
        SetHolidays(data, code);
        SetNow(wednesday);
        PlayableResult r = Check();
        EXPECT_FALSE(r.first);
        EXPECT_EQ(r.second, AntiAddictionManager::TEXT_OUTSIDE_WINDOW);
        EXPECT_TRUE(AntiAddictionManager::holidayTss().empty());
        SetNow(AtUtc8(2026, 12, 26, 20, 30));
        EXPECT_TRUE(Check().first) << "the weekly window still holds";
    }
}

TEST_F(AntiAddictionTest, VerificationStoresWhatTheReplyCodeAllows) {
    struct Case {
        const char* reply;
        bool storesName;
        const char* pi;
    };
    const Case cases[] = {
        {R"({"code":1,"msg":"认证成功","data":"pi-token"})", true, "pi-token"},
        {R"({"code":2,"msg":"认证中","data":""})", true, ""},
        {R"({"code":0,"msg":"身份信息不匹配","data":""})", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        TcbUtil::userData = {};
        certificationReply = c.reply;
        RunFor(0.5);  // past the repeat guard
        game::SimpleResponse r = Finish(AntiAddictionManager::CertificateIdentityAsync("李四", MINOR_ID));
        EXPECT_EQ(AntiAddictionManager::aaData().realName, c.storesName ? "李四" : "");
        EXPECT_EQ(AntiAddictionManager::aaData().idCard, c.storesName ? MINOR_ID : "");
        EXPECT_EQ(AntiAddictionManager::aaData().pi, c.pi);
        EXPECT_EQ(AntiAddictionManager::identified(), std::string(c.pi) != "");
        EXPECT_TRUE(r.msg.has_value());
    }
    std::lock_guard lock(mutex);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].envId, AA_ACCOUNT_ENV) << "the function goes to the account environment";
    EXPECT_EQ(calls[0].params,
              R"({"funcType":0,"data":{"realName":"李四","idCard":")" + std::string(MINOR_ID) + "\"}}");
}

TEST_F(AntiAddictionTest, GenericCallsSendTheFunctionTypeAndData) {
    certificationReply = R"({"code":1,"msg":"ok","data":{"updated":true}})";
    game::SimpleResponse r =
        Finish(AntiAddictionManager::CallAAFuncAsync(game::AAFuncType::数据更新, game::AAData{"id", "name", "", 3}));
    EXPECT_TRUE(r.succeed());
    EXPECT_EQ(r.msg, "ok");
    std::lock_guard lock(mutex);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].params,
              R"({"funcType":1,"data":{"idCard":"id","realName":"name","pi":"","childMonthCharge":3}})");
}

TEST_F(AntiAddictionTest, ANewCheckDropsThePendingTimer) {
    Identify(MINOR_ID);
    SetNow(AtUtc8(2026, 12, 26, 20, 0));
    EXPECT_TRUE(Check().first);
    SetNow(AtUtc8(2026, 12, 26, 20, 0) + 3599, 480);
    Identify(ADULT_ID);
    Check();
    EXPECT_FALSE(AntiAddictionManager::HasPendingTimer());
    RunFor(3700);
    EXPECT_TRUE(limits.empty());
}

// The minors' pop-up with its two sub-panels.
class AntiAddictionPanelTest : public AntiAddictionTest {
protected:
    void SetUp() override {
        AntiAddictionTest::SetUp();
        game::RegisterStartupContent();
        auto root = engine::Content::InstantiateAsync(game::UI_ROOT_ADDRESS);
        ASSERT_TRUE(RunUntil([&] { return root->IsDone(); }, 1));
        panel = Finish(game::UIManager::ShowAsync<game::AntiAddictionPanel>(false));
        ASSERT_TRUE(panel);
    }
    game::AAHintPanel* ShowHint() {
        game::AAHintPanel* hint = panel->ShowSubPanel<game::AAHintPanel>();
        RunFor(0.5);
        return hint;
    }
    game::AACertificationPanel* ShowForm() {
        game::AACertificationPanel* form = panel->ShowSubPanel<game::AACertificationPanel>();
        RunFor(0.5);
        return form;
    }
    // Submits the form and waits for the request (if any) and the toasts.
    void Submit(game::AACertificationPanel* form, const char* name, const char* idCard) {
        form->GetNameInput()->SetText(name);
        form->GetIdCardInput()->SetText(idCard);
        form->GetConfirmButton()->onClick.Invoke();
        ASSERT_TRUE(testsupport::StepUntil([] { return !Toasts().empty(); }));
    }
    struct Toast {
        std::string text;
        engine::Color color;
    };
    static std::vector<Toast> Toasts() {
        std::vector<Toast> out;
        if (auto* hints = game::UIManager::FindPanel<game::HintMessagePanel>())
            for (auto& item : hints->MsgItems())
                if (item && item->GetGameObject()->ActiveSelf())
                    out.push_back({item->contentLabel->GetText(), item->contentLabel->GetColor()});
        return out;
    }
    static engine::Color LevelColor(game::HintLevel level) {
        return game::UIManager::FindPanel<game::HintMessagePanel>()->GetTextColorByHintLevel(level);
    }
    void ExpectOneToast(const std::string& text, game::HintLevel level) {
        std::vector<Toast> toasts = Toasts();
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].text, text);
        EXPECT_EQ(toasts[0].color, LevelColor(level));
        RunFor(3);  // the toast fades before the next case
    }
    std::size_t CallCount() {
        std::lock_guard lock(mutex);
        return calls.size();
    }
    game::AntiAddictionPanel* panel = nullptr;
};

TEST_F(AntiAddictionPanelTest, TheNoticeRunsItsConfirmOnceAndEachShowResetsTheCaption) {
    EXPECT_EQ(panel->Layer(), game::UILayer::Popup);
    EXPECT_TRUE(panel->DontDestroyOnClean());
    int confirms = 0;
    game::AAHintPanel* hint =
        ShowHint()->SetContent("内容")->SetCertificationButtonActive(true)->OnConfirm([&] { ++confirms; }, "进入游戏");
    EXPECT_EQ(hint->GetContentLabel()->GetText(), "内容");
    EXPECT_EQ(hint->GetConfirmLabel()->GetText(), "进入游戏");
    hint->GetConfirmButton()->onClick.Invoke();
    EXPECT_EQ(confirms, 1);
    RunFor(0.5);
    EXPECT_FALSE(hint->isShow());

    ShowHint();
    const std::string confirmCaption = game::StringExtensions::Translate(game::AAHintPanel::TEXT_CONFIRM);
    EXPECT_EQ(hint->GetConfirmLabel()->GetText(), confirmCaption) << "a show resets the caption";
    hint->OnConfirm(nullptr);
    EXPECT_EQ(hint->GetConfirmLabel()->GetText(), confirmCaption) << "no caption keeps the current one";
    hint->OnConfirm(nullptr, "我知道了")->OnConfirm(nullptr);
    EXPECT_EQ(hint->GetConfirmLabel()->GetText(), "我知道了");
    hint->GetConfirmButton()->onClick.Invoke();
    EXPECT_EQ(confirms, 1) << "the action ran once and was cleared";
}

TEST_F(AntiAddictionPanelTest, ChoosingIdentificationDropsTheConfirmActionForGood) {
    int confirms = 0;
    game::AAHintPanel* hint = ShowHint()->OnConfirm([&] { ++confirms; }, "进入游戏");
    ASSERT_TRUE(hint->GetCertificationButton()->GetGameObject()->ActiveSelf()) << "not identified yet";
    hint->GetCertificationButton()->onClick.Invoke();
    RunFor(0.5);
    EXPECT_FALSE(hint->isShow());
    game::AACertificationPanel* form = panel->FindSubPanel<game::AACertificationPanel>();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isShow());

    ShowHint();
    hint->GetConfirmButton()->onClick.Invoke();
    EXPECT_EQ(confirms, 0);
}

TEST_F(AntiAddictionPanelTest, AnIdentifiedPlayerSeesOnlyTheIdentifiedNotice) {
    Identify(ADULT_ID);
    game::AAHintPanel* hint = ShowHint();
    EXPECT_FALSE(hint->GetCertificationButton()->GetGameObject()->ActiveSelf());
    game::AACertificationPanel* form = ShowForm();
    EXPECT_TRUE(form->GetIdentifiedHint()->ActiveSelf());
    EXPECT_FALSE(form->GetConfirmButton()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(form->GetNameInput()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(form->GetIdCardInput()->GetGameObject()->ActiveSelf());

    TcbUtil::userData = {};
    form->Hide();
    RunFor(0.5);
    ShowForm();
    EXPECT_FALSE(form->GetIdentifiedHint()->ActiveSelf());
    EXPECT_TRUE(form->GetConfirmButton()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(form->GetNameInput()->GetGameObject()->ActiveSelf());
}

TEST_F(AntiAddictionPanelTest, TheFormChecksTheNameFirstThenTheNumberAndSendsNothingForEither) {
    game::AACertificationPanel* form = ShowForm();
    struct Case {
        const char* name;
        const char* idCard;
        const char* toast;
    };
    const Case cases[] = {
        {"张", "110105201201010016", game::AACertificationPanel::TEXT_BAD_NAME},  // both wrong
        {"John", MINOR_ID, game::AACertificationPanel::TEXT_BAD_NAME},
        {"张三", "110105201201010016", game::AACertificationPanel::TEXT_BAD_ID_CARD},
        {"张三", "", game::AACertificationPanel::TEXT_BAD_ID_CARD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string("/") + c.idCard);
        Submit(form, c.name, c.idCard);
        ExpectOneToast(game::StringExtensions::Translate(c.toast), game::HintLevel::Error);
        EXPECT_TRUE(form->isShow());
    }
    EXPECT_EQ(CallCount(), 0u) << "nothing is sent for a bad format";
}

TEST_F(AntiAddictionPanelTest, TheFormClosesWithTheRepliesMessageOnSuccessAndOnReview) {
    struct Case {
        const char* reply;
        const char* toast;
        game::HintLevel level;
        bool closes;
    };
    const Case cases[] = {
        {R"({"code":0,"msg":"身份信息不匹配","data":""})", "身份信息不匹配", game::HintLevel::Error, false},
        {R"({"code":2,"msg":"认证中","data":""})", "认证中", game::HintLevel::Info, true},
        {R"({"code":1,"msg":"认证成功","data":"pi-token"})", "认证成功", game::HintLevel::Info, true},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        {
            std::lock_guard lock(mutex);
            certificationReply = c.reply;
        }
        game::AACertificationPanel* form = ShowForm();
        Submit(form, "张三", MINOR_ID);
        EXPECT_EQ(CallCount(), ++sent);
        ExpectOneToast(c.toast, c.level);
        EXPECT_EQ(form->isShow(), !c.closes);
        EXPECT_EQ(form->GetNameInput()->GetText(), "张三") << "the inputs are kept";
    }
    EXPECT_EQ(AntiAddictionManager::aaData().pi, "pi-token");
    EXPECT_TRUE(AntiAddictionManager::identified());
}

}  // namespace
