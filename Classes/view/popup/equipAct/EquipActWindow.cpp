// The equipment draw window: its boxes and their free-draw timers, the offered piece, the draw requests and the
// result windows that follow an opened box.
#include "view/popup/equipAct/EquipActWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/EquipController.h"
#include "controller/main/MainManagerController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/WaitingPanel.h"
#include "view/popup/YesNoPanel.h"
#include "view/popup/equip/EquipDescWindow.h"
#include "view/popup/equipAct/EquipActResult.h"

#include "DceEquipGain.pb.h"
#include "DseEquipGain.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/String.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int kPageUiType = 5;
constexpr float kBgX = -390;
constexpr float kBgY = -390;
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr float kBgTopDrop = 70;
constexpr float kTickSeconds = 1.0F;
constexpr int kWaitingOpacity = 64;
constexpr float kTipSeconds = 7.0F;
constexpr int kTipForever = 2147483647;
constexpr int kDay = 86400;
constexpr int kSilver = 3;
constexpr int kGold = 5;
constexpr int kEquipmentItem = 7;
constexpr int kTenDraws = 10;
constexpr float kFrameScale = 0.82F;
constexpr float kBoxX = -20;
constexpr float kBoxY = 20;
constexpr float kStarY = 50;

constexpr const char* kNamedSheets[] = {"equipWindow", "equipIcon", "equipActive", "equipEffect"};
constexpr int kIndexedSheets[] = {200, 201, 202, 203};
// These arrays are indexed from 0, while the server's index, the table keys and the layout names
// count the boxes from 1. Box 3 is therefore entry 2 here.
constexpr const char* kBoxLayouts[] = {"EquipActWindowBox01", "EquipActWindowBox02", "EquipActWindowBox03"};
constexpr const char* kBoxStars[] = {"equip_Box1_Star", "equip_Box2_Star", "equip_Box3_Star"};
constexpr const char* kBoxTitles[] = {"290000", "290001", "290002"};

void tip(const std::string& text)
{
    RVUsualMeths::flyTip("", "", text, kTipSeconds, 0.0F, false, kTipForever);
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

/// Entry `i` of a list the reply may leave short; a missing entry reads as 0.
int entry(const google::protobuf::RepeatedField<int32_t>& list, int i)
{
    return i >= 0 && i < list.size() ? list.Get(i) : 0;
}

// Refers to the controller's one shared reply, which the next reply overwrites. Values that must
// outlast that, such as the drawn pieces, have to be copied as showAct does.
const DseEquipGain& reply()
{
    return EquipController::getInstance()->gainInfo;
}

// The countdowns in this window subtract this clock, in seconds, from stamps in the reply or from
// the registration time, so no counter of its own has to be kept in step.
int now()
{
    return WorldData::shared()->getWorldTime();
}

int registered()
{
    return WorldData::shared()->playerInfo.registTime;
}

} // namespace

// Rows are looked up by the keys "1" to "3" and stored at 0 to 2. This happens in the constructor
// because init already needs them for cost types and button labels.
EquipActWindow::EquipActWindow()
{
    const engine::Dictionary* table = record_services::table("equipGain");
    for (int box = 0; box < kBoxes; ++box) {
        m_rows[box] = RVUsualMeths::dynamciCaseDictNull(table ? table->objectForKey(RV_ITOA(box + 1)) : nullptr);
    }
}

// Undoes the registration made in init, so that a late reply is not delivered to a destroyed
// window, and then tells the guide that the draw window has gone.
EquipActWindow::~EquipActWindow()
{
    RVNotificationObserverManager* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, "msgEquipGain");
    bus->postNotification("guide_index_change", engine::String::create("EQUIPACT_WAITING"));
}

// Takes the box number as the server counts it, from 1. A number outside 1 to 3 gives null instead
// of reading past the array, and openResult then shows no window.
engine::Dictionary* EquipActWindow::boxRow(int box) const
{
    return box >= 1 && box <= kBoxes ? m_rows[box - 1].getObject() : nullptr;
}

