#include "view/popup/mail/MailContentWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/MailFreakCellList.h"
#include "model/MailShortageCellInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/mail/MailTitleCell.h"

#include "engine/base/Dictionary.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kChatSheets[] = {207, 503};
constexpr const char* kChatSheetNames[] = {"Monster", "equipIcon"};
constexpr int kReportSheet = 4;
constexpr int kReportSheets[] = {503, 508};
constexpr const char* kGoldSheet = "challengeV2";
const engine::Color3B kDisabledArrow{100, 100, 100};
constexpr const char* kPageSound = "ui_page";
constexpr const char* kHintIcon = "quest_icon_1.png";

void hint(const std::string& key)
{
    RVUsualMeths::flyTip(kHintIcon, "", langText(key), 7, 0, false, INT_MAX);
}

/// The kinds that show a result banner above the column.
bool hasResultLine(int type)
{
    switch (type) {
    case mail_type::kMonsterGroup:
    case mail_type::kOccupation:
    case mail_type::kBattle:
    case mail_type::kScout:
    case mail_type::kScouted:
    case mail_type::kResourceHelpGroup:
        return true;
    default:
        return false;
    }
}

} // namespace

MailContentWindow::MailContentWindow() = default;
MailContentWindow::~MailContentWindow() = default;

// --- static helpers --------------------------------------------------------------------------------------------

bool MailContentWindow::getsIfAttackFromFightingMail(const MailDataInfo* mail)
{
    return mail && mail->ifattack;
}

bool MailContentWindow::getsIfWinFromFightingMail(const MailDataInfo* mail)
{
    return mail && mail->ifwin;
}

int64_t MailContentWindow::getsArmyCountFromFightingMail(const MailDataInfo* mail)
{
    if (!mail) {
        return 0;
    }
    engine::Dictionary* totals = RVUsualMeths::dynamciCaseDict(mail->atkArmyTotal.getObject());
    int64_t sum = 0;
    for (const char* key : {"leftcnt", "hurt", "dead"}) {
        sum += static_cast<int64_t>(dict_read::number(totals, key));
    }
    return sum;
}

bool MailContentWindow::getsDetectResultFromDetectedDict(engine::Dictionary* dict)
{
    return dict && dict_read::has(dict, "result") && dict_read::integer(dict, "result") == 1;
}

int MailContentWindow::scoutResultOf(engine::Dictionary* content)
{
    if (!content) {
        return 0;
    }
    if (dict_read::has(content, "result")) {
        return dict_read::integer(content, "result");
    }
    return dict_read::integer(content->objectAs<engine::Dictionary>("user"), "result");
}

std::string MailContentWindow::getsPlayerNameFromDetectedDict(engine::Dictionary* dict)
{
    std::string name;
    if (!dict) {
        return RegionalController::shared()->getLangForKey1("115312", "1");
    }
    const std::string tag = dict_read::text(dict, "abbr");
    if (!tag.empty()) {
        name += "(" + tag + ")";
    }
    const std::string own = dict_read::text(dict, "name");
    if (!own.empty()) {
        return name + own;
    }
    const int count = dict_read::has(dict, "count") ? dict_read::integer(dict, "count") : 1;
    return name + RegionalController::shared()->getLangForKey1("115312", RV_ITOA(count));
}

std::string MailContentWindow::getsMailSubjectByMailInfo(const MailDataInfo* mail)
{
    switch (mail ? mail->type : -1) {
    case mail_type::kMonsterGroup:
        return langText("210010");
    case mail_type::kOccupation:
        return langText("160700");
    case mail_type::kScout:
    case mail_type::kScouted:
        return langText("160804");
    case mail_type::kResourceHelpGroup:
        return langText("161000");
    default:
        return langText("160010");
    }
}

std::string MailContentWindow::getsMailIconNameByMailInfo(const MailDataInfo* mail)
{
    if (!mail) {
        return "mail_tu_zhencha.png";
    }
    switch (mail->type) {
    case mail_type::kMonsterGroup: {
        const MailFreakInfo* first = MailFreakCellList::firstReport(mail);
        if (!first) {
            return "";
        }
        const int kind = first->result;
        return kind == 1 || kind == 3 || kind == 5 ? "mail_tu_guaiwu.png" : "mail_tu_guaiwu00.png";
    }
    case mail_type::kOccupation:
        return "mail_tu_zhanling.png";
    case mail_type::kGatheringGroup:
        return "mail_tu_caiji.png";
    case mail_type::kBattle:
        if (mail->situationFlag) {
            return "mail_tu_zhandou00.png";
        }
        if (!mail->ifattack && mail->battleType == 2) {
            return mail->ifwin ? "mail_tu_shoucheng.png" : "mail_tu_shoucheng00.png";
        }
        return mail->ifwin ? "mail_tu_zhandou.png" : "mail_tu_zhandou00.png";
    case mail_type::kResourceHelpGroup:
        return "mail_tu_yuanzhu.png";
    default:
        return "mail_tu_zhencha.png";
    }
}

