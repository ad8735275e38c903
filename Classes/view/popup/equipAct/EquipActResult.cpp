// The two result windows of an equipment draw.
#include "view/popup/equipAct/EquipActResult.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"
#include "controller/city/EquipController.h"
#include "controller/main/SoundNewManager.h"
#include "model/DictRead.h"
#include "model/RecordServices.h"
#include "net/NetManager.h"
#include "view/popup/equip/EquipShow.h"

#include "DceEquipGain.pb.h"
#include "DseEquipGain.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <fmt/format.h>

namespace {

constexpr int kTenDraws = 10;
// The two values below are compared with table data: this one with the "type" of an items row, the
// next with the "costType" of the draw's row. They have to change together with those tables.
constexpr int kEquipmentItem = 7;
constexpr int kSilver = 3;
constexpr float kScaleInSeconds = 0.4F;
constexpr float kTipSeconds = 7.0F;
constexpr int kTipForever = 2147483647;
const engine::Color3B kShortColour(255, 0, 0);

// Gives null both for a table that is not there and for an id without a row. Rows are keyed by the
// id as text, hence the conversion.
const engine::Dictionary* rowOf(std::string_view table, int id)
{
    const engine::Dictionary* rows = record_services::table(table);
    return rows ? rows->objectAs<engine::Dictionary>(RV_ITOA(id)) : nullptr;
}

/// The first item of reward `k` of the reply, or 0 when there is none.
int rewardItem(const DseEquipGain* reply, int k)
{
    // The index is checked against the size before the reward is read, because protobuf does not
    // allow an index past the end. With three rewards, k = 3 gives 0. Callers take 0 as "no item"
    // and skip the table lookup.
    if (!reply || k >= reply->rewardlist_size() || reply->rewardlist(k).item_size() == 0) {
        return 0;
    }
    return reply->rewardlist(k).item(0).id();
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

// The node starts at scale 0, and the back easing carries it slightly past full size before it
// settles at 1 after 0.4 seconds.
void scaleIn(engine::Node* node)
{
    if (node) {
        node->setScale(0);
        node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kScaleInSeconds, 1.0F)));
    }
}

/// A glow of orange or gold, looping in its own node; none for other qualities.
RvAnimNode* glowFor(int quality)
{
    const char* layout =
        quality == 4 ? "EquipAct_ChengseFllowline" : (quality == 5 ? "EquipAct_JinseFllowline" : nullptr);
    if (!layout) {
        return nullptr;
    }
    // The node comes back without a parent, so the caller has to attach it. Its loop has already
    // been started here.
    RvAnimNode* node = RvAnimNode::create();
    loadLayoutFile(layout, node, node);
    if (node->getAnimManager()) {
        node->getAnimManager()->runAnimationsForSequenceNamed("loop");
    }
    return node;
}

/// Asks for a draw from the box, `count` at once.
void sendDraw(int box, int count)
{
    // Nothing is checked here. Both callers make sure that the price can be paid before they send.
    DceEquipGain request;
    request.set_type(EquipGainOp::Draw);
    request.set_count(count);
    request.set_index(box);
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipGain>, request, true);
}

// The tip is placed by half the screen size within the parent. Both windows set their content size
// to the screen, so this is their middle.
void showShort(engine::Node* parent)
{
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    RVUsualMeths::flyTipsOnParent(langText("290003"), parent, engine::Vec2(screen.width / 2, screen.height / 2),
                                  kShortColour);
}

} // namespace

// The handler is taken out of the member before it is called, so it runs at most once: a second
// call, even one made from inside the handler, finds the member empty. The explicit null is needed
// because a moved-from std::function has no defined content. The target is let go only after the
// handler has returned.
void EquipActCallback::runCallback()
{
    if (m_target && m_handler) {
        const auto handler = std::move(m_handler);
        m_handler = nullptr;
        handler();
    }
    m_target = nullptr;
}

// --- one draw ----------------------------------------------------------------------------------------------------

EquipActSingleGet::EquipActSingleGet() = default;

// The callback hangs on destruction, so it comes whichever way the window was closed. It runs in
// the destructor's body, while the members still exist.
EquipActSingleGet::~EquipActSingleGet()
{
    runCallback();
}