// The order matters: sheets are loaded before the layouts and sprites that draw from them, the
// layout binds the members before they are filled, and the observer is in place before the state
// is requested.
bool EquipActWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setShadeAtOrigin(true);
    for (const char* sheet : kNamedSheets) {
        RVReloadRes::do_resource_by_zpv_common_name(sheet, true);
    }
    for (const int sheet : kIndexedSheets) {
        RVReloadRes::do_resource_by_zpv_common_index(sheet, true);
    }
    // Walks the same two lists as the loading above, so each load is paired with a release. A
    // sheet added to a list is covered on both sides. The lambda captures nothing and so does not
    // depend on this window.
    setCleanupFunction([] {
        for (const char* sheet : kNamedSheets) {
            RVReloadRes::do_resource_by_zpv_common_name(sheet, false);
        }
        for (const int sheet : kIndexedSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, false);
        }
    });
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, engine::Vec2(kBgX, kBgY), kBgWidth, kBgHeight);
    loadLayoutFile(kLayout, this, this);
    if (m_bgTop) {
        m_bgTop->setPositionY(m_bgTop->getPositionY() - kBgTopDrop);
    }
    setWindowTitleName(langText("220426"), "");
    setShown(m_makingEquip, false);
    setText(m_makingEquip, langText("290004"));
    setText(m_freeLabel1, langText("220231"));
    setText(m_freeLabel2, langText("220231"));
    setText(m_title1, langText(kBoxTitles[0]));
    setText(m_title2, langText(kBoxTitles[1]));
    setText(m_title3, langText(kBoxTitles[2]));
    setText(m_ten, "x10");
    // The visibility of this mark is itself the ten-draw setting, as isTenDraw reads it. Hiding it
    // makes the window start with single draws, which matches the single price put on box 3's
    // button below.
    setShown(m_selectImg, false);

    // Box 1 costs silver whatever the table says; the shared row keeps it for the result windows too.
    if (m_rows[0]) {
        m_rows[0]->setObject(engine::String::create(RV_ITOA(kSilver)), "costType");
    }
    // Has to follow the costType change above, or box 1 would get the icon of the table's
    // currency. A holder that the layout did not bind is skipped.
    for (int box = 0; box < kBoxes; ++box) {
        if (!m_costIcons[box]) {
            continue;
        }
        const int costType = dict_read::integer(m_rows[box], "costType");
        if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getImgPathByCostType(costType))) {
            m_costIcons[box]->addChild(icon);
        }
    }
    // Box 3 has no free draw, so its price can be set at once. The labels of boxes 1 and 2 depend
    // on timers and wait for showAct.
    RVUsualMeths::setButtonLabelStr(m_getEquipButtons[2], dict_read::text(m_rows[2], "costNum"));

    setContentSize(engine::Director::getInstance().getWinSize());
    // The extra height of the window is shared out by moving groups by different amounts. With e =
    // 100 the main node rises by 100, the centre group drops by 30 and m_solider drops by 10.
    const float e = getWindowExtHeight();
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + e);
    }
    for (engine::Node* node : {m_centerNode.getObject(), m_centerCountDownNode.getObject(), m_directBuyNode.getObject(),
                               static_cast<engine::Node*>(m_makingEquip.getObject())}) {
        if (node) {
            node->setPositionY(node->getPositionY() - 0.3F * e);
        }
    }
    if (m_solider) {
        m_solider->setPositionY(m_solider->getPositionY() - 0.1F * e);
    }
    // Reads the main node's height after the shift above, so it must stay below that step.
    if (m_bgUnder && m_mainNode) {
        m_bgUnder->setPositionY(-m_mainNode->getPositionY());
    }
    if (m_directBuyIconTouch) {
        m_directBuyIconTouch->setOpacity(0);
    }
    // Each box gets an animation node with its own animation manager, so one box can open while
    // the others stay in their idle sequence. The node is kept in m_boxNodes even if its holder is
    // missing.
    for (int box = 0; box < kBoxes; ++box) {
        RvAnimNode* node = RvAnimNode::create();
        loadLayoutFile(kBoxLayouts[box], node, node);
        node->setPosition(engine::Vec2(kBoxX, kBoxY));
        m_boxNodes[box] = node;
        if (m_boxHolders[box]) {
            m_boxHolders[box]->addChild(node);
            if (SelfParticle* star = ParticleManager::createParticle(kBoxStars[box], engine::Vec2(0, 0), 0, nullptr)) {
                star->setPositionY(kStarY);
                m_boxHolders[box]->addChild(star);
            }
        }
    }
    // Walks m_boxNodes, so it can only start the idle sequence once the loop above has filled
    // them.
    resetBoxImg();
    // Registered before the request goes out, because the answer reaches this window only through
    // this notification. The loading animation started below stays until showAct removes it.
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &EquipActWindow::showAct,
                                                                                    "msgEquipGain");
    requestInitilize();
    addLoadAni();
    return true;
}

