/*
 * Builds the window of a world boss mail: the boss's remaining life, the player's own part in the
 * fight and a limited number of rewards to collect. init fills it at once from the report stored
 * in the mail. Pressing the reward button sends a request, and the later notice runs
 * refreshRewardWindow alone, so the slots and the button change while the rest stays.
 * m_rewardAsked links the two, keeping the button off after a press whatever the mail's status
 * still says. A separate cell class with three reward slots and its own layout follows at the end.
 */
#include "view/popup/mail/WorldBossMailWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/mail/DetectPlayerCells.h"
#include "view/popup/mail/ReportMailActions.h"
#include "view/popup/mail/ReportPage.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kKeepSheet = 520;

// Target width of the portrait: its scale is this value divided by the picture's own width, so the
// height follows in proportion.
constexpr float kPortraitWidth = 80;
constexpr float kCellPortraitWidth = 94;
constexpr float kRewardIconSide = 95;

// A layout may leave a label out, so a null one is passed over and callers need no check of their
// own.
void say(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

std::string whole(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.f", value);
    return text;
}

std::vector<std::string> split(const std::string& text, const std::string& separators)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separators, parts);
    return parts;
}

bool busy()
{
    return PopupWindowManager::getInstance()->getPlayingInAnim();
}

} // namespace

// Takes a fraction, not a percentage: 0.256 gives "25.6%". One decimal is kept, and the doubled
// sign in the format prints a single one.
std::string RV_ITOA_PERCENT(double fraction)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", fraction * 100.0);
    return text;
}

// --- WorldBossMailWindow -------------------------------------------------------------------------------------------

WorldBossMailWindow::WorldBossMailWindow() = default;
WorldBossMailWindow::~WorldBossMailWindow() = default;

bool WorldBossMailWindow::init(MailDataInfo* mail)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_mail = mail;
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 205);
    // The keep toggle's pictures.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kKeepSheet);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    // The foot stands at the bottom of the screen already: only the ground and the area grow.
    report_page::fitToScreen(m_buildBG, {m_bg, m_listContainer}, nullptr);
    claimTouches(1, false);
    // Comes last because it writes into the nodes that the layout has bound; before loadLayoutFile
    // there would be nothing to fill.
    refreshWindow();
    return true;
}

void WorldBossMailWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_battlePicNode", m_battlePicNode);
    bind.member("m_monsterPicNode", m_monsterPicNode);
    bind.member("m_monsterNameText", m_monsterNameText);
    bind.member("m_monsterLifeText", m_monsterLifeText);
    bind.member("m_bar", m_bar);
    bind.member("m_mailTitle", m_mailTitle);
    bind.member("m_attackText", m_attackText);
    bind.member("m_timeText", m_timeText);
    bind.member("m_upTitle", m_upTitle);
    bind.member("m_upNodeText", m_upNodeText);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_picNode", m_picNode);
    bind.member("m_killTxt", m_killTxt);
    bind.member("m_killCountTxt", m_killCountTxt);
    bind.member("m_deadTxt", m_deadTxt);
    bind.member("m_deadCountTxt", m_deadCountTxt);
    bind.member("m_woundTxt", m_woundTxt);
    bind.member("m_woundCountTxt", m_woundCountTxt);
    bind.member("m_rewardTxt", m_rewardTxt);
    // The names in the layout count from 1 and the arrays from 0: index 0 binds "m_rwdPicNode1",
    // "m_rwdNum1" and "m_rwd1Btn".
    for (size_t i = 0; i < kShownRewards; ++i) {
        const std::string n = std::to_string(i + 1);
        bind.member("m_rwdPicNode" + n, m_rwdPicNode[i]);
        bind.member("m_rwdNum" + n, m_rwdNum[i]);
        bind.member("m_rwdCover" + n, m_rwdCover[i]);
        bind.member("m_rwdNode" + n, m_rwdNode[i]);
        bind.member("m_rwd" + n + "Btn", m_rwdBtn[i]);
    }
    bind.member("m_getRewardBtn", m_getRewardBtn);
    bind.member("m_addSaveBtn", m_addSaveBtn);
    bind.member("m_unSaveBtn", m_unSaveBtn);
    bind.member("m_deleteBtn", m_deleteBtn);
    bind.member("m_shareBtn", m_shareBtn);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_bg", m_bg);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_hintBG", m_hintBG);
    bind.member("m_hintText", m_hintText);
    bind.member("m_hintLine", m_hintLine);
    bind.member("m_downNode", m_downNode);
    bind.member("m_failNode", m_failNode);
    bind.member("m_firstNode", m_firstNode);
    bind.member("m_totalNode", m_totalNode);
    bind.member("m_upNode", m_upNode);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_iconBtn", m_iconBtn);
    bind.handler("onAddSaveClick", this, &WorldBossMailWindow::dealAddSaveClick);
    bind.handler("onDeleteClick", this, &WorldBossMailWindow::dealDeleteClick);
    bind.handler("onShareClick", this, &WorldBossMailWindow::dealShareClick);
    bind.handler("onRwd1BtnPressed", this, &WorldBossMailWindow::dealRwd1PressedClick);
    bind.handler("onRwd2BtnPressed", this, &WorldBossMailWindow::dealRwd2PressedClick);
    bind.handler("onRwd3BtnPressed", this, &WorldBossMailWindow::dealRwd3PressedClick);
    bind.handler("playerHeadClick", this, &WorldBossMailWindow::dealPlayerHeadClick);
    bind.handler("onGetRewardBtnPressed", this, &WorldBossMailWindow::dealGetRewardPressed);
}

