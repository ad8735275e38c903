/*
 * Builds the advisor's detail pages and the widgets that stand on them. A page's init first runs
 * the base init, which makes the background and the holder of the tiles, then asks
 * AdviseController for the ids of its kind, sizes the background, lays the tiles and adds the
 * widgets. The size has to come before the tiles and the widgets, since both are placed from the
 * background's content size. A widget gets its advice ids through setData, reads captions and
 * percentages from the controller itself, and keeps what its animation or its button needs later.
 */
#include "view/popup/advise/AdviseDetailItem.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/challenge/ChallengeControl.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/quest/AdviseController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/PlayerDataInfo.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/popup/general/GeneralsWindows.h"
#include "view/popup/store/StoreWindow.h"

#include "engine/base/Color.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kBackground = "tongyong_toumingdi_01.png";
constexpr float kDefaultSide = 640;
// Two bands of AdviseDetailBattle::kBand, 2 * 460 = 920; a change of the band needs a change here
// too.
constexpr float kBattleHeight = 920;
constexpr const char* kBanner = "tongyong_hengtiao_blue_02.png";
constexpr float kBannerScale = 2.8F;
constexpr float kBannerBelowTop = 25;
constexpr float kCaptionSize = 20;
const engine::Color3B kCaptionColour{217, 160, 92};
constexpr float kChartDrop = 5;
constexpr int kResearchBuilding = 403000;
constexpr int kEquipmentBuilding = 429000;
/// The store's page and categories that the march advice lead to.
constexpr int kStorePage = 0;
constexpr int kBattleItems = 1;
constexpr int kSpeedUpItems = 2;
// The values are compared with the plain ints of getGotoTypeByAdviseId, so they have to stay equal
// to the controller's. A development row acts on 1 to 5, a march row on 6 and 7.
enum GotoType {
    kResearch = 1,
    kCommander = 2,
    kEquipment = 3,
    kResources = 4,
    kChallenge = 5,
    kGotoBattleItems = 6,
    kGotoSpeedUps = 7
};

// Two lookups: the controller turns the advice id into a text key, and langText turns the key into
// the shown words.
std::string captionOf(int id)
{
    return langText(AdviseController::getInstance()->getCaptionByAdviseId(id));
}

/// Goes to a building of the city and plays its action button; outside the city, closing the windows is all.
void gotoBuilding(int key, int button)
{
    if (MainCityScene* city = MainCityScene::current()) {
        city->moveToBuildAndPlayHandle(key, true, button, "");
    }
}

} // namespace

// Defaulted here and not in the header, which only forward-declares the label, sprite and button
// classes that the SafeObject members hold; their definitions are included above.
RadarChart::RadarChart() = default;
RadarChart::~RadarChart() = default;
ProgressBarAndButton::ProgressBarAndButton() = default;
ProgressBarAndButton::~ProgressBarAndButton() = default;
IconAndButton::IconAndButton() = default;
IconAndButton::~IconAndButton() = default;

// --- the page base ---------------------------------------------------------------------------------------------------

bool AdviseDetailBase::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    m_background = engine::Scale9Sprite::createWithSpriteFrame(RVReloadRes::load_resource(kBackground));
    // The derived pages use m_background unchecked once this init has succeeded, so a missing
    // picture has to fail the whole page.
    if (!m_background) {
        return false;
    }
    addChild(m_background, -1);
    sizeBackground(kDefaultSide);
    // The tiles get a holder of their own, so that addBG can clear them without touching the
    // widgets, which are children of the background too. Order -1 keeps the holder below those
    // widgets.
    m_tiles = engine::Node::create();
    m_background->addChild(m_tiles, -1);
    return true;
}

void AdviseDetailBase::sizeBackground(float height)
{
    m_background->setPreferredSize({kWidth, height});
    // The position is that of the background's middle, so half the size brings the corner to (0,
    // 0): 640 by 920 gives (320, 460). Tiles and widgets already placed do not follow a later
    // change of size.
    const engine::Size size = m_background->getContentSize();
    m_background->setPosition(size.width / 2, size.height / 2);
}

