// The keep's production page: the hourly production of the four city resources in a summary, and a row for each
// resource with its base output and the split of its bonus by source (VIP, talents, research, equipment, boosts).
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <array>
#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
class ScrollView;
class Sprite;
} // namespace engine

/// The resource kinds of the page's rows and summary lines.
namespace city_resource {
constexpr int kWood = 0;
constexpr int kFood = 1;
constexpr int kIron = 2;
constexpr int kSilver = 3;
constexpr int kCount = 4;
constexpr int kWoodBuilding = 413000;
constexpr int kFoodBuilding = 415000;
constexpr int kIronBuilding = 414000;
constexpr int kSilverBuilding = 412000;
/// The resource's production bonus in the talent and research effect tables.
constexpr int kWoodEffect = 202;
constexpr int kFoodEffect = 203;
constexpr int kIronEffect = 204;
constexpr int kSilverEffect = 205;
/// The VIP production bonus of the resources.
constexpr int kVipProductionEffect = 206;

/// The type of the city's buildings of the resource; food's for any other kind.
constexpr int buildingTypeOf(int kind)
{
    switch (kind) {
    case kWood:
        return kWoodBuilding;
    case kIron:
        return kIronBuilding;
    case kSilver:
        return kSilverBuilding;
    default:
        return kFoodBuilding;
    }
}

/// The effect id of the resource's production bonus; 0 for any other kind.
constexpr int effectIdOf(int kind)
{
    switch (kind) {
    case kWood:
        return kWoodEffect;
    case kFood:
        return kFoodEffect;
    case kIron:
        return kIronEffect;
    case kSilver:
        return kSilverEffect;
    default:
        return 0;
    }
}
} // namespace city_resource

class MainCityWindow : public engine::Creatable<MainCityWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MainTownWindowEx";
    /// The HUD's mode while the page is shown.
    static constexpr int kShowUiType = 5;
    static constexpr int kSheet = 508;
    static constexpr float kRowStep = 196;
    static constexpr float kListHeight = kRowStep * city_resource::kCount;

    MainCityWindow();
    ~MainCityWindow() override;

    virtual bool init(int buildingKey);
    void onEnter() override;

    void updateWindowInfo();
    /// The hourly output that running production boosts add to the buildings of that type.
    int getGoodsAdd(int buildingType) const;
    void setProductionShow(int kind, int amount);
    void onUpdateDefenseHandler(engine::Ref* object);

    RVLabel* summaryLine(int kind) const;
    engine::ScrollView* getScrollView() const { return m_scrollView; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_foodNumTTF;
    SafeObject<RVLabel> m_woodNumTTF;
    SafeObject<RVLabel> m_ironNumTTF;
    SafeObject<RVLabel> m_silverNumTTF;
    SafeObject<RVLabel> m_infoTTF;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::ScrollView> m_scrollView;
    int m_buildingKey = 0;
};

/// One resource of the keep's page. Touching one of its source icons shows what the icon stands for.
class ResInfoCell : public engine::Creatable<ResInfoCell, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "ResInfoItem";
    static constexpr int kTouchPriority = 2;

    ResInfoCell();
    ~ResInfoCell() override;

    /// The building key is accepted for its callers and not used.
    bool init(int kind, int buildingKey, MainCityWindow* owner);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// Recomputes and redraws the row, and writes its total into the owner's summary line.
    void updateInfo(engine::Ref* object);
    /// The list area outside which the row ignores touches.
    void setTouchNode(engine::Node* node) { m_listArea = node; }

    int getResType() const { return m_resType; }
    bool isLocked() const;
    RVLabel* getBaseLabel() const { return m_baseTTF; }
    RVLabel* getEffectLabel() const { return m_effectTTF; }
    RVLabel* getVipLabel() const { return m_vipETTF; }
    RVLabel* getLockLabel() const { return m_lockInfoLabel; }
    engine::Node* getTipNode() const { return m_tipNode; }
    RVLabel* getTipLabel() const { return m_tipTTF; }
    engine::Sprite* getIcon(int index) const;

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_info2Node;
    SafeObject<RVLabel> m_baseTTF;
    SafeObject<RVLabel> m_effectTTF;
    SafeObject<RVLabel> m_effectInfoTTF;
    SafeObject<RVLabel> m_baseInfoTTF;
    SafeObject<RVLabel> m_scienceETTF;
    SafeObject<RVLabel> m_talentETTF;
    SafeObject<RVLabel> m_buildETTF;
    SafeObject<RVLabel> m_weaponETTF;
    SafeObject<RVLabel> m_vipETTF;
    SafeObject<engine::Node> m_tipNode;
    SafeObject<engine::Scale9Sprite> m_tipScaleP;
    SafeObject<RVLabel> m_tipTTF;
    std::array<SafeObject<engine::Sprite>, 4> m_icons;
    SafeObject<engine::Node> m_mianNode;
    SafeObject<engine::Node> m_lockNode;
    SafeObject<RVLabel> m_lockInfoLabel;
    engine::Node* m_listArea = nullptr;
    int m_resType = 0;
    MainCityWindow* m_ownerWindow = nullptr;
};