void WorldBossMailWindow::onEnter()
{
    BasePopWindow::onEnter();
    // This notice redraws only the reward part, and it is heard only until the window exits.
    observeUntilExit("mailGetRewardRefresh", &WorldBossMailWindow::refreshRewardWindow);
}

// Fills the window from worldBossInfo: "def" holds the boss, "attList" the participants and "xy"
// the place. The player's own figures and portrait are written only when an entry of the list
// carries the player's uid; otherwise they stay as they were.
void WorldBossMailWindow::refreshWindow()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    // A record without a report reads as an empty one.
    const engine::Dictionary* report = mail->worldBossInfo;
    const engine::Dictionary* boss = report ? report->objectAs<engine::Dictionary>("def") : nullptr;
    const double current = dict_read::number(boss, "mchp");
    const double most = dict_read::number(boss, "mmhp");
    // A maximum of zero counts as no life, which also avoids dividing by zero. With 250 of 1000
    // left, life is 0.25: the text reads "25.0%" and the bar is scaled to a quarter of its width.
    const float life = most > 0 ? static_cast<float>(current / most) : 0.0F;
    say(m_monsterLifeText, RV_ITOA_PERCENT(static_cast<double>(life)));
    if (m_bar) {
        m_bar->setScaleX(life);
    }
    const std::string bossName = RVUsualMeths::getNameByPropId(std::to_string(dict_read::integer(boss, "id")));
    say(m_monsterNameText, bossName);

    // One pass looks for two things that may sit in different entries: the player's own record,
    // matched by uid, and the name of the entry marked as leader. If several match, the last one
    // wins; without a leader the name stays empty.
    const engine::Dictionary* own = nullptr;
    std::string leader;
    const std::string me = WorldData::shared()->playerInfo.uid;
    if (const auto* attackers = report ? report->objectAs<engine::Array>("attList") : nullptr) {
        for (engine::Ref* element : *attackers) {
            const auto* entry = dynamic_cast<const engine::Dictionary*>(element);
            if (!entry) {
                continue;
            }
            if (dict_read::text(entry, "uid") == me) {
                own = entry;
            }
            if (dict_read::integer(entry, "leader") == 1) {
                leader = dict_read::text(entry, "name");
            }
        }
    }
    if (own) {
        say(m_upNodeText, RegionalController::shared()->getLangForKey1("137455", leader));
        if (m_nameTxt) {
            m_nameTxt->setString(dict_read::text(own, "name"));
        }
        if (m_picNode) {
            m_picNode->removeAllChildren();
            // A participant who never chose a portrait sends none; ".png" alone would name no picture, so the
            // default portrait stands in, as in the other reports.
            engine::Sprite* portrait = RVReloadRes::create_sprite(reportPortraitFile(dict_read::text(own, "pic")));
            // A picture without a width would mean a division by zero, so it keeps its scale. One
            // that is 160 wide gets 80 / 160 = 0.5.
            if (portrait->getContentSize().width > 0) {
                portrait->setScale(kPortraitWidth / portrait->getContentSize().width);
            }
            m_picNode->addChild(portrait);
            const int picVer = dict_read::integer(own, "picVer");
            // The portrait from the file is added first in any case. When picVer calls for a
            // picture by address, that one is requested for the same node as well.
            if (RVUsualMeths::isUseSystemPic(picVer)) {
                m_headImage = RVUserHImgNode::create();
                std::string address = RVUsualMeths::getSystemPicURL(dict_read::text(own, "uid"), picVer);
                m_headImage->initPciHImgUrl2(m_picNode, address, 1.0F, 60.0F, true, engine::Vec2{0, 0});
            }
        }
        const engine::Dictionary* att = own->objectAs<engine::Dictionary>("att");
        say(m_killTxt, langText("160910") + ":");
        // Kills are shown as a share of the boss's full life, not of what is left: 150 out of 1000
        // reads "15.0%", and a maximum of zero gives "0.0%". The dead and hurt figures below are
        // plain counts.
        say(m_killCountTxt, RV_ITOA_PERCENT(most > 0 ? dict_read::number(att, "kill") / most : 0.0));
        say(m_deadTxt, langText("160911") + ":");
        say(m_deadCountTxt, std::to_string(dict_read::integer(att, "dead")));
        say(m_woundTxt, langText("160912") + ":");
        say(m_woundCountTxt, std::to_string(dict_read::integer(att, "hurt")));
        say(m_rewardTxt, langText("137452"));
    }
    setWindowTitleName(langText("137444"), "");
    // The report stores the place as one number; the lookup turns it into the two coordinates the
    // title shows.
    const engine::Vec2 at =
        WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(dict_read::integer(report, "xy")));
    say(m_mailTitle, RegionalController::shared()->getLangForKey2("160900", whole(at.x), whole(at.y)));
    say(m_attackText, RegionalController::shared()->getLangForKey2("160914", langText("220164"), bossName));
    say(m_timeText, RVUsualMeths::timeStampToDate(mail->createTime));
    say(m_upTitle, langText("137451"));
    // Emptied before adding, so a second refresh does not stack one picture on the other.
    if (m_battlePicNode) {
        m_battlePicNode->removeAllChildren();
        m_battlePicNode->addChild(RVReloadRes::create_sprite("worldBossMail.png"));
    }
    if (m_monsterPicNode) {
        m_monsterPicNode->removeAllChildren();
        m_monsterPicNode->addChild(RVReloadRes::create_sprite("worldBossMailMonster.png"));
    }
    refreshRewardWindow();
    RVUsualMeths::setButtonLabelStr(m_getRewardBtn, langText("160301"));
    if (m_shareBtn) {
        m_shareBtn->setVisible(false);
    }
    report_actions::showSaveButtons(mail, m_addSaveBtn, m_unSaveBtn);
}

