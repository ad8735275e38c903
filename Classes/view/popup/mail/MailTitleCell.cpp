/*
 * Fills the header of an opened mail and runs its buttons. init loads the layout, initContent
 * picks title, picture and coordinates by mail type, and refresh then settles which buttons may be
 * seen. Saving and sharing write their results straight into the mail record, which the cell
 * shares with the rest of the mail system. While on screen, the cell listens for list and reward
 * notices and, for some types, claims touches so that a tap on the coordinates opens the world
 * map.
 */
#include "view/popup/mail/MailTitleCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/mail/MailContentWindow.h"
#include "view/popup/mail/MailTapToTile.h"

#include "DceChat.pb.h"
#include "MessageTable.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* kHintIcon = "quest_icon_1.png";
constexpr int kSystemPortrait = 4;
constexpr int kAllianceChannel = 2;
constexpr int kReportLine = 4;
constexpr int kScoutLine = 5;

// Null is accepted because a layout need not bind every member; callers can therefore switch nodes
// without testing them first.
void show(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

void hint(const std::string& icon, const std::string& text)
{
    RVUsualMeths::flyTip(icon, "", text, 7, 0, false, INT_MAX);
}

// An empty name falls back to the default portrait, and any other gains the extension: "abc"
// becomes "abc.png".
std::string portraitFrame(const std::string& name)
{
    return name.empty() ? "portrait044.png" : name + ".png";
}

} // namespace

MailTitleCell::MailTitleCell() = default;
MailTitleCell::~MailTitleCell() = default;

// The order matters: the record is stored first because the later steps read it, the layout is
// loaded before anything is written to its labels, and refresh comes last. A null mail still gives
// a valid cell, with no content and no time.
bool MailTitleCell::init(MailDataInfo* mail)
{
    if (!Node::init()) {
        return false;
    }
    m_mail = mail;
    // The sheet is loaded before pictures are created, and the cleanup function releases it under
    // the same index. The two calls must stay paired.
    RVReloadRes::do_resource_by_world_index(kWorldSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_world_index(kWorldSheet, false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    initContent();
    if (m_timeText && m_mail) {
        m_timeText->setString(RVUsualMeths::timeStampToDate(m_mail->createTime));
    }
    // Some mail types show or hide the share button in initContent. Running refresh afterwards
    // lets its rules on chat and alliance override that choice; in the reverse order a scout
    // report could show the button to a player without an alliance.
    refresh();
    return true;
}

// The names must match those in the layout: the first group ties nodes to fields, the second ties
// button events to methods of this cell.
void MailTitleCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_contentText", m_contentText);
    bind.member("m_nameText", m_nameText);
    bind.member("m_monsterHpText", m_monsterHpText);
    bind.member("m_headNode", m_headNode);
    bind.member("m_pointNode", m_pointNode);
    bind.member("m_underlineSpr", m_underlineSpr);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_shareBtn", m_shareBtn);
    bind.handler("onAddSaveClick", this, &MailTitleCell::onAddSaveClick);
    bind.handler("onDeleteClick", this, &MailTitleCell::onDeleteClick);
    bind.handler("onShareClick", this, &MailTitleCell::onShareClick);
}

// --- content -----------------------------------------------------------------------------------------------------

void MailTitleCell::addPicture(const std::string& name)
{
    if (!m_headNode) {
        return;
    }
    engine::Sprite* picture = RVReloadRes::create_sprite(name);
    const float width = picture->getContentSize().width;
    picture->setPosition({0, 0});
    // Pictures only ever shrink. One twice as wide as kPictureWidth gets a scale of 0.5, a
    // narrower one stays at 1, and a zero width skips the division.
    if (width > 0) {
        picture->setScale(std::min(1.0F, kPictureWidth / width));
    }
    m_headNode->addChild(picture);
}

// Writes the tile's coordinates into m_contentText and fits the touch area and the underline to
// them. It does not make hidden nodes visible.
void MailTitleCell::showPosition(int positionIndex)
{
    const engine::Vec2 tile = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(positionIndex));
    if (!m_contentText) {
        return;
    }
    m_contentText->setString(RegionalController::shared()->getLangForKey2("160902", RV_ITOA(static_cast<int>(tile.x)),
                                                                          RV_ITOA(static_cast<int>(tile.y))));
    // The width is read after setString because it depends on the new text. Both nodes take the
    // scaled text width but keep their heights, so the touch area covers the coordinates whatever
    // their number of digits.
    const float width = m_contentText->getContentSize().width * m_contentText->getOriginScaleX();
    if (m_pointNode) {
        m_pointNode->setContentSize({width, m_pointNode->getContentSize().height});
    }
    if (m_underlineSpr) {
        m_underlineSpr->setPreferredSize({width, m_underlineSpr->getContentSize().height});
    }
}

