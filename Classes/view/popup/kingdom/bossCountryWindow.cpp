/*
 * Builds the window of a kingdom's king, officers and servants and fills it from the server's
 * reply. init loads the picture sheets and the layout, makes one office record for each row of the
 * "appoint" table and puts post cells on top of those records. onEnter then sends the request, and
 * getsOfficerData writes the answer into the same records before it tells the cells to redraw. The
 * records must therefore exist before the cells and before the reply. Banner, palace and rename
 * notices arrive apart from that reply and change only their own part of the window.
 */
#include "view/popup/kingdom/bossCountryWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/scene/SceneNewManager.h"
#include "controller/world/QuickPositioningController.h"
#include "controller/world/WorldNewManager.h"
#include "model/DictRead.h"
#include "model/OfficeDataInfo.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "scene/world/GlobalPlatScene.h"
#include "view/hud/UIMainScence.h"
#include "view/popup/kingdom/CountryOfficialSelectWindow.h"
#include "view/popup/kingdom/KingRewardViews.h"
#include "view/popup/kingdom/countryNameChangeWindow.h"
#include "view/popup/kingdom/countryOfficalCell.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace {

constexpr const char* kBannerNotice = "kingdom_banner_change";
constexpr const char* kPalaceNotice = "kingdom_palace_change";
// The reply to sendOfficersRequest is awaited under this name. Unlike the banner and palace
// notices it is observed only from onEnter until the first answer or the exit.
constexpr const char* kOfficersNotice = "WORLD_OPEN_KINGMANAGE";
constexpr const char* kNameNotice = "kingdom_name_change";
constexpr int kWorldScene = 11;
constexpr int kGeneralSheets = 7;
constexpr int kWindowSheet = 522;
constexpr int kBannerSheet = 505;
constexpr int kPlainBannerSheet = 19;
constexpr int kWorldSheet = 2;
constexpr float kSectionGap = 10;
constexpr float kBannerSize = 59;
constexpr float kPortraitScale = 0.58F;
// As cap insets this marks a stretchable middle of 10 x 10 points starting at (24, 26). The border
// around it keeps its size when a section is enlarged, so the frame's corners do not distort.
const engine::Rect kSectionInsets(24, 26, 10, 10);

} // namespace

// These two observers last from construction to destruction, not just while the window is on
// stage, so a banner or palace change is also noticed in between. Each one added here needs its
// removal in the destructor.
bossCountryWindow::bossCountryWindow()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->addObserver(this, &bossCountryWindow::updateCountryBanner, kBannerNotice);
    bus->addObserver(this, &bossCountryWindow::updateCountryPalace, kPalaceNotice);
}

bossCountryWindow::~bossCountryWindow()
{
    auto* bus = RVNotificationObserverManager::sharedNotificationObserverManager();
    bus->removeObserver(this, kBannerNotice);
    bus->removeObserver(this, kPalaceNotice);
    // onEnter adds this observer, and the reply or onExit normally removes it. The removal here
    // covers a window destroyed while it is still registered.
    bus->removeObserver(this, kOfficersNotice);
}

