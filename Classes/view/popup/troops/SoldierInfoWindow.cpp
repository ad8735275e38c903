/*
 * Shows the attributes of one kind of soldier or trap and lets the player dismiss some of those
 * that are free. init fills the labels, arranges the rows for the kind and builds a slider over
 * the range 0 to 1. The slider sets m_dismissCount, which refreshSoldoerNum keeps between 0 and
 * the free count and shows next to it. Dismissal runs from dealShowFire through the slider to
 * dealConfirmClick, which asks the player, and then to dealDismissSoldier, which sends the
 * request. An ARMY_NUM_CHANGE message refreshes the numbers while the window is on screen.
 */
#include "view/popup/troops/SoldierInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/SaturatingMath.h"
#include "controller/city/ForcesController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/TroopsInfo.h"
#include "net/NetManager.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/tips/TipsWindows.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include "DceBaseModify.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// The object a holder holds, for lists of nodes.
template <class T>
T* raw(const SafeObject<T>& holder)
{
    // The holder converts to a plain pointer on return, so a braced list of raw calls becomes a
    // list of pointers and not of holder copies.
    return holder;
}

// init anchors the track at its centre, so 240 by 30 at this place covers x from 0 to 240 and y
// from 10 to 40.
const engine::Vec2 kTrackPlace(120, 25);
constexpr float kTrackWidth = 240;
constexpr float kTrackHeight = 30;
constexpr float kTrackInsetSide = 25;
constexpr float kTrackInsetTopBottom = 8;
// Added to the progress picture's width before the scale is worked out: a picture 56 wide is
// scaled by 240 / 60 = 4.
constexpr float kProgressPad = 4;
constexpr float kMoveLimit = 25;
const engine::Vec2 kProgressNudge(17, 5);
constexpr float kThumbNudge = 5;
// The attribute rows of the two forms.
const engine::Vec2 kSoldierAttack(262.2F, 284.4F);
const engine::Vec2 kSoldierRange(436, 284.4F);
const engine::Vec2 kSoldierPower(436, 198.9F);
const engine::Vec2 kTrapPower(195.2F, 198.9F);
const engine::Vec2 kPowerValue(45, 14);

