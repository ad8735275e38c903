// The page of the player's bookmarked world positions, filtered by kind, and its rows: a row goes to its tile, edits
// the bookmark or asks the server to delete it.
#pragma once

#include "controller/world/WorldNewManager.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/TableView.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class ControlButton;
class Scale9Sprite;
class Sprite;
class LabelTTF;
} // namespace engine

class RVLabel;

/// The kinds of a bookmark; 0 is used by the list only, for every kind.
enum FAVORITE_TYPE : int32_t { FAVORITE_ALL = 0, FAVORITE_LIKE = 1, FAVORITE_FRIEND = 2, FAVORITE_ATTACK = 3 };

class FavoriteList : public engine::Creatable<FavoriteList, BasePopWindow>, public engine::TableViewDataSource {
public:
    using Entry = std::pair<double, FavoriteInfo>;
    static constexpr engine::Size kCellSize{640, 190};

    FavoriteList();
    ~FavoriteList() override;

    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void sortFavoriteList();
    void generateData();
    /// Newest creation time first.
    static bool cmp(const Entry& a, const Entry& b);
    void updateList(engine::Ref* sender = nullptr);
    void onDeleteCallback(engine::Ref* sender);
    void onClickButtonTab(engine::Ref* sender, engine::ControlEvent event);
    /// Closes every window and shows the HUD's favourites button again.
    void closeThis();

    engine::TableView* getTableView() const { return m_tableView; }
    /// The bookmark keys in row order, before the tab filters them.
    const std::vector<double>& getKeyList() const { return m_keyList; }
    int getCurrentTab() const { return m_currentTab; }

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

private:
    void bindLayout(LayoutBindings& bind) override;
    std::array<engine::ControlButton*, 4> tabs() const;

    engine::Size m_cellSize = kCellSize;
    /// Owned by `m_subNode`.
    engine::TableView* m_tableView = nullptr;
    SafeObject<engine::Node> m_subNode;
    SafeObject<engine::Sprite> Spr_grey_BG_L;
    SafeObject<engine::Sprite> Spr_grey_BG_R;
    SafeObject<engine::Scale9Sprite> m_subNodeBg;
    SafeObject<engine::ControlButton> m_button1;
    SafeObject<engine::ControlButton> m_button2;
    SafeObject<engine::ControlButton> m_button3;
    SafeObject<engine::ControlButton> m_button4;
    SafeObject<RVLabel> m_noFavoTxt;
    std::vector<double> m_keyList;
    int m_currentTab = FAVORITE_ALL;
    int m_rowCount = 0;
    std::vector<Entry> m_sortedFavorites;
};

class FavoriteListCell : public engine::Creatable<FavoriteListCell, engine::TableViewCell>,
                         public LayoutBinder,
                         public engine::TouchDelegate {
public:
    /// A touch that travels this far is a drag, not a tap.
    static constexpr float kTapDistance = 10;
    static constexpr int kTouchPriority = 2;

    FavoriteListCell();
    ~FavoriteListCell() override;

    virtual bool init(const FavoriteInfo& favourite, FavoriteList* list);
    void onEnter() override;
    void onExit() override;

    void onEditClick(engine::Ref* sender, engine::ControlEvent event);
    void onDeleteClick(engine::Ref* sender, engine::ControlEvent event);
    void onEditFavorite();
    void onDeleteFavorite();
    void onGotoFavoriteTile();
    void updateListCellPosition(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const FavoriteInfo& getFavorite() const { return m_favorite; }
    uint32_t getGridIndex() const { return m_gridIndex; }

    /// The icon of a bookmark kind; unknown kinds show the favourite's.
    static const char* iconOfKind(int32_t kind);

private:
    void bindLayout(LayoutBindings& bind) override;
    bool touchInside(engine::Touch* touch) const;

    FavoriteInfo m_favorite;
    uint32_t m_gridIndex = 0;
    /// The window that made the row; it outlives its rows.
    FavoriteList* m_list = nullptr;
    SafeObject<engine::Node> m_touchNode;
    SafeObject<engine::Sprite> m_icon;
    SafeObject<RVLabel> m_position;
    SafeObject<engine::LabelTTF> m_name;
    SafeObject<engine::Node> m_gotoButtonNode;
};
