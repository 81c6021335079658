/*
 * Checks how push registration picks a phone brand's SDK and what it calls there, using fake Java
 * classes that write each recorded call as a line of text. The manager keeps static state (brand,
 * settings, registration id), so tests that try several phones call PushManager::Reset() between
 * them and then set the model and keys again. The Define helpers install one brand's SDK each, and
 * leaving them out plays a phone where that SDK is missing. Expected results are mostly exact call
 * lists, so both the order and the arguments count. The remaining checks cover the log, which must
 * name problems without quoting keys.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/AndroidJava.hpp"
#include "engine/android/Permission.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/SystemInfo.hpp"
#include "game/net/sdk/PushManager.hpp"
#include "tests/support/World.hpp"

namespace {

using engine::AndroidJavaObject;
using engine::AndroidJavaProxy;
using engine::AndroidRuntime;
using engine::JavaArgs;
using engine::JavaValue;
using game::PushManager;
using game::PushSettings;
using DeviceType = PushManager::DeviceType;

// Render prints objects by class name, so this text also stands literally in the expected call
// lists as test.Activity.
const char* ACTIVITY = "test.Activity";
const char* MI_ID = "2882303761520000001";
const char* MI_KEY = "5152000000001";
const char* OPPO_KEY = "0123456789abcdef0123456789abcdef";
const char* OPPO_SECRET = "fedcba9876543210fedcba9876543210";

// Turns a Java value into text for the call lists. Strings are quoted, so the string "8" and the
// number 8 stay distinct. Objects and proxies show only their class or interface name, so two
// instances of one class look alike. A type not handled here gives "?".
std::string Render(const JavaValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return "null";
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    if (auto* o = std::get_if<std::shared_ptr<engine::detail::JavaInstance>>(&v))
        return AndroidJavaObject(*o).ClassName();
    if (auto* p = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&v)) return (*p)->InterfaceName();
    return "?";
}

// Builds lines such as Hms.subscribe("news") or Mi.setAcceptTime(test.Activity,8,0,23,59,null),
// with commas between arguments and no spaces.
std::string Call(const std::string& name, const JavaArgs& args) {
    std::string text = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + Render(args[i]);
    return text + ")";
}

class PushManagerTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AndroidRuntime::DefineClass(ACTIVITY);
        AndroidRuntime::SetCurrentActivity(AndroidRuntime::NewObject(ACTIVITY));
        // The order is miAppId, miAppKey, oppoAppKey, oppoAppSecret. All four values differ, so a
        // swapped pair would show in the register calls.
        PushManager::SetSettings({MI_ID, MI_KEY, OPPO_KEY, OPPO_SECRET});
        // Above level 26, where notification channels start, so a test meets the old-Android path
        // only if it sets a lower level.
        SetSdkInt(30);
    }

    // The manager remembers the brand once it has worked it out, so a new model counts only before
    // the first use or after PushManager::Reset().
    void SetModel(const std::string& model) {
        engine::DeviceInfo info;
        info.deviceModel = model;
        engine::SystemInfo::SetCurrent(info);
    }
    void SetSdkInt(int level) { AndroidRuntime::SetStaticField("android.os.Build$VERSION", "SDK_INT", level); }

    // A static method that records its call under "Short.method" and answers `answer`.
    void Static(const std::string& cls, const std::string& shortName, const std::string& method,
                JavaValue answer = {}) {
        // Captures the names and the answer by value, since the lambda outlives this call.
        // Defining the same method again replaces the answer, which a test uses to let an id
        // appear later.
        AndroidRuntime::DefineStaticMethod(cls, method, [this, shortName, method, answer](const JavaArgs& a) {
            Record(Call(shortName + "." + method, a));
            return answer;
        });
    }
    // The instance counterpart of Static; it answers null, so it suits methods whose result is not
    // used.
    void Method(const std::string& cls, const std::string& shortName, const std::string& method) {
        AndroidRuntime::DefineMethod(cls, method,
                                     [this, shortName, method](const AndroidJavaObject&, const JavaArgs& a) {
                                         Record(Call(shortName + "." + method, a));
                                         return JavaValue{};
                                     });
    }
    void Record(std::string call) {
        // The lock lets a fake method record from a thread other than the test's.
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    std::vector<std::string> Calls() {
        // Returns a copy made under the lock, so a test compares a list that no longer changes.
        std::lock_guard lock(mutex);
        return calls;
    }

    // An empty regId stands for an SDK that has not received its id yet.
    void DefineXiaomi(const std::string& regId = "mi-reg") {
        for (const char* m : {"registerPush", "enablePush", "disablePush", "setAcceptTime", "subscribe", "unsubscribe"})
            Static(PushManager::MI_PUSH_CLIENT, "Mi", m);
        Static(PushManager::MI_PUSH_CLIENT, "Mi", "getRegId", regId);
    }
    void DefineHuawei(const std::string& token = "hw-token") {
        const char* hms = PushManager::HMS_MESSAGING;
        // Recorded on each call, so the lists show when the manager fetches the instance. The
        // methods below are defined on the class and therefore work on whichever instance is
        // returned.
        AndroidRuntime::DefineStaticMethod(hms, "getInstance", [this, hms](const JavaArgs& a) {
            Record(Call("Hms.getInstance", a));
            return JavaValue(AndroidRuntime::NewObject(hms).Instance());
        });
        for (const char* m : {"setAutoInitEnabled", "turnOnPush", "turnOffPush", "subscribe", "unsubscribe"})
            Method(hms, "Hms", m);
        // The token comes from a static method on another class than the messaging calls, hence
        // its own prefix in the lists.
        Static(PushManager::HUAWEI_PUSH_SERVICE, "HwToken", "getToken", token);
    }
    void DefineOppo(bool supported = true) {
        const char* oppo = PushManager::OPPO_PUSH_MANAGER;
        for (const char* m : {"init", "requestNotificationPermission", "getRegister", "unRegister", "setPushTime"})
            Static(oppo, "Oppo", m);
        Static(oppo, "Oppo", "isSupportPush", supported);
        // Written out instead of using Static because the fourth argument, the callback proxy,
        // must be kept: tests later use it to answer as the SDK.
        AndroidRuntime::DefineStaticMethod(oppo, "register", [this](const JavaArgs& a) {
            Record(Call("Oppo.register", a));
            oppoCallback = std::get<std::shared_ptr<AndroidJavaProxy>>(a.at(3));
            return JavaValue{};
        });
        // A minimal list: it keeps no elements, only one string to which add appends each rendered
        // item. Adding the ints 1, 2 and 3 gives "123".
        AndroidRuntime::DefineConstructor("java.util.ArrayList", [](const AndroidJavaObject& self, const JavaArgs&) {
            self.Set("items", std::string());
            return JavaValue{};
        });
        AndroidRuntime::DefineMethod("java.util.ArrayList", "add",
                                     [](const AndroidJavaObject& self, const JavaArgs& a) {
                                         self.Set("items", self.Get<std::string>("items") + Render(a.at(0)));
                                         // Java's ArrayList.add returns true, so the fake does
                                         // too.
                                         return JavaValue(true);
                                     });
    }
    void DefineChannelApi() {
        AndroidRuntime::DefineConstructor("android.app.NotificationChannel",
                                          [this](const AndroidJavaObject&, const JavaArgs& a) {
                                              Record(Call("new NotificationChannel", a));
                                              return JavaValue{};
                                          });
        Method("android.app.NotificationChannel", "Channel", "setDescription");
        // Hands out a notification manager whatever service is asked for; the name itself is
        // checked through the recorded call.
        AndroidRuntime::DefineMethod(ACTIVITY, "getSystemService", [this](const AndroidJavaObject&, const JavaArgs& a) {
            Record(Call("Activity.getSystemService", a));
            return JavaValue(AndroidRuntime::NewObject("android.app.NotificationManager").Instance());
        });
        Method("android.app.NotificationManager", "Manager", "createNotificationChannel");
    }

    std::mutex mutex;
    std::vector<std::string> calls;
    // Null until the fake register has run, so tests assert it before invoking it.
    std::shared_ptr<AndroidJavaProxy> oppoCallback;
};

// First means first in the order iOS, Xiaomi, Huawei, Oppo, not first in the text: "oppo by
// huawei" is Huawei. The match ignores case and finds parts of words, so "Radios Xiaomi" is iOS
// because of the "ios" in "Radios". With no match, as for an empty model, the result is Xiaomi.
TEST(PushBrandTest, TheFirstBrandNamedInTheModelWinsAndOtherMakersUseXiaomi) {
    struct Case {
        const char* model;
        DeviceType expected;
    } cases[] = {
        {"Xiaomi Redmi Note 9", DeviceType::Xiaomi}, {"XIAOMI 13", DeviceType::Xiaomi},
        {"HUAWEI ELS-AN00", DeviceType::Huawei},     {"huawei nova 7", DeviceType::Huawei},
        {"OPPO PDEM10", DeviceType::Oppo},           {"OpPo Reno5", DeviceType::Oppo},
        {"samsung SM-G9910", DeviceType::Xiaomi},    {"", DeviceType::Xiaomi},
        {"Invalid Phone", DeviceType::Xiaomi},       {"iOS 17 iPhone15,2", DeviceType::iOS},
        {"oppo by huawei", DeviceType::Huawei},      {"Radios Xiaomi", DeviceType::iOS},
    };
    for (const Case& c : cases) EXPECT_EQ(PushManager::DetectDeviceType(c.model), c.expected) << c.model;
    // The same order in which the mixed model names above are decided, with Invalid at the end.
    EXPECT_EQ(PushManager::allDeviceTypes(),
              (std::vector<DeviceType>{DeviceType::iOS, DeviceType::Xiaomi, DeviceType::Huawei, DeviceType::Oppo,
                                       DeviceType::Invalid}));
}

TEST_F(PushManagerTest, TheBrandComesFromTheDeviceModelOnceForTheRun) {
    SetModel("HUAWEI P40");
    DefineHuawei();
    EXPECT_EQ(PushManager::deviceType(), DeviceType::Huawei);
    // The changed model must have no effect, as the brand is already stored. The single
    // getInstance call shows that the messaging instance is fetched when the brand is found and
    // not again.
    SetModel("OPPO Find X");
    EXPECT_EQ(PushManager::deviceType(), DeviceType::Huawei);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Hms.getInstance(test.Activity)"});
}

// An iOS model goes through the Xiaomi SDK and is also the one case that asks for permissions. On
// OPPO the order matters: init, then the support check, then register, and only after that the
// notification permission.
TEST_F(PushManagerTest, EachBrandStartsItsOwnSdk) {
    struct Case {
        const char* model;
        std::vector<std::string> calls;
        std::vector<std::string> permissions;
    } cases[] = {
        {"Xiaomi MI 9", {std::string("Mi.registerPush(test.Activity,\"") + MI_ID + "\",\"" + MI_KEY + "\")"}, {}},
        {"ios device",
         {std::string("Mi.registerPush(test.Activity,\"") + MI_ID + "\",\"" + MI_KEY + "\")"},
         {PushManager::READ_PHONE_STATE, PushManager::WRITE_EXTERNAL_STORAGE}},
        {"HUAWEI Mate", {"Hms.getInstance(test.Activity)", "Hms.setAutoInitEnabled(true)"}, {}},
        {"OPPO A5",
         {"Oppo.init(test.Activity,false)", "Oppo.isSupportPush()",
          std::string("Oppo.register(test.Activity,\"") + OPPO_KEY + "\",\"" + OPPO_SECRET + "\"," +
              game::OppoPushCallback::INTERFACE + ")",
          "Oppo.requestNotificationPermission()"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Clears the stored brand; without it the later rounds would still use the first model.
        // The keys are set again because the reset drops them as well.
        PushManager::Reset();
        engine::Permission::Reset();
        PushManager::SetSettings({MI_ID, MI_KEY, OPPO_KEY, OPPO_SECRET});
        calls.clear();
        SetModel(c.model);
        // All three SDKs are present in every round, so a call to the wrong brand would turn up in
        // the list.
        DefineXiaomi();
        DefineHuawei();
        DefineOppo();
        engine::Task<void> start = PushManager::InitializeAsync();
        // The start finishes within the call itself; no Step is needed.
        ASSERT_TRUE(start.IsDone());
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(engine::Permission::Requested(), c.permissions);
        // The log is not cleared between rounds, so an error in an earlier round fails the later
        // ones too.
        EXPECT_EQ(log.ErrorCount(), 0);
    }
}

TEST_F(PushManagerTest, AnOppoPhoneWithoutPushSupportRegistersNothing) {
    SetModel("OPPO R9");
    DefineOppo(false);
    PushManager::InitializeAsync().Forget();
    // The list ends at the support check: neither register nor the permission request may follow a
    // false answer.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Oppo.init(test.Activity,false)", "Oppo.isSupportPush()"}));
    EXPECT_TRUE(log.Contains(PushManager::TEXT_OPPO_UNSUPPORTED));
    // OPPO's id arrives only through the register callback, and that was never handed over.
    EXPECT_EQ(PushManager::regId(), std::nullopt);
}

TEST_F(PushManagerTest, TheStartNeverThrowsWhenTheSdkIsMissingOrFails) {
    // No SDK is defined for these models, so the start fails on its first use. The failure has to
    // end up in the log while the task still completes successfully.
    for (const char* model : {"Xiaomi 12", "HUAWEI P30", "OPPO K9", "ios"}) {
        SCOPED_TRACE(model);
        PushManager::Reset();
        PushManager::SetSettings({MI_ID, MI_KEY, OPPO_KEY, OPPO_SECRET});
        log.Clear();
        SetModel(model);
        engine::Task<void> start = PushManager::InitializeAsync();
        ASSERT_TRUE(start.IsDone());
        EXPECT_TRUE(start.IsCompletedSuccessfully());
        EXPECT_TRUE(log.Contains(PushManager::TEXT_INIT_FAILED));
    }
    // An SDK that throws from inside, quoting the key it was given: the key stays out of the log.
    PushManager::Reset();
    PushManager::SetSettings({MI_ID, MI_KEY, OPPO_KEY, OPPO_SECRET});
    log.Clear();
    SetModel("Xiaomi 12");
    // The message carries both keys, as "bad app <id>/<key>", so the log line below can only match
    // if each is replaced by ***.
    AndroidRuntime::DefineStaticMethod(PushManager::MI_PUSH_CLIENT, "registerPush", [](const JavaArgs& a) -> JavaValue {
        throw std::runtime_error("bad app " + std::get<std::string>(a.at(1)) + "/" + std::get<std::string>(a.at(2)));
    });
    engine::Task<void> start = PushManager::InitializeAsync();
    ASSERT_TRUE(start.IsDone());
    EXPECT_TRUE(
        log.Contains(std::string(PushManager::TEXT_INIT_FAILED) + "java.lang.RuntimeException: bad app ***/***"));
    EXPECT_FALSE(log.Contains(MI_ID));
    EXPECT_FALSE(log.Contains(MI_KEY));
}

