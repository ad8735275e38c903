// The march dispatch window: the player chooses the soldiers of one march and sends it. It serves every march that
// starts from a world panel and the two troop choices of the challenge mode.
#pragma once

#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scale9Sprite;
}
class RVLabel;
struct WorldCityInfo;

/// The march kinds the window is opened with (`MARCH_METHOD_TYPE`).
namespace fight_march {
inline constexpr int32_t kPlain = -1;
inline constexpr int32_t kFortress = 1;
inline constexpr int32_t kStartRally = 8;
inline constexpr int32_t kJoinRally = 16;
inline constexpr int32_t kReinforce = 64;
inline constexpr int32_t kGather = 128;
inline constexpr int32_t kOccupy = 256;
inline constexpr int32_t kChallengeLine = 1000;
inline constexpr int32_t kChallengeStage = 1001;
} // namespace fight_march

class FightWindow : public engine::Creatable<FightWindow, BasePopWindow>,
                    public RVMultiColTableViewDataSource,
                    public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "MarchingWindowEx";
    /// Every row of the soldier table.
    static constexpr float kGridWidth = 620;
    static constexpr float kGridHeight = 150;
    /// Tile types the window looks at.
    static constexpr int32_t kTileBlank = 0;
    static constexpr int32_t kTileResource = 3;
    static constexpr int32_t kTileMonster = 5;
    /// The resource kind whose load is not shown and that the quick selection does not stop at.
    static constexpr int32_t kSilver = 3;

    FightWindow();
    ~FightWindow() override;

    virtual bool init(uint32_t fromIndex, uint32_t targetIndex, uint32_t haveOwner, int32_t troopLimit,
                      int32_t marchType, int32_t waitTimeIdx, const std::string& targetMarchId, int32_t targetKind);
    void onEnter() override;
    void onExit() override;

    // The soldier table.
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    engine::Size gridSizeForTable(RVMultiColTableView* table) override;
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;

    /// The tutorial's targets: "attack" the march button, "quick" the quick button.
    engine::Node* getGuideNode(const std::string& name);

    void updateInfo();
    void updateLoadInfo();
    void makeArrTime();
    void updateArmyNumber();
    void showMarchTips(int32_t kind, int32_t tileType, int32_t level);
    void setAddBtnState();
    void hideLoadInfo();
    void showPowerAlert();
    void generateData();
    void generateDataForChallengeSmallStage();
    void generateDataForChallengeBigStage();
    /// The list's order: true when `a` goes after `b` (lower tier, or same tier and higher configuration id).
    static bool sortSoilders(const std::string& a, const std::string& b);

    bool isLackOfPower() const { return false; }
    float getCurrentPower() const;
    void marchWithLord() {}
    void generalSelect() {}

    // Quick selection.
    void onClickQuickBtn();
    void selectAll();
    void unselectAll();

    // The march button and its checks.
    void onClickMarchBtn();
    void checkCanMarch(engine::Ref* object);
    void march();
    void callSuccess(engine::Ref* object);
    void notice();

    void onHelpClick();
    void onAddClick();
    void onAddStamineClick();

    const std::vector<std::string>& getSoldierList() const { return m_soldierList; }
    int32_t getMarchType() const { return m_marchType; }
    bool isTooFar() const { return m_tooFar; }
    /// The capacity of this march: the march size, or the room left where the kind has a limit.
    int32_t getCapacity() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The target tile when the tile cache holds it.
    const WorldCityInfo* targetTile() const;
    int32_t targetTileType() const;
    /// The tile's main index for a multi-tile object, else the target index.
    uint32_t targetGrid() const;
    void refreshRows();
    void placeCapacityLabel();
    void sortList();
    void sendDirect();
    void watchMarchReply(bool watching);

    SafeObject<engine::ControlButton> m_quickBtn;
    SafeObject<engine::ControlButton> m_marchBtn;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_timeText;
    SafeObject<engine::ControlButton> m_helpBtn;
    SafeObject<RVLabel> m_msg1Label;
    SafeObject<RVLabel> m_timeLabel;
    SafeObject<RVLabel> m_msg2Label;
    SafeObject<RVLabel> m_msg3Label;
    SafeObject<engine::Node> m_hintNode;
    SafeObject<engine::ControlButton> m_addBtn;
    SafeObject<RVLabel> m_hintText;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Scale9Sprite> m_showHeiSprite;
    SafeObject<engine::Node> m_iconContainer;
    SafeObject<engine::Node> m_alertNode;
    SafeObject<engine::Node> m_addBtnNode;
    SafeObject<engine::Node> m_stamineNode;
    SafeObject<RVMultiColTableView> m_tableView;
    SafeObject<engine::Node> m_costNode;
    SafeObject<engine::ControlButton> m_addStamineBtn;
    SafeObject<engine::Node> m_addNode;
    SafeObject<engine::Node> m_timeNode;
    SafeObject<engine::Scale9Sprite> m_spriteTips;
    SafeObject<RVLabel> m_labelTips;
    uint32_t m_fromIndex = 0;
    uint32_t m_targetIndex = 0;
    std::vector<std::string> m_soldierList;
    int32_t m_troopLimit = 0;
    int32_t m_marchType = fight_march::kPlain;
    std::string m_targetMarchId;
    int32_t m_waitTimeIdx = 0;
    bool m_tooFar = false;
    int32_t m_targetKind = 0;
    uint32_t m_haveOwner = 0;
    /// Between a request the window sent itself and its reply.
    bool m_awaitingReply = false;
};