// The strings are the names used in the layout and need not equal the field names, as "selectImg"
// and "bgTop" show. Renaming a field is harmless, but changing a string breaks the link to the
// layout.
void EquipActWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_countDown1", m_countDown1);
    bind.member("m_countDown2", m_countDown2);
    bind.member("m_countDown3", m_countDown3);
    bind.member("m_title1", m_title1);
    bind.member("m_title2", m_title2);
    bind.member("m_title3", m_title3);
    bind.member("m_freeLabel1", m_freeLabel1);
    bind.member("m_freeLabel2", m_freeLabel2);
    bind.member("m_makingEquip", m_makingEquip);
    bind.member("m_equipName", m_equipName);
    bind.member("m_centerCountDowm", m_centerCountDowm);
    bind.member("m_ten", m_ten);
    bind.member("selectImg", m_selectImg);
    bind.member("selectBg", m_selectBg);
    bind.member("m_bgUnder", m_bgUnder);
    bind.member("m_solider", m_solider);
    bind.member("m_centerNode", m_centerNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_centerCountDownNode", m_centerCountDownNode);
    bind.member("m_directBuyNode", m_directBuyNode);
    bind.member("m_directBuyIconNode", m_directBuyIconNode);
    bind.member("bgTop", m_bgTop);
    bind.member("m_btnNode", m_btnNode);
    // The layout counts boxes from 1: box = 0 binds "m_costIcon1", "m_box1" and
    // "m_getEquipButton1".
    for (int box = 0; box < kBoxes; ++box) {
        bind.member(fmt::format("m_costIcon{}", box + 1), m_costIcons[box]);
        bind.member(fmt::format("m_box{}", box + 1), m_boxHolders[box]);
        bind.member(fmt::format("m_getEquipButton{}", box + 1), m_getEquipButtons[box]);
    }
    bind.member("m_directBuyButton", m_directBuyButton);
    bind.member("m_directBuyIconTouch", m_directBuyIconTouch);
    bind.handler("onGetEquip1Click", this, &EquipActWindow::onGetEquip1Click);
    bind.handler("onGetEquip2Click", this, &EquipActWindow::onGetEquip2Click);
    bind.handler("onGetEquip3Click", this, &EquipActWindow::onGetEquip3Click);
    bind.handler("onDirectBuyClick", this, &EquipActWindow::onDirectBuyClick);
    bind.handler("onDirectBuyIconClick", this, &EquipActWindow::onDirectBuyIconClick);
    bind.handler("onTenToggle", this, &EquipActWindow::onTenToggle);
}