TEST_F(PushManagerTest, WithoutItsKeysTheSdkIsNotRegisteredAndTheStartLogsOnlyTheMissingName) {
    // Only the OPPO key is set, so Xiaomi lacks both of its values and OPPO just the secret.
    PushManager::SetSettings({"", "", OPPO_KEY, ""});
    SetModel("Xiaomi 12");
    DefineXiaomi();
    PushManager::InitializeAsync().Forget();
    // For Xiaomi the keys are checked before the SDK is touched, so not a single call is made.
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Contains("MI_APP_ID and MI_APP_KEY are not set"));

    PushManager::Reset();
    PushManager::SetSettings({"", "", OPPO_KEY, ""});
    calls.clear();
    log.Clear();
    SetModel("OPPO A9");
    DefineOppo();
    PushManager::InitializeAsync().Forget();
    // On OPPO, init and the support check take no keys and still run; the missing secret stops the
    // start just before register.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Oppo.init(test.Activity,false)", "Oppo.isSupportPush()"}));
    EXPECT_TRUE(log.Contains("OPPO_APP_SECRET is not set"));
    // The log may name what is missing but must not show the value that is present.
    EXPECT_FALSE(log.Contains(OPPO_KEY));
}

TEST_F(PushManagerTest, TheOppoIdComesFromItsCallbackOnAnyThread) {
    SetModel("OPPO Reno");
    DefineOppo();
    PushManager::InitializeAsync().Forget();
    ASSERT_TRUE(oppoCallback);
    EXPECT_EQ(PushManager::regId(), std::nullopt);

    // A code other than 0 is a failure, and the second argument is then the error message. It must
    // not be taken for an id, so regId stays empty.
    oppoCallback->Invoke("onRegister", {14, std::string("bad sign")});
    EXPECT_EQ(PushManager::regId(), std::nullopt);
    EXPECT_TRUE(log.Contains("OPPO推送服务注册失败，错误码：14，错误信息：bad sign"));

    // With code 0 the second argument is the registration id. It comes from another thread, and
    // the join makes sure it has arrived before the main thread reads it.
    std::thread sdkThread([&] { oppoCallback->Invoke("onRegister", {0, std::string("oppo-reg-1")}); });
    sdkThread.join();
    EXPECT_EQ(PushManager::regId(), "oppo-reg-1");
    EXPECT_EQ(PushManager::regId(), "oppo-reg-1");
}

