/*
 * Draws one post of the kingdom government and opens its details on a tap. The create functions
 * build a cell through initCell, which loads the layout, makes the portrait node and hands the
 * record to setData, and from there refreshWindow does all the drawing. While the cell is on
 * stage, a one-second tick keeps the cool-down text current and a notification redraws the cell
 * when its holder is removed. The record is shared with the details window, so a change made there
 * shows here at the next redraw.
 */
#include "view/popup/kingdom/countryOfficalCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/OfficeDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/kingdom/countryRemoveAppointWindow.h"

#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelProtocol.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kRemovedNotice = "remove_appoint_officer";
constexpr float kTickSeconds = 1.0F;
constexpr float kPortraitSize = 70;

// The cool-down is stored as text; atoi gives 0 for text that doesn't start with a number, which
// reads as no cool-down.
int cooldownSeconds(const OfficeDataInfo& record)
{
    return std::atoi(record.cooldown.c_str());
}

} // namespace

// Defined here because the header only forward-declares the types its SafeObject members hold,
// while here they are complete.
KingdomPostCell::~KingdomPostCell() = default;

// Returns false only when the base node fails. A layout that doesn't load still gives a cell,
// without a content size, which is why the drawing code checks the layout members for null.
bool KingdomPostCell::initCell(std::string_view layout, OfficeDataInfo* record, engine::Node* clip, bool isKing)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_clip = clip;
    m_isKing = isKing;
    if (engine::Node* root = loadLayoutFile(layout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Must come before setData, which draws at once and may need the portrait node.
    m_portrait = RVUserHImgNode::create();
    setData(record);
    return true;
}

// The strings are the names used in the layout file, so renaming one here means renaming it there
// too.
void KingdomPostCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_cellBg", m_cellBg);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_officalsTxt", m_officalsTxt);
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_countDownNode", m_countDownNode);
    bind.member("m_timeContDowm", m_timeContDowm);
}

// A null record is stored but clears nothing on screen: the last drawing stays, while ticks and
// taps are ignored from then on.
void KingdomPostCell::setData(OfficeDataInfo* record)
{
    m_record = record;
    if (m_record) {
        refreshWindow();
    }
}

std::string KingdomPostCell::holderText(const std::string& abbr, const std::string& name)
{
    std::string text = abbr.empty() ? name : "(" + abbr + ")" + name;
    // The limit is in bytes and exactly 10 still fits. "(ABC)Alexander" has 14 bytes, so it
    // becomes "(ABC)Alexa...".
    if (text.size() > kNameBytes) {
        text = RVUsualMeths::subStrByUTF8(text, 0, static_cast<int>(kNameBytes)) + "...";
    }
    return text;
}

// Cool-down minus the time since the appointment, so m_record must not be null. With a cool-down
// of "3600", an appointment at 1000 and a world time of 2500, 1500 seconds have passed and 2100
// are left. The result goes negative once the time is over.
int KingdomPostCell::secondsLeft() const
{
    const double elapsed = static_cast<double>(WorldData::shared()->getWorldTime()) - m_record->appointTime;
    return static_cast<int>(std::trunc(static_cast<double>(cooldownSeconds(*m_record)) - elapsed));
}

void KingdomPostCell::refreshWindow()
{
    if (!m_record) {
        return;
    }
    // Hidden first and shown again below only if time is left, so a redraw never leaves an old
    // countdown standing.
    if (m_countDownNode) {
        m_countDownNode->setVisible(false);
    }
    if (m_officalsTxt) {
        m_officalsTxt->setString(m_record->name);
    }
    // Each redraw adds a new sprite, so the old one has to go first or they would pile up.
    if (m_iconNode) {
        m_iconNode->removeAllChildrenWithCleanup(true);
    }
    std::string picture;
    // An empty holder uid is what marks a post as vacant; the office's own icon then stands in for
    // a portrait.
    if (m_record->holderUid.empty()) {
        if (m_nameTxt) {
            m_nameTxt->setString(langText("110077"));
        }
        picture = m_record->icon;
    } else {
        if (m_nameTxt) {
            m_nameTxt->setString(holderText(m_record->abbr, m_record->holderName));
        }
        picture = m_record->holderPic + ".png";
    }
    m_secondsLeft = secondsLeft();
    if (m_secondsLeft > 0 && m_countDownNode) {
        m_countDownNode->setVisible(true);
        if (m_timeContDowm) {
            m_timeContDowm->setString(RV_SECTOA(m_secondsLeft));
        }
    }
    if (m_iconNode) {
        engine::Sprite* sprite = RVReloadRes::create_sprite(picture);
        m_iconNode->addChild(sprite);
        RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, false);
        if (RVUsualMeths::isUseSystemPic(m_record->picVer) && m_portrait) {
            std::string address = RVUsualMeths::getSystemPicURL(m_record->holderUid, m_record->picVer);
            m_portrait->initPciHImgUrl2(m_iconNode, address, 1.0F, kPortraitSize, true, engine::Vec2(0, 0));
        }
    }
}

