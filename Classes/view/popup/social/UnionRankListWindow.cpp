/*
 * Lists the rankings as tappable rows inside a scroll view. The window's init fits its nodes to
 * the extra height, tiles the background, creates the scroll view and then calls refresh, which
 * adds one AllRankList holding all rows. A ranking is known throughout by its kind number: the
 * list gives it to a row, the row finds its texts and icon in kKinds by it, and a tap uses it to
 * choose which window to open. Kinds below kFirstAllianceKind are player rankings, the others
 * alliance rankings.
 */
#include "view/popup/social/UnionRankListWindow.h"

#include "Ext/RVLangText.h"
#include "controller/scene/PopupWindowManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/alliance/PlayerRankListWindow.h"
#include "view/popup/alliance/UnionRankWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"

#include <cmath>

namespace {

constexpr const char* kTile = "tongyong_di.png";

// The first and second fields are language keys whose texts together form the row's title.
struct RankKind {
    int kind;
    const char* first;
    const char* second;
    const char* icon;
};

// Entries are found by kind and not by position, as the numbers jump from 5 to 20. A new player
// kind must stay below 20, or its row would be drawn and opened as an alliance ranking.
constexpr RankKind kKinds[] = {
    {1, "110001", "110009", "paihangbang_icon_2.png"},  {2, "110001", "110008", "paihangbang_icon_3.png"},
    {3, "110001", "110010", "paihangbang_icon_4.png"},  {4, "110001", "110011", "paihangbang_icon_2.png"},
    {5, "220479", "110000", "paihangbang_icon_3.png"},  {20, "110002", "110009", "paihangbang_icon_1.png"},
    {21, "110002", "110008", "paihangbang_icon_1.png"},
};

// Returns null for a kind that is not listed; such a row has an empty title and no icon.
const RankKind* kindOf(int kind)
{
    for (const RankKind& entry : kKinds) {
        if (entry.kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

engine::TouchDispatcher* touches()
{
    return engine::Director::getInstance().getTouchDispatcher();
}

} // namespace

// --- a row ---------------------------------------------------------------------------------------------------------

AllRankListSmallCell* AllRankListSmallCell::create(int kind)
{
    auto* row = new AllRankListSmallCell();
    if (!row->init(kind)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

std::string AllRankListSmallCell::titleOf(int kind)
{
    // Kind 1 gives the text of "110001", a blank and the text of "110009".
    const RankKind* entry = kindOf(kind);
    return entry ? langText(entry->first) + " " + langText(entry->second) : std::string();
}

bool AllRankListSmallCell::init(int kind)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_kind = kind;
    loadLayoutFile(kLayout, this, this);
    if (m_cellBG2) {
        m_cellBG2->setVisible(false);
    }
    // Kind 5 is still a player row and kind 20 the first alliance row. The choice shows one of the
    // two backgrounds and one of the two name labels and hides the other, so the title is set only
    // on the label in view.
    const bool player = kind < kFirstAllianceKind;
    const std::string title = titleOf(kind);
    if (m_cellBG1) {
        m_cellBG1->setVisible(!player);
    }
    if (m_cellBG2) {
        m_cellBG2->setVisible(player);
    }
    RVLabel* shown = player ? static_cast<RVLabel*>(m_nameLabel1) : static_cast<RVLabel*>(m_nameLabel);
    RVLabel* hidden = player ? static_cast<RVLabel*>(m_nameLabel) : static_cast<RVLabel*>(m_nameLabel1);
    if (shown) {
        shown->setVisible(true);
        shown->setString(title);
    }
    if (hidden) {
        hidden->setVisible(false);
    }
    const RankKind* entry = kindOf(kind);
    if (entry && m_icon) {
        if (engine::Sprite* icon = RVReloadRes::create_sprite(entry->icon)) {
            m_icon->addChild(icon);
            RVUsualMeths::setSpriteMaxSize(icon, kIconSize, false);
        }
    }
    return true;
}

void AllRankListSmallCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_nameLabel1", m_nameLabel1);
    bind.member("m_cellBG", m_cellBG);
    bind.member("m_cellBG1", m_cellBG1);
    bind.member("m_cellBG2", m_cellBG2);
    bind.member("m_icon", m_icon);
}

void AllRankListSmallCell::onEnter()
{
    // Touches are registered for only while the row is on stage, and onExit takes the registration
    // back, so the dispatcher never calls a row that has left. The last argument leaves the touch
    // unswallowed, so that the scroll view can drag with the same touch.
    engine::Node::onEnter();
    if (engine::TouchDispatcher* dispatcher = touches()) {
        dispatcher->addTargetedDelegate(this, 1, false);
    }
}

void AllRankListSmallCell::onExit()
{
    if (engine::TouchDispatcher* dispatcher = touches()) {
        dispatcher->removeDelegate(this);
    }
    engine::Node::onExit();
}

bool AllRankListSmallCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Declining a touch outside the background leaves it to others, and this row gets no
    // onTouchEnded for it.
    if (!isNodeContainTouch(m_cellBG, touch)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return true;
}

void AllRankListSmallCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The finger must also lift inside the row, so sliding off it cancels the tap.
    if (!isNodeContainTouch(m_cellBG, touch)) {
        return;
    }
    const engine::Vec2 end = touch->getLocation();
    // Each axis is tested by itself and the limit is included: a touch from (100, 300) to (115,
    // 320) moves 15 and 20 and is a tap, while one ending at (100, 321) moves 21 and is dropped.
    if (std::fabs(end.x - m_touchStart.x) > kTapSlop || std::fabs(end.y - m_touchStart.y) > kTapSlop) {
        return;
    }
    // Player kinds 1 to 5 are passed on unchanged. Alliance kinds are shifted first, so 20 opens
    // UnionRankWindow with 1 and 21 opens it with 2.
    BasePopWindow* ranking = m_kind < kFirstAllianceKind
                                 ? static_cast<BasePopWindow*>(PlayerRankListWindow::create(m_kind))
                                 : static_cast<BasePopWindow*>(UnionRankWindow::create(m_kind - kAllianceKindOffset));
    if (ranking) {
        PopupWindowManager::getInstance()->addPopupInView(ranking, true, false, false);
    }
}

// --- the list ------------------------------------------------------------------------------------------------------

AllRankList* AllRankList::create()
{
    auto* list = new AllRankList();
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool AllRankList::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    for (int i = 0; i < kPlayerRows; ++i) {
        if (AllRankListSmallCell* row = AllRankListSmallCell::create(i + 1); row && m_playerListNode) {
            // Positions count up from the foot, so the index is reversed to put kind 1 on top: it
            // lands at 4 * 127 = 508 and kind 5 at 0.
            row->setPosition(0, static_cast<float>(kPlayerRows - 1 - i) * kRowPitch);
            m_playerListNode->addChild(row);
        }
    }
    const int allianceKinds[] = {AllRankListSmallCell::kFirstAllianceKind,
                                 AllRankListSmallCell::kFirstAllianceKind + 1};
    for (int i = 0; i < 2; ++i) {
        if (AllRankListSmallCell* row = AllRankListSmallCell::create(allianceKinds[i]); row && m_allianceListNode) {
            // The same reversal for two rows: kind 20 at 127, kind 21 at 0.
            row->setPosition(0, static_cast<float>(1 - i) * kRowPitch);
            m_allianceListNode->addChild(row);
        }
    }
    return true;
}

void AllRankList::bindLayout(LayoutBindings& bind)
{
    bind.member("m_playerListNode", m_playerListNode);
    bind.member("m_allianceListNode", m_allianceListNode);
}

// --- the page ------------------------------------------------------------------------------------------------------

bool UnionRankListWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kAtlas);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    setWindowTitleName(langText("160010"), "");
    // Cut to a whole number so that the nodes move by whole units; 120.7 becomes 120. The list
    // area grows by this and moves down by the same amount, which puts the new room below it.
    const float ext = std::trunc(getWindowExtHeight());
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize(engine::Size(size.width, size.height + ext));
        m_infoList->setPositionY(m_infoList->getPositionY() - ext);
    }
    if (m_totalNode) {
        m_totalNode->setPositionY(m_totalNode->getPositionY() - ext);
    }
    tileBackground();
    // Takes the size of the list area after it has been enlarged, and must exist before refresh,
    // which does nothing without it.
    m_scrollView = engine::ScrollView::create(m_infoList ? m_infoList->getContentSize() : engine::Size());
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    if (m_infoList) {
        m_infoList->addChild(m_scrollView);
    }
    refresh();
    return true;
}

