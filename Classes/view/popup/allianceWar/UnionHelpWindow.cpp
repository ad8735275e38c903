/*
 * Shows the alliance's help requests in a table and lets the player help one of them or all at
 * once. The window asks for the list when it is built, turns the reply into records with the
 * player's own requests in front, and redraws the table after each change of that list. A clicked
 * row sends its own request, waits for the reward notice, lowers the player's help count and then
 * posts the helped id, on which the window drops the record. The same reward notice makes the
 * window fly resources out over the city, starting from the row or button last used. Rows and
 * window talk mostly through notifications, so observers have to be removed before their owner
 * goes.
 */
#include "view/popup/allianceWar/UnionHelpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelTTF.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUserHImgNode.h"
#include "Ext/RVUsualMeths.h"
#include "controller/alliance/UnionManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/cropscene/MainCityScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/alliance/JoinUnionWindow.h"

#include "DceAllianceOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

namespace {

constexpr const char* kCommonSheet = "Zpv_Common/Zpv_Common_%d.plist";
// Each number fills the `%d` of `kCommonSheet`, so 505 names `Zpv_Common/Zpv_Common_505.plist`.
// They are held only when `init` is told to load the common resources.
constexpr int kCommonSheets[] = {505, 520};
/// The HUD arrangement of the page.
constexpr int kPageShowType = 11;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;
constexpr int kMarkerZOrder = 100000;
/// Fly-outs come at most this often (seconds).
constexpr int kFlyGap = 3;
constexpr int kFlyStrength = 500;
constexpr int kFlyAllStrength = 800;
constexpr float kFlyRowX = 400;
constexpr float kFlyRowLift = 20;
/// Reward keys and the kinds they fly as: food first, then wood.
constexpr int kFoodKind = 1;
constexpr int kWoodKind = 0;

constexpr float kDescMaxWidth = 380;
constexpr int kPortraitSize = 115;
constexpr float kUploadedSize = 92;
constexpr float kBarHeight = 17;
const engine::Size kRowBgSize{606, 130};
const engine::Color3B kOtherColour{38, 192, 220};
const engine::Color3B kOwnColour{255, 255, 255};
constexpr const char* kOtherBg = "tongyong_toumingdi_02.png";
constexpr const char* kOwnBg = "tongyong_toumingdi_01.png";
constexpr const char* kDefaultPortrait = "portrait044.png";

/// Queue types that the rows tell apart.
constexpr int kBuildingQueue = 0;
constexpr int kItemQueue = 9;
constexpr int kOtherQueue = 6;

RVNotificationObserverManager* bus()
{
    return RVNotificationObserverManager::sharedNotificationObserverManager();
}

/// The dictionary's value as text: empty when missing or not an engine string.
std::string text(const engine::Dictionary* dict, const char* key)
{
    const auto* value = dict ? dict->objectAs<engine::String>(key) : nullptr;
    return value ? value->getCString() : std::string();
}

// Reads only values stored as engine strings; a missing key or a value of another type gives 0,
// which callers cannot tell from a real zero.
int32_t number(const engine::Dictionary* dict, const char* key)
{
    const auto* value = dict ? dict->objectAs<engine::String>(key) : nullptr;
    return value ? value->intValue() : 0;
}

bool flag(const engine::Dictionary* dict, const char* key)
{
    const auto* value = dict ? dict->objectAs<engine::String>(key) : nullptr;
    return value && value->boolValue();
}

/// The keys of the two kinds of request dictionary.
struct RecordKeys {
    const char* name;
    const char* current;
    const char* amount;
    const char* type;
    // When set, `makeRecord` works out `Stats` by comparing the sender with the player instead of
    // reading it from the dictionary.
    bool newRequest;
};
// The two sources spell their keys differently, even in case (`nowcount` against `nowCount`). A
// wrong key raises no error: it just reads as 0 or as empty text.
constexpr RecordKeys kListKeys{"name", "nowcount", "maxcount", "qType", false};
constexpr RecordKeys kNewKeys{"helpName", "nowCount", "maxCount", "type", true};

/// The names of buildings and items by the id that names them, looked up once for the records of one list: its
/// requests name the same few queues over and over.
using NamesById = std::unordered_map<std::string, std::string>;

// Builds a record from either kind of dictionary. The type has to be set before the name is looked
// up, because it chooses the key that holds the name's id. Without `names` each call does its own
// lookup.
UnionHelp makeRecord(const engine::Dictionary* dict, const RecordKeys& keys, NamesById* names = nullptr)
{
    UnionHelp record;
    record.setName(text(dict, keys.name));
    record.setIsValid(flag(dict, "isValid"));
    record.setCurrentHelp(number(dict, keys.current));
    record.setAmount(number(dict, keys.amount));
    record.setAllianceHelpType(number(dict, keys.type));
    record.setLevel(number(dict, "level"));
    const char* nameKey = record.getAllianceHelpType() == kBuildingQueue ? "bldType" : "itemId";
    const std::string nameId = text(dict, nameKey);
    if (names) {
        // `try_emplace` puts in an empty name and reports `added` only for an id not seen before,
        // so ten requests for one building cost a single lookup.
        const auto [found, added] = names->try_emplace(nameId);
        if (added) {
            found->second = RVUsualMeths::getNameByPropId(nameId);
        }
        record.setBuildingName(found->second);
    } else {
        record.setBuildingName(RVUsualMeths::getNameByPropId(nameId));
    }
    record.setSenderId(text(dict, "senderId"));
    record.setAllianceId(text(dict, "allianceId"));
    if (keys.newRequest) {
        // A new request carries no side of its own that is read here: any sender other than the
        // player makes it helpable.
        const bool other = record.getSenderId() != WorldData::shared()->playerInfo.uid;
        record.setStats(other ? UnionHelp::kOtherMember : UnionHelp::kOwn);
    } else {
        record.setStats(number(dict, "stats"));
    }
    record.setHelpId(text(dict, "helpId"));
    record.setPic(text(dict, "pic"));
    record.setPicVer(number(dict, "picVer"));
    return record;
}

// Reads the leading decimal digits, so "123" gives 123. Empty text, text that starts with no
// number and a number too large for 32 bits all leave 0, because `from_chars` does not touch the
// value when it fails.
int32_t decimalId(const std::string& id)
{
    int32_t value = 0;
    std::from_chars(id.data(), id.data() + id.size(), value);
    return value;
}

// The notice carries no number, so a caller that changes `helpCount` must write it before calling.
void postCountChange()
{
    bus()->postNotification(UnionHelpWindow::kCountNotice);
}

// Accepts null, since a node that the layout did not bind stays null.
void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

// --- a row
// -------------------------------------------------------------------------------------------------------------

UnionHelpWindowCell::UnionHelpWindowCell() = default;

// The reward observer captures `this`, and a row can be released while its request is still out,
// so the observer must not outlive it.
UnionHelpWindowCell::~UnionHelpWindowCell()
{
    bus()->removeObserver(this, UnionHelpWindow::kRewardNotice);
}

bool UnionHelpWindowCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : HELP_CELL_SIZE);
    m_headImage = RVUserHImgNode::create();
    RVUsualMeths::setButtonLabelStr(m_helpBtn, langText("230201"));
    if (m_progress) {
        // The full width is taken once here, before `bind` first shrinks the bar; afterwards the
        // bar's own size no longer tells it.
        m_progressWidth = static_cast<int>(m_progress->getContentSize().width);
    }
    if (m_descTxt) {
        m_descScaleX = m_descTxt->getScaleX();
    }
    return true;
}

void UnionHelpWindowCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_iconPlaceHolder", m_iconPlaceHolder);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_progressTxt", m_progressTxt);
    bind.member("m_picNode", m_picNode);
    bind.member("m_progress", m_progress);
    bind.member("m_bg", m_bg);
    bind.member("m_helpBtn", m_helpBtn);
    bind.handler("onHelpClick", this, &UnionHelpWindowCell::onHelpClickHandle);
}

// Fills the row from a record. Rows are reused, so each part is set or cleared again here rather
// than relying on what the last record left. A null record stops right after it is stored and
// leaves the old look.
void UnionHelpWindowCell::bind(const UnionHelp* record)
{
    setUnionHelp(record);
    if (!record) {
        return;
    }
    const UnionHelp& help = *record;
    RegionalController* lang = RegionalController::shared();
    std::string desc;
    switch (help.getAllianceHelpType()) {
    case kBuildingQueue:
        desc = lang->getLangForKey2("230205", std::to_string(help.getLevel()), help.getBuildingName());
        break;
    case kItemQueue:
        desc = lang->getLangForKey1("230203", help.getBuildingName());
        break;
    case kOtherQueue:
        desc = langText("230204");
        break;
    default:
        // A type without a text of its own still gets a visible line, for example "type3".
        desc = "type" + std::to_string(help.getAllianceHelpType());
        break;
    }
    if (m_descTxt) {
        m_descTxt->setString(desc);
        // The squeeze only ever narrows: a filled-again row starts from the layout's width.
        m_descTxt->setScaleX(m_descScaleX);
        m_descTxt->setMaxScaleXByWidth(kDescMaxWidth);
    }

    if (m_picNode) {
        // A reused row still holds the portrait of its last request.
        m_picNode->removeAllChildrenWithCleanup(true);
        const std::string pic = help.getPic();
        // An empty picture or "0" gives the default portrait; any other value is a file name
        // without its ending, so "abc" loads "abc.png". This portrait is added even when an
        // uploaded picture is then asked for.
        engine::Sprite* portrait =
            RVReloadRes::create_sprite(pic.empty() || pic == "0" ? std::string(kDefaultPortrait) : pic + ".png");
        RVUsualMeths::setSpriteMaxSize(portrait, kPortraitSize, false);
        m_picNode->addChild(portrait);
        if (RVUsualMeths::isUseSystemPic(help.getPicVer()) && m_headImage) {
            std::string address = RVUsualMeths::getSystemPicURL(help.getSenderId(), help.getPicVer());
            m_headImage->initPciHImgUrl2(m_picNode, address, 1.0F, kUploadedSize, true, engine::Vec2());
        }
    }
    if (m_nameLabel) {
        m_nameLabel->setString(help.getName());
    }
    if (m_progressTxt) {
        m_progressTxt->setString(langText("230201") + " " + std::to_string(help.getCurrentHelp()) + "/" +
                                 std::to_string(help.getAmount()));
    }

    // A request that can take no help has no fraction: a full bar once it was helped at all, else none.
    float fraction = 0;
    if (help.getAmount() > 0) {
        // Dividing as double keeps the fraction that whole numbers would lose: 3 helps of 10 give
        // 0.3, and a bar 200 wide in the layout becomes 60.
        fraction = static_cast<float>(static_cast<double>(help.getCurrentHelp()) / help.getAmount());
    } else if (help.getCurrentHelp() > 0) {
        fraction = 1;
    }
    // Counts beyond the limit, such as 12 of 10, must not draw the bar past its frame.
    fraction = std::clamp(fraction, 0.0F, 1.0F);
    if (m_progress) {
        m_progress->setContentSize({static_cast<float>(m_progressWidth) * fraction, kBarHeight});
        m_progress->setVisible(fraction != 0);
    }

    const bool other = help.getStats() == UnionHelp::kOtherMember;
    if (m_nameLabel) {
        m_nameLabel->setColor(other ? kOtherColour : kOwnColour);
    }
    setShown(m_helpBtn, other);
    if (m_helpBtn) {
        // The button was disabled by the click, so a reused idle row has to enable it again, while
        // a waiting row keeps it off.
        m_helpBtn->setEnabled(!isWaiting());
    }
    if (m_bg) {
        if (engine::SpriteFrame* frame = RVReloadRes::load_resource(other ? kOtherBg : kOwnBg)) {
            m_bg->setSpriteFrame(frame);
        }
        // Set after the frame, so that the row keeps its fixed size whatever size the new picture
        // has.
        m_bg->setContentSize(kRowBgSize);
    }
}

