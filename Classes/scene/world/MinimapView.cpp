/*
 * Shows the whole kingdom scaled down to one board, with markers for cities and fortresses, a
 * title bar and the throne countdown. `init` builds the board, the marker batches and the sight
 * dock that scrolls them, then `showSelfCity` centres the view on the player's city and zooms out
 * from it. A tap on the map runs through a chain: `onSingleTouchEnd` moves the world scene to the
 * tile and scrolls the board, `moveBack` zooms in, and `dealRemoveSelf` closes the window. Touches
 * on the window's own buttons go through `onTouchBegan` and `onTouchEnded` instead. The marker
 * nodes carry their city index as tag, which is how a tap on a picture becomes a tile.
 */
#include "scene/world/MinimapView.h"

#include "scene/world/GlobalPlatScene.h"
#include "scene/world/ServerListWindow.h"

#include "Ext/GUI/LayoutBindings.h"
#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCommonSheet = 19;
/// The window's page type: the HUD shows only its frame above it.
constexpr int kPageUiType = 2;
constexpr int kTouchPriority = 1;

// In the map layer's coordinates, whereas `kMapCentre` is a point on the board, where the arrow
// first stands.
constexpr engine::Vec2 kBoardCentre{690, 781};
constexpr engine::Vec2 kMapCentre{640, 720};
constexpr unsigned kMarkerCapacity = 448;
// These orders are among the board's children: fortresses lie under cities, both lie under the
// resource labels, and the arrow tops them all. `onSingleTouchEnd` tests cities before fortresses
// to match, so a change here needs one there.
constexpr int kMarkerZ = 7;
constexpr int kFortressMarkerZ = 6;
constexpr int kResourceBgZ = 9;
constexpr int kResourceLabelZ = 10;
constexpr int kArrowZ = 100;

// Used both for opening and for closing, so the zoom out of `showSelfCity` and the zoom in of
// `moveBack` mirror each other.
constexpr float kZoomedScale = 6.0F;
constexpr float kZoomSeconds = 0.4F;
constexpr float kZoomPause = 0.2F;
constexpr float kServerListDelay = 0.1F;
constexpr float kLoadingTurnSeconds = 0.5F;
constexpr float kLoadingTurnDegrees = 720;

constexpr float kButtonY = 60;
constexpr float kWorldButtonRise = 120;

constexpr float kTitleBarHeight = 80;
constexpr float kTitleY = 40;
constexpr float kTitleFontSize = 30;
constexpr engine::Color3B kTitleColour{255, 217, 145};
// Distance of the first text line below the window's top edge. `addTitle` counts down from there,
// so the throne line moves up when there is no king line.
constexpr float kFirstLineDrop = 110;
constexpr float kLineMargin = 8;
constexpr float kStripLength = 294;
constexpr float kLineFontSize = 20;
constexpr engine::Color3B kKingColour{220, 183, 23};
constexpr engine::Color3B kThroneColour{96, 216, 23};
constexpr float kThroneLineDrop = 10;
constexpr float kFlagScale = 0.25F;
// Counted from the sum of the two text widths, without the margins between them; `addTitle` has
// the numbers.
constexpr float kFlagGap = 20;

const char* const kDefaultTitleKey = "200199";
const char* const kKingLineKey = "180057";

/// The state words of the throne line, by the throne activity's state.
std::string throneStateText(int state)
{
    // State 0 and unknown states give an empty text. `addTitle` leaves out the whole line for
    // state 0, but an unknown state would still get its strip and countdown.
    switch (state) {
    case 1:
        return langText("110087");
    case 2:
        return langText("180002");
    case 3:
        return langText("180003");
    default:
        return "";
    }
}

engine::Size winSize()
{
    return engine::Director::getInstance().getWinSize();
}

engine::Vec2 half(const engine::Size& size)
{
    return {size.width / 2, size.height / 2};
}

PlayerDataInfo& player()
{
    return WorldData::shared()->playerInfo;
}

int throneState()
{
    return WorldNewManager::getInstance()->getKingMovementStateByTypeHandle(WORLD_ACT_KING_WAR);
}

void playTapSound()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
}

