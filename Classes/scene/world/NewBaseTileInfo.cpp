/*
 * Runs the panel beside a tapped world tile: loads the layout, fits the frame to the coordinate
 * line, keeps a row of six action slots and fades in and out. setTile has to come before init,
 * which reads the stored copy for the coordinates, the favourite check and the layout choice.
 * setButtonCount then builds the row, and the name, callback and state setters do nothing until it
 * has run. m_buttons and m_states run in parallel, slot n at index n - 1. The closing calls and
 * the animation callbacks share m_closing, so a leaving panel does not return to its idle loop.
 */
#include "scene/world/NewBaseTileInfo.h"

#include "scene/world/AddFavoritePosWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/WorldData.h"
#include "scene/world/GlobalPlatScene.h"
#include "scene/world/TileBasePanel.h"

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

/// Room left beside the position line inside the info frame.
constexpr float kFrameMargin = 100;
constexpr float kPointFontSize = 20;
constexpr float kPointRaise = 10;
constexpr float kFrameDrop = 10;
constexpr float kAddGap = 25;
constexpr float kPointShiftWithoutAdd = 15;
const engine::Size kButtonSize{122, 124};
const engine::Color3B kDisabledTint{166, 166, 166};
constexpr const char* kSlotBackground = "button_bg02.png";
constexpr int kPictureTag = 1;
constexpr float kTipSeconds = 7.0F;

/// The slot index 1..6 as a position, or -1.
int slotOf(unsigned n, size_t count)
{
    // The count is the current size of the caller's vector, so before setButtonCount has run every
    // n gives -1. With six buttons, 6 gives index 5 while 0 and 7 give -1.
    return (n == 0 || n > count) ? -1 : static_cast<int>(n) - 1;
}

/// Takes the state pictures out of a slot's holder. Button 1 carries the pictures' tag as well, so it is spared:
/// taking the first child of that tag would take the gather or attack button away instead of its old picture.
void removePictures(engine::Node* holder)
{
    // The pictures are collected first because removeFromParent changes the child list that the
    // loop above it is walking.
    std::vector<engine::Node*> pictures;
    for (engine::Node* child : holder->getChildren()) {
        if (child->getTag() == kPictureTag && !dynamic_cast<engine::ControlButton*>(child)) {
            pictures.push_back(child);
        }
    }
    for (engine::Node* picture : pictures) {
        picture->removeFromParent();
    }
}

/// The state picture of a slot's holder: the first sprite of the pictures' tag, past button 1 that shares it.
engine::Sprite* statePicture(engine::Node* holder)
{
    for (engine::Node* child : holder->getChildren()) {
        if (child->getTag() == kPictureTag && !dynamic_cast<engine::ControlButton*>(child)) {
            if (auto* picture = dynamic_cast<engine::Sprite*>(child)) {
                return picture;
            }
        }
    }
    return nullptr;
}

/// Slots 1 to 5 by number; anything else is slot 6.
size_t holderOf(unsigned n)
{
    // Unlike slotOf this never refuses a number: 2 gives index 1, while 0 and 9 both give 5. The
    // getters built on it therefore stay inside the arrays, but can still return null for a node
    // the layout did not bind.
    return (n >= 1 && n <= 5) ? n - 1 : 5;
}

} // namespace

void NewBaseTileInfo::setTile(const WorldCityInfo& tile, bool largeLayout)
{
    m_tile = tile;
    m_largeLayout = largeLayout;
}

bool NewBaseTileInfo::init()
{
    // The call goes through the virtual overload, so a subclass that overrides init(bool) is
    // reached from here too.
    return init(false);
}

uint32_t NewBaseTileInfo::anchorIndex() const
{
    // A mainIndex of -1 marks a tile that belongs to no larger object; its own cityIndex is used
    // then.
    return m_tile.mainIndex != -1 ? static_cast<uint32_t>(m_tile.mainIndex) : m_tile.cityIndex;
}

std::string NewBaseTileInfo::positionLine(uint32_t index)
{
    const engine::Vec2 at = WorldNewManager::getCityPosByCityIndex(index);
    std::string line = fmt::format("X:{}, Y:{}", static_cast<int>(at.x), static_cast<int>(at.y));
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The kingdom is put in front only while the player views a foreign server, for example "K:7,
    // X:12, Y:34" instead of "X:12, Y:34".
    if (!player.isMySelfServer()) {
        line = fmt::format("K:{}, {}", player.viewServerId, line);
    }
    return line;
}