float AdviseDetailBase::getHeight() const
{
    return m_background ? m_background->getContentSize().height : 0;
}

// Stacks tiles from the bottom up until the height is used up; the last one may reach past the
// top. A height of 920 takes eight tiles, at y 0, 130 and so on up to 910. The old tiles go first,
// so a call after a resize lays them afresh.
void AdviseDetailBase::addBG()
{
    if (!m_tiles) {
        return;
    }
    m_tiles->removeAllChildren();
    const engine::Size size = m_background->getContentSize();
    for (float left = size.height; left > 0;) {
        AdviseDetailBaseBG* tile = AdviseDetailBaseBG::create();
        tile->setPosition(size.width / 2, size.height - left);
        m_tiles->addChild(tile, -10);
        left -= tile->getHeight();
    }
}

bool AdviseDetailBaseBG::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    // The tile's getHeight answers the constant 130 and does not measure this layout, so the two
    // have to agree or the stacked tiles leave gaps or overlap.
    loadLayoutFile("AdviseWindowBG", this, this);
    return true;
}

// --- the three pages -------------------------------------------------------------------------------------------------

bool AdviseDetailBattle::init()
{
    if (!AdviseDetailBase::init()) {
        return false;
    }
    const std::vector<int> ids = AdviseController::getInstance()->getIdVecByType(AdviseController::kBattle);
    sizeBackground(kBattleHeight);
    addBG();
    const engine::Size size = m_background->getContentSize();
    // Both bands are measured from the top. At a height of 920 the banners and their captions lie
    // at y 895 and 435, the charts at 920 - 230 - 5 = 685 and at 225. The caption is added after
    // the banner, which would otherwise cover it.
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 bannerAt(size.width / 2, size.height - kBand * static_cast<float>(i) - kBannerBelowTop);
        if (engine::Sprite* banner = RVReloadRes::create_sprite(kBanner)) {
            banner->setScaleX(kBannerScale);
            banner->setPosition(bannerAt);
            m_background->addChild(banner);
        }
        RVLabel* caption = RVLabel::create(langText(i == 0 ? "111606" : "111607"), kCaptionSize);
        caption->setColor(kCaptionColour);
        caption->setPosition(bannerAt);
        m_background->addChild(caption);
        RadarChart* chart = RadarChart::create();
        const size_t first = static_cast<size_t>(i) * RadarChart::kAxes;
        // Ids 0 to 5 feed the upper chart, 6 to 11 the lower. A chart whose six ids are not all
        // there gets no data and draws no polygon: eight ids fill the upper chart alone.
        if (ids.size() >= first + RadarChart::kAxes) {
            chart->setData(std::vector<int>(ids.begin() + static_cast<long>(first),
                                            ids.begin() + static_cast<long>(first + RadarChart::kAxes)),
                           i == 0 ? 'G' : 'R');
        }
        chart->setPosition(size.width / 2, size.height - (static_cast<float>(i) + 0.5F) * kBand - kChartDrop);
        m_background->addChild(chart);
    }
    return true;
}

namespace {

/// The pages of one widget per advice id: the background as high as the rows plus half a row.
template <class Widget>
void fillRows(engine::Scale9Sprite* background, const std::vector<int>& ids, float pitch)
{
    // Expects a background of (count + 0.5) * pitch, which leaves 0.75 of a pitch above the first
    // row's position and below the last one's. Three ids at pitch 95 make 332.5 points, with rows
    // at y 261.25, 166.25 and 71.25.
    const engine::Size size = background->getContentSize();
    for (size_t i = 0; i < ids.size(); ++i) {
        Widget* widget = Widget::create();
        widget->setPosition(size.width / 2, size.height - (static_cast<float>(i) + 0.75F) * pitch);
        background->addChild(widget);
        widget->setData(ids[i]);
    }
}

} // namespace