bool MailContentWindow::isCrushedAttack(const MailDataInfo* mail)
{
    if (!mail) {
        return false;
    }
    const int64_t largest = static_cast<int64_t>(
        dict_read::number(RVUsualMeths::dynamciCaseDict(mail->defArmyTotal.getObject()), "defmaxarmy"));
    return getsArmyCountFromFightingMail(mail) < largest / 10 && mail->ifattack && !mail->ifwin;
}

MailContentWindow::ResultLine MailContentWindow::resultLineOf(const MailDataInfo* mail)
{
    ResultLine line;
    if (!mail) {
        return line;
    }
    auto shown = [&line](std::string key, bool victory) {
        line.shown = true;
        line.key = std::move(key);
        line.victory = victory;
        return line;
    };
    switch (mail->type) {
    case mail_type::kMonsterGroup: {
        const MailFreakInfo* first = MailFreakCellList::firstReport(mail);
        if (!first) {
            return shown("", false);
        }
        const int kind = first->result;
        return kind == 1 || kind == 3 || kind == 5 ? shown("210017", true) : shown("210018", false);
    }
    case mail_type::kOccupation:
        if (!mail->occupyUser) {
            return line;
        }
        return getsDetectResultFromDetectedDict(mail->occupyUser) ? shown("160701", true) : shown("160704", false);
    case mail_type::kBattle: {
        std::string key;
        if (mail->battleType == 2) {
            if (mail->ifattack) {
                key = mail->ifwin ? "160920" : (isCrushedAttack(mail) ? "160925" : "160924");
            } else {
                key = mail->ifwin ? "160921" : "160922";
            }
        } else {
            key = mail->ifwin ? "210011" : "210012";
        }
        if (mail->situationFlag) {
            key = "160924";
        }
        return shown(key, mail->ifwin);
    }
    case mail_type::kScout:
        return scoutResultOf(mail->detectInfo) == 1 ? shown("160800", true) : shown("160805", false);
    case mail_type::kScouted: {
        engine::Dictionary* user =
            mail->detectedInfo ? mail->detectedInfo->objectAs<engine::Dictionary>("user") : nullptr;
        if (!user) {
            return line;
        }
        return getsDetectResultFromDetectedDict(user) ? shown("160809", true) : shown("160810", false);
    }
    case mail_type::kResourceHelpGroup:
        return shown("200080", true);
    default:
        return line;
    }
}

// --- building ------------------------------------------------------------------------------------------------

bool MailContentWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mailInfo = mail;
    // The report pictures, the mail kind icons and the reward pictures, for as long as the window lives; a report
    // opened from a chat link also needs the sheets of the battle details. Holding the first only for a chat link
    // would leave them blank when the mailbox opens the window, for the mailbox holds only its own sheet.
    const bool fromChat = mail && mail->openedFromChat;
    auto sheets = [fromChat](bool load) {
        RVReloadRes::do_resource_by_world_index(kReportSheet, load);
        for (int sheet : kReportSheets) {
            RVReloadRes::do_resource_by_zpv_common_index(sheet, load);
        }
        RVReloadRes::do_resource_by_zpv_common_name(kGoldSheet, load);
        if (fromChat) {
            for (int sheet : kChatSheets) {
                RVReloadRes::do_resource_by_zpv_common_index(sheet, load);
            }
            for (const char* sheet : kChatSheetNames) {
                RVReloadRes::do_resource_by_zpv_common_name(sheet, load);
            }
        }
    };
    sheets(true);
    setCleanupFunction([sheets] { sheets(false); });
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    fitedScreensSize();
    initedTitleCells();
    setWindowTitleName(getsMailSubjectByMailInfo(mail), "");
    initedLabelCellOutSideCells();
    initedScrollView();

    switch (mail ? mail->type : -1) {
    case mail_type::kSystem:
    case mail_type::kSystemNote:
        initSystemsReports();
        break;
    case mail_type::kMonsterGroup:
        initedMonstersReport();
        break;
    case mail_type::kOccupation:
        initedOccupyReports();
        break;
    case mail_type::kGatheringGroup:
        initedResourceReports();
        break;
    case mail_type::kBattle:
        initedFightReports();
        break;
    case mail_type::kScout:
        initedDetectedReport();
        break;
    case mail_type::kScouted:
        initDetectedReport();
        break;
    case mail_type::kResourceHelpGroup:
        initedResHelpReports();
        break;
    default:
        break;
    }

    if (m_infoList && m_scrollView && m_containerLayer) {
        const float listHeight = m_infoList->getContentSize().height;
        if (listHeight < m_totalHeight) {
            m_containerLayer->setContentSize({m_containerLayer->getContentSize().width, m_totalHeight});
            m_contentNode->setPositionY(m_totalHeight);
            m_scrollView->setContentSize(m_containerLayer->getContentSize());
            m_scrollView->setContentOffset({0, listHeight - m_totalHeight}, false);
        } else {
            m_scrollView->setTouchEnabled(false);
        }
    }
    initedTurnedPageBtn();
    m_canTurnPage = true;
    return true;
}

void MailContentWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_BGNode", m_BGNode);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_labelNode", m_labelNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_downNode", m_downNode);
    bind.member("m_prevButton", m_prevButton);
    bind.member("m_nextButton", m_nextButton);
    bind.member("m_prevArrSpr", m_prevArrSpr);
    bind.member("m_nextArrSpr", m_nextArrSpr);
    bind.handler("onAddSaveClick", this, &MailContentWindow::plusSaveCallBack);
    bind.handler("onDeleteClick", this, &MailContentWindow::DeletedCallBack);
    bind.handler("onPrevMailClick", this, &MailContentWindow::PrevMailCallBack);
    bind.handler("onNextMailClick", this, &MailContentWindow::NextMailCallBack);
}

void MailContentWindow::fitedScreensSize()
{
    if (!m_buildBG) {
        return;
    }
    const float before = std::floor(m_buildBG->getContentSize().height);
    changeShowBgHeight(m_buildBG);
    const engine::Size background = m_buildBG->getContentSize();
    if (m_BGNode) {
        const engine::Size own = m_BGNode->getContentSize();
        if (own.width > 0 && own.height > 0) {
            m_BGNode->setScaleX(background.width / own.width);
            m_BGNode->setScaleY(background.height / own.height);
        }
    }
    const float extra = std::floor(background.height - before);
    if (m_infoList) {
        m_infoList->setPositionY(m_infoList->getPositionY() - extra);
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height + extra});
    }
    if (m_downNode) {
        m_downNode->setPositionY(m_downNode->getPositionY() - extra);
    }
}

void MailContentWindow::initedTitleCells()
{
    if (!m_titleNode) {
        return;
    }
    if (MailTitleCell* header = MailTitleCell::create(m_mailInfo.getObject())) {
        header->setAnchorPoint({0, 0});
        header->setPosition({0, 0});
        m_titleNode->addChild(header);
    }
}

void MailContentWindow::initedScrollView()
{
    if (!m_infoList) {
        return;
    }
    if (m_mailInfo && hasResultLine(m_mailInfo->type) && m_titleNode && m_labelNode) {
        const float gap = m_titleNode->getPositionY() - m_labelNode->getPositionY();
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height - gap});
    }
    const engine::Size size = m_infoList->getContentSize();
    m_containerLayer = engine::Layer::create();
    m_containerLayer->setContentSize(size);
    m_scrollView = engine::ScrollView::create(size, m_containerLayer.getObject());
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_scrollView->setDelegate(this);
    m_scrollView->setTouchPriority(kScrollTouchPriority);
    m_infoList->addChild(m_scrollView);
    m_totalHeight = 0;
    m_contentNode = engine::Node::create();
    m_contentNode->setPosition({size.width / 2, size.height});
    m_containerLayer->addChild(m_contentNode);
}

void MailContentWindow::initedTurnedPageBtn()
{
    const std::string uid = m_mailInfo ? m_mailInfo->uid : std::string();
    PostController* posts = PostController::getInstance();
    const bool hasPrevious = posts->ifHasOtherEmail(uid, true) != nullptr;
    const bool hasNext = posts->ifHasOtherEmail(uid, false) != nullptr;
    auto arrange = [](engine::ControlButton* button, engine::Sprite* arrow, bool enabled) {
        if (button) {
            button->setEnabled(enabled);
        }
        if (arrow && !enabled) {
            arrow->setColor(kDisabledArrow);
        }
    };
    arrange(m_prevButton, m_prevArrSpr, hasPrevious);
    arrange(m_nextButton, m_nextArrSpr, hasNext);
}

void MailContentWindow::setIfCanTurnPage(bool canTurn)
{
    if (canTurn) {
        return;
    }
    for (engine::ControlButton* button : {m_prevButton.getObject(), m_nextButton.getObject()}) {
        if (button) {
            button->setEnabled(false);
            button->setVisible(false);
        }
    }
    for (engine::Sprite* arrow : {m_prevArrSpr.getObject(), m_nextArrSpr.getObject()}) {
        if (arrow) {
            arrow->setVisible(false);
        }
    }
    m_canTurnPage = false;
}