// Every cell on stage hears the notice, so the id picks out the one concerned. The dynamic_cast
// also turns away a null or differently typed object. The details window empties the record before
// it posts, so drawing the same record again shows the vacancy.
void KingdomPostCell::refresh(engine::Ref* object)
{
    const auto* office = dynamic_cast<engine::Integer*>(object);
    if (office && m_record && office->getValue() == m_record->id) {
        setData(m_record);
    }
}

void KingdomPostCell::onEnterFrame(float /*elapsed*/)
{
    // The visible countdown node serves as the running flag: once it is hidden, ticks do nothing
    // until refreshWindow shows it again.
    if (!m_record || !m_countDownNode || !m_countDownNode->isVisible()) {
        return;
    }
    m_secondsLeft = secondsLeft();
    if (m_secondsLeft < 1) {
        m_countDownNode->setVisible(false);
    } else if (m_timeContDowm) {
        m_timeContDowm->setString(RV_SECTOA(m_secondsLeft));
    }
}

void KingdomPostCell::onEnter()
{
    engine::Node::onEnter();
    // The callback captures this, so onExit has to remove the observer before the cell can go
    // away.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, [this](engine::Ref* object) { refresh(object); }, kRemovedNotice, nullptr);
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
    schedule(&KingdomPostCell::onEnterFrame, kTickSeconds);
}

void KingdomPostCell::onExit()
{
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kRemovedNotice);
    unschedule(&KingdomPostCell::onEnterFrame);
    engine::Node::onExit();
}

// With a clip node given, the touch must also lie within it, so the part of a cell scrolled out of
// view doesn't react.
bool KingdomPostCell::inside(engine::Touch* touch) const
{
    return m_clickArea && isNodeContainTouch(m_clickArea, touch) && (!m_clip || isNodeContainTouch(m_clip, touch));
}

bool KingdomPostCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchBegan = touch->getLocation();
    if (!inside(touch)) {
        return false;
    }
    // Greys the background as press feedback; onTouchEnded puts it back to white before any of its
    // early returns.
    if (m_cellBg) {
        m_cellBg->setColor(engine::Color3B(128, 128, 128));
    }
    return true;
}

void KingdomPostCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_cellBg) {
        m_cellBg->setColor(engine::Color3B(255, 255, 255));
    }
    const engine::Vec2 at = touch->getLocation();
    // A post without an office (a table of another length) has nothing to show in detail.
    if (!m_record || !inside(touch) || std::abs(at.x - m_touchBegan.x) >= kTapSlop ||
        std::abs(at.y - m_touchBegan.y) >= kTapSlop) {
        return;
    }
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    PopupWindowManager::getInstance()->addPopupView(countryRemoveAppointWindow::create(m_record, m_isKing), false, true,
                                                    nullptr);
}

countryOfficalCell* countryOfficalCell::create(OfficeDataInfo* record, engine::Node* clip, bool isKing)
{
    auto* cell = new countryOfficalCell();
    if (!cell->initCell(kLayout, record, clip, isKing)) {
        // Not yet autoreleased at this point, so a failed cell is deleted directly. A finished one
        // is autoreleased, and the caller must add it to a parent or retain it to keep it.
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

countryServantCell* countryServantCell::create(OfficeDataInfo* record, engine::Node* clip, bool isKing)
{
    auto* cell = new countryServantCell();
    if (!cell->initCell(kLayout, record, clip, isKing)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}
