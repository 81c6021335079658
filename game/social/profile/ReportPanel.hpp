// The player report: a reason, an optional text and the chat line the profile was opened from,
// added as one document to "report".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "game/ui/UISubPanelBase.hpp"

namespace engine {
class Text;
class InputField;
class Button;
}  // namespace engine

namespace game {

class ReportPanel : public UISubPanelBase {
public:
    enum class ReportReason { 作弊 = 0, 广告 = 1, 聊天内容不当 = 2, 其他 = 3 };
    static constexpr const char* COLLECTION = "report";

    // The enumeration names in value order; stored untranslated.
    static const std::vector<std::string>& ReportReasonNames();
    // The document of one report: blank free text and a missing chat line are null.
    static std::string ReportDocument(const std::string& senderUID, const std::string& targetUID, int reasonIndex,
                                      const std::optional<std::string>& chatMsg, const std::string& extraInfo);

    ReportPanel* SetInfo(const std::string& targetUsername, const std::string& targetUID,
                         std::optional<std::string> chatMsg);
    // Writes the document; "举报成功" and the panel hides only when the write carries no error code.
    engine::Task<void> OnConfirButtonClick();

    int selectedReason = 0;
    std::string inputText;
    const std::string& targetUID() const { return m_TargetUID; }
    const std::optional<std::string>& chatMsg() const { return m_ChatMsg; }
    const std::string& targetUsername() const { return m_TargetUsername; }

    static constexpr const char* SUCCESS_HINT = "举报成功";
    static constexpr const char* FAILURE_HINT = "举报失败";

protected:
    void OnInit() override;

private:
    std::string m_TargetUsername;
    std::string m_TargetUID;
    std::optional<std::string> m_ChatMsg;
};

}  // namespace game
