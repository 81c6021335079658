/*
 * Builds a player report and stores it in a cloud collection. SetInfo supplies the target and an
 * optional chat message, while selectedReason and inputText hold the player's choices. Confirming
 * turns these into one JSON document and hides the panel only when the write succeeded.
 */
#include "game/social/profile/ReportPanel.hpp"

#include <algorithm>
#include <cctype>

#include <boost/json.hpp>

#include "engine/core/Log.hpp"
#include "game/data/GameData.hpp"
#include "game/net/TcbUtil.hpp"
#include "game/ui/HintMessagePanel.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

const std::vector<std::string>& ReportPanel::ReportReasonNames() {
    // selectedReason is an index into this list, so its order gives the index its meaning.
    static const std::vector<std::string> names = {"作弊", "广告", "聊天内容不当", "其他"};
    return names;
}

std::string ReportPanel::ReportDocument(const std::string& senderUID, const std::string& targetUID, int reasonIndex,
                                        const std::optional<std::string>& chatMsg, const std::string& extraInfo) {
    const auto& names = ReportReasonNames();
    // An index outside the list is pulled to the nearest end: -1 becomes the first reason and 9
    // the last.
    const int index = std::clamp(reasonIndex, 0, static_cast<int>(names.size()) - 1);
    boost::json::object doc;
    doc["senderUID"] = senderUID;
    doc["targetUID"] = targetUID;
    doc["reportReason"] = names[static_cast<std::size_t>(index)];
    if (chatMsg)
        doc["chatMsg"] = *chatMsg;
    else
        doc["chatMsg"] = nullptr;
    // Also true for an empty text, so both empty and whitespace-only input are stored as null. The
    // unsigned char parameter matters because isspace is undefined for negative values, which
    // UTF-8 bytes can give.
    const bool blank = std::all_of(extraInfo.begin(), extraInfo.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank)
        doc["extraInfo"] = nullptr;
    else
        doc["extraInfo"] = extraInfo;
    return boost::json::serialize(doc);
}

void ReportPanel::OnInit() { selectedReason = 0; }

ReportPanel* ReportPanel::SetInfo(const std::string& targetUsername, const std::string& targetUID,
                                  std::optional<std::string> chatMsg) {
    m_TargetUsername = targetUsername;
    m_TargetUID = targetUID;
    m_ChatMsg = std::move(chatMsg);
    return this;
}

engine::Task<void> ReportPanel::OnConfirButtonClick() {
    const TcbUtil::App& app = TcbUtil::gameApp();
    const std::string sender = GameData::current ? GameData::current->uid : std::string();
    // Serialized before the wait, so later changes to the panel's fields do not reach this report.
    const std::string doc = ReportDocument(sender, m_TargetUID, selectedReason, m_ChatMsg, inputText);
    if (!app) {
        HintMessagePanel::Show(Tr(FAILURE_HINT), HintLevel::Error);
        co_return;
    }
    auto add = app->AddDocumentAsync(COLLECTION, doc);
    engine::cloud::AddResult result = co_await add;
    // Only a write the backend took counts; otherwise the panel stays for another try.
    if (!result.Ok()) {
        // The error value stands in when the backend sent no message.
        engine::Log::Warning("举报写入失败：" + (result.message.empty() ? result.error : result.message));
        HintMessagePanel::Show(Tr(FAILURE_HINT), HintLevel::Error);
        co_return;
    }
    HintMessagePanel::Show(Tr(SUCCESS_HINT), HintLevel::Info);
    Hide();
}

}  // namespace game
