/*
 * Runs one row of the hospital list, where the player sets how many wounded of one kind to heal.
 * The row keeps the kind's id and looks up the shared record when it needs it. The step buttons
 * and the number field go through chooseCount, which limits the count, moves the slider and has
 * sliderCallBack store it in treatNum; a drag enters sliderCallBack directly. refreshNum then
 * rewrites the texts and posts treatNumChange, on which the window works out the cost again.
 */
#include "view/popup/building/ConstructionHospitalWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/CureInfo.h"
#include "model/WorldData.h"
#include "view/guiExt/CountControls.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/building/ConstructionMoreInfoWindow.h"
#include "view/popup/fight/FireSoldierWindow.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTouchPriority = 3;
constexpr int kButtonTouchPriority = 2;
constexpr float kMoveLimit = 25;
constexpr float kProgressWidth = 226;
constexpr float kProgressPad = 2;
constexpr float kProgressNudge = 14;
constexpr float kHeadScale = 0.8F;
constexpr int kHeadMax = 110;
constexpr float kEditFontSize = 30;
const engine::Color3B kEditColor(252, 247, 209);
constexpr float kStepButtonInset = 2;

} // namespace

ConstructionHospitalCell::ConstructionHospitalCell() = default;
ConstructionHospitalCell::~ConstructionHospitalCell() = default;

// Looks the entry up afresh on each call, so a row whose kind has left the map gets nullptr and
// not a dangling pointer. Each caller tests for that before it reads the record.
cureInfo* ConstructionHospitalCell::getRecord() const
{
    if (!m_hasRecord) {
        return nullptr;
    }
    auto& wounded = WorldData::shared()->woundedSoldiers;
    const auto found = wounded.find(m_kindId);
    return found == wounded.end() ? nullptr : &found->second;
}

// Takes only the id from the record. Returns true even when the layout does not load; the members
// bound from it are then null, which is why they are tested before use.
bool ConstructionHospitalCell::init(cureInfo* record, int buildingId)
{
    m_hasRecord = record != nullptr;
    m_kindId = record ? record->id : std::string();
    m_buildingId = buildingId;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
        // The row's buttons answer before the list that scrolls under them.
        for (engine::Node* child : root->getChildren()) {
            if (auto* button = dynamic_cast<engine::ControlButton*>(child)) {
                button->setTouchPriority(kButtonTouchPriority);
            }
        }
    }

    // The layout draws the track; the slider's own stays hidden and gives the thumb its run.
    const engine::Size box = m_sliderContainer ? m_sliderContainer->getContentSize() : engine::Size();
    const engine::Vec2 centre(box.width / 2, box.height / 2);
    // Made only to be measured: half the thumb's height places the track, so a thumb 40 high puts
    // it at 20.
    const engine::Sprite* thumbPicture = RVReloadRes::create_sprite("button_tuodong1.png");
    const float thumbHeight = thumbPicture ? thumbPicture->getContentSize().height : 0;
    m_slider = count_controls::makeSlider({
        .track = "tongyong_bg03.png",
        .progress = "jindutiao_middle_2.png",
        .thumb = "button_tuodong1.png",
        .trackSize = box,
        .trackPlace = {box.width / 2, thumbHeight / 2},
        .trackAnchor = {0, 0},
        .trackInsets = count_controls::Insets{19, 17, 3, 4},
        .trackShown = false,
        .progressWidth = kProgressWidth,
        .progressPad = kProgressPad,
        .moveLimit = kMoveLimit,
        .place = centre,
        .progressNudge = {kProgressNudge, 0},
        .touchPriority = kTouchPriority,
    });
    if (m_slider) {
        m_slider->addTargetWithActionForControlEvents(this, &ConstructionHospitalCell::sliderCallBack,
                                                      engine::ControlEvent::ValueChanged);
        if (m_sliderContainer) {
            m_sliderContainer->addChild(m_slider, 1);
        }
    }

    if (m_editBoxNode) {
        const engine::Size size = m_editBoxNode->getContentSize();
        m_editBox = count_controls::makeNumberField({.background = "tongyong_bg03.png",
                                                     .size = size,
                                                     .place = {size.width / 2, size.height / 2},
                                                     .touchPriority = kTouchPriority,
                                                     .maxLength = kMaxDigits,
                                                     .fontSize = kEditFontSize,
                                                     .fontColour = kEditColor,
                                                     .text = "0"},
                                                    this);
        if (m_editBox) {
            m_editBoxNode->addChild(m_editBox);
        }
    }
    for (engine::ControlButton* button : {m_subBtn.getObject(), m_addBtn.getObject()}) {
        for (const engine::ControlState state :
             {engine::ControlState::Normal, engine::ControlState::Disabled, engine::ControlState::Highlighted}) {
            if (engine::Scale9Sprite* ground = button ? button->getBackgroundSpriteForState(state) : nullptr) {
                ground->setInsetLeft(kStepButtonInset);
                ground->setInsetRight(kStepButtonInset);
                ground->setInsetTop(kStepButtonInset);
                ground->setInsetBottom(kStepButtonInset);
            }
        }
    }
    // Comes last because chooseCount does nothing without a slider, and refreshNum has to replace
    // the field's starting 0 with the stored count.
    refreshView();
    return true;
}

void ConstructionHospitalCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_editBoxNode", m_editBoxNode);
    bind.member("m_armyIconContainer", m_armyIconContainer);
    bind.member("m_sliderContainer", m_sliderContainer);
    bind.member("m_bg", m_bg);
    bind.member("m_nameText", m_nameText);
    bind.member("m_numText", m_numText);
    bind.member("m_numMaxText", m_numMaxText);
    bind.member("m_subBtn", m_subBtn);
    bind.member("m_addBtn", m_addBtn);
    bind.member("m_sliderBg", m_sliderBg);
    bind.member("m_bgNode", m_bgNode);
    bind.handler("onAddClick", this, &ConstructionHospitalCell::onAddClick);
    bind.handler("onSubClick", this, &ConstructionHospitalCell::onSubClick);
    bind.handler("onInfoClick", this, &ConstructionHospitalCell::onInfoClick);
    bind.handler("onFireClick", this, &ConstructionHospitalCell::onFireClick);
}

// Gives a reused row another kind. The building id stays as init set it, since one table serves
// one hospital.
void ConstructionHospitalCell::setData(cureInfo* record)
{
    m_hasRecord = record != nullptr;
    m_kindId = record ? record->id : std::string();
    refreshView();
}

void ConstructionHospitalCell::refreshView()
{
    cureInfo* record = getRecord();
    // Done before the record is tested, so an empty row loses its old head and a reused one does
    // not stack a second on top.
    if (m_armyIconContainer) {
        m_armyIconContainer->removeAllChildren();
    }
    if (!record) {
        if (m_bg) {
            m_bg->setVisible(false);
        }
        if (m_slider) {
            m_slider->setEnabled(false);
        }
        return;
    }
    if (m_bg) {
        m_bg->setVisible(true);
    }
    // A kind that the troop list does not know shows its id and no picture.
    const auto& kinds = WorldData::shared()->soldierKinds;
    const auto kind = kinds.find(record->id);
    if (m_nameText) {
        m_nameText->setString(kind == kinds.end() ? record->id : kind->second.getsName());
    }
    if (kind != kinds.end() && m_armyIconContainer) {
        if (engine::Sprite* head = RVReloadRes::create_sprite(kind->second.getsHeadIcon())) {
            head->setScale(kHeadScale);
            m_armyIconContainer->addChild(head);
            RVUsualMeths::setSpriteMaxSize(head, kHeadMax, false);
        }
    }
    // Sends the stored count through the limits again: with 50 chosen and only 30 wounded left,
    // treatNum drops to 30.
    chooseCount(record->treatNum);
    if (m_slider) {
        m_slider->setEnabled(true);
        m_slider->setLimitMoveValue(kMoveLimit);
    }
}