// The one-second tick starts here and is stopped in onExit, so the window neither updates its
// timers nor polls the server while it is off the scene.
void EquipActWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    schedule(&EquipActWindow::onEnterFrame, kTickSeconds);
    setWindowTitleName(langText("220426"), "");
}

void EquipActWindow::onExit()
{
    unschedule(&EquipActWindow::onEnterFrame);
    BasePopWindow::onExit();
}

engine::Node* EquipActWindow::getGuideNode(const std::string& key)
{
    const long box = engine::String::toLong(key);
    return box == 2 || box == 3 ? m_getEquipButtons[box - 1].getObject() : m_getEquipButtons[0].getObject();
}

// Puts all boxes back to the idle sequence, not just the opened one. Besides init, the result
// windows call it through their callback when they are destroyed, which closes the box that was
// opened for them.
void EquipActWindow::resetBoxImg()
{
    for (const auto& node : m_boxNodes) {
        if (node && node->getAnimManager()) {
            node->getAnimManager()->runAnimationsForSequenceNamed("box_Light_Lianxu");
        }
    }
}

// Asks for the current state without any other data. It is sent when the window opens and again
// from the tick while the offer is due; the answer arrives in showAct.
void EquipActWindow::requestInitilize()
{
    DceEquipGain request;
    request.set_type(EquipGainOp::State);
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipGain>, request, true);
}

// The index counts from 1. The request does not say whether the draw is free or paid, and nothing
// is shown as drawn until the reply comes to showAct. The guide is told on sending, not on
// success.
void EquipActWindow::requestGetEquip(int index, int count)
{
    DceEquipGain request;
    request.set_type(EquipGainOp::Draw);
    request.set_index(index);
    request.set_count(count);
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipGain>, request, true);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        "guide_index_change", engine::String::create(fmt::format("EQUIPACT_{}", index)));
}

// With a limit of 5 and 2 draws made the text is "3/5"; with 7 made, 5 - 7 = -2 is raised to 0 and
// gives "0/5". The clamp is skipped without a positive limit, since std::clamp needs its lower
// bound not to exceed the upper one.
std::string EquipActWindow::drawsLeftText(const DseEquipGain& m) const
{
    const int cap = dict_read::integer(m_rows[0], "maxTime");
    int left = cap - entry(m.todaycnt(), 0);
    // A count from the server outside the day's range shows as none or all of the day's draws left.
    if (cap > 0) {
        left = std::clamp(left, 0, cap);
    }
    return fmt::format("{}/{}", left, cap);
}

// The reply's stamp plus the table's waiting time, minus now. A stamp of 1000 and a wait of 300
// leave 100 seconds at 1200; from 1300 on the result is 0 or less, which callers read as free.
int EquipActWindow::boxOneLeft() const
{
    return entry(reply().freetime(), 0) + dict_read::integer(m_rows[0], "freeTime") - now();
}

int EquipActWindow::boxTwoLeft() const
{
    return entry(reply().freetime(), 1) + dict_read::integer(m_rows[1], "freeTime") - now();
}

// A separate wait, counted from registration and not from a draw. Registered at 1000 with a
// firsttime of 600, the player still has 400 seconds to go at 1200, whatever boxTwoLeft says.
int EquipActWindow::boxTwoFirst() const
{
    return dict_read::integer(m_rows[1], "firsttime") + registered() - now();
}

bool EquipActWindow::isTenDraw() const
{
    return m_selectImg && m_selectImg->isVisible();
}

