/*
 * Shows the mails of one tab and loads further pages as the list is pulled. Choosing a tab empties
 * the shared mail map and requests page 0; refreshWindow then builds the sorted key list, asks for
 * contents still lacking and fills the table once nothing is left to ask. Rows are held as keys
 * and looked up in WorldData when drawn. m_pageRequest keeps pulls from overlapping, and the saved
 * pull offset keeps the view steady when rows arrive. LayerTouchBg is a separate touch layer that
 * posts a notice when released inside its bounds.
 */
#include "view/popup/mail/MailsPopUpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RV_CheckBox.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/mail/PostController.h"
#include "controller/mail/PostControllerParts.h"
#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/ListSpinner.h"
#include "view/popup/mail/MailsCell.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kPageShowType = 5;
// A lower number is served first, so the window sees a pull before the table does.
constexpr int kWindowTouchPriority = -3;
constexpr int kTableTouchPriority = 1;
constexpr int kCommonSheet = 503;
constexpr float kTabWidth = 151;
constexpr float kTabHeight = 50;
// The chosen tab stands 10 higher than the others, and its badge rises by the same 10.
constexpr float kChosenTabHeight = 60;
constexpr float kBadgeY = 310;
constexpr float kChosenBadgeY = 320;
/// Pulls shorter than this are taken for taps.
constexpr float kPullTap = 10;
// The list follows the finger at a fifth of its travel: 50 points of pull move it by 10.
constexpr float kPullResistance = 5;
// The list's end lies at offset 0 and a pull past it is positive, so the hint starts to show 30
// points before the end is reached.
constexpr float kHintReach = -30;
constexpr int kRequestedCount = 20;

const engine::Color3B kTabTitle{255, 254, 153};
const engine::Color3B kTabDisabled{254, 220, 165};
const engine::Color3B kTabNormal{93, 73, 54};
const engine::Color3B kPullHint{153, 122, 83};

constexpr const char* kTitleKey = "160010";
constexpr const char* kEmptyKey = "160011";
constexpr const char* kReleaseKey = "100112";
constexpr const char* kPullKey = "230003";

// Loading and releasing go through the same three sheets, so each load in init is matched by the
// cleanup function.
void loadSheets(bool load)
{
    RVReloadRes::do_resource_by_zpv_common_index(kCommonSheet, load);
    RVReloadRes::do_resource_by_zpv_common_name("equipIcon", load);
    RVReloadRes::do_resource_by_zpv_common_name("Monster", load);
}

// Uses find because operator[] would insert an empty record for an unknown key. Callers must
// expect null.
MailDataInfo* recordOf(const std::string& key)
{
    auto& mails = WorldData::shared()->mails;
    const auto found = mails.find(key);
    return found == mails.end() ? nullptr : found->second.getObject();
}

// Gives an empty key for a missing list, an index past the end or an entry that is no string, so
// callers need no checks of their own.
std::string keyAt(engine::Array* keys, unsigned index)
{
    if (!keys || index >= keys->count()) {
        return {};
    }
    const auto* key = dynamic_cast<engine::String*>(keys->objectAtIndex(index));
    return key ? key->getString() : std::string();
}

// Text without a leading number parses as 0 and fails, as do zero and negative ids; "42" passes.
bool isDecimalAbove0(const std::string& id)
{
    char* end = nullptr;
    const long long value = std::strtoll(id.c_str(), &end, 10);
    return value > 0;
}

void showNode(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

// Groups 0 and 2 have their own counts and every other value falls to the report page. The numbers
// match the tabs in badgeOf and tabButtonOf.
int& unreadOfGroup(int group)
{
    MailsCountSub& counts = WorldData::shared()->mailCounts;
    switch (group) {
    case 0:
        return counts.unreadPersonalPage;
    case 2:
        return counts.unreadSystemPage;
    default:
        return counts.unreadReportPage;
    }
}

} // namespace

// --- LayerTouchBg ------------------------------------------------------------------------------------------------

LayerTouchBg::~LayerTouchBg()
{
    // Covers a layer destroyed while still registered; after a normal onExit the flag is already
    // false and nothing is removed twice.
    if (m_registered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    }
}

