/*
 * Builds a page of link rows in a vertical table. The page's init asks linksFor for the link
 * numbers that suit the player's language and store channel, boxes them into m_links and creates
 * the table, whose data source callbacks then read m_links. For each visible index,
 * tableCellAtIndex hands the number to a new or recycled row, and the row looks up its text and
 * icon by it. The row keeps only the number, so a press on its button looks the address up again
 * and passes it to RVDevice.
 */
#include "view/popup/social/SocialPopUpWindow.h"

#include "controller/regional/RegionalController.h"
#include "model/WorldData.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVDevice.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <cmath>

namespace {

constexpr const char* kFriendsNotice = "MFBFriendsList";
constexpr const char* kKoreanCommunityText = "한국 유저 팬까페에 가입하세요！";
constexpr const char* kKorean = "ko";
constexpr const char* kRussian = "ru";
/// The store channels whose players see only the four social pages.
constexpr std::array<const char*, 3> kStoreChannels = {"amazon", "AppStore", "GalaxyStore"};

struct Link {
    const char* description;
    const char* icon;
    const char* address;
};

// A link's number is its position here. linksFor returns these positions, and kVkLink (3) and
// kKoreanLink (4) in the header point at them too, so a new entry belongs at the end unless all of
// those are changed with it.
constexpr std::array<Link, 7> kLinks = {{
    {"101265", "icon_facebook.png", "https://www.facebook.com/ravenmoorgame"},
    {"101266", "icon_Twitter.png", "https://twitter.com/ravenmoorgame"},
    {"101267", "icon_youtube.png", "https://www.youtube.com/@ravenmoorgame"},
    {"101297", "icon_vk_general.png", "https://vk.com/ravenmoorgame"},
    {"", "social_kr.png", "https://cafe.naver.com/ravenmoor"},
    {"101268", "icon_google.png", "https://plus.google.com/communities/ravenmoor"},
    {"101269", "icon_forum.png", "https://forum.ravenmoor.game"},
}};

// Accepts 0 to 6 with the present table. The lower bound matters because a row starts with link
// -1, which would become a huge index once cast to size_t.
bool known(int link)
{
    return link >= 0 && link < static_cast<int>(kLinks.size());
}

} // namespace

// --- a row ---------------------------------------------------------------------------------------------------------

SocialBtnsCell* SocialBtnsCell::create()
{
    auto* row = new SocialBtnsCell();
    if (!row->init()) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool SocialBtnsCell::init()
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    // Without a layout the row keeps its default size and init still succeeds, which is why the
    // later code tests the bound members before using them.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_goBtn, RegionalController::shared()->getLangForKey("101270"));
    return true;
}

void SocialBtnsCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_icon", m_icon);
    bind.member("m_descTxt", m_descTxt);
    bind.member("m_goBtn", m_goBtn);
    bind.handler("onGoBtnClick", this, &SocialBtnsCell::dealGoClick);
}

std::string SocialBtnsCell::addressOf(int link)
{
    // An unknown link gives an empty string, which dealGoClick takes as nothing to open.
    return known(link) ? kLinks[static_cast<size_t>(link)].address : std::string();
}

std::string SocialBtnsCell::iconOf(int link, const std::string& language)
{
    // The language variant has to be tested before the table: link 3 gives icon_vk_ru.png for "ru"
    // and icon_vk_general.png for every other language.
    if (link == kVkLink && language == kRussian) {
        return "icon_vk_ru.png";
    }
    return known(link) ? kLinks[static_cast<size_t>(link)].icon : std::string();
}

std::string SocialBtnsCell::descriptionOf(int link, const std::string& language)
{
    // In Korean this link shows a literal text, while the others go through a language key; link
    // 0, for instance, shows the text stored under "101265".
    if (link == kKoreanLink && language == kKorean) {
        return kKoreanCommunityText;
    }
    return known(link) ? RegionalController::shared()->getLangForKey(kLinks[static_cast<size_t>(link)].description)
                       : std::string();
}

void SocialBtnsCell::setCellData(int link)
{
    // Stored before anything is shown, since dealGoClick reads it at the time of the press. A
    // recycled row still holds the icon of its former link, so the old children go first or the
    // icons would pile up.
    m_link = link;
    if (m_icon) {
        m_icon->removeAllChildren();
    }
    const std::string language = RegionalController::shared()->getLanguageFileName();
    if (m_descTxt) {
        m_descTxt->setString(descriptionOf(link, language));
    }
    const std::string icon = iconOf(link, language);
    if (engine::Sprite* sprite = icon.empty() ? nullptr : RVReloadRes::create_sprite(icon); sprite && m_icon) {
        RVUsualMeths::setSpriteMaxSize(sprite, kIconSize, false);
        m_icon->addChild(sprite);
    }
}