// Loads the layout, arranges the buttons by cost type and box id, then fills in the first reward
// of the reply. The row and the reply are kept because drawAgain reads the price, the daily limit
// and the box from them later. The labels, buttons and nodes can be used only after
// loadLayoutFile.
bool EquipActSingleGet::init(DseEquipGain* reply, engine::Dictionary* row)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(200);
    m_row = row;
    m_reply = reply;
    loadLayoutFile(kLayout, this, this);
    const int costType = dict_read::integer(row, "costType");
    const std::string costIcon = RVUsualMeths::getImgPathByCostType(costType);
    // A draw paid in silver offers no second single draw here, so its button, icon and price go
    // and the sure button moves to x = -80. The box branches further down may move it again: for
    // box 2 the 80 added there brings it to 0.
    if (costType == kSilver) {
        setShown(m_buyOne, false);
        setShown(m_resIcon1, false);
        setShown(m_price1, false);
        if (m_sureButton) {
            m_sureButton->setPositionX(-80);
        }
    }
    // Each holder gets a sprite of its own, since a node can have only one parent.
    for (engine::Node* holder : {m_resIcon1.getObject(), m_resIcon2.getObject()}) {
        if (holder) {
            if (engine::Sprite* icon = RVReloadRes::create_sprite(costIcon)) {
                holder->addChild(icon);
            }
        }
    }
    // Both delays are longer than the 0.4 seconds of the scale-in, so the particles appear once
    // the window has reached its full size.
    scheduleOnce(&EquipActSingleGet::showPartical1, 0.6F);
    scheduleOnce(&EquipActSingleGet::showPartical2, 0.8F);
    RVUsualMeths::setButtonLabelStr(m_sureButton, langText("E100015"));
    RVUsualMeths::setButtonLabelStr(m_buyOne, langText("290005"));
    RVUsualMeths::setButtonLabelStr(m_buyTen, langText("290006"));
    if (m_price1) {
        m_price1->setString(dict_read::text(row, "costNum"));
    }
    if (m_price2) {
        // The table holds the price of one draw: a costNum of 30 shows as 300.
        m_price2->setString(RV_ITOA(kTenDraws * dict_read::integer(row, "costNum")));
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    const int box = dict_read::integer(row, "id");
    // Box 1 offers no further draw at all, so both buy groups are hidden and the sure button takes
    // the place of the single-draw button.
    if (box == 1) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(m_resIcon2.getObject()), static_cast<engine::Node*>(m_price2.getObject()),
              static_cast<engine::Node*>(m_buyTen.getObject()), static_cast<engine::Node*>(m_resIcon1.getObject()),
              static_cast<engine::Node*>(m_price1.getObject()), static_cast<engine::Node*>(m_buyOne.getObject())}) {
            setShown(node, false);
        }
        if (m_sureButton && m_buyOne) {
            m_sureButton->setPositionX(m_buyOne->getPositionX());
        }
    } else if (box < 3) {
        // Box ids below 3 other than 1 offer a single draw but not ten. The single-draw group
        // moves right by 100 and the sure button by 80 to use the room that is left. From box 3 on
        // the layout's own positions stay.
        setShown(m_resIcon2, false);
        setShown(m_price2, false);
        setShown(m_buyTen, false);
        for (engine::Node* node :
             {static_cast<engine::Node*>(m_price1.getObject()), static_cast<engine::Node*>(m_buyOne.getObject()),
              static_cast<engine::Node*>(m_resIcon1.getObject())}) {
            if (node) {
                node->setPositionX(node->getPositionX() + 100);
            }
        }
        if (m_sureButton) {
            m_sureButton->setPositionX(m_sureButton->getPositionX() + 80);
        }
    }
    if (m_mainNode) {
        m_mainNode->setPosition(engine::Vec2(screen.width * 0.5F, screen.height * 0.5F));
    }

    const int id = rewardItem(reply, 0);
    const engine::Dictionary* item = id != 0 ? rowOf("items", id) : nullptr;
    // An item that cannot be found still opens the window, with a substitute name and the sure
    // button working. Returning here skips the cheer sound and the scale-in, so the window stands
    // at full size at once.
    if (!item) {
        if (m_equipName) {
            m_equipName->setString(std::string(kUnknownItem));
        }
        return true;
    }
    if (m_equipName) {
        m_equipName->setString(langText(dict_read::text(item, "name")));
    }
    if (dict_read::integer(item, "type") == kEquipmentItem) {
        // An equipment piece has the same id in both tables: the items row gives its name and
        // type, the equipment row its quality, icon and bonuses.
        const engine::Dictionary* equip = rowOf("equipment", id);
        const int quality = dict_read::integer(equip, "quality");
        engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(dict_read::text(equip, "id")));
        if (m_iconNode) {
            // The holder is emptied first, then frame, icon and glow are added in this order, so
            // that the frame lies under the icon. The glow comes only for qualities 4 and 5.
            m_iconNode->removeAllChildren();
            if (engine::Sprite* frame = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(quality))) {
                frame->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
                frame->setScale(0.7F);
                m_iconNode->addChild(frame);
            }
            if (icon) {
                m_iconNode->addChild(icon);
            }
            if (RvAnimNode* glow = glowFor(quality)) {
                m_iconNode->addChild(glow);
            }
        }
        if (SelfParticle* shine =
                ParticleManager::createParticle(fmt::format("equip_Shine_{}", RVUsualMeths::getEffNameByColor(quality)),
                                                engine::Vec2(0, 0), 0, nullptr)) {
            shine->setScale(1.8F);
            if (m_effNode) {
                m_effNode->addChild(shine);
            }
        }
        // A drawn piece is shown at level 1.
        const std::string first = dict_read::text(equip, "att1_des");
        // A bonus line is filled only when the description key names a bonus; otherwise both
        // labels are emptied, so no text from the layout shows. The table value is scaled by 0.01
        // before it is formatted: 250 is passed on as 2.5.
        if (equip_show::namesBonus(first)) {
            m_attrName1->setString(langText(first));
            m_attrNum1->setString(equip_show::percentText(dict_read::number(equip, "baseAtt1Val") * 0.01));
        } else {
            m_attrName1->setString("");
            m_attrNum1->setString("");
        }
        const std::string second = dict_read::text(equip, "att2_des");
        if (equip_show::namesBonus(second)) {
            m_attrName2->setString(langText(second));
            m_attrNum2->setString(equip_show::percentText(dict_read::number(equip, "baseAtt2Val") * 0.01));
            // A second bonus with a grade of 1 or more gets a marker sprite, and its name starts
            // kMarkerRoom further right to leave space for it. Below 1 there is no marker and the
            // name lines up with the first one.
            const int grade = dict_read::integer(equip, "att2_lv");
            if (grade < 1) {
                m_attrName2->setPositionX(m_attrName1->getPositionX());
            } else {
                m_marker = RVReloadRes::create_sprite(EquipController::getSpecialSprName(grade));
                if (m_marker && m_specialNode) {
                    m_specialNode->addChild(m_marker);
                }
                m_attrName2->setPositionX(m_attrName1->getPositionX() + equip_show::kMarkerRoom);
            }
        } else {
            m_attrName2->setString("");
            m_attrNum2->setString("");
            // Without a second bonus the first line moves down by 20 into the free space. The
            // shift is relative to the layout's position, so it must be applied only once per
            // window.
            m_attrName1->setPositionY(m_attrName1->getPositionY() - 20);
            m_attrNum1->setPositionY(m_attrNum1->getPositionY() - 20);
        }
    } else {
        if (m_iconNode) {
            m_iconNode->removeAllChildren();
            if (engine::Sprite* icon =
                    RVReloadRes::create_sprite(fmt::format("{}.png", dict_read::text(item, "icon")))) {
                m_iconNode->addChild(icon);
            }
        }
        if (m_attrName1) {
            // Anything that is not equipment has no bonuses, so the first bonus label carries its
            // description instead, moved 100 right and 20 down.
            m_attrName1->setString(langText(dict_read::text(item, "lang_des")));
            m_attrName1->setPosition(m_attrName1->getPosition() + engine::Vec2(100, -20));
        }
    }
    SoundNewManager::sharedSound()->playEffects("ui_opencheer");
    scaleIn(m_mainNode);
    return true;
}