bool LayerTouchBg::init(const engine::Size& size)
{
    if (!engine::Layer::init()) {
        return false;
    }
    m_size = size;
    setAnchorPoint({0, 0});
    setContentSize(m_size);
    return true;
}

void LayerTouchBg::onEnter()
{
    engine::Layer::onEnter();
    // The flag keeps the layer from being registered twice. Unlike the window, it swallows the
    // touches it accepts.
    if (!m_registered) {
        engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        m_registered = true;
    }
}

void LayerTouchBg::onExit()
{
    if (m_registered) {
        engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
        m_registered = false;
    }
    engine::Layer::onExit();
}

bool LayerTouchBg::holds(const engine::Touch* touch) const
{
    engine::Node* parent = getParent();
    // boundingBox is in the parent's coordinates, so the touch has to be converted by the parent,
    // not by this layer. Without a parent nothing is hit.
    return parent && boundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

bool LayerTouchBg::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return holds(touch);
}

void LayerTouchBg::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The release must be inside as well; sliding off the layer before lifting the finger posts
    // nothing.
    if (holds(touch)) {
        RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(kRecoverNotice, nullptr);
    }
}

// --- MailsPopUpWindow ------------------------------------------------------------------------------------------

MailsPopUpWindow::MailsPopUpWindow() = default;

MailsPopUpWindow::~MailsPopUpWindow() = default;

// The list stores this key and recordOf searches the map by it, so it has to equal the key the
// mail is filed under. A null mail gives an empty key.
std::string MailsPopUpWindow::mailKeyOf(const MailDataInfo* mail)
{
    // A chat room is filed under its room id, which its record carries as its uid.
    return mail ? mail->uid : std::string();
}

bool MailsPopUpWindow::init(int tab)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Just remembered here; the tab's mails are requested in onEnter, once the observers are in
    // place.
    m_tab = tab;
    PostController::getInstance()->initTransPosts();
    loadSheets(true);
    // Releases the sheets loaded on the line above when the window is cleaned up.
    setCleanupFunction([] { loadSheets(false); });
    m_addedCount = 0;
    m_removedHeight = 0;
    m_tabChanged = false;

    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setWindowTitleName(langText(kTitleKey), "");

    // On a taller window the list grows by the extra height and the nodes below move down by as
    // much: 100 extra gives a list 100 taller and those nodes 100 lower. This comes before the
    // table is made because the table copies the container's size.
    const int extra = static_cast<int>(getWindowExtHeight());
    if (m_listContainer) {
        engine::Size size = m_listContainer->getContentSize();
        size.height += static_cast<float>(extra);
        m_listContainer->setContentSize(size);
    }
    for (engine::Node* node : {m_downNode.getObject(), m_bottomNode.getObject()}) {
        if (node) {
            node->setPositionY(node->getPositionY() - static_cast<float>(extra));
        }
    }

    // The table takes its row count from m_keyList, so the list must exist before the table can
    // ask for it.
    m_keyList = engine::Array::create();
    m_spareList = engine::Array::create();
    showNode(m_nodeEdit, false);
    m_checkBox = RV_CheckBox::create(false, "Check box_01.png");
    if (m_checkBox) {
        m_checkBox->setVisible(false);
        m_checkBox->setBoxButtonTouchPriority(-1);
    }

    // Without the container there is no table at all, which is why the other methods test
    // m_tableView first.
    if (m_listContainer) {
        m_tableView = engine::TableView::create(this, m_listContainer->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(kTableTouchPriority);
        // The rows take their own taps and swipes under the table.
        m_tableView->setSwallowsTouches(false);
        m_tableView->setPositionX(0);
        m_listContainer->addChild(m_tableView);

        m_touchBg = LayerTouchBg::create(m_listContainer->getContentSize());
        if (m_touchBg && m_BGNode) {
            // Replaces the corner anchor from init with the top centre, so the layer hangs down
            // from the container's position.
            m_touchBg->setAnchorPoint({0.5F, 1});
            m_BGNode->addChild(m_touchBg);
            m_touchBg->setPosition(m_listContainer->getPosition());
        }
    }

    RVUsualMeths::setButtonLabelStr(m_shoujianButton, langText("160001"));
    RVUsualMeths::setButtonLabelStr(m_reportButton, langText("160002"));
    RVUsualMeths::setButtonLabelStr(m_noticeButton, langText("160003"));
    RVUsualMeths::setButtonLabelStr(m_collectButton, langText("160004"));
    RVUsualMeths::setButtonLabelStr(m_deleteAllBtn, langText("160027"));
    RVUsualMeths::setButtonLabelStr(m_readAllBtn, langText("160022"));
    if (m_noMail) {
        m_noMail->setString(langText(kEmptyKey));
    }
    for (engine::ControlButton* button : {m_shoujianButton.getObject(), m_reportButton.getObject(),
                                          m_noticeButton.getObject(), m_collectButton.getObject()}) {
        if (!button) {
            continue;
        }
        // The chosen tab is the disabled button, see onTabClickByType, so the colour for the
        // disabled state is the one the open tab shows.
        RVUsualMeths::setButtonLabelColor(button, kTabTitle);
        button->setTitleColorForState(kTabDisabled, engine::ControlState::Disabled);
        button->setTitleColorForState(kTabNormal, engine::ControlState::Normal);
        button->setTitleColorForState(kTabNormal, engine::ControlState::Highlighted);
    }
    PostController::getInstance()->showPostWarning();

    const engine::Size& size = getContentSize();
    if (m_darkFrameMask) {
        m_darkFrameMask->setContentSize(size);
        m_darkFrameMask->setPositionY(size.height / 2);
    }
    m_keepPosition = false;
    return true;
}

void MailsPopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_readAllBtn", m_readAllBtn);
    bind.member("m_deleteAllBtn", m_deleteAllBtn);
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_downNode", m_downNode);
    bind.member("m_noMail", m_noMail);
    bind.member("m_noMailParNode", m_noMailParNode);
    bind.member("m_sysUnreadNode", m_sysUnreadNode);
    bind.member("m_userUnreadNode", m_userUnreadNode);
    bind.member("m_reportUnreadNode", m_reportUnreadNode);
    bind.member("m_sysUnReadTF", m_sysUnReadTF);
    bind.member("m_userUnreadTF", m_userUnreadTF);
    bind.member("m_reportUnreadTF", m_reportUnreadTF);
    bind.member("m_deleteAllTF", m_deleteAllTF);
    bind.member("m_readAllTF", m_readAllTF);
    bind.member("m_BGNode", m_BGNode);
    bind.member("m_nodeEdit", m_nodeEdit);
    bind.member("m_btnAll", m_btnAll);
    bind.member("m_btnDel", m_btnDel);
    bind.member("m_wrireMailBtn", m_wrireMailBtn);
    bind.member("m_saveBtn", m_saveBtn);
    bind.member("m_shoujianButton", m_shoujianButton);
    bind.member("m_reportButton", m_reportButton);
    bind.member("m_noticeButton", m_noticeButton);
    bind.member("m_collectButton", m_collectButton);
    bind.member("m_bottomNode", m_bottomNode);
    bind.member("m_btnNode", m_btnNode);
    bind.member("m_darkFrameMask", m_darkFrameMask);
    bind.handler("OnTabClick", this, &MailsPopUpWindow::TabCallBack);
    bind.handler("onReadAllClick", this, &MailsPopUpWindow::ReadAllCallBack);
    bind.handler("onDeleteAllClick", this, &MailsPopUpWindow::DeletedAllCallBack);
    bind.handler("onAllSelected", this, &MailsPopUpWindow::AllsSelected);
    bind.handler("onDelete", this, &MailsPopUpWindow::onDeleteds);
    bind.handler("onWriteMailBtnClick", this, &MailsPopUpWindow::WriteMailsBtnCallBack);
    bind.handler("onAddSaveClick", this, &MailsPopUpWindow::onplusSaveCallBack);
}

void MailsPopUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    // The observers are registered before the tab is loaded at the end of this method, so an
    // answer to that request finds them listening.
    observeUntilExit("mailListChange", &MailsPopUpWindow::refreshWindow);
    observeUntilExit("mailListAdd", &MailsPopUpWindow::refreshPlusList);
    observeUntilExit(RV_CheckBox::kSelectNotice, &MailsPopUpWindow::oninspectBoxCallBack);
    observeUntilExit(RV_CheckBox::kUnselectNotice, &MailsPopUpWindow::oninspectBoxCallBack);
    observeUntilExit("mailreloadmore", &MailsPopUpWindow::sendReloadinfMoreMail);
    observeUntilExit("mailListDelete", &MailsPopUpWindow::deletedMailcellByList);
    observeUntilExit(notice_mail::kPageAnswered, &MailsPopUpWindow::pageAnswered);
    claimTouches(kWindowTouchPriority, false);

    setWindowTitleName(langText(kTitleKey), "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageShowType);
    }
    // A negative tab enters without loading anything; m_tab becomes 1 so that later refreshes
    // filter by a real tab.
    if (m_tab < 0) {
        m_tab = 1;
        return;
    }
    setsUnreadingEffects();
    onTabClickByType(m_tab);
}

void MailsPopUpWindow::onExit()
{
    minusLoadingGif();
    // Batch mode belongs to the shared controller and would otherwise outlive the window.
    PostController::getInstance()->setBatchMode(false);
    BasePopWindow::onExit();
}

// --- badges and tabs ---------------------------------------------------------------------------------------------

engine::Node* MailsPopUpWindow::badgeOf(int tab) const
{
    // The same numbering holds for badgeTextOf, tabButtonOf and unreadOfGroup: 0 personal, 1
    // reports, 2 system. A tab added to one of them has to be added to all; other numbers give
    // null, which callers skip.
    switch (tab) {
    case 0:
        return m_userUnreadNode;
    case 1:
        return m_reportUnreadNode;
    case 2:
        return m_sysUnreadNode;
    default:
        return nullptr;
    }
}

RVLabel* MailsPopUpWindow::badgeTextOf(int tab) const
{
    switch (tab) {
    case 0:
        return m_userUnreadTF;
    case 1:
        return m_reportUnreadTF;
    case 2:
        return m_sysUnReadTF;
    default:
        return nullptr;
    }
}

engine::ControlButton* MailsPopUpWindow::tabButtonOf(int tab) const
{
    switch (tab) {
    case 0:
        return m_shoujianButton;
    case 1:
        return m_reportButton;
    case 2:
        return m_noticeButton;
    default:
        return nullptr;
    }
}

void MailsPopUpWindow::setsUnreadingEffects()
{
    for (int group = 0; group < kTabCount; ++group) {
        const int count = unreadOfGroup(group);
        engine::Node* badge = badgeOf(group);
        // Zero or a negative count hides the badge and leaves its old text alone.
        if (count < 1) {
            showNode(badge, false);
            continue;
        }
        showNode(badge, true);
        if (RVLabel* text = badgeTextOf(group)) {
            text->setString(RV_ITOA(count));
        }
    }
}

void MailsPopUpWindow::TabCallBack(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    if (auto* button = dynamic_cast<engine::ControlButton*>(sender)) {
        // The button's tag is the tab number, so the tags in the layout must follow the same
        // numbering.
        onTabClickByType(button->getTag());
    }
}

void MailsPopUpWindow::onTabClickByType(int tab)
{
    // All tabs go back to the plain look first and the chosen one is raised afterwards; the other
    // way round would undo the choice. Disabling the chosen button also keeps another tap on it
    // from reloading the tab.
    for (int t = 0; t < kTabCount; ++t) {
        if (engine::ControlButton* button = tabButtonOf(t)) {
            button->setPreferredSize({kTabWidth, kTabHeight});
            button->setEnabled(true);
        }
        if (engine::Node* badge = badgeOf(t)) {
            badge->setPositionY(kBadgeY);
        }
    }
    if (engine::Node* badge = badgeOf(tab)) {
        badge->setPositionY(kChosenBadgeY);
    }
    if (engine::ControlButton* button = tabButtonOf(tab)) {
        button->setEnabled(false);
        button->setPreferredSize({kTabWidth, kChosenTabHeight});
    }
    // Has to be compared before m_tab is overwritten. onEnter passes m_tab itself, so the first
    // load doesn't count as a change.
    m_tabChanged = tab != m_tab;
    if (m_checkBox) {
        m_checkBox->setSelected(false);
    }
    m_tab = tab;
    if (m_btnNode) {
        // Looks up tags from 0 up to the number of children; a button with a higher tag isn't
        // enabled again here.
        const int children = static_cast<int>(m_btnNode->getChildrenCount());
        for (int i = 0; i < children; ++i) {
            if (auto* button = dynamic_cast<engine::ControlButton*>(m_btnNode->getChildByTag(i))) {
                button->setEnabled(true);
            }
        }
        if (auto* button = dynamic_cast<engine::ControlButton*>(m_btnNode->getChildByTag(tab))) {
            button->setEnabled(false);
        }
    }
    resetMailsDeletedFlag();
    // Taken as true until a page reports that it added nothing.
    m_hasMore = true;
    plusLoadingGif();
    WorldData* world = WorldData::shared();
    // Dropping the old records also resets paging, because sendReloadinfMoreMail works out the
    // next page from the size of this map.
    world->mails.clear();
    world->mailCounts.removeAll();
    // A fresh load may ask for the contents of the same mails again.
    m_askedContent.clear();
    // The new tab starts from its first page, and a page asked for the last tab is no longer awaited.
    m_pageRequest.markNext();
    PostController::getInstance()->reloadPostMore(ReloadMailType::List, 0, kRequestedCount, m_tab);
}

