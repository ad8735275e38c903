/*
 * Builds the page of a kingdom's posts from the "appoint" table and fills in the holders once a
 * reply with the officers arrives. init makes one record per table row in m_offices and hands them
 * by index to eight officer cards and eight servant cards, so the page and its cards share the
 * same records. getsOfficerData writes the holders into those records in place and then calls
 * refreshWindow to make the cards redraw, so it needs init to have run first. The king has no
 * card: his record feeds the labels and portrait at the top and is what a tap there opens.
 */
#include "view/popup/kingdom/CheckCountryWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"

#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/OfficeDataInfo.h"
#include "model/RecordServices.h"
#include "model/WorldData.h"
#include "view/popup/kingdom/KingRewardViews.h"
#include "view/popup/kingdom/countryOfficalCell.h"
#include "view/popup/kingdom/countryRemoveAppointWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/widgets/ScrollView.h"

namespace {

constexpr const char* kBackground = "technology_09.png";
// Top edge of the lowest background tile; further tiles are stacked upward from here.
constexpr float kBackgroundStart = -500;
// Index 0 and the officers at indexes 1 to 8. Officer cards get records only when the table holds
// more rows than this.
constexpr size_t kOfficerRows = 9;
// Index 0, eight officers and eight servants: 1 + 8 + 8 = 17. Servant cards get records only when
// the count matches exactly.
constexpr size_t kAllRows = 17;

} // namespace

CheckCountryWindow::CheckCountryWindow() = default;
CheckCountryWindow::~CheckCountryWindow() = default;

// Fails only when the base window fails. A layout node that is not bound just leaves its part of
// the page out, which is why the members are tested before use.
bool CheckCountryWindow::init(int unused)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_unused = unused;
    m_offices = engine::Array::create();
    // The posts' cards and the portraits are in the government's sheet.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 522);
    addBackground();
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // Only a player on their own server sees the gift entry; onTouchEnded repeats the same test.
    if (m_giftNode && !WorldData::shared()->playerInfo.isMySelfServer()) {
        m_giftNode->setVisible(false);
    }
    if (root) {
        setContentSize(root->getContentSize());
    }
    float extra = 0;
    if (m_viewBg) {
        // The background is stretched only to learn how many whole points the screen adds to the
        // designed height. It is hidden afterwards, and the scroll area takes over the gain.
        const int before = static_cast<int>(m_viewBg->getContentSize().height);
        changeShowBgHeight(m_viewBg);
        extra = static_cast<float>(static_cast<int>(m_viewBg->getContentSize().height) - before);
        m_viewBg->setVisible(false);
    }
    if (m_scNode) {
        const engine::Size size = m_scNode->getContentSize();
        m_scNode->setContentSize(engine::Size(size.width, size.height + extra));
        // The area grows by extra and moves down by extra, so its top edge stays where the layout
        // put it. With extra = 100, a node at y 300 and 600 high becomes one at y 200 and 700
        // high, and both end at 900.
        m_scNode->setPositionY(m_scNode->getPositionY() - extra);
        const engine::Size frame = m_scNode->getContentSize();
        engine::ScrollView* scroll = engine::ScrollView::create(frame, nullptr);
        m_scrollView = scroll;
        scroll->setDirection(engine::ScrollView::Direction::Vertical);
        scroll->setTouchPriority(kScrollPriority);
        m_scNode->addChild(scroll);
        for (engine::Node* section : {m_officalsNode.getObject(), m_servantNode.getObject()}) {
            if (!section) {
                continue;
            }
            // Holds the section while it has no parent, between leaving the layout and joining the
            // scroll container. Passing false to the removal keeps the section's running actions.
            engine::RefPtr<engine::Node> keep(section);
            section->removeFromParentAndCleanup(false);
            section->setPositionY(section->getPositionY() + kSectionRaise);
            scroll->getContainer()->addChild(section);
        }
        scroll->setContentSize(engine::Size(frame.width, kContentHeight));
        // Starts the scroll at the top of the content. A frame 800 high gives 800 - 1050 = -250,
        // which lines up the content's top edge with the frame's.
        scroll->setContentOffset(engine::Vec2(0, frame.height - kContentHeight), false);
    }
    if (m_officialsTxt1) {
        m_officialsTxt1->setString(langText("110026"));
    }
    if (m_officialsTxt2) {
        m_officialsTxt2->setString(langText("110027"));
    }
    if (const engine::Dictionary* table = record_services::table("appoint")) {
        for (const auto& entry : *table) {
            // Records keep the table's order, and the cards below pick theirs by index, so
            // reordering the table moves offices to other cards.
            OfficeDataInfo* record = OfficeDataInfo::create();
            record->analysis(RVUsualMeths::dynamciCaseDict(entry.value.get()));
            m_offices->addObject(record);
        }
    }
    const size_t count = m_offices->count();
    auto officeAt = [this](size_t index) { return dynamic_cast<OfficeDataInfo*>(m_offices->objectAtIndex(index)); };
    for (int i = 0; i < 8; ++i) {
        const auto at = static_cast<size_t>(i);
        if (m_oNode) {
            // For i = 5 the officer card takes record 6 and the servant card record 14, both in
            // the second column (x = 154) of the lower row. With too few records a card is still
            // made, with null, so the grid keeps its eight places.
            countryOfficalCell* cell =
                countryOfficalCell::create(count > kOfficerRows ? officeAt(at + 1) : nullptr, m_scNode, false);
            cell->setPosition(kColumnStep * static_cast<float>(i % 4), i < 4 ? -150.0F : -390.0F);
            m_oNode->addChild(cell);
        }
        if (m_sNode) {
            countryServantCell* cell =
                countryServantCell::create(count == kAllRows ? officeAt(at + 9) : nullptr, m_scNode, false);
            cell->setPosition(kColumnStep * static_cast<float>(i % 4), i < 4 ? -95.0F : -295.0F);
            m_sNode->addChild(cell);
        }
    }
    claimTouches(kTouchPriority, false);
    return true;
}