// --- life on the screen --------------------------------------------------------------------------------------

void MailContentWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    updateMailToRead();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kUiMode);
    }
}

void MailContentWindow::onExit()
{
    BasePopWindow::onExit();
}

void MailContentWindow::updateMailToRead()
{
    MailDataInfo* mail = m_mailInfo;
    if (!mail) {
        return;
    }
    WorldData* world = WorldData::shared();
    if (!world->mails.contains(mail->uid)) {
        return;
    }
    PostController* posts = PostController::getInstance();
    switch (mail->type) {
    case mail_type::kSystem:
    case mail_type::kSystemNote:
    case mail_type::kOccupation:
    case mail_type::kBattle:
    case mail_type::kScout:
    case mail_type::kScouted:
        if (mail->status == 0) {
            posts->notyfyReadPost(mail->uid, mail->type);
        }
        break;
    case mail_type::kMonsterGroup:
    case mail_type::kGatheringGroup:
    case mail_type::kResourceHelpGroup: {
        const bool grouped = dynamic_cast<MailFreakCellList*>(mail) || dynamic_cast<MailShortageCellInfo*>(mail) ||
                             dynamic_cast<MailShortageHelpCellInfo*>(mail);
        if (grouped && mail->groupUnread > 0) {
            posts->notyfyReadPost(mail->uid, 0);
            world->mailCounts.unreadCategory1 -= mail->groupUnread;
            mail->groupUnread = 0;
        }
        break;
    }
    default:
        break;
    }
}

// --- paging ----------------------------------------------------------------------------------------------------

void MailContentWindow::openNeighbour(bool previous)
{
    if (!m_mailInfo) {
        return;
    }
    MailDataInfo* neighbour = PostController::getInstance()->ifHasOtherEmail(m_mailInfo->uid, previous);
    if (!neighbour) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupInViewWithDirection(MailContentWindow::create(neighbour), !previous);
}

// The paging buttons click with the page sound; a swipe turns the page silently.
void MailContentWindow::PrevMailCallBack()
{
    SoundNewManager::sharedSound()->playEffects(kPageSound);
    openNeighbour(true);
}

void MailContentWindow::NextMailCallBack()
{
    SoundNewManager::sharedSound()->playEffects(kPageSound);
    openNeighbour(false);
}

bool MailContentWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_infoList || !isNodeContainTouch(m_infoList, touch)) {
        return false;
    }
    m_touchStart = touch->getLocation();
    return true;
}

void MailContentWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_canTurnPage) {
        return;
    }
    const float dx = touch->getLocation().x - m_touchStart.x;
    if (std::fabs(dx) <= engine::Director::getInstance().getWinSize().width / 2) {
        return;
    }
    openNeighbour(dx > 0);
}

// --- keeping and deleting --------------------------------------------------------------------------------------

void MailContentWindow::plusSaveCallBack()
{
    MailDataInfo* mail = m_mailInfo;
    if (!mail) {
        return;
    }
    const bool keep = mail->save != 1;
    PostController::getInstance()->sendSavePostRequest(keep, mail->uid);
    mail->save = keep ? 1 : 0;
    hint(keep ? "160015" : "160016");
}

void MailContentWindow::DeletedCallBack()
{
    MailDataInfo* mail = m_mailInfo;
    if (!mail) {
        return;
    }
    if (mail->save == 1) {
        hint("160015");
        return;
    }
    PostController* posts = PostController::getInstance();
    PopupWindowManager* popups = PopupWindowManager::getInstance();
    switch (mail->type) {
    case mail_type::kMonsterGroup:
    case mail_type::kScout:
    case mail_type::kScouted:
        posts->removeMails(mail->uid, std::to_string(mail->type), -1);
        popups->goBackPopupView(nullptr);
        break;
    case mail_type::kGatheringGroup: {
        WorldData* world = WorldData::shared();
        const auto found = world->mails.find(mail->uid);
        if (found == world->mails.end()) {
            return;
        }
        // The map's entry is its only other holder: the erase releases it, and nothing is released after it.
        const engine::RefPtr<MailDataInfo> group(found->second.getObject());
        posts->removePostFromServer(group->uid, 0);
        world->mailCounts.countCategory1 -= 1;
        world->mailCounts.unreadCategory1 -= group->groupUnread;
        world->mails.erase(found);
        group->groupUnread = 0;
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(notice_mail::kListChange);
        popups->goBackPopupView(nullptr);
        break;
    }
    default:
        break;
    }
}
