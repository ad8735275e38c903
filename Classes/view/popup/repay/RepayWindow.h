// The repay event's page: the count-down to its end, the pay-point track with the player's points and what the next
// level still needs, and a table of the reward levels; touching a reward shows its name and description in a bubble.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"

#include <string_view>

class CutNode;
class RVLabel;

namespace engine {
class Scale9Sprite;
}

class RepayWindow : public engine::Creatable<RepayWindow, BasePopWindow>,
                    public engine::TableViewDataSource,
                    public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "RepayView";
    static constexpr const char* kInfoNotice = "repay.info.init";
    static constexpr const char* kShowNotice = "msg.repay.view.show.des";
    static constexpr int kPageShowType = 4;
    static constexpr int kTouchPriority = 1;
    static constexpr int kMarkerTag = 10000;
    static constexpr int kBarTag = 10001;
    static constexpr float kSegment = 112;
    static constexpr float kShift = 2 * kSegment;
    static constexpr float kRowWidth = 640;
    static constexpr float kDefaultRowHeight = 150;
    /// The list may be pulled this far past its first row.
    static constexpr float kPullLimit = 20;

    RepayWindow();
    ~RepayWindow() override;

    bool init();
    void onEnter() override;

    void onTimer(float elapsed);
    /// Builds the pay-point track; `animate` lets new pay points grow the bar.
    void initPointNode(bool animate);
    void refreshWindowData(engine::Ref* object = nullptr);
    void showDescription(engine::Ref* object);
    void onTipClickHandler(engine::Ref* sender, engine::ControlEvent event);
    void onGoToPayClickHandler(engine::Ref* sender, engine::ControlEvent event);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    /// The levels of the track on show, its segments, and the bar's fill at its end.
    int getTrackBegin() const { return m_trackBegin; }
    int getTrackLast() const { return m_trackLast; }
    int getTrackSegments() const { return m_trackSegments; }
    engine::TableView* getTableView() const { return m_tableView; }
    engine::Node* getMarkerRow() const { return m_markerRow; }
    engine::Scale9Sprite* getBar() const { return m_bar; }
    engine::Node* getBubble() const { return m_desNode; }
    RVLabel* getDescription() const { return m_lblDes; }
    RVLabel* getPointNumber() const { return m_lblPointNum; }
    RVLabel* getTimeLabel() const { return m_lblTime; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void buildTrackNodes();

    SafeObject<engine::Node> m_bgNode;
    SafeObject<RVLabel> m_lblTime;
    SafeObject<RVLabel> m_lblTitle;
    SafeObject<RVLabel> m_lblPointTitle;
    SafeObject<RVLabel> m_lblPointNum;
    SafeObject<engine::Node> m_nodePoints;
    SafeObject<RVLabel> m_lblDes;
    SafeObject<RVLabel> m_lblRewardTitle;
    SafeObject<engine::Node> m_nodeRewards;
    SafeObject<engine::Node> m_desNode;

    engine::TableView* m_tableView = nullptr;
    SafeObject<engine::Node> m_markerRow;
    SafeObject<engine::Scale9Sprite> m_bar;
    int levelCount = 0;
    bool infoPosted = false;
    float pointTitleX = 0;
    float pointTitleWidth = 0;
    int m_trackBegin = 0;
    int m_trackLast = 0;
    int m_trackSegments = 0;
};
