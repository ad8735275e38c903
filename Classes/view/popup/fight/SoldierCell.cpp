/*
 * Lets the player choose how many soldiers of one kind join a march, keeping the row and the
 * shared troop setup in TroopsNewManager in step. setData fills the row; slider drags, the buttons
 * and the number field lead to selectCount, which stores the count, compares the total of all
 * kinds with the march capacity and takes any excess off this row. m_isSetting is true while the
 * code places the slider, so that valueChange ignores those moves. The setup, not the row, is the
 * lasting record: refresh reads the count back from it.
 */
#include "view/popup/fight/SoldierCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/TroopsNewManager.h"
#include "model/WorldData.h"
#include "view/guiExt/SliderBar.h"
#include "view/popup/fight/FightWindow.h"

#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kButtonTouchPriority = 2;
constexpr int kSliderTouchPriority = 3;
constexpr float kTrackWidth = 260;
constexpr float kTrackHeight = 30;
constexpr float kProgressPad = 4;
constexpr float kMoveLimit = 20;
const engine::Vec2 kTrackPlace(130, 25);
const engine::Vec2 kSliderPlace(-80, -6);
const engine::Vec2 kProgressNudge(17, 3);
constexpr float kEditWidth = 100;
constexpr float kEditHeight = 30;
const engine::Vec2 kEditPlace(50, 15);
/// The nine-slice of the track: its rounded ends and its rim.
constexpr float kTrackInsetSide = 25;
constexpr float kTrackInsetEdge = 8;
/// The nine-slice of the number field's frame.
constexpr float kFieldInset = 10;
constexpr float kHeadSize = 96;
constexpr float kHeadY = -10;

// Only for these three march kinds does the row's m_troopLimit lower the capacity; for the others
// selectCount ignores it.
bool hasTroopLimit(int32_t kind)
{
    return kind == fight_march::kJoinRally || kind == fight_march::kReinforce || kind == fight_march::kChallengeStage;
}

/// Chosen soldiers of every kind.
int64_t chosenTotal()
{
    // Summed in 64 bits, so that several large 32-bit counts cannot overflow. Entries of 0 or less
    // add nothing.
    int64_t total = 0;
    for (const auto& [id, count] : TroopsNewManager::getInstance()->warTroops) {
        if (count > 0) {
            total += count;
        }
    }
    return total;
}

} // namespace

SoldierCell::SoldierCell() = default;
SoldierCell::~SoldierCell() = default;

bool SoldierCell::init(const std::string& soldierId, int32_t count, int32_t marchType, int32_t troopLimit)
{
    loadLayoutFile(kLayout, this, this);
    // The casts turn the two holders into plain pointers so that one loop can serve both; a button
    // the layout did not supply is skipped.
    for (engine::ControlButton* button :
         {static_cast<engine::ControlButton*>(m_subBtn), static_cast<engine::ControlButton*>(m_addBtn)}) {
        if (button) {
            button->setTouchPriority(kButtonTouchPriority);
        }
    }

    auto* track = RVReloadRes::create_scale_9sprite("jindutiao_up.png");
    engine::Sprite* progress = RVReloadRes::create_sprite("jindutiao_middle_2.png");
    engine::Sprite* thumb = RVReloadRes::create_sprite("button_tuodong.png");
    if (track) {
        track->setInsetLeft(kTrackInsetSide);
        track->setInsetRight(kTrackInsetSide);
        track->setInsetTop(kTrackInsetEdge);
        track->setInsetBottom(kTrackInsetEdge);
        track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        track->setPosition(kTrackPlace);
        track->setPreferredSize(engine::Size(kTrackWidth, kTrackHeight));
    }
    m_slider = SliderBar::createSlider(track, progress, thumb);
    if (m_slider) {
        m_slider->setMinimumValue(0);
        m_slider->setMaximumValue(1);
        if (progress) {
            // Stretches the progress picture to the track, counting the pad as part of the
            // picture: one 126 wide gets 260 / (126 + 4) = 2.
            m_slider->setProgressScaleX(kTrackWidth / (progress->getContentSize().width + kProgressPad));
        }
        m_slider->setTag(1);
        m_slider->setLimitMoveValue(kMoveLimit);
        m_slider->setPosition(kSliderPlace);
        m_slider->setTouchPriority(kSliderTouchPriority);
        m_slider->addTargetWithActionForControlEvents(this, &SoldierCell::valueChange,
                                                      engine::ControlEvent::ValueChanged);
        if (m_sliderNode) {
            m_sliderNode->addChild(m_slider, 1);
        }
        if (engine::Sprite* shown = m_slider->getProgressSprite()) {
            // Added to the place the slider has already given the picture, so it has to follow
            // createSlider and must run once only.
            shown->setPosition(shown->getPosition() + kProgressNudge);
        }
    }

    auto* field = RVReloadRes::create_scale_9sprite("tongyong_bg07.png");
    if (field) {
        field->setInsetLeft(kFieldInset);
        field->setInsetRight(kFieldInset);
        field->setInsetTop(kFieldInset);
        field->setInsetBottom(kFieldInset);
    }
    m_editBox = engine::EditBox::create(engine::Size(kEditWidth, kEditHeight), field);
    if (m_editBox) {
        m_editBox->setName("m_editBox");
        m_editBox->setInputMode(engine::EditBoxInputMode::Numeric);
        m_editBox->setText("0");
        m_editBox->setDelegate(this);
        m_editBox->setTouchPriority(kSliderTouchPriority);
        // Twelve digits are more than an int32_t can hold, which is why editBoxReturn parses and
        // clamps in 64 bits.
        m_editBox->setMaxLength(kMaxDigits);
        m_editBox->setReturnType(engine::KeyboardReturnType::Done);
        m_editBox->setPosition(kEditPlace);
        if (m_editNode) {
            m_editNode->addChild(m_editBox);
        }
    }
    // Comes last because it writes to the slider and the field made above. It also stores the
    // count in the troop setup, so creating a row already has an effect outside it.
    setData(soldierId, count, marchType, troopLimit);
    return true;
}

void SoldierCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_picNode", m_picNode);
    bind.member("m_levelNode", m_levelNode);
    bind.member("m_sliderNode", m_sliderNode);
    bind.member("m_editNode", m_editNode);
    bind.member("m_subBtn", m_subBtn);
    bind.member("m_addBtn", m_addBtn);
    bind.handler("onSubClick", this, &SoldierCell::onSubClick);
    bind.handler("onAddClick", this, &SoldierCell::onAddClick);
}

// Fills a new row and refills an old one, so pictures from an earlier filling are removed first.
// m_maxCount has to be set before placeSlider, which divides by it.
void SoldierCell::setData(const std::string& soldierId, int32_t count, int32_t marchType, int32_t troopLimit)
{
    m_soldierId = soldierId;
    m_count = count;
    m_marchType = marchType;
    m_troopLimit = troopLimit;
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    if (m_nameLabel) {
        m_nameLabel->setString(RVUsualMeths::getNameByPropId(soldierId));
    }
    m_maxCount = troops->openFreeTroops[soldierId];

    const auto& kinds = WorldData::shared()->soldierKinds;
    if (m_picNode) {
        m_picNode->removeAllChildren();
        if (const auto kind = kinds.find(soldierId); kind != kinds.end()) {
            if (engine::Sprite* head = RVReloadRes::create_sprite(kind->second.getsHeadIcon())) {
                RVUsualMeths::setSpriteMaxSize(head, static_cast<int>(kHeadSize), false);
                head->setPositionY(kHeadY);
                m_picNode->addChild(head);
            }
        }
    }
    if (m_levelNode) {
        m_levelNode->removeAllChildren();
        // The level comes from the last two characters of the id, counted from 0: an id ending in
        // "03" shows the numeral for 4. An id of a single character is used whole.
        const std::string tail = soldierId.size() >= 2 ? soldierId.substr(soldierId.size() - 2) : soldierId;
        if (engine::Sprite* numeral = RVUsualMeths::getRomanSpr(std::atoi(tail.c_str()) + 1)) {
            m_levelNode->addChild(numeral);
        }
    }
    placeSlider(m_count);
    if (m_editBox) {
        m_editBox->setText(std::to_string(m_count));
    }
    if (m_slider) {
        // With no free soldiers of the kind the slider is disabled, and valueChange and both
        // button handlers also return early.
        m_slider->setEnabled(m_maxCount > 0);
    }
    // Writes the shown count back, so filling a row is not a pure read of the setup.
    troops->refreshTmpTroopsWarData(m_soldierId, m_count, m_soldierId);
}

