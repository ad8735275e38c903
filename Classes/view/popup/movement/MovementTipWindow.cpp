/*
 * Fills a pop-up for one event with its texts, its first rewards and a count-down. init stores the
 * event and loads the layout, which binds the labels and nodes through bindLayout, and then writes
 * into them. Once the window is entered, updateTime rewrites the count-down each second from the
 * event's times and the world clock. The window closes through PopupWindowManager, by its close
 * button or by a touch that ends outside the click area.
 */
#include "view/popup/movement/MovementTipWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/event/MovementController.h"
#include "controller/event/RewardNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/MovementEventObj.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kItemType = 7;
constexpr int kSlotQuality = 3;
constexpr const char* kFourthIcon = "MonsterAttack_3.png";

// A label that the layout did not bind is null and is passed over.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void addIcon(engine::Node* holder, const std::string& picture, bool always)
{
    if (!holder) {
        return;
    }
    // The background goes in first so that the icon, added later at the same z order, is drawn on
    // top. If the picture cannot be loaded, the slot shows the background alone.
    if (engine::Sprite* ground = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(kSlotQuality))) {
        holder->addChild(ground);
    }
    if (engine::Sprite* icon = RVReloadRes::create_sprite(picture)) {
        RVUsualMeths::setSpriteMaxSize(icon, MovementTipWindow::kIconSize, always);
        holder->addChild(icon);
    }
}

} // namespace

MovementTipWindow::MovementTipWindow() = default;
MovementTipWindow::~MovementTipWindow() = default;

bool MovementTipWindow::init(MovementEventObj* event)
{
    if (!BasePopWindow::init() || !event) {
        return false;
    }
    // The event windows' pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 517);
    m_event = event;
    setColorShowLayerOpacity(kShadeOpacity);
    // Binds the members through bindLayout, so the texts and initAward, which write into them,
    // must come after this call. initAward also reads m_event, set above.
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    setText(m_txt1, event->name);
    setText(m_txt2, event->desc);
    setText(m_txt4, langText("260027"));
    setText(m_txt5, langText("260028"));
    initAward();
    MovementController::getInstance()->movementRecord(1);
    claimTouches(kTouchPriority, false);
    return true;
}

void MovementTipWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_txt1", m_txt1);
    bind.member("m_txt2", m_txt2);
    bind.member("m_txt3", m_txt3);
    bind.member("m_txt4", m_txt4);
    bind.member("m_txt5", m_txt5);
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_fireNode1", m_fireNode1);
    bind.member("m_fireNode2", m_fireNode2);
    bind.member("m_rewardIcon1", m_rewardIcon[0]);
    bind.member("m_rewardIcon2", m_rewardIcon[1]);
    bind.member("m_rewardIcon3", m_rewardIcon[2]);
    bind.member("m_rewardIcon4", m_rewardIcon[3]);
    bind.member("m_rewardTxt1", m_rewardTxt[0]);
    bind.member("m_rewardTxt2", m_rewardTxt[1]);
    bind.member("m_rewardTxt3", m_rewardTxt[2]);
    bind.member("m_rewardTxt4", m_rewardTxt[3]);
    bind.member("m_numTxt1", m_numTxt[0]);
    bind.member("m_numTxt2", m_numTxt[1]);
    bind.member("m_numTxt3", m_numTxt[2]);
    bind.handler("onCloseClick", this, &MovementTipWindow::clickCloseButton);
}

void MovementTipWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("260003"), "");
    schedule(&MovementTipWindow::updateTime, 1.0f);
    // The timer's first tick comes a second later, so this call fills the count-down at once.
    updateTime(0);
}

void MovementTipWindow::initAward()
{
    engine::Array* rewards = m_event->getReward();
    if (!rewards || rewards->count() == 0) {
        return;
    }
    // The event list gives rank bands, each holding its rewards: the first band's rewards stand for the event.
    const auto* first = dynamic_cast<engine::Dictionary*>(rewards->objectAtIndex(0));
    // An entry without a "type" is a band, and its "reward" array replaces the list: [{reward: [a,
    // b]}] shows a and b. If the first entry has a type, the list already holds the rewards
    // themselves.
    if (first && !dict_read::has(first, "type")) {
        if (auto* band = first->objectAs<engine::Array>("reward")) {
            rewards = band;
        }
    }
    RewardNewManager* names = RewardNewManager::getInstance();
    for (size_t k = 0; k < kRewardSlots && k < rewards->count(); ++k) {
        const auto* reward = dynamic_cast<engine::Dictionary*>(rewards->objectAtIndex(k));
        // A skipped entry leaves its slot blank; later rewards keep their own positions.
        if (!reward) {
            continue;
        }
        const int type = dict_read::integer(reward, "type");
        int value = dict_read::integer(reward, "value");
        int count = value;
        // For this type "value" is a dictionary: {itemId: 12, count: 3} shows 3 and looks up the
        // name and picture of 12. For another type the number serves twice: 500 is shown as the
        // count and also passed to the lookups.
        if (type == kItemType) {
            const engine::Dictionary* item = RVUsualMeths::dynamciCaseDict(reward->objectForKey("value"));
            value = dict_read::integer(item, "itemId");
            count = dict_read::integer(item, "count");
        }
        setText(m_numTxt[k], RV_ITOA(count));
        setText(m_rewardTxt[k], names->getNameByTypeHandle(type, value));
        addIcon(m_rewardIcon[k], names->getPicByTypeHandle(type, value), true);
    }
    addIcon(m_rewardIcon[kRewardSlots], kFourthIcon, false);
    setText(m_rewardTxt[kRewardSlots], langText("260029"));
}

void MovementTipWindow::updateTime(float /*elapsed*/)
{
    const int32_t now = WorldData::shared()->getWorldTime();
    // Both differences are in seconds and turn negative once the moment has passed. With start
    // 1000 and end 4000, a world time of 900 shows 100 to the start, and 1500 shows 2500 to the
    // end.
    const int32_t toStart = m_event->startTime - now;
    const int32_t toEnd = m_event->endTime - now;
    RegionalController* texts = RegionalController::shared();
    if (toStart > 0) {
        setText(m_txt3, texts->getLangForKey1("260001", RV_SECTOA(toStart)));
    } else if (toEnd > 0) {
        setText(m_txt3, texts->getLangForKey1("260002", RV_SECTOA(toEnd)));
    }
    if (m_event->startTime == 0 && m_event->endTime == 0) {
        setText(m_txt3, texts->getLangForKey1("260000", RV_SECTOA(toEnd)));
    }
}

void MovementTipWindow::clickCloseButton(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void MovementTipWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Without a bound click area, a touch that ends anywhere closes the window.
    if (m_clickArea && isNodeContainTouch(m_clickArea, touch)) {
        return;
    }
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