// Runs on the msgEquipGain notification and also from onEnterFrame, which passes null to redraw
// when a timer has run out. The argument is not read; the controller's reply is. The switch
// handles what has just been answered, and the rest redraws the offer and the boxes from the same
// reply.
void EquipActWindow::showAct(engine::Ref* /*object*/)
{
    removeLoadAni();
    if (m_waitingPanel) {
        m_waitingPanel->remove();
        // Cleared as well as removed, because drawFromBox tests this field and would otherwise
        // remove the same panel again.
        m_waitingPanel = nullptr;
    }
    DseEquipGain& m = EquipController::getInstance()->gainInfo;
    switch (m.type()) {
    case EquipGainOp::State:
        // Opens the way for the draw and buy buttons, which do nothing before this. Without a
        // state, the empty reply's stamps of 0 would make the free draws look due.
        m_stateLoaded = true;
        break;
    case EquipGainOp::Buy:
        // A negative result is a failure. -3 and -1 have texts of their own; another code is
        // appended to a general text, so -5 ends in ": -5".
        if (m.ret() < 0) {
            if (m.ret() == -3) {
                tip(langText("290003"));
            } else if (m.ret() == -1) {
                tip(langText("220481"));
            } else {
                tip(fmt::format("{}: {}", langText("230565"), m.ret()));
            }
        } else {
            tip(langText("240036"));
        }
        break;
    case EquipGainOp::Draw:
        if (m.ret() < 0) {
            tip(fmt::format("{}: {}", langText("220482"), m.ret()));
        } else if (m.index() >= 1 && m.index() <= kBoxes) {
            // The range check guards m_boxNodes[index - 1]: an index of 0 or 4 would fall outside
            // the array. The reply is copied before the animation starts, since openResult works
            // from the copy when the animation ends.
            m_drawReply = m;
            RvAnimNode* box = m_boxNodes[m.index() - 1];
            if (box && box->getAnimManager()) {
                box->getAnimManager()->setAnimationCompletedCallback(this, &EquipActWindow::openResult);
                box->getAnimManager()->runAnimationsForSequenceNamed("box_Light_Open");
            }
            SoundNewManager::sharedSound()->playEffects("ui_openbox");
        }
        break;
    default:
        break;
    }

    const std::string photo = fmt::format("{}.png", m.photo());
    if (m_solider) {
        // If no frame of that name is in the cache, the present picture stays.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(photo)) {
            m_solider->setSpriteFrame(frame);
        }
    }

    // The offer is withheld once it has been bought and during the first 86400 seconds after
    // registration. A player registered at 1000 is still within that day at 80000, as 79000 is
    // below 86400, and sees m_makingEquip instead.
    const bool firstDay = now() - registered() < kDay;
    if (m.isbuy() == 1 || firstDay) {
        if (m_directBuyIconNode) {
            m_directBuyIconNode->removeAllChildren();
        }
        setShown(m_btnNode, false);
        setShown(m_makingEquip, true);
        setText(m_equipName, "");
    } else {
        setShown(m_directBuyNode, true);
        setShown(m_makingEquip, false);
        setShown(m_btnNode, true);
        RVUsualMeths::setButtonLabelStr(m_directBuyButton, RV_ITOA(m.price()));
        if (m_directBuyIconNode) {
            // This code runs again on each reply and refresh, so the old icon, frame and effects
            // are removed first; otherwise they would pile up in the holder.
            m_directBuyIconNode->removeAllChildren();
            const engine::Dictionary* items = record_services::table("items");
            const auto* row = items ? items->objectAs<engine::Dictionary>(RV_ITOA(m.itemid())) : nullptr;
            if (row) {
                if (engine::Sprite* icon =
                        RVReloadRes::create_sprite(fmt::format("{}.png", dict_read::text(row, "icon")))) {
                    // The order numbers decide the layering, not the order of the calls: the frame
                    // at 1 lies behind the icon at 2, and the glow at 3 lies in front of both.
                    m_directBuyIconNode->addChild(icon, 2);
                }
                const int colour = dict_read::integer(row, "color");
                if (engine::Sprite* frame = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(colour))) {
                    frame->setScale(kFrameScale);
                    m_directBuyIconNode->addChild(frame, 1);
                }
                // Only colours 5 and 4 have a glow layout. For the others the pointer stays null
                // and the step is skipped.
                const char* glow =
                    colour == 5 ? "EquipAct_JinseFllowline" : (colour == 4 ? "EquipAct_ChengseFllowline" : nullptr);
                if (glow) {
                    RvAnimNode* node = RvAnimNode::create();
                    loadLayoutFile(glow, node, node);
                    if (node->getAnimManager()) {
                        node->getAnimManager()->runAnimationsForSequenceNamed("loop");
                    }
                    m_directBuyIconNode->addChild(node, 3);
                }
                setText(m_equipName, langText(dict_read::text(row, "name")));
                if (SelfParticle* shine = ParticleManager::createParticle(
                        fmt::format("equip_Shine_{}", RVUsualMeths::getEffNameByColor(colour)), engine::Vec2(0, 0), 0,
                        nullptr)) {
                    m_directBuyIconNode->addChild(shine);
                }
            }
        }
    }

    if (boxOneLeft() < 1) {
        setText(m_countDown1, "");
        setText(m_freeLabel1, RegionalController::shared()->getLangForKey1("290011", drawsLeftText(m)));
        setShown(m_freeLabel1, true);
        RVUsualMeths::setButtonLabelStr(m_getEquipButtons[0], langText("220231"));
        // Box 1 is drawn only for free: its button comes back when the next free draw is due.
        setShown(m_getEquipButtons[0], true);
    } else {
        setShown(m_freeLabel1, false);
        RVUsualMeths::setButtonLabelStr(m_getEquipButtons[0], dict_read::text(m_rows[0], "costNum"));
        setShown(m_getEquipButtons[0], false);
        setShown(m_costIcons[0], false);
    }
    // Box 2 is free only when both waits are over: with boxTwoLeft at 0 and boxTwoFirst at 400 it
    // still shows its price. Unlike box 1, its button stays visible so that the draw can be paid
    // for.
    if (boxTwoLeft() > 0 || boxTwoFirst() > 0) {
        setShown(m_freeLabel2, false);
        RVUsualMeths::setButtonLabelStr(m_getEquipButtons[1], dict_read::text(m_rows[1], "costNum"));
    } else {
        setText(m_countDown2, "");
        setShown(m_freeLabel2, true);
        RVUsualMeths::setButtonLabelStr(m_getEquipButtons[1], langText("220231"));
    }
    // showAct also runs without a new reply. Resetting the type keeps such a redraw from repeating
    // the tip or opening the box a second time.
    m.set_type(EquipGainOp::State);
}