// Builds the panel in an order that matters: the frame is widened and moved first, then the arrow
// and the add button are placed from the result. Each bound member is tested before use, because
// the two layouts need not contain the same nodes. Returns false only when the base window fails;
// a layout that does not load leaves an empty panel.
bool NewBaseTileInfo::init(bool /*unused*/)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(0);
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        shade->setOpacity(0);
    }
    // Reset before the fade in starts, since animationInFunc returns at once while this flag is
    // set.
    m_closing = false;
    m_layoutRoot = loadLayoutFile(m_largeLayout ? kLargeLayout : kSmallLayout, this, this);
    if (m_layoutRoot) {
        setContentSize(m_layoutRoot->getContentSize());
    }

    if (m_tilePoint) {
        m_tilePoint->setString(positionLine(anchorIndex()));
    }
    if (m_tilePoint && m_infoBG) {
        const int drawn = static_cast<int>(m_tilePoint->getContentSize().width * m_tilePoint->getScaleX());
        const float frame = m_infoBG->getContentSize().width * m_infoBG->getScaleX();
        // Widens the frame until the line fits with its margin. With a line of 250, a frame of 300
        // and scale 1, 250 exceeds 200, so the width grows by 250 + 100 - 300 = 50 to 350. At
        // scale 0.5 the same shortage adds 100 to the unscaled width. The scale test keeps the
        // division away from zero.
        if (static_cast<float>(drawn) > frame - kFrameMargin && m_infoBG->getScaleX() != 0) {
            engine::Size size = m_infoBG->getContentSize();
            size.width += (static_cast<float>(drawn) + kFrameMargin - frame) / m_infoBG->getScaleX();
            m_infoBG->setPreferredSize(size);
        }
    }
    // Only resource tiles keep the title line. On the others it is hidden, and the coordinate line
    // and the frame are shifted to suit the missing row.
    if (m_tile.type != WORLD_CITY_RESOURCE) {
        if (m_title) {
            m_title->setVisible(false);
        }
        if (m_tilePoint) {
            m_tilePoint->setFontSize(kPointFontSize);
            m_tilePoint->setPositionY(m_tilePoint->getPositionY() + kPointRaise);
        }
        if (m_infoBG) {
            m_infoBG->setPositionY(m_infoBG->getPositionY() - kFrameDrop);
        }
    }
    // Placed half the scaled frame height above the frame's position, so this has to follow the
    // drop made just before.
    if (m_sanjiao && m_infoBG) {
        m_sanjiao->setPositionY(m_infoBG->getPositionY() +
                                m_infoBG->getContentSize().height * m_infoBG->getScaleY() / 2);
    }
    if (m_tilePoint && m_addNode) {
        // The right end of the centred line plus the gap. A line at x 100 that is 160 wide gives
        // 100 + 80 + 25 = 205: an add button at 180 moves to 205, one at 220 stays, as it is only
        // ever pushed to the right.
        const int p = static_cast<int>(m_tilePoint->getPositionX() +
                                       m_tilePoint->getContentSize().width * m_tilePoint->getScaleX() / 2 + kAddGap);
        if (p > static_cast<int>(m_addNode->getPositionX())) {
            m_addNode->setPositionX(static_cast<float>(p));
        }
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // A tile that is already a favourite, or one on a foreign server, cannot be added from here,
    // so the add button goes and the line moves over a little.
    if (WorldNewManager::getInstance()->checkInFavorite(m_tile, player.viewServerId) || !player.isMySelfServer()) {
        if (m_addNode) {
            m_addNode->setVisible(false);
        }
        if (m_tilePoint) {
            m_tilePoint->setPositionX(m_tilePoint->getPositionX() + kPointShiftWithoutAdd);
        }
    }
    if (engine::AnimationManager* timelines = getAnimManager()) {
        // The callback is registered before the timeline starts, so the end of the fade in cannot
        // be missed.
        timelines->setAnimationCompletedCallback(this, &NewBaseTileInfo::animationInFunc);
        timelines->runAnimationsForSequenceNamed("FadeIn");
    }
    return true;
}