TEST_F(PushManagerTest, TheOppoCallbacksLogTheCodesTheSdkReports) {
    // The callback is used on its own here, without starting the manager or defining an SDK.
    game::OppoPushCallback callback;
    callback.Invoke("onUnRegister", {0});
    callback.Invoke("onGetPushStatus", {0, 0});
    callback.Invoke("onGetNotificationStatus", {0, 0});
    callback.Invoke("onSetPushTime", {0, std::string("ok")});
    EXPECT_EQ(log.ErrorCount(), 0);
    callback.Invoke("onUnRegister", {3});
    // The two status callbacks take a code and a status, and either one being nonzero is an error:
    // (0, 2) fails by its status and (5, 0) by its code.
    callback.Invoke("onGetPushStatus", {0, 2});
    callback.Invoke("onGetNotificationStatus", {5, 0});
    callback.Invoke("onSetPushTime", {7, std::string("late")});
    EXPECT_TRUE(log.Contains("OPPO推送服务反注册失败，错误码：3"));
    EXPECT_TRUE(log.Contains("推送状态异常，错误码：0，状态码信息：2"));
    EXPECT_TRUE(log.Contains("通知状态异常，错误码：5，状态码信息：0"));
    EXPECT_TRUE(log.Contains("接收推送时间设置失败，错误码：7，错误信息：late"));
    // An unknown method name throws, so a misspelt callback is not passed over in silence.
    EXPECT_THROW(callback.Invoke("onUnknown", {}), engine::AndroidJavaException);
}

