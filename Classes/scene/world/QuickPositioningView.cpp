/*
 * Shows a search window in which the player picks a target and a level, then hands both to
 * QuickPositioningController. Selecting a target goes through selectItemAt, which saves the
 * slider's level for the target being left and loads the one stored for the new target. itemLevels
 * holds one level per target, selectedItem indexes it, and maxLevel is the shared upper bound.
 * init builds the slider before the first selection, because that selection sets its range and
 * value. While the window is on stage, the main HUD's bottom buttons are hidden.
 */
#include "scene/world/QuickPositioningView.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/world/QuickPositioningController.h"
#include "view/guiExt/SliderBar.h"
#include "view/hud/UIMainScence.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <cmath>

namespace {

constexpr const char* kLayout = "MainUISearch2";
constexpr const char* kTrackFrame = "jindutiao_up.png";
constexpr const char* kProgressFrame = "jindutiao_middle_2.png";
constexpr const char* kThumbFrame = "button_tuodong.png";
constexpr float kTrackInsetX = 25;
constexpr float kTrackInsetY = 8;
const engine::Vec2 kTrackPosition{166, 25};
const engine::Size kTrackSize{332, 30};
constexpr float kProgressWidth = 332;
/// The progress picture's ends are drawn into its frame; the scale leaves room for them.
constexpr float kProgressEnds = 4;
constexpr float kMoveLimit = 25;
constexpr int kSliderTouchPriority = 1;
/// The progress sprite sits inside the track's rim.
const engine::Vec2 kProgressNudge{18, 3};
const engine::Color3B kLockedTipColour{255, 0, 0};
constexpr float kLockedTipSeconds = 0.5F;

} // namespace

bool QuickPositioningView::opened = false;

QuickPositioningView::QuickPositioningView() = default;

QuickPositioningView::~QuickPositioningView()
{
    if (m_mainNode) {
        // The children are dropped here because the slider and buttons among them carry handlers
        // that point at this window.
        m_mainNode->removeAllChildren();
    }
    // Mirrors the end of init, so the static flag does not stay set once the window is gone.
    opened = false;
}

bool QuickPositioningView::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    if (RVModelLayerColor* modal = getColorShowLayer()) {
        modal->setOpacity(0);
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), screen.width, screen.height);
    addChild(shade, -1);

    if (!loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        // Only a touch above the height limit dismisses the window; touches lower down, around the
        // controls, leave it open.
        if (m_mainNode && touch->getLocation().y > kCloseAboveY) {
            dealRemoveSelf();
        }
    });
    if (m_levelTxt) {
        m_levelTxt->setString(langText("200098"));
    }
    RVUsualMeths::setButtonLabelStr(m_goto, langText("150002"));

    const FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    // The comparison is strict, so the target is unlocked as soon as the main building reaches
    // extraResLevel1 exactly.
    resourceItemLocked = buildings->getMainBuildingLv() < buildings->extraResLevel1;
    if (m_lockIcon) {
        m_lockIcon->setVisible(resourceItemLocked);
    }
    makeSlider();

    itemLevels = {1, 1, 1, 1};
    maxLevel = 1;
    // With -1 the first selectItemAt neither returns early as a repeat nor saves a slider value
    // for a target that was never chosen.
    selectedItem = -1;
    selectItemAt(kMonsterItem);
    opened = true;
    return true;
}

void QuickPositioningView::makeSlider()
{
    engine::Scale9Sprite* track = RVReloadRes::create_scale_9sprite(kTrackFrame);
    engine::Sprite* progress = RVReloadRes::create_sprite(kProgressFrame);
    engine::Sprite* thumb = RVReloadRes::create_sprite(kThumbFrame);
    // If a picture is missing the window still works without a slider: the other methods test for
    // null and sliderLevel answers 1.
    if (!track || !progress || !thumb) {
        return;
    }
    track->setInsetLeft(kTrackInsetX);
    track->setInsetRight(kTrackInsetX);
    track->setInsetTop(kTrackInsetY);
    track->setInsetBottom(kTrackInsetY);
    track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
    track->setPosition(kTrackPosition);
    track->setPreferredSize(kTrackSize);
    slider = SliderBar::createSlider(track, progress, thumb);
    if (!slider) {
        return;
    }
    slider->setMinimumValue(1);
    // Stretches the progress picture to the track's width. A picture 79 wide gives 332 / (79 + 4)
    // = 4.
    slider->setProgressScaleX(kProgressWidth / (progress->getContentSize().width + kProgressEnds));
    slider->setLimitMoveValue(kMoveLimit);
    slider->setTouchPriority(kSliderTouchPriority);
    slider->addTargetWithActionForControlEvents(this, &QuickPositioningView::valueChange,
                                                engine::ControlEvent::ValueChanged);
    slider->setTouchEnabled(true);
    slider->setEnabled(true);
    if (m_barNode) {
        m_barNode->addChild(slider, 1);
    }
    // Added to the position the sprite has after the slider was built, so it has to follow
    // createSlider.
    progress->setPosition(progress->getPosition() + kProgressNudge);
}