// Each type decides for itself whether it has coordinates and whether it may be shared. Types
// without a case leave the header as the layout made it.
void MailTitleCell::initContent()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    auto setTitle = [this](const std::string& text) {
        if (m_titleText) {
            m_titleText->setString(text);
        }
    };
    // Only the text and its underline are hidden; m_pointNode keeps its state.
    auto hidePosition = [this] {
        show(m_contentText, false);
        show(m_underlineSpr, false);
    };
    switch (mail->type) {
    case mail_type::kSystem:
    case mail_type::kSystemNote:
        systemContent();
        break;
    case mail_type::kMonsterGroup:
        monsterContent();
        break;
    case mail_type::kOccupation:
        // A camp report whose dictionary has not come builds no header content.
        if (mail->occupyUser) {
            addPicture("mail_icon9.png");
            setTitle(langText(dict_read::flag(mail->occupyUser, "result") ? "160701" : "160703"));
            showPosition(mail->occupyPointId);
            show(m_shareBtn, false);
        }
        break;
    case mail_type::kGatheringGroup:
        addPicture("mail_icon5.png");
        setTitle(langText("160600"));
        hidePosition();
        show(m_shareBtn, false);
        break;
    case mail_type::kBattle:
        // battleContent does not touch the coordinates, so they are hidden here, in contrast to
        // the system and scout methods, which do it themselves.
        battleContent();
        hidePosition();
        break;
    case mail_type::kScout:
        scoutContent();
        break;
    case mail_type::kScouted:
        addPicture("mail_icon8.png");
        // The title is the record's own text and goes to the label without a language lookup.
        setTitle(mail->contents);
        hidePosition();
        show(m_shareBtn, false);
        break;
    case mail_type::kResourceHelpGroup: {
        addPicture("mail_icon5.png");
        std::string sender;
        // The mail may be of another class or carry an empty list. In those cases the sender stays
        // empty and the title is still built.
        if (const auto* help = dynamic_cast<const MailShortageHelpCellInfo*>(mail);
            help && help->collectList && help->collectList->count() > 0) {
            if (const auto* first = help->collectList->objectAt<MailShortageHelpInfo>(0)) {
                sender = first->fromName;
            }
        }
        setTitle(RegionalController::shared()->getLangForKey1("161001", sender));
        hidePosition();
        show(m_shareBtn, false);
        break;
    }
    default:
        break;
    }
}

