/*
 * Fills one row of the watchtower list and keeps its countdown running. setCellData stores the
 * item and fills the row either for a march or for a troop reward; both paths end in refresh,
 * which a timer then repeats each second while the row is on stage. A march row holds a position
 * in the shared list and looks the record up again for each use, hiding itself when the position
 * no longer exists. Rows are reused, so the fills set positions, fonts and visibility anew. When a
 * time has run out, a timed refresh can post the window's refresh notice.
 */
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/TroopRewardController.h"
#include "model/EnemyDataInfo.h"
#include "model/WorldData.h"
#include "view/popup/building/ConstructionMoreInfoWindow.h"
#include "view/popup/watchtower/MarchTexts.h"
#include "view/popup/watchtower/NewEnemyInfoMoreWindow.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kRefreshSeconds = 1.0F;
constexpr const char* kRefreshKey = "watchtower_row_refresh";
constexpr int kPictureSize = 98;
constexpr float kNameY = 110;
constexpr float kNameFontSize = 26;
constexpr float kWatchY = 102;
constexpr float kRallyNameRise = 12;
constexpr float kRallyNameFontSize = 22;
constexpr float kRallyWatchRise = 10;
constexpr float kBarTextWidth = 550;
constexpr int kRallyType = 8;
constexpr int kAlwaysShownType = 800;

const engine::Color3B kFriendlyTitle(217, 160, 92);
const engine::Color3B kTroopRewardColour(0, 255, 0);
const engine::Color3B kHiddenBar(0, 0, 0);

/// What a march type shows: its title, picture and background, and whether the title takes the friendly colour.
struct Look {
    int type;
    const char* title;
    const char* picture;
    const char* background;
    bool friendly;
};
// A type outside this table keeps the record's own picture, the default background, the fallback
// title and the friendly colour. The first match ends the search.
constexpr Look kLooks[] = {
    {1, "200081", "jingjieta_gongji.png", "jingjieta_hongdi.png", false},
    {128, "200081", "jingjieta_gongji.png", "jingjieta_hongdi.png", false},
    {256, "200081", "jingjieta_gongji.png", "jingjieta_hongdi.png", false},
    {800, "200081", "jingjieta_gongji.png", "jingjieta_hongdi.png", false},
    {2, "200079", "jingjieta_zhencha.png", "jingjieta_hongdi.png", false},
    {4, "200080", "jingjieta_yuanzhu.png", "jingjieta_landi.png", true},
    {8, "230113", "jingjieta_beijijie.png", "jingjieta_hongdi.png", false},
    {16, "200057", "jingjieta_faqijijie.png", "jingjieta_landi.png", true},
    {64, "200182", "jingjieta_yuanzhu.png", "jingjieta_landi.png", true},
};
constexpr const char* kDefaultBackground = "jingjieta_landi.png";
constexpr const char* kTroopRewardPicture = "jingjieta_wanggong.png";

void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void show(engine::Node* node, bool on)
{
    if (node) {
        node->setVisible(on);
    }
}

// A negative share, as when more time is left than the march takes, is drawn as an empty bar: with
// 150 seconds left of 120 the share is -0.25.
void scaleBar(engine::Node* bar, double share)
{
    if (bar) {
        bar->setScaleX(static_cast<float>(std::max(0.0, share)));
    }
}

/// The name with the alliance tag in front, when there is one.
std::string taggedName(const std::string& name, const std::string& abbr)
{
    return abbr.empty() ? name : "(" + abbr + ")" + name;
}

/// The soldiers of a "troopsReward" row: "a;5|b;7" holds 12.
int troopRewardSoldiers(int rewardIndex)
{
    // Works on the text in two steps: "|" separates the entries and ";" their fields, of which the
    // second is the count. An entry without a second field is skipped, so "a;5|b|c;7" also gives
    // 12, and a count that is not a number adds 0. A missing table or row gives 0.
    const engine::Dictionary* rows = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("troopsReward");
    const engine::Dictionary* row =
        rows ? dynamic_cast<engine::Dictionary*>(rows->objectForKey(RV_ITOA(rewardIndex))) : nullptr;
    if (!row) {
        return 0;
    }
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(row->valueForKey("soldier").getString(), "|", entries);
    int64_t total = 0;
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(entry, ";", fields);
        if (fields.size() >= 2) {
            total += std::atoi(fields[1].c_str());
        }
    }
    // Summed in 64 bits and then limited, so large rows do not wrap: two entries of 2000000000 end
    // at 2147483647.
    return static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

void postArrival()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        WatchtowerWindow::kRefreshNotice);
}

} // namespace

