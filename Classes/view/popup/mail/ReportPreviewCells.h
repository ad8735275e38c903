// Small rows of the report windows: a troop kind with its head, level numeral, name and count; a text line of a name
// and a count; and a general's grid cell with its head, level and the soldiers it leads.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

class RVLabel;

/// One troop kind: head picture, level numeral, name and count ("~" in front when the count is an estimate).
class DetectArmyCell : public engine::Creatable<DetectArmyCell, engine::TableViewCell>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "DetectMailNewView";
    static constexpr int kHeadSize = 132;
    static constexpr int kNumeralSize = 90;

    ~DetectArmyCell() override;
    virtual bool init(const std::string& troopId, int count, bool approximate);
    void setCellData(const std::string& troopId, int count, bool approximate);
    void refreshCell();

    /// The level numeral's picture of a troop id: its last two digits plus one; empty for an id too short to have
    /// them.
    static std::string numeralPicture(const std::string& troopId);
    /// The count as shown: empty when negative, else digits grouped by commas after "~" for an estimate.
    static std::string countText(int count, bool approximate);

    RVLabel* getCountText() const { return m_nunText; }
    RVLabel* getNameText() const { return m_nameText; }
    engine::Node* getLevelNode() const { return m_levelNode; }
    engine::Node* getHeadNode() const { return m_headPicNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_troopId;
    int m_count = 0;
    bool m_approximate = false;
    SafeObject<RVLabel> m_nunText;
    SafeObject<RVLabel> m_nameText;
    SafeObject<engine::Node> m_levelNode;
    SafeObject<engine::Node> m_headPicNode;
};

/// A text-only line: a name at the left and a count at x 435.
class OccupyLossPreviewCell : public engine::Creatable<OccupyLossPreviewCell, engine::TableViewCell> {
public:
    ~OccupyLossPreviewCell() override;
    virtual bool init(const std::string& name, int count, bool approximate);
    void setData(const std::string& name, int count, bool approximate);
    void refreshCell();

private:
    std::string m_name;
    int m_count = 0;
    bool m_approximate = false;
};

/// A general in a grid of two columns: framed head, name, level and the soldiers led.
class OccupyMailGeneralCell : public engine::Creatable<OccupyMailGeneralCell, engine::TableViewCell>,
                              public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "OccupyMailGeneralCell";

    ~OccupyMailGeneralCell() override;
    virtual bool init(const std::string& generalId, int armyCount, int colour, int level);
    void setCellData(const std::string& generalId, int armyCount, int colour, int level);
    void refreshCell();

    RVLabel* getNameText() const { return m_nameText; }
    RVLabel* getNumText() const { return m_numText; }
    RVLabel* getLevelText() const { return m_lvText; }
    engine::Node* getHeadContainer() const { return m_headContainer; }

private:
    void bindLayout(LayoutBindings& bind) override;

    int m_armyCount = 0;
    std::string m_generalId;
    int m_level = 0;
    int m_colour = 0;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_numText;
    SafeObject<engine::Node> m_headContainer;
    SafeObject<RVLabel> m_lvText;
};
