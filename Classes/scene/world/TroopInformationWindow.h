#pragma once
// The troops of one march, or of every march stationed at one world point: a header per march with its owner, then
// its soldier kinds two to a row, and the group and soldier limits of a rally or garrison when the server sends them.

#include "Ext/GUI/LayoutBindings.h"
#include "scene/world/MarchDetailInfo.h"
#include "scene/world/TileBasePanel.h"

#include "engine/scene/Node.h"

namespace engine {
class Array;
}

/// The header of one march in the troop list.
class TroopGeneralCell : public engine::Creatable<TroopGeneralCell, engine::Node>, public LayoutBinder {
public:
    static constexpr const char* kLayout = "TroopGeneralItem";
    bool init(const MarchDetailInfo& info, bool flagged);

private:
    void bindLayout(LayoutBindings& bind) override;

    MarchDetailInfo m_info;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<RVLabel> m_levelTTF;
    SafeObject<RVLabel> m_numTxt0;
    SafeObject<RVLabel> m_numTxt1;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<engine::Node> m_genenalFlag;
};

/// One soldier kind of a march in the troop list.
class TroopSoldierCell : public engine::Creatable<TroopSoldierCell, engine::Node>, public LayoutBinder {
public:
    static constexpr const char* kLayout = "TroopArmyItem";
    bool init(const std::string& name, const std::string& count, const std::string& armyId);

private:
    void bindLayout(LayoutBindings& bind) override;

    std::string m_name;
    std::string m_count;
    std::string m_armyId;
    SafeObject<RVLabel> m_numTxt;
    SafeObject<RVLabel> m_nameTxt;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabel> m_levelTTF;
};

class TroopInformationWindow : public engine::Creatable<TroopInformationWindow, TileBasePanel> {
public:
    ~TroopInformationWindow() override = default;
    static constexpr const char* kLayout = "TroopInformationWindow";
    static constexpr const char* kMarchNotice = "WORLD_GET_MARCH";
    static constexpr int kSheet = 205;

    using TileBasePanel::init;
    virtual bool init(const std::string& marchUuid, bool atPoint, int pointIndex);
    void onEnter() override;
    void onExit() override;

    void getDataFormServer();
    void getDataback(engine::Ref* object);
    void updateTroopInfo(engine::Array* marches);
    void addLoadAni();
    void removeLoadAni();
    void onClickClose(engine::Ref* sender, engine::ControlEvent event);

    /// The list's content once built (null before), for what it shows.
    engine::Node* listContainer() const { return m_container; }
    bool isLoading() const { return m_loading && m_loading->getParent(); }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_titleTTF;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Node> m_infoNode;
    SafeObject<RVLabel> m_info0;
    SafeObject<RVLabel> m_info1;
    SafeObject<RVLabel> m_info2;
    SafeObject<engine::Sprite> m_loading;
    SafeObject<engine::Node> m_container;
    std::string m_marchUuid;
    bool m_atPoint = false;
    int m_pointIndex = 0;
};