// Sends the help for this row's request and starts listening for the reward. A row that is still
// waiting ignores further clicks, so it has at most one request out.
void UnionHelpWindowCell::onHelpClickHandle()
{
    if (!m_unionHelp || isWaiting()) {
        return;
    }
    if (auto* window = dynamic_cast<UnionHelpWindow*>(PopupWindowManager::getInstance()->getCurrentPopupView())) {
        // Tells the window which row the resources should fly from; otherwise the index keeps its
        // earlier value, where -1 stands for the "help all" button.
        window->setHelpIndex(static_cast<int>(getIdx()));
    }
    // Kept in the row itself, so that the notice sent on success names the request that was helped
    // even if the list has changed in the meantime.
    m_sentHelpId = m_unionHelp->getHelpId();
    DceAllianceOpt request;
    request.set_type(AllianceOp::HelpOne);
    request.set_helpid(decimalId(m_sentHelpId));
    request.set_taruserid(m_unionHelp->getSenderId());
    NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
    if (m_helpBtn) {
        m_helpBtn->setEnabled(false);
    }
    // Added only once a request is out, so idle rows do not react to rewards that others have
    // earned.
    bus()->addObserver(
        this, [this](engine::Ref* reward) { helpSuccessHandle(reward); }, UnionHelpWindow::kRewardNotice);
}

