/*
 * Builds the detail page of one incoming march and keeps its countdown current. init stores the
 * march's id, type and building key, sizes the list, fills the sections and then shifts the
 * finished content into view; from onEnter on, update runs each frame and refreshes the time or
 * closes the page. No record pointer is kept: the methods look the march up again in the shared
 * list of EnemysDataController, because it can leave that list between two steps. What is shown
 * depends on the items the building's parameter lists: "1" the owner, "2" the coordinates, "3" the
 * arrival time.
 */
#include "view/popup/watchtower/NewEnemyInfoMoreWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVTimeText.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/EnemysDataController.h"
#include "controller/world/WorldNewManager.h"
#include "model/BuildDataInfoFun.h"
#include "model/EnemyDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/popup/watchtower/MarchTexts.h"
#include "view/popup/watchtower/WatchtowerWindow.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include "DceAllianceOpt.pb.h"
#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSheets[] = {205, 502, 503, 504};
constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
constexpr int kPageShowType = 5;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kPortraitSize = 90;
constexpr float kProgressTextWidth = 700;
/// The list gives up room to the send-home button; with the ignore button or none it grows.
constexpr float kListWithButton = -30;
constexpr float kListWithoutButton = 60;
constexpr int kTouchPriority = 1;
constexpr int kWorldScene = 11;
constexpr int kReinforcement = 64;
constexpr int kAlwaysShownType = 800;
/// 2 to the 31st: `lrand48` answers below it.
constexpr double kRandomRange = 2147483648.0;
constexpr float kBlurSpread = 0.1F;

const engine::Color3B kHostileState(248, 192, 155);
const engine::Color3B kFriendlyState(189, 223, 233);
const engine::Color3B kHiddenBar(0, 0, 0);

// Picks the types that get the ignore button in init. Types 4, 16 and 800 fall outside it and show
// no button, and 64 is handled before this is asked.
bool isHostileType(int type)
{
    return type == 1 || type == 2 || type == 8 || type == 128 || type == 256;
}

/// The state line, its colour and what it does to the status flag (1 shows, 0 hides, -1 leaves it).
struct StateLine {
    int type;
    const char* key;
    bool hostile;
    int flag;
};
// Types without an entry, such as 64 and 800, keep the fallback text 200060, the friendly colour
// and the flag as it stood. A type should appear once: the loop in addMarchInfo does not stop at a
// match, so a later duplicate would win.
constexpr StateLine kStateLines[] = {
    {1, "200081", true, 0},  {128, "200081", true, 0}, {256, "200081", true, 0},  {2, "200079", true, 0},
    {4, "200080", false, 1}, {8, "200082", true, 0},   {16, "200057", false, -1},
};

} // namespace

NewEnemyInfoMoreWindow::NewEnemyInfoMoreWindow() = default;
NewEnemyInfoMoreWindow::~NewEnemyInfoMoreWindow() = default;

