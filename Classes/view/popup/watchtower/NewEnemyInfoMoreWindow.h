// The detail of one march coming towards the player's city, as far as the watchtower's level reveals it: the owner,
// the coordinates, the arrival with its bar, what a transport carries and the armies; the button sends a
// reinforcement home or ignores a hostile march. Beside it the three rows of its scrolling part.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class EnemyDataInfo;
class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;

namespace engine {
class Dictionary;
class Scale9Sprite;
class ScrollView;
} // namespace engine

/// A section heading over a background that the window stretches over the section's rows.
class TitleCell : public engine::Creatable<TitleCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "RivalDetailItem";

    TitleCell();
    ~TitleCell() override;

    bool init(const std::string& title, const std::string& subtitle);
    /// The background covers h points of rows below the heading (80 more); 0 leaves the heading's own 33.
    void setBackgroundHeight(int height);
    int getBackgroundHeight() const;
    void hideBackground();
    engine::Scale9Sprite* getTitleBg() const { return m_titleBg; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_title1;
    SafeObject<RVLabel> m_title2;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_titleBg;
};

/// One army group of the march: its owner, level and troop count over a grid of its soldier kinds, two a row.
class ArmyInfoCell : public engine::Creatable<ArmyInfoCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "OppositeInfoArmyItem";

    ArmyInfoCell();
    ~ArmyInfoCell() override;

    /// `showHeader` shows the owner line, `full` shows everything whatever the watchtower reveals, `first` colours
    /// the first group's name; `blur` spoils the counts when the watchtower does not give them exactly.
    bool init(engine::Dictionary* army, int buildingKey, bool showHeader, bool full, bool first, float blur);
    int getHeight() const { return m_height; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_height = 0;
    float m_blur = 0;
    SafeObject<RVLabel> m_armyNameText;
    SafeObject<RVLabel> m_armyLevelText;
    SafeObject<RVLabel> m_armyNum;
    SafeObject<engine::Scale9Sprite> m_titleHeiTiao;
    SafeObject<engine::Scale9Sprite> m_contentbg;
    SafeObject<engine::Scale9Sprite> m_decoration;
};

/// One soldier kind of an army group: picture, name, level and count.
class EnemyDetectArmyCell : public engine::Creatable<EnemyDetectArmyCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "OppositeInfoDetectItem";

    EnemyDetectArmyCell();
    ~EnemyDetectArmyCell() override;

    /// A count below 0 shows no number; an approximate one shows with a leading "~".
    bool init(const std::string& armyKey, int count, bool approximate);
    void refreshView();

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_armyKey;
    int m_count = 0;
    bool m_approximate = false;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_lvText;
    SafeObject<RVLabel> m_nunText;
    SafeObject<engine::Node> m_headPicNode;
    SafeObject<engine::Node> m_levelNode;
};

class NewEnemyInfoMoreWindow : public engine::Creatable<NewEnemyInfoMoreWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "RivalDetailWindow";

    NewEnemyInfoMoreWindow();
    ~NewEnemyInfoMoreWindow() override;

    virtual bool init(const std::string& marchId, int buildingKey, int marchType);
    void onEnter() override;
    void onExit() override;

    /// Whether the watchtower of that key lists the intelligence item for its current level ("para1", ";"-separated).
    static bool isContain(const std::string& item, int buildingKey);
    /// The window's march in the incoming-march list now, by its id and type; null once it has left the list.
    EnemyDataInfo* getEnemyInfo() const;

    void addMarchInfo();
    void addResourceInfo();
    void addArmyInfo();
    /// A title cell at the top of the next section; the content height stays.
    TitleCell* addTitleCell(const std::string& title, const std::string& subtitle);
    void addAbilityInfo() {}
    void addScienceInfo() {}
    void updateWindowInfo() {}

    void update(float elapsed) override;
    void onGoHomeClickHandler(engine::Ref* sender, engine::ControlEvent event);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    float getBlur() const { return m_blur; }
    int getContentHeight() const { return m_contentHeight; }
    engine::Node* getContentNode() const { return m_contentNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    bool showsCoordinates() const;
    bool listed(const char* item) const { return isContain(item, m_buildingKey); }

    std::string m_marchId;
    int m_buildingKey = 0;
    int m_marchType = 0;
    int m_contentHeight = 0;
    float m_blur = 0;
    SafeObject<engine::ScrollView> m_scroll;
    SafeObject<engine::Node> m_contentNode;
    SafeObject<RVUserHImgNode> m_portrait;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_picContainer;
    SafeObject<RVLabelTTF> m_nameText;
    SafeObject<RVLabel> m_labEnemyLv;
    SafeObject<RVLabel> m_stateText;
    SafeObject<engine::Scale9Sprite> m_statusFlgBar;
    SafeObject<engine::Node> m_coordTextNode;
    SafeObject<RVLabel> m_coordText;
    SafeObject<engine::Node> m_coordTextNode2;
    SafeObject<RVLabel> m_progressText;
    SafeObject<engine::Scale9Sprite> m_progress;
    SafeObject<RVLabel> m_msgLimitLabel;
    SafeObject<engine::Scale9Sprite> m_tongyongHei;
    SafeObject<engine::ControlButton> m_goHomeBtn;
    SafeObject<engine::Node> m_picContainer2;
    SafeObject<RVLabelTTF> m_nameText2;
    SafeObject<RVLabel> m_coordText2;
    SafeObject<engine::Node> m_nodeEnemy;
};