bool AdviseDetailDevelop::init()
{
    if (!AdviseDetailBase::init()) {
        return false;
    }
    const std::vector<int> ids = AdviseController::getInstance()->getIdVecByType(AdviseController::kDevelopment);
    // An empty list still gives half a row, 47.5 points, and with it one tile and no widgets.
    sizeBackground((static_cast<float>(ids.size()) + 0.5F) * kPitch);
    addBG();
    fillRows<ProgressBarAndButton>(m_background, ids, kPitch);
    return true;
}

bool AdviseDetailMarch::init()
{
    if (!AdviseDetailBase::init()) {
        return false;
    }
    const std::vector<int> ids = AdviseController::getInstance()->getIdVecByType(AdviseController::kMarch);
    // Five ids give 5.5 * 90 = 495 points, which four tiles cover.
    sizeBackground((static_cast<float>(ids.size()) + 0.5F) * kPitch);
    addBG();
    fillRows<IconAndButton>(m_background, ids, kPitch);
    return true;
}

// --- the radar chart -------------------------------------------------------------------------------------------------

bool RadarChart::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile("AdviseWindowRadarChart", this, this);
    m_centre = engine::Vec2(0, 0);
    // The axes start at the right and go counterclockwise in steps of 60 degrees, 6.283185307
    // being two pi: axis 0 ends at (167, 0), axis 1 near (83.5, 144.6), axis 3 at (-167, 0). The
    // ends stay fixed; values only scale along them.
    for (int i = 0; i < kAxes; ++i) {
        const double angle = 6.283185307 * i / kAxes;
        m_axisEnds.emplace_back(static_cast<float>(m_centre.x + kAxisLength * std::cos(angle)),
                                static_cast<float>(m_centre.y + kAxisLength * std::sin(angle)));
    }
    m_drawNode = engine::DrawNode::create();
    // The polygon goes into the layout's own node when the layout names one, else onto the chart
    // itself, so it is drawn either way.
    if (m_radarParent) {
        m_radarParent->addChild(m_drawNode);
    } else {
        addChild(m_drawNode);
    }
    m_updating = false;
    return true;
}

void RadarChart::bindLayout(LayoutBindings& bind)
{
    bind.member("m_radarParent", m_radarParent);
    // The layout has to name its labels m_text0 to m_text5, numbered like the axes.
    for (int i = 0; i < kAxes; ++i) {
        bind.member("m_text" + std::to_string(i), m_text[i]);
    }
}

void RadarChart::onExit()
{
    // Growth stops when the chart leaves the scene. Clearing the flag lets a later setData
    // schedule the update again; nothing else restarts it.
    unscheduleUpdate();
    m_updating = false;
    engine::Node::onExit();
}

void RadarChart::setData(std::vector<int> ids, char letter)
{
    if (ids.size() != kAxes) {
        return;
    }
    // Puts the ids clockwise from the left, while the axes run counterclockwise from the right:
    // ids[0] lands on axis 3 at the left, ids[1] and ids[2] on the two upper axes, ids[3] on axis
    // 0 at the right, ids[4] and ids[5] on the lower two.
    const std::vector<int> shown = {ids[3], ids[2], ids[1], ids[0], ids[5], ids[4]};
    // All three lists are refilled together, because update walks them with one index. A second
    // call therefore grows the chart from zero again.
    m_vertices.clear();
    m_targets.clear();
    m_currents.clear();
    AdviseController* advice = AdviseController::getInstance();
    for (int i = 0; i < kAxes; ++i) {
        if (m_text[i]) {
            m_text[i]->setString(captionOf(shown[i]));
        }
        m_targets.push_back(advice->getPercentageByAdviseId(shown[i]));
        m_currents.push_back(0);
        m_vertices.push_back(getValuePoint(i, 0));
    }
    // Any other letter keeps the colours already set, which are fully transparent on a new chart.
    if (letter == 'G') {
        m_fill = {25 / 255.0F, 64 / 255.0F, 62 / 255.0F, 1.0F};
        m_border = {18 / 255.0F, 222 / 255.0F, 240 / 255.0F, 1.0F};
    } else if (letter == 'R') {
        m_fill = {82 / 255.0F, 30 / 255.0F, 30 / 255.0F, 1.0F};
        m_border = {179 / 255.0F, 27 / 255.0F, 27 / 255.0F, 1.0F};
    }
    // A chart still growing is scheduled already and simply goes on with the new lists. Nothing is
    // drawn here; the first update does that.
    if (!m_updating) {
        m_updating = true;
        scheduleUpdate();
    }
}

