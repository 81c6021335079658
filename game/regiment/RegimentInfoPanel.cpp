/*
 * Fills the information page from the shared RegimentPanel::regimentInfo, limits and counts the
 * notice text as it is typed, and saves the changed notices one after the other. OnInit finds the
 * widgets by the names that BuildRegimentInfoContent gives them, so the two must agree. Refresh
 * copies the record into the widgets, and OnValueChanged compares the fields with the record to
 * decide whether saving is possible. OnSaveButtonClick writes a notice back to the record only
 * after its cloud call has succeeded.
 */
#include "game/regiment/RegimentInfoPanel.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/regiment/RegimentAvatarItem.hpp"
#include "game/regiment/RegimentPanel.hpp"
#include "game/ui/CommonUtils.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"
#include "game/ui/UIContent.hpp"

namespace game {

namespace {

// The request for one notice: `action` selects which notice is changed and `content` is its new
// text, while the other two fields keep their defaults.
struct RegimentInfoNoticeParams {
    std::string command = "regiment";
    std::string operation = "modifyInfo";
    std::string action;
    std::string content;
};
BOOST_DESCRIBE_STRUCT(RegimentInfoNoticeParams, (), (command, operation, action, content))

int RegimentInfoUnits(const std::string& text) { return StringExtensions::GetNameLength(text); }

// A character past ASCII takes more than one UTF-8 byte: it counts 2.
int RegimentInfoCharUnits(char32_t c) { return c > 0x7F ? 2 : 1; }

std::string RegimentInfoText(const engine::InputField* field) { return field ? field->GetText() : std::string(); }

// Saves one notice; false when the save must stop. The second notice of one press passes the repeat
// guard, which the first call of the press has just armed.
engine::Task<bool> RegimentInfoSaveNoticeAsync(std::string text, const char* action, const char* wordHint, bool guard) {
    // succeed() means here that a sensitive word was found, so it is the branch that stops the
    // save. The coroutine owns `text` by value across both waits; `action` and `wordHint` are
    // plain pointers and must outlive the task, as the caller's literals do.
    auto check = CommonUtils::MatchSensitiveWordsAsync(text, "*", true);
    CommonUtils::SensitiveWordResponse words = co_await check;
    if (words.succeed()) {
        HintMessagePanel::Error(wordHint);
        co_return false;
    }
    auto call = TcbUtil::CallFunctionAsync<JsonTree>("data", RegimentInfoNoticeParams{.action = action, .content = text}, true, guard);
    JsonResponse<JsonTree> response = co_await call;
    if (!response.succeed()) {
        HintMessagePanel::Error(response.msg.value_or(""));
        co_return false;
    }
    co_return true;
}

void RegimentInfoPlace(engine::GameObject* go, engine::Vector2 at) { go->GetRectTransform()->SetAnchoredPosition(at); }

}  // namespace

// Without a "Window" child, or with a widget absent, the pointers stay null; hence the null checks
// in the other methods.
void RegimentInfoPanel::OnInit() {
    engine::GameObject* window = GetGameObject()->FindChild("Window");
    if (!window) return;
    auto button = [window](const char* name) -> engine::Button* {
        engine::GameObject* go = window->FindChild(name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    };
    auto text = [window](const char* name) -> engine::TextBase* {
        engine::GameObject* go = window->FindChild(name);
        return go ? go->GetComponent<engine::TextBase>() : nullptr;
    };
    auto input = [window](const char* name) -> engine::InputField* {
        engine::GameObject* go = window->FindChild(name);
        return go ? go->GetComponent<engine::InputField>() : nullptr;
    };
    m_RenameButton = button("RenameButton");
    m_SaveButton = button("SaveButton");
    m_AvatarButton = button("AvatarButton");
    // The flag and the emblem sit inside the avatar button, so they are looked up by path rather
    // than as children of the window.
    m_AvatarChangeFlag = window->Find("AvatarButton/AvatarChangeFlag");
    if (engine::GameObject* avatar = window->Find("AvatarButton/AvatarItem")) m_AvatarItem = avatar->GetComponent<RegimentAvatarItem>();
    m_NameLabel = text("NameLabel");
    m_InternalNoticeInput = input("InternalNoticeInput");
    m_RecruitNoticeInput = input("RecruitNoticeInput");
    m_InternalLimitLabel = text("InternalLimitLabel");
    m_RecruitLimitLabel = text("RecruitLimitLabel");
    if (m_SaveButton) m_Listeners.push_back(m_SaveButton->onClick.AddListener([this] { OnSaveButtonClick().Forget(); }));
    // Both fields share one handler, which can ignore the text passed to it because it reads both
    // fields again.
    for (engine::InputField* field : {m_InternalNoticeInput, m_RecruitNoticeInput})
        if (field) m_Listeners.push_back(field->onValueChanged.AddListener([this](const std::string& content) { OnValueChanged(content); }));
    if (m_InternalNoticeInput)
        m_InternalNoticeInput->AddValidator([this](const std::string& t, int i, char32_t c) { return OnValidateInternalInput(t, i, c); });
    if (m_RecruitNoticeInput)
        m_RecruitNoticeInput->AddValidator([this](const std::string& t, int i, char32_t c) { return OnValidateRecruitInput(t, i, c); });
}

// Replaces whatever is in the two fields with the record's notices, so unsaved typing is lost on
// each showing. Without a record the widgets are left as they are.
void RegimentInfoPanel::Refresh() {
    const std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    if (!info) return;
    if (m_AvatarItem) m_AvatarItem->SetAvatar(info->avatar);
    if (m_NameLabel) m_NameLabel->SetText(info->name);
    // No member record of one's own counts as not being chief. The rename button and the flag are
    // then hidden, while the avatar button stays visible but cannot be pressed.
    const bool chief = RegimentPanel::selfMemberInfo && RegimentPanel::selfMemberInfo->role == Proto::RegimentRole::ChiefCommander;
    if (m_RenameButton) m_RenameButton->GetGameObject()->SetActive(chief);
    if (m_AvatarChangeFlag) m_AvatarChangeFlag->SetActive(chief);
    if (m_AvatarButton) m_AvatarButton->SetInteractable(chief);
    if (m_InternalNoticeInput) m_InternalNoticeInput->SetText(info->GetInternalNotice());
    if (m_RecruitNoticeInput) m_RecruitNoticeInput->SetText(info->GetRecruitNotice());
    // Called directly so that the counters are right whether or not SetText raises a change event;
    // the argument is unused.
    OnValueChanged({});
    if (m_SaveButton) m_SaveButton->SetInteractable(false);
}

// Returning U'\0' refuses the character. With 199 units entered, an ASCII letter makes 200, which
// is below 201 and accepted; a Chinese character would make 201 and is refused.
char32_t RegimentInfoPanel::OnValidateInternalInput(const std::string& input, int, char32_t addedChar) const {
    return RegimentInfoUnits(input) + RegimentInfoCharUnits(addedChar) < INTERNAL_NOTICE_LIMIT + 1 ? addedChar : U'\0';
}

// The same test with the smaller limit: 38 units still take one Chinese character, making 40, but
// 39 take only an ASCII one.
char32_t RegimentInfoPanel::OnValidateRecruitInput(const std::string& input, int, char32_t addedChar) const {
    return RegimentInfoUnits(input) + RegimentInfoCharUnits(addedChar) < RECRUIT_NOTICE_LIMIT + 1 ? addedChar : U'\0';
}

// The comparison uses the getters, not the raw fields: they turn an empty stored notice into the
// default text, so an untouched default does not count as a change.
void RegimentInfoPanel::OnValueChanged(const std::string&) {
    const std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    const std::string recruit = RegimentInfoText(m_RecruitNoticeInput);
    const std::string internal = RegimentInfoText(m_InternalNoticeInput);
    const bool changed = info && (recruit != info->GetRecruitNotice() || internal != info->GetInternalNotice());
    if (m_SaveButton) m_SaveButton->SetInteractable(changed);
    // The counters show units halved, that is, two-unit characters, rounded down: five ASCII
    // letters in the internal notice read "2/100".
    if (m_InternalLimitLabel)
        m_InternalLimitLabel->SetText(std::to_string(RegimentInfoUnits(internal) / 2) + "/" + std::to_string(INTERNAL_NOTICE_LIMIT / 2));
    if (m_RecruitLimitLabel)
        m_RecruitLimitLabel->SetText(std::to_string(RegimentInfoUnits(recruit) / 2) + "/" + std::to_string(RECRUIT_NOTICE_LIMIT / 2));
}

// The shared pointer and the two texts are taken before the first wait. The record therefore stays
// alive if RegimentPanel::regimentInfo is replaced meanwhile, and typing during the wait does not
// alter what is sent.
engine::Task<void> RegimentInfoPanel::OnSaveButtonClick() {
    std::shared_ptr<RegimentInfo> info = RegimentPanel::regimentInfo;
    if (!info) co_return;
    RegimentPanel* hub = parentPanel();
    const std::string recruit = RegimentInfoText(m_RecruitNoticeInput);
    const std::string internal = RegimentInfoText(m_InternalNoticeInput);
    bool sent = false;
    if (recruit != info->GetRecruitNotice()) {
        auto save = RegimentInfoSaveNoticeAsync(recruit, "recruitNotice", "招募公告文本中包含敏感词汇", true);
        if (!co_await save) co_return;
        // Stored at once, before the second notice is tried: if that one fails, this one remains
        // saved and the next press sends only the internal notice.
        info->recruitNotice = recruit;
        sent = true;
    }
    if (internal != info->GetInternalNotice()) {
        // If both notices changed, `sent` is true and the guard is off for this call; if only this
        // one changed, it is the first call of the press and the guard is on.
        auto save = RegimentInfoSaveNoticeAsync(internal, "internalNotice", "内部公告文本中包含敏感词汇", !sent);
        if (!co_await save) co_return;
        info->internalNotice = internal;
    }
    HintMessagePanel::Info(Tr("修改成功"));
    if (m_SaveButton) m_SaveButton->SetInteractable(false);
    if (hub) hub->Refresh();
}

// Creates the children that OnInit later looks up, so a renamed object here must be renamed there
// too. The labels made with empty text get their content from Refresh and OnValueChanged.
void BuildRegimentInfoContent(engine::GameObject* window) {
    // The window's title and close button, above the content.
    if (engine::GameObject* title = window->FindChild("Title")) RegimentInfoPlace(title, {0, 320});
    if (engine::GameObject* close = window->FindChild("CloseButton")) RegimentInfoPlace(close, {560, 320});
    using engine::GameObject;
    GameObject* avatar = MakeButton("AvatarButton", window, "")->GetGameObject();
    RegimentInfoPlace(avatar, {-450, 200});
    GameObject::CreateUI("AvatarItem", avatar)->AddComponent<RegimentAvatarItem>();
    MakeLabel("AvatarChangeFlag", avatar, "✎");
    RegimentInfoPlace(MakeLabel("NameLabel", window, "")->GetGameObject(), {-200, 200});
    RegimentInfoPlace(MakeButton("RenameButton", window, Tr("改名"))->GetGameObject(), {100, 200});
    RegimentInfoPlace(MakeLabel("RecruitTitle", window, Tr("招募公告"))->GetGameObject(), {-400, 90});
    RegimentInfoPlace(MakeInputField("RecruitNoticeInput", window)->GetGameObject(), {0, 90});
    RegimentInfoPlace(MakeLabel("RecruitLimitLabel", window, "")->GetGameObject(), {350, 90});
    RegimentInfoPlace(MakeLabel("InternalTitle", window, Tr("内部公告"))->GetGameObject(), {-400, -40});
    RegimentInfoPlace(MakeInputField("InternalNoticeInput", window)->GetGameObject(), {0, -40});
    RegimentInfoPlace(MakeLabel("InternalLimitLabel", window, "")->GetGameObject(), {350, -40});
    RegimentInfoPlace(MakeButton("SaveButton", window, Tr("保存"))->GetGameObject(), {0, -250});
}

}  // namespace game