// The strings are the names used in the layout and must match it exactly. They can differ from the
// C++ members: "m_attrName_1" fills m_attrName1.
void EquipActSingleGet::bindLayout(LayoutBindings& bind)
{
    bind.member("m_sureButton", m_sureButton);
    bind.member("m_buyOne", m_buyOne);
    bind.member("m_buyTen", m_buyTen);
    bind.member("m_resIcon1", m_resIcon1);
    bind.member("m_resIcon2", m_resIcon2);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_effNode", m_effNode);
    bind.member("m_specialNode", m_specialNode);
    bind.member("m_price1", m_price1);
    bind.member("m_price2", m_price2);
    bind.member("m_equipName", m_equipName);
    bind.member("m_attrName_1", m_attrName1);
    bind.member("m_attrNum_1", m_attrNum1);
    bind.member("m_attrName_2", m_attrName2);
    bind.member("m_attrNum_2", m_attrNum2);
    bind.handler("onSureClick", this, &EquipActSingleGet::onSureClick);
    bind.handler("onBuyOneClick", this, &EquipActSingleGet::onBuyOneClick);
    bind.handler("onBuyTenClick", this, &EquipActSingleGet::onBuyTenClick);
}

void EquipActSingleGet::showPartical1(float /*elapsed*/)
{
    if (SelfParticle* particle = ParticleManager::createParticle("equip_LiziDa", engine::Vec2(0, 0), 0, nullptr)) {
        if (m_effNode) {
            m_effNode->addChild(particle);
        }
    }
}

