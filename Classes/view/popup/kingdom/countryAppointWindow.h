// The kingdom's government laid out as two grids of posts, the eight officers and the eight servants, each post
// showing its vacancy or its holder; a tapped post becomes the selected office. No tile panel offers the button that
// opens it.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/SafeObject.h"
#include "model/OfficeDataInfo.h"
#include "view/popup/BasePopWindow.h"

#include "engine/base/Array.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

#include <string>
#include <string_view>

/// One post of the grids: its icon and name while vacant, its holder's portrait, tag and name while held.
class countryAppointCell : public engine::TableViewCell, public engine::TouchDelegate, public LayoutBinder {
public:
    static constexpr std::string_view kLayout = "KingAppointItem";
    // The cell and the window both use touch priority 1, so neither is ahead of the other by
    // number; keep that in mind before changing one of them alone.
    static constexpr int kTouchPriority = 1;
    /// A touch that moves farther than this between its start and end is a scroll.
    static constexpr float kTapTravel = 30;
    static constexpr size_t kHolderBytes = 14;
    static constexpr int kPictureSize = 75;

    static countryAppointCell* create(OfficeDataInfo* record, engine::Node* clip);
    ~countryAppointCell() override = default;
    virtual bool init(OfficeDataInfo* record);
    void onEnter() override;
    void onExit() override;

    void setData(OfficeDataInfo* record);
    void refreshWindow();
    void clickCallBackCell(engine::Ref* object);
    void refreshCell(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    // Movement is ignored while the finger is down, so a tap and a scroll can be told apart only
    // from where the touch begins and where it ends.
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    OfficeDataInfo* getRecord() const { return m_record; }
    RVLabelTTF* getNameText() const { return m_nameTxt; }
    engine::Node* getIconNode() const { return m_iconNode; }
    engine::Node* getClickArea() const { return m_clickArea; }
    /// The office selected last by a tap on any post; -1 for none.
    static int selectedOffice();

private:
    void bindLayout(LayoutBindings& bind) override;

    SafeObject<engine::Node> m_clickArea;
    SafeObject<engine::Node> m_iconNode;
    SafeObject<RVLabelTTF> m_nameTxt;
    SafeObject<RVLabel> m_timeContDowm;
    SafeObject<engine::Node> m_countDownNode;
    SafeObject<RVLabel> m_officalsTxt;
    SafeObject<RVUserHImgNode> m_portrait;
    // A plain pointer, unlike the SafeObject members around it: the cell does not keep this node
    // alive, so the node has to outlast the cell's use of it.
    engine::Node* m_clip = nullptr;
    /// The post shown; the window's list holds it too.
    SafeObject<OfficeDataInfo> m_record;
    // The point that kTapTravel is measured from. With the limit at 30, a finger that lifts 20
    // away still counts as a tap, and one that lifts 45 away counts as a scroll.
    engine::Vec2 m_touchStart;
    bool m_touchRegistered = false;
};

// The window is itself both data source and delegate for a table, so a table that is given this
// object must not go on asking it for cells once the window is gone.
class countryAppointWindow : public engine::Creatable<countryAppointWindow, BasePopWindow>,
                             public engine::TableViewDataSource,
                             public DefaultTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "KingAppointWindow";
    static constexpr int kPageUiType = 6;
    static constexpr int kTouchPriority = 1;
    static constexpr int kScrollPriority = 2;
    static constexpr int kSheet = 522;
    // The steps are distances between neighbouring posts, so posts two columns apart lie 370 apart
    // and posts two rows apart lie 480 apart. A change to the size of the cell layout has to be
    // matched here, or the posts overlap or drift apart.
    static constexpr float kColumnStep = 185;
    static constexpr float kRowStep = 240;

    countryAppointWindow(const std::string& uid, const std::string& name);
    ~countryAppointWindow() override;
    static countryAppointWindow* create(const std::string& uid, const std::string& name);
    virtual bool init();
    void onEnter() override;
    void onExit() override;

    void updateData();
    void clickCallBackCell(engine::Ref* object);
    void getsOfficerData(engine::Ref* object);
    void appointOk(engine::Ref* object);
    void appointFuns();
    void minusAppointOk(engine::Ref* object);
    void minusAppointFun();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Nothing is reset when a cell is recycled, so whatever fills a reused cell must write its
    // whole state again and not count on a blank one.
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override {}

    // Accepts each touch it is offered, while the move and end handlers do nothing. A tap beside
    // the panel therefore does not close this window through these handlers, unlike in
    // countryNameChangeWindow.
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override { return true; }
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override {}

    // This and the node getters below hand out plain pointers to objects the window holds; a
    // caller that needs one beyond the window's life has to hold it itself.
    engine::Array* getOffices() const { return m_offices; }
    int getSelectedOffice() const { return m_selectedOffice; }
    engine::Node* getOfficerGrid() const { return m_oNode; }
    engine::Node* getServantGrid() const { return m_sNode; }

private:
    void bindLayout(LayoutBindings& bind) override;
    OfficeDataInfo* officeById(int id) const;

    SafeObject<engine::Node> m_viewBgNode;
    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Scale9Sprite> m_topBg;
    SafeObject<RVLabel> m_topLabel;
    SafeObject<engine::Node> m_officalsNode;
    SafeObject<engine::Node> m_servantNode;
    SafeObject<engine::Scale9Sprite> m_officerBg;
    SafeObject<engine::Scale9Sprite> m_captiveBg;
    SafeObject<RVLabel> m_officialsTxt1;
    SafeObject<RVLabel> m_officialsTxt2;
    SafeObject<engine::Node> m_oNode;
    SafeObject<engine::Node> m_sNode;
    SafeObject<engine::ScrollView> m_scrollView;
    // The cells hold their records as well, so replacing this list does not free a record that a
    // cell still shows.
    SafeObject<engine::Array> m_offices;
    std::string m_targetUid;
    std::string m_targetName;
    // Uses -1 for no choice, as countryAppointCell::selectedOffice() does. This value belongs to
    // one window, while the cell's is static and so is shared by all posts and not tied to a
    // window's life.
    int m_selectedOffice = -1;
};
