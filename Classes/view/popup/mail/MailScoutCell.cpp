/*
 * Fills one mail summary row from its record: picture, name and coordinates, with an extra line of
 * text for a scouted warning. init stores the record, loads the layout that binds the child nodes,
 * then runs the filling methods, which skip children the layout did not bind. Scout mails are read
 * through their "user" dictionary and resource-help mails through the first record of their list.
 * The same position lookup feeds the shown text and the tap, and touches are claimed only between
 * onEnter and onExit.
 */
#include "view/popup/mail/MailScoutCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailShortageCellInfo.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailTapToTile.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdint>

namespace {

// dynamic_cast turns a null mail, or a mail of another class, into null, so callers may pass any
// record and need only test the result. A list of three records yields the one at index 0; an
// empty list yields null.
MailShortageHelpInfo* firstHelp(const MailDataInfo* mail)
{
    const auto* help = dynamic_cast<const MailShortageHelpCellInfo*>(mail);
    if (!help || !help->collectList || help->collectList->count() == 0) {
        return nullptr;
    }
    return help->collectList->objectAt<MailShortageHelpInfo>(0);
}

// The shift is relative, so repeated calls add up: a node at y 40 raised by 30 stands at 70, and
// after a second call at 100. init raises each node once.
void raise(engine::Node* node, float by)
{
    if (node) {
        node->setPositionY(node->getPositionY() + by);
    }
}

} // namespace

MailScoutCell::MailScoutCell() = default;
MailScoutCell::~MailScoutCell() = default;

// The record is stored before any filling method runs, because they all read m_mail instead of
// taking a parameter. A null mail is accepted: the name, portrait and coordinate steps return
// early and the row still counts as created.
bool MailScoutCell::init(MailDataInfo* mail)
{
    if (!Node::init()) {
        return false;
    }
    m_mail = mail;
    // The load receives this cell as its binder, so the filling calls have to come after it. If no
    // root comes back, the cell keeps its own size and creation goes on.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    addPlayerHeadPic();
    setPlayerName();
    if (mail && mail->type == mail_type::kScouted) {
        RegionalController* texts = RegionalController::shared();
        std::string line;
        // The point type selects the wording: 1, 3 and the pair 10 and 11 have their own text, and
        // any other value, such as 2, takes the default one.
        switch (mail->pointType) {
        case 1:
            line = texts->getLangForKey2("160812", "", langText("160813"));
            break;
        case 3:
            line = texts->getLangForKey2("160812", "", langText("160814"));
            break;
        case 10:
        case 11:
            line = langText("xx玩家侦查了你的要塞");
            break;
        default:
            line = texts->getLangForKey2("160812", "", langText("160815"));
            break;
        }
        if (m_contentText) {
            m_contentText->setString(line);
        }
        setPosPoint();
        // The casts give the three different classes one pointer type, which the braced list
        // needs. Each pointer may be null, hence the test inside the loop.
        for (engine::Node* node :
             {static_cast<engine::Node*>(m_contentText.getObject()), static_cast<engine::Node*>(m_posText.getObject()),
              static_cast<engine::Node*>(m_underlineSpr.getObject())}) {
            if (node) {
                node->setVisible(true);
            }
        }
        // The touch test uses m_pointNode, so it moves by the same amount as the text and its
        // underline. Raising the text alone would leave the area that answers a tap 30 units below
        // it.
        raise(m_pointNode, kWarningRaise);
        raise(m_posText, kWarningRaise);
        raise(m_underlineSpr, kWarningRaise);
    } else {
        setPosPoint();
        if (m_contentText) {
            m_contentText->setVisible(false);
        }
        if (m_posText) {
            m_posText->setVisible(true);
        }
        if (m_underlineSpr) {
            m_underlineSpr->setVisible(true);
        }
    }
    return true;
}

// Each string has to match a member name used in the layout; it is the link between a node there
// and the field here.
void MailScoutCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_posText", m_posText);
    bind.member("m_contentText", m_contentText);
    bind.member("m_underlineSpr", m_underlineSpr);
    bind.member("m_pointNode", m_pointNode);
    bind.member("m_headNode", m_headNode);
}

// Only a scouted warning reads detectedInfo; every other type reads detectInfo. The pointer still
// belongs to the record, so it should not be kept longer than the mail.
engine::Dictionary* MailScoutCell::userOf() const
{
    if (!m_mail) {
        return nullptr;
    }
    engine::Dictionary* content =
        m_mail->type == mail_type::kScouted ? m_mail->detectedInfo.getObject() : m_mail->detectInfo.getObject();
    return content ? content->objectAs<engine::Dictionary>("user") : nullptr;
}

