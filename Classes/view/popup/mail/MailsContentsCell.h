// The body of a report or system mail: subject rows, reward grids and the report cells of its kind stacked from
// the top down, the background sized to what was stacked.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class MailDataInfo;
class MailFreakInfo;

namespace engine {
class Array;
class Dictionary;
class Scale9Sprite;
} // namespace engine

class MailsContentsCell : public engine::Creatable<MailsContentsCell, engine::Node>, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "LetterContentBGItem";
    static constexpr float kGridWidth = 580;
    static constexpr float kIconStep = 135;
    static constexpr float kIconPitch = 150;
    static constexpr float kScoutIconPitch = 130;
    static constexpr float kBattleRowHeight = 165;
    static constexpr float kSoldierStep = 280;
    static constexpr float kSoldierPitch = 165;
    static constexpr int kIconsPerRow = 4;
    static constexpr int kSoldiersPerRow = 2;
    /// The attacking and the defending side stand side by side, meeting on the centre line.
    static constexpr int kSidesPerRow = 2;

    MailsContentsCell();
    ~MailsContentsCell() override;

    virtual bool init(MailDataInfo* mail);

    void plusVertOffset(float amount) { m_height += amount; }
    void initTitle(const std::string& text, bool kill, bool firstBlood);
    void initTitle(const std::string& text, const std::string& value);
    void plusItemCell(int count, int index, engine::Node* node, float step, float pitch, int perRow);
    void initedDetectedHelpPlayerArmy(engine::Dictionary* player, engine::Array* soldiers, bool approximate);

    float getRunningHeight() const { return m_height; }
    engine::Node* getBaseNode() const { return m_baseNode; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void stack(engine::Node* node);
    /// One reward icon per dictionary of the list in a grid; returns how many rows were begun.
    int rewardGrid(engine::Array* list, float pitch, bool asLoss);

    void initedSystemReported();
    void initedMonsterReport();
    void initedItem(MailFreakInfo* entry);
    void initedLostCell();
    void initedFightReported();
    void initedResFightReport(bool attacked);
    void initedLeadFightReport();
    void initedArmysParams();
    void initedDetectetReport();
    void initedDetectCell();
    void initedDetectResource();
    void initedDetectCitys();
    void initedDetectArmy();
    void initedDetectHelpArmy();
    void initedDetectedTraps();
    void initedDetectedCanballs();
    void initedResHelpContented();
    void initedResHelperHeadIcon();
    void initedResHelpItems();

    /// Read only while the body is built.
    SafeObject<MailDataInfo> m_mail;
    float m_height = 0;

    SafeObject<engine::Node> m_baseNode;
    SafeObject<engine::Scale9Sprite> m_BG9Spr;
    SafeObject<engine::Node> m_bgNode;
};