/// Whether the point (in the node's parent's space) lies in the node's content box centred on its position.
bool centredBoxHolds(const engine::Node* node, const engine::Vec2& point)
{
    // The position is taken as the centre and the scale is ignored, so this fits only unscaled
    // nodes anchored in their middle. A node of 40 × 20 at (100, 50) holds x from 80 to 120 and y
    // from 40 to 60.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->getPosition();
    return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height).containsPoint(point);
}

/// The tile of the first marker, last added first, whose box holds the board point.
bool hitMarker(const engine::Node* batch, const engine::Vec2& board, engine::Vec2& tile)
{
    // On a miss, here or at the end, `tile` is left as it was, so the caller can go on to try
    // another batch with the same variable.
    if (!batch) {
        return false;
    }
    const auto& children = batch->getChildren();
    // Going backwards finds the marker drawn on top first where two overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (centredBoxHolds(*it, board)) {
            // The tag has to be the city index of the marker's tile. A marker added with some
            // other tag would send the player to the wrong place.
            tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>((*it)->getTag()));
            return true;
        }
    }
    return false;
}

} // namespace

MinimapView::MinimapView() = default;
MinimapView::~MinimapView() = default;

bool MinimapView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The call with true is paired with the one with false in the cleanup function, so both must
    // name the same sheet. It comes before the window's pictures are created.
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, false); });

    setShowUItype(kPageUiType);
    m_settingBusy = false;
    m_showMembers = true;
    m_worldButtonReady = true;
    m_showFortress = false;
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        shade->setTouchEnabled(false);
    }
    const engine::Size win = winSize();
    setContentSize(win);

    m_mapLayer = engine::Node::create();
    m_mapBoard = RVReloadRes::create_scale_9sprite("word_pic_ziyuandai.png");
    m_mapBoard->setPreferredSize(engine::Size(kMapWidth, kMapHeight));
    // The board's own picture is transparent. It serves as the common coordinate space of the
    // markers, the resource labels and the arrow, which are all its children.
    m_mapBoard->setOpacity(0);
    m_mapBoard->setAnchorPoint({0.5F, 0.5F});
    m_mapBoard->setPosition(kBoardCentre);
    // The two samples only supply a texture. A batch node draws all its children from one texture,
    // so fortress and city pictures each need a batch, and every marker added later must come from
    // its batch's texture.
    engine::Sprite* fortressSample = RVReloadRes::create_sprite("word_ico_yaosai_null.png");
    engine::Sprite* citySample = RVReloadRes::create_sprite("word_ico_wode.png");
    m_fortressMarkerBatch =
        engine::SpriteBatchNode::create(fortressSample ? fortressSample->getTexture() : nullptr, kMarkerCapacity);
    m_cityMarkerBatch =
        engine::SpriteBatchNode::create(citySample ? citySample->getTexture() : nullptr, kMarkerCapacity);
    m_resourceBgNode = engine::Node::create();
    m_resourceLabelNode = engine::Node::create();
    m_layoutNode = engine::Node::create();
    m_mapLayer->addChild(m_layoutNode, 0);
    // Passing `this` lets the loader fill the fields named in `bindLayout`. The layout goes in at
    // order 0, beneath the board at 1.
    loadLayoutFile("MiniMapWindow", m_layoutNode, this, true);
    m_mapLayer->addChild(m_mapBoard, 1);
    m_mapBoard->addChild(m_fortressMarkerBatch, kFortressMarkerZ);
    m_mapBoard->addChild(m_cityMarkerBatch, kMarkerZ);
    m_mapBoard->addChild(m_resourceBgNode, kResourceBgZ);
    m_mapBoard->addChild(m_resourceLabelNode, kResourceLabelZ);

    // Must exist before `showSelfCity`, which reads the city index from it both for the marker and
    // for the first scroll position.
    m_info = MinimapInfo::create();
    m_info->m_selfCityIndex =
        static_cast<int>(WorldNewManager::getCityIndexByCityPos(WorldNewManager::getInstance()->selfPoint));

    m_sightDock = JXSightDock::create();
    m_sightDock->setWindowPortTarget(m_mapLayer);
    m_sightDock->setWindowsSize(static_cast<int32_t>(kWorldWidth), static_cast<int32_t>(kWorldHeight));
    // With zooming off and both limits at 1, the scale changes only through this window's own
    // actions, whose position formulas count on a settled scale of 1.
    m_sightDock->zoomEnabled = false;
    m_sightDock->setZoomLimitationMin(1.0F);
    m_sightDock->setZoomLimitationMax(1.0F);
    m_sightDock->setWorldBound(engine::Rect(0, 0, kWorldWidth, kWorldHeight));
    // From here on the dock reports taps on the map to `onSingleTouchEnd`.
    m_sightDock->setTouchDelegate(this);
    addChild(m_mapLayer);
    addChild(m_sightDock);

    m_backButton = RVReloadRes::create_sprite("word_button_fanhui.png");
    m_backButton->setPosition({m_backButton->getContentSize().width / 2, kButtonY});
    m_backButton->setName("m_backButton");
    addChild(m_backButton);
    m_worldButton = RVReloadRes::create_sprite("word_button_shijie.png");
    m_worldButton->setName("m_worldButton");
    m_worldButton->setPosition(m_backButton->getPosition() + engine::Vec2(0, kWorldButtonRise));
    addChild(m_worldButton);

    buildSettingNode();

    m_loadingIcon = RVReloadRes::create_sprite("loading.png");
    m_loadingIcon->setVisible(false);
    m_loadingIcon->setPosition(m_worldButton->getPosition());
    addChild(m_loadingIcon);

    claimTouches(kTouchPriority, true);

    // Needs the info, the marker batches, the board and the dock, so it stays after all of them.
    showSelfCity();
    getData();
    addTitle();
    addLegend();
    // Comes after `addTitle`, because `update` returns early without a countdown label. It
    // replaces the label's starting text with the real remaining time before the first frame.
    update(1.0F);
    return true;
}