void NewBaseTileInfo::bindLayout(LayoutBindings& bind)
{
    // The layout numbers its slot nodes from 1 and the arrays count from 0, so "m_btnNode1" fills
    // m_btnNode[0].
    for (size_t i = 0; i < kSlotCount; ++i) {
        const std::string n = std::to_string(i + 1);
        bind.member("m_btnNode" + n, m_btnNode[i]);
        bind.member("m_btnNodeBg" + n, m_btnNodeBg[i]);
        bind.member("m_node" + n, m_node[i]);
        bind.member("m_nameText" + n, m_nameText[i]);
    }
    bind.member("m_nameNode", m_nameNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_title", m_title);
    bind.member("m_tilePoint", m_tilePoint);
    bind.member("m_infoBG", m_infoBG);
    bind.member("m_nameAndAlliance", m_nameAndAlliance);
    bind.member("m_addNode", m_addNode);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_resourceNode", m_resourceNode);
    bind.member("m_sanjiao", m_sanjiao);
    bind.handler("keyPressedBtnFavorite", this, &NewBaseTileInfo::keyPressedBtnFavorite);
}

void NewBaseTileInfo::onEnter()
{
    BasePopWindow::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        // Paired with removeDelegate in onExit; the dispatcher should hold the panel only while it
        // is on stage.
        touches->addTargetedDelegate(this, kTouchPriority, true);
    }
}

void NewBaseTileInfo::onExit()
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(this);
    }
    // A panel taken away while it fades out never hears the end of its timeline, which holds it: let it go.
    if (engine::AnimationManager* timelines = getAnimManager()) {
        timelines->clearAnimationCompletedCallback();
    }
    BasePopWindow::onExit();
}

void NewBaseTileInfo::addToParent()
{
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->addWindowPanel3(this);
        }
    }
}

void NewBaseTileInfo::resetPos(const engine::Vec2& point)
{
    if (m_layoutRoot) {
        // Only the loaded layout moves; the panel node itself keeps its position.
        m_layoutRoot->setPosition(point);
    }
}

void NewBaseTileInfo::setButtonCount(unsigned /*count*/, bool /*flag*/)
{
    // A refresh builds the row again: the earlier buttons, their pictures and states go first.
    for (size_t i = 0; i < kSlotCount; ++i) {
        if (m_btnNode[i]) {
            // Buttons are matched by parent, so only those this class put into the holder are
            // taken out, and other children of the layout stay.
            for (const SafeObject<engine::ControlButton>& button : m_buttons) {
                if (button && button->getParent() == static_cast<engine::Node*>(m_btnNode[i])) {
                    button->removeFromParent();
                }
            }
            removePictures(m_btnNode[i]);
        }
    }
    // Both vectors are emptied together and refilled in the same loop below; the lookups depend on
    // their indices agreeing.
    m_buttons.clear();
    m_states.clear();
    for (unsigned n = 1; n <= kSlotCount; ++n) {
        engine::ControlButton* button = engine::ControlButton::create();
        // The tag equals the slot number, so button 1 shares its tag with the state pictures.
        button->setTag(static_cast<int>(n));
        button->setTouchPriority(kButtonTouchPriority);
        if (m_node[n - 1]) {
            m_node[n - 1]->setVisible(false);
        }
        if (m_btnNode[n - 1]) {
            m_btnNode[n - 1]->addChild(button);
        }
        m_buttons.emplace_back(button);
        // The slot stays at kNone, with its node hidden, until setButtonState is called for it.
        m_states.push_back(TILE_BTN_STATE::kNone);
    }
}

void NewBaseTileInfo::setButtonName(unsigned n, const std::string& text)
{
    if (slotOf(n, m_buttons.size()) < 0) {
        return;
    }
    if (RVLabel* caption = m_nameText[n - 1]) {
        caption->setString(text);
    }
}

void NewBaseTileInfo::setButtonCallback(unsigned n, std::function<void(engine::Ref*, engine::ControlEvent)> handler)
{
    const int slot = slotOf(n, m_buttons.size());
    if (slot < 0 || !m_buttons[static_cast<size_t>(slot)]) {
        return;
    }
    // The handler is tied to this button object. setButtonCount makes new buttons, so callbacks
    // must be set again after each rebuild.
    m_buttons[static_cast<size_t>(slot)]->addTargetWithActionForControlEvents(this, std::move(handler),
                                                                              engine::ControlEvent::TouchUpInside);
}