void QuickPositioningView::onEnter()
{
    BasePopWindow::onEnter();
    // Each HUD change made here is undone in onExit, so the two methods must be kept in step.
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->hideLeftBottomBtns();
        hud->hideRightBottomBtns();
        hud->letTileCoordUp();
    }
}

void QuickPositioningView::onExit()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showLeftBottomBtns();
        hud->showRightBottomBtns();
        hud->letTileCoordDown();
    }
    BasePopWindow::onExit();
}

void QuickPositioningView::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_picSpr", m_picSpr);
    bind.member("m_levelTxt", m_levelTxt);
    bind.member("m_numTxt", m_numTxt);
    bind.member("m_barNode", m_barNode);
    bind.member("m_subBtn", m_subBtn);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_goto", m_goto);
    bind.member("m_lockIcon", m_lockIcon);
    bind.handler("onItemSelect", this, &QuickPositioningView::onItemSelect);
    bind.handler("onGoClick", this, &QuickPositioningView::onGoBtnClick);
    bind.handler("onSubClick", this, &QuickPositioningView::onSubBtnClick);
    bind.handler("onAddClick", this, &QuickPositioningView::onAddBtnClick);
}

int QuickPositioningView::sliderLevel() const
{
    // The slider moves continuously and the fraction is cut off: 7.9 counts as level 7. Without a
    // slider the level is 1.
    return slider ? static_cast<int>(std::trunc(slider->getValue())) : 1;
}

int QuickPositioningView::getItemLevel(int item) const
{
    // Levels start at 1, so 0 tells the caller that the number names no target.
    return item >= 0 && item < kItemCount ? itemLevels[static_cast<size_t>(item)] : 0;
}

// Switches the target. If the player leaves one target with the slider at 12, 12 is stored and
// comes back when that target is chosen again. Repeated or out-of-range numbers change nothing.
// The lock is not tested here but in onItemSelect.
void QuickPositioningView::selectItemAt(int item)
{
    if (item == selectedItem || item < 0 || item >= kItemCount) {
        return;
    }
    if (selectedItem >= 0) {
        itemLevels[static_cast<size_t>(selectedItem)] = sliderLevel();
    }
    selectedItem = item;
    // Every target searches up to the same level: the configured search maxima are not read here.
    maxLevel = kMaxLevel;
    if (slider) {
        // The maximum is set before the value, so that the stored level is applied within the new
        // range.
        slider->setMaximumValue(static_cast<float>(maxLevel));
        slider->setValue(static_cast<float>(itemLevels[static_cast<size_t>(item)]));
    }
    if (m_picSpr && m_mainNode) {
        // The selection buttons are children of m_mainNode tagged with their target number; the
        // marker takes the x position of the matching one.
        if (engine::Node* button = m_mainNode->getChildByTag(item)) {
            m_picSpr->setPositionX(button->getPositionX());
        }
    }
}

void QuickPositioningView::valueChange(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_numTxt) {
        // Shows the whole level and the bound, so a slider at 12.6 with a maxLevel of 30 reads
        // "12/30".
        m_numTxt->setString(std::to_string(sliderLevel()) + "/" + std::to_string(maxLevel));
    }
}

void QuickPositioningView::onItemSelect(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) {
        return;
    }
    const int item = button->getTag();
    // A locked target only brings up a short tip; the current selection and its level stay as they
    // were.
    if (item == kLockableItem && resourceItemLocked) {
        RVUsualMeths::flyTips(langText("211055"), kLockedTipColour, kLockedTipSeconds);
        return;
    }
    selectItemAt(item);
}

void QuickPositioningView::onSubBtnClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (selectedItem < 0) {
        return;
    }
    // A reference into itemLevels, so the step below changes the stored level itself, which is
    // then passed to the slider. Level 1 is the floor.
    int& level = itemLevels[static_cast<size_t>(selectedItem)];
    if (level <= 1) {
        return;
    }
    --level;
    if (slider) {
        slider->setValue(static_cast<float>(level));
    }
}

void QuickPositioningView::onAddBtnClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (selectedItem < 0) {
        return;
    }
    int& level = itemLevels[static_cast<size_t>(selectedItem)];
    // The upper counterpart of the floor in onSubBtnClick: at maxLevel the press is ignored.
    if (level >= maxLevel) {
        return;
    }
    ++level;
    if (slider) {
        slider->setValue(static_cast<float>(level));
    }
}

void QuickPositioningView::onGoBtnClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    // Read from the slider and not from itemLevels, because a dragged level is copied there only
    // when another target is selected.
    const int level = sliderLevel();
    QuickPositioningController* search = QuickPositioningController::getInstance();
    if (selectedItem == kMonsterItem) {
        search->findMonster(level);
    } else {
        // Every target but the monster one is searched as a resource, with the target number
        // itself passed as the kind.
        search->findRes(selectedItem, level);
    }
}