// System mails use one fixed portrait and have neither coordinates nor a share button. Their title
// and sender come from sysDict.
void MailTitleCell::systemContent()
{
    MailDataInfo* mail = m_mail;
    const std::string portrait = RVUsualMeths::getPicByIndex(kSystemPortrait, false);
    addPicture(portraitFrame(portrait));
    engine::Dictionary* sys = mail->sysDict;
    RegionalController* texts = RegionalController::shared();
    std::string title;
    // A system note carries its title as finished text, while a system mail carries a language key
    // whose use depends on the subtype.
    if (mail->type == mail_type::kSystemNote) {
        title = dict_read::text(sys, "title");
    } else {
        const std::string titleKey = dict_read::text(sys, "titleId");
        switch (dict_read::integer(sys, "subtype")) {
        case 2:
            // Two lookups are nested here: titleName is itself a key, and its text is inserted
            // into the text of titleKey.
            title = texts->getLangForKey1(titleKey, texts->getLangForKey(dict_read::text(sys, "titleName")));
            break;
        case 3: {
            // A title written in the record wins over the key, which is used only when gmtitle is
            // empty.
            const std::string gm = dict_read::text(sys, "gmtitle");
            title = gm.empty() ? texts->getLangForKey(titleKey) : gm;
            break;
        }
        default:
            title = texts->getLangForKey(titleKey);
            break;
        }
    }
    if (m_titleText) {
        m_titleText->setString(title);
    }
    if (m_nameText) {
        // The sender is stored as a language key as well, so it is looked up before it is shown.
        m_nameText->setString(texts->getLangForKey(dict_read::text(sys, "sendid")));
        m_nameText->setVisible(true);
    }
    show(m_contentText, false);
    show(m_underlineSpr, false);
    show(m_shareBtn, false);
}

void MailTitleCell::monsterContent()
{
    // Only the first report of the group supplies the header. Without one the method leaves the
    // title, picture and coordinates untouched.
    const MailFreakInfo* first = MailFreakCellList::firstReport(m_mail);
    if (!first) {
        return;
    }
    const int kind = first->result;
    // Results 1, 2, 3 and 5 describe the monster itself: name, level, picture and remaining
    // health. Any other result, such as 4, gets a fixed title and icon and leaves the health label
    // alone. Both branches show the coordinates.
    if (kind == 1 || kind == 2 || kind == 3 || kind == 5) {
        showPosition(first->xy);
        if (m_titleText) {
            // The parts are joined with a fixed separator, so a monster of level 12 reads as its
            // name followed by " Lv.12".
            m_titleText->setString(RVUsualMeths::getNameByPropId(first->monsterId) + " Lv." +
                                   RVUsualMeths::getPropValueByPropName(first->monsterId, "level"));
        }
        addPicture(RVUsualMeths::getPropValueByPropName(first->monsterId, "picture") + ".png");
        if (m_monsterHpText) {
            m_monsterHpText->setString(RegionalController::shared()->getLangForKey2(
                "210001", std::to_string(first->monsterLeft), std::to_string(first->monsterMax)));
            m_monsterHpText->setVisible(true);
        }
    } else {
        addPicture("mail_icon18.png");
        showPosition(first->xy);
        if (m_titleText) {
            m_titleText->setString(langText("210010"));
        }
    }
}

void MailTitleCell::battleContent()
{
    MailDataInfo* mail = m_mail;
    // This flag picks the other side of the fight: when true, the header shows defUser, otherwise
    // atkUser. The name, alliance tag and portrait below all come from that one dictionary.
    const bool attacked = MailContentWindow::getsIfAttackFromFightingMail(mail);
    engine::Dictionary* other =
        RVUsualMeths::dynamciCaseDict(attacked ? mail->defUser.getObject() : mail->atkUser.getObject());
    std::string name = dict_read::text(other, "name");
    const std::string tag = dict_read::text(other, "allianceAbbrName");
    // With the tag "ABC" and the name "Rex" the result is "(ABC)Rex"; without a tag no empty
    // brackets appear.
    if (!tag.empty()) {
        name = "(" + tag + ")" + name;
    }
    RegionalController* texts = RegionalController::shared();
    std::string title;
    // Both titles use the same pattern with the arguments swapped, so the side that comes first
    // changes. The battle type affects only the second form, where 2 selects a different word.
    if (attacked) {
        title = texts->getLangForKey2("160914", langText("220164"), name);
    } else {
        title = texts->getLangForKey2("160914", name, langText(mail->battleType == 2 ? "200119" : "220164"));
    }
    if (m_titleText) {
        m_titleText->setString(title);
    }
    addPicture(portraitFrame(dict_read::text(other, "pic")));
    // The button is only ever hidden here. For other battles it keeps its state until refresh
    // runs.
    if (MailContentWindow::isCrushedAttack(mail)) {
        show(m_shareBtn, false);
    }
}

