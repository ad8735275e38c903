/*
 * Asks the server for the troops of a march or of a map point and shows the answer as a scrolling
 * list. Init stores what to ask for, sends the request and loads the layout, while a spinning
 * picture shows that the answer is pending. The reply comes back as a notification, and either
 * fills the list or shows a text in its place. The list is built downwards from zero and then
 * shifted up as a whole. The two cell classes each fill one piece of it from their own layouts.
 */
#include "scene/world/TroopInformationWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/WorldData.h"
#include "net/NetManager.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"

#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kShadeOpacity = 110;
const engine::Size kListSize{500, 540};
constexpr float kHeaderHeight = 137;
constexpr float kHeaderGap = 15;
constexpr float kHeaderInset = 5;
constexpr float kRowHeight = 140;
constexpr float kRowBackground = 145;
constexpr float kLeftColumn = 15;
constexpr float kRightColumn = 250;
constexpr float kIconSize = 90;
constexpr int kLoadingZ = 1000000;
constexpr float kSpinSeconds = 0.5F;
constexpr float kSpinDegrees = 720;

/// Puts a sprite into a holder node, scaled down or up to fit a square of `side` points.
void fitInto(engine::Node* holder, const std::string& frame, float side)
{
    if (!holder) {
        return;
    }
    engine::Sprite* sprite = RVReloadRes::create_sprite(frame);
    if (!sprite) {
        return;
    }
    // The longer side decides the scale, so the proportions stay. A 180 by 120 picture in a square
    // of 90 is scaled by 0.5 to 90 by 60. A picture without size keeps its scale, which avoids
    // dividing by zero.
    const engine::Size size = sprite->getContentSize();
    const float longest = std::max(size.width, size.height);
    if (longest > 0) {
        sprite->setScale(side / longest);
    }
    holder->addChild(sprite);
}

void setText(RVLabel* label, const std::string& text)
{
    // Labels stay null when the layout doesn't supply them, and their text is then dropped.
    if (label) {
        label->setString(text);
    }
}

} // namespace

// --- one march's header -------------------------------------------------------------------------------------------

bool TroopGeneralCell::init(const MarchDetailInfo& info, bool flagged)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_info = info;
    // The layout has to be loaded before the texts are set: until then the label fields are null
    // and setText would skip them.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_genenalFlag) {
        m_genenalFlag->setVisible(flagged);
    }
    setText(m_nameTxt, m_info.name);
    setText(m_numTxt0, langText("200102") + ":");
    setText(m_numTxt1, std::to_string(m_info.totalTroops));
    fitInto(m_iconNode, m_info.pic + ".png", kIconSize);
    setText(m_levelTTF, "lv" + m_info.level);
    return true;
}

void TroopGeneralCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_levelTTF", m_levelTTF);
    bind.member("m_numTxt0", m_numTxt0);
    bind.member("m_numTxt1", m_numTxt1);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_genenalFlag", m_genenalFlag);
}

// --- one soldier kind ---------------------------------------------------------------------------------------------

bool TroopSoldierCell::init(const std::string& name, const std::string& count, const std::string& armyId)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_name = name;
    m_count = count;
    m_armyId = armyId;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    setText(m_nameTxt, m_name);
    setText(m_numTxt, m_count);
    fitInto(m_iconNode, "arm" + m_armyId + "_small.png", kIconSize);
    // The last two digits of an army id are its level minus one.
    const std::string digits = m_armyId.size() > 2 ? m_armyId.substr(m_armyId.size() - 2) : m_armyId;
    // An id ending in "03" gives "v4". An id of one or two characters is used whole, so "7" gives
    // "v8".
    setText(m_levelTTF, "v" + std::to_string(std::atoi(digits.c_str()) + 1));
    return true;
}

void TroopSoldierCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_levelTTF", m_levelTTF);
}

// --- the window ---------------------------------------------------------------------------------------------------