// --- the list ----------------------------------------------------------------------------------------------------

void MailsPopUpWindow::generatedsDataArr()
{
    // Rebuilds the keys from the shared map rather than patching them, so the list matches the
    // records after any change. The map isn't in display order, so the keys are gathered in a
    // working array, sorted by the controller and then copied over.
    m_keyList->removeAllObjects();
    m_spareList->removeAllObjects();
    engine::Array* working = engine::Array::create();
    for (const auto& [key, mail] : WorldData::shared()->mails) {
        if (!mail) {
            continue;
        }
        // The page depends on the saved state as well as the type, so saving a mail can move it
        // out of the tab.
        if (PostController::getPageTypeByPostType(mail->type, mail->save) == m_tab) {
            working->addObject(engine::String::create(mailKeyOf(mail.getObject())));
        }
    }
    PostController::getInstance()->getSortPostByTime(working);
    m_keyList->addObjectsFromArray(working);
    setsLoadingMoreFlag();
}

bool MailsPopUpWindow::getsDataSubject()
{
    // Collects the listed mails whose contents haven't been read in and asks for them in one
    // request. Returns true when something was asked, which tells refreshWindow to hold the list
    // back.
    std::string ids;
    std::string types;
    for (unsigned i = 0; i < m_keyList->count(); ++i) {
        const MailDataInfo* mail = recordOf(keyAt(m_keyList, i));
        // Contents already held, empty ids and ids that aren't positive numbers are left out,
        // since the request is made of numeric ids.
        if (!mail || mail->contentRead || mail->uid.empty() || !isDecimalAbove0(mail->uid)) {
            continue;
        }
        // A reply may leave a mail out, or be refused: ask for each mail once in a tab load, so that the list
        // shows with whatever came rather than asking again for ever.
        if (!m_askedContent.insert(mail->uid).second) {
            continue;
        }
        // Both strings grow together, so position links an id to its type: mails 12 and 15 of
        // types 1 and 3 give "12|15|" and "1|3|".
        ids += mail->uid + "|";
        types += std::string(RV_ITOA(mail->type)) + "|";
    }
    if (ids.empty()) {
        return false;
    }
    PostController::getInstance()->readPostFromServer(ids, types);
    return true;
}

// A dictionary is the answer to a page request; null or another object just means that the list
// should be rebuilt.
void MailsPopUpWindow::refreshWindow(engine::Ref* object)
{
    if (auto* page = dynamic_cast<engine::Dictionary*>(object)) {
        // An answer for a tab the player has already left is dropped before it can end the wait
        // for the current tab's page.
        if (page->valueForKey("group").intValue() != m_tab) {
            return;
        }
        // A page of the tab came: the next may be asked.
        m_pageRequest.clear();
        // Without "add" the paging state stays as it is. A page that added 0 mails marks the end,
        // and the loading row disappears.
        if (page->objectForKey("add")) {
            m_addedCount = page->valueForKey("add").intValue();
            if (m_tableView) {
                m_tableView->setTouchEnabled(true);
            }
            m_hasMore = m_addedCount != 0;
        }
    }
    minusLoadingGif();
    setsUnreadingEffects();
    generatedsDataArr();
    showNode(m_noMailParNode, false);
    // The keys built just above are needed to find the missing contents. They are then emptied so
    // that the table has no rows while the contents are on their way; the next refresh comes
    // through here again and, as each mail is asked for once, gets past this point.
    m_contentLoading = getsDataSubject();
    m_keyList->removeAllObjects();
    if (m_contentLoading) {
        plusLoadingGif();
        return;
    }
    // The keys were emptied above and have to be built again before the table reads them.
    generatedsDataArr();
    m_contentLoading = false;
    updateDataInfo();
    minusLoadingGif();
}