std::string caption(const std::string& key)
{
    // The separator is part of the caption, so a value can be appended directly, as is done for
    // m_numValue.
    return langText(key) + ": ";
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

SoldierInfoWindow::SoldierInfoWindow() = default;
SoldierInfoWindow::~SoldierInfoWindow() = default;

bool SoldierInfoWindow::init(troopsInfo* kind)
{
    m_troopsInfo = kind;
    // The base is initialised first even when kind is null; either failure makes init return false
    // before any label is touched.
    if (!BasePopWindow::init() || !m_troopsInfo) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    // The window opens on the view with the dismiss button; dealShowFire swaps it for the slider
    // view and dealConfirmClick swaps it back.
    setShown(m_fireNode, true);
    setShown(m_jieguNode, false);

    const std::string language = RegionalController::shared()->getLanguageFileName();
    if (language == "en" || language == "ru") {
        // For these two languages the value labels sit one unit lower than the layout puts them.
        // The shift is relative, so it must run only once per loaded layout.
        for (RVLabel* label : {raw(m_attackValue), raw(m_defValue), raw(m_lifeValue), raw(m_rangeValue),
                               raw(m_weihtValue), raw(m_fightPointValue)}) {
            if (label) {
                label->setPositionY(label->getPositionY() - 1);
            }
        }
    }

    troopsInfo& info = *m_troopsInfo;
    setText(m_nameTxt, info.getsName());
    setText(m_attackTxt, caption("190056"));
    // The braces accept only a type that fits int64_t without narrowing, so widening the field too
    // far stops the build instead of cutting the number.
    setText(m_attackValue, RV_CMD_ITOA(int64_t{info.attack}));
    setText(m_defTxt, caption("190057"));
    setText(m_defValue, RV_CMD_ITOA(int64_t{info.defence}));
    setText(m_lifeTxt, caption("190060"));
    setText(m_lifeValue, RV_CMD_ITOA(int64_t{info.hp}));
    setText(m_weihtTxt, caption("190059"));
    setText(m_weihtValue, RV_CMD_ITOA(static_cast<int64_t>(ForcesController::getInstance()->getLoader(info, true, 1))));
    setText(m_rangeTxt, caption("190058"));
    // A range below 1 is shown as 1, so a stored 0 reads as 1.
    setText(m_rangeValue, RV_CMD_ITOA(int64_t{std::max(info.range, 1)}));
    setText(m_fightPointTxt, caption("210014"));
    // Power goes through a saturating cast, so a value too large for int64_t shows as the limit
    // and does not wrap.
    setText(m_fightPointValue, RV_CMD_ITOA(saturatingCast<int64_t>(info.power)));
    setText(m_numValue, caption("220347") + RV_CMD_ITOA(int64_t{freeCount()}));
    setText(m_descTxt, info.getsNameCharacter());

    RVUsualMeths::setButtonLabelStr(m_okBtn, langText("E100015"));
    // Soldiers show all five attribute rows at fixed places. Traps show only attack and range,
    // which move into the places of the hidden defence and weight rows. The power row is shown in
    // both forms and only moves.
    if (info.isSoldier) {
        RVUsualMeths::setButtonLabelStr(m_fireBtn, langText("220131"));
        for (engine::Node* node :
             {raw(m_attackNode), raw(m_defenseNode), raw(m_lifeNode), raw(m_rangeNode), raw(m_weightNode)}) {
            setShown(node, true);
        }
        if (m_attackNode) {
            m_attackNode->setPosition(kSoldierAttack);
        }
        if (m_rangeNode) {
            m_rangeNode->setPosition(kSoldierRange);
        }
        if (m_fightPointNode) {
            m_fightPointNode->setPosition(kSoldierPower);
        }
    } else {
        RVUsualMeths::setButtonLabelStr(m_fireBtn, langText("220120"));
        setShown(m_attackNode, true);
        if (m_attackNode && m_defenseNode) {
            // The place is copied from the layout's own defence row, so moving that row in the
            // layout moves the trap's attack row with it.
            m_attackNode->setPosition(m_defenseNode->getPosition());
        }
        setShown(m_rangeNode, true);
        if (m_rangeNode && m_weightNode) {
            m_rangeNode->setPosition(m_weightNode->getPosition());
        }
        setShown(m_defenseNode, false);
        setShown(m_lifeNode, false);
        setShown(m_weightNode, false);
        if (m_fightPointNode) {
            m_fightPointNode->setPosition(kTrapPower);
        }
    }
    if (m_fightPointValue) {
        m_fightPointValue->setPosition(kPowerValue);
    }

    engine::Scale9Sprite* track = RVReloadRes::create_scale_9sprite("jindutiao_up.png");
    engine::Sprite* progress = RVReloadRes::create_sprite("jindutiao_middle_3.png");
    engine::Sprite* thumb = RVReloadRes::create_sprite("button_tuodong1.png");
    // Each of the three pictures may be null, so the track and the progress picture are tested
    // before use, and the slider after it is created.
    if (track) {
        track->setInsetLeft(kTrackInsetSide);
        track->setInsetRight(kTrackInsetSide);
        track->setInsetTop(kTrackInsetTopBottom);
        track->setInsetBottom(kTrackInsetTopBottom);
        track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        track->setPosition(kTrackPlace);
        track->setPreferredSize(engine::Size(kTrackWidth, kTrackHeight));
    }
    m_slider = SliderBar::createSlider(track, progress, thumb);
    if (m_slider) {
        // With limits of 0 and 1 the slider's value is a share of the free count. The count can
        // therefore change without new limits having to be set.
        m_slider->setMinimumValue(0);
        m_slider->setMaximumValue(1.0F);
        if (progress) {
            m_slider->setProgressScaleX(kTrackWidth / (progress->getContentSize().width + kProgressPad));
        }
        m_slider->setTag(1);
        m_slider->setLimitMoveValue(kMoveLimit);
        m_slider->setTouchPriority(kTouchPriority);
        m_slider->setName("m_slider");
        m_slider->addTargetWithActionForControlEvents(this, &SoldierInfoWindow::dealSliderMove,
                                                      engine::ControlEvent::ValueChanged);
        if (m_sliderContainer) {
            m_sliderContainer->addChild(m_slider, 1);
        }
        // These offsets are added to the positions the sprites already have, so they belong after
        // createSlider and must be applied once.
        if (engine::Sprite* shown = m_slider->getProgressSprite()) {
            shown->setPosition(shown->getPosition() + kProgressNudge);
        }
        if (engine::Sprite* knob = m_slider->getThumbSprite()) {
            knob->setPositionY(knob->getPositionY() + kThumbNudge);
        }
    }
    claimTouches(kTouchPriority, true);
    // Sets the confirm button, the slider's touch state and the count text, so it has to follow
    // both the layout and the slider.
    refreshSoldoerNum(nullptr);
    return true;
}

// Ties the layout's names to members and handlers. The spellings, such as m_weihtTxt and
// onOkclick, are lookup keys: changing one here alone breaks that binding.
void SoldierInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_okBtn", m_okBtn);
    bind.member("m_fireBtn", m_fireBtn);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_attackTxt", m_attackTxt);
    bind.member("m_attackValue", m_attackValue);
    bind.member("m_defTxt", m_defTxt);
    bind.member("m_defValue", m_defValue);
    bind.member("m_lifeTxt", m_lifeTxt);
    bind.member("m_lifeValue", m_lifeValue);
    bind.member("m_rangeTxt", m_rangeTxt);
    bind.member("m_rangeValue", m_rangeValue);
    bind.member("m_weihtTxt", m_weihtTxt);
    bind.member("m_weihtValue", m_weihtValue);
    bind.member("m_fightPointTxt", m_fightPointTxt);
    bind.member("m_fightPointValue", m_fightPointValue);
    bind.member("m_numValue", m_numValue);
    bind.member("m_fireNumTxt", m_fireNumTxt);
    bind.member("m_attackNode", m_attackNode);
    bind.member("m_defenseNode", m_defenseNode);
    bind.member("m_lifeNode", m_lifeNode);
    bind.member("m_rangeNode", m_rangeNode);
    bind.member("m_weightNode", m_weightNode);
    bind.member("m_fightPointNode", m_fightPointNode);
    bind.member("m_fireNode", m_fireNode);
    bind.member("m_jieguNode", m_jieguNode);
    bind.member("m_sliderContainer", m_sliderContainer);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_icon", m_icon);
    bind.member("m_jieguSp", m_jieguSp);
    bind.handler("oncloseClick", this, &SoldierInfoWindow::dealCloseClick);
    bind.handler("onOkclick", this, &SoldierInfoWindow::dealConfirmClick);
    bind.handler("onInfoDetailClick", this, &SoldierInfoWindow::dealGetDetailClick);
    bind.handler("onFireClick", this, &SoldierInfoWindow::dealShowFire);
}

void SoldierInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    // Needed because the free count can change while the window is open, and the chosen number
    // must then be limited again.
    observeUntilExit("ARMY_NUM_CHANGE", &SoldierInfoWindow::refreshSoldoerNum);
}

int32_t SoldierInfoWindow::freeCount() const
{
    // A missing kind or a negative stored count gives 0, so callers can use the result as an upper
    // bound for clamp, which needs a bound not below 0.
    return m_troopsInfo ? std::max(m_troopsInfo->freeCount, 0) : 0;
}

void SoldierInfoWindow::dealSliderMove(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_slider) {
        // The fraction is cut off: half of 7 gives 3. Float also rounds large counts, so at full
        // value 16777219 becomes 16777220, and the clamp in refreshSoldoerNum brings it back.
        m_dismissCount = static_cast<int32_t>(m_slider->getValue() * static_cast<float>(freeCount()));
    }
    refreshSoldoerNum(nullptr);
}

void SoldierInfoWindow::refreshSoldoerNum(engine::Ref* /*object*/)
{
    const int32_t free = freeCount();
    // If 50 were chosen and the free count drops to 30, the choice becomes 30. The button and the
    // text below rely on this limited value, so the clamp comes first.
    m_dismissCount = std::clamp(m_dismissCount, 0, free);
    if (m_okBtn) {
        m_okBtn->setEnabled(m_dismissCount > 0);
    }
    setText(m_numValue, caption("220347") + RV_CMD_ITOA(int64_t{free}));
    if (m_slider) {
        // With nothing free there is nothing to choose, so the slider stops taking touches until a
        // later refresh finds a count above 0.
        m_slider->setTouchEnabled(free > 0);
    }
    setText(m_fireNumTxt, RV_CMD_ITOA(int64_t{m_dismissCount}) + "/" + RV_CMD_ITOA(int64_t{free}));
}