void MinimapView::bindLayout(LayoutBindings& bind)
{
    // The strings are the lookup names for the layout's nodes, so renaming a field is harmless but
    // changing its string breaks the link. `m_touchNode` marks the area that `onSingleTouchEnd`
    // treats as the special city.
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_fastness1", m_fastness1);
    bind.member("m_fastness2", m_fastness2);
    bind.member("m_fastness3", m_fastness3);
    bind.member("m_fastness4", m_fastness4);
    bind.member("m_fastness5", m_fastness5);
    bind.member("m_fastness6", m_fastness6);
    bind.member("m_fastness7", m_fastness7);
    bind.member("m_fastness8", m_fastness8);
    bind.member("m_throne", m_throne);
}

void MinimapView::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("getMemberPointBack", &MinimapView::onMemberDataBack);
    // Keeps the world scene's dock from moving while this window is up; `onExit` undoes it. The
    // scene may be absent, hence the checks on both sides.
    if (GlobalPlatScene* scene = GlobalPlatScene::instance(); scene && scene->getSightDock()) {
        scene->getSightDock()->movesLocked = true;
    }
    scheduleUpdate();
}

void MinimapView::onExit()
{
    // This also drops a kingdom list opening that `clickServerBtn` has scheduled but that has not
    // yet run.
    unscheduleAllSelectors();
    unscheduleUpdate();
    if (GlobalPlatScene* scene = GlobalPlatScene::instance(); scene && scene->getSightDock()) {
        scene->getSightDock()->movesLocked = false;
    }
    BasePopWindow::onExit();
}

// --- coordinates -----------------------------------------------------------------------------------------------

engine::Vec2 MinimapView::getMiniMapPosByWorldNewPos(const engine::Vec2& world)
{
    const float width = static_cast<float>(WorldNewManager::kMapWidth);
    const float height = static_cast<float>(WorldNewManager::kMapHeight);
    // World rows count downwards from the top while board y grows upwards, hence the flip. A tile
    // a quarter of the way down the world lands at three quarters of `kMapHeight`.
    return {world.x / width * kMapWidth, kMapHeight - world.y / height * kMapHeight};
}

