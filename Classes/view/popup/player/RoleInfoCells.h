// A player's statistics as the attribute table "player_info" defines them: a statistic row with its long-press
// description, a section card with a grid of items, one grid item, and the popup that describes one statistic.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/NormalSkillDataInfo.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

#include <string>

class PlayerDataInfo;
class RVLabel;

namespace engine {
class Scale9Sprite;
class TableView;
} // namespace engine

namespace role_stats {

/// A statistic's value for the player: the record's own when it knows the key, else the effect's total.
struct Value {
    int value = 0;
    bool fromEffect = false;
};
Value valueOf(const propertyData& row, const PlayerDataInfo* player);
/// The value the server pushed for an effect, or `kNoServerValue`.
constexpr int kNoServerValue = -100;
int serverValueOf(const propertyData& row);
/// The row's text: the value, "%" for a percentage, then "[server]" and the pushed value of an effect.
std::string rowText(const propertyData& row, const PlayerDataInfo* player);
/// The ids of a section, title first.
const std::vector<int>& sectionIds(int section);
/// The card's height for a section of `ids` rows: 120 a grid row of four, plus 100.
float sectionHeight(size_t ids);
/// The table row of section `idx` of a statistics page: 640 wide and as tall as its card; nothing past the end.
engine::Size sectionCellSize(const std::vector<int>& sections, unsigned idx);
/// The card of section `idx` for the player, a reused one refilled; none past the end.
engine::TableViewCell* sectionCell(engine::TableView* table, const std::vector<int>& sections, unsigned idx,
                                   PlayerDataInfo* player);

} // namespace role_stats

/// One statistic: its name and the player's value; a long press shows its description.
class RoleCell : public engine::Creatable<RoleCell, engine::Node>, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr const char* kLayout = "RoleCell";
    static constexpr float kPressSeconds = 0.2F;
    static constexpr float kDrift = 10;

    RoleCell();
    ~RoleCell() override;

    bool init(int id, PlayerDataInfo* player);
    void onEnter() override;
    void onExit() override;

    void setData(int id, PlayerDataInfo* player);
    void setBGOpacity(bool full);
    void showTip();
    void touchDownSchedule(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getAttributeId() const { return m_id; }
    RVLabel* getValueLabel() const { return m_valueTxt; }
    engine::Node* getDescription() const { return m_desNode; }
    engine::Scale9Sprite* getBackground() const { return m_bg1; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void endPress();

    engine::Vec2 m_startLocation;
    int m_id = 0;
    PlayerDataInfo* m_player = nullptr;
    propertyData m_row;

    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_valueTxt;
    SafeObject<engine::Scale9Sprite> m_bg1;
    SafeObject<engine::Scale9Sprite> m_bg2;
    SafeObject<engine::Node> m_desNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_infoLabel;
    SafeObject<engine::Node> m_bg;
};

/// One grid item of a section card: the statistic's icon and value.
class AttributeCell : public engine::Creatable<AttributeCell, engine::Node>, public LayoutBinder {
public:
    static constexpr const char* kLayout = "AttributeCell";
    static constexpr int kIconSide = 60;

    AttributeCell();
    ~AttributeCell() override;

    bool init(int id, PlayerDataInfo* player);
    int getAttributeId() const { return m_id; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_id = 0;
    PlayerDataInfo* m_player = nullptr;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_valueLabel;
    SafeObject<engine::Node> m_iconNode;
};

/// A section of statistics as a card: its title and icon and its items, four to a row; a tap describes an item.
class AttSiteCell : public engine::Creatable<AttSiteCell, engine::TableViewCell>,
                    public LayoutBinder,
                    public engine::TouchDelegate {
public:
    static constexpr const char* kLayout = "AttSiteCell";
    static constexpr int kIconSide = 50;
    static constexpr int kPerRow = 4;
    static constexpr float kColumnWidth = 130;
    static constexpr float kRowHeight = 110;

    AttSiteCell();
    ~AttSiteCell() override;

    bool init(int section, PlayerDataInfo* player);
    void onEnter() override;
    void onExit() override;
    /// Empties what an earlier section left, then fills the card.
    void setData(int section, PlayerDataInfo* player);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    engine::Node* getItemHolder() const { return m_touchNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_section = 0;
    engine::Vec2 m_startLocation;
    PlayerDataInfo* m_player = nullptr;
    engine::Size m_layoutItemBg;
    engine::Size m_layoutTouch;

    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::Scale9Sprite> m_itemBg;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_touchNode;
};

/// Describes one statistic: its name, its description and a large icon; a tap outside the frame closes it.
class AttInfoView : public engine::Creatable<AttInfoView, BasePopWindow> {
public:
    static constexpr const char* kLayout = "AttInfoView";
    static constexpr int kIconSide = 130;

    AttInfoView();
    ~AttInfoView() override;

    bool init(int id);
    void onEnter() override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_id = 0;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_infoLabel;
    SafeObject<engine::Node> m_picNode;
};