// Adds to the icon node, which init empties. The timer fires after init is done, so the particle
// is not removed with the old children.
void EquipActSingleGet::showPartical2(float /*elapsed*/)
{
    if (SelfParticle* particle = ParticleManager::createParticle("equip_LiziXiao", engine::Vec2(0, 0), 0, nullptr)) {
        if (m_iconNode) {
            m_iconNode->addChild(particle);
        }
    }
}

void EquipActSingleGet::onSureClick()
{
    dealRemoveSelf();
}

// Checks the daily limit first and the player's resources second, and sends only when both allow
// it. Either refusal shows a tip and leaves the window open.
void EquipActSingleGet::drawAgain(int count)
{
    const int row = dict_read::integer(m_row, "id");
    const int cap = dict_read::integer(m_row, "maxTime");
    // Box ids count from 1 and the reply's counters from 0, so box 3 reads todaycnt(2). Without a
    // reply, or with an id outside the list, the count is taken as 0. A maxTime of 0 or less means
    // no limit.
    const int today = m_reply && row >= 1 && row - 1 < m_reply->todaycnt_size() ? m_reply->todaycnt(row - 1) : 0;
    if (cap > 0 && today >= cap) {
        RVUsualMeths::flyTip("", "", langText("290012"), kTipSeconds, 0.0F, false, kTipForever);
        return;
    }
    // The cast comes before the multiplication, so the product is worked out in 64 bits: a costNum
    // of 300000000 times 10 is 3000000000, more than a 32-bit int holds.
    const int64_t price = static_cast<int64_t>(dict_read::integer(m_row, "costNum")) * count;
    if (RVUsualMeths::getResIsEnoughByType(dict_read::integer(m_row, "costType"), price)) {
        // The draw goes to the box that the reply names; the draw window hands over the draw's own reply, which no
        // later reply replaces.
        sendDraw(m_reply ? m_reply->index() : row, count);
        dealRemoveSelf();
        return;
    }
    showShort(this);
}

// --- ten draws ---------------------------------------------------------------------------------------------------

EquipActMultiGet::EquipActMultiGet() = default;

EquipActMultiGet::~EquipActMultiGet()
{
    runCallback();
}

// Lays the rewards out slot by slot. Everything is created here at once, and delays that grow with
// the slot number make the pieces appear one after another.
bool EquipActMultiGet::init(DseEquipGain* reply, engine::Dictionary* row)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    setColorShowLayerOpacity(210);
    m_row = row;
    m_reply = reply;
    loadLayoutFile(kLayout, this, this);
    if (m_resIcon) {
        if (engine::Sprite* icon =
                RVReloadRes::create_sprite(RVUsualMeths::getImgPathByCostType(dict_read::integer(row, "costType")))) {
            m_resIcon->addChild(icon);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_sureButton, langText("E100015"));
    RVUsualMeths::setButtonLabelStr(m_buyTen, langText("290006"));
    if (m_price) {
        m_price->setString(RV_ITOA(kTenDraws * dict_read::integer(row, "costNum")));
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        m_mainNode->setPosition(engine::Vec2(screen.width * 0.5F, screen.height * 0.5F));
    }
    // The count is limited to the number of slots, so a longer reply cannot run past the node
    // arrays. Without a reply the loop does not run and the window opens with the slots as the
    // layout has them.
    const int rewards = reply ? std::min(reply->rewardlist_size(), kSlots) : 0;
    for (int k = 0; k < rewards; ++k) {
        const int id = rewardItem(reply, k);
        const engine::Dictionary* item = id != 0 ? rowOf("items", id) : nullptr;
        engine::Node* slot = m_iconNodes[k];
        // A reward that cannot be shown leaves its slot untouched, as the slot is emptied only
        // below. The later slots keep their own delays, so a pause remains in its place.
        if (!item || !slot) {
            continue;
        }
        slot->removeAllChildren();
        // Pictures and effects get separate holders, pictures first, so that the effects are drawn
        // above them. runAnimation later puts the glow into the effects holder.
        engine::Node* pictures = engine::Node::create();
        engine::Node* effects = engine::Node::create();
        slot->addChild(pictures);
        slot->addChild(effects);
        // Quality stays 0 for anything but equipment, which then gets neither a frame nor a glow.
        int quality = 0;
        engine::Sprite* icon = nullptr;
        engine::Sprite* frame = nullptr;
        if (dict_read::integer(item, "type") == kEquipmentItem) {
            const engine::Dictionary* equip = rowOf("equipment", id);
            icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(dict_read::text(equip, "id")));
            quality = dict_read::integer(equip, "quality");
            frame = RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(quality));
            if (frame) {
                frame->setScale(0.82F);
                frame->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
                pictures->addChild(frame);
            }
        } else {
            icon = RVReloadRes::create_sprite(fmt::format("{}.png", dict_read::text(item, "icon")));
        }
        if (icon) {
            pictures->addChild(icon);
        }
        // Slots start 0.15 seconds apart, and the pictures follow their effect by another 0.15.
        // For k = 2 the effect starts at 0.3 seconds, and border, icon and frame fade in from 0.45
        // to 0.75.
        const float wait = 0.15F * static_cast<float>(k);
        for (engine::Node* shown : {static_cast<engine::Node*>(m_borders[k].getObject()),
                                    static_cast<engine::Node*>(icon), static_cast<engine::Node*>(frame)}) {
            if (shown) {
                shown->setOpacity(0);
                shown->runAction(
                    engine::Sequence::create(engine::DelayTime::create(wait + 0.15F), engine::FadeIn::create(0.3F)));
            }
        }
        RvAnimNode* effect = RvAnimNode::create();
        loadLayoutFile("EquipAct_ShilianFllowline", effect, effect);
        // The tag carries the quality to runAnimation, which has only the node to go by. The
        // effect stays hidden until its delay is over, so that its first frame does not show
        // early.
        effect->setTag(quality);
        effect->setVisible(false);
        // The action runs on the effect itself, so the node given to the callback and the captured
        // one are the same.
        effect->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::CallFuncN::create([this, effect](engine::Node* node) { runAnimation(node, effect); })));
        effects->addChild(effect);
    }
    scaleIn(m_mainNode);
    return true;
}

