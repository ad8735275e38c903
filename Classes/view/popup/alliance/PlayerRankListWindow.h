// A player ranking: power, kills, buildings, level or challenge stages, one row per player with portrait, place,
// name, alliance and value, and the player's own place above the rows.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>
#include <vector>

class PlayerRankDataInfo;
class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

namespace ranking {
/// The own place as the ranking windows show it: "1000+" outside 1 to 1000.
std::string placeText(int place);
/// Shows the decoration of a 0-based place: the medal and background of the first three, else the number.
void decoratePlace(int place, engine::Node* const (&backgrounds)[3], engine::Node* const (&medals)[3], RVLabel* number);
/// A tap: the touch ended within this many points of where it began on each axis.
inline constexpr float kTapSlop = 20;

/// The bound nodes of the ranking page that both rankings lay out alike; any may be missing.
struct PageParts {
    engine::Node* infoList = nullptr;
    engine::Scale9Sprite* scrollBg = nullptr;
    engine::Node* bgNode = nullptr;
    RVLabel* title = nullptr;
    RVLabel* ownPlaceTitle = nullptr;
    RVLabel* freshTitle = nullptr;
};
/// Stretches the list, its frame and the background down by the screen's extra height, words the titles, and puts a
/// top-down table of the source into the list; the table, or none without a list.
engine::TableView* layOutPage(const PageParts& parts, float extra, engine::TableViewDataSource* source,
                              int touchPriority);
} // namespace ranking

/// One player's row.
class PlayerRankListCell : public engine::Creatable<PlayerRankListCell, engine::TableViewCell>,
                           public engine::TouchDelegate,
                           public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "PlayerLevelItem";
    static constexpr int kTouchPriority = 1;
    static constexpr float kPortraitScale = 0.7F;
    static constexpr int kPortraitSize = 80;

    PlayerRankListCell();
    ~PlayerRankListCell() override;

    bool init(PlayerRankDataInfo* entry, int place, int kind);
    void onEnter() override;
    void onExit() override;
    void setData(PlayerRankDataInfo* entry, int place, int kind);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    /// The value a row of that kind shows.
    static std::string valueText(const PlayerRankDataInfo& entry, int kind);
    /// The stage line of the challenge ranking: chapter name, stages passed and the chapter's stage count.
    static std::string stageText(const PlayerRankDataInfo& entry);

    RVLabelTTF* getNameText() const { return m_text1; }
    RVLabel* getAllianceText() const { return m_text2; }
    RVLabel* getValueText() const { return m_text3; }
    RVLabel* getPlaceText() const { return m_numText; }
    engine::Node* getOwnBackground() const { return m_sprBGNode4; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabelTTF> m_text1;
    SafeObject<RVLabel> m_numText;
    SafeObject<RVLabel> m_text3;
    SafeObject<RVLabel> m_text2;
    SafeObject<engine::Sprite> m_numspr2;
    SafeObject<engine::Sprite> m_numspr1;
    SafeObject<engine::Node> m_sprBGNode1;
    SafeObject<engine::Sprite> m_numspr3;
    SafeObject<engine::Node> m_sprBGNode3;
    SafeObject<engine::Node> m_sprBGNode2;
    SafeObject<engine::Node> m_headNode;
    SafeObject<engine::Node> m_sprBGNode4;
    SafeObject<RVUserHImgNode> m_portrait;
    SafeObject<engine::Node> m_hintBGNode;
    int m_place = 0;
    SafeObject<PlayerRankDataInfo> m_entry;
    int m_kind = 0;
    engine::Vec2 m_touchStart;
};

class PlayerRankListWindow : public engine::Creatable<PlayerRankListWindow, BasePopWindow>,
                             public engine::TableViewDataSource,
                             public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "UnionRankWindow";
    static constexpr engine::Size kRowSize{620, 111};
    static constexpr int kTableTouchPriority = 1;
    static constexpr int kHudPopupType = 14;
    enum Kind { kPower = 1, kKills = 2, kBuilding = 3, kLevel = 4, kStages = 5 };

    PlayerRankListWindow();
    ~PlayerRankListWindow() override;

    bool init(int kind);
    void onEnter() override;
    void onExit() override;

    void getRankDataBack();
    void refreashData(engine::Ref* object);
    void updateInfo();

    engine::Size cellSizeForTable(engine::TableView* table) override { return kRowSize; }
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    /// The title and value heading of a kind; empty for a kind outside 1 to 5.
    static std::string titleOf(int kind);
    static std::string headingOf(int kind);

    int getKind() const { return m_kind; }
    RVLabel* getOwnPlace() const { return m_rankText; }
    engine::TableView* getTable() const { return m_table; }

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<RVLabel> m_rankTitle;
    SafeObject<engine::Node> m_infoList;
    SafeObject<RVLabel> m_textTitle1;
    SafeObject<RVLabel> m_rankText;
    SafeObject<RVLabel> m_freshTitle;
    SafeObject<RVLabel> m_textTitle2;
    SafeObject<engine::Scale9Sprite> m_scrollBgSpr9;
    SafeObject<engine::Node> m_bgNode;
    int m_kind = kPower;
    SafeObject<engine::TableView> m_table;
    std::vector<engine::RefPtr<PlayerRankDataInfo>> m_entries;
    std::vector<PlayerRankDataInfo*> m_entriesCopy;
};
