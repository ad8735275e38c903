/*
 * Sells a rise of several levels for one building: the slider picks the target, and gold pays for
 * the whole step. init copies the building's type, level and name from its record, then builds the
 * slider, whose value-changed event runs valueChange. That method prices the rise from the copied
 * level to the target and stores gold and seconds. The train button works from these stored
 * figures, asking first if the gold is 1 or more, and doLevelUp sends them with the target and
 * closes the window.
 */
#include "view/popup/building/BuildLevelUpQuicklyWindow.h"

#include "view/guiExt/SliderBar.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/building/BuildWindowParts.h"

#include "Ext/RVLangText.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/BuildDataInfoFun.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

using build_window::setLabelString;

namespace {

constexpr int kShadeOpacity = 100;
constexpr float kTrackInsetX = 25;
constexpr float kTrackInsetY = 8;
constexpr engine::Vec2 kTrackPosition{170, 25};
constexpr engine::Size kTrackSize{340, 30};
constexpr float kProgressWidth = 340;
constexpr float kProgressEnds = 4;
constexpr float kMoveLimit = 25;
constexpr int kSliderTouchPriority = 1;
constexpr engine::Vec2 kProgressShift{18, 3};

} // namespace

BuildLevelUpQuicklyWindow::BuildLevelUpQuicklyWindow() = default;
BuildLevelUpQuicklyWindow::~BuildLevelUpQuicklyWindow() = default;

void BuildLevelUpQuicklyWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_barNode", m_barNode);
    bind.member("m_contentTxt", m_contentTxt);
    bind.member("m_levelTxt", m_levelTxt);
    bind.member("m_costTxt", m_costTxt);
    bind.member("m_costTimeIcon", m_costTimeIcon);
    bind.member("m_goldNumTxt", m_goldNumTxt);
    bind.member("m_trainBtn", m_trainBtn);
    bind.handler("onClickCloseBtn", this, &BuildLevelUpQuicklyWindow::onCloseBtnClick);
    // The layout's handler name differs from the method's: the train button is the one that starts
    // the rise.
    bind.handler("onTrainBtnClick", this, &BuildLevelUpQuicklyWindow::onLevelUpBtnClick);
    bind.handler("onSubClick", this, &BuildLevelUpQuicklyWindow::onSubBtnClick);
    bind.handler("onAddClick", this, &BuildLevelUpQuicklyWindow::onAddBtnClick);
}