void UnionRankListWindow::tileBackground()
{
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kTile);
    if (!frame || !m_totalNode) {
        return;
    }
    // A batch node draws all its children from one texture, so each tile added to it has to come
    // from the texture of kTile.
    auto* batch = engine::SpriteBatchNode::create(frame->getTexture());
    const int height = static_cast<int>(engine::Director::getInstance().getWinSize().height);
    // Rows are laid from the foot up until the window's height is covered. With a height of 960
    // and tiles 130 high, seven full rows reach 910 and the eighth has 50 left to fill.
    for (int y = 0; y < height;) {
        int h = 0;
        for (int i = 0; i < kTileColumns; ++i) {
            engine::Sprite* tile = RVReloadRes::create_sprite(kTile);
            // Leaves before the batch is attached, so a failed tile means no tiled background
            // rather than half of one.
            if (!tile) {
                return;
            }
            h = static_cast<int>(tile->getContentSize().height);
            if (height - y < h) {
                h = height - y;
                // Squeezes the last row into what is left, for example 50 / 130, about 0.38.
                // kTileHeight has to equal the picture's own height for that row to end exactly at
                // the window's top.
                tile->setScaleY(static_cast<float>(height - y) / kTileHeight);
            }
            tile->setAnchorPoint(engine::Vec2(0, 0));
            tile->setPosition(tile->getContentSize().width * static_cast<float>(i) - 1, static_cast<float>(y));
            batch->addChild(tile);
        }
        // A height of zero would never move y forward, and the loop would not end.
        if (h <= 0) {
            break;
        }
        y += h;
    }
    m_totalNode->addChild(batch);
}

void UnionRankListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_totalNode", m_totalNode);
}

void UnionRankListWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kHudPopupType);
    }
    // Replaces the title that init has set, as the window enters after it was initialised.
    setWindowTitleName(langText("110000"), "");
}

void UnionRankListWindow::refresh()
{
    if (!m_scrollView) {
        return;
    }
    // Each call adds a further list and leaves earlier ones in place, so a second call would lay
    // one list over another.
    AllRankList* list = AllRankList::create();
    if (!list) {
        return;
    }
    m_scrollView->getContainer()->addChild(list);
    // Only the height changes. It has to be set before the offset below is asked for, since that
    // depends on the content's size.
    m_scrollView->setContentSize(engine::Size(m_scrollView->getContentSize().width, kContentHeight));
    // The list fills the content from its foot, and the page opens where the scroll view rests, with the content's
    // top at the area's top, so that every row can be scrolled to at any height. Placing the list at the area's
    // height less the content's would leave its foot out of reach in an area shorter than the content, and in a
    // taller one, where the scroll view also rests with the content's top at the area's top, would lift its top
    // rows out of sight at the first drag.
    list->setPositionY(0);
    // In an area 700 high, the content of 900 is placed at 700 - 900 = -200, so its top meets the
    // area's top and the lowest 200 are reached by scrolling.
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset(), false);
}
