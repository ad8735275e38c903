// One reinforcing player of a scout report: portrait, name with alliance tag, level and the grid of that player's
// soldiers, two to a row.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string_view>

class RVLabel;

namespace engine {
class Array;
class Dictionary;
class Scale9Sprite;
} // namespace engine

class MailUserArmyCell : public engine::Creatable<MailUserArmyCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterUsrArmyItem";
    static constexpr float kPortraitSize = 122;
    static constexpr float kItemHeight = 130;
    /// The head of the cell, above the soldier grid.
    static constexpr float kHeadHeight = 180;
    /// The grid's columns are half this width apart.
    static constexpr float kGridWidth = 545;
    static constexpr float kNoSoldierPad = 5;

    ~MailUserArmyCell() override;

    /// The soldier list may be missing; the cell reads its arguments only while it builds.
    virtual bool init(engine::Dictionary* player, engine::Array* soldiers, bool approximate);
    /// Places soldier `index` of `total` in the grid under `m_baseNode`.
    void addItemToCell(int total, int index, engine::Node* node, float itemHeight);

    float getCellHeight() const { return m_height; }
    engine::Node* getGrid() const { return m_baseNode; }
    engine::Node* getPortraitHolder() const { return m_picNode; }
    engine::Node* getBackground() const;
    engine::Node* getSoldierBackground() const;
    engine::Node* getNoSoldierBackground() const;
    RVLabel* getNameLabel() const { return m_nameLabel; }
    RVLabel* getLevelLabel() const { return m_countLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;

    float m_height = kHeadHeight;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_countLabel;
    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Scale9Sprite> m_usrBGHaveSoldier;
    SafeObject<engine::Scale9Sprite> m_usrBGNoSoldier;
    SafeObject<engine::Scale9Sprite> m_bg;
};
