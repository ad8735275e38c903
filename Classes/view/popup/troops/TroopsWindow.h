// The troops overview: a summary of the army, the free soldiers, the marches, the traps and the wounded; two tabs,
// army and traps; and a list with a row per troop type holding the player's kinds of that type with their counts.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Node.h"

#include <string>

class RVLabel;

namespace engine {
class ControlButton;
class Scale9Sprite;
class ScrollView;
} // namespace engine

/// True when the leading integer of `a` is greater than that of `b`: the order of the overview's types.
bool sortFun(const std::string& a, const std::string& b);
/// True when the leading integer of `a` is less than that of `b`: the order of the kinds within a row.
bool sortRange(const std::string& a, const std::string& b);

/// The summary block at the top of the overview.
class TroopMoreDataCell : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "ResMoreInfoItem";
    static constexpr int kGeneralSheets = 7;

    static TroopMoreDataCell* create(int unused, const std::string& unusedText);
    bool init(int unused, const std::string& unusedText);
    void updateCellDetail();
    void asyLoadRes(engine::Ref* object) {}

    RVLabel* figure(int number) const;

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_troopText1;
    SafeObject<RVLabel> m_troopText2;
    SafeObject<RVLabel> m_troopText4;
    SafeObject<RVLabel> m_troopText5;
    SafeObject<RVLabel> m_troopText6;
    SafeObject<RVLabel> m_troopNumText1;
    SafeObject<RVLabel> m_troopNumText2;
    SafeObject<RVLabel> m_troopNumText4;
    SafeObject<RVLabel> m_troopNumText5;
    SafeObject<RVLabel> m_troopNumText6;
    SafeObject<engine::Node> m_headPicNode;
    SafeObject<RVLabel> m_title;
};

/// One kind of a row: its picture and count; a tap opens its information window.
class TroopTempDataCellNew : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "TroopsTmpInfoItem";
    static constexpr int kPictureSize = 93;

    static TroopTempDataCellNew* create(const std::string& troopId, int page);
    bool init(const std::string& troopId, int page);
    void initSoldierData();
    void initTroopFortData();
    void dealDetailClick();

    const std::string& getTroopId() const { return m_troopId; }
    RVLabel* getCountLabel() const { return m_num; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void showKind(const std::string& picture, int32_t count);

    SafeObject<engine::Node> m_picHead;
    SafeObject<RVLabel> m_num;
    std::string m_troopId;
    int m_page = 0;
};

/// One troop type of the overview's list, holding an icon per kind the player owns.
class TroopTotalTempDataCellNew : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "TroopsTotalTmpInfoItem";
    static constexpr float kWidth = 620;
    static constexpr float kHeight = 177;
    static constexpr float kIconStep = 139;
    static constexpr float kFirstIconX = 40;
    static constexpr float kIconY = -67;

    static TroopTotalTempDataCellNew* create(const std::string& type, int page);
    bool init(const std::string& type, int page);
    void updateNewCellInfo();

    const std::string& getType() const { return m_type; }
    engine::Node* getListNode() const { return m_listNode; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_listNode;
    std::string m_type;
    int m_page = 0;
};

/// The older line of a kind, in a soldier form and a trap form.
class TroopTempDataCell : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "TroopsTmpInfoCell";
    static constexpr int kPictureSize = 90;

    static TroopTempDataCell* create(const std::string& s1, const std::string& s2, const std::string& s3,
                                     const std::string& s4, const std::string& s5, const std::string& s6,
                                     const std::string& s7, int kind, const std::string& s8, const std::string& s9);
    bool init(const std::string& s1, const std::string& s2, const std::string& s3, const std::string& s4,
              const std::string& s5, const std::string& s6, const std::string& s7, int kind, const std::string& s8,
              const std::string& s9);
    void initSoldierData(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                         const std::string& p5, const std::string& p6, const std::string& p7, const std::string& p8,
                         const std::string& p9);
    void initTroopFortData(const std::string& q1, const std::string& q2, const std::string& q3, const std::string& q4,
                           const std::string& q5, const std::string& q6, const std::string& q7, const std::string& q8);

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_msg1Label;
    SafeObject<RVLabel> m_msg2Label;
    SafeObject<RVLabel> m_msg3Label;
    SafeObject<engine::Node> m_levelSprNode;
    SafeObject<engine::Node> m_picHead;
    SafeObject<engine::Node> m_picNode1;
    SafeObject<engine::Node> m_picNode2;
    SafeObject<engine::Node> m_fortNode;
    SafeObject<engine::Node> m_armyNode;
    SafeObject<engine::Node> m_foodPicNode;
    SafeObject<engine::Node> m_freeNode;
    SafeObject<engine::Node> m_marchNode;
    SafeObject<RVLabel> m_nameTTF;
    SafeObject<RVLabel> m_footNumTTF;
    SafeObject<RVLabel> m_freeNumTTF;
    SafeObject<RVLabel> m_marchNumTTF;
};

/// The older, taller row: a title, a line per kind and a help button that starts the overview's guide tips.
class TroopTotalTempDataCell : public engine::Node, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "TroopsTotalTmpInfoCell";
    static constexpr float kLineStep = 127;

    static TroopTotalTempDataCell* create(const std::string& s1, const std::string& s2, int kind,
                                          const std::string& s3);
    bool init(const std::string& s1, const std::string& s2, int kind, const std::string& s3);
    void dealHelpClick();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_troopTitleText;
    SafeObject<engine::Scale9Sprite> m_bg1;
    SafeObject<engine::Scale9Sprite> m_bg2;
    SafeObject<engine::Scale9Sprite> m_bg3;
    SafeObject<engine::Scale9Sprite> m_bg4;
    SafeObject<engine::Scale9Sprite> m_titleBG;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::Node> m_listNode;
    SafeObject<engine::ControlButton> m_btnTip;
};

class TroopsWindow : public engine::Creatable<TroopsWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "MainTownMoreWindow";
    static constexpr float kRowStep = 162;
    static constexpr int kFirstTipTag = 10001;
    static constexpr int kSecondTipTag = 10002;

    TroopsWindow();
    ~TroopsWindow() override;

    bool init(int page);
    void onEnter() override;

    void updateTroopsInfo(int page);
    void refreshSoldiersInfo(engine::Ref* object);
    void dealArmyClick();
    void dealTrapClick();
    void changeUiGuideTips(engine::Ref* object);
    void showUiGuideTip(int step);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int getPage() const { return m_page; }
    int getTipStep() const { return m_tipStep; }
    engine::ScrollView* getListView() const { return m_listView; }
    TroopMoreDataCell* getSummary() const { return m_moreDataCell; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_topNode;
    SafeObject<engine::Node> m_mainNode;
    SafeObject<engine::ScrollView> m_listView;
    SafeObject<engine::ControlButton> m_armyBtn;
    SafeObject<engine::ControlButton> m_trapBtn;
    SafeObject<TroopMoreDataCell> m_moreDataCell;
    int m_tipStep = 0;
    engine::Vec2 m_tipPoint1;
    engine::Vec2 m_tipPoint2;
    int m_page = 0;
};
