// The appointment grid of the kingdom's government and its post cells.
#include "view/popup/kingdom/countryAppointWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "view/hud/UIMainScence.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {

// Builds a scrolling page of sixteen government posts and keeps it in step with taps and replies.
// The window turns the "appoint" configuration group into office records and gives each cell a
// pointer to one, so window and cells share the same data. Replies write the holder into a record,
// then the cells are redrawn, either all at once or by a notice carrying one office id. A tap
// travels the other way: the cell posts its office id, and the window and the cells each store it
// as the selection. Cells take touches and notices only between onEnter and onExit.
constexpr const char* kClickNotice = "click_officals_cell_event";
constexpr const char* kRefreshNotice = "refres_officals_cell_data";
constexpr int kPostsPerGrid = 8;
// One leading record, eight officers and eight servants: 1 + 8 + 8 = 17. The servant posts are
// filled only when the table has exactly this size.
constexpr size_t kFullTable = 17;
const engine::Rect kSectionInsets(24, 26, 10, 10);

/// The office selected by the posts, shared by every post.
int g_selectedOffice = -1;

// The flag is needed because 0 is also what a failed read returns. A null object or one of another
// type gives ok = false, and callers then leave their state alone.
int integerOf(engine::Ref* object, bool& ok)
{
    if (const auto* number = dynamic_cast<const engine::Integer*>(object)) {
        ok = true;
        return number->getValue();
    }
    ok = false;
    return 0;
}

// The bus carries engine::Ref objects, so the number is wrapped here and unwrapped by integerOf on
// the receiving side.
void post(const char* name, int value)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        name, engine::Integer::create(value));
}

} // namespace

// --- the window ----------------------------------------------------------------------------------------------------

countryAppointWindow::countryAppointWindow(const std::string& uid, const std::string& name)
    : m_targetUid(uid), m_targetName(name)
{
}

countryAppointWindow::~countryAppointWindow() = default;

// Returns null if init fails, after deleting the half-built window. On success the window is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
countryAppointWindow* countryAppointWindow::create(const std::string& uid, const std::string& name)
{
    auto* window = new countryAppointWindow(uid, name);
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool countryAppointWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Comes before the layout and the cells are built. The cleanup function makes the matching
    // call with false, so the two calls must stay paired and use the same sheet.
    RVReloadRes::do_resource_by_zpv_common_index(kSheet, true);
    setCleanupFunction([] { RVReloadRes::do_resource_by_zpv_common_index(kSheet, false); });
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // If the layout cannot be loaded, the window takes the full screen size instead.
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());

    float extension = 0;
    if (m_viewBgNode) {
        const int before = static_cast<int>(m_viewBgNode->getContentSize().height);
        changeShowBgHeight(m_viewBgNode);
        const engine::Size size = m_viewBgNode->getContentSize();
        // How much the background grew, in whole units. For example, a height going from 852 to
        // 1000 gives 148.
        extension = static_cast<float>(static_cast<int>(size.height) - before);
        RVUsualMeths::addWindowBg(m_viewBgNode, "tongyong_di.png", false, engine::Vec2(0, 0),
                                  static_cast<int>(size.width), static_cast<int>(size.height));
    }
    if (m_infoList) {
        const engine::Size size = m_infoList->getContentSize();
        m_infoList->setContentSize({size.width, size.height + extension});
        // Moving the list down by what it gained keeps its top edge in place when it is anchored
        // at the bottom. With an extension of 148, y = -400 and height 500 become -548 and 648,
        // and the top is at 100 both times.
        m_infoList->setPositionY(m_infoList->getPositionY() - extension);
    }
    m_offices = engine::Array::create();
    if (m_infoList) {
        m_scrollView = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        m_scrollView->setTouchPriority(kScrollPriority);
        m_infoList->addChild(m_scrollView);
    }
    if (m_topBg) {
        m_topBg->setCapInsets(kSectionInsets);
        m_topBg->setPreferredSize({596, 82});
    }
    for (engine::Scale9Sprite* section : {m_officerBg.getObject(), m_captiveBg.getObject()}) {
        if (section) {
            section->setCapInsets(kSectionInsets);
            section->setPreferredSize({596, 800});
        }
    }
    const float officers = m_officerBg ? m_officerBg->getContentSize().height : 0;
    const float servants = m_captiveBg ? m_captiveBg->getContentSize().height : 0;
    if (m_scrollView) {
        // Sections hang down from their own y, so each is raised by the height of what lies at and
        // below it. With both backgrounds 800 high, the officers start at 1610 and reach 810, a
        // gap of 10 follows, and the servants fill 800 to 0.
        for (auto [section, raise] : {std::pair{m_officalsNode.getObject(), officers + servants + 10},
                                      std::pair{m_servantNode.getObject(), servants}}) {
            if (!section) {
                continue;
            }
            // Holds a reference while the section has no parent. Without it, the removal could
            // drop the last one before addChild takes a new one.
            engine::RefPtr<engine::Node> keep(section);
            section->removeFromParentAndCleanup(false);
            section->setPosition(section->getPositionX(), raise);
            m_scrollView->getContainer()->addChild(section);
        }
        const float height = officers + 10 + servants;
        const float view = m_infoList->getContentSize().height;
        m_scrollView->setContentSize({m_infoList->getContentSize().width, height});
        // A vertical scroll view counts its offset from the bottom, so this offset shows the top
        // of the content first. With content 1610 high and a view of 700 it is -910.
        m_scrollView->setContentOffset(engine::Vec2(0, view - height), false);
    }
    if (m_officialsTxt1) {
        m_officialsTxt1->setString(langText("180021"));
    }
    if (m_officialsTxt2) {
        m_officialsTxt2->setString(langText("180022"));
    }

    // Without this group the list stays empty, and the cells below are still created but with no
    // record. Records are stored in the order the dictionary yields them, and that order decides
    // which post each one fills.
    if (engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("appoint")) {
        for (const auto& entry : *table) {
            OfficeDataInfo* record = OfficeDataInfo::create();
            record->analysis(RVUsualMeths::dynamciCaseDict(entry.value.get()));
            m_offices->addObject(record);
        }
    }
    const size_t count = m_offices->count();
    for (int i = 0; i < kPostsPerGrid; ++i) {
        // Three posts to a row, with rows going down. The division is done on integers before the
        // cast: i = 7 gives column 1 and row 2, so the last row holds only two posts.
        const engine::Vec2 at(static_cast<float>(i % 3) * kColumnStep, -static_cast<float>(i / 3) * kRowStep);
        // Officers use indexes 1 to 8 and servants 9 to 16. Index 0 gets no cell in either grid.
        auto* officer = count > 9 ? m_offices->objectAt<OfficeDataInfo>(static_cast<size_t>(i) + 1) : nullptr;
        auto* servant = count == kFullTable ? m_offices->objectAt<OfficeDataInfo>(static_cast<size_t>(i) + 9) : nullptr;
        for (auto [grid, record] : {std::pair{m_oNode.getObject(), officer}, std::pair{m_sNode.getObject(), servant}}) {
            if (!grid) {
                continue;
            }
            // The list node is passed as the clip, so that a cell scrolled out of the visible area
            // does not react to taps there.
            countryAppointCell* cell = countryAppointCell::create(record, m_infoList);
            cell->setPosition(at);
            grid->addChild(cell);
        }
    }
    m_selectedOffice = -1;
    // This value lives as long as the program, not the window, so without the reset a new window
    // would start with the selection of an earlier one.
    g_selectedOffice = -1;
    updateData();
    return true;
}

void countryAppointWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBgNode", m_viewBgNode);
    bind.member("m_infoList", m_infoList);
    bind.member("m_topBg", m_topBg);
    bind.member("m_topLabel", m_topLabel);
    bind.member("m_officalsNode", m_officalsNode);
    bind.member("m_servantNode", m_servantNode);
    bind.member("m_officerBg", m_officerBg);
    bind.member("m_captiveBg", m_captiveBg);
    bind.member("m_officialsTxt1", m_officialsTxt1);
    bind.member("m_officialsTxt2", m_officialsTxt2);
    bind.member("m_oNode", m_oNode);
    bind.member("m_sNode", m_sNode);
}

void countryAppointWindow::onEnter()
{
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    BasePopWindow::onEnter();
    setWindowTitleName(langText("110069"), "");
    claimTouches(kTouchPriority, false);
    // Lets the window keep its own copy of the selection, which the reply handlers below use.
    observeUntilExit(kClickNotice, &countryAppointWindow::clickCallBackCell);
}

void countryAppointWindow::onExit()
{
    BasePopWindow::onExit();
}

void countryAppointWindow::updateData()
{
    for (engine::Node* grid : {m_oNode.getObject(), m_sNode.getObject()}) {
        // A missing grid yields an empty list, so the loop body is simply not run.
        for (engine::Node* child : grid ? grid->getChildren() : std::vector<engine::Node*>{}) {
            auto* cell = dynamic_cast<countryAppointCell*>(child);
            // Children of another type and cells without a record are passed over.
            if (cell && cell->getRecord()) {
                cell->refreshWindow();
            }
        }
    }
}

// Receives the id posted by a tapped cell. An object that is not an Integer leaves the earlier
// selection as it was.
void countryAppointWindow::clickCallBackCell(engine::Ref* object)
{
    bool ok = false;
    const int id = integerOf(object, ok);
    if (ok) {
        m_selectedOffice = id;
    }
}