engine::Vec2 MinimapView::getWorldMapNewViewPosByMiniMapPos(const engine::Vec2& mini)
{
    const float width = static_cast<float>(WorldNewManager::kMapWidth);
    const float height = static_cast<float>(WorldNewManager::kMapHeight);
    const float flipped = kMapHeight - mini.y;
    // The casts cut down to a whole tile: the middle of a world 1501 tiles wide is 750.5 and gives
    // 750. Converting there and back can therefore shift a point by up to one tile. The range is
    // not checked here; `onSingleTouchEnd` does that.
    return {static_cast<float>(static_cast<int>(mini.x / kMapWidth * width)),
            static_cast<float>(static_cast<int>(flipped / kMapHeight * height))};
}

engine::Vec2 MinimapView::cameraPointFor(const engine::Vec2& mini) const
{
    // The layer position that brings the point `mini` to the middle of the window: moving the
    // layer left shows what lies to the right. In a window of 800 × 600, the point (100, 50) gives
    // (300, 250).
    return -mini + half(winSize());
}

// --- opening ---------------------------------------------------------------------------------------------------

void MinimapView::showSelfCity()
{
    // When another kingdom is viewed, the player's city gets no marker, though the view still
    // starts at its coordinates.
    if (player().isMySelfServer()) {
        addCity(m_info->m_selfCityIndex, 0);
    }
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(m_info->m_selfCityIndex));
    // The scroll must be the immediate one, since the layer's position is read a few lines below
    // as the place where the zoom ends.
    m_sightDock->scrollToPoint(cameraPointFor(getMiniMapPosByWorldNewPos(tile)), nullptr, false);

    m_arrowNode = engine::Node::create();
    loadLayoutFile("UIMAPArrow", m_arrowNode, nullptr, false);
    m_mapBoard->addChild(m_arrowNode, kArrowZ);
    m_arrowNode->setPosition(kMapCentre);

    const engine::Vec2 centre = half(winSize());
    const engine::Vec2 settled = m_mapLayer->getPosition();
    m_mapLayer->setScale(kZoomedScale);
    // Scaling happens about the layer's origin, so the position has to make up for it to keep the
    // same map point in the middle of the window. With the centre at 400 and a settled x of 300,
    // the start is (300 - 400) × 6 + 400 = -200. Both actions run evenly over the same time, so
    // the point stays put throughout the zoom.
    m_mapLayer->setPosition((settled - centre) * kZoomedScale + centre);
    m_mapLayer->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(kZoomSeconds, settled),
                                                                         engine::ScaleTo::create(kZoomSeconds, 1.0F)),
                                                   engine::DelayTime::create(kZoomPause),
                                                   engine::CallFunc::create([this] { scaleBack(); })));
}

void MinimapView::scaleBack()
{
    // Once this flag is stored on the device, the opening ends with the zoom. Until then, the view
    // goes on to the resources and `showResourceCallBack`.
    if (engine::UserDefault::getInstance().getBoolForKey(kOpenedKey, false)) {
        return;
    }
    m_sightDock->scrollToPoint(cameraPointForResources(), engine::CallFunc::create([this] { showResourceCallBack(); }),
                               true);
}

// --- a tap on the map and closing -----------------------------------------------------------------------------