void MailTitleCell::scoutContent()
{
    MailDataInfo* mail = m_mail;
    engine::Dictionary* content = mail->detectInfo;
    // Results 1 to 3 lead to a title that depends on the scouted point; every other result gets
    // one fixed title and needs no user data.
    const int result = MailContentWindow::scoutResultOf(content);
    RegionalController* texts = RegionalController::shared();
    std::string title;
    if (result >= 1 && result <= 3) {
        auto* user = content ? content->objectAs<engine::Dictionary>("user") : nullptr;
        // Without user data the method ends here, before the title, the picture and the visibility
        // changes below.
        if (!user) {
            return;
        }
        const std::string who = MailContentWindow::getsPlayerNameFromDetectedDict(user);
        // Types 1, 2 and 3 combine the player's name with a word for the place. Type 8 has a fixed
        // title without the name, and the remaining types use a pattern that takes the name alone.
        switch (mail->pointType) {
        case 1:
            title = texts->getLangForKey2("160811", who, langText("160813"));
            break;
        case 2:
            title = texts->getLangForKey2("160811", who, langText("160815"));
            break;
        case 3:
            title = texts->getLangForKey2("160811", who, langText("160814"));
            break;
        case 8:
            title = langText("180078");
            break;
        default:
            title = texts->getLangForKey1("160803", who);
            break;
        }
    } else {
        title = langText("160805");
    }
    if (m_titleText) {
        m_titleText->setString(title);
    }
    addPicture("mail_icon8.png");
    show(m_contentText, false);
    show(m_underlineSpr, false);
    // Only result 1 switches the button on, and refresh can still hide it when init goes on.
    if (result == 1) {
        show(m_shareBtn, true);
    }
}

// --- buttons ---------------------------------------------------------------------------------------------------

void MailTitleCell::refresh()
{
    // Recomputes the button states from the record, so it can run again at each list notice. It
    // never shows the share button, only hides it, which preserves what initContent decided for
    // the mail type.
    MailDataInfo* mail = m_mail;
    show(m_deleteBtn, false);
    // Exactly one of the two save buttons is visible at this point: m_unSaveBtn while save is 0,
    // m_addSaveBtn for any other value. A null mail counts as not kept.
    const bool kept = mail && mail->save != 0;
    show(m_unSaveBtn, !kept);
    show(m_addSaveBtn, kept);
    // This block has to follow the lines above, since it overrides them: a mail opened from chat
    // offers none of the four buttons.
    if (mail && mail->openedFromChat) {
        show(m_unSaveBtn, false);
        show(m_addSaveBtn, false);
        show(m_deleteBtn, false);
        show(m_shareBtn, false);
    }
    // Sharing goes to the alliance channel, so a player outside an alliance does not get the
    // button, whatever the mail type.
    if (!WorldData::shared()->playerInfo.isInUnion()) {
        show(m_shareBtn, false);
    }
}

void MailTitleCell::onAddSaveClick()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    // One handler serves both directions. With save at 0, keep is true: the request asks to keep
    // the mail, save becomes 1 and m_addSaveBtn replaces m_unSaveBtn. The next click reverses all
    // of this.
    const bool keep = mail->save != 1;
    PostController::getInstance()->sendSavePostRequest(keep, mail->uid);
    // The record and the buttons change as soon as the request is sent, without waiting for a
    // reply, so a second click already sees the new state.
    mail->save = keep ? 1 : 0;
    hint(kHintIcon, langText(keep ? "160015" : "160016"));
    show(m_unSaveBtn, !keep);
    show(m_addSaveBtn, keep);
}