// Searches the list in order and returns the first match, or null when no record has the id. The
// initial selection of -1 therefore finds nothing unless the table itself contains that id.
OfficeDataInfo* countryAppointWindow::officeById(int id) const
{
    for (engine::Ref* item : *m_offices) {
        auto* record = dynamic_cast<OfficeDataInfo*>(item);
        if (record && record->id == id) {
            return record;
        }
    }
    return nullptr;
}

// Merges a reply into the existing records instead of replacing them. The cells point at these
// same records, so a redraw is enough to show the new holders. Offices that the reply does not
// mention keep their present data.
void countryAppointWindow::getsOfficerData(engine::Ref* object)
{
    const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(object);
    auto* officers = dict->objectAs<engine::Array>("officers");
    if (officers == nullptr) {
        // A reply without the list changes nothing and causes no redraw.
        return;
    }
    for (engine::Ref* item : *officers) {
        const engine::Dictionary* entry = RVUsualMeths::dynamciCaseDict(item);
        OfficeDataInfo* record = officeById(entry->valueForKey("positionId").intValue());
        // An office id that the configuration does not know is ignored, and the rest of the reply
        // is still read.
        if (record == nullptr) {
            continue;
        }
        record->holderName = entry->valueForKey("name").getString();
        record->holderUid = entry->valueForKey("uid").getString();
        record->holderPic = entry->valueForKey("pic").getString();
        record->abbr = entry->valueForKey("abbr").getString();
        record->nameChangeFlag = entry->valueForKey("chNameFlag").boolValue();
        record->appointTime = entry->valueForKey("time").doubleValue();
        // Taken always, an absent key as 0, as this window's reply reading gives (the office record's own description
        // takes it only when present).
        record->picVer = entry->valueForKey("picVer").intValue();
    }
    updateData();
}

void countryAppointWindow::appointOk(engine::Ref* object)
{
    const engine::Dictionary* dict = RVUsualMeths::dynamciCaseDict(object);
    if (OfficeDataInfo* record = officeById(dict->valueForKey("posId").intValue())) {
        record->holderUid = dict->valueForKey("uid").getString();
        record->holderPic = dict->valueForKey("pic").getString();
        record->holderName = dict->valueForKey("name").getString();
        record->abbr = dict->valueForKey("abbr").getString();
    }
    post(kRefreshNotice, m_selectedOffice);
}

void countryAppointWindow::appointFuns()
{
    MainManagerController::getInstance()->showWaitingPanel();
}

void countryAppointWindow::minusAppointOk(engine::Ref* /*object*/)
{
    if (OfficeDataInfo* record = officeById(m_selectedOffice)) {
        // An empty holderUid is what marks a post as vacant: refreshWindow then shows the office's
        // own name and icon. The abbr can stay, since it is read only for a post with a holder.
        record->holderUid.clear();
        record->holderPic.clear();
        record->holderName.clear();
    }
    // Only the cell whose record has this id redraws, so the other posts are left untouched.
    post(kRefreshNotice, m_selectedOffice);
}

void countryAppointWindow::minusAppointFun()
{
    OfficeDataInfo* record = officeById(m_selectedOffice);
    if (record && !record->holderUid.empty()) {
        MainManagerController::getInstance()->showWaitingPanel();
    }
}

engine::Size countryAppointWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {640, 180};
}

engine::Size countryAppointWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned idx)
{
    return idx < m_offices->count() ? engine::Size(640, 180) : engine::Size(0, 0);
}

unsigned countryAppointWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_offices->count());
}

engine::TableViewCell* countryAppointWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_offices->count()) {
        return nullptr;
    }
    auto* record = m_offices->objectAt<OfficeDataInfo>(idx);
    // A reused cell keeps its clip and loaded layout and only changes its record, which setData
    // then draws.
    if (auto* cell = dynamic_cast<countryAppointCell*>(table->dequeueCell(""))) {
        cell->setData(record);
        return cell;
    }
    return countryAppointCell::create(record, m_infoList);
}

// --- a post --------------------------------------------------------------------------------------------------------

int countryAppointCell::selectedOffice()
{
    // Holds -1 from the building of a window until a post is tapped.
    return g_selectedOffice;
}

countryAppointCell* countryAppointCell::create(OfficeDataInfo* record, engine::Node* clip)
{
    auto* cell = new countryAppointCell();
    // May be null, in which case onTouchEnded tests only the click area.
    cell->m_clip = clip;
    if (!cell->init(record)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool countryAppointCell::init(OfficeDataInfo* record)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Must exist before setData, which draws at once and uses it for an uploaded portrait.
    m_portrait = RVUserHImgNode::create();
    setData(record);
    return true;
}

void countryAppointCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_clickArea", m_clickArea);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_nameTxt", m_nameTxt);
    bind.member("m_timeContDowm", m_timeContDowm);
    bind.member("m_countDownNode", m_countDownNode);
    bind.member("m_officalsTxt", m_officalsTxt);
}