void MinimapView::onSingleTouchEnd(const engine::Vec2& point)
{
    // The tap arrives in the map layer's space but markers are placed in the board's, so it goes
    // through world space.
    const engine::Vec2 board = m_mapBoard->convertToNodeSpace(m_mapLayer->convertToWorldSpace(point));
    playTapSound();
    engine::Vec2 target{-1, -1};
    // The second test runs only if no city was hit, so a city wins over a fortress at the same
    // spot.
    const bool onMarker =
        hitMarker(m_cityMarkerBatch, board, target) || hitMarker(m_fortressMarkerBatch, board, target);
    if (!onMarker) {
        target = getWorldMapNewViewPosByMiniMapPos(board);
    }
    const float width = static_cast<float>(WorldNewManager::kMapWidth);
    const float height = static_cast<float>(WorldNewManager::kMapHeight);
    // A tap beside the map ends here, before anything has moved, and the window stays open.
    if (target.x < 0 || target.y < 0 || target.x >= width || target.y >= height) {
        return;
    }
    if (!onMarker && m_touchNode && m_touchNode->getParent()) {
        // The special city's area: the layout node is in the layer's own space only through its holder.
        const engine::Vec2 inParent =
            m_touchNode->getParent()->convertToNodeSpace(m_mapLayer->convertToWorldSpace(point));
        // A marker hit skips this test, so a marker inside the area still leads to its own tile.
        if (centredBoxHolds(m_touchNode, inParent)) {
            const engine::Dictionary* cities = record_services::table("special_city");
            const auto* row = cities ? cities->objectAs<engine::Dictionary>("1") : nullptr;
            if (row) {
                // The target becomes the tile one row past the configured position, wherever in
                // the area the tap fell. Without the table or its row, the tapped tile stands.
                target = {dict_read::value(row, "posx").floatValue(), dict_read::value(row, "posy").floatValue() + 1};
            }
        }
    }
    // The world scene moves at once, behind this window, so the right tile is already there when
    // the zoom ends and the window goes.
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->gotoTilePtInPlat(target, false, 1.0F, false);
    }
    m_arrowNode->setPosition(board);
    m_sightDock->scrollToPoint(cameraPointFor(board), engine::CallFunc::create([this] { moveBack(); }), true);
}

void MinimapView::moveBack()
{
    const engine::Vec2 centre = half(winSize());
    const engine::Vec2 from = m_mapLayer->getPosition();
    m_mapLayer->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kZoomSeconds, (from - centre) * kZoomedScale + centre),
                              engine::ScaleTo::create(kZoomSeconds, kZoomedScale)),
        engine::CallFunc::create([this] { dealRemoveSelf(); })));
}

void MinimapView::dealRemoveSelf()
{
    if (GlobalPlatScene* scene = GlobalPlatScene::instance()) {
        scene->updateDirection();
    }
    PopupWindowManager::getInstance()->goBackPopupView(nullptr);
}

void MinimapView::doClickBackBtn()
{
    dealRemoveSelf();
}

// --- the kingdom list button ----------------------------------------------------------------------------------

void MinimapView::clickServerBtn()
{
    // Further taps are ignored until `doClickServerBtn` sets the flag again, so quick tapping
    // can't open several lists.
    if (!m_worldButtonReady) {
        return;
    }
    m_worldButtonReady = false;
    loadingIconRun();
    // The delay gives the loading icon some frames on screen before the list window is built.
    scheduleOnce(&MinimapView::doClickServerBtn, kServerListDelay);
}

void MinimapView::doClickServerBtn(float /*elapsed*/)
{
    if (ServerListWindow* list = ServerListWindow::create()) {
        list->setTag(kPageTag);
        PopupWindowManager::getInstance()->addPopupInView(list, true, false, false);
    }
    // Runs even if no list could be created, so the button becomes usable again either way.
    loadingIconStopRun();
    m_worldButtonReady = true;
}

void MinimapView::loadingIconRun()
{
    m_loadingIcon->setVisible(true);
    m_loadingIcon->runAction(
        engine::RepeatForever::create(engine::RotateTo::create(kLoadingTurnSeconds, kLoadingTurnDegrees)));
}

void MinimapView::loadingIconStopRun()
{
    m_loadingIcon->setVisible(false);
    // The action repeats forever and would go on running on the hidden icon, with another added at
    // each tap.
    m_loadingIcon->stopAllActions();
}

// --- the window's own buttons ---------------------------------------------------------------------------------

bool MinimapView::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The hit area and the button are separate nodes: the area decides where a touch counts, the
    // button's opacity whether it does. A faded-out button claims nothing, which leaves the touch
    // to the map.
    if (isNodeContainTouch(m_resourceHitArea, touch) && m_resourceButton && m_resourceButton->getOpacity() > 0) {
        return true;
    }
    if (isNodeContainTouch(m_worldButton, touch) || isNodeContainTouch(m_backButton, touch)) {
        return true;
    }
    if (isNodeContainTouch(m_allianceHitArea, touch) && m_allianceButton && m_allianceButton->isVisible() &&
        m_allianceButton->getOpacity() > 0) {
        return true;
    }
    if (isNodeContainTouch(m_settingButton, touch)) {
        return true;
    }
    return isNodeContainTouch(m_fortressButton, touch) && m_fortressButton->isVisible() &&
           m_fortressButton->getOpacity() > 0;
}