EnemyInfoCells::EnemyInfoCells() = default;
EnemyInfoCells::~EnemyInfoCells() = default;

// The colours are read right after the layout is loaded, before a fill can change them; fillMarch
// and refreshMarch later use them to undo a colour left by an earlier item.
bool EnemyInfoCells::init()
{
    loadLayoutFile(kLayout, this, this, true);
    m_portrait = RVUserHImgNode::create();
    if (m_timeLabel) {
        m_titleColour = m_timeLabel->getColor();
    }
    if (m_bar) {
        m_barColour = m_bar->getColor();
    }
    setContentSize({kWidth, kHeight});
    return true;
}

void EnemyInfoCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_watchBtn", m_watchBtn);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_timeLabel", m_timeLabel);
    bind.member("m_barLabel", m_barLabel);
    bind.member("m_picNode", m_picNode);
    bind.member("m_bar", m_bar);
    bind.member("m_node1", m_node1);
    bind.member("m_node2", m_node2);
    bind.member("m_titleLabel0", m_titleLabel0);
    bind.member("m_titleLabel1", m_titleLabel1);
    bind.member("m_bar0", m_bar0);
    bind.member("m_bar1", m_bar1);
    bind.member("m_barLabel0", m_barLabel0);
    bind.member("m_barLabel1", m_barLabel1);
    bind.member("m_titleNamedLabel", m_titleNamedLabel);
    bind.member("m_picNodeBg", m_picNodeBg);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_barNode1", m_barNode1);
    bind.member("m_barNode2", m_barNode2);
    bind.handler("onClickWatchBtn", this, &EnemyInfoCells::dealClickWatch);
    bind.handler("onMoreClick", this, &EnemyInfoCells::dealMoreClick);
}

// The timer holds a bare pointer to the row, so onExit has to remove it, under the same key, when
// the row leaves the stage.
void EnemyInfoCells::onEnter()
{
    engine::TableViewCell::onEnter();
    schedule([this](float elapsed) { onEnterFrame(elapsed); }, kRefreshKey, kRefreshSeconds);
}

void EnemyInfoCells::onExit()
{
    unschedule(kRefreshKey);
    engine::TableViewCell::onExit();
}

// Turns the item's position into a record of the shared list. A negative position becomes a huge
// unsigned number and fails the range test as well. A troop reward has no march and gives null.
// The pointer leads into the vector and holds only until the list changes, so it is not stored.
const EnemyDataInfo* EnemyInfoCells::march() const
{
    if (!m_item || m_item->isTroopReward()) {
        return nullptr;
    }
    const std::vector<EnemyDataInfo>& list = EnemysDataController::getInstance()->enemies;
    const auto index = static_cast<size_t>(m_item->marchIndex);
    // The list may have shrunk since the window's last rebuild.
    return index < list.size() ? &list[index] : nullptr;
}

// Stores the item before it fills the row, since march and refresh work from m_item. The main node
// is shown first and hidden again if there is no item or its record is gone, so a row that was
// blank before comes back for a new item.
void EnemyInfoCells::setCellData(int buildingKey, WatchTowerData* item)
{
    m_buildingKey = buildingKey;
    show(m_mainNode, true);
    m_item = item;
    if (!item) {
        show(m_mainNode, false);
        return;
    }
    if (item->isTroopReward()) {
        if (const TroopRewardMarchInfo* reward = item->troopReward()) {
            fillTroopReward(*reward);
        } else {
            show(m_mainNode, false);
        }
        return;
    }
    if (const EnemyDataInfo* record = march()) {
        fillMarch(*record);
    } else {
        show(m_mainNode, false);
    }
}