// Maps 0 to a fifth of the axis and 1 to its end, so six zeros still show a small hexagon instead
// of a dot. A fraction of 0.5 gives 0.2 + 0.5 * 0.8 = 0.6, or 100.2 points along axis 0. Values
// outside 0 to 1 are held at the ends, and an unknown axis gives the centre.
engine::Vec2 RadarChart::getValuePoint(int axis, float fraction) const
{
    if (axis < 0 || axis >= static_cast<int>(m_axisEnds.size())) {
        return m_centre;
    }
    const float t = std::clamp(fraction, 0.0F, 1.0F);
    const float s = kInnerFraction + t * (1 - kInnerFraction);
    return m_centre + (m_axisEnds[static_cast<size_t>(axis)] - m_centre) * s;
}

void RadarChart::update(float /*elapsed*/)
{
    bool moved = false;
    for (size_t i = 0; i < m_currents.size(); ++i) {
        // One percent a frame for each axis on its own: with targets 30 and 80 the first axis
        // rests after 30 frames while the second goes on.
        if (m_currents[i] < m_targets[i]) {
            ++m_currents[i];
            moved = true;
        }
        m_vertices[i] = getValuePoint(static_cast<int>(i), static_cast<float>(m_currents[i]) / 100.0F);
    }
    // The frame after the last step finds nothing to move and ends the schedule. It still draws,
    // which is what shows a chart whose targets are all zero.
    if (!moved) {
        unscheduleUpdate();
        m_updating = false;
    }
    drawPolygons();
}

void RadarChart::drawPolygons()
{
    if (!m_drawNode) {
        return;
    }
    // The draw node keeps what it was given, so the last frame's shape has to be cleared first.
    m_drawNode->clear();
    if (m_vertices.size() != kAxes) {
        return;
    }
    const engine::Color4F fill{m_fill[0], m_fill[1], m_fill[2], m_fill[3]};
    const engine::Color4F border{m_border[0], m_border[1], m_border[2], m_border[3]};
    const engine::Color4F none{0, 0, 0, 0};
    // Uneven values can make the hexagon concave, so it is filled as six triangles around the
    // centre. The modulo joins vertex 5 to vertex 0.
    for (size_t k = 0; k < kAxes; ++k) {
        const engine::Vec2 triangle[] = {m_vertices[k], m_vertices[(k + 1) % kAxes], m_centre};
        m_drawNode->drawPolygon(triangle, 3, fill, 0, none);
    }
    // The border is one more polygon with a transparent fill, drawn last to lie over the
    // triangles.
    m_drawNode->drawPolygon(m_vertices.data(), m_vertices.size(), none, 1, border);
}

// --- a development row -----------------------------------------------------------------------------------------------

bool ProgressBarAndButton::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile("AdviseWindowProgrsBtn", this, this);
    // Comes after the layout is loaded, since loading is what binds m_btnGoto.
    RVUsualMeths::setButtonLabelStr(m_btnGoto, langText("150002"));
    return true;
}

void ProgressBarAndButton::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_progress", m_progress);
    bind.member("m_btnGoto", m_btnGoto);
    bind.handler("onGotoBtnClick", this, &ProgressBarAndButton::onGotoBtnClick);
}