bool TroopInformationWindow::init(const std::string& marchUuid, bool atPoint, int pointIndex)
{
    // These three are stored first because getDataFormServer reads them further down.
    m_marchUuid = marchUuid;
    m_atPoint = atPoint;
    m_pointIndex = pointIndex;
    setTile(WorldNewManager::getInstance()->tileAt(0));
    if (!TileBasePanel::init(false)) {
        return false;
    }
    // This class binds its own nodes and not m_tileBg, which the base's callback tests, so it sets
    // a callback that tests m_touchNode. That must come after the base init, which sets its own.
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        if (!isNodeContainTouch(m_touchNode, touch)) {
            closeThis();
        }
    });
    setColorShowLayerOpacity(kShadeOpacity);
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        shade->setOpacity(kShadeOpacity);
    }
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    // Pairs with the line above: the sheet requested for this window is given back when the window
    // is cleaned up.
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    getDataFormServer();
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Cleared here because updateTroopInfo writes these two only when the server sends the limits.
    setText(m_info0, "");
    setText(m_info1, "");
    return true;
}

void TroopInformationWindow::onEnter()
{
    engine::Node::onEnter();
}

void TroopInformationWindow::onExit()
{
    // A reply that comes after the window has left the screen must no longer reach it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kMarchNotice);
    engine::Node::onExit();
}

void TroopInformationWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_subNode", m_subNode);
    bind.member("m_titleTTF", m_titleTTF);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_infoNode", m_infoNode);
    bind.member("m_info0", m_info0);
    bind.member("m_info1", m_info1);
    bind.member("m_info2", m_info2);
    bind.handler("onCloseClick", this, &TroopInformationWindow::onClickClose);
}