// Covers the page with one repeated picture, batched because the tiles share a texture. Without
// the picture the page simply has no background.
void CheckCountryWindow::addBackground()
{
    engine::SpriteFrame* frame = RVReloadRes::load_resource(kBackground);
    if (!frame) {
        return;
    }
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(frame->getTexture());
    const int screen = static_cast<int>(engine::Director::getInstance().getWinSize().height);
    for (float y = kBackgroundStart; static_cast<int>(y) < screen;) {
        engine::Sprite* tile = engine::Sprite::createWithSpriteFrame(frame);
        // Anchored at the top left, so y is the tile's top edge and the tile hangs below it.
        tile->setAnchorPoint(engine::Vec2(0, 1));
        tile->setPosition(0, y);
        batch->addChild(tile);
        const float height = tile->getContentSize().height;
        // A tile without height would leave y unchanged and the loop would never end.
        if (height < 1) {
            break;
        }
        // Cut to whole points, so the tiles start on whole coordinates: -500 + 170.5 gives -329.
        y = static_cast<float>(static_cast<int>(y + height));
    }
    addChild(batch);
}

void CheckCountryWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_iconNode", m_iconNode);
    bind.member("m_officalsNode", m_officalsNode);
    bind.member("m_servantNode", m_servantNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_kingNode", m_kingNode);
    bind.member("m_scNode", m_scNode);
    bind.member("m_giftNode", m_giftNode);
    bind.member("m_giftArea", m_giftArea);
    bind.member("m_sNode", m_sNode);
    bind.member("m_oNode", m_oNode);
    bind.member("m_kingTxt", m_kingTxt);
    bind.member("m_allianceTxt", m_allianceTxt);
    bind.member("m_playerTxt", m_playerTxt);
    bind.member("m_officialsTxt1", m_officialsTxt1);
    bind.member("m_officialsTxt2", m_officialsTxt2);
}

void CheckCountryWindow::onEnter()
{
    BasePopWindow::onEnter();
    setWindowTitleName(langText("110021"), "");
}

// Decides by where the finger is lifted; the gift area is tested first and ends the handling when
// hit.
void CheckCountryWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The server is tested again because init hides m_giftNode, while the hit test uses
    // m_giftArea.
    if (WorldData::shared()->playerInfo.isMySelfServer() && m_giftArea && isNodeContainTouch(m_giftArea, touch)) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        PopupWindowManager::getInstance()->addPopupInView(KingRewardViews::create(), true, false, false);
        return;
    }
    if (!m_kingNode || !isNodeContainTouch(m_kingNode, touch)) {
        return;
    }
    for (engine::Ref* item : *m_offices) {
        auto* record = dynamic_cast<OfficeDataInfo*>(item);
        // The king's record is found by its id, not its place in the list; if the table has no
        // such office, the tap does nothing.
        if (record && std::to_string(record->id) == std::to_string(kKingOffice)) {
            SoundNewManager::sharedSound()->playEffects("ui_button02");
            PopupWindowManager::getInstance()->addPopupView(countryRemoveAppointWindow::create(record, false), false,
                                                            true, nullptr);
            return;
        }
    }
}

