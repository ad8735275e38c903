// A camp (occupation) report: when and where the troops camped, the player who holds the point and the troops
// there, or a failure note; with keep, delete and a jump to the point.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <cstdint>
#include <string_view>

class MailDataInfo;
class RVLabel;
class RVLabelTTF;
class RVUserHImgNode;

namespace engine {
class Scale9Sprite;
}

// Serves as data source and delegate of a grid as well, although the rows on the page itself are
// laid out by refreshWindow without a table.
class OccupyMailWindow : public engine::Creatable<OccupyMailWindow, BasePopWindow>,
                         public RVMultiColTableViewDataSource,
                         public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "OccupyMailWindow";
    static constexpr int kSheet = 205;
    // The depth of a page with at most one troop row. It is negative because y grows upward and
    // the content hangs down from 0.
    static constexpr int kContentTop = -666;
    // The step from one troop row to the next, and also what the panels and the depth gain for
    // each row after the first; the cell's layout has to fit in it.
    static constexpr int kRowHeight = 110;
    // The pointType that selects the territory wording and picture and leaves out the troop rows.
    static constexpr int kTerritoryPoint = 8;

    OccupyMailWindow();
    ~OccupyMailWindow() override;

    // Accepts a null mail, which gives a page with the fixed texts alone. It returns false only
    // when the base window fails.
    virtual bool init(MailDataInfo* mail);
    void onEnter() override;

    // Can run any number of times on the same page. A caller that shows the result has to place
    // the content afterwards.
    void refreshWindow();
    void getData();
    void onDeleteClickHandler();
    void onAddSaveClickHandler();
    void onOKDeleteMailHandler();
    void onBtnPosClickHandler();

    // The general grid of the troops, for a table that wants one.
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return {200, 160}; }
    // numberOfCellsInTableView divides by the same 2, so the two must change together.
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 2; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;

    MailDataInfo* getMail() const { return m_mail; }
    int getCursor() const { return m_cursor; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    RVLabel* getOccupyText() const { return m_occupyText; }
    RVLabel* getFailText() const { return m_failText; }
    RVLabel* getArmsName() const { return m_armsName; }
    engine::Node* getArmsList() const { return m_armsListNode; }
    engine::Node* getPlayerNode() const { return m_playerNode; }
    engine::Node* getFailNode() const { return m_failNode; }
    engine::Scale9Sprite* getListBG() const { return m_listBG; }
    engine::Scale9Sprite* getFrame() const { return m_kuangBG; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void contentArrived();
    void placeContent();

    // The shared model object: keeping or unkeeping changes its save flag directly, and the window
    // has no copy of that state.
    SafeObject<MailDataInfo> m_mail;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_contentNode;
    // Made once in init and used again by each refresh for the player's own picture.
    SafeObject<RVUserHImgNode> m_headImage;
    // The lower end of the content, from kContentTop downward: three troop rows give -666 - 2 *
    // 110 = -886.
    int32_t m_cursor = 0;
    /// The layout's places of the parts that move with the player section.
    float m_kuangY = 0;
    float m_armsNameY = 0;
    float m_armsNunY = 0;
    float m_armsListY = 0;
    // Heights for at most one row. Growth is always added to these, never to the current size.
    float m_kuangHeight = 0;
    float m_listHeight = 0;

    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_occupyText;
    SafeObject<RVLabel> m_failText;
    SafeObject<RVLabelTTF> m_palyName;
    SafeObject<RVLabel> m_playLv;
    SafeObject<RVLabel> m_armsName;
    SafeObject<RVLabel> m_armsNun;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_failNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_picHeadNode;
    SafeObject<engine::Node> m_playerNode;
    SafeObject<engine::Node> m_armsListNode;
    // Taken out of the layout in init and put under m_contentNode, so it scrolls with the page.
    SafeObject<engine::Node> m_moveNode;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_listBG;
    SafeObject<engine::Scale9Sprite> m_kuangBG;
    SafeObject<engine::Scale9Sprite> m_paneBg;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_unSaveBtn;
};
