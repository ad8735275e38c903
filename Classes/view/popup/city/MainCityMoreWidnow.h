// The details of one city resource: its total hourly production, the split into base output and bonuses with a bar
// for each bonus, and a row for every building of the resource, highest level first. A building row's tap goes to
// that building; closing the page returns to the keep's production page.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/RvAnimNode.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class Scale9Sprite;
class ScrollView;
} // namespace engine

class MainCityMoreWidnow : public engine::Creatable<MainCityMoreWidnow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MainCityMoreView";
    static constexpr float kBuildRowStep = 160;
    static constexpr float kInfoLineStep = 50;
    static constexpr float kMsgLineStep = 40;
    static constexpr float kSummaryHeight = 150;
    static constexpr float kFrameWidth = 640;

    MainCityMoreWidnow();
    ~MainCityMoreWidnow() override;

    virtual bool init(int openArg, int resType);
    void updateWindowInfo();
    /// Returns to the keep's production page.
    void doWhenRemoving() override;

    engine::ScrollView* getScrollView() const { return m_scrollView; }
    float getBoostSum() const { return m_boostSum; }
    float getTotalBonus() const { return m_totalBonus; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_infoList;
    int m_openArg = 0;
    int m_resType = -1;
    float m_boostSum = 0;
    float m_totalBonus = 0;
};

/// One building of the resource: its level and output with its bonus, boosted or not, or its running upgrade.
class TempBuildCell : public engine::Creatable<TempBuildCell, RvAnimNode>, public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "TmpBuildCell";
    static constexpr int kTouchPriority = 2;
    /// A touch that slides this far sideways drags the list.
    static constexpr int kSlideLimit = 20;

    ~TempBuildCell() override;
    bool init(int buildingKey, float totalPercent);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void setTouchNode(engine::Node* node) { m_listArea = node; }
    int getBuildingKey() const { return m_buildingKey; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_normalNode;
    SafeObject<engine::Node> m_effNode;
    SafeObject<engine::Node> m_upNode;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabel> m_lvLabel;
    SafeObject<RVLabel> m_valueLabel;
    SafeObject<RVLabel> m_addHLabel;
    SafeObject<RVLabel> m_valueAddLabel;
    SafeObject<RVLabel> m_curLvLabel;
    SafeObject<RVLabel> m_nextLvLabel;
    SafeObject<RVLabel> m_curValueLabel;
    SafeObject<RVLabel> m_nextValueLabel;
    SafeObject<RVLabel> m_efflvLabel;
    SafeObject<RVLabel> m_effValueLabel;
    SafeObject<RVLabel> m_tmp1Label;
    SafeObject<RVLabel> m_effValue2Label;
    SafeObject<RVLabel> m_hLabel;
    SafeObject<engine::Scale9Sprite> m_bg;
    engine::Node* m_listArea = nullptr;
    int m_buildingKey = 0;
    int m_touchStartX = 0;
};

/// One bonus of the resource with its share of the whole bonus as a bar.
class TempInfoCell : public engine::Creatable<TempInfoCell, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "TmpInfoCell";
    ~TempInfoCell() override;
    bool init(const std::string& caption, const std::string& value, float part, float total);
    engine::Scale9Sprite* getBar() const { return m_bar; }

private:
    void bindLayout(LayoutBindings& bind) override;
    SafeObject<RVLabel> m_msg2Label;
    SafeObject<RVLabel> m_msg1Label;
    SafeObject<engine::Scale9Sprite> m_bar;
    SafeObject<engine::Scale9Sprite> m_bgFrame;
};

/// One plain line: a caption and its value.
class TempMsgCell : public engine::Creatable<TempMsgCell, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "TempNotifyItem";
    ~TempMsgCell() override;
    bool init(const std::string& caption, const std::string& value);

private:
    void bindLayout(LayoutBindings& bind) override;
    SafeObject<RVLabel> m_msg1Label;
    SafeObject<RVLabel> m_msg2Label;
};

/// The resource's name and its total hourly production.
class MoreInfoResCell : public engine::Creatable<MoreInfoResCell, RvAnimNode> {
public:
    static constexpr std::string_view kLayout = "ResInfoMoreItem";
    ~MoreInfoResCell() override;
    /// The text is accepted for its callers and not used.
    bool init(int kind, const std::string& unused, int base, int bonus);

private:
    void bindLayout(LayoutBindings& bind) override;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_valueLabel;
    SafeObject<RVLabel> m_hLabel;
    SafeObject<RVLabel> m_effLabel;
    SafeObject<engine::Node> m_picNode;
};