bool BuildLevelUpQuicklyWindow::init(int buildingId, int highestLevel)
{
    m_buildingId = buildingId;
    m_highestLevel = highestLevel;
    if (!BasePopWindow::init() || !loadLayoutFile(kLayout, this, this)) {
        return false;
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    setWindowTitleName(langTextOrEmpty("220497"), "");
    setColorShowLayerOpacity(kShadeOpacity);

    // Without a record the type and level stay 0 and the name key stays empty, so the slider's
    // range then begins at level 1.
    if (BuildDataInfoFun* record = FunctionBuildingController::getInstance()->getFuncBuildingById(buildingId)) {
        m_buildingType = record->type;
        m_currentLevel = record->level;
        m_nameKey = record->name;
    }

    engine::Scale9Sprite* track = RVReloadRes::create_scale_9sprite("jindutiao_up.png");
    engine::Sprite* progress = RVReloadRes::create_sprite("jindutiao_middle_2.png");
    engine::Sprite* thumb = RVReloadRes::create_sprite("button_tuodong.png");
    // All three sprites are needed for a slider. If one is missing, the window still opens and
    // offers the highest level only, through the fallback in getTarget.
    if (track && progress && thumb) {
        track->setInsetLeft(kTrackInsetX);
        track->setInsetRight(kTrackInsetX);
        track->setInsetTop(kTrackInsetY);
        track->setInsetBottom(kTrackInsetY);
        track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        track->setPosition(kTrackPosition);
        track->setPreferredSize(kTrackSize);
        if (SliderBar* slider = SliderBar::createSlider(track, progress, thumb)) {
            m_slider = slider;
            // The lowest choice is one level above the present one: a building at level 7 with a
            // highest level of 12 gets the range 8 to 12.
            slider->setMinimumValue(static_cast<float>(m_currentLevel + 1));
            slider->setMaximumValue(static_cast<float>(m_highestLevel));
            // Stretches the progress sprite to the track's length, counting 4 more than its own
            // width: a sprite 64 wide gives 340 / 68 = 5.
            slider->setProgressScaleX(kProgressWidth / (progress->getContentSize().width + kProgressEnds));
            slider->setLimitMoveValue(kMoveLimit);
            slider->setTouchPriority(kSliderTouchPriority);
            slider->addTargetWithActionForControlEvents(this, &BuildLevelUpQuicklyWindow::valueChange,
                                                        engine::ControlEvent::ValueChanged);
            slider->setTouchEnabled(true);
            slider->setEnabled(true);
            if (m_barNode) {
                m_barNode->addChild(slider, 1);
            }
            if (engine::Sprite* bar = slider->getProgressSprite()) {
                bar->setPosition(bar->getPosition() + kProgressShift);
            }
            // Opens on the full rise. This comes after the range and the listener are set, so that
            // the value falls inside the range and a change it raises reaches valueChange.
            slider->setValue(static_cast<float>(m_highestLevel));
        }
    }
    // With no slider there is no control to raise the event, so the level text and the price are
    // filled by a direct call.
    if (!m_slider) {
        valueChange(nullptr, engine::ControlEvent::ValueChanged);
    }
    setLabelString(m_contentTxt, RegionalController::shared()->getLangForKey1("220495", langTextOrEmpty(m_nameKey)));
    setLabelString(m_costTxt, langTextOrEmpty("220496"));
    RVUsualMeths::setButtonLabelStr(m_trainBtn, langTextOrEmpty("220497"));
    return true;
}

// The cast cuts off the fraction, so a slider at 8.9 still means level 8. Without a slider the
// target is the highest level.
int BuildLevelUpQuicklyWindow::getTarget() const
{
    return m_slider ? static_cast<int>(m_slider->getValue()) : m_highestLevel;
}

// Neither argument is read, which is why init can pass a null sender. The stored gold and seconds
// belong to the target at this moment, so any new way of changing the target must also end here.
void BuildLevelUpQuicklyWindow::valueChange(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const int target = getTarget();
    setLabelString(m_levelTxt, RegionalController::shared()->getLangForKey2("220514", fmt::sprintf("%d", target),
                                                                            fmt::sprintf("%d", m_highestLevel)));
    // The price call takes variables for a whole breakdown; only the seconds and the returned gold
    // are kept, and the other amounts are dropped.
    int seconds = 0;
    int timeGold = 0;
    int food = 0;
    int wood = 0;
    int iron = 0;
    int stone = 0;
    m_riseGold = FunctionBuildingController::getInstance()->getBuildingLevelUpResNeed(
        m_buildingType, m_currentLevel, target, seconds, timeGold, food, wood, iron, stone);
    m_riseSeconds = seconds;
    setLabelString(m_goldNumTxt, RV_ITOA(m_riseGold));
}

void BuildLevelUpQuicklyWindow::onSubBtnClick()
{
    // Steps from the whole level, not from the raw slider position: at 8.6 the target is 8 and the
    // new value is 7.
    const int target = getTarget();
    if (target > 1 && m_slider) {
        m_slider->setValue(static_cast<float>(target - 1));
    }
}

void BuildLevelUpQuicklyWindow::onAddBtnClick()
{
    const int target = getTarget();
    // At the highest level the button does nothing. Below it, a slider at 8.6 counts as 8 and
    // moves to 9.
    if (target < m_highestLevel && m_slider) {
        m_slider->setValue(static_cast<float>(target + 1));
    }
}

void BuildLevelUpQuicklyWindow::onLevelUpBtnClick()
{
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    // A rise that costs no gold starts at once; from 1 gold upwards the player has to agree first,
    // and doLevelUp runs as the answer's callback.
    if (m_riseGold < 1) {
        doLevelUp();
        return;
    }
    YesNoPanel::showButtonAndGold(RegionalController::shared()->getLangForKey1("220336", langTextOrEmpty(m_nameKey)),
                                  engine::CallFunc::create(this, &BuildLevelUpQuicklyWindow::doLevelUp),
                                  langTextOrEmpty("220497"), m_riseGold, "");
}

void BuildLevelUpQuicklyWindow::doLevelUp()
{
    // The target is read afresh, while gold and seconds come from the last valueChange; they match
    // because a slider move reprices the rise.
    FunctionBuildingController::getInstance()->doLevelUpTo(m_buildingId, getTarget(), m_riseGold, m_riseSeconds);
    // Closing comes last, since the request still reads the window's members and slider.
    dealRemoveSelf();
}

void BuildLevelUpQuicklyWindow::onCloseBtnClick()
{
    dealRemoveSelf();
}
