// The daily sign-in pages of the four timed activities: one day's rewards at a time, arrows to
// browse the days, and a button that claims the next day while the backend counts a login for it.
// The four share one template; a member type names each one's table, record, entry and command.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/data/reward/Reward.hpp"
#include "game/events/core/DateTimeDuration.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

class RedDot;
class RewardItem;

// One sign-in day: row d (from 0) is day d + 1.
struct TA01SignInConfig {
    int index = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(TA01SignInConfig, (), (index, rewards))
struct TA02SignInConfig {
    int index = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(TA02SignInConfig, (), (index, rewards))
struct TA03SignInConfig {
    int index = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(TA03SignInConfig, (), (index, rewards))
struct TA04SignInConfig {
    int index = 0;
    std::vector<Reward> rewards;
};
BOOST_DESCRIBE_STRUCT(TA04SignInConfig, (), (index, rewards))

// A reward of the shown day and its "received" mark.
class SignInRewardItem : public engine::Component {
public:
    static constexpr const char* GOT_FLAG = "GotFlag";
    void Init(const Reward& reward);
    bool isGot() const { return m_IsGot; }
    // Shows the mark exactly when `got`.
    void SetIsGot(bool got);
    RewardItem* rewardItem() const { return m_ReawrdItem.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<RewardItem> m_ReawrdItem;
    engine::Ref<engine::GameObject> m_GotFlag;
    bool m_IsGot = false;
};
class TA01SignInRewardItem : public SignInRewardItem {};
class TA02SignInRewardItem : public SignInRewardItem {};
class TA03SignInRewardItem : public SignInRewardItem {};
class TA04SignInRewardItem : public SignInRewardItem {};

// What tells one event's page from another's; the record, entry and command come with the source.
struct TA01SignInMember {
    using Config = TA01SignInConfig;
    using Item = TA01SignInRewardItem;
};
struct TA02SignInMember {
    using Config = TA02SignInConfig;
    using Item = TA02SignInRewardItem;
};
struct TA03SignInMember {
    using Config = TA03SignInConfig;
    using Item = TA03SignInRewardItem;
};
struct TA04SignInMember {
    using Config = TA04SignInConfig;
    using Item = TA04SignInRewardItem;
};


template <class Member>
class SignInPageOf : public UIPageBase {
public:
    using Config = typename Member::Config;
    using Item = typename Member::Item;
    static constexpr int REWARD_CELLS = 4;  // a day has at most this many rewards

    // The sign-in table, loaded on first use and shared for the process.
    static const std::vector<std::shared_ptr<Config>>& signInConfigs();
    // The event runs and, in the current record, signInIndex < loginDays and < the row count.
    static bool CheckRedDot();

    void RefreshRewards();
    void RefreshSignInButtonStatus();
    void Next();
    void Previous();
    void OnSignInButtonClick();
    engine::Task<void> OnSignInButtonClickAsync();

    int currentRewardIndex() const { return m_CurrentRewardIndex; }
    int totalRewardDays() const { return m_TotalRewardDays; }
    const std::array<engine::Ref<Item>, REWARD_CELLS>& rewardItems() const { return m_RewardItems; }

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    // signInIndex and loginDays of the record of GameData::current, read at each use (0 and 0 without one).
    static int SignInIndex();
    static int LoginDays();

    engine::Ref<engine::Text> m_TimeLabel;
    engine::Ref<engine::Text> m_DayIndexLabel;
    engine::Ref<engine::Button> m_SignInButton;
    engine::Ref<engine::Button> m_LeftArrow;
    engine::Ref<engine::Button> m_RightArrow;
    engine::Ref<RedDot> m_SignInButtonRedDot;
    engine::Ref<engine::Text> m_SignInButtonLabel;
    std::array<engine::Ref<Item>, REWARD_CELLS> m_RewardItems{};
    int m_CurrentRewardIndex = 0;  // the shown day, 0-based
    int m_TotalRewardDays = 0;
    std::vector<engine::Subscription> m_Clicks;
};

class TA01SignInPage : public SignInPageOf<TA01SignInMember> {};
class TA02SignInPage : public SignInPageOf<TA02SignInMember> {};
class TA03SignInPage : public SignInPageOf<TA03SignInMember> {};
class TA04SignInPage : public SignInPageOf<TA04SignInMember> {};

extern template class SignInPageOf<TA01SignInMember>;
extern template class SignInPageOf<TA02SignInMember>;
extern template class SignInPageOf<TA03SignInMember>;
extern template class SignInPageOf<TA04SignInMember>;

}  // namespace game