void EquipActWindow::onEnterFrame(float /*elapsed*/)
{
    EquipController* equipment = EquipController::getInstance();
    // The request of the window's opening may still be unanswered: an empty state would read as an offer due.
    if (!equipment->gainReceived) {
        return;
    }
    const DseEquipGain& m = equipment->gainInfo;
    bool refresh = false;
    const int since = now() - registered();
    // The offer waits for the later of two moments. 80000 seconds after registration, base is
    // 6400; if the reply's own renewal is 5000 seconds away, 6400 is shown. After the first day
    // base is 0, so offer never falls below 0.
    const int base = since < kDay ? kDay - since : 0;
    const int offer = std::max(base, m.refreshtime() + m.time() - now());
    if (offer <= 0) {
        // Repeated on each tick until a reply brings a renewal time in the future.
        requestInitilize();
    } else {
        setText(m_centerCountDowm, RV_SECTOA(offer));
    }
    const int left1 = boxOneLeft();
    if (left1 < 1) {
        // The hidden label shows that showAct last drew box 1 as waiting. showAct makes it
        // visible, so the refresh happens once when the timer ends and not every second.
        refresh = refresh || (m_freeLabel1 && !m_freeLabel1->isVisible());
    } else {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            "guide_index_change", engine::String::create("EQUIPACT_1"));
        setText(m_countDown1, RV_SECTOA(left1));
    }
    const int left2 = boxTwoLeft();
    const int first2 = boxTwoFirst();
    // The wait since the last free draw is shown before the wait since registration. With 30 and
    // 400 seconds left the text counts down from 30, and when that is over it goes on with the
    // remaining 370.
    if (left2 < 1) {
        if (first2 < 1) {
            refresh = refresh || (m_freeLabel2 && !m_freeLabel2->isVisible());
        } else {
            setShown(m_freeLabel2, false);
            setText(m_countDown2, RV_SECTOA(first2));
        }
    } else {
        setText(m_countDown2, RV_SECTOA(left2));
    }
    // One redraw serves both boxes, even if their timers end on the same tick.
    if (refresh) {
        showAct(nullptr);
    }
}