void MailScoutCell::addPlayerHeadPic()
{
    if (!m_mail || !m_picNode) {
        return;
    }
    std::string name;
    int version = 0;
    std::string uid;
    // A scout mail without user data gets no portrait at all. Other types go on with an empty name
    // when they have no help record, and so end with the default picture.
    if (m_mail->type == mail_type::kScouted || m_mail->type == mail_type::kScout) {
        engine::Dictionary* user = userOf();
        if (!user) {
            return;
        }
        name = dict_read::text(user, "pic");
        // The version stays 0 when the key is absent, and that value then goes into the
        // isUseSystemPic test below.
        if (dict_read::has(user, "picVer")) {
            version = dict_read::integer(user, "picVer");
        }
        uid = dict_read::text(user, "uid");
    } else if (const MailShortageHelpInfo* help = firstHelp(m_mail)) {
        name = help->pic;
    }
    engine::Sprite* portrait = RVReloadRes::create_sprite(name.empty() ? "portrait044.png" : name + ".png");
    const float width = portrait->getContentSize().width;
    // Only wide pictures shrink: a width of 246 gives 123 / 246 = 0.5, while a width of 100 gives
    // 1.23, which is capped at 1. The test keeps a zero width out of the division.
    if (width > 0) {
        portrait->setScale(std::min(1.0F, kPortraitWidth / width));
    }
    portrait->setPosition({0, 0});
    m_picNode->addChild(portrait);
    // The bundled portrait is already in the node at this point, so the row has a picture even if
    // the uploaded one cannot be created.
    if (RVUsualMeths::isUseSystemPic(version)) {
        if (RVUserHImgNode* uploaded = RVUserHImgNode::create()) {
            std::string address = RVUsualMeths::getSystemPicURL(uid, version);
            uploaded->initPciHImgUrl2(m_picNode, address, 1.0F, kPortraitWidth, true, {0, 0});
        }
    }
}

void MailScoutCell::setPlayerName()
{
    if (!m_mail || !m_nameLabel) {
        return;
    }
    // Missing data is treated differently by type: a scout mail without a user keeps the text the
    // label had, while a help mail without a record clears it.
    switch (m_mail->type) {
    case mail_type::kScouted:
    case mail_type::kScout:
        if (engine::Dictionary* user = userOf()) {
            m_nameLabel->setString(MailContentWindow::getsPlayerNameFromDetectedDict(user));
        }
        break;
    case mail_type::kResourceHelpGroup: {
        const MailShortageHelpInfo* help = firstHelp(m_mail);
        m_nameLabel->setString(help ? help->fromName : std::string());
        break;
    }
    default:
        break;
    }
}

// The output is written only when the result is true. The coordinates and the tap both rely on
// this method, so a tap leads to the tile whose coordinates are shown.
bool MailScoutCell::positionIndex(int& index) const
{
    if (!m_mail) {
        return false;
    }
    if (m_mail->type == mail_type::kResourceHelpGroup) {
        const MailShortageHelpInfo* help = firstHelp(m_mail);
        if (!help) {
            return false;
        }
        index = help->pointId;
        return true;
    }
    engine::Dictionary* user = userOf();
    // Testing for the key first keeps an absent position from being read as a number and shown as
    // a real tile.
    if (!user || !dict_read::has(user, "pointId")) {
        return false;
    }
    index = dict_read::integer(user, "pointId");
    return true;
}

void MailScoutCell::setPosPoint()
{
    int index = 0;
    if (!m_posText || !positionIndex(index)) {
        return;
    }
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(index));
    m_posText->setString(RegionalController::shared()->getLangForKey2("160902", RV_ITOA(static_cast<int>(tile.x)),
                                                                      RV_ITOA(static_cast<int>(tile.y))));
    // The measured width is multiplied by the label's horizontal scale: 200 units at a scale of
    // 0.6 give 120. The underline and the touch area both take this width and keep their own
    // heights, so this must follow setString.
    const float width = m_posText->getContentSize().width * m_posText->getOriginScaleX();
    if (m_underlineSpr) {
        m_underlineSpr->setPreferredSize({width, m_underlineSpr->getContentSize().height});
    }
    if (m_pointNode) {
        m_pointNode->setContentSize({width, m_pointNode->getContentSize().height});
    }
}

bool MailScoutCell::isTappable() const
{
    const int type = m_mail ? m_mail->type : -1;
    return type == mail_type::kScout || type == mail_type::kScouted || type == mail_type::kResourceHelpGroup;
}

void MailScoutCell::onEnter()
{
    Node::onEnter();
    setTouchDelegateByMailType();
}

void MailScoutCell::onExit()
{
    // The flag ensures that a claim is given back exactly once, and that a row which never claimed
    // touches releases nothing.
    if (m_touchRegistered) {
        mail_tap::release(this);
        m_touchRegistered = false;
    }
    Node::onExit();
}

void MailScoutCell::setTouchDelegateByMailType()
{
    // The flag also stops a second call from registering the same row twice.
    if (!m_touchRegistered && isTappable()) {
        mail_tap::claim(this);
        m_touchRegistered = true;
    }
}

bool MailScoutCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    m_touchStart = touch->getLocation();
    // Only coordinates the player can see take the tap: inside the node alone, a summary scrolled out of the report
    // list would still switch the map.
    return isTappable() && m_pointNode && mail_tap::isTouchOnShownNode(m_pointNode, touch);
}

void MailScoutCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The coordinates are looked up again from the record here, and a touch that travelled too far
    // vertically or a record without a position does nothing.
    int index = 0;
    if (mail_tap::isTap(m_touchStart, touch->getLocation()) && positionIndex(index)) {
        mail_tap::goToTile(index);
    }
}