// Completes the request: stops listening, lowers the count and tells the window which record to
// drop. The window removes the record and reloads its table while the last notice is being
// handled, so the row's own state must be settled before it.
void UnionHelpWindowCell::helpSuccessHandle(engine::Ref* /*reward*/)
{
    bus()->removeObserver(this, UnionHelpWindow::kRewardNotice);
    PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The count may already be 0, for instance after "help all", and must not go below it.
    player.alliance.helpCount = std::max(0, player.alliance.helpCount - 1);
    postCountChange();
    // The row may be rebound or released by the removal below.
    const std::string helpId = std::move(m_sentHelpId);
    // A moved-from string has unspecified content, so it is emptied explicitly, and before the
    // notice that makes the window go through its rows again.
    m_sentHelpId.clear();
    engine::RefPtr<UnionHelpWindowCell> hold(this);
    bus()->postNotification(UnionHelpWindow::kHelpedNotice, engine::String::create(helpId));
}

// --- the window
// --------------------------------------------------------------------------------------------------------

UnionHelpWindow::UnionHelpWindow()
{
    // Observed from construction, before `init` asks for the list, and until destruction, unlike
    // the notices that `onEnter` ties to the time on screen.
    bus()->addObserver(
        this, [this](engine::Ref* object) { dealRefreshDisplayHelp(object); }, kListNotice);
}

UnionHelpWindow::~UnionHelpWindow()
{
    bus()->postNotification("msg_popup_remove", engine::String::create("3"));
    bus()->removeObserver(this, kListNotice);
    stopObservingReward();
    // The marker stands in the HUD while the window lives there; it goes with the window.
    if (m_sanjiaoNode) {
        m_sanjiaoNode->removeFromParent();
    }
}

// Builds the page, then either asks for the request list or shows the hint to join an alliance.
// The extra window height goes to the list: with 100 extra, the list grows by 100, the buttons
// move down by 100 and the alliance hint by 50.
bool UnionHelpWindow::init(bool loadCommonRes)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_loadCommonRes = loadCommonRes;
    if (m_loadCommonRes) {
        for (const int sheet : kCommonSheets) {
            holdSheet(kCommonSheet, sheet);
        }
    }
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    const int ext = static_cast<int>(getWindowExtHeight());
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({static_cast<float>(static_cast<int>(size.width)),
                                    static_cast<float>(static_cast<int>(size.height) + ext)});
        m_tableView = engine::TableView::create(this, m_infoList->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setAnchorPoint(engine::Vec2());
        m_tableView->setDelegate(this);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_infoList->addChild(m_tableView);
        m_tableView->reloadData();
    }
    if (m_buttonNode) {
        m_buttonNode->setPositionY(m_buttonNode->getPositionY() - static_cast<float>(ext));
    }
    RVUsualMeths::setButtonLabelStr(m_helpAll, langText("230202"));
    if (m_tipTxt) {
        m_tipTxt->setString(langText("230206"));
    }
    // Hidden until the list arrives, so that "no requests" is not claimed while it is still
    // loading.
    setShown(m_noHelpNode, false);

    // Read once for the life of the window; `dealRefreshDisplayHelp` uses this stored answer to
    // ignore lists when the player had no alliance.
    m_inAlliance = WorldData::shared()->playerInfo.isInUnion();
    if (m_inAlliance) {
        setShown(m_noAllianeNode, false);
        setShown(m_buttonNode, true);
        UIMainScence* hud = UIMainScence::getInstance();
        if (m_sanjiaoNode && hud && hud->m_bottomNode) {
            // Leaving the parent drops the parent's reference; this one keeps the node alive until
            // the HUD takes it.
            engine::RefPtr<engine::Node> marker(m_sanjiaoNode.getObject());
            // The world position has to be worked out while the marker still has its parent, since
            // it is relative to that parent.
            const engine::Vec2 world = marker->getParent()->convertToWorldSpace(marker->getPosition());
            marker->removeFromParent();
            engine::Vec2 at = hud->m_bottomNode->convertToNodeSpace(world);
            at.y += static_cast<float>(ext);
            marker->setPosition(at);
            hud->m_bottomNode->addChild(marker, kMarkerZOrder);
        }
        DceAllianceOpt request;
        request.set_type(AllianceOp::HelpList);
        NetManager::getInstance()->SendMessage(kMessageId<DceAllianceOpt>, request, true);
        showSpinner();
    } else {
        setShown(m_buttonNode, false);
        setShown(m_noAllianeNode, true);
        if (m_noAllianeNode) {
            m_noAllianeNode->setPositionY(
                static_cast<float>(m_noAllianeNode->getPositionY() - static_cast<double>(ext) / 2.0));
        }
        if (m_noAllianceTip) {
            m_noAllianceTip->setString(langText("220391"));
        }
        if (m_noAllianceTip1) {
            m_noAllianceTip1->setString(langText("220393"));
        }
        if (m_btnJoinTitle) {
            m_btnJoinTitle->setString(langText("230503"));
        }
    }
    if (m_helpAll) {
        // Stays off until a list shows at least one request of another member.
        m_helpAll->setEnabled(false);
    }
    bus()->addObserver(
        this, [this](engine::Ref* object) { onHelpBack(object); }, kRewardNotice);
    m_rewardObserved = true;
    return true;
}

