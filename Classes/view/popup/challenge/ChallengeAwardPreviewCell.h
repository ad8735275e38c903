// The square icon of one challenge reward: its quality frame and icon, the item's number badge, its amount and, in
// one look, its name.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <string>

class ChallengeAwardPreviewCell : public engine::Creatable<ChallengeAwardPreviewCell, engine::TableViewCell>,
                                  public LayoutBinder {
public:
    static constexpr std::string_view kPreviewLayout = "ChallengeTipsItem";
    static constexpr std::string_view kAttackLayout = "ChallengeAttackIconV2";
    static constexpr float kIconSize = 100;
    /// Room on either side of the name on its backing.
    static constexpr float kNamePadding = 16;

    /// True: the reward preview's look; false: the stage set-up's strip.
    bool init(bool preview);
    void setData(int id, const std::string& name, const std::string& icon, const std::string& background, int amount);

    int32_t getShownItemId() const { return m_shownItemId; }
    engine::Node* getIconNode() const { return iconNode; }
    RVLabel* getNumTxt() const { return m_numTxt; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int32_t m_shownItemId = -1;
    std::string m_shownIcon;
    std::string m_name;
    SafeObject<engine::Node> iconNode;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<engine::Node> m_tipsNameNode;
    SafeObject<engine::Scale9Sprite> m_nameLabelBg;
    SafeObject<RVLabel> m_nameLabel;
};