// Takes the reply with the kingdom's name and its officers and matches each officer to a record by
// positionId. Entries that match no record are skipped, and records that the reply does not
// mention keep what they had.
void CheckCountryWindow::getsOfficerData(engine::Ref* object)
{
    const engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    std::string kingdom = dict_read::text(reply, "kingdomName");
    // A kingdom without a name is shown by its server number, for example "#12".
    if (kingdom.empty()) {
        kingdom = "#" + std::to_string(WorldData::shared()->playerInfo.viewServerId);
    }
    if (m_kingTxt) {
        m_kingTxt->setString(RegionalController::shared()->getLangForKey1("110023", kingdom));
    }
    const auto* officers = dynamic_cast<engine::Array*>(reply->objectForKey("officers"));
    if (officers) {
        for (engine::Ref* item : *officers) {
            const auto* entry = dynamic_cast<engine::Dictionary*>(item);
            if (!entry) {
                continue;
            }
            const int position = dict_read::integer(entry, "positionId");
            for (engine::Ref* held : *m_offices) {
                auto* record = dynamic_cast<OfficeDataInfo*>(held);
                if (!record || record->id != position) {
                    continue;
                }
                // The cards hold this same record, so writing into it is enough; the refreshWindow
                // call at the end makes them show it.
                record->holderName = dict_read::text(entry, "name");
                record->holderUid = dict_read::text(entry, "uid");
                record->holderPic = dict_read::text(entry, "pic");
                record->nameChangeFlag = dict_read::flag(entry, "chNameFlag");
                record->appointTime = dict_read::number(entry, "time");
                record->holderAllianceName = dict_read::text(entry, "alliancename");
                // Taken always, an absent key as 0, as this page's reply reading gives (the office record's own
                // description takes it only when present).
                record->picVer = dict_read::integer(entry, "picVer");
                // Other offices are done here, since their cards show the holder; only the king's
                // go on to the labels at the top.
                if (record->id != kKingOffice) {
                    continue;
                }
                if (record->holderUid.empty()) {
                    if (m_playerTxt) {
                        m_playerTxt->setString(langText("110077"));
                    }
                } else {
                    std::string name = record->holderName;
                    // The limit is tested in bytes: a name of 19 plain letters stays whole, one of
                    // 20 keeps its first 19 and gains "...".
                    if (name.size() > kKingNameBytes) {
                        name = RVUsualMeths::subStrByUTF8(name, 0, static_cast<int>(kKingNameBytes)) + "...";
                    }
                    if (m_playerTxt) {
                        m_playerTxt->setString(name);
                    }
                    m_kingPortrait = record->holderPic;
                    lateLoading(nullptr);
                }
                if (m_allianceTxt) {
                    m_allianceTxt->setString(record->holderAllianceName);
                }
            }
        }
    }
    refreshWindow();
}

// Rebuilds the king's portrait from the name kept in m_kingPortrait; the argument is ignored. Old
// children go first, so repeated calls do not stack pictures.
void CheckCountryWindow::lateLoading(engine::Ref* /*object*/)
{
    if (!m_iconNode) {
        return;
    }
    m_iconNode->removeAllChildrenWithCleanup(true);
    m_iconNode->addChild(RVReloadRes::create_sprite(m_kingPortrait + "_middle.png"));
}

// Redraws the officer and servant cards from their records. Call it after changing a record, for
// the cards are not told otherwise.
void CheckCountryWindow::refreshWindow()
{
    for (engine::Node* grid : {m_oNode.getObject(), m_sNode.getObject()}) {
        if (!grid) {
            continue;
        }
        for (engine::Node* child : grid->getChildren()) {
            // The grids come from the layout and may hold other nodes, which are passed over.
            if (auto* cell = dynamic_cast<KingdomPostCell*>(child)) {
                cell->refreshWindow();
            }
        }
    }
}