// The strings are the names by which the layout finds members and handlers, odd spellings
// included, so they can change only together with the layout.
void UnionHelpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_helpAll", m_helpAll);
    bind.member("m_btnJoin", m_btnJoin);
    bind.member("m_noAllianceTip", m_noAllianceTip);
    bind.member("m_noAllianceTip1", m_noAllianceTip1);
    bind.member("m_buttonNode", m_buttonNode);
    bind.member("m_noAllianeNode", m_noAllianeNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_sanjiaoNode", m_sanjiaoNode);
    bind.member("m_tipTxt", m_tipTxt);
    bind.member("m_btnJoinTitle", m_btnJoinTitle);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_noHelpNode", m_noHelpNode);
    bind.handler("onClickHellpAll", this, &UnionHelpWindow::clickHellpAllHandle);
    bind.handler("openJoinAlliance", this, &UnionHelpWindow::openJoinUnion);
}

void UnionHelpWindow::onEnter()
{
    BasePopWindow::onEnter();
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    setWindowTitleName(langText("230200"), "");
    // These three change single records: one helped, one added, one with a new count. They end
    // with the window's exit and are set again on each entry.
    observeUntilExit(kHelpedNotice, &UnionHelpWindow::removeOneHelpHandle);
    observeUntilExit(kNewNotice, &UnionHelpWindow::addOneHelpHandle);
    observeUntilExit(kCountOfOneNotice, &UnionHelpWindow::updateHelpDataHandle);
}

void UnionHelpWindow::onExit()
{
    if (m_sanjiaoNode) {
        // The marker may be a child of the HUD by now and would then stay on screen after the
        // window has left.
        m_sanjiaoNode->removeFromParent();
    }
    stopObservingReward();
    BasePopWindow::onExit();
}

// Called from both `onExit` and the destructor; the flag makes sure that the observer is removed
// just once.
void UnionHelpWindow::stopObservingReward()
{
    if (m_rewardObserved) {
        bus()->removeObserver(this, kRewardNotice);
        m_rewardObserved = false;
    }
}

void UnionHelpWindow::showSpinner()
{
    if (!m_infoList) {
        return;
    }
    // Kept so that the list reply can take the spinner away.
    m_loadingSprite = addListSpinner(m_infoList);
}

unsigned UnionHelpWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_helpList.size());
}