TEST_F(PushManagerTest, TheRegistrationIdIsAskedAgainUntilTheSdkHasOne) {
    SetModel("Redmi K40");
    // The empty answer must count as no id and must not be stored, or the later id would never be
    // seen.
    DefineXiaomi("");
    EXPECT_EQ(PushManager::regId(), std::nullopt);
    EXPECT_EQ(PushManager::regId(), std::nullopt);
    Static(PushManager::MI_PUSH_CLIENT, "Mi", "getRegId", std::string("mi-reg-9"));
    EXPECT_EQ(PushManager::regId(), "mi-reg-9");
    EXPECT_EQ(PushManager::regId(), "mi-reg-9");
    // Four reads but three calls: two found nothing, the third got mi-reg-9, and the fourth was
    // answered from the stored value.
    EXPECT_EQ(Calls(), std::vector<std::string>(3, "Mi.getRegId(test.Activity)"));

    PushManager::Reset();
    calls.clear();
    SetModel("HUAWEI P50");
    DefineHuawei("hw-token-2");
    EXPECT_EQ(PushManager::regId(), "hw-token-2");
    // getInstance comes from working out the brand on first use, after which the token is read
    // from its own class.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Hms.getInstance(test.Activity)", "HwToken.getToken()"}));
}

// A machine without the phone's push keys (nor its SDK): one line names every missing key, and the
// registration reads that follow add nothing.
TEST_F(PushManagerTest, MissingKeysAreOneLineNamingThemAll) {
    struct Case {
        const char* model;
        PushSettings keys;
        std::string line;
    };
    const std::vector<Case> cases{
        {"Xiaomi 12", {"", "", "", ""}, "MI_APP_ID and MI_APP_KEY are not set in the push settings"},
        {"Xiaomi 12", {MI_ID, "", "", ""}, "MI_APP_KEY is not set in the push settings"},
        {"OPPO A9", {"", "", "", ""}, "OPPO_APP_KEY and OPPO_APP_SECRET are not set in the push settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.line);
        PushManager::Reset();
        log.Clear();
        PushManager::SetSettings(c.keys);
        SetModel(c.model);
        // OPPO runs init and the support check before looking at its keys, so without the SDK it
        // would fail there and log another message. Xiaomi checks its keys first and needs no
        // fake.
        if (std::string(c.model).starts_with("OPPO")) DefineOppo();
        PushManager::InitializeAsync().Forget();
        // Repeated reads after a failed start must stay quiet; an error from any of them would
        // raise the count above 1.
        for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(PushManager::regId(), std::nullopt);
        EXPECT_EQ(log.ErrorCount(), 1);
        EXPECT_TRUE(log.Contains(PushManager::TEXT_INIT_FAILED + c.line));
    }
}

TEST_F(PushManagerTest, AMissingSdkAnswersNoRegistrationInsteadOfThrowing) {
    for (const char* model : {"Xiaomi 12", "HUAWEI P30"}) {
        SCOPED_TRACE(model);
        PushManager::Reset();
        log.Clear();
        SetModel(model);
        // Declared outside the macro so that the value assigned inside it can be checked
        // afterwards.
        std::optional<std::string> id;
        EXPECT_NO_THROW(id = PushManager::regId());
        EXPECT_EQ(id, std::nullopt);
        EXPECT_NO_THROW(PushManager::deviceType());
        // No start was tried here, so the read itself reports the missing SDK. After a start that
        // failed on its keys, reads add nothing.
        EXPECT_TRUE(log.Contains(PushManager::TEXT_REG_ID_FAILED));
    }
}

TEST_F(PushManagerTest, TheChannelIsSkippedOnXiaomiAndBeforeAndroidEight) {
    DefineChannelApi();
    DefineHuawei();
    SetModel("Xiaomi 12");
    // The level is still 30 from SetUp, so it is the brand alone that prevents the channel.
    PushManager::RegisterNotificationChannel("offline_reward", "挂机奖励", "提醒玩家有挂机奖励可领取", 3);
    EXPECT_TRUE(Calls().empty());

    for (const char* model : {"HUAWEI P30", "OPPO K9", "ios"}) {
        SCOPED_TRACE(model);
        PushManager::Reset();
        calls.clear();
        SetModel(model);
        // Works out the brand in advance. On Huawei this records a getInstance call, which is then
        // cleared so that only channel calls are compared.
        PushManager::deviceType();
        calls.clear();
        // Levels 25 and 26 lie on either side of the limit. The second call must succeed in the
        // same round, so the level is read anew and a skipped attempt is not remembered.
        SetSdkInt(25);
        PushManager::RegisterNotificationChannel("offline_reward", "挂机奖励", "提醒玩家有挂机奖励可领取", 3);
        EXPECT_TRUE(Calls().empty());
        SetSdkInt(26);
        PushManager::RegisterNotificationChannel("offline_reward", "挂机奖励", "提醒玩家有挂机奖励可领取", 3);
        // The description is set on the channel before the manager receives it, so
        // createNotificationChannel has to stay last.
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"new NotificationChannel(\"offline_reward\",\"挂机奖励\",3)",
                                            "Channel.setDescription(\"提醒玩家有挂机奖励可领取\")",
                                            "Activity.getSystemService(\"notification\")",
                                            "Manager.createNotificationChannel(android.app.NotificationChannel)"}));
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