// Builds the chat line from the record alone, without using a cell. Types other than monster,
// battle and scout give an empty text, as do a null mail and a record without the data it needs.
std::string MailTitleCell::shareTextOf(const MailDataInfo* mail)
{
    if (!mail) {
        return {};
    }
    RegionalController* texts = RegionalController::shared();
    switch (mail->type) {
    case mail_type::kMonsterGroup: {
        const MailFreakInfo* first = MailFreakCellList::firstReport(mail);
        return first ? texts->getLangForKey1("160933", RVUsualMeths::getNameByPropId(first->monsterId)) : std::string();
    }
    case mail_type::kBattle:
        // The same test as in battleContent selects the opponent, so the shared line names the
        // player shown in the header, though without the alliance tag.
        if (MailContentWindow::getsIfAttackFromFightingMail(mail)) {
            return texts->getLangForKey1("160933", dict_read::text(mail->defUser, "name"));
        }
        return texts->getLangForKey1("160934", dict_read::text(mail->atkUser, "name"));
    case mail_type::kScout: {
        auto* user = mail->detectInfo ? mail->detectInfo->objectAs<engine::Dictionary>("user") : nullptr;
        if (!user) {
            return {};
        }
        std::string name = dict_read::text(user, "name");
        // Scout data keeps the alliance tag under "abbr", while battle data uses
        // "allianceAbbrName"; the two keys are not interchangeable.
        const std::string tag = dict_read::text(user, "abbr");
        if (!tag.empty()) {
            name = "(" + tag + ")" + name;
        }
        return texts->getLangForKey1("230678", name);
    }
    default:
        return {};
    }
}

// Refuses while the record's share lock runs; otherwise sends the line and starts a new lock.
void MailTitleCell::onShareClick()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    const int64_t now = WorldData::shared()->getWorldTime();
    const int64_t left = mail->nextShareTime - now;
    // A remaining time of 0 still blocks. The seconds are turned into minutes by adding one after
    // the division: 0 and 59 give 1, 60 gives 2 and 125 gives 3, so the hint never says 0.
    if (left >= 0) {
        const int64_t minutes = std::max<int64_t>(1, left / 60 + 1);
        hint("", RegionalController::shared()->getLangForKey1("230651", std::to_string(minutes)));
        return;
    }
    DceChat line;
    line.set_content(shareTextOf(mail));
    line.set_type(kAllianceChannel);
    // The subtype separates scout reports from all other shared mails, while the channel type is
    // the same for both.
    line.set_subtype(mail->type == mail_type::kScout ? kScoutLine : kReportLine);
    line.set_language(RVUsualMeths::getLanguageFlag(RegionalController::shared()->getLanguageFileName()));
    line.set_mailid(static_cast<int32_t>(std::atoll(mail->uid.c_str())));
    // The chat reply carries no index and runs no reply callback: a filed shareSuccess would never run and would
    // hold this cell for good, so none is filed and the hint shows once, as the line goes.
    NetManager::getInstance()->SendMessage(kMessageId<DceChat>, line, true);
    // The lock lives in the mail record, not in the cell, so it still holds when the same record
    // is opened in a new cell. It counts from the time read at the start of the method.
    mail->nextShareTime = now + kShareLock;
    hint("", langText("230650"));
}

void MailTitleCell::shareSuccess(engine::Ref* /*object*/)
{
    hint("", langText("230650"));
}

void MailTitleCell::getRewarwdSuccess(engine::Ref* object)
{
    // The notice carries the uid of the rewarded mail as a string object. A null object or one of
    // another class fails the cast, and every cell whose mail has a different uid ignores the
    // notice.
    auto* id = dynamic_cast<engine::String*>(object);
    MailDataInfo* mail = m_mail;
    if (!id || !mail || id->getCString() != mail->uid) {
        return;
    }
    // The record may have no dictionary yet, so one is created to give the reward state a place.
    if (!mail->sysDict) {
        mail->sysDict = engine::Dictionary::create();
    }
    // The state is stored as the text "1", not as a number object.
    mail->sysDict->setObject(engine::String::create("1"), "rewardState");
}