void MinimapView::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

void MinimapView::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The place where the finger lifts decides what happens. After a press on a button, sliding
    // off all of them gives the sound and nothing else.
    playTapSound();
    if (isNodeContainTouch(m_resourceHitArea, touch) && m_resourceButton && m_resourceButton->getOpacity() != 0) {
        clickResourceBtn(nullptr, engine::ControlEvent{});
    } else if (isNodeContainTouch(m_worldButton, touch)) {
        clickServerBtn();
    } else if (isNodeContainTouch(m_backButton, touch)) {
        doClickBackBtn();
    } else if (isNodeContainTouch(m_allianceHitArea, touch)) {
        doClickShowMember();
    } else if (isNodeContainTouch(m_fortressButton, touch)) {
        doClickShowFortressLit();
    } else if (isNodeContainTouch(m_settingButton, touch)) {
        showSettingNode();
    }
}

// --- the title bar --------------------------------------------------------------------------------------------

void MinimapView::addTitle()
{
    const engine::Size win = winSize();
    std::string title = langText(kDefaultTitleKey);
    std::string king;
    std::string banner;
    std::string abbreviation;
    // Finds the kingdom being viewed, which need not be the player's own. If the list lacks it,
    // the default title stays and the empty king name suppresses the king line.
    for (const ServerListInfo& kingdom : WorldNewManager::getInstance()->serverList) {
        if (kingdom.id == player().viewServerId) {
            title = kingdom.name;
            king = kingdom.kingName;
            banner = kingdom.banner;
            abbreviation = kingdom.abbr;
            break;
        }
    }

    engine::Scale9Sprite* bar = RVReloadRes::create_scale_9sprite("word_img_01.png");
    bar->setPreferredSize(engine::Size(win.width, kTitleBarHeight));
    bar->setAnchorPoint({0.5F, 0.5F});
    bar->setPosition({win.width / 2, win.height - bar->getContentSize().height / 2});
    addChild(bar);

    m_titleLabel = RVLabel::create("", kTitleFontSize);
    m_titleLabel->setPosition({win.width / 2, win.height - kTitleY});
    m_titleLabel->setColor(kTitleColour);
    m_titleLabel->setString(title);
    addChild(m_titleLabel);

    float y = win.height - kFirstLineDrop;
    const int state = throneState();
    // The king line appears only in throne state 2, and for other kingdoms too, unlike the throne
    // line below.
    if (!king.empty() && state == 2) {
        std::string kingText = abbreviation.empty() ? "" : "(" + abbreviation + ")";
        kingText += king;
        engine::Sprite* strip = RVReloadRes::create_sprite("word_img_05.png");
        strip->setAnchorPoint({0, 0.5F});
        // Stretches the picture to 294 whatever its own width: one of 98 gets a scale of 3. The
        // lower bound of 1 avoids a division by zero for an empty picture.
        strip->setScaleX(kStripLength / std::max(1.0F, strip->getContentSize().width));
        strip->setPosition({0, y});
        addChild(strip);

        RVLabel* caption = RVLabel::create(langText(kKingLineKey, king), kLineFontSize);
        caption->setAnchorPoint({0, 0.5F});
        caption->setHorizontalAlignment(engine::TextHAlignment::Left);
        caption->setVerticalAlignment(engine::TextVAlignment::Center);
        caption->setColor(kKingColour);
        // The widths are needed for placing the name and the flag, so each is taken after its text
        // has been set.
        const float w1 = caption->getContentSize().width * caption->getScaleX();
        addChild(caption);

        RVLabelTTF* name = RVLabelTTF::create(kingText, kLineFontSize);
        name->setColor(kKingColour);
        name->setAnchorPoint({0, 0.5F});
        name->setHorizontalAlignment(engine::TextHAlignment::Left);
        name->setVerticalAlignment(engine::TextVAlignment::Center);
        const float w2 = name->getContentSize().width * name->getScaleX();
        addChild(name);

        caption->setPosition({kLineMargin, strip->getPositionY()});
        name->setPosition({caption->getPositionX() + kLineMargin + w1, strip->getPositionY()});
        if (!banner.empty()) {
            engine::Sprite* flag =
                RVReloadRes::create_sprite(getFlagTextureNameByID(std::atoi(banner.c_str())) + ".png");
            flag->setScale(kFlagScale);
            // A sprite is placed by its middle, so half the scaled flag width is added. With texts
            // of 100 and 60 and a flag of 80, x is 100 + 60 + 10 + 20 = 190 and the flag starts at
            // 180. The name runs from 116 to 176, which leaves a gap of 4.
            flag->setPosition(
                {w1 + w2 + flag->getContentSize().width / 2 * kFlagScale + kFlagGap, caption->getPositionY()});
            addChild(flag);
        }
        // Moves the throne line below the king strip; without a king it takes the first place.
        y -= strip->getContentSize().height;
    }

    if (player().isMySelfServer() && state != 0) {
        y -= kThroneLineDrop;
        engine::Sprite* strip = RVReloadRes::create_sprite("word_img_05.png");
        strip->setAnchorPoint({0, 0.5F});
        strip->setPosition({0, y});
        // Half the length of the king strip, 147.
        strip->setScaleX(kStripLength / std::max(1.0F, strip->getContentSize().width) / 2);
        addChild(strip);

        RVLabel* stateLabel = RVLabel::create(throneStateText(state), kLineFontSize);
        stateLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
        stateLabel->setVerticalAlignment(engine::TextVAlignment::Center);
        stateLabel->setAnchorPoint({0, 0.5F});
        stateLabel->setColor(kThroneColour);
        const float w = stateLabel->getContentSize().width * stateLabel->getScaleX();
        addChild(stateLabel);

        // A starting text only; `update` overwrites it as soon as an activity record is found. The
        // label exists only when this branch ran, which is why `update` checks it.
        m_countdownLabel = RVLabel::create(RV_SECTOA(WorldData::shared()->kingWarTime), kLineFontSize);
        m_countdownLabel->setColor(kThroneColour);
        m_countdownLabel->setAnchorPoint({0, 0.5F});
        m_countdownLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
        m_countdownLabel->setVerticalAlignment(engine::TextVAlignment::Center);
        addChild(m_countdownLabel);

        stateLabel->setPosition({kLineMargin, strip->getPositionY()});
        m_countdownLabel->setPosition({stateLabel->getPositionX() + w + kLineMargin, strip->getPositionY()});
    }
}