void SoldierCell::refresh()
{
    const auto& chosen = TroopsNewManager::getInstance()->warTroops;
    const auto found = chosen.find(m_soldierId);
    // A kind with no entry in the setup counts as 0 chosen. m_soldierId is passed by reference and
    // assigned to itself in setData, which leaves it unchanged.
    setData(m_soldierId, found == chosen.end() ? 0 : found->second, m_marchType, m_troopLimit);
}

void SoldierCell::placeSlider(int32_t count)
{
    if (!m_slider) {
        return;
    }
    // setValue can call valueChange before it returns. Without the flag, that call would select a
    // count again from the rounded fraction and come back here through selectCount.
    m_isSetting = true;
    m_slider->setValue(m_maxCount > 0 ? static_cast<float>(count) / static_cast<float>(m_maxCount) : 0.0F);
    m_isSetting = false;
}

void SoldierCell::setSliderValue(float value)
{
    if (m_slider) {
        m_slider->setValue(value);
    }
}

void SoldierCell::valueChange(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_maxCount < 1 || m_isSetting || !m_slider) {
        return;
    }
    // Rounds to the nearest soldier rather than down: with 200 free soldiers, a value of 0.333
    // gives 66.6 and selects 67.
    selectCount(std::llround(static_cast<double>(m_slider->getValue()) * m_maxCount));
}

// Callers come here only with m_maxCount of at least 1, which keeps the bounds of the clamp in
// order. The count is stored before the total is taken, since chosenTotal reads the setup and must
// see this row's new number.
void SoldierCell::selectCount(int64_t wanted)
{
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    auto n = static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, m_maxCount));
    // m_count takes the value that the manager returns, not n, so the row shows what the setup
    // accepted.
    m_count = troops->refreshTmpTroopsWarData(m_soldierId, n, m_soldierId);
    troops->changeTroopsArrayTime();

    int32_t capacity = troops->getMaxTroopsSoiler();
    if (hasTroopLimit(m_marchType)) {
        capacity = std::min(capacity, m_troopLimit);
    }
    const int64_t total = chosenTotal();
    // With 500 chosen here, 300 in other rows and a capacity of 700, the total of 800 is 100 too
    // many and this row drops to 400. Other rows are never reduced: if they alone exceed the
    // capacity, this row stops at 0 and the total stays above it.
    if (total > capacity) {
        // Pulled back here by the excess, once: the slider follows without running this again.
        n = static_cast<int32_t>(std::max<int64_t>(m_count - (total - capacity), 0));
        m_count = troops->refreshTmpTroopsWarData(m_soldierId, n, m_soldierId);
        troops->changeTroopsArrayTime();
    }
    // Done after any pull-back, so the thumb and the field show the final count rather than the
    // one asked for.
    placeSlider(m_count);
    if (m_editBox) {
        m_editBox->setText(std::to_string(m_count));
    }
}

void SoldierCell::onSubClick()
{
    if (m_maxCount < 1) {
        return;
    }
    // The count itself, not the slider's value times the range, so that no float rounding loses a soldier.
    selectCount(std::max(m_count - 1, 0));
}

void SoldierCell::onAddClick()
{
    if (m_maxCount < 1) {
        return;
    }
    // The sum is made in 64 bits, so adding one cannot overflow before the limit is applied.
    selectCount(std::min<int64_t>(int64_t{m_count} + 1, m_maxCount));
}

void SoldierCell::editBoxReturn(engine::EditBox* box)
{
    const std::string text = box ? box->getText() : std::string();
    const long long typed = std::atoll(text.c_str());
    // Text without a leading number parses as 0, as does a missing box. With 1200 free soldiers a
    // typed 5000 becomes 1200. The inner max keeps the upper bound of the clamp from falling below
    // its lower one.
    const auto n = static_cast<int32_t>(std::clamp<long long>(typed, 0, std::max(m_maxCount, 0)));
    TroopsNewManager* troops = TroopsNewManager::getInstance();
    m_count = troops->refreshTmpTroopsWarData(m_soldierId, n, m_soldierId);
    if (m_maxCount < 1) {
        placeSlider(0);
    } else {
        // The change event of the slider re-checks the capacity for the count now chosen.
        m_isSetting = true;
        m_slider->setValue(static_cast<float>(m_count) / static_cast<float>(m_maxCount));
        m_isSetting = false;
        selectCount(m_count);
    }
}