void MailsPopUpWindow::updateDataInfo()
{
    if (!m_tableView) {
        return;
    }
    engine::Node* container = m_tableView->getContainer();
    const bool wasEmpty = !container || container->getChildrenCount() == 0;
    // Read before the reload so that the old position can be restored or adjusted afterwards.
    engine::Vec2 offset = wasEmpty ? engine::Vec2(0, 0) : m_tableView->getContentOffset();
    m_tableView->reloadData();
    getsMaxMailNums();
    // A first fill or a new tab has no old position worth keeping, so the table stays where the
    // reload puts it.
    if (wasEmpty || m_tabChanged) {
        m_tabChanged = false;
    } else {
        float shift = 0;
        if (m_addedCount > 0) {
            // Offsets are measured from the bottom end, so rows added there push the old ones up.
            // Taking off their height keeps the same mails in view: with a pull offset of 60 and 2
            // new rows, the list goes to 60 minus two row heights.
            shift = static_cast<float>(m_addedCount * kRowHeight);
            offset.y = 0;
            m_addedCount = 0;
        } else if (m_removedHeight > 0) {
            // The list became one row shorter, so the offset rises by a row to hold the remaining
            // rows in place. m_removedHeight serves just as the sign that a row went.
            offset.y += kRowHeight;
            m_removedHeight = 0;
        } else {
            // Nothing was added or removed, so a position saved by an earlier pull no longer
            // applies.
            m_keepPosition = false;
        }
        // The order matters when the minimum lies above the maximum, as with a list shorter than
        // its view: with a minimum of 200 and a maximum of 0, an offset of 50 becomes 0 and then
        // 200. The minimum wins and the rows stay at the top.
        offset.y = std::min(offset.y, m_tableView->maxContainerOffset().y);
        offset.y = std::max(offset.y, m_tableView->minContainerOffset().y);
        if (m_keepPosition) {
            m_tableView->setContentOffset({0, m_pullOffset - shift}, false);
            m_keepPosition = false;
        } else {
            m_tableView->setContentOffset(offset, false);
        }
    }
    showNode(m_noMailParNode, m_keyList->count() == 0);
}

engine::Size MailsPopUpWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, static_cast<float>(kRowHeight)};
}

engine::Size MailsPopUpWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    const unsigned keys = m_keyList->count();
    if (keys == 0) {
        return {0, 0};
    }
    // The index just past the last mail is the loading row, which has its own height.
    if (m_hasMore && idx == keys) {
        return {kRowWidth, kLoadMoreHeight};
    }
    return {kRowWidth, static_cast<float>(kRowHeight)};
}

unsigned MailsPopUpWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    const unsigned keys = m_keyList->count();
    if (keys == 0) {
        return 0;
    }
    // While more pages may come there is one extra row: 10 mails give 11 rows. An empty list has
    // none, not even the loading row.
    return m_hasMore ? keys + 1 : keys;
}

engine::TableViewCell* MailsPopUpWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    const unsigned keys = m_keyList->count();
    if (keys == 0 || m_contentLoading || idx > keys) {
        return nullptr;
    }
    // The loading row is a MailsCell with a null record; indexes beyond it were refused above.
    MailDataInfo* mail = idx == keys ? nullptr : recordOf(keyAt(m_keyList, idx));
    // dequeueCell may have nothing to offer; the cast then gives null and a new cell is made.
    if (auto* reused = dynamic_cast<MailsCell*>(table->dequeueCell())) {
        reused->setData(mail, table);
        return reused;
    }
    return MailsCell::create(mail, table);
}

// --- paging ------------------------------------------------------------------------------------------------------