// Returns false when the base or the layout fails. The order of the steps matters: the sections
// get their size before they are stacked, and the records are loaded before the cells that show
// them.
bool bossCountryWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    for (int n = 1; n <= kGeneralSheets; ++n) {
        holdSheet("Zpv_General/Zpv_General_%d.plist", n);
    }
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kWindowSheet);
    // The banners are the language flags of the alliance windows' sheet, and a kingdom without a banner shows the
    // plain flag of the map's sheet. The window holds both itself: left to whatever another window loaded, a banner
    // opened first would draw as a blank stand-in.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kBannerSheet);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", kPlainBannerSheet);
    // The map holds the world sheet itself; the window holds it only where it loaded it, and gives back only that.
    if (SceneNewManager::getInstance()->getCurrentSceneId() != kWorldScene) {
        holdSheet("SJDT/SJ_DT_%d.plist", kWorldSheet);
    }
    // Without its layout the window has no root whose size it could take, and nothing to show.
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    if (!root) {
        return false;
    }
    setContentSize(root->getContentSize());

    float extra = 0;
    if (m_viewBgNode) {
        // The old height has to be read before changeShowBgHeight alters the node. The difference
        // is what the layout gained: a background going from 800 to 950 gives an extra of 150.
        const int before = static_cast<int>(m_viewBgNode->getContentSize().height);
        changeShowBgHeight(m_viewBgNode);
        const engine::Size size = m_viewBgNode->getContentSize();
        extra = static_cast<float>(static_cast<int>(size.height) - before);
        RVUsualMeths::addWindowBg(m_viewBgNode, "tongyong_di.png", false, engine::Vec2(0, 0),
                                  static_cast<int>(size.width), static_cast<int>(size.height));
    }
    if (m_scNode) {
        const engine::Size size = m_scNode->getContentSize();
        m_scNode->setContentSize(engine::Size(size.width, size.height + extra));
        // The list area grows by extra and moves down by the same amount. For a node placed by its
        // bottom edge the top stays put: at y 100 with an extra of 150 it goes to -50, and all the
        // new room opens below.
        m_scNode->setPositionY(m_scNode->getPositionY() - extra);
    }
    if (m_topBg) {
        m_topBg->setCapInsets(kSectionInsets);
        m_topBg->setPreferredSize(engine::Size(590, 375));
    }
    // placeSections reads these heights back to stack the sections, so the sizes must be set
    // before it runs.
    for (engine::Scale9Sprite* section : {m_officerBg.getObject(), m_captiveBg.getObject()}) {
        if (section) {
            section->setCapInsets(kSectionInsets);
            section->setPreferredSize(engine::Size(590, 800));
        }
    }

    KingOfficerControl* control = KingOfficerControl::getInstance();
    // The loop below appends the table's records without looking for duplicates. The reset
    // therefore has to come before the list is filled, also when the window is opened again.
    control->reset();
    m_offices = control->getOfficers();
    // Has to follow the resizing of m_scNode above, because the scroll view takes its frame from
    // that node's size at this moment.
    placeSections(extra);

    if (const engine::Dictionary* table = record_services::table("appoint")) {
        for (const auto& entry : *table) {
            OfficeDataInfo* record = OfficeDataInfo::create();
            record->analysis(RVUsualMeths::dynamciCaseDict(entry.value.get()));
            m_offices->addObject(record);
        }
    }

    // The player's office is kept as text, so the king's number is turned into decimal text for
    // the comparison. The result decides what the cells are told and whether the row of king's
    // buttons shows.
    const bool isKing = WorldData::shared()->playerInfo.officer == std::to_string(kKingOffice);
    // Picks a record by its place in the list, not by its office id. A place past the end gives
    // null instead of reading outside the array, so a short table leads to cells created without a
    // record.
    auto officeAt = [this](size_t index) -> OfficeDataInfo* {
        return index < m_offices->count() ? dynamic_cast<OfficeDataInfo*>(m_offices->objectAtIndex(index)) : nullptr;
    };
    for (int i = 0; i < kPostsPerSection; ++i) {
        // Fills three columns from left to right, then goes one row down, where y is negative. For
        // i = 7 the column is 7 % 3 = 1 and the row 7 / 3 = 2, which gives (kColumnStep, -2 *
        // kRowStep).
        const engine::Vec2 at(static_cast<float>(i % 3) * kColumnStep, -static_cast<float>(i / 3) * kRowStep);
        if (m_oNode) {
            // Officers start at place 1 of the list, so place 0 gets no cell in either grid.
            countryOfficalCell* cell =
                countryOfficalCell::create(officeAt(static_cast<size_t>(i) + 1), m_scNode, isKing);
            cell->setPosition(at);
            m_oNode->addChild(cell);
        }
        if (m_sNode) {
            // Servants start at place 9, which leaves places 1 to 8 to the officers. A larger
            // kPostsPerSection would make the two ranges overlap.
            countryServantCell* cell =
                countryServantCell::create(officeAt(static_cast<size_t>(i) + 9), m_scNode, isKing);
            cell->setPosition(at);
            m_sNode->addChild(cell);
        }
    }
    if (m_funBtnNode) {
        m_funBtnNode->setVisible(isKing);
    }
    const std::pair<RVLabel*, const char*> captions[] = {{m_officialsTxt1, "180021"},
                                                         {m_officialsTxt2, "180022"},
                                                         {m_changeNameLabel, "180061"},
                                                         {m_changePositionLabel, "180019"},
                                                         {m_giftLabel, "180020"}};
    for (const auto& [label, key] : captions) {
        if (label) {
            label->setString(langText(key));
        }
    }
    // Renaming stays locked until the reply shows that the king may still do it; applyKing then
    // enables the button.
    if (m_changeNameBtn) {
        m_changeNameBtn->setEnabled(false);
    }
    claimTouches(kTouchPriority, false);
    // No reply has arrived yet, so -1 is passed in place of an index. getsOfficerData calls this
    // again with the server's resIndex.
    updateRes(-1);
    updatePalaces();
    return true;
}

