// A player's kingdom statistics: the rows of the statistics table on the page "pageskingdom", region by region, each
// region under its heading. Nothing opens it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"
#include "model/PlayerDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <string_view>
#include <vector>

// Holds one player's record and shows the statistics of a fixed page for it in a scroll view.
// Instances come from create, because the constructor merely stores the player, while init loads
// the layout, fetches the regions and has initPlayerStats fill the view.
class KingdomInfoWindow : public engine::Creatable<KingdomInfoWindow, BasePopWindow> {
public:
    static constexpr std::string_view kLayout = "KingdomInfoView";
    static constexpr const char* kPage = "pageskingdom";
    static constexpr int kTouchPriority = 1;

    explicit KingdomInfoWindow(PlayerDataInfo* player);
    ~KingdomInfoWindow() override;
    static KingdomInfoWindow* create(PlayerDataInfo* player);
    bool init();
    void initPlayerStats();
    void onEnter() override;
    void onExit() override;
    void onCloseClickHandler();

    // Returning true claims every touch offered to the window, and the empty handlers below then
    // let it pass without effect.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    engine::ScrollView* getScrollView() const { return m_scrollView; }
    const std::vector<int>& getRegions() const { return m_regions; }
    int getRowHeight() const { return m_rowHeight; }

private:
    void bindLayout(LayoutBindings& bind) override;

    // Held for the life of the window, as the rows are created from this record.
    SafeObject<PlayerDataInfo> m_player;
    int m_rowHeight = 50;
    // Region ids filled by init; their order is the order of the blocks on the page.
    std::vector<int> m_regions;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Scale9Sprite> m_BG;
    SafeObject<engine::Node> m_infoList;
};
