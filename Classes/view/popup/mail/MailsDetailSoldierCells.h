// One unit row of a battle detail card: the unit's picture with its remaining, killed, wounded and dead counts, in
// the soldier style, or in the trap style that the trap and turret rows take.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class RVLabel;

class MailsDetailSoldierCells : public engine::Creatable<MailsDetailSoldierCells, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterDetailSoldierWindow";
    static constexpr int kSheet = 205;
    static constexpr float kPictureSize = 86;
    /// The trap style moves the remaining and killed lines down, and the dead line up, by this much.
    static constexpr float kTrapShift = 15;
    static constexpr const char* kTurretPicture = "item_066.png";

    ~MailsDetailSoldierCells() override;

    bool init(const std::string& armId, int num, int kill, int hurt, int dead);

    /// Shows or hides the separator under the row.
    void getLineVisibled(bool visible);
    /// The trap style: the trap's picture, the trap texts and no wounded line.
    void getsDetailTrapCells();
    /// The turret's picture in place of the unit's.
    void setsBombCells();

    const std::string& getArmId() const { return m_armId; }
    engine::Node* getPictureHolder() const { return m_picNode; }
    engine::Node* getUnderLine() const { return m_underLine; }
    RVLabel* getLeftLabel() const { return m_leftLabel; }
    RVLabel* getKillLabel() const { return m_killLabel; }
    RVLabel* getHurtLabel() const { return m_hurtLabel; }
    RVLabel* getDeadLabel() const { return m_deadLabel; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showPicture(const std::string& name);

    std::string m_armId;
    int m_num = 0;
    int m_kill = 0;
    int m_hurt = 0;
    int m_dead = 0;
    bool m_trapStyle = false;

    SafeObject<engine::Node> m_picNode;
    SafeObject<RVLabel> m_leftLabel;
    SafeObject<RVLabel> m_killLabel;
    SafeObject<RVLabel> m_hurtLabel;
    SafeObject<RVLabel> m_deadLabel;
    SafeObject<engine::Node> m_underLine;
};
