/*
 * Fills two layout-based cells of scout mails: the notice of having been scouted and the head row
 * of a scout report. Both load their layout first, which binds the members, and then add pictures
 * and texts, sharing one helper for portraits. The notice registers itself for touches while it is
 * on stage. The report row registers nothing and depends on its owner to pass touches to
 * cellTouch. A null target makes the report row show a failure note instead of player data.
 */
#include "view/popup/mail/DetectPlayerCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/mail/ReportMailActions.h"
#include "view/popup/player/RoleInfoWindow.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// Accepts null because a member stays null when the layout does not supply it.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

/// The portrait sprite, scaled to the width but never up, and the uploaded picture over it when there is one.
void addPortrait(engine::Node* holder, SafeObject<RVUserHImgNode>& headImage, const std::string& pic, int picVer,
                 const std::string& uid, float width, float largest)
{
    if (!holder) {
        return;
    }
    engine::Sprite* portrait = RVReloadRes::create_sprite(reportPortraitFile(pic));
    const float own = portrait->getContentSize().width;
    // The check avoids dividing by a zero width. With a width of 80, a picture 160 wide is scaled
    // to 0.5, while one 40 wide would give 2.0 and is held at 1.0.
    if (own > 0) {
        portrait->setScale(std::min(1.0F, width / own));
    }
    holder->addChild(portrait);
    if (RVUsualMeths::isUseSystemPic(picVer)) {
        // The node is stored in the caller's member, so the cell keeps hold of the uploaded
        // picture for as long as it may still be filled in.
        headImage = RVUserHImgNode::create();
        std::string address = RVUsualMeths::getSystemPicURL(uid, picVer);
        headImage->initPciHImgUrl2(holder, address, 1.0F, largest, true, engine::Vec2{0, 0});
    }
}

void addPicture(engine::Node* holder, const std::string& file)
{
    if (holder) {
        holder->addChild(RVReloadRes::create_sprite(file));
    }
}

} // namespace

std::string reportPortraitFile(const std::string& pic)
{
    return pic.empty() ? "portrait044.png" : pic + ".png";
}

// --- DetectedByPlayerCell ----------------------------------------------------------------------------------------

DetectedByPlayerCell* DetectedByPlayerCell::create(MailDataInfo* mail)
{
    // The new cell belongs to this method until init succeeds; then autorelease hands it to the
    // pool, and the caller must add or retain it. After a failed init it is deleted at once and
    // the caller gets null.
    auto* cell = new DetectedByPlayerCell();
    if (cell->init(mail)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

DetectedByPlayerCell::~DetectedByPlayerCell() = default;

bool DetectedByPlayerCell::init(MailDataInfo* mail)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_mail = mail;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    addPicture(m_battlePicNode, "Mail_zhencha_succeed.png");
    // Without a mail the cell still loads and shows its picture, but has no portrait or text.
    // onTouchBegan then refuses touches.
    if (mail) {
        addPortrait(m_playHeadNode, m_headImage, mail->pic, mail->picVer, mail->fromUid, kPortraitWidth, 70);
        if (m_tipText) {
            m_tipText->setString(mail->contents);
        }
    }
    return true;
}

// Runs as part of loading the layout. The strings are the keys by which layout nodes reach the
// members, so renaming one here without the layout leaves that member null.
void DetectedByPlayerCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_tipText", m_tipText);
    bind.member("m_playHeadNode", m_playHeadNode);
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_playerTitle", m_playerTitle);
    bind.member("m_headBG", m_headBG);
}

void DetectedByPlayerCell::onEnter()
{
    engine::Node::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // The last argument is false, so a claimed touch is not swallowed and other delegates,
        // such as a scrolling list around the cell, still receive it.
        touches->addTargetedDelegate(this, 1, false);
        m_touchRegistered = true;
    }
}

void DetectedByPlayerCell::onExit()
{
    // The flag pairs each removal with an earlier registration. The delegate has to go before the
    // cell leaves the stage, or the dispatcher would keep sending touches to a cell that is no
    // longer shown.
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::Node::onExit();
}

bool DetectedByPlayerCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    // Returning false gives up the whole touch, so onTouchEnded is not called for it. The touch is
    // claimed when it starts on the head background and the mail has both a sender id and a title.
    if (!m_mail || !isNodeContainTouch(m_headBG, touch) || m_mail->fromUid.empty() || m_mail->title.empty()) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return true;
}

void DetectedByPlayerCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* event)
{
    const engine::Vec2 end = touch->getLocation();
    // Tells a tap from a drag, with each axis measured on its own. From (100, 100), a release at
    // (115, 120) still counts because neither distance exceeds 20; a release at (121, 100) does
    // not. The finger must also still be over the head background.
    if (std::fabs(end.x - m_touchStart.x) > kTapTravel || std::fabs(end.y - m_touchStart.y) > kTapTravel ||
        !isNodeContainTouch(m_headBG, touch) || !m_mail) {
        return;
    }
    PlayerDataInfo& me = WorldData::shared()->playerInfo;
    if (m_mail->fromUid == me.uid) {
        PopupWindowManager::getInstance()->addPopupInView(RoleInfoWindow::create(&me, 1), true, false, false);
    }
}

// --- DetectPlayerInfoCell ----------------------------------------------------------------------------------------