void EnemyInfoCells::fillMarch(const EnemyDataInfo& record)
{
    if (m_nameLabel) {
        m_nameLabel->setString(taggedName(record.name, record.abbr));
    }
    std::string picture = record.pic + ".png";
    std::string background = kDefaultBackground;
    std::string title = langText("200060");
    bool friendly = true;
    for (const Look& look : kLooks) {
        if (look.type == record.type) {
            picture = look.picture;
            background = look.background;
            title = langText(look.title);
            friendly = look.friendly;
            break;
        }
    }
    if (m_timeLabel) {
        // A hostile title keeps the layout's colour, also on a row used before for another march.
        m_timeLabel->setColor(friendly ? kFriendlyTitle : m_titleColour);
    }
    if (m_picNodeBg) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(background)) {
            m_picNodeBg->setSpriteFrame(frame);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_watchBtn, langText("220176"));
    // Position and font go back to the plain values first, as the rally branch below changes them:
    // the name moves from 110 to 122 with a smaller font, the button from 102 to 112.
    if (m_nameLabel) {
        m_nameLabel->setPositionY(kNameY);
        m_nameLabel->setFontSize(kNameFontSize);
    }
    show(m_timeLabel, true);
    if (m_watchBtn) {
        m_watchBtn->setPositionY(kWatchY);
        // A reused row that showed a troop reward, which hides the button, shows it again for a march.
        m_watchBtn->setVisible(true);
    }
    // A rally has two stages and therefore shows the second node with its two bars; the other
    // types use the first node with one bar. Both nodes are set in both branches because the row
    // may have shown the other kind before.
    if (record.type == kRallyType) {
        show(m_node1, false);
        show(m_node2, true);
        setText(m_titleLabel0, title);
        setText(m_titleLabel1, langText("230140"));
        setText(m_titleNamedLabel, langText("220417"));
        if (m_nameLabel) {
            m_nameLabel->setPositionY(kNameY + kRallyNameRise);
            m_nameLabel->setFontSize(kRallyNameFontSize);
        }
        show(m_timeLabel, false);
        if (m_watchBtn) {
            m_watchBtn->setPositionY(kWatchY + kRallyWatchRise);
        }
    } else {
        show(m_node1, true);
        show(m_node2, false);
        setText(m_timeLabel, title);
    }
    if (m_picNode) {
        // Cleared even when no new picture loads, so the previous item's picture does not remain.
        m_picNode->removeAllChildren();
        // An uploaded portrait would show on the portrait node; no portrait version is one.
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(picture)) {
            RVUsualMeths::setSpriteMaxSize(sprite, kPictureSize, false);
            m_picNode->addChild(sprite);
        }
    }
    // refresh reads the march time and type, so they must be set before it is called. It gets
    // false here so that filling a row does not itself ask for another refresh.
    m_marchTime = record.marchTime;
    m_arrivalTime = record.arrivalTimeD;
    m_marchType = record.type;
    refresh(false);
}

void EnemyInfoCells::fillTroopReward(const TroopRewardMarchInfo& reward)
{
    const int total = troopRewardSoldiers(reward.rewardIndex);
    if (m_picNode) {
        m_picNode->removeAllChildren();
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(kTroopRewardPicture)) {
            RVUsualMeths::setSpriteMaxSize(sprite, kPictureSize, false);
            m_picNode->addChild(sprite);
        }
    }
    if (m_picNodeBg) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(kDefaultBackground)) {
            m_picNodeBg->setSpriteFrame(frame);
        }
    }
    RVUsualMeths::setButtonLabelStr(m_watchBtn, langText("220176"));
    if (m_nameLabel) {
        m_nameLabel->setString(langText("220519"));
        m_nameLabel->setPositionY(kNameY);
        m_nameLabel->setFontSize(kNameFontSize);
    }
    if (m_timeLabel) {
        m_timeLabel->setColor(kTroopRewardColour);
        m_timeLabel->setString(RegionalController::shared()->getLangForKey1("220520", RV_ITOA(total)));
        m_timeLabel->setVisible(true);
    }
    // The button is hidden because a troop reward has no march record, and openDetail would do
    // nothing.
    if (m_watchBtn) {
        m_watchBtn->setPositionY(kWatchY);
        m_watchBtn->setVisible(false);
    }
    show(m_node1, true);
    show(m_node2, false);
    refresh(false);
}

void EnemyInfoCells::onEnterFrame(float /*elapsed*/)
{
    refresh(true);
}

void EnemyInfoCells::refresh(bool mayPost)
{
    if (!m_item) {
        return;
    }
    if (m_item->isTroopReward()) {
        if (const TroopRewardMarchInfo* reward = m_item->troopReward()) {
            refreshTroopReward(*reward, mayPost);
        } else {
            show(m_mainNode, false);
        }
        return;
    }
    refreshMarch(mayPost);
}

void EnemyInfoCells::refreshTroopReward(const TroopRewardMarchInfo& reward, bool mayPost)
{
    const double now = WorldData::shared()->getWorldTime();
    const double span = static_cast<double>(reward.endTime) - reward.rewardStartTime;
    // A reward that starts where it ends has arrived.
    const auto share =
        span > 0 ? static_cast<float>((now - reward.rewardStartTime) / span) : (now >= reward.endTime ? 1.0F : 0.0F);
    // The bar is limited to the range 0 to 1, while the arrival test below uses the unlimited
    // share. A reward from 100 to 200 stands at 0.5 at time 150 and counts as arrived from 200 on.
    if (m_bar) {
        m_bar->setScaleX(std::clamp(share, 0.0F, 1.0F));
    }
    if (share >= 1.0F) {
        setText(m_barLabel, langText("251019"));
        // The mark lets the row post once; without it the timer would post again each second for
        // as long as the row stays.
        if (mayPost && !m_arrivalPosted) {
            m_arrivalPosted = true;
            postArrival();
        }
        return;
    }
    const int left = std::max(0, static_cast<int>(reward.endTime - now));
    setText(m_barLabel, RegionalController::shared()->getLangForKey1("220521", RV_SECTOA(left)));
}