bool MailsPopUpWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (m_tableView) {
        // Undoes the switch-off made when the last pull sent its request.
        m_tableView->setBounceable(true);
    }
    m_touchStart = touch->getLocation();
    // With no further page, or with contents still awaited, the touch is refused and no pull is
    // followed.
    return m_hasMore && !m_contentLoading;
}

void MailsPopUpWindow::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_tableView) {
        return;
    }
    m_pullMinOffset = m_tableView->minContainerOffset().y;
    const float y = m_tableView->getContentOffset().y;
    // The first test finds a long list pulled past its end; the second does the same for a short
    // list, whose resting offset is itself above 0.
    if (y > 0 && y > m_pullMinOffset) {
        float d = (touch->getLocation().y - m_touchStart.y) / kPullResistance;
        // For a short list the pull has to start from the resting offset, not from 0: with a
        // minimum of 200, a finger travel of 100 gives 20 and then 220.
        if (d < m_pullMinOffset) {
            d += m_pullMinOffset;
        }
        m_tableView->setContentOffset({0, d}, false);
    }
    if (!m_hasMore || y <= kHintReach) {
        return;
    }
    // Only the rows in sight exist: the loading-more row may have none yet.
    auto* row = dynamic_cast<MailsCell*>(m_tableView->cellAtIndex(m_keyList->count()));
    if (!row) {
        return;
    }
    if (auto* hint = dynamic_cast<RVLabel*>(row->getChildByTag(kLoadingLabelTag))) {
        hint->setVisible(true);
        hint->setColor(kPullHint);
        // The text changes at the same distance at which onTouchEnded will send the request.
        hint->setString(langText(y > kPullDistance && y > m_pullMinOffset ? kReleaseKey : kPullKey));
    }
}

void MailsPopUpWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!m_hasMore || !m_tableView) {
        return;
    }
    // Upward travel under 10, and any downward drag, which gives a negative difference, asks for
    // nothing. The offset is still saved because refreshPlusList places the list by it.
    if (touch->getLocation().y - m_touchStart.y < kPullTap) {
        m_pullOffset = m_tableView->getContentOffset().y;
        return;
    }
    m_pullMinOffset = m_tableView->minContainerOffset().y;
    m_pullOffset = m_tableView->getContentOffset().y;
    if (m_pullOffset > kPullDistance && !m_pageRequest.isOut()) {
        // Holds the list at the pulled place and stops it from scrolling or bouncing back during
        // the wait. refreshWindow or refreshPlusList turns touch on again when the page comes.
        m_tableView->setContentOffset({0, m_pullOffset}, false);
        m_tableView->setTouchEnabled(false);
        m_tableView->setBounceable(false);
        // A delay of 0 sends the request from the scheduler's next run instead of from inside the
        // touch handling.
        scheduleOnce(&MailsPopUpWindow::onPullScheduled, 0);
        // Tells updateDataInfo to place the list by the saved pull offset once the new rows are
        // in.
        m_keepPosition = true;
    }
}

void MailsPopUpWindow::onPullScheduled(float /*dt*/)
{
    sendReloadinfMoreMail();
}

void MailsPopUpWindow::nextPageScheduled(float /*dt*/)
{
    sendReloadinfMoreMail();
}

void MailsPopUpWindow::sendReloadinfMoreMail()
{
    // One page at a time: a second request for the same page would list its mails again.
    if (m_pageRequest.isOut()) {
        return;
    }
    const auto held = static_cast<int>(WorldData::shared()->mails.size());
    // Rounds up to the next page, counting from 0: if a page held 20 mails, 40 held would ask for
    // page 2 and 41 for page 3, so a partly filled page isn't requested again.
    const int page = (held + PostController::kMailsPerPage - 1) / PostController::kMailsPerPage;
    plusLoadingGif();
    // Marked before sending, so an answer can't arrive ahead of the mark.
    m_pageRequest.markNext();
    PostController::getInstance()->reloadPostMore(ReloadMailType::List, page, kRequestedCount, m_tab);
}

void MailsPopUpWindow::pageAnswered(engine::Ref* object)
{
    // A refused page posts nothing of its own, so the answer itself is what ends the wait; the spinner stays until
    // the next refresh.
    if (const auto* index = dynamic_cast<engine::Integer*>(object)) {
        m_pageRequest.answered(index->getValue());
    }
}

