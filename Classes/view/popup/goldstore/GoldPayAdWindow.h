// A strip of recharge offers, one 540-point page each, that turns by itself every 10 s and follows swipes; under it
// the current offer's title and price, a buy button with a light sweep and the page dots. Monthly cards come first,
// then the time-limited offers by their display priority; a copy of the last page stands before the first and of
// the first after the last, and landing on a copy jumps back to its page.
#pragma once

#include "view/popup/BasePopWindow.h"
#include "view/popup/goldstore/GoldStoreParts.h"

#include "engine/widgets/TableView.h"

#include <memory>
#include <string>
#include <vector>

class GoldSwapItem;
class RVLabel;

namespace engine {
class ControlButton;
class Sprite;
} // namespace engine

class GoldPayAdWindow : public engine::Creatable<GoldPayAdWindow, GoldStoreNode>,
                        public engine::TableViewDataSource,
                        public DefaultTableViewDelegate {
public:
    GoldPayAdWindow();
    ~GoldPayAdWindow() override;
    static constexpr std::string_view kLayout = "GoldAdvertisingView";
    static constexpr int kTouchPriority = 1;
    static constexpr int kTablePriority = -1;
    static constexpr float kPageWidth = 540;
    static constexpr float kRowHeight = 220;
    static constexpr float kDotStep = 30;
    static constexpr float kTurnSeconds = 10;
    /// `m_dragStartX` before a drag has moved the strip.
    static constexpr int kNoDrag = 1000;
    static constexpr float kDragSlop = 10;
    static constexpr float kSwipe = 20;
    static constexpr float kMaxDragOffset = 200;

    bool init();
    void onEnter() override;
    void onExit() override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    void refreshWindow(engine::Ref* object = nullptr);
    void generateDataHandle();
    void setButtonStatus(int offset, bool afterSwipe);
    void doAddButtonLight(bool show);
    void doShowButtonLight(float elapsed);
    void onPlayEnterFrame(float elapsed);
    void againGeneralData(float elapsed);
    void generalFinishDataAgain(float elapsed);
    void recoverScrollHandle(engine::Ref* object = nullptr);
    void stopScrollHandle(engine::Ref* object = nullptr);
    void onClickCostHandle();
    /// Nothing posts to it; it only schedules `doShowError`.
    void paymentError(engine::Ref* object = nullptr);
    void doShowError(float elapsed);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    const std::vector<std::string>& pageIds() const { return m_offerIds; }
    engine::TableView* getTableView() const { return m_tableView; }
    GoldSwapItem* currentOffer() const { return m_goldSwapItem.get(); }
    float markX() const;

private:
    void bindLayout(LayoutBindings& bind) override;
    /// The page's offset after a move of `shift`, kept between the first page and the last one that shows whole.
    int clampedTarget(float shift) const;
    void startTurning();
    void stopTurning();

    SafeObject<RVLabel> m_titleLabel;
    SafeObject<RVLabel> m_getLabel;
    SafeObject<RVLabel> m_newPriceLabel;
    SafeObject<engine::ControlButton> m_costBtn;
    SafeObject<engine::Node> m_titleNode;
    SafeObject<engine::Node> m_scrollContainer;
    SafeObject<engine::Sprite> m_pageMark;
    SafeObject<engine::Node> m_bgNode;
    SafeObject<engine::Node> m_lightNode;
    SafeObject<engine::Node> m_pageNode;
    engine::TableView* m_tableView = nullptr;
    std::vector<std::string> m_offerIds;
    int m_firstDotX = 0;
    int m_dragStartX = kNoDrag;
    std::shared_ptr<GoldSwapItem> m_goldSwapItem;
};