void EnemyInfoCells::refreshMarch(bool mayPost)
{
    const EnemyDataInfo* record = march();
    if (!record) {
        // The position is stale until the window's next rebuild.
        show(m_mainNode, false);
        return;
    }
    // Taken from the record again, so a changed arrival time reaches the row without a new fill;
    // the march time and type stay as fillMarch stored them.
    m_arrivalTime = record->arrivalTimeD;
    const int defType = record->defType;
    const bool revealed = NewEnemyInfoMoreWindow::isContain("3", m_buildingKey) || m_marchType == kAlwaysShownType;
    // Without item "3" the row gives no time: it shows the hidden text and a black bar, and a
    // rally also has both stage bars emptied. The early return means such a row posts no arrival
    // notice.
    if (!revealed) {
        const char* key = march_texts::keyFor(march_texts::kRowHidden, m_marchType, defType);
        setText(m_barLabel, langText(key ? key : march_texts::kNoTimeKey));
        if (m_bar) {
            m_bar->setColor(kHiddenBar);
        }
        if (m_marchType == kRallyType) {
            setText(m_barLabel1, langText(march_texts::kNoTimeKey));
            setText(m_barLabel0, langText(march_texts::kNoTimeKey));
            scaleBar(m_bar0, 0);
            scaleBar(m_bar1, 0);
        }
        return;
    }
    if (m_bar) {
        // A row used before for a march the tower could not time keeps no blackened bar.
        m_bar->setColor(m_barColour);
    }
    // Cut towards zero, so 0.9 seconds to go become 0 and already meet the arrival test at the
    // end.
    const int left = static_cast<int>(std::trunc(m_arrivalTime - WorldData::shared()->getWorldTime()));
    const int marchTime = m_marchTime;
    // A march without a march time has no share to show: its bar stands full.
    const auto marched = [marchTime](int secondsLeft) {
        return marchTime > 0 ? 1.0 - static_cast<double>(secondsLeft) / marchTime : 1.0;
    };
    if (m_marchType == kRallyType) {
        // While more time is left than the march takes, the rally has not set out. With a march
        // time of 100 and 160 seconds left, 60 remain to wait, the first bar stands at 1 - 60/160
        // = 0.625 and the second is empty. With 40 left the first bar is full and the second at
        // 0.6. At exactly 100 the second stage begins.
        if (left > marchTime) {
            setText(m_barLabel1, RV_SECTOA(marchTime));
            setText(m_barLabel0, RV_SECTOA(left - marchTime));
            scaleBar(m_bar0, left > 0 ? 1.0 - static_cast<double>(left - marchTime) / left : 1.0);
            scaleBar(m_bar1, 0);
        } else {
            setText(m_barLabel1, RV_SECTOA(left));
            setText(m_barLabel0, RV_SECTOA(0));
            scaleBar(m_bar1, marched(left));
            scaleBar(m_bar0, 1);
        }
    } else {
        const char* key = march_texts::keyFor(march_texts::kRowCountDown, m_marchType, defType);
        const std::string time = RV_SECTOA(left);
        if (m_barLabel) {
            m_barLabel->setString(key ? RegionalController::shared()->getLangForKey1(key, time) : time);
            m_barLabel->setMaxScaleXByWidth(kBarTextWidth);
        }
        scaleBar(m_bar, marched(left));
    }
    if (mayPost && left < 1) {
        postArrival();
    }
}

// Hands over id and type rather than the position, so the detail page can still find its march
// after the list has shifted. A troop reward or a stale position opens nothing.
void EnemyInfoCells::openDetail()
{
    const EnemyDataInfo* record = march();
    if (!record) {
        return;
    }
    PopupWindowManager::getInstance()->addPopupInView(
        NewEnemyInfoMoreWindow::create(record->uid, m_buildingKey, record->type), true, false, false);
}

void EnemyInfoCells::dealCellTouchEnded(engine::Touch* /*touch*/)
{
    openDetail();
}

void EnemyInfoCells::dealClickWatch()
{
    openDetail();
}

void EnemyInfoCells::dealMoreClick()
{
    PopupWindowManager::getInstance()->addPopupView(ConstructionMoreInfoWindow::create(m_buildingKey, false, -1), false,
                                                    true, nullptr);
}