// Gives the table a row for one record, reusing an idle row where it can. Requests can be answered
// after their row has scrolled away, which is why waiting rows are set aside instead of being
// filled with another record.
engine::TableViewCell* UnionHelpWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_helpList.size()) {
        return nullptr;
    }
    // A held row whose reward has come waits for nothing more.
    std::erase_if(m_recycledCells, [](const engine::RefPtr<UnionHelpWindowCell>& row) { return !row->isWaiting(); });
    // A row waiting for its reward keeps its own state, so only idle rows are filled again.
    auto* cell = dynamic_cast<UnionHelpWindowCell*>(table->dequeueCell());
    if (cell && cell->isWaiting()) {
        // Held until its reward comes or the window goes, so that it still completes its request.
        m_recycledCells.emplace_back(cell);
        cell = nullptr;
    }
    if (!cell) {
        cell = UnionHelpWindowCell::create();
    }
    if (cell) {
        cell->bind(&m_helpList[idx]);
    }
    return cell;
}

bool UnionHelpWindow::hasOthersRequest() const
{
    return std::any_of(m_helpList.begin(), m_helpList.end(),
                       [](const UnionHelp& help) { return help.getStats() == UnionHelp::kOtherMember; });
}

// To be called after a change of `m_helpList`: the table takes its row count from that list, and
// the empty hint and the "help all" button depend on it too.
void UnionHelpWindow::refreshView()
{
    if (m_tableView) {
        m_tableView->reloadData();
    }
    setShown(m_noHelpNode, m_helpList.empty());
    if (m_helpAll) {
        m_helpAll->setEnabled(hasOthersRequest());
    }
}

// Requests of other members go to the end and everything else to the front. If own1, other1 and
// own2 arrive in that order, the list reads own2, own1, other1.
void UnionHelpWindow::insertRecord(UnionHelp record)
{
    if (record.getStats() == UnionHelp::kOtherMember) {
        m_helpList.push_back(std::move(record));
    } else {
        m_helpList.insert(m_helpList.begin(), std::move(record));
    }
}

// Replaces the whole list with the server's. The spinner goes first, whatever the reply holds; a
// reply that is not an array counts as an empty list and sets the help count to 0.
void UnionHelpWindow::dealRefreshDisplayHelp(engine::Ref* object)
{
    if (m_loadingSprite) {
        m_loadingSprite->removeFromParent();
        m_loadingSprite = nullptr;
    }
    if (!m_inAlliance) {
        return;
    }
    m_helpList.clear();
    int count = 0;
    if (const auto* requests = dynamic_cast<const engine::Array*>(object)) {
        m_helpList.reserve(requests->count());
        // Lives for this one reply only, so names are looked up afresh with the next list.
        NamesById names;
        for (engine::Ref* entry : *requests) {
            const auto* dict = dynamic_cast<const engine::Dictionary*>(entry);
            if (!dict) {
                continue;
            }
            UnionHelp record = makeRecord(dict, kListKeys, &names);
            // Only requests that the player can help are counted: five requests with two of the
            // player's own give 3.
            count += record.getStats() == UnionHelp::kOtherMember ? 1 : 0;
            insertRecord(std::move(record));
        }
    }
    WorldData::shared()->playerInfo.alliance.helpCount = count;
    postCountChange();
    if (m_tableView) {
        m_tableView->reloadData();
    }
    setShown(m_noHelpNode, m_helpList.empty());
    if (m_helpAll) {
        m_helpAll->setEnabled(count > 0);
    }
}

void UnionHelpWindow::addOneHelpHandle(engine::Ref* object)
{
    const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(object);
    if (!dict) {
        return;
    }
    // A single new request uses the other set of keys, and needs no name cache because it takes
    // only one lookup.
    insertRecord(makeRecord(dict, kNewKeys));
    refreshView();
}

// Takes a new help count for one request. An id that is not in the list changes no record, though
// the page is still redrawn.
void UnionHelpWindow::updateHelpDataHandle(engine::Ref* object)
{
    const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(object);
    if (!dict || !dict->objectForKey("helpId")) {
        return;
    }
    const std::string helpId = text(dict, "helpId");
    const auto found = std::find_if(m_helpList.begin(), m_helpList.end(),
                                    [&](const UnionHelp& help) { return help.getHelpId() == helpId; });
    if (found != m_helpList.end()) {
        const int32_t now = number(dict, "nowCount");
        // With a limit of 10, a count of 9 is stored and shown as 9/10, while 10 takes another
        // member's request off the list because it can use no more help.
        if (now < found->getAmount()) {
            found->setCurrentHelp(now);
        } else if (found->getStats() == UnionHelp::kOtherMember) {
            m_helpList.erase(found);
        }
    }
    refreshView();
    postCountChange();
}

