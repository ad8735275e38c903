// A strip of cards 320 points apart that the player swipes one card at a time, riding on an arc; the card nearest
// the centre is the selected one.
#pragma once

#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/widgets/ScrollView.h"

#include <string>

namespace engine {
class Array;
class Scale9Sprite;
} // namespace engine

class RVScrollTableViewZpv;

/// One card: what it shows and which configuration row describes its subject.
class ArcInfoZpv : public engine::Ref {
public:
    ArcInfoZpv(int index, std::string name, std::string picture, bool locked, int pictureSize, int spareNumber,
               std::string rowId, std::string spareText, bool spareFlag);

    int getIndex() const { return m_index; }
    const std::string& getName() const { return m_name; }
    const std::string& getPicture() const { return m_picture; }
    bool isLocked() const { return m_locked; }
    int getPictureSize() const { return m_pictureSize; }
    void setPictureSize(int size) { m_pictureSize = size; }
    const std::string& getRowId() const { return m_rowId; }
    int getSpareNumber() const { return m_spareNumber; }
    const std::string& getSpareText() const { return m_spareText; }
    bool getSpareFlag() const { return m_spareFlag; }

private:
    std::string m_spareText;
    bool m_spareFlag = false;
    int m_index = 0;
    std::string m_name;
    std::string m_picture;
    bool m_locked = false;
    int m_pictureSize = 0;
    int m_spareNumber = -1;
    std::string m_rowId;
};

/// Kind 1 is a fixed display: no swiping, no shrinking or dimming. Other kinds are the swipeable arc. Whenever the
/// selection changes after the finger has lifted, the owner's callback runs and reads `selectedIndex`.
class ArcScrollViewZpv : public engine::Node, public engine::TouchDelegate, public engine::ScrollViewDelegate {
public:
    using Callback = void (engine::Ref::*)();
    static constexpr int kFixedKind = 1;
    static constexpr int kCardWidth = 320;
    static constexpr int kTouchPriority = 1;
    static constexpr std::string_view kTouchStripFrame = "touch999999.png";
    static constexpr std::string_view kCellClickNotice = "msg_arc_cell_click";
    static constexpr std::string_view kTouchViewNotice = "msg_touch_arc_view";

    /// The start index names the data card to show first. Null when the node cannot be made.
    static ArcScrollViewZpv* create(engine::Array* cards, int kind, int startIndex, int buildPosition);
    ~ArcScrollViewZpv() override;

    template <class T>
    void setCallback(T* target, void (T::*member)())
    {
        m_target = target;
        m_member = static_cast<Callback>(member);
    }
    void callback();
    /// Steps to the previous (true) or next content position.
    void moveOneCell(bool towardStart);
    void getMsgFun(engine::Ref* index);
    void touchViewFun(engine::Ref* flag);
    /// Builds the cards; on scene entry while there are none.
    void updateInfo();
    /// Jumps to a data card without animation.
    void setShowPos(int dataIndex);
    bool getAniState() const;

    void onEnter() override;
    void onExit() override;
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void scrollViewDidZoom(engine::ScrollView* view) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override;

    /// The data index of the selected card.
    int selectedIndex = 0;

    RVScrollTableViewZpv* getPagingView() const { return m_pagingView; }
    engine::Array* getCells() const { return m_cells; }
    int getStartIndex() const { return m_startIndex; }

private:
    ArcScrollViewZpv(engine::Array* cards, int kind, int startIndex, int buildPosition);
    virtual bool initScroller();
    /// A data index as a content position, kept on the strip.
    int toPosition(int dataIndex) const;

    bool m_touchEnded = false;
    bool m_touchFlag = false;
    SafeObject<engine::Scale9Sprite> m_tapArea;
    SafeObject<engine::Scale9Sprite> m_touchStrip;
    SafeObject<RVScrollTableViewZpv> m_pagingView;
    engine::Ref* m_target = nullptr;
    Callback m_member = nullptr;
    int m_cardCount = 0;
    int m_cardWidth = kCardWidth;
    int m_kind = 0;
    int m_startIndex = 0;
    int m_buildPosition = 0;
    SafeObject<engine::Array> m_cards;
    SafeObject<engine::Array> m_cells;
};