// The box counts from 1 and must be within 1 to 3, as it is used as an index unchecked. A limit of
// 0 means no limit; with a limit of 5, the fifth draw made today already blocks the next.
bool EquipActWindow::limitReached(int box) const
{
    const int cap = dict_read::integer(m_rows[box - 1], "maxTime");
    if (cap > 0 && entry(reply().todaycnt(), box - 1) >= cap) {
        tip(langText("290012"));
        return true;
    }
    return false;
}

void EquipActWindow::drawFromBox(engine::ControlButton* button, int index, int count)
{
    // A panel still on show is removed before the field is overwritten, because showAct can only
    // remove the one the field refers to.
    if (m_waitingPanel) {
        m_waitingPanel->remove();
    }
    m_waitingPanel = MainManagerController::getInstance()->showWaitingPanel(button, kWaitingOpacity);
    requestGetEquip(index, count);
}

void EquipActWindow::onGetEquip1Click()
{
    if (!m_stateLoaded || limitReached(1)) {
        return;
    }
    // The cost matters only while the timer runs; once boxOneLeft is 0 or less, the resource check
    // is skipped and the draw is requested as it is.
    if (boxOneLeft() > 0 && !RVUsualMeths::getResIsEnoughByType(dict_read::integer(m_rows[0], "costType"),
                                                                dict_read::integer(m_rows[0], "costNum"))) {
        tip(langText("290003"));
        return;
    }
    drawFromBox(m_getEquipButtons[0], 1, 1);
}

void EquipActWindow::onGetEquip2Click()
{
    if (!m_stateLoaded || limitReached(2)) {
        return;
    }
    const int left2 = boxTwoLeft();
    const auto since = static_cast<unsigned>(now() - registered());
    const auto first = static_cast<unsigned>(dict_read::integer(m_rows[1], "firsttime"));
    // Either wait is enough to make the draw cost something, matching the label chosen in showAct.
    // With no wait left from the last draw but only 200 of 600 seconds gone since registration, it
    // is paid.
    const bool paid = left2 >= 1 || since < first;
    if (paid && !RVUsualMeths::getResIsEnoughByType(dict_read::integer(m_rows[1], "costType"),
                                                    dict_read::integer(m_rows[1], "costNum"))) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    drawFromBox(m_getEquipButtons[1], 2, 1);
}

void EquipActWindow::onGetEquip3Click()
{
    if (!m_stateLoaded || limitReached(3)) {
        return;
    }
    const bool ten = isTenDraw();
    // The cast comes before the multiplication so that the product is worked out in 64 bits. A
    // price of 300000000 times 10 is 3000000000, more than a 32-bit int can hold.
    const int64_t amount = static_cast<int64_t>(dict_read::integer(m_rows[2], "costNum")) * (ten ? kTenDraws : 1);
    if (!RVUsualMeths::getResIsEnoughByType(dict_read::integer(m_rows[2], "costType"), amount)) {
        YesNoPanel::gotoPanelPayTips();
        return;
    }
    drawFromBox(m_getEquipButtons[2], 3, ten ? kTenDraws : 1);
}

