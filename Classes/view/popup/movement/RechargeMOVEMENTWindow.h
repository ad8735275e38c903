// The recharge event: the store offers marked to pop up, one sale view per page on a strip that the player drags or
// pages with two arrows, with a mark for each page. A finished purchase closes it.
#pragma once

#include "Ext/SafeObject.h"
#include "view/popup/BasePopWindow.h"

#include "engine/widgets/ControlButton.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

/// One offer of the strip: its popup value, which orders the pages, and its id.
class PopupData : public engine::Creatable<PopupData, engine::Node> {
public:
    bool init(int sortValue, const std::string& offerId)
    {
        this->sortValue = sortValue;
        this->offerId = offerId;
        return engine::Node::init();
    }

    int sortValue = 0;
    std::string offerId;
};

class RechargeMOVEMENTWindow : public engine::Creatable<RechargeMOVEMENTWindow, BasePopWindow> {
public:
    static constexpr int kShadeOpacity = 180;
    static constexpr int kTouchPriority = -1;
    static constexpr float kContentRise = 50;
    static constexpr float kMarkSpacing = 70;
    /// The strip slides this many points per second.
    static constexpr float kSlideSpeed = 5000;
    /// Past this the finger drags, short of it a touch is a tap.
    static constexpr float kTapSlop = 10;
    /// A drag that ends farther than this turns the page.
    static constexpr float kPageTurn = 90;
    static constexpr const char* kOfferType = "3";
    static constexpr const char* kMonthCardType = "4";
    static constexpr const char* kCloseNotice = "recharge_open_mail";

    enum DragState : int { kUndecided = 0, kVertical = 1, kTowardsLeft = 2, kTowardsRight = 3 };

    RechargeMOVEMENTWindow();
    ~RechargeMOVEMENTWindow() override;

    bool init(int openingValue);
    void onEnter() override;

    bool initRechargeACTVCell();
    void onMoveLeftClick(engine::Ref* sender, engine::ControlEvent event);
    void onMoveRightClick(engine::Ref* sender, engine::ControlEvent event);
    void moveParNodeToPos(float duration);
    void refresh();
    void closeViewHandler(engine::Ref* object);

    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event) override {}

    /// The offers' pages in order, largest popup value first.
    static std::vector<engine::RefPtr<PopupData>> popupOffers();

    int getPageCount() const { return m_pageCount; }
    int getCurrentPage() const { return m_currentPage; }
    engine::Node* getStrip() const { return m_strip; }
    engine::Node* getCardArea() const { return m_cardArea; }
    engine::ControlButton* getLeftArrow() const { return m_leftArrow; }
    engine::ControlButton* getRightArrow() const { return m_rightArrow; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getPageMarks() const { return m_pageMarks; }

private:
    float pageX() const;
    bool onArrow(engine::Touch* touch) const;
    void swallow(bool swallows);

    int m_openingValue = 0;
    SafeObject<engine::Node> m_strip;
    SafeObject<engine::Node> m_cardArea;
    engine::Vec2 m_touchStart;
    int m_pageCount = 0;
    int m_currentPage = 0;
    int m_dragState = kUndecided;
    SafeObject<engine::ControlButton> m_leftArrow;
    SafeObject<engine::ControlButton> m_rightArrow;
    std::vector<engine::RefPtr<engine::Sprite>> m_pageMarks;
};