// Puts a vertical scroll view over m_scNode and moves both sections into it, the officers above
// the servants. Without m_scNode nothing is moved and the sections stay where the layout put them.
void bossCountryWindow::placeSections(float /*extra*/)
{
    if (!m_scNode) {
        return;
    }
    const engine::Size frame = m_scNode->getContentSize();
    engine::ScrollView* scroll = engine::ScrollView::create(frame, nullptr);
    m_scrollView = scroll;
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setTouchPriority(kScrollPriority);
    m_scNode->addChild(scroll);
    // A section without its background counts as height 0, so the stacking below still works out.
    const float officers = m_officerBg ? m_officerBg->getContentSize().height : 0;
    const float servants = m_captiveBg ? m_captiveBg->getContentSize().height : 0;
    if (m_officalsNode) {
        // Leaving the parent drops the parent's reference. This one carries the node across until
        // the container has taken it. Passing false for the cleanup keeps the node's actions, as
        // it is only being moved.
        engine::RefPtr<engine::Node> keep(m_officalsNode.getObject());
        m_officalsNode->removeFromParentAndCleanup(false);
        // Each node is placed at the top edge of its section, measured from the bottom of the
        // content. With both backgrounds 800 high the officers sit at 800 + 800 + 10 = 1610 and
        // the servants at 800.
        m_officalsNode->setPosition(m_officalsNode->getPositionX(), officers + servants + kSectionGap);
        scroll->getContainer()->addChild(m_officalsNode);
    }
    if (m_servantNode) {
        engine::RefPtr<engine::Node> keep(m_servantNode.getObject());
        m_servantNode->removeFromParentAndCleanup(false);
        m_servantNode->setPosition(m_servantNode->getPositionX(), servants);
        scroll->getContainer()->addChild(m_servantNode);
    }
    const float height = officers + kSectionGap + servants;
    scroll->setContentSize(engine::Size(frame.width, height));
    // Content starts at its bottom edge, so the offset has to pull it down to show the top first.
    // A frame of 700 with 1610 of content gives -910. The value must be worked out from the same
    // height that was just set as content size.
    scroll->setContentOffset(engine::Vec2(0, frame.height - height), false);
}