void SocialBtnsCell::dealGoClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    const std::string address = addressOf(m_link);
    if (!address.empty()) {
        RVDevice::updateAppVersion(address);
    }
}

// --- the page ------------------------------------------------------------------------------------------------------

SocialPopUpWindow::SocialPopUpWindow()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &SocialPopUpWindow::testSocial, kFriendsNotice);
}

SocialPopUpWindow::~SocialPopUpWindow()
{
    // The observer is removed before the page is gone, so that the bus is not left with a pointer
    // to a destroyed object. It was added in the constructor, so it covers the page's whole life
    // and not just its time on screen.
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, kFriendsNotice);
    bus->postNotification("msg_popup_remove", engine::String::create("3"));
}

std::vector<int> SocialPopUpWindow::linksFor(const std::string& language, const std::string& channel)
{
    // Language is decided before channel: "ko" on "amazon" still gets five links. The channel must
    // match a store name exactly, including case; any other channel gets 0 to 3, 5 and 6, without
    // the Korean community.
    if (language == kKorean) {
        return {0, 1, 2, 3, 4};
    }
    for (const char* store : kStoreChannels) {
        if (channel == store) {
            return {0, 1, 2, 3};
        }
    }
    return {0, 1, 2, 3, 5, 6};
}

bool SocialPopUpWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    int grown = 0;
    if (m_background) {
        // The growth is measured around the call. If the background goes from 600 to 760, grown is
        // 160, and a list 500 high becomes 660 high and moves down by 160, so the added room opens
        // below.
        const int before = static_cast<int>(m_background->getContentSize().height);
        changeShowBgHeight(m_background);
        grown = static_cast<int>(m_background->getContentSize().height) - before;
    }
    if (m_infoList) {
        const int width = static_cast<int>(m_infoList->getContentSize().width);
        const int height = static_cast<int>(m_infoList->getContentSize().height);
        m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(grown));
        m_infoList->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height + grown)));
    }
    // The numbers are boxed because the array holds engine objects. They must be in place before
    // reloadData, which makes the table ask for its rows.
    m_links = engine::Array::create();
    for (const int link :
         linksFor(RegionalController::shared()->getLanguageFileName(), WorldData::shared()->channelId)) {
        m_links->addObject(engine::Integer::create(link));
    }
    // Created after the list area has grown, so the table takes the enlarged size.
    m_table = engine::TableView::create(this, m_infoList ? m_infoList->getContentSize() : engine::Size());
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setAnchorPoint(engine::Vec2(0, 0));
    m_table->setDelegate(this);
    // Puts index 0 at the top, so the rows appear in the order linksFor returned.
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    if (m_infoList) {
        m_infoList->addChild(m_table);
    }
    m_table->reloadData();
    return true;
}

void SocialPopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_background", m_background);
    bind.member("m_infoList", m_infoList);
}

void SocialPopUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(RegionalController::shared()->getLangForKey("101264"), "");
}

engine::Size SocialPopUpWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, kRowHeight};
}

// All rows are equally high, so six links make 660 of content and four make 440.
engine::Size SocialPopUpWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned /*index*/)
{
    return {kRowWidth, kRowHeight};
}

unsigned SocialPopUpWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_links ? static_cast<unsigned>(m_links->count()) : 0;
}

engine::TableViewCell* SocialPopUpWindow::tableCellAtIndex(engine::TableView* table, unsigned index)
{
    if (index >= numberOfCellsInTableView(table)) {
        return nullptr;
    }
    // dequeueCell may have nothing to reuse; the cast then yields null and a new row is made.
    // Either way setCellData runs afterwards, as a reused row still shows its former link.
    auto* row = dynamic_cast<SocialBtnsCell*>(table->dequeueCell());
    if (!row) {
        row = SocialBtnsCell::create();
    }
    if (!row) {
        return nullptr;
    }
    if (auto* link = m_links->objectAt<engine::Integer>(index)) {
        row->setCellData(link->getValue());
    }
    return row;
}