void UnionHelpWindow::removeOneHelpHandle(engine::Ref* object)
{
    const auto* helpId = dynamic_cast<const engine::String*>(object);
    if (!helpId) {
        return;
    }
    const std::string id = helpId->getCString();
    // The match also asks for another member's request, so the player's own entry is never removed
    // by this notice.
    const auto found = std::find_if(m_helpList.begin(), m_helpList.end(), [&](const UnionHelp& help) {
        return help.getHelpId() == id && help.getStats() == UnionHelp::kOtherMember;
    });
    if (found != m_helpList.end()) {
        m_helpList.erase(found);
    }
    refreshView();
}

// Helps everyone at once. The other members' requests leave the list right away, without waiting
// for the server, and only the player's own remain.
void UnionHelpWindow::clickHellpAllHandle()
{
    if (m_helpAll) {
        m_helpAll->setEnabled(!m_helpList.empty());
    }
    if (m_helpList.empty()) {
        return;
    }
    // Marks "help all" for `onHelpBack`, which then starts from the button and uses the greater
    // strength.
    m_helpIndex = -1;
    std::erase_if(m_helpList, [](const UnionHelp& help) { return help.getStats() == UnionHelp::kOtherMember; });
    if (m_tableView) {
        m_tableView->reloadData();
    }
    WorldData::shared()->playerInfo.alliance.helpCount = 0;
    UnionManager::getInstance()->sendHelpALL();
    if (m_tipTxt) {
        m_tipTxt->setString(langText("230206"));
    }
    setShown(m_noHelpNode, m_helpList.empty());
    if (m_helpAll) {
        // No helpable request is left, so the button waits for a new one to arrive.
        m_helpAll->setEnabled(false);
    }
    postCountChange();
}

// Closing all popups can release this window while its own handler is running, hence the held
// reference. The join window is added afterwards, or it would be closed with the others.
void UnionHelpWindow::openJoinUnion()
{
    engine::RefPtr<UnionHelpWindow> hold(this);
    PopupWindowManager::getInstance()->removeAllPopupView();
    PopupWindowManager::getInstance()->addPopupInView(JoinUnionWindow::create(JoinUnionWindow::kDefaultType), true,
                                                      false, false);
}

// Flies out the resources of a reward, provided the city scene is the current one. The time is
// noted only when something did fly, so a reward without food or wood does not hold back the next.
void UnionHelpWindow::onHelpBack(engine::Ref* object)
{
    const int now = WorldData::shared()->getWorldTime();
    // If the last fly-out was at second 100, a reward at 102 is passed over and one at 103 flies.
    if (now - m_lastFlyTime < kFlyGap) {
        return;
    }
    const auto* amounts = dynamic_cast<const engine::Dictionary*>(object);
    auto* city = dynamic_cast<MainCityScene*>(SceneNewManager::getInstance()->getCurrentLayerByLevel(0));
    if (!amounts || !city) {
        return;
    }
    engine::Vec2 start;
    int strength = kFlyStrength;
    if (m_helpIndex == -1) {
        strength = kFlyAllStrength;
        if (m_helpAll && m_buttonNode) {
            start = m_buttonNode->convertToWorldSpace(m_helpAll->getPosition());
        }
    } else if (m_tableView) {
        // The row may be scrolled out of view and have no cell; the start then stays at the zero
        // point.
        if (engine::TableViewCell* row = m_tableView->cellAtIndex(static_cast<unsigned>(m_helpIndex))) {
            start = engine::Vec2(kFlyRowX, row->convertToWorldSpace(engine::Vec2()).y + kFlyRowLift);
        }
    }
    for (const int kind : {kFoodKind, kWoodKind}) {
        // The kind is also the key in the reward dictionary. Only the presence of an amount
        // counts, not its size.
        if (const auto* amount = amounts->objectAs<engine::Integer>(kind)) {
            (void)amount;
            city->doFlyOutPutPos(static_cast<int>(start.x), static_cast<int>(start.y), kind, strength, m_mainNode);
            // The gap is tested before the loop, so noting the time here does not stop wood from
            // flying right after food.
            m_lastFlyTime = now;
        }
    }
}