// The mark and the price on the button must change together, since onGetEquip3Click reads the mark
// to set count and cost. A price of 200 turns to 2000 and back. Nothing is sent.
void EquipActWindow::onTenToggle()
{
    const int cost = dict_read::integer(m_rows[2], "costNum");
    if (isTenDraw()) {
        RVUsualMeths::setButtonLabelStr(m_getEquipButtons[2], RV_ITOA(cost));
        setShown(m_selectImg, false);
    } else {
        RVUsualMeths::setButtonLabelStr(m_getEquipButtons[2], RV_ITOA(kTenDraws * cost));
        setShown(m_selectImg, true);
    }
}

// The request carries its type alone, without item or price. The price checked here is that of the
// latest reply, and the outcome is reported by the Buy case of showAct.
void EquipActWindow::onDirectBuyClick()
{
    if (!m_stateLoaded) {
        return;
    }
    if (RVUsualMeths::getResIsEnoughByType(kGold, reply().price())) {
        DceEquipGain request;
        request.set_type(EquipGainOp::Buy);
        NetManager::getInstance()->SendMessage(kMessageId<DceEquipGain>, request, true);
    } else {
        YesNoPanel::gotoPanelPayTips();
    }
}

void EquipActWindow::onDirectBuyIconClick()
{
    const DseEquipGain& m = reply();
    const engine::Dictionary* items = record_services::table("items");
    auto* itemRow = items ? items->objectAs<engine::Dictionary>(RV_ITOA(m.itemid())) : nullptr;
    if (dict_read::integer(itemRow, "type") != kEquipmentItem) {
        return;
    }
    const engine::Dictionary* equipment = record_services::table("equipment");
    // A piece made up for display from the item and equipment rows, with the item's id as its
    // type. Items of another type have left above, so for them a tap does nothing.
    EquipStructure* piece = EquipStructure::create();
    piece->itemRow = itemRow;
    piece->equipRow = equipment ? equipment->objectAs<engine::Dictionary>(RV_ITOA(m.itemid())) : nullptr;
    piece->equip.set_type(m.itemid());
    // showAct hides this node when the offer is bought or withheld, so its visibility tells
    // whether the piece is on sale. When it is hidden, no description opens.
    if (m_btnNode && m_btnNode->isVisible()) {
        EquipDescWindow* window = EquipDescWindow::create(piece, EQUIPDESC_SHOWTYPE_BUY);
        if (window) {
            window->setBuyData(m.price());
        }
        PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
    }
}

// Called when the opening sequence ends. The callbacks are cleared first because the completion
// callback belongs to the animation manager and not to one sequence, so a later sequence ending
// could open the result again.
void EquipActWindow::openResult()
{
    for (const auto& node : m_boxNodes) {
        if (node && node->getAnimManager()) {
            node->getAnimManager()->clearAnimationCompletedCallback();
        }
    }
    engine::Dictionary* row = boxRow(m_drawReply.index());
    if (!row) {
        return;
    }
    // The draw's own reply, not the controller's latest: the box takes a moment to open, and a state reply in
    // that time would leave the result window with nothing drawn.
    DseEquipGain* stored = &m_drawReply;
    BasePopWindow* window = nullptr;
    // A count of 0 or 1 goes to the single window, anything above to the ten-draw one. Both
    // receive a pointer to m_drawReply, not a copy; setCallback also makes them hold this window,
    // which keeps that reply in existence until they are destroyed.
    if (m_drawReply.count() <= 1) {
        EquipActSingleGet* single = EquipActSingleGet::create(stored, row);
        if (single) {
            single->setCallback(this, &EquipActWindow::resetBoxImg);
        }
        window = single;
    } else {
        EquipActMultiGet* multi = EquipActMultiGet::create(stored, row);
        if (multi) {
            multi->setCallback(this, &EquipActWindow::resetBoxImg);
        }
        window = multi;
    }
    PopupWindowManager::getInstance()->addPopupView(window, false, true, nullptr);
}