// Splits parameter 1 of the building at the semicolons and looks for a whole item. With "1;2;13"
// the item "3" is not found, though the character occurs in the text. A missing building, a
// missing parameter or an empty one answers false, so callers treat the information as hidden.
bool NewEnemyInfoMoreWindow::isContain(const std::string& item, int buildingKey)
{
    // Every opener names an existing watchtower; one the city lacks reveals nothing.
    const BuildDataInfoFun* found = FunctionBuildingController::getInstance()->getFuncBuildingById(buildingKey);
    if (!found) {
        return false;
    }
    const BuildDataInfoFun building = *found;
    const auto para = building.paras.find(1);
    if (para == building.paras.end() || para->second.empty()) {
        return false;
    }
    std::vector<std::string> items;
    RVUsualMeths::splitStrByTag(para->second, ";", items);
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Scans the shared list by id and type together, so two records with one id but different types
// stay apart. The pointer leads into the vector's own storage: erasing or adding records can
// invalidate it, so callers fetch it anew instead of storing it.
EnemyDataInfo* NewEnemyInfoMoreWindow::getEnemyInfo() const
{
    for (EnemyDataInfo& record : EnemysDataController::getInstance()->enemies) {
        if (record.uid == m_marchId && record.type == m_marchType) {
            return &record;
        }
    }
    return nullptr;
}

bool NewEnemyInfoMoreWindow::init(const std::string& marchId, int buildingKey, int marchType)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (const int sheet : kSheets) {
        holdSheet(kCommonSheet, sheet);
    }
    setShowUItype(kPageShowType);
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    const float extra = getWindowExtHeight();
    if (m_tongyongHei) {
        const engine::Size size = m_tongyongHei->getContentSize();
        m_tongyongHei->setContentSize({size.width, size.height + extra});
    }
    // These must be set before the first getEnemyInfo or listed call below, since those read them.
    m_marchId = marchId;
    m_buildingKey = buildingKey;
    m_marchType = marchType;
    m_contentHeight = 0;
    m_portrait = RVUserHImgNode::create();

    // Windows opened within one world second draw the same blur.
    srand48(WorldData::shared()->getWorldTime());
    // The first draw picks the sign and the second the size, which keeps the blur between -0.1 and
    // 0.1. Draws of 0.7 and 0.5 give 0.05; draws of 0.3 and 0.5 give -0.05.
    const auto first = static_cast<float>(static_cast<double>(lrand48()) / kRandomRange);
    const float sign = first > 0.5F ? kBlurSpread : -kBlurSpread;
    const auto second = static_cast<float>(static_cast<double>(lrand48()) / kRandomRange);
    m_blur = second * sign;

    const EnemyDataInfo* record = getEnemyInfo();
    float listGrowth = kListWithoutButton;
    if (m_goHomeBtn) {
        m_goHomeBtn->setVisible(false);
        // Disabled when the march is already gone or was ignored earlier; the click handler sets
        // that mark, so reopening the page does not offer the request again.
        m_goHomeBtn->setEnabled(record && !record->hasIgnoredEnemy);
        if (marchType == kReinforcement) {
            m_goHomeBtn->setVisible(true);
            RVUsualMeths::setButtonLabelStr(m_goHomeBtn, langText("220381"));
            listGrowth = kListWithButton;
        } else if (isHostileType(marchType)) {
            m_goHomeBtn->setVisible(true);
            RVUsualMeths::setButtonLabelStr(m_goHomeBtn, langText("220382"));
        }
    }
    // Has to come before the scroll view is created, which takes its size from the list. With 100
    // points of extra height the list grows by 70 beside the send-home button and by 160
    // otherwise.
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height + extra + listGrowth});
    }

    m_contentNode = engine::Node::create();
    m_scroll = engine::ScrollView::create(m_infoList ? m_infoList->getContentSize() : engine::Size());
    m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
    if (m_infoList) {
        m_infoList->addChild(m_scroll);
    }
    m_scroll->addChild(m_contentNode);

    addMarchInfo();
    addResourceInfo();
    addArmyInfo();

    if (m_progressText) {
        m_progressText->setString(langText(march_texts::kNoTimeKey));
    }
    if (m_msgLimitLabel) {
        m_msgLimitLabel->setString(langText("220415"));
    }
    // Fills the countdown before the page is first drawn; the argument has no effect, as update
    // ignores it. If the march has already left the list, this call also closes the page.
    update(1);

    // The sections were placed before the total height was known, so everything moves up by it
    // now. In content 900 high, a child at -200 ends at 700.
    const auto height = static_cast<float>(m_contentHeight);
    for (engine::Node* child : m_contentNode->getChildren()) {
        child->setPositionY(child->getPositionY() + height);
    }
    const engine::Size view = m_infoList ? m_infoList->getContentSize() : engine::Size();
    m_scroll->setContentSize({view.width, height});
    // Brings the top of the content to the top of the view. A view of 600 over content of 900
    // gives an offset of -300; content of 400 gives 200, so short content also starts at the top.
    m_scroll->setContentOffset({0, view.height - height}, false);

    claimTouches(kTouchPriority, false);
    return true;
}

void NewEnemyInfoMoreWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_picContainer", m_picContainer);
    bind.member("m_nameText", m_nameText);
    bind.member("m_labEnemyLv", m_labEnemyLv);
    bind.member("m_stateText", m_stateText);
    bind.member("m_statusFlgBar", m_statusFlgBar);
    bind.member("m_coordTextNode", m_coordTextNode);
    bind.member("m_coordText", m_coordText);
    bind.member("m_coordTextNode2", m_coordTextNode2);
    bind.member("m_progressText", m_progressText);
    bind.member("m_progress", m_progress);
    bind.member("m_msgLimitLabel", m_msgLimitLabel);
    bind.member("m_tongyongHei", m_tongyongHei);
    bind.member("m_goHomeBtn", m_goHomeBtn);
    bind.member("m_picContainer2", m_picContainer2);
    bind.member("m_nameText2", m_nameText2);
    bind.member("m_coordText2", m_coordText2);
    bind.member("m_nodeEnemy", m_nodeEnemy);
    bind.handler("onGoHomeClick", this, &NewEnemyInfoMoreWindow::onGoHomeClickHandler);
}

void NewEnemyInfoMoreWindow::onEnter()
{
    BasePopWindow::onEnter();
    scheduleUpdateWithPriority(0);
}

void NewEnemyInfoMoreWindow::onExit()
{
    unscheduleUpdate();
    BasePopWindow::onExit();
}

// Guards both the display and the touches, so hidden coordinates cannot be reached by tapping
// their place.
bool NewEnemyInfoMoreWindow::showsCoordinates() const
{
    return listed("2") || m_marchType == kAlwaysShownType;
}

void NewEnemyInfoMoreWindow::addMarchInfo()
{
    const EnemyDataInfo* record = getEnemyInfo();
    if (!record) {
        return;
    }
    if (listed("1")) {
        // An uploaded portrait would show on the portrait node; no portrait version is one.
        if (engine::Sprite* sprite = RVReloadRes::create_sprite(record->pic + ".png"); sprite && m_picContainer) {
            m_picContainer->addChild(sprite);
            RVUsualMeths::setSpriteMaxSize(sprite, kPortraitSize, false);
        }
        if (m_nameText) {
            m_nameText->setString(record->abbr.empty() ? record->name : "(" + record->abbr + ")" + record->name);
        }
        if (m_labEnemyLv) {
            m_labEnemyLv->setString(RegionalController::shared()->getLangForKey1("220177", RV_ITOA(record->level)));
        }
        std::string state = langText("200060");
        engine::Color3B colour = kFriendlyState;
        for (const StateLine& line : kStateLines) {
            if (line.type != record->type) {
                continue;
            }
            state = langText(line.key);
            colour = line.hostile ? kHostileState : kFriendlyState;
            if (m_statusFlgBar && line.flag >= 0) {
                m_statusFlgBar->setVisible(line.flag == 1);
            }
        }
        if (m_stateText) {
            m_stateText->setColor(colour);
            m_stateText->setString(state);
        }
    }
    if (m_coordTextNode) {
        m_coordTextNode->setVisible(false);
        if (showsCoordinates()) {
            if (m_coordText) {
                m_coordText->setString(record->attXyText);
            }
            m_coordTextNode->setVisible(true);
        }
    }
}

// Shows the live time when it is revealed and otherwise a text without a time. It is also the
// page's watch on its march: once the record has left the list, the page closes and the watchtower
// is notified.
void NewEnemyInfoMoreWindow::update(float /*elapsed*/)
{
    const EnemyDataInfo* record = getEnemyInfo();
    if (!record) {
        // Not shown yet, it has no page of its own to leave: going back would close the one under it.
        if (!closeBeforeShown()) {
            PopupWindowManager::getInstance()->goBackPopupView(nullptr);
        }
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
            WatchtowerWindow::kRefreshNotice);
        return;
    }
    if (listed("3") || m_marchType == kAlwaysShownType) {
        // Whole seconds, cut towards zero: 60.9 seconds to go count as 60, and a march overdue by
        // 2.5 seconds gives -2.
        const int left = static_cast<int>(std::trunc(record->arrivalTimeD - WorldData::shared()->getWorldTime()));
        const char* key = march_texts::keyFor(march_texts::kDetailCountDown, record->type, record->defType);
        const std::string time = RV_SECTOA(left);
        if (m_progressText) {
            m_progressText->setString(key ? RegionalController::shared()->getLangForKey1(key, time) : time);
            const float width = m_progressText->getContentSize().width;
            if (width > kProgressTextWidth) {
                m_progressText->setScaleX(kProgressTextWidth / width);
            }
        }
        // A march without a march time has no share to show: its bar stands full.
        const auto share =
            static_cast<float>(record->marchTime > 0 ? 1.0 - static_cast<double>(left) / record->marchTime : 1.0);
        // The share is the part of the march already covered. With 30 of 120 seconds left it is
        // 0.75; with 150 left it would be -0.25, which is drawn as an empty bar.
        if (m_progress) {
            m_progress->setScaleX(share < 0 ? 0 : share);
        }
        if (m_msgLimitLabel) {
            m_msgLimitLabel->setVisible(false);
        }
        return;
    }
    if (m_msgLimitLabel) {
        m_msgLimitLabel->setVisible(true);
    }
    if (m_progress) {
        m_progress->setColor(kHiddenBar);
    }
    const char* key = march_texts::keyFor(march_texts::kDetailHidden, record->type, record->defType);
    if (m_progressText) {
        m_progressText->setString(langText(key ? key : march_texts::kNoTimeKey));
    }
}

bool NewEnemyInfoMoreWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return showsCoordinates() &&
           (isNodeContainTouch(m_coordTextNode, touch) || isNodeContainTouch(m_coordTextNode2, touch));
}

// Looks the record up again because the march may have left the list since the touch began. The
// first node leads to attXy and the second to defXy; lifting the finger elsewhere does nothing.
void NewEnemyInfoMoreWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    const EnemyDataInfo* record = getEnemyInfo();
    if (!record || !showsCoordinates()) {
        return;
    }
    SceneNewManager* scenes = SceneNewManager::getInstance();
    if (isNodeContainTouch(m_coordTextNode, touch)) {
        const engine::Vec2 position = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(record->attXy));
        const int index = record->attXy;
        // On the world scene the map moves at once and the small window is shown straight away.
        // From another scene the small window is only prepared, before the scene change that
        // carries the tile index.
        if (scenes->getCurrentSceneId() == kWorldScene) {
            if (GlobalPlatScene* world = GlobalPlatScene::instance()) {
                world->gotoTilePtInPlat(position, false, 1, false);
            }
            // The window goes with the others; what follows needs nothing of it.
            PopupWindowManager::getInstance()->removeAllPopupView();
            scenes->setPopupSmallWindow(position, true);
            scenes->showPopupSmallWindow();
        } else {
            scenes->setPopupSmallWindow(position, true);
            scenes->gotoSceneById(kWorldScene, false, true, index);
        }
        return;
    }
    if (isNodeContainTouch(m_coordTextNode2, touch)) {
        scenes->gotoSceneById(kWorldScene, false, true, record->defXy);
    }
}

void NewEnemyInfoMoreWindow::onGoHomeClickHandler(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    EnemyDataInfo* record = getEnemyInfo();
    // Gone from the list: the next frame closes the window, and nothing is sent for a march that is no more.
    if (!record) {
        return;
    }
    if (m_goHomeBtn) {
        m_goHomeBtn->setEnabled(false);
    }
    const int marchId = std::atoi(record->uid.c_str());
    if (m_marchType == kReinforcement) {
        DceAllianceOpt request;
        request.set_marchid(marchId);
        request.set_type(AllianceOp::SendReinforcementHome);
        NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
        // The very record the window shows: its id together with its type.
        std::vector<EnemyDataInfo>& list = EnemysDataController::getInstance()->enemies;
        // The distance from the start of the storage is the record's position: for the third
        // record it is 2. After the erase the pointer is invalid, so nothing below may read the
        // record.
        list.erase(list.begin() + (record - list.data()));
    } else {
        // The record stays in the list, and the mark makes init disable the button when the page
        // is opened again.
        record->hasIgnoredEnemy = true;
        DceWorldOpt request;
        request.set_type(WorldOp::IgnoreMarch);
        request.set_marchid(marchId);
        NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
    }
    // Removing all popups can release this page while its own method still runs; the reference
    // keeps it alive until the handler ends.
    const engine::RefPtr<NewEnemyInfoMoreWindow> hold(this);
    const int buildingKey = m_buildingKey;
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(WatchtowerWindow::create(buildingKey), true, true, false);
}
