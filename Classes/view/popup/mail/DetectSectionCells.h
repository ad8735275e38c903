// The pieces of a scout report's sections: the frame of a section with its title bar, an entry with icon and name
// that can open the talent tree, a resource or item line, a talent row, a general row and a reinforcing player with
// the troops sent.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/NormalDataInfo.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Node.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
} // namespace engine

/// The frame of one section: a background that grows downward, an inner frame and a title bar with three texts.
class DetectBgCell : public engine::Creatable<DetectBgCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "DetectMailView";

    ~DetectBgCell() override;
    virtual bool init(const std::string& title);
    int getBgCellHeight() const;
    /// Grows the section to the height (never shrinks it); the title bar stays at the top.
    void setBgHeight(float height);
    void setTitle(const std::string& a, const std::string& b, const std::string& c);
    void setNumTitle(const std::string& a, const std::string& b);

    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Node> m_kuangbg;
    SafeObject<engine::Node> m_titleBG;

    RVLabel* getTitle() const { return m_title; }
    RVLabel* getTitle1() const { return m_title1; }
    RVLabel* getTitle2() const { return m_title2; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_sectionTitle;
    SafeObject<RVLabel> m_title;
    SafeObject<RVLabel> m_title2;
    SafeObject<RVLabel> m_title1;
    SafeObject<engine::Node> m_head;
};

/// An icon with a name; with a talent key its button opens the commander talent tree.
class MailItemCell : public engine::Creatable<MailItemCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterCellItem";
    static constexpr int kIconSize = 85;

    ~MailItemCell() override;
    virtual bool init(const std::string& itemText, const std::string& iconName, const std::string& talentKey);
    void clickAbilityHandle();

    /// A dictionary to build the general from, when no record is given.
    SafeObject<engine::Dictionary> generalDict;
    SafeObject<NormalDataInfo> generalData;

    RVLabel* getNameText() const { return m_nameTxt; }
    engine::ControlButton* getButton() const { return m_btn; }
    engine::Node* getIconNode() const { return m_icon; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_itemText;
    std::string m_iconName;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::ControlButton> m_btn;
    SafeObject<engine::Node> m_icon;
    std::string m_talentKey;
};

/// A resource or item line: icon on its quality ground, name and, when asked, the amount ending at x 495.
class DetectRewardPreviewCell : public engine::Creatable<DetectRewardPreviewCell, engine::TableViewCell> {
public:
    static constexpr int kIconSize = 46;

    ~DetectRewardPreviewCell() override;
    virtual bool init(int rewardType, int rewardValue, int itemCount, bool showCount);
    void setData(int rewardType, int rewardValue, int itemCount, bool showCount);
    void refreshView();

private:
    int m_rewardType = 0;
    int m_rewardValue = 0;
    int m_itemCount = 0;
    bool m_showCount = false;
};

/// One talent of the scouted player: icon, name, " LV " and the level.
class DetectSiceneInfoCell : public engine::Creatable<DetectSiceneInfoCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "DetectSiceneInfoCell";

    ~DetectSiceneInfoCell() override;
    bool init(engine::Dictionary* entry);

    RVLabel* getNameText() const { return m_nameText; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_iconContainer;
    SafeObject<RVLabel> m_nameText;
};

/// One general of the scouted player: framed head, name, level and the troops led.
class DetectGeneralInfoCell : public engine::Creatable<DetectGeneralInfoCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "CheckPlayerInfoItem";

    ~DetectGeneralInfoCell() override;
    bool init(engine::Dictionary* entry);

    RVLabel* getLevelText() const { return m_levelText; }
    RVLabel* getNumText() const { return m_numText; }
    engine::Node* getArmyIconContainer() const { return m_armyIconContainer; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_levelText;
    SafeObject<RVLabel> m_numText;
    SafeObject<engine::Node> m_armyIconContainer;
    SafeObject<engine::Node> m_headContainer;
    SafeObject<RVLabel> m_nameText;
};

/// A reinforcing player: framed portrait, name and level, then a divider and one troop row per kind sent. Built in
/// code; its rows hang below its origin.
class AllianceHelpCell : public engine::Creatable<AllianceHelpCell, engine::Node>, public LayoutBinder {
public:
    static constexpr int kArmyRowHeight = 110;

    ~AllianceHelpCell() override;
    bool init(engine::Dictionary* player, engine::Array* army);
    /// The height used below the origin.
    int getH() const { return m_usedHeight; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::Node> m_icon;
    SafeObject<RVLabel> m_lvText;
    int m_usedHeight = 0;
};