void EquipActMultiGet::bindLayout(LayoutBindings& bind)
{
    bind.member("m_exEffNode", m_exEffNode);
    bind.member("m_resIcon", m_resIcon);
    bind.member("m_mainNode", m_mainNode);
    // The layout numbers its nodes from 1 and the arrays count from 0: "m_iconNode1" fills
    // m_iconNodes[0].
    for (int k = 0; k < kSlots; ++k) {
        bind.member(fmt::format("m_iconNode{}", k + 1), m_iconNodes[k]);
        bind.member(fmt::format("m_border{}", k + 1), m_borders[k]);
    }
    bind.member("m_sureButton", m_sureButton);
    bind.member("m_buyTen", m_buyTen);
    bind.member("m_price", m_price);
    bind.handler("onBuyTenClick", this, &EquipActMultiGet::onBuyTenClick);
    bind.handler("onSureClick", this, &EquipActMultiGet::onSureClick);
}

// Called once for each filled slot when its delay is over. It plays the opening effect and its
// sound, and starts the lasting glow if the quality has one.
void EquipActMultiGet::runAnimation(engine::Node* /*node*/, engine::Node* effectNode)
{
    auto* effect = dynamic_cast<RvAnimNode*>(effectNode);
    if (!effect) {
        return;
    }
    effect->setVisible(true);
    // Parent and tag are read before the animation starts, because the effect is set to delete
    // itself when it completes. The glow goes to the parent rather than to the effect, so it stays
    // after the effect is gone.
    engine::Node* holder = effect->getParent();
    const int quality = effect->getTag();
    if (effect->getAnimManager()) {
        effect->autoDeleteAfterComplete();
        effect->getAnimManager()->runAnimationsForSequenceNamed("play");
    }
    SoundNewManager::sharedSound()->playEffects("ui_openshilian");
    if (RvAnimNode* glow = glowFor(quality); glow && holder) {
        holder->addChild(glow);
    }
}

void EquipActMultiGet::onSureClick()
{
    dealRemoveSelf();
}

// Needs ten times the row's costNum, so 500 a draw takes 5000. If that is at hand the request goes
// out and the window closes; the return then keeps the shortage tip from showing. Otherwise the
// window stays open under the tip.
void EquipActMultiGet::onBuyTenClick()
{
    const int64_t price = static_cast<int64_t>(dict_read::integer(m_row, "costNum")) * kTenDraws;
    if (RVUsualMeths::getResIsEnoughByType(dict_read::integer(m_row, "costType"), price)) {
        // The draw goes to the box that the reply names, as from the single draw.
        sendDraw(m_reply ? m_reply->index() : dict_read::integer(m_row, "id"), kTenDraws);
        dealRemoveSelf();
        return;
    }
    showShort(this);
}