void SoldierInfoWindow::dealShowFire()
{
    setShown(m_fireNode, false);
    setShown(m_jieguNode, true);
}

void SoldierInfoWindow::dealConfirmClick()
{
    // Nothing is sent here. The number stays in m_dismissCount until the player agrees, and
    // dealDismissSoldier reads it then, including any limit a refresh has applied in between.
    if (m_dismissCount > 0 && m_troopsInfo) {
        YesNoPanel::showPanel(langText(m_troopsInfo->isSoldier ? "220194" : "220195"),
                              engine::CallFunc::create(this, &SoldierInfoWindow::dealDismissSoldier), 0, false, nullptr,
                              nullptr, "", "");
    }
    // The view switches back at once, without waiting for the player's answer, and also when no
    // question was asked.
    setShown(m_jieguNode, false);
    setShown(m_fireNode, true);
}

// Runs as the callback handed to the question panel. It sends the kind and the number; the other
// fields are set to 0. The free count is not lowered here, so the shown total stays until the
// stored count changes and a refresh follows.
void SoldierInfoWindow::dealDismissSoldier()
{
    if (!m_troopsInfo) {
        return;
    }
    DceBaseModify request;
    request.set_type(m_troopsInfo->isSoldier ? BaseOp::DismissTroops : BaseOp::DismissTraps);
    request.set_bldid(0);
    request.set_bldtype(0);
    // The id is kept as text; atoi reads its leading digits and gives 0 when there are none.
    request.set_armytype(std::atoi(m_troopsInfo->id.c_str()));
    request.set_count(m_dismissCount);
    request.set_pos(0);
    request.set_gold(0);
    request.set_itemid(0);
    request.set_itemcount(0);
    request.set_scienceid(0);
    request.set_queueid(0);
    NetManager::getInstance()->SendMessage(kMessageId<DceBaseModify>, request, true);
    // Reset only after the request has been filled, since the count is read from the same member.
    m_dismissCount = 0;
    if (m_slider) {
        m_slider->setValue(0);
    }
    // Called directly so that the text and button match the reset count even if there is no
    // slider.
    refreshSoldoerNum(nullptr);
}

// The tag of the clicked node selects the attribute, so the tags set in the layout have to match
// what getsAttrDesc expects.
void SoldierInfoWindow::dealGetDetailClick(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !m_troopsInfo) {
        return;
    }
    std::vector<std::string> keys;
    m_troopsInfo->getsAttrDesc(node->getTag(), keys);
    // The first key gives the tip's first text and the second key the other; with fewer than two
    // there is nothing to show and both reads below would run past the end.
    if (keys.size() < 2) {
        return;
    }
    if (TipsNewWindow* tips =
            TipsNewWindow::create(langText(keys[0]), langText(keys[1]), engine::TextHAlignment::Center, 0, 0)) {
        PopupWindowManager::getInstance()->addPopupView(tips, false, true, nullptr);
    }
}

void SoldierInfoWindow::dealCloseClick()
{
    PopupWindowManager::getInstance()->goBackPopupView();
}

bool SoldierInfoWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Closes as soon as a touch begins outside the panel, without waiting for its release. The
    // result is false in both cases.
    if (!isNodeContainTouch(m_touchNode, touch)) {
        dealCloseClick();
    }
    return false;
}
