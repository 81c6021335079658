/*
 * Fills the challenge record list from a vector that the caller owns. SetData keeps a growing pool
 * of items, builds more when there are more records than items, and hides the surplus. Each
 * visible item copies its record and draws it on child widgets that Awake looked up by name. A
 * click on the avatar reads that copy, so it opens the commander of the record shown at that
 * moment.
 */
#include "game/modes/arena/ArenaChallengeRecordPanel.hpp"

#include "engine/text/Format.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/modes/arena/ArenaText.hpp"
#include "game/social/CommanderPanel.hpp"
#include "game/ui/SpriteCache.hpp"
#include "game/ui/StringExtensions.hpp"

namespace game {

void ArenaChallengeRecordItem::Awake() {
    engine::GameObject* root = GetGameObject();
    // The second argument only lets the compiler deduce T; its value, a null pointer, is never
    // read. A missing child gives null instead of a failure, which is why the widgets are tested
    // before use.
    auto find = [root]<class T>(const char* path, T*) {
        engine::GameObject* go = root->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    };
    const auto text = static_cast<engine::Text*>(nullptr);
    m_AvatarButton = find("AvatarButton", static_cast<engine::Button*>(nullptr));
    m_AvatarImage = find("AvatarButton/AvatarImage", static_cast<engine::Image*>(nullptr));
    m_NameLabel = find("NameLabel", text);
    m_LevelLabel = find("LevelLabel", text);
    m_PointLabel = find("PointLabel", text);
    m_ResultBackground = find("ResultBackground", static_cast<engine::Image*>(nullptr));
    m_ResultLabel = find("ResultBackground/ResultLabel", text);
    m_ChallengerFlag = root->Find("ChallengerFlag");
    if (m_AvatarButton)
        m_AvatarListener = m_AvatarButton->onClick.AddListener(
            [this] { CommanderPanel::DisplayOtherCommander(m_Record.userInfo).Forget(); });
}

// May be called again on the same item with another record. Every widget is rewritten on each
// call, so nothing from the previous record stays visible.
void ArenaChallengeRecordItem::SetRecord(const ArenaChallengeRecord& record) {
    // Stored first and by value: the avatar listener reads m_Record at click time, when the
    // caller's vector may be gone.
    m_Record = record;
    if (m_AvatarImage)
        AsyncLoadExtensions::LoadSprite(m_AvatarImage, arena_text::AvatarSprite(record.userInfo.avatar),
                                        arena_text::DEFAULT_AVATAR);
    if (m_NameLabel) m_NameLabel->SetText(arena_text::PlayerName(record.userInfo.username));
    if (m_LevelLabel) m_LevelLabel->SetText(engine::text::Format("Lv.{0}", ArenaPanel::GetArenaLevel(record.arenaExp)));
    if (m_ResultBackground) m_ResultBackground->SetColor(record.isWin ? arena_text::WIN_COLOR : arena_text::LOSE_COLOR);
    if (m_ResultLabel) m_ResultLabel->SetText(StringExtensions::Translate(record.isWin ? "胜利" : "失败"));
    if (m_ChallengerFlag) m_ChallengerFlag->SetActive(record.isChallenged);
    if (!m_PointLabel) return;
    // Going from 1000 to 1015 points gives 15, and the label shows 1015 with the coloured change
    // in brackets. An unchanged score gives 0 and is shown without brackets.
    const int delta = record.newPoint - record.oldPoint;
    const std::string point = StringExtensions::Translate("积分");
    m_PointLabel->SetText(delta == 0 ? engine::text::Format("{0}：{1}", point, record.newPoint)
                                     : engine::text::Format("{0}：{1}({2})", point, record.newPoint,
                                                            arena_text::ColoredDelta(delta)));
}

void ArenaChallengeRecordPanel::OnInit() {
    m_List = GetGameObject()->Find("Window/Records");
    m_EmptyHint = GetGameObject()->Find("Window/EmptyHint");
}

void ArenaChallengeRecordPanel::SetData(const std::vector<ArenaChallengeRecord>* records) {
    // A null pointer counts as zero records, so the hint appears and every pooled item is hidden.
    const std::size_t count = records ? records->size() : 0;
    if (m_EmptyHint) m_EmptyHint->SetActive(count == 0);
    // Starts at the current pool size, so existing items are reused and only the shortfall is
    // built. Without a list object nothing is added.
    for (std::size_t i = m_Items.size(); i < count && m_List; ++i)
        m_Items.push_back(BuildArenaChallengeRecordItem(m_List, static_cast<int>(i)));
    // Runs over the whole pool, not just the records. With 3 items and 1 record, item 0 is
    // refilled and items 1 and 2 are hidden. The pointer is dereferenced only when i < count,
    // which cannot hold for a null list.
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        m_Items[i]->GetGameObject()->SetActive(i < count);
        if (i < count) m_Items[i]->SetRecord((*records)[i]);
    }
}

}  // namespace game