void MailsPopUpWindow::refreshPlusList(engine::Ref* object)
{
    const auto* count = dynamic_cast<engine::Integer*>(object);
    // A missing or foreign object counts as no added mails.
    const int added = count ? count->getValue() : 0;
    m_pageRequest.clear();
    if (m_tableView) {
        m_tableView->setTouchEnabled(true);
    }
    minusLoadingGif();
    m_addedCount = added;
    generatedsDataArr();
    // The wait and the spinner are over and the keys are rebuilt, but with nothing new the table
    // needs no reload.
    if (added == 0) {
        return;
    }
    // A selection of all mails was made over the shorter list. It is cleared and AllsSelected runs
    // again from the unselected state, now that m_keyList holds the new mails.
    if (m_allSelected) {
        m_allSelected = false;
        PostController::getInstance()->clearOpPosts();
        AllsSelected();
    }
    if (m_tableView) {
        m_tableView->reloadData();
        m_newMinOffset = m_tableView->minContainerOffset().y;
        if (m_pullMinOffset < 0 && m_newMinOffset < 0) {
            // Moves the offset by the change in the minimum, so the rows in view stay put: from
            // -400 to -1000 with a pull offset of 50 gives -550. The cap at 0 keeps the list from
            // resting past its end, and both minimums must be negative because a list that fits
            // its view doesn't scroll.
            const float c = std::min(0.0F, m_newMinOffset - m_pullMinOffset + m_pullOffset);
            m_tableView->setContentOffset({0, c}, false);
        }
    }
    showNode(m_noMailParNode, m_keyList->count() == 0);
}

void MailsPopUpWindow::deletedMailcellByList(engine::Ref* object)
{
    const auto* boxed = dynamic_cast<engine::Integer*>(object);
    if (!boxed) {
        return;
    }
    const int index = boxed->getValue();
    // The index comes from outside and may be out of date, so it is checked against the current
    // keys before anything is removed.
    if (index < 0 || index >= static_cast<int>(m_keyList->count())) {
        return;
    }
    // The key goes before the cell, so the count the table asks for already matches the rows it
    // should have.
    m_keyList->removeObjectAtIndex(static_cast<unsigned>(index));
    if (m_tableView) {
        m_tableView->removeCellAtIndex(static_cast<unsigned>(index));
    }
    m_removedHeight = kRowHeight;
    // This rebuilds the keys from WorldData, so the row stays away just if the record has left the
    // map too. Null skips the page handling, and m_removedHeight, set above, corrects the offset.
    refreshWindow(nullptr);
    if (m_hasMore && m_tableView) {
        m_pullOffset = m_tableView->getContentOffset().y;
        // With a row gone, the list may rest as far up as a full pull would bring it; the next
        // page is then fetched without waiting for the player.
        if (m_pullOffset > kPullDistance) {
            plusLoadingGif();
            m_tableView->setBounceable(false);
            scheduleOnce(&MailsPopUpWindow::nextPageScheduled, 0);
        }
    }
}

// --- the spinner -------------------------------------------------------------------------------------------------

void MailsPopUpWindow::plusLoadingGif()
{
    // A running spinner is removed first, so repeated calls leave one and not a stack of them.
    if (m_spinner) {
        m_spinner->stopAllActions();
        m_spinner->removeFromParentAndCleanup(true);
        m_spinner = nullptr;
    }
    // Reading or deleting all would act on a list that is still changing, so both buttons stay off
    // until minusLoadingGif, even when there is no container for a spinner.
    if (m_readAllBtn) {
        m_readAllBtn->setEnabled(false);
    }
    if (m_deleteAllBtn) {
        m_deleteAllBtn->setEnabled(false);
    }
    if (!m_listContainer) {
        return;
    }
    m_spinner = addListSpinner(m_listContainer);
}

void MailsPopUpWindow::minusLoadingGif()
{
    // May be called with no spinner showing, as onExit does; the buttons are enabled again in
    // either case.
    if (m_spinner) {
        m_spinner->removeFromParentAndCleanup(true);
        m_spinner = nullptr;
    }
    if (m_readAllBtn) {
        m_readAllBtn->setEnabled(true);
    }
    if (m_deleteAllBtn) {
        m_deleteAllBtn->setEnabled(true);
    }
}