// The strings are the names the layout uses. A member or method may be renamed here, but its
// string must go on matching the layout, or the field is no longer filled and the button no longer
// answers.
void bossCountryWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBgNode", m_viewBgNode);
    bind.member("m_officalsNode", m_officalsNode);
    bind.member("m_servantNode", m_servantNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_flagNode", m_flagNode);
    bind.member("m_kingNode", m_kingNode);
    bind.member("m_scNode", m_scNode);
    bind.member("m_oNode", m_oNode);
    bind.member("m_sNode", m_sNode);
    bind.member("m_funBtnNode", m_funBtnNode);
    bind.member("m_allianceTxt", m_allianceTxt);
    bind.member("m_playerTxt", m_playerTxt);
    bind.member("m_regionTF", m_regionTF);
    bind.member("m_serverTF", m_serverTF);
    bind.member("m_topBg", m_topBg);
    bind.member("m_officerBg", m_officerBg);
    bind.member("m_captiveBg", m_captiveBg);
    bind.member("m_changeNameBtn", m_changeNameBtn);
    bind.member("m_changePositionBtn", m_changePositionBtn);
    bind.member("m_giftBtn", m_giftBtn);
    bind.member("m_officialsTxt1", m_officialsTxt1);
    bind.member("m_officialsTxt2", m_officialsTxt2);
    bind.member("m_changeNameLabel", m_changeNameLabel);
    bind.member("m_changePositionLabel", m_changePositionLabel);
    bind.member("m_giftLabel", m_giftLabel);
    bind.handler("onChangeNameClick", this, &bossCountryWindow::ChangeNameCallBack);
    bind.handler("onSendGiftClick", this, &bossCountryWindow::SendGiftCallBack);
    bind.handler("onChangePosClick", this, &bossCountryWindow::ChangePosCallBack);
}

void bossCountryWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("180007"), "");
    if (UIMainScence* hud = UIMainScence::getInstance()) {
        hud->showPopupViewWithType(kPageUiType);
    }
    observeUntilExit(kNameNotice, &bossCountryWindow::updatecountryName);
    // The flag and the observer are set before the request goes out, so that no reply can arrive
    // unheard.
    m_waitingForOfficers = true;
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(
        this, &bossCountryWindow::getsOfficerData, kOfficersNotice);
    sendOfficersRequest();
}

// Ends the wait, so a reply that comes after the window has left the stage changes nothing.
// Entering again asks the server anew.
void bossCountryWindow::onExit()
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kOfficersNotice);
    m_waitingForOfficers = false;
    BasePopWindow::onExit();
}