// Records the state, shows the slot and swaps its picture. Calling it again for the same slot
// replaces the picture instead of stacking a second one. Nothing here hides a slot; only
// setButtonCount does that.
void NewBaseTileInfo::setButtonState(unsigned n, int state)
{
    const int slot = slotOf(n, m_states.size());
    if (slot < 0) {
        return;
    }
    const auto i = static_cast<size_t>(slot);
    m_states[i] = state;
    if (m_node[i]) {
        m_node[i]->setVisible(true);
    }
    if (i < m_buttons.size() && m_buttons[i]) {
        m_buttons[i]->setPreferredSize(kButtonSize);
        engine::Scale9Sprite* disabled = RVReloadRes::create_scale_9sprite(kSlotBackground);
        disabled->setColor(kDisabledTint);
        m_buttons[i]->setBackgroundSpriteForState(disabled, engine::ControlState::Disabled);
    }
    if (m_btnNode[i]) {
        removePictures(m_btnNode[i]);
        engine::Sprite* picture = RVReloadRes::create_sprite(getButtonPic(state));
        // Without this tag neither removePictures nor statePicture would find the picture, so it
        // could not be replaced or greyed later.
        picture->setTag(kPictureTag);
        m_btnNode[i]->addChild(picture);
    }
    // These three states swap the slot's background. Other states leave it as it is, so a slot
    // changed from attack to another state keeps the swapped one until something else sets it.
    if ((state == TILE_BTN_STATE::kScout || state == TILE_BTN_STATE::kAttack || state == TILE_BTN_STATE::kRally) &&
        m_btnNodeBg[i]) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(kSlotBackground)) {
            m_btnNodeBg[i]->setSpriteFrame(frame);
        }
    }
}

void NewBaseTileInfo::setButtonState(engine::ControlButton* button, int state)
{
    for (size_t i = 0; button && i < m_buttons.size(); ++i) {
        // Compared by identity; null, or a button from an earlier row, matches nothing and the
        // call has no effect.
        if (static_cast<const engine::Ref*>(static_cast<engine::ControlButton*>(m_buttons[i])) == button) {
            setButtonState(static_cast<unsigned>(i + 1), state);
            return;
        }
    }
}

int NewBaseTileInfo::getButtonState(unsigned n) const
{
    const int slot = slotOf(n, m_states.size());
    return slot < 0 ? TILE_BTN_STATE::kNone : m_states[static_cast<size_t>(slot)];
}

// Lets a click handler turn its sender into the slot's state. A sender that is not one of the
// current buttons gives kNone.
int NewBaseTileInfo::getButtonState(const engine::Ref* button) const
{
    for (size_t i = 0; button && i < m_buttons.size() && i < m_states.size(); ++i) {
        if (static_cast<const engine::Ref*>(static_cast<engine::ControlButton*>(m_buttons[i])) == button) {
            return m_states[i];
        }
    }
    return TILE_BTN_STATE::kNone;
}

engine::ControlButton* NewBaseTileInfo::getButton(unsigned n) const
{
    const int slot = slotOf(n, m_buttons.size());
    return slot < 0 ? nullptr : static_cast<engine::ControlButton*>(m_buttons[static_cast<size_t>(slot)]);
}

engine::Node* NewBaseTileInfo::getNode(unsigned n) const
{
    return m_node[holderOf(n)];
}

engine::Node* NewBaseTileInfo::getBtnNode(unsigned n) const
{
    return m_btnNode[holderOf(n)];
}

engine::Sprite* NewBaseTileInfo::getBtnNodeBg(unsigned n) const
{
    return m_btnNodeBg[holderOf(n)];
}

RVLabel* NewBaseTileInfo::getNameText(unsigned n) const
{
    return m_nameText[holderOf(n)];
}

void NewBaseTileInfo::setButtonEnable(unsigned n, bool enable)
{
    engine::ControlButton* button = getButton(n);
    if (!button || !button->getParent()) {
        return;
    }
    // The picture is a sibling of the button, not its child, so the search starts from the
    // button's parent, the slot's holder.
    if (engine::Sprite* picture = statePicture(button->getParent())) {
        RVUsualMeths::makeSpriteGray(picture, !enable, false);
    }
}

