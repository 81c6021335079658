// The mall's packages page: daily, weekly, monthly and recruit packages, each claimed for free or
// after a rewarded video within its limit for the period; and the mall's daily free badge cell.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/shop/mall/MallPackageConfig.hpp"
#include "game/ui/UIPageBase.hpp"

namespace game {

struct ItemDataBase;
class RewardItem;

class MallPackageItem : public engine::Component {
public:
    static constexpr const char* AD_SCENE = "每日礼包";

    const std::shared_ptr<MallPackageConfig>& config() const { return m_Config; }
    // Builds the cell from the row; nothing more for none.
    void SetConfig(std::shared_ptr<MallPackageConfig> config);
    int boughtCount() const;
    bool canBuy() const;
    engine::GameObject* redDot() const { return m_RedDot.Get(); }
    // The claims per index of one type, created empty and kept when missing.
    static std::map<int, int>& GetBoughtCountDict(MallPackageType type);

    void RefreshBoughtStatus();
    void OnBuyButtonClick();
    engine::Task<void> OnBuyButtonClickAsync();

    static MallPackageItem* Create(engine::GameObject* parent, const std::string& name);

    engine::Ref<engine::Button> m_BuyButton;
    engine::Ref<engine::Text> m_ButtonLabel, m_BuyCountLabel, m_TitleLabel;
    engine::Ref<engine::GameObject> m_RewardItemSpawner, m_BoughtObject, m_AdIcon, m_RedDot;
    std::vector<RewardItem*> m_RewardItems;
    std::vector<std::shared_ptr<ItemDataBase>> m_ItemDatas;

protected:
    void Awake() override;

private:
    engine::Task<void> GetFreePackage();
    void OnBuyFailed(const std::string& message);

    std::shared_ptr<MallPackageConfig> m_Config;
    engine::Subscription m_BuyListener;
};

class MallPagePackages : public UIPageBase {
public:
    using Configs = std::vector<std::shared_ptr<MallPackageConfig>>;

    // Daily package 1 or 2 or weekly package 1 not yet claimed in its period.
    static bool CheckRedDot();
    static const Configs& configs();
    static void SetConfigs(Configs configs);

    const std::vector<MallPackageItem*>& packageItems() const { return m_PackageItems; }

    engine::Ref<engine::GameObject> m_DPackageSpawner, m_WPackageSpawner, m_MPackageSpawner, m_NewPackageSpawner,
        m_NewPackageTitleGO, m_RedDot;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    std::vector<MallPackageItem*> m_PackageItems;
};

// The daily free badge cell: 20 badges once a day.
class MallRechargeDailyItem : public engine::Component {
public:
    static constexpr int DAILY_REWARD_COUNT = 20;

    void Init();
    void RefreshStatus();
    void OnClick();

    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> getGo, notGetGo, redDot;
    engine::Ref<engine::Button> button;

private:
    engine::Subscription m_ClickListener;
};

}  // namespace game