void bossCountryWindow::sendOfficersRequest()
{
    DceWorldOpt request;
    request.set_type(WorldOp::KingdomManagement);
    // Asks for the kingdom the player is viewing, which need not be the player's own.
    request.set_serverid(WorldData::shared()->playerInfo.viewServerId);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

// Takes one reply per entry of the window. The header labels are filled first, then each officer
// entry is matched to its record by office id, and the cells are redrawn at the end.
void bossCountryWindow::getsOfficerData(engine::Ref* object)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kOfficersNotice);
    // Second guard beside the removed observer: once the wait is over, a further notice is
    // ignored.
    if (!m_waitingForOfficers) {
        return;
    }
    m_waitingForOfficers = false;
    const auto* reply = dynamic_cast<engine::Dictionary*>(object);
    if (!reply) {
        return;
    }
    const auto* officers = dynamic_cast<engine::Array*>(reply->objectForKey("officers"));
    const std::string kingdomName = dict_read::text(reply, "kingdomName");
    // A field the reply leaves out keeps the present picture, instead of being read as a default
    // and drawn.
    if (dict_read::has(reply, "resIndex")) {
        updateRes(dict_read::integer(reply, "resIndex"));
    }
    if (dict_read::has(reply, "thronePic")) {
        m_palacePicture = dict_read::text(reply, "thronePic");
        updatePalaces();
    }
    if (m_serverTF) {
        m_serverTF->setString(dict_read::text(reply, "serverName"));
    }
    if (m_regionTF) {
        m_regionTF->setString("#" + dict_read::text(reply, "serverId"));
    }
    const std::string abbr = dict_read::text(reply, "abbr");
    const std::string alliance = dict_read::text(reply, "alliancename");
    if (m_allianceTxt) {
        // The short name goes in brackets before the full one: "ABC" and "Wolves" give
        // "(ABC)Wolves". Without a short name the brackets are left out too.
        m_allianceTxt->setString(abbr.empty() ? alliance : "(" + abbr + ")" + alliance);
    }
    if (m_playerTxt) {
        // Only a first filling: when the officer list includes the king, applyKing replaces this
        // text with the king's name or the text for an empty throne.
        m_playerTxt->setString(kingdomName);
    }
    // A reply without the list still updates the header above, but the records and their cells
    // stay as they were.
    if (!officers) {
        return;
    }
    for (engine::Ref* item : *officers) {
        const auto* entry = dynamic_cast<engine::Dictionary*>(item);
        if (!entry) {
            continue;
        }
        const int position = dict_read::integer(entry, "positionId");
        // Entries are matched by id, so the order in the reply does not matter. An entry whose id
        // no record has is passed over.
        for (engine::Ref* held : *m_offices) {
            auto* record = dynamic_cast<OfficeDataInfo*>(held);
            if (!record || record->id != position) {
                continue;
            }
            // An empty uid marks a vacant post. The name, portrait and alliance fields are then
            // not overwritten and may still hold earlier values, so test holderUid before relying
            // on them, as applyKing does for the name.
            record->holderUid = dict_read::text(entry, "uid");
            if (!record->holderUid.empty()) {
                record->holderName = dict_read::text(entry, "name");
                record->holderPic = dict_read::text(entry, "pic");
                record->abbr = dict_read::text(entry, "abbr");
                record->picVer = dict_read::integer(entry, "picVer");
                record->nameChangeFlag = dict_read::flag(entry, "chNameFlag");
                record->chBannerFlag = dict_read::flag(entry, "chBannerFlag");
                record->holderAllianceName = dict_read::text(entry, "alliancename");
            }
            record->appointTime = dict_read::number(entry, "time");
            if (record->id == kKingOffice) {
                // The banner is read from the king's entry alone. m_bannerId must be set before
                // updateBanner, which takes the picture from it.
                if (dict_read::has(entry, "flagID")) {
                    record->flagId = dict_read::integer(entry, "flagID");
                    m_bannerId = record->flagId;
                    updateBanner();
                }
                applyKing(record, kingdomName);
            }
        }
    }
    // One redraw after all entries are written is enough, because the cells show the very records
    // changed above.
    refreshWindow(nullptr);
}

// Shows the king in the header and hands the record what the rename dialog will need. It expects
// the record to be filled from the reply already.
void bossCountryWindow::applyKing(OfficeDataInfo* king, const std::string& kingdomName)
{
    // This only ever enables the button. Locking it is left to init and to updatecountryName.
    if (!king->nameChangeFlag && m_changeNameBtn) {
        m_changeNameBtn->setEnabled(true);
    }
    if (m_playerTxt) {
        std::string name = langText("110077");
        if (!king->holderUid.empty()) {
            name = king->holderName;
            // size() counts bytes, not letters, so a name written in three-byte characters reaches
            // the limit with a third of the letters. A name of exactly kKingNameBytes is shortened
            // as well. The cut goes through the UTF-8 helper so that it does not split a
            // character.
            if (name.size() >= kKingNameBytes) {
                name = RVUsualMeths::subStrByUTF8(name, 0, static_cast<int>(kKingNameBytes) - 1) + "...";
            }
        }
        m_playerTxt->setString(name);
    }
    if (m_allianceTxt) {
        // Left empty for a king without an alliance, which also clears the text getsOfficerData
        // has just put into this label.
        std::string alliance;
        if (!king->holderAllianceName.empty()) {
            alliance =
                king->abbr.empty() ? king->holderAllianceName : "(" + king->abbr + ")" + king->holderAllianceName;
        }
        m_allianceTxt->setString(alliance);
    }
    king->kingdomName = kingdomName;
    // Must be set before the loads start, since lateLoading reads it whenever one of the sheets is
    // ready.
    m_kingPortrait = king->holderPic;
    for (int n = 1; n <= kGeneralSheets; ++n) {
        RVReloadRes::do_load_resource_async("Zpv_General/Zpv_General_%d.plist",
                                            engine::CallFuncO::create(this, &bossCountryWindow::lateLoading, nullptr),
                                            n);
    }
    // Draws at once with whatever is loaded by now. The callbacks of the seven sheets repeat the
    // drawing later, and because lateLoading empties the node first, the repeats leave a single
    // portrait.
    lateLoading(nullptr);
}

