// The leaderboards page: the five player rankings and the two alliance rankings as rows; a tap on a row opens that
// ranking's own window, which asks for its list itself.
#pragma once

#include "view/popup/BasePopWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/SafeObject.h"

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

/// One ranking: its icon and title; a tap (a touch that moves little) opens the ranking.
class AllRankListSmallCell : public engine::Node, public LayoutBinder, public engine::TouchDelegate {
public:
    static constexpr const char* kLayout = "AllRankListSmallItem";
    /// A touch that ends farther than this from where it began, on either axis, is a drag.
    static constexpr float kTapSlop = 20;
    static constexpr int kIconSize = 83;
    static constexpr int kFirstAllianceKind = 20;
    /// An alliance row's kind less this is the alliance ranking's kind.
    static constexpr int kAllianceKindOffset = 19;

    static AllRankListSmallCell* create(int kind);
    bool init(int kind);
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) override {}
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event) override;

    int kind() const { return m_kind; }
    /// The title the row shows: two texts with one blank between them.
    static std::string titleOf(int kind);

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    int m_kind = 0;
    engine::Vec2 m_touchStart;
    SafeObject<RVLabel> m_nameLabel;
    SafeObject<RVLabel> m_nameLabel1;
    SafeObject<engine::Scale9Sprite> m_cellBG;
    SafeObject<engine::Sprite> m_cellBG1;
    SafeObject<engine::Sprite> m_cellBG2;
    SafeObject<engine::Node> m_icon;
};

/// The seven rows: the player rankings above, the alliance rankings below.
class AllRankList : public engine::Node, public LayoutBinder {
public:
    static constexpr const char* kLayout = "AllRankList";
    static constexpr float kRowPitch = 127;
    static constexpr int kPlayerRows = 5;

    static AllRankList* create();
    bool init();

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    SafeObject<engine::Node> m_playerListNode;
    SafeObject<engine::Node> m_allianceListNode;
};

class UnionRankListWindow : public engine::Creatable<UnionRankListWindow, BasePopWindow> {
public:
    static constexpr const char* kLayout = "AllRankListWindow";
    static constexpr int kAtlas = 510;
    static constexpr int kHudPopupType = 14;
    static constexpr float kContentHeight = 900;
    static constexpr int kTileColumns = 5;
    static constexpr float kTileHeight = 130;

    bool init();
    void onEnter() override;
    /// Puts the list into the scroll view; the initialiser does it once.
    void refresh();

    engine::ScrollView* scrollView() const { return m_scrollView; }

protected:
    void bindLayout(LayoutBindings& bind) override;

private:
    void tileBackground();

    SafeObject<engine::Node> m_infoList;
    SafeObject<engine::Node> m_totalNode;
    SafeObject<engine::ScrollView> m_scrollView;
};