// The brands differ in what they support. Xiaomi takes all five operations, with a trailing null
// on hours and topics. Huawei makes no call for the hours, and OPPO makes none for topics.
TEST_F(PushManagerTest, SwitchesHoursAndTopicsCallTheBrandsSdk) {
    struct Case {
        const char* model;
        std::vector<std::string> calls;
    } cases[] = {
        {"Xiaomi 12",
         {"Mi.enablePush(test.Activity)", "Mi.disablePush(test.Activity)",
          "Mi.setAcceptTime(test.Activity,8,0,23,59,null)", "Mi.subscribe(test.Activity,\"news\",null)",
          "Mi.unsubscribe(test.Activity,\"news\",null)"}},
        {"HUAWEI P30",
         {"Hms.getInstance(test.Activity)", "Hms.turnOnPush()", "Hms.turnOffPush()", "Hms.subscribe(\"news\")",
          "Hms.unsubscribe(\"news\")"}},
        {"OPPO K9", {"Oppo.getRegister()", "Oppo.unRegister()", "Oppo.setPushTime(java.util.ArrayList,8,0,23,59)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        PushManager::Reset();
        calls.clear();
        SetModel(c.model);
        DefineXiaomi();
        DefineHuawei();
        DefineOppo();
        std::string weekDays;
        // Has to follow DefineOppo, whose setPushTime it replaces, to look inside the list: the
        // call text shows only java.util.ArrayList. It refers to this round's weekDays, so it must
        // not be called once the round is over.
        AndroidRuntime::DefineStaticMethod(PushManager::OPPO_PUSH_MANAGER, "setPushTime", [&](const JavaArgs& a) {
            Record(Call("Oppo.setPushTime", a));
            AndroidJavaObject list(std::get<std::shared_ptr<engine::detail::JavaInstance>>(a.at(0)));
            weekDays = list.Get<std::string>("items");
            return JavaValue{};
        });
        PushManager::EnablePush();
        PushManager::DisablePush();
        PushManager::SetAcceptTime(8, 0, 23, 59);
        PushManager::Subscribe("news");
        PushManager::Unsubscribe("news");
        EXPECT_EQ(Calls(), c.calls);
        if (std::string(c.model) == "OPPO K9") {
            // All seven days are added as ints, which Render leaves unquoted, so the joined text
            // is 1234567.
            EXPECT_EQ(weekDays, "1234567");
        }
    }
}

// None of the Define helpers runs here, so the brand's classes are missing, and so are the
// notification classes. The callers must still get a normal return from each operation.
TEST_F(PushManagerTest, GuardedCallsEndSilentlyWhenTheSdkIsMissing) {
    for (const char* model : {"Xiaomi 12", "HUAWEI P30", "OPPO K9"}) {
        SCOPED_TRACE(model);
        PushManager::Reset();
        log.Clear();
        SetModel(model);
        EXPECT_NO_THROW(PushManager::EnablePush());
        EXPECT_NO_THROW(PushManager::DisablePush());
        EXPECT_NO_THROW(PushManager::SetAcceptTime(8, 0, 23, 59));
        EXPECT_NO_THROW(PushManager::Subscribe("news"));
        EXPECT_NO_THROW(PushManager::Unsubscribe("news"));
        EXPECT_NO_THROW(PushManager::RegisterNotificationChannel("offline_reward", "挂机奖励", "描述", 3));
    }
}

TEST_F(PushManagerTest, TheKeysComeFromTheSettingsFileAndABadFileIsNotQuoted) {
    // The test writes to the path the manager itself reads, and removes the file at the end so
    // that it does not feed later tests.
    const std::string path = PushSettings::DefaultPath();
    {
        std::ofstream out(path);
        // The inner scope closes the stream, so the whole file is on disk before it is read.
        out << R"({"miAppId":")" << MI_ID << R"(","miAppKey":")" << MI_KEY << R"(","oppoAppKey":")" << OPPO_KEY
            << R"(","oppoAppSecret":")" << OPPO_SECRET << R"("})";
    }
    // Drops the keys given in SetUp, so the next settings() call has to load them from the file.
    PushManager::Reset();
    const PushSettings& read = PushManager::settings();
    EXPECT_EQ(read.miAppId, MI_ID);
    EXPECT_EQ(read.miAppKey, MI_KEY);
    EXPECT_EQ(read.oppoAppKey, OPPO_KEY);
    EXPECT_EQ(read.oppoAppSecret, OPPO_SECRET);

    {
        std::ofstream out(path);
        // Opening the stream again empties the file. The new text lacks its closing brace, so it
        // does not parse, although the id in it is complete.
        out << R"({"miAppId":")" << MI_ID << R"(","miAppKey":5)";
    }
    PushSettings broken = PushSettings::LoadFile(path);
    // A broken file gives no partial result: even the readable id is dropped, and the log reports
    // the problem without quoting it.
    EXPECT_TRUE(broken.miAppId.empty());
    EXPECT_TRUE(log.Contains("Push settings file is not a JSON object"));
    EXPECT_FALSE(log.Contains(MI_ID));

    std::filesystem::remove(path);
    // A missing file is no error for the caller; it gives settings with empty keys.
    EXPECT_TRUE(PushSettings::LoadFile(path).oppoAppSecret.empty());
}

}  // namespace