// Handles a finished rename: locks the button again, shows the new name and takes over the new
// banner. The name goes into the label that the reply filled with serverName.
void bossCountryWindow::updatecountryName(engine::Ref* object)
{
    const auto* change = dynamic_cast<engine::Dictionary*>(object);
    if (!change) {
        return;
    }
    if (m_changeNameBtn) {
        m_changeNameBtn->setEnabled(false);
    }
    if (m_serverTF) {
        m_serverTF->setString(dict_read::text(change, "newName"));
    }
    // The rename's reply carries the banner as an engine integer.
    if (const auto* banner = dynamic_cast<const engine::Integer*>(change->objectForKey("newFlagID"))) {
        m_bannerId = banner->getValue();
    } else {
        // Any other form of the value, text for example, is read through the dictionary helper.
        m_bannerId = dict_read::integer(change, "newFlagID");
    }
    updateBanner();
}

void bossCountryWindow::updateCountryPalace(engine::Ref* object)
{
    if (const auto* picture = dynamic_cast<engine::String*>(object)) {
        m_palacePicture = picture->getCString();
    }
}

// Searches the language table row by row for the id and returns the picture's name without its
// extension, which updateBanner appends. An unknown id or a missing table gives the plain flag, so
// the caller gets a usable name either way.
std::string bossCountryWindow::getFlagTextureNameByID(int id)
{
    if (const engine::Dictionary* table = record_services::table("union_language")) {
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (row && dict_read::integer(row, "id") == id) {
                return dict_read::text(row, "icon");
            }
        }
    }
    return "lan_language";
}

void bossCountryWindow::updateBanner()
{
    if (!m_flagNode) {
        return;
    }
    m_flagNode->removeAllChildrenWithCleanup(true);
    engine::Sprite* banner = RVReloadRes::create_sprite(getFlagTextureNameByID(m_bannerId) + ".png");
    RVUsualMeths::setSpriteMaxSize(banner, kBannerSize, false);
    m_flagNode->addChild(banner);
}

// Called directly by applyKing and again as the callback of each sheet load, so it has to give the
// same result however often it runs.
void bossCountryWindow::lateLoading(engine::Ref* /*object*/)
{
    if (!m_iconNode) {
        return;
    }
    m_iconNode->removeAllChildrenWithCleanup(true);
    // A vacant throne has no king to picture.
    if (m_kingPortrait.empty()) {
        return;
    }
    // The portrait's name is built into the file name: "3" becomes "lingzhu_lord_middle_3.png".
    engine::Sprite* portrait = RVReloadRes::create_sprite("lingzhu_lord_middle_" + m_kingPortrait + ".png");
    portrait->setScale(kPortraitScale);
    m_iconNode->addChild(portrait);
}

void bossCountryWindow::refreshWindow(engine::Ref* /*object*/)
{
    for (engine::Node* grid : {m_oNode.getObject(), m_sNode.getObject()}) {
        if (!grid) {
            continue;
        }
        for (engine::Node* child : grid->getChildren()) {
            // Officer and servant cells share this base, so one cast serves both grids, and
            // children of another kind are skipped.
            if (auto* cell = dynamic_cast<KingdomPostCell*>(child)) {
                cell->refreshWindow();
            }
        }
    }
}