// Parks the exact count in m_pendingCount for sliderCallBack, because the slider holds just a
// share, and turning that back into soldiers could end one short. With 60 wounded, 15 gives the
// share 0.25, and 61 is cut to 60 with the share 1.
void ConstructionHospitalCell::chooseCount(int count)
{
    cureInfo* record = getRecord();
    if (!record || !m_slider) {
        return;
    }
    const int dead = record->dead;
    m_pendingCount = std::clamp(count, 0, std::max(0, dead));
    const float value = dead > 0 ? static_cast<float>(static_cast<double>(m_pendingCount) / dead) : 0.0F;
    m_slider->setValue(value);
    // A value equal to the slider's own may raise no change: the count is taken here all the same.
    if (m_pendingCount >= 0) {
        sliderCallBack(m_slider, engine::ControlEvent::ValueChanged);
    }
}

// Stores the count in one of two ways: a count parked by chooseCount is taken as it is; otherwise
// the slider was dragged and its share decides. A share of 0.5 over 7 wounded is 3.5 and gives 3.
void ConstructionHospitalCell::sliderCallBack(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    cureInfo* record = getRecord();
    if (!record || !m_slider) {
        return;
    }
    if (m_pendingCount >= 0) {
        record->treatNum = m_pendingCount;
        // -1 means that nothing is parked. With the count marked as taken, chooseCount does not
        // call a second time, and the next drag reads the slider.
        m_pendingCount = -1;
    } else {
        // A drag: the share of the wounded under the thumb, cut to whole soldiers.
        record->treatNum = static_cast<int>(m_slider->getValue() * static_cast<float>(record->dead));
    }
    refreshNum();
}

void ConstructionHospitalCell::refreshNum()
{
    cureInfo* record = getRecord();
    if (!record) {
        return;
    }
    const std::string count = RV_ITOA(record->treatNum);
    if (m_numText) {
        m_numText->setString(count);
    }
    if (m_editBox) {
        m_editBox->setText(count);
    }
    if (m_numMaxText) {
        m_numMaxText->setString("/" + std::string(RV_ITOA(record->dead)));
    }
    // The window answers with refreshTreatNum, which does not reload the table, so rows that post
    // while they are being filled start no loop.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("treatNumChange");
}

// Needs no upper test, as chooseCount limits the sum: at 20 of 20, the 21 goes back to 20.
void ConstructionHospitalCell::onAddClick()
{
    cureInfo* record = getRecord();
    if (record) {
        chooseCount(record->treatNum + 1);
    }
}

// At 0 this asks for -1, which chooseCount raises to 0 before parking it, so it is not mistaken
// for the -1 that means nothing is parked.
void ConstructionHospitalCell::onSubClick()
{
    cureInfo* record = getRecord();
    if (record) {
        chooseCount(record->treatNum - 1);
    }
}

void ConstructionHospitalCell::onInfoClick()
{
    PopupWindowManager::getInstance()->addPopupView(ConstructionMoreInfoWindow::create(m_buildingId, false, -1), false,
                                                    true, nullptr);
}

void ConstructionHospitalCell::onFireClick()
{
    cureInfo* record = getRecord();
    if (record) {
        PopupWindowManager::getInstance()->addPopupView(FireSoldierWindow::create(record), false, false, nullptr);
    }
}

void ConstructionHospitalCell::editBoxReturn(engine::EditBox* box)
{
    cureInfo* record = getRecord();
    if (!record || !box) {
        return;
    }
    // Read as a whole number: leading blanks and a sign, then the digits up to the first other character.
    const long long typed = std::atoll(box->getText().c_str());
    // Limited while still a long long, since the cast would mangle a number beyond int. With 300
    // wounded, 5000000000 gives 300, and -5 or a text without digits gives 0.
    chooseCount(static_cast<int>(std::clamp<long long>(typed, 0, record->dead)));
}

// Takes a share from 0 to 1 and parks no count, so the change it raises is handled like a drag.
void ConstructionHospitalCell::treatAll(float value)
{
    if (m_slider) {
        m_slider->setValue(value);
    }
}