DetectPlayerInfoCell* DetectPlayerInfoCell::create(engine::Dictionary* user, int pointType)
{
    // Follows the same ownership steps as DetectedByPlayerCell::create. A null user is a valid
    // argument here and does not make the creation fail.
    auto* cell = new DetectPlayerInfoCell();
    if (cell->init(user, pointType)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

DetectPlayerInfoCell::~DetectPlayerInfoCell() = default;

bool DetectPlayerInfoCell::init(engine::Dictionary* user, int pointType)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_user = user;
    m_pointType = pointType;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // No target means the scouting failed. The cell swaps the player fields for the failure note
    // and returns true, since this is a finished cell and not an error. m_user stays null, which
    // cellTouch relies on to ignore taps.
    if (!user) {
        setShown(m_failNode, true);
        setShown(m_palyInfoNode, false);
        setShown(m_playName, false);
        setShown(m_playLv, false);
        setShown(m_playPoint, false);
        setShown(m_failText, true);
        if (m_failText) {
            m_failText->setString(langText("160802"));
        }
        setShown(m_towerTipTitle, false);
        return true;
    }
    using dict_read::has;
    using dict_read::text;
    // The point type chooses the title and the picture only. Whether a building or a player is
    // described below depends on "noDef", not on this flag.
    const bool territory = pointType == kTerritoryPoint;
    const std::string title = territory ? langText("180078") : std::string();
    addPicture(m_battlePicNode, territory ? "Mail_darksoil.png" : "Mail_zhencha_succeed.png");

    const std::string abbr = text(user, "abbr");
    std::string name;
    // With "noDef" the row describes a building: a fixed building picture replaces the portrait,
    // and no level text is set.
    if (has(user, "noDef")) {
        if (has(user, "level") && m_playHeadNode) {
            engine::Sprite* building = RVReloadRes::create_sprite("territory_building_lv0.png");
            const float own = building->getContentSize().width;
            if (own > 0) {
                building->setScale(std::min(1.0F, kPortraitWidth / own));
            }
            m_playHeadNode->addChild(building);
        }
        // An alliance tag goes in front in brackets: the tag "ABC" and the name "Fort" give
        // "(ABC)Fort". Without a tag no empty brackets appear.
        if (!abbr.empty()) {
            name += "(" + abbr + ")";
        }
        if (!text(user, "name").empty()) {
            name += text(user, "name");
        } else {
            // A building sent without a name gets one from the language text, filled in with its
            // count; a missing count is taken as "1".
            const std::string count = has(user, "count") ? text(user, "count") : "1";
            name += RegionalController::shared()->getLangForKey1("115312", count);
        }
    } else {
        addPortrait(m_playHeadNode, m_headImage, text(user, "pic"), dict_read::integer(user, "picVer"),
                    text(user, "uid"), kPortraitWidth, 90);
        name = abbr.empty() ? text(user, "name") : "(" + abbr + ")" + text(user, "name");
        // Without "lv" the label keeps the text it has from the layout, and it is still made
        // visible further down.
        if (has(user, "lv") && m_playLv) {
            m_playLv->setString("Lv." + std::to_string(dict_read::integer(user, "lv")));
        }
    }
    if (m_playName) {
        m_playName->setString(name);
    }
    if (has(user, "pointId") && m_playPoint) {
        // The target arrives as a single city index, which is turned into map coordinates. The
        // casts drop the fraction, so a position of (512, 300) reads "X:512  Y:300".
        const engine::Vec2 at =
            WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(dict_read::integer(user, "pointId")));
        m_playPoint->setString("X:" + std::to_string(static_cast<int>(at.x)) + "  " +
                               "Y:" + std::to_string(static_cast<int>(at.y)));
    }
    if (m_playerTitle) {
        m_playerTitle->setString(title);
    }
    // Visibility is set in full here, as in the failure branch, so the result does not depend on
    // what the layout shows by default.
    setShown(m_failNode, false);
    setShown(m_failText, false);
    setShown(m_palyInfoNode, true);
    setShown(m_playName, true);
    setShown(m_playLv, true);
    setShown(m_playPoint, true);
    if (m_towerTipTitle) {
        m_towerTipTitle->setString(langText("160801"));
    }
    // The tip has its text ready but starts hidden; an owner that wants it can reach it through
    // getTowerTip.
    setShown(m_towerTipTitle, false);
    return true;
}

void DetectPlayerInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_playLv", m_playLv);
    bind.member("m_playName", m_playName);
    bind.member("m_playPoint", m_playPoint);
    bind.member("m_playHeadNode", m_playHeadNode);
    bind.member("m_palyInfoNode", m_palyInfoNode);
    bind.member("m_posBG", m_posBG);
    bind.member("m_failNode", m_failNode);
    bind.member("m_failText", m_failText);
    bind.member("m_playerTitle", m_playerTitle);
    bind.member("m_towerTipTitle", m_towerTipTitle);
    bind.member("m_battlePicNode", m_battlePicNode);
}

// This class is no touch delegate, so nothing happens unless the owner forwards the touch.
void DetectPlayerInfoCell::cellTouch(engine::Touch* touch)
{
    // A failed scout names no target; its position area is hidden and leads nowhere.
    if (!m_user || !isNodeContainTouch(m_posBG, touch)) {
        return;
    }
    report_actions::jumpToPosition(dict_read::integer(m_user, "pointId"));
}