// Draws the button and the slots from rewardId and rewardStatus, both when the window is filled
// and again on the notice. Without rewards it only switches the button off and leaves the slots as
// they are.
void WorldBossMailWindow::refreshRewardWindow()
{
    MailDataInfo* mail = m_mail;
    if (!mail) {
        return;
    }
    if (mail->rewardId.empty()) {
        if (m_getRewardBtn) {
            m_getRewardBtn->setEnabled(false);
        }
        return;
    }
    const bool collected = mail->rewardStatus == 1;
    if (m_getRewardBtn) {
        // The button is off once the reward is collected, and also from the press on, so that a
        // refresh in between does not make it available for a second request.
        m_getRewardBtn->setEnabled(!collected && !m_rewardAsked);
    }
    // Entries are parted by "|" and their fields by ",": "x,200,5|x,201,3" gives two entries, the
    // first with item 200 and count 5. The first field is not used here.
    m_rewardEntries = split(mail->rewardId, "|");
    // The limit keeps the index inside the slot arrays, so further entries are not drawn. With
    // fewer entries, the remaining slots are not touched.
    const size_t n = std::min<size_t>(m_rewardEntries.size(), kShownRewards);
    for (size_t i = 0; i < n; ++i) {
        const std::vector<std::string> fields = split(m_rewardEntries[i], ",");
        // Both stay at zero for an entry with fewer than three fields; atoi likewise gives zero
        // for text that does not start with a number.
        int value = 0;
        int count = 0;
        if (fields.size() > 2) {
            value = std::atoi(fields[1].c_str());
            count = std::atoi(fields[2].c_str());
        }
        if (m_rwdPicNode[i]) {
            m_rwdPicNode[i]->removeAllChildren();
            RVUsualMeths::addItemIconToNode(value, m_rwdPicNode[i], {kRewardIconSide, kRewardIconSide}, nullptr,
                                            nullptr, nullptr);
        }
        say(m_rwdNum[i], std::to_string(count));
        if (m_rwdCover[i]) {
            m_rwdCover[i]->setVisible(collected);
        }
    }
}