std::string NewBaseTileInfo::getButtonPic(int state)
{
    // Most states name their picture by number, so kAttack, 4, gives "gridFunBuildIcon4.png".
    // kAppoint has a file of its own, and kAllianceWar borrows the picture of kDetails, number 11.
    if (state == TILE_BTN_STATE::kAppoint) {
        return "icon_appoint.png";
    }
    const int picture = state == TILE_BTN_STATE::kAllianceWar ? TILE_BTN_STATE::kDetails : state;
    return fmt::format("gridFunBuildIcon{}.png", picture);
}

void NewBaseTileInfo::addNameNode()
{
    // A tile without an owner leaves the name node untouched.
    if (m_tile.ownerName.empty() || !m_nameNode) {
        return;
    }
    // Cleared first so that a refresh replaces the plate and label. The background goes in before
    // the label, and an alliance tag is put in front of the name, as in "(ABC)Name".
    m_nameNode->removeAllChildren();
    m_nameNode->addChild(RVReloadRes::create_sprite("name_bg.png"));
    std::string name = m_tile.ownerName;
    if (!m_tile.allianceShortName.empty()) {
        name = "(" + m_tile.allianceShortName + ")" + name;
    }
    RVLabel* label = RVLabel::create(name, kPointFontSize);
    m_nameNode->addChild(label);
}

AddFavoritePosWindow* NewBaseTileInfo::getFavoritePanel()
{
    // A subclass can override this to offer another name or type; keyPressedBtnFavorite shows
    // whatever it returns.
    return AddFavoritePosWindow::create(m_tile.cityIndex, "Untitled", FavoriteType::Place, false);
}

void NewBaseTileInfo::keyPressedBtnFavorite(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        scene->addWindowPanel(getFavoritePanel());
    }
    // The panel closes even when there is no world scene to show the favourite window.
    closeThis();
}

void NewBaseTileInfo::closeThis()
{
    if (m_closing) {
        return;
    }
    // Set before anything else, so a second tap during the fade out returns above and does not
    // restart the timeline.
    m_closing = true;
    engine::AnimationManager* timelines = getAnimManager();
    if (!timelines) {
        animationFunc();
        return;
    }
    // Takes the place of the fade in callback, so closing early ends in animationFunc and not in
    // the idle loop.
    timelines->setAnimationCompletedCallback(this, &NewBaseTileInfo::animationFunc);
    timelines->runAnimationsForSequenceNamed("FadeOut");
}

void NewBaseTileInfo::closeImmediately()
{
    // Unlike closeThis it does not test the flag, so it also cuts short a fade out that is already
    // running.
    m_closing = true;
    animationFunc();
}

void NewBaseTileInfo::animationInFunc()
{
    if (m_closing) {
        return;
    }
    if (engine::AnimationManager* timelines = getAnimManager()) {
        // Cleared before "Loop" starts; otherwise the end of that sequence would call this method
        // again and post the guide notification a second time.
        timelines->clearAnimationCompletedCallback();
        timelines->runAnimationsForSequenceNamed("Loop");
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create("WL_food"));
}

void NewBaseTileInfo::animationFunc()
{
    if (engine::AnimationManager* timelines = getAnimManager()) {
        timelines->clearAnimationCompletedCallback();
    }
    if (SceneNewManager::getInstance()->getCurrentSceneId() == scene_id::kWorld) {
        if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
            scene->clearTouchEffect();
        }
    }
    // Comes last because removal may release the last reference to the panel; no member may be
    // touched after it.
    removeFromParentAndCleanup(true);
}

bool NewBaseTileInfo::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Claims only touches that begin on the add button, leaving the rest to other receivers.
    return m_addBtn && isNodeContainTouch(m_addBtn, touch);
}

void NewBaseTileInfo::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Tested again at release, so sliding the finger off the button cancels the action.
    if (!m_addBtn || !isNodeContainTouch(m_addBtn, touch)) {
        return;
    }
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    if (!WorldNewManager::getInstance()->checkInFavorite(m_tile, player.viewServerId)) {
        // The handler reads neither argument, so a null sender and an empty event are enough.
        keyPressedBtnFavorite(nullptr, engine::ControlEvent{});
    } else {
        RVUsualMeths::flyTip("", "", langText("200235"), kTipSeconds, 0.0F, false, std::numeric_limits<int>::max());
    }
}