// Finds the king by office id, not by place in the list. The result is null before the list exists
// or when no record has that id, so callers have to check it.
OfficeDataInfo* bossCountryWindow::getKing() const
{
    if (!m_offices) {
        return nullptr;
    }
    for (engine::Ref* item : *m_offices) {
        auto* record = dynamic_cast<OfficeDataInfo*>(item);
        if (record && record->id == kKingOffice) {
            return record;
        }
    }
    return nullptr;
}

void bossCountryWindow::ChangeNameCallBack()
{
    // The dialog reads and writes the king's record: without one there is nothing to rename.
    if (OfficeDataInfo* king = getKing()) {
        PopupWindowManager::getInstance()->addPopupView(countryNameChangeWindow::create(king), false, true, nullptr);
    }
}

void bossCountryWindow::SendGiftCallBack()
{
    PopupWindowManager::getInstance()->addPopupInView(KingRewardViews::create(), true, false, false);
}

// Opens the selection for the player's own alliance in its abdication mode, with an empty
// dictionary as arguments.
void bossCountryWindow::ChangePosCallBack()
{
    PopupWindowManager::getInstance()->addPopupInView(
        CountryOfficialSelectWindow::create(WorldData::shared()->playerInfo.getAllianceId(),
                                            engine::Dictionary::create(), false,
                                            CountryOfficialSelectWindow::kAbdicateMode),
        true, false, false);
}

void bossCountryWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The gift button and the list area are tested first and win over the king's area, so a touch
    // where they overlap it does not bring up the hint as well.
    if ((m_giftBtn && isNodeContainTouch(m_giftBtn, touch)) || (m_scNode && isNodeContainTouch(m_scNode, touch))) {
        return;
    }
    if (m_kingNode && isNodeContainTouch(m_kingNode, touch)) {
        ModifyResCallBack();
    }
}

void bossCountryWindow::ModifyResCallBack()
{
    RVUsualMeths::flyTip("", "", langText("180060"), 7, 0, false, std::numeric_limits<int>::max());
}

// Closes the popups and shows a tile on the map. The target is the player's own city unless the
// object brings points.
void bossCountryWindow::modifyOutsResOk(engine::Ref* object)
{
    WorldNewManager* world = WorldNewManager::getInstance();
    auto target = static_cast<int>(WorldNewManager::getCityIndexByCityPos(world->selfPoint));
    const auto* dict = dynamic_cast<engine::Dictionary*>(object);
    if (dict && dict_read::has(dict, "points")) {
        // With false as the last argument the parser throws nothing and returns a discarded value
        // for bad text. In that case the method ends before any popup is closed or the map is
        // moved.
        const nlohmann::json points = nlohmann::json::parse(dict_read::text(dict, "points"), nullptr, false);
        if (points.is_discarded() || !points.is_array()) {
            return;
        }
        for (const nlohmann::json& point : points) {
            if (point.is_object() && point.contains("i") && point["i"].is_number_integer()) {
                // Each valid point overwrites the one before, so the last one counts:
                // [{"i":5},{"i":9}] leads to tile 9. With an empty list the player's own city
                // remains the target.
                target = point["i"].get<int>();
            }
        }
    }
    world->focusTileIndex = target;
    const engine::Vec2 position = WorldNewManager::getCityPosByCityIndex(static_cast<uint32_t>(target));
    // This may take down the window itself, so the lines after it work only with local values and
    // the shared managers. Do not read members from here on.
    PopupWindowManager::getInstance()->removeAllPopupView();
    if (SceneNewManager::getInstance()->getCurrentSceneId() == kWorldScene) {
        if (GlobalPlatScene* map = GlobalPlatScene::instance()) {
            map->gotoTilePtInPlat(position, true, 1.0F, false);
            map->showFreshResAni(static_cast<uint32_t>(target));
        }
    } else {
        // Outside the world scene there is no map to move yet, so the tile is handed over with the
        // scene change.
        SceneNewManager::getInstance()->gotoSceneById(kWorldScene, false, true, target);
    }
}
