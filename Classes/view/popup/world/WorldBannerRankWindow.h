// The banners of the kingdoms ranked by how many kingdoms' kings hold each, most first, one row a banner.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Forward declarations are enough for the fields here; code that calls into these types needs
// their own headers, as the source file includes them.
class RVLabel;
class RVLabelTTF;

namespace engine {
class Scale9Sprite;
class Sprite;
} // namespace engine

/// One banner of the ranking: its place, picture, name and count of kingdoms.
class WorldBannerRankCells : public engine::Creatable<WorldBannerRankCells, engine::TableViewCell>,
                             public LayoutBinder,
                             public engine::TouchDelegate {
public:
    static constexpr std::string_view kLayout = "WorldBannerRankCell";

    WorldBannerRankCells();
    ~WorldBannerRankCells() override;

    // Takes the same three values as setCellData, with the index counted from 0.
    bool init(const std::string& banner, int count, int index);
    void onEnter() override;
    void onExit() override;
    // May be called any number of times on one row; each call replaces what the row showed before.
    void setCellData(const std::string& banner, int count, int index);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

private:
    // The names bound here must match those in the layout. Code that uses the bound nodes checks
    // them for null first.
    void bindLayout(LayoutBindings& bind) override;

    std::string m_banner;
    int m_count = 0;
    int m_index = 0;
    // Where the accepted touch began, kept so that its end can be compared with it.
    engine::Vec2 m_touchStart;

    // The place as a number, shown from the fourth place on.
    SafeObject<RVLabel> m_numText;
    SafeObject<RVLabelTTF> m_text1;
    SafeObject<RVLabel> m_text2;
    // The three medals, for first, second and third place; at most one is visible at a time.
    SafeObject<engine::Sprite> m_numspr1;
    SafeObject<engine::Sprite> m_numspr2;
    SafeObject<engine::Sprite> m_numspr3;
    // Holds the flag picture and is emptied on each refill, so nothing else should be put in it.
    SafeObject<engine::Node> m_bannerNode;
    SafeObject<engine::Node> m_hintBGNode;
    // The backgrounds of the first three places, switched together with the medals.
    SafeObject<engine::Scale9Sprite> m_sprBG1;
    SafeObject<engine::Scale9Sprite> m_sprBG2;
    SafeObject<engine::Scale9Sprite> m_sprBG3;
    SafeObject<engine::Scale9Sprite> m_sprBG4;
    SafeObject<engine::Sprite> m_bannerSpr;
};

// Is the table's data source as well as the window: it owns the ranking and serves the rows from
// it.
class WorldBannerRankWindow : public engine::Creatable<WorldBannerRankWindow, BasePopWindow>,
                              public engine::TableViewDataSource,
                              public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "WorldBannerRankView";

    WorldBannerRankWindow();
    ~WorldBannerRankWindow() override;

    /// The value is kept and read by nothing.
    virtual bool init(int value);
    void onEnter() override;

    /// Counts the banners of the kingdoms that have a king, ranks them and reloads the table.
    void updateData();
    /// Highest count first.
    static bool cmp(const std::pair<std::string, int>& a, const std::pair<std::string, int>& b);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    // Refers to the live list, whose contents are replaced at each re-sort; copy it to keep an
    // older ranking.
    const std::vector<std::pair<std::string, int>>& getBannerList() const { return m_bannerList; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void resortBanner();

    int m_value = 0;
    // Kingdoms with a king, counted by banner; the key is unique, which is why each banner gets a
    // single row.
    std::map<std::string, int> m_bannerCounts;
    // The same counts sorted for display; the position in it is the row index, one less than the
    // place shown.
    std::vector<std::pair<std::string, int>> m_bannerList;
    SafeObject<engine::TableView> m_table;

    // The area that holds the table and gives it its size.
    SafeObject<engine::Node> m_infoList;
    // The panel whose growth in init sets the added list height and the number of ornaments.
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<RVLabel> m_textLabel1;
    SafeObject<RVLabel> m_textLabel2;
    SafeObject<RVLabel> m_textLabel3;
    SafeObject<engine::Node> m_totalNode;
};