void WorldBossMailWindow::dealGetRewardPressed()
{
    // Presses are ignored while the popup manager reports a running animation.
    if (busy() || !m_mail) {
        return;
    }
    // Set before the request goes out, so a refresh that follows it, however soon, already finds
    // the button barred.
    m_rewardAsked = true;
    if (m_getRewardBtn) {
        m_getRewardBtn->setEnabled(false);
    }
    PostController::getInstance()->getPostReward(std::atoi(m_mail->uid.c_str()));
}

void WorldBossMailWindow::dealAddSaveClick()
{
    report_actions::saveToggle(m_mail, m_addSaveBtn, m_unSaveBtn);
}

void WorldBossMailWindow::dealDeleteClick()
{
    // The callback keeps its own reference to the window, which must still exist when the player
    // confirms later.
    const engine::RefPtr<WorldBossMailWindow> self(this);
    report_actions::deleteClick(m_mail, this, [self] { self->dealConfirmDeleteMail(); });
}

void WorldBossMailWindow::dealConfirmDeleteMail()
{
    report_actions::confirmedDelete(m_mail);
}

bool WorldBossMailWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* event)
{
    return isNodeContainTouch(m_listContainer, touch);
}

// --- WorldBossMailPlayerCellWindow ---------------------------------------------------------------------------------

WorldBossMailPlayerCellWindow::~WorldBossMailPlayerCellWindow() = default;

bool WorldBossMailPlayerCellWindow::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    return true;
}

void WorldBossMailPlayerCellWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_picNode", m_picNode);
    // Same counting as in the window above: the layout's names run from 1 to 3.
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        bind.member("m_rwdNode" + n, m_rwdNode[i]);
        bind.member("m_rwdPicNode" + n, m_rwdPicNode[i]);
        bind.member("m_rwd" + n + "Btn", m_rwdBtn[i]);
    }
    bind.member("m_upNode", m_upNode);
    bind.member("m_iconBtn", m_iconBtn);
    bind.member("m_deadCountTxt", m_deadCountTxt);
    bind.member("m_deadTxt", m_deadTxt);
    bind.member("m_killCountTxt", m_killCountTxt);
    bind.member("m_killTxt", m_killTxt);
    bind.member("m_rewardTxt", m_rewardTxt);
    bind.member("m_upNodeText", m_upNodeText);
    bind.member("m_woundCountTxt", m_woundCountTxt);
    bind.member("m_woundTxt", m_woundTxt);
    bind.member("m_nameTxt", m_nameTxt);
    bind.handler("onRwd1BtnPressed", this, &WorldBossMailPlayerCellWindow::onRwd1BtnPressedClick);
    bind.handler("onRwd2BtnPressed", this, &WorldBossMailPlayerCellWindow::onRwd2BtnPressedClick);
    bind.handler("onRwd3BtnPressed", this, &WorldBossMailPlayerCellWindow::onRwd3BtnPressedClick);
    bind.handler("playerHeadClick", this, &WorldBossMailPlayerCellWindow::onplayerHeadClick);
}

void WorldBossMailPlayerCellWindow::setCellData(int index, bool showUpper)
{
    // The upper part is hidden rather than removed, so a later call can show it again; while it is
    // hidden, its text is left alone.
    if (m_upNode) {
        m_upNode->setVisible(showUpper);
    }
    if (showUpper) {
        say(m_upNodeText, "m_upNodeText");
    }
    if (m_nameTxt) {
        m_nameTxt->setString("m_nameTxt");
    }
    say(m_killTxt, "m_killTxt");
    say(m_killCountTxt, "6666");
    say(m_deadTxt, "m_deadTxt");
    say(m_deadCountTxt, "66666");
    say(m_woundTxt, "m_woundTxt");
    say(m_woundCountTxt, "666666");
    say(m_rewardTxt, "m_rewardTxt");
    if (m_picNode) {
        engine::Sprite* portrait = RVReloadRes::create_sprite(WorldData::shared()->playerInfo.getIcon());
        // Guards the division as the window does, but with the cell's own width: a picture 188
        // wide gets 94 / 188 = 0.5.
        if (portrait->getContentSize().width > 0) {
            portrait->setScale(kCellPortraitWidth / portrait->getContentSize().width);
        }
        m_picNode->addChild(portrait);
    }
}