// --- life on the screen and the position tap -------------------------------------------------------------------

void MailTitleCell::onEnter()
{
    Node::onEnter();
    // The callbacks capture this cell, so they must not outlive its time on screen; onExit removes
    // the same three notices. Both list notices only recompute the buttons, while the reward
    // notice also passes its object on.
    RVNotificationObserverManager* notes = RVNotificationObserverManager::sharedNotificationObserverManager();
    notes->addObserver(
        this, [this](engine::Ref*) { refresh(); }, notice_mail::kMonsterListChange);
    notes->addObserver(
        this, [this](engine::Ref*) { refresh(); }, notice_mail::kListDelete);
    notes->addObserver(
        this, [this](engine::Ref* object) { getRewarwdSuccess(object); }, notice_mail::kGetRewardRefresh);
    setTouchDelegateByMailType();
}

void MailTitleCell::onExit()
{
    // Every name added in onEnter has to be removed here. A notice added there alone would keep
    // calling into a cell that has left the screen.
    RVNotificationObserverManager* notes = RVNotificationObserverManager::sharedNotificationObserverManager();
    notes->removeObserver(this, notice_mail::kMonsterListChange);
    notes->removeObserver(this, notice_mail::kListDelete);
    notes->removeObserver(this, notice_mail::kGetRewardRefresh);
    // Touches are released only if this cell claimed them, and clearing the flag allows a new
    // claim when it enters again.
    if (m_touchRegistered) {
        mail_tap::release(this);
        m_touchRegistered = false;
    }
    Node::onExit();
}

void MailTitleCell::setTouchDelegateByMailType()
{
    // The flag is tested first, so repeated calls do not register twice. Types outside the list
    // never reach the dispatcher through this cell.
    const int type = m_mail ? m_mail->type : -1;
    if (m_touchRegistered ||
        (type != mail_type::kMonsterGroup && type != mail_type::kOccupation && type != mail_type::kGatheringGroup)) {
        return;
    }
    mail_tap::claim(this);
    m_touchRegistered = true;
}

// Reads the index from the same fields that showPosition received: xy of the first monster report,
// or occupyPointId for a camp. If one place changes, the other must follow, or a tap would open a
// tile other than the one shown. The index is written only when the result is true.
bool MailTitleCell::tappedIndex(int& index) const
{
    if (!m_mail) {
        return false;
    }
    if (m_mail->type == mail_type::kMonsterGroup) {
        const MailFreakInfo* first = MailFreakCellList::firstReport(m_mail);
        if (!first) {
            return false;
        }
        index = first->xy;
        return true;
    }
    if (m_mail->type == mail_type::kOccupation) {
        index = m_mail->occupyPointId;
        return true;
    }
    return false;
}

bool MailTitleCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The start point is kept for onTouchEnded, which needs it to tell a tap from a scroll.
    m_touchStart = touch->getLocation();
    const int type = m_mail ? m_mail->type : -1;
    // This list of types repeats the one in setTouchDelegateByMailType, so a type added there must
    // be added here too before its touches are accepted.
    if (type != mail_type::kMonsterGroup && type != mail_type::kOccupation && type != mail_type::kGatheringGroup) {
        return false;
    }
    return m_pointNode && isNodeContainTouch(m_pointNode, touch);
}

void MailTitleCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // A vertical drag beyond the reach ends here, so scrolling the mail with a finger that began
    // on the coordinates does not leave for the map.
    if (!mail_tap::isTap(m_touchStart, touch->getLocation())) {
        return;
    }
    int index = 0;
    // goToTile closes all windows, this mail's included, so it runs only when the record really
    // names a position.
    if (tappedIndex(index)) {
        mail_tap::goToTile(index);
    }
}