std::string MinimapView::getFlagTextureNameByID(int id)
{
    if (const engine::Dictionary* rows = record_services::table("union_language")) {
        // Goes through all rows because the id is compared with a field of the row and not with
        // its key. Without a match or without the table, the fallback picture name is returned.
        for (const auto& entry : *rows) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (row && dict_read::integer(row, "id") == id) {
                return dict_read::text(row, "icon");
            }
        }
    }
    return "lan_language";
}

void MinimapView::update(float /*dt*/)
{
    const int state = throneState();
    const WorldNewManager* world = WorldNewManager::getInstance();
    const auto record = world->worldActivities.find(WORLD_ACT_KING_WAR);
    // The state and the record come from separate lookups, so a state other than 0 does not prove
    // that a record exists.
    if (!player().isMySelfServer() || state == 0 || !m_countdownLabel || record == world->worldActivities.end()) {
        return;
    }
    const double now = WorldNewManager::getTime();
    double remaining = 0;
    // States 1 and 2 count down to the activity's start, state 3 to its end. Any other state keeps
    // 0.
    if (state == 1 || state == 2) {
        remaining = record->second.st - now;
    } else if (state == 3) {
        remaining = record->second.et - now;
    }
    // In state 3 with a non-zero `opt`, an end time already past shows `kingWarTime` in place of
    // zero. In the remaining cases, a past time is held at 0 below.
    if (record->second.opt != 0 && remaining < 0 && state == 3) {
        remaining = WorldData::shared()->kingWarTime;
    }
    if (remaining < 0) {
        remaining = 0;
    }
    // The cast drops fractions, so 59.9 shows as 59.
    m_countdownLabel->setString(RV_SECTOA(static_cast<int>(remaining)));
}