void ProgressBarAndButton::setData(int id)
{
    AdviseController* advice = AdviseController::getInstance();
    if (m_titleTxt) {
        m_titleTxt->setString(captionOf(id));
    }
    const int percent = advice->getPercentageByAdviseId(id);
    if (m_progressTxt) {
        m_progressTxt->setString(RV_ITOA_S(percent) + "%");
    }
    if (m_progress) {
        // The text shows the percentage as it is, while the bar stays within its frame: 130 reads
        // 130% beside a bar at scale 1.
        m_progress->setScaleX(std::clamp(static_cast<float>(percent) / 100.0F, 0.0F, 1.0F));
    }
    m_gotoType = advice->getGotoTypeByAdviseId(id);
}

void ProgressBarAndButton::onGotoBtnClick()
{
    // Checked before any window closes, so a type without a destination leaves the advisor open.
    if (m_gotoType < kResearch || m_gotoType > kChallenge) {
        return;
    }
    // Closing every window takes this row away with its page.
    const int gotoType = m_gotoType;
    PopupWindowManager::getInstance()->removeAllPopupView();
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    switch (gotoType) {
    case kResearch:
        gotoBuilding(buildings->getMaxLvBuildingByType(kResearchBuilding), 3);
        break;
    case kCommander:
        // The cast gives the null argument the type of a PlayerDataInfo pointer, which a bare
        // nullptr does not have.
        PopupWindowManager::getInstance()->addPopupInView(
            GeneralsWindows::create(static_cast<PlayerDataInfo*>(nullptr)), true, false, false);
        break;
    case kEquipment:
        gotoBuilding(buildings->getMaxLvBuildingByType(kEquipmentBuilding), 5);
        break;
    case kResources:
        // The resource advice leads to the mine of the lowest level, whereas research and
        // equipment go to the highest-level building of their type.
        gotoBuilding(buildings->getMinLvMineBuilding(), 2);
        break;
    case kChallenge:
        // Only a message goes out here; no window is opened by this row.
        ChallengeControl::getInstance()->sendMsgForInit();
        break;
    default:
        break;
    }
}

// --- a march row -----------------------------------------------------------------------------------------------------

bool IconAndButton::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile("AdviseWindowItemButton", this, this);
    RVUsualMeths::setButtonLabelStr(m_btnBuy, langText("200065"));
    return true;
}

void IconAndButton::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_icon", m_icon);
    bind.member("m_tickSprite", m_tickSprite);
    bind.member("m_btnBuy", m_btnBuy);
    bind.handler("onBuyBtnClick", this, &IconAndButton::onBuyBtnClick);
}

void IconAndButton::setData(int id)
{
    AdviseController* advice = AdviseController::getInstance();
    if (m_titleTxt) {
        m_titleTxt->setString(captionOf(id));
    }
    // The layout's icon serves to find its parent, which is fetched first because the clearing
    // takes the icon away. All children of that parent go, not the icon alone. If no picture is
    // found, m_icon stays null and later calls skip this block.
    if (m_icon && m_icon->getParent()) {
        engine::Node* parent = m_icon->getParent();
        parent->removeAllChildren();
        m_icon = RVReloadRes::create_sprite(advice->getIconPathByAdviseId(id) + ".png");
        if (m_icon) {
            m_icon->setPosition(0, 0);
            parent->addChild(m_icon);
        }
    }
    const int percent = advice->getPercentageByAdviseId(id);
    // The percentage counts as a yes or no here: above zero shows the tick, otherwise the buy
    // button, never both.
    if (m_tickSprite) {
        m_tickSprite->setVisible(percent > 0);
    }
    if (m_btnBuy) {
        m_btnBuy->setVisible(percent <= 0);
    }
    m_gotoType = advice->getGotoTypeByAdviseId(id);
}

void IconAndButton::onBuyBtnClick()
{
    if (m_gotoType != kGotoBattleItems && m_gotoType != kGotoSpeedUps) {
        return;
    }
    // Settled while the row still exists, since closing the windows takes it away with its page.
    // Type 6 gives category 1, type 7 category 2.
    const int category = m_gotoType == kGotoBattleItems ? kBattleItems : kSpeedUpItems;
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(StoreWindow::create(kStorePage, category), true, false, false);
}