void countryAppointCell::onEnter()
{
    engine::TableViewCell::onEnter();
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Every cell in the scene hears both notices, and each one decides in its handler whether the
    // id concerns it.
    bus->addObserver(this, &countryAppointCell::clickCallBackCell, kClickNotice);
    bus->addObserver(this, &countryAppointCell::refreshCell, kRefreshNotice);
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Set only when a dispatcher was there to register with, so onExit removes just what was
        // added.
        m_touchRegistered = true;
    }
}

void countryAppointCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    // Both observers are removed here, mirroring onEnter. Otherwise the bus could still call a
    // cell that has left the scene, and entering again would register it a second time.
    bus->removeObserver(this, kClickNotice);
    bus->removeObserver(this, kRefreshNotice);
    engine::TableViewCell::onExit();
}

// A null record is allowed and draws nothing, as for a post that the configuration does not fill.
void countryAppointCell::setData(OfficeDataInfo* record)
{
    m_record = record;
    if (record) {
        refreshWindow();
    }
}

void countryAppointCell::refreshWindow()
{
    if (!m_record || !m_iconNode) {
        return;
    }
    // Removes the picture of the previous draw, since otherwise each refresh would add another one
    // on top.
    m_iconNode->removeAllChildrenWithCleanup(true);
    std::string name;
    std::string picture;
    if (m_record->holderUid.empty()) {
        name = m_record->name;
        // The icons are configured with their extension, as the other post cells use them.
        const std::string& icon = m_record->icon;
        // Adds the extension only when it is missing: "shield" becomes "shield.png", while
        // "shield.png" stays as it is. The length test also keeps the subtraction in compare from
        // going below zero.
        picture = icon.size() > 4 && icon.compare(icon.size() - 4, 4, ".png") == 0 ? icon : icon + ".png";
    } else {
        // With abbr "ABC" and holder "Leo" the text is "(ABC)Leo", and without an abbr just "Leo".
        name = (m_record->abbr.empty() ? "" : "(" + m_record->abbr + ")") + m_record->holderName;
        // The size is in bytes and includes the bracketed abbr, so text in multi-byte characters
        // reaches the limit after fewer characters.
        if (name.size() > kHolderBytes) {
            name = RVUsualMeths::subStrByUTF8(name, 0, static_cast<int>(kHolderBytes)) + "...";
        }
        picture = m_record->holderPic + ".png";
    }
    if (m_nameTxt) {
        m_nameTxt->setString(name);
    }
    engine::Sprite* sprite = RVReloadRes::create_sprite(picture);
    m_iconNode->addChild(sprite);
    RVUsualMeths::setSpriteMaxSize(sprite, kPictureSize, false);
    // The uploaded portrait is requested in addition to the plain picture, which has already been
    // placed in the same node.
    if (RVUsualMeths::isUseSystemPic(m_record->picVer) && m_portrait) {
        std::string address = RVUsualMeths::getSystemPicURL(m_record->holderUid, m_record->picVer);
        m_portrait->initPciHImgUrl2(m_iconNode, address, 1.0F, kPictureSize, true, engine::Vec2(0, 0));
    }
}

// All cells in the scene handle the same notice and write the same id to the shared variable, so
// the order in which they are called does not matter.
void countryAppointCell::clickCallBackCell(engine::Ref* object)
{
    bool ok = false;
    const int id = integerOf(object, ok);
    if (ok) {
        g_selectedOffice = id;
    }
}

void countryAppointCell::refreshCell(engine::Ref* object)
{
    bool ok = false;
    const int id = integerOf(object, ok);
    // The notice reaches every cell, and only the one showing this office redraws.
    if (ok && m_record && id == m_record->id) {
        setData(m_record);
    }
}

bool countryAppointCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Remembers the start so that onTouchEnded can tell a tap from a scroll. Whether the touch
    // lies on this cell is not tested until then.
    m_touchStart = touch->getLocation();
    return true;
}

void countryAppointCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only vertical travel counts, because the list scrolls vertically. A touch from y = 300 to y
    // = 340 has moved 40 and is dropped if kTapTravel is less than that.
    if (std::abs(touch->getLocation().y - m_touchStart.y) > kTapTravel) {
        return;
    }
    // The finger must be lifted inside both the visible list and the click area. A missing clip
    // skips the first test, but a missing click area rejects the touch.
    if ((m_clip && !isNodeContainTouch(m_clip, touch)) || !m_clickArea || !isNodeContainTouch(m_clickArea, touch)) {
        return;
    }
    if (m_record) {
        // The cell does not set the selection itself. The notice comes back to it, to the other
        // cells and to the window, so all of them take the id in the same way.
        post(kClickNotice, m_record->id);
    }
}