void TroopInformationWindow::getDataFormServer()
{
    // Without a march id there is nothing to ask, unless the question is about a point. No loading
    // picture appears in that case.
    if (m_marchUuid.empty() && !m_atPoint) {
        return;
    }
    addLoadAni();
    // Listening starts before the request goes out, so the reply can't arrive unnoticed.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &TroopInformationWindow::getDataback, kMarchNotice);
    DceWorldOpt request;
    if (m_atPoint) {
        request.set_type(WorldOp::StationedTroops);
        request.set_gridid(m_pointIndex);
    } else {
        request.set_type(WorldOp::MarchTroops);
        request.set_marchid(std::atoi(m_marchUuid.c_str()));
    }
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void TroopInformationWindow::getDataback(engine::Ref* object)
{
    // One request takes one reply. Later notices of the same name, perhaps for another request,
    // would otherwise add a second list.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kMarchNotice);
    // A null object or one of another type gives null here and is handled like an empty answer.
    auto* marches = dynamic_cast<engine::Array*>(object);
    const bool any = marches && marches->count() > 0;
    if (any) {
        updateTroopInfo(marches);
        setText(m_titleTTF, langText("200059"));
        setText(m_info2, "");
    } else {
        setText(m_info2, langText("180064"));
    }
    removeLoadAni();
    // The list node and the message node are shown in turn, never both.
    if (m_subNode) {
        m_subNode->setVisible(any);
    }
    if (m_infoNode) {
        m_infoNode->setVisible(!any);
    }
}

// Builds a fresh scroll view on each call and doesn't remove an earlier one, so it relies on
// getDataback running once per request.
void TroopInformationWindow::updateTroopInfo(engine::Array* marches)
{
    engine::ScrollView* scroll = engine::ScrollView::create(kListSize);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setPosition({-kListSize.width / 2, -kListSize.height});
    engine::Node* container = engine::Node::create();
    scroll->addChild(container);
    m_container = container;

    // Runs from 0 into the negative as rows are added, because the total height is known only at
    // the end. A group of three kinds takes 137 + 15 for its header and two rows of 140, which
    // leaves y at -432.
    float y = 0;
    int members = 0;
    int troops = 0;
    // Empty means that the server sent no limit, which differs from a limit of 0. The first entry
    // that carries a limit decides.
    std::optional<int> groupLimit;
    std::optional<int> soldierLimit;
    for (size_t j = 0; j < marches->count(); ++j) {
        const auto* entry = dynamic_cast<const engine::Dictionary*>(marches->objectAtIndex(j));
        // Entries that aren't dictionaries or have no id are left out of both the list and the
        // totals.
        if (!entry || dict_read::text(entry, "uuid").empty()) {
            continue;
        }
        MarchDetailInfo info;
        info.setInfo(entry);
        troops += info.totalTroops;
        ++members;
        if (!groupLimit && dict_read::has(entry, "maxGroup")) {
            groupLimit = dict_read::integer(entry, "maxGroup");
        }
        if (!soldierLimit && dict_read::has(entry, "maxSoldiers")) {
            soldierLimit = dict_read::integer(entry, "maxSoldiers");
        }
        for (const auto& [group, soldiers] : info.soldierGroups) {
            for (size_t k = 0; k < soldiers.size(); ++k) {
                // The frame and header belong to a soldier group, not to the march. A march with
                // two filled groups gets two headers, and one with no soldiers gets none, though
                // it still counts in the totals. The frame is added first so that it lies behind
                // the cells.
                if (k == 0) {
                    // Two kinds share a row, so three kinds need two rows. The division is done in
                    // floats because whole numbers would already have dropped the half.
                    const float rows = std::ceil(static_cast<float>(soldiers.size()) / 2);
                    engine::Scale9Sprite* frame = RVReloadRes::create_scale_9sprite("tongyong_bg07.png");
                    frame->setAnchorPoint({0, 1});
                    frame->setPosition({0, y});
                    frame->setPreferredSize({kListSize.width, rows * kRowBackground + kRowBackground});
                    container->addChild(frame);
                    TroopGeneralCell* header = TroopGeneralCell::create(info, j == 0);
                    header->setPosition({kHeaderInset, y - kHeaderHeight - kHeaderInset});
                    container->addChild(header);
                    y -= kHeaderHeight + kHeaderGap;
                }
                // Only an even k moves down a row; the odd one after it takes the right column at
                // the same height.
                if (k % 2 == 0) {
                    y -= kRowHeight;
                }
                const MarchSoldierDetail& soldier = soldiers[k];
                TroopSoldierCell* cell =
                    TroopSoldierCell::create(RVUsualMeths::getNameByPropId(soldier.armyId),
                                             RVUsualMeths::getResString(soldier.count), soldier.armyId);
                cell->setPosition({k % 2 == 0 ? kLeftColumn : kRightColumn, y});
                container->addChild(cell);
            }
        }
    }
    const float height = -y;
    // Lifts everything by the full height so that the content starts at 0. With a height of 432,
    // the lowest cells move from -432 to 0.
    for (engine::Node* child : container->getChildren()) {
        child->setPositionY(child->getPositionY() + height);
    }
    scroll->setContentSize({kListSize.width, height});
    // Puts the top of the content at the top of the view. A height of 1000 gives an offset of
    // -460, and a short list of 432 gives 108.
    scroll->setContentOffset({0, kListSize.height - height}, false);
    if (m_subNode) {
        m_subNode->addChild(scroll);
    }
    // The shown count is capped at the limit: six marches with a limit of five read "5/5". The
    // soldier total below is handled the same way.
    if (groupLimit) {
        setText(m_info0, langText("180017") + std::to_string(std::min(members, *groupLimit)) + "/" +
                             std::to_string(*groupLimit));
    }
    if (soldierLimit) {
        setText(m_info1, langText("180018") + std::to_string(std::min(troops, *soldierLimit)) + "/" +
                             std::to_string(*soldierLimit));
    }
}

void TroopInformationWindow::addLoadAni()
{
    // The picture is created once and kept in the field, so a later request can use it again.
    if (!m_loading) {
        m_loading = RVReloadRes::create_sprite("loading.png");
        if (!m_loading) {
            return;
        }
        const engine::Size screen = engine::Director::getInstance().getWinSize();
        m_loading->setAnchorPoint({0.5F, 0.5F});
        m_loading->setPosition({screen.width / 2, screen.height / 2});
    }
    // Turning by, not to, the angle: a turn to a fixed angle would stop after its first round.
    m_loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinSeconds, kSpinDegrees)));
    // Adding a node that already has a parent is avoided, in case loading is started twice in a
    // row.
    if (!m_loading->getParent()) {
        addChild(m_loading, kLoadingZ);
    }
}

void TroopInformationWindow::removeLoadAni()
{
    // Null if nothing was requested or the picture couldn't be made. Only the parent link is
    // dropped, which is what isLoading checks.
    if (m_loading) {
        m_loading->stopAllActions();
        m_loading->removeFromParent();
    }
}

void TroopInformationWindow::onClickClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    closeThis();
}
