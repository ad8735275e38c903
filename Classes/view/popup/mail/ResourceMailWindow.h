// A gathering report: when it came, the gathering place (its level and what it yields), the resources gathered
// and the place's coordinates, which a tap follows to the world map; with keep and delete.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVMultiColTableView.h"
#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableViewCell.h"

#include <cstdint>
#include <string>
#include <string_view>

class MailDataInfo;
class RVLabel;

namespace engine {
class Scale9Sprite;
}

/// One gathered resource: icon, name and " + " amount ending at x 435.
class ResourceRewardPreviewCell : public engine::Creatable<ResourceRewardPreviewCell, engine::TableViewCell> {
public:
    ~ResourceRewardPreviewCell() override;
    virtual bool init(int rewardType, int amount);
    // Serves new and recycled cells alike: it stores both values and then rebuilds the children
    // through refreshCell.
    void setData(int rewardType, int amount);
    void refreshCell();

private:
    int m_rewardType = 0;
    int m_amount = 0;
};

// Can open on a mail whose content has not been read yet, and fills itself when a notice reports
// it. As the data source of a grid it offers one resource per cell, in a single column.
class ResourceMailWindow : public engine::Creatable<ResourceMailWindow, BasePopWindow>,
                           public RVMultiColTableViewDataSource,
                           public RVMultiColTableViewDelegate {
public:
    static constexpr std::string_view kLayout = "ResourceMailWindow";
    // Height of the place section, taken off m_cursor first, so its bottom edge lies at -444.
    static constexpr int kPlaceDepth = 444;
    // Height of the reward section below it, which ends at -444 - 186 = -630. It is fixed and does
    // not follow the number of rows.
    static constexpr int kRewardDepth = 186;
    // Distance between two reward rows; row n, counted from 0, stands at -30 - 50 * n inside
    // m_rewardCellNode.
    static constexpr int kLineGap = 50;
    static constexpr float kTapTravel = 20;

    ResourceMailWindow();
    ~ResourceMailWindow() override;

    virtual bool init(MailDataInfo* mail);
    void onEnter() override;
    void onExit() override;
    void doWhenRemoving() override {}

    void refreshWindow();
    // Only asks for the content. The answer is announced by a notice, and contentArrived then does
    // the refresh.
    void getWindowData();
    void onDeleteClickHandler();
    void onAddSaveClickHandler();
    // Runs once the player has confirmed; onDeleteClickHandler passes it on as the callback.
    void onOkDeleteMailHandler();
    void onPosClickHandler();

    /// "X:x Y:y" of a position index.
    static std::string positionText(int index);

    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override {}
    void gridTouched(RVMultiColTableView* table, engine::TableViewCell* grid) override {}
    engine::TableViewCell* gridAtIndex(RVMultiColTableView* table, unsigned index) override;
    engine::Size gridSizeForTable(RVMultiColTableView* table) override { return {600, 85}; }
    unsigned numberOfGridsInCell(RVMultiColTableView* table) override { return 1; }
    unsigned numberOfCellsInTableView(RVMultiColTableView* table) override;

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    MailDataInfo* getMail() const { return m_mail; }
    int getCursor() const { return m_cursor; }
    RVLabel* getPositionText() const { return m_posTxt; }
    RVLabel* getNameText() const { return m_nameText; }
    RVLabel* getDescriptionText() const { return m_descriptionText; }
    engine::Node* getRewardNode() const { return m_rewardNode; }
    engine::Node* getRewardLines() const { return m_rewardCellNode; }
    engine::Node* getPositionArea() const { return m_posBG; }

private:
    void bindLayout(LayoutBindings& bind) override;
    void contentArrived();
    void placeContent();

    // May be null: refreshWindow, contentArrived and onPosClickHandler then do nothing.
    SafeObject<MailDataInfo> m_mail;
    SafeObject<engine::ScrollView> m_scrollView;
    SafeObject<engine::Node> m_contentNode;
    // Running y of the stacked sections, counted downwards from 0, so it is negative after init.
    int32_t m_cursor = 0;

    SafeObject<RVLabel> m_titleText;
    SafeObject<RVLabel> m_rewardTitle;
    SafeObject<RVLabel> m_playerTitle;
    SafeObject<RVLabel> m_timeText;
    SafeObject<RVLabel> m_nameText;
    SafeObject<RVLabel> m_descriptionText;
    SafeObject<RVLabel> m_posTxt;
    SafeObject<RVLabel> m_deleteBtnTitle;
    // Both the area a tap must hit and a node that refreshWindow moves to 10 past the end of the
    // name.
    SafeObject<engine::Node> m_posBG;
    SafeObject<engine::Node> m_listContainer;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::Node> m_playerNode;
    SafeObject<engine::Node> m_rewardNode;
    // Holder of the reward rows alone: refreshWindow removes all its children before it adds new
    // ones, so other nodes put here would be lost.
    SafeObject<engine::Node> m_rewardCellNode;
    SafeObject<engine::Node> m_downNode;
    SafeObject<engine::Node> m_battlePicNode;
    SafeObject<engine::Scale9Sprite> m_buildBG;
    SafeObject<engine::Scale9Sprite> m_bg;
    SafeObject<engine::ControlButton> m_deleteBtn;
    SafeObject<engine::ControlButton> m_addSaveBtn;
    SafeObject<engine::ControlButton> m_unSaveBtn;
};
