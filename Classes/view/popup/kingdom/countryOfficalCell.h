// The posts of the kingdom government in the management page: an officer or a servant with the holder (or the
// vacancy), the portrait (or the office's icon), the cool-down while it runs; a tap opens the office's details.
#pragma once

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

class OfficeDataInfo;
class RVLabel;
class RVUserHImgNode;

namespace engine {
class LabelProtocol;
class Sprite;
} // namespace engine

/// What the officer and the servant cells share; they differ only in their layout.
class KingdomPostCell : public engine::Node, public engine::TouchDelegate, public LayoutBinder {
public:
    static constexpr int kTouchPriority = 1;
    /// A tap moves less than this along both axes.
    static constexpr float kTapSlop = 5;
    static constexpr float kIconSize = 75;
    /// Holder texts longer than this many bytes are cut to as many characters.
    static constexpr size_t kNameBytes = 10;

    ~KingdomPostCell() override;

    void setData(OfficeDataInfo* record);
    void refreshWindow();
    /// "remove_appoint_officer": the office id whose holder left.
    void refresh(engine::Ref* object);
    void onEnterFrame(float elapsed);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    OfficeDataInfo* getRecord() const { return m_record; }
    int getSecondsLeft() const { return m_secondsLeft; }
    bool isKingView() const { return m_isKing; }
    engine::LabelProtocol* getNameLabel() const { return m_nameTxt; }
    RVLabel* getOfficeLabel() const { return m_officalsTxt; }
    RVLabel* getTimeLabel() const { return m_timeContDowm; }
    engine::Node* getCountDownNode() const { return m_countDownNode; }
    engine::Node* getIconNode() const { return m_iconNode; }
    engine::Node* getClickArea() const { return m_clickArea; }

    /// The holder line: "(TAG)Name", cut to 10 characters and "..." when longer than 10 bytes.
    static std::string holderText(const std::string& abbr, const std::string& name);

protected:
    bool initCell(std::string_view layout, OfficeDataInfo* record, engine::Node* clip, bool isKing);
    void bindLayout(LayoutBindings& bind) override;

private:
    int secondsLeft() const;
    bool inside(engine::Touch* touch) const;

    SafeObject<engine::Sprite> m_cellBg;
    SafeObject<engine::Node> m_iconNode;
    /// A label of either kind: the servant's layout holds a system-font label here, the officer's any label.
    engine::LabelProtocol* m_nameTxt = nullptr;
    SafeObject<RVLabel> m_officalsTxt;
    SafeObject<engine::Node> m_clickArea;
    SafeObject<engine::Node> m_countDownNode;
    SafeObject<RVLabel> m_timeContDowm;
    SafeObject<RVUserHImgNode> m_portrait;
    /// The scrolling area that holds the cell: not held, since it holds the cell and the two would keep each other.
    engine::Node* m_clip = nullptr;
    OfficeDataInfo* m_record = nullptr;
    bool m_isKing = false;
    engine::Vec2 m_touchBegan;
    int m_secondsLeft = 0;
};

/// One of the eight officer posts.
class countryOfficalCell : public KingdomPostCell {
public:
    static constexpr std::string_view kLayout = "KingOfficalsItem";
    static countryOfficalCell* create(OfficeDataInfo* record, engine::Node* clip, bool isKing);
};

/// One of the eight servant posts.
class countryServantCell : public KingdomPostCell {
public:
    static constexpr std::string_view kLayout = "KingServantItem";
    static countryServantCell* create(OfficeDataInfo* record, engine::Node* clip, bool isKing);
};
