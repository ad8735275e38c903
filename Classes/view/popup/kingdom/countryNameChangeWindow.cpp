// The kingdom's rename and banner dialog, and its banner cells.
#include "view/popup/kingdom/countryNameChangeWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVInputFieldMultiLine.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/RV_UTF8Utils.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/WorldNewManager.h"
#include "model/OfficeDataInfo.h"
#include "model/WorldData.h"
#include "net/NetManager.h"
#include "view/popup/YesNoPanel.h"

#include "DceWorldOpt.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// The one channel between the banners and the window. A tapped cell posts its banner id under this
// name; the cells on stage use it to redraw their markers, and the window uses it to remember the
// choice.
constexpr const char* kSelectNotice = "SELECT_A_FLAG";
constexpr float kCellStep = 155;
constexpr float kCellY = -57;

/// A number the dictionary holds as an engine integer or as decimal text; 0 without one.
int64_t numberOf(const engine::Dictionary* dict, const char* key)
{
    engine::Ref* value = dict ? dict->objectForKey(key) : nullptr;
    // The cast gives null both for a missing value and for one held as text, so both cases fall
    // through to the text reading below.
    if (const auto* number = dynamic_cast<const engine::Integer*>(value)) {
        return number->getValue();
    }
    return dict ? dict->valueForKey(key).longValue() : 0;
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

// The king may be null: the later uses test for it, and the window then starts with banner 0,
// which matches none of the cells.
countryNameChangeWindow::countryNameChangeWindow(OfficeDataInfo* king) : m_king(king) {}

countryNameChangeWindow::~countryNameChangeWindow() = default;

countryNameChangeWindow* countryNameChangeWindow::create(OfficeDataInfo* king)
{
    auto* window = new countryNameChangeWindow(king);
    if (!window->init()) {
        delete window;
        return nullptr;
    }
    // The caller receives an autoreleased window and has to show or hold it before the pool is
    // drained.
    window->autorelease();
    return window;
}

bool countryNameChangeWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The banners are the language flags of the alliance windows' sheet; a banner without a row is the map's plain
    // flag. The window holds both sheets itself: left to whatever another window loaded, the banners would draw as
    // blank stand-ins.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 505);
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 19);
    // This fills the bound members through bindLayout, so it has to come before the code below;
    // earlier, the labels, box and button would still be null and their setup would be skipped
    // without notice.
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    const std::pair<RVLabel*, const char*> texts[] = {{m_titleLabel, "180061"},
                                                      {m_nameInputPrompt, "180045"},
                                                      {m_nameChangeMsg, "230013"},
                                                      {m_labelChangeTip, "180104"}};
    for (const auto& [label, key] : texts) {
        if (label) {
            label->setString(langText(key));
        }
    }
    // Neither sign shows until the text first changes; from then on inspectName shows exactly one
    // of the two.
    setShown(m_nameValidSign1, false);
    setShown(m_nameValidSign2, false);
    RVUsualMeths::setButtonLabelStr(m_btnCancel, langText("180105"));
    if (m_nameInputBox) {
        // The field takes its size from the box in the layout, so without the box there is no
        // field, and the name then reads as empty.
        m_nameField = RVInputFieldMultiLine::create(m_nameInputBox->getContentSize(), "duihua_shurukuang.png", 30);
    }
    if (m_nameField) {
        m_nameField->set_add_H(0);
        m_nameField->setAnchorPoint(engine::Vec2(0, 0));
        m_nameField->setLineNumber(1);
        m_nameField->setFontColor(engine::Color3B(0, 0, 0));
        m_nameField->setPosition(engine::Vec2(0, 0));
        m_nameField->setSwallowsTouches(true);
        m_nameField->setMoveFlag(true);
        m_nameField->setTouchPriority(0);
        m_nameField->setcalCharLen(true);
        m_nameField->setOnlySingleLine(true);
        m_nameField->set_text("");
        // The box needs no null test here, because the field is created only when the box exists.
        m_nameInputBox->addChild(m_nameField);
        m_nameField->setFontSize(24, 8);
        m_nameField->set_cursor_vertical_center_height(20);
    }
    m_keptName.clear();
    initFlags();
    if (m_btnCancel) {
        // The field starts empty, and an empty name is below the minimum length. inspectName
        // enables the button once a text passes.
        m_btnCancel->setEnabled(false);
    }
    return true;
}

// The strings are the names used in the layout and must match it exactly. A member whose name is
// not found there stays null, which is why the code tests these members before use.
void countryNameChangeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_viewBg", m_viewBg);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_nameInputPrompt", m_nameInputPrompt);
    bind.member("m_nameChangeMsg", m_nameChangeMsg);
    bind.member("m_labelChangeTip", m_labelChangeTip);
    bind.member("m_nameValidSign1", m_nameValidSign1);
    bind.member("m_nameValidSign2", m_nameValidSign2);
    bind.member("m_flagNode", m_flagNode);
    bind.member("m_flagSelectPrompt", m_flagSelectPrompt);
    bind.member("m_nameInputBox", m_nameInputBox);
    bind.member("m_btnCancel", m_btnCancel);
    // Start of the rename: ChangesNameCallBack asks for confirmation, a yes runs sureFun2, which
    // sends the request, and modifyNameBack handles the answer.
    bind.handler("onChangeNameClick", this, &countryNameChangeWindow::ChangesNameCallBack);
}

void countryNameChangeWindow::initFlags()
{
    if (m_flagSelectPrompt) {
        m_flagSelectPrompt->setString(langText("180103"));
    }
    // Starting from the king's present banner means that a rename without a tap on a banner sends
    // the same banner again.
    m_selectedBanner = m_king ? m_king->flagId : 0;
    if (!m_flagNode) {
        return;
    }
    // Old cells are dropped first, so a repeated call rebuilds the row and does not stack a second
    // one on top.
    m_flagNode->removeAllChildrenWithCleanup(true);
    for (int i = 0; i < kBannerCount; ++i) {
        const int banner = kFirstBanner + i;
        KingdomFlagCell* cell = KingdomFlagCell::create(getFlagTextureNameByID(banner), m_flagNode);
        // For i = 0, 1, 2 the x values are -155, 0 and 155, which centres the middle banner on the
        // node. The centring holds for three banners; another kBannerCount needs another offset.
        cell->setPosition(engine::Vec2(kCellStep * static_cast<float>(i) - kCellStep, kCellY));
        m_flagNode->addChild(cell);
        // Cells get the ids 9501, 9502 and 9503. The marker sits inside the cell's layout, which
        // create has already loaded, so it can be set here.
        cell->setFlagID(banner, banner == m_selectedBanner);
    }
}

void countryNameChangeWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(kTouchPriority, false);
    // The observers last from enter to exit, so a reply that arrives after the window has left the
    // stage is not handled here. Each text change leads to inspectName, and closing the keyboard
    // leads to textInputEnd.
    observeUntilExit("msg_input_text_event", &countryNameChangeWindow::inspectNamesCallBack);
    observeUntilExit("InputFieldMultiLine.close", &countryNameChangeWindow::textInputEnd);
    observeUntilExit("KINGDOM_NAME_CHANGE_BACK", &countryNameChangeWindow::modifyNameBack);
    observeUntilExit(kSelectNotice, &countryNameChangeWindow::updateFlagIDSelected);
}

void countryNameChangeWindow::onExit()
{
    BasePopWindow::onExit();
}

// Searches the rows for the one whose id field matches and returns its icon name without an
// extension; KingdomFlagCell::setData adds ".png". With no table or no matching row the plain
// flag's name is returned, so the result is never empty for want of a row.
std::string countryNameChangeWindow::getFlagTextureNameByID(int id)
{
    if (const engine::Dictionary* table = RVConfigAnalyzer::getInstance()->getGroupDictByKey("union_language")) {
        for (const auto& entry : *table) {
            const engine::Dictionary* row = RVUsualMeths::dynamciCaseDict(entry.value.get());
            if (row->valueForKey("id").intValue() == id) {
                return row->valueForKey("icon").getString();
            }
        }
    }
    return "lan_language";
}

bool countryNameChangeWindow::namePasses(const std::string& name)
{
    const int length = RV_UTF8Utils::getStrLen(name);
    // Both limits are included: lengths 5 and 12 pass, 4 and 13 fail, as getStrLen counts them.
    if (length < kMinLength || length > kMaxLength) {
        return false;
    }
    const RegionalController* texts = RegionalController::shared();
    // Removing emoji can only shorten the text, so an equal size means that there were none.
    if (texts->getStringWithoutEmoji(name).size() != name.size()) {
        return false;
    }
    if (texts->checkSpecialCharacter(name)) {
        return false;
    }
    // Compared as text and not by size, so a filter that masks a word without changing the length
    // is noticed too.
    return texts->getStringWithoutBlock(name, kBadWordName) == name;
}

void countryNameChangeWindow::inspectName(float /*unused*/)
{
    const std::string text = m_nameField ? m_nameField->getText() : "";
    const bool passes = namePasses(text);
    if (m_btnCancel) {
        m_btnCancel->setEnabled(passes);
    }
    setShown(m_nameValidSign1, passes);
    setShown(m_nameValidSign2, !passes);
    // m_keptName, not the field, is what the question shows and the request sends. Typing
    // "Northlanders" updates it up to "Northlande", which is 10 bytes; the 11th and 12th bytes
    // wait for textInputEnd. An emptied field leaves the last kept name in place.
    if (!text.empty() && text != m_keptName && text.size() < kKeptBytes) {
        m_keptName = text;
    }
}

void countryNameChangeWindow::textInputEnd(engine::Ref* /*object*/)
{
    if (m_nameField) {
        // Takes the text whatever its length, even when empty, so after the keyboard closes the
        // kept name equals the field.
        m_keptName = m_nameField->getText();
    }
}

void countryNameChangeWindow::updateFlagIDSelected(engine::Ref* object)
{
    // The notice carries the id as an Integer; any other object leaves the choice as it was.
    if (auto* id = dynamic_cast<engine::Integer*>(object)) {
        m_selectedBanner = id->getValue();
    }
}

void countryNameChangeWindow::ChangesNameCallBack()
{
    // Nothing is sent yet: the request goes out from sureFun2, which runs when the question is
    // accepted.
    YesNoPanel::showPanel(RegionalController::shared()->getLangForKey1("180116", m_keptName),
                          engine::CallFunc::create(this, &countryNameChangeWindow::sureFun2), 0, false, nullptr,
                          nullptr, "", "");
}

void countryNameChangeWindow::sureFun1()
{
    YesNoPanel::showPanel(langText("110033"), engine::CallFunc::create(this, &countryNameChangeWindow::sureFun2), 0,
                          false, nullptr, nullptr, "", "");
}

void countryNameChangeWindow::sureFun2()
{
    if (m_btnCancel) {
        // Keeps a second tap from sending the rename again while the answer is pending. The next
        // text change that passes enables the button again.
        m_btnCancel->setEnabled(false);
    }
    DceWorldOpt request;
    request.set_type(WorldOp::RenameKingdom);
    request.set_countryname(m_keptName);
    request.set_flagid(m_selectedBanner);
    NetManager::getInstance()->SendMessage(kMessageId<DceWorldOpt>, request, true);
}

void countryNameChangeWindow::modifyNameBack(engine::Ref* object)
{
    engine::Dictionary* reply = RVUsualMeths::dynamciCaseDict(object);
    // The key is tested on its own because numberOf returns 0 for a missing value, and 0 is the
    // success code: a reply without "ret" would otherwise count as a success.
    if (!reply->objectForKey("ret") || numberOf(reply, "ret") != 0) {
        return;
    }
    const std::string newName = reply->valueForKey("newName").getString();
    const auto flag = static_cast<int>(numberOf(reply, "newFlagID"));
    const PlayerDataInfo& player = WorldData::shared()->playerInfo;
    // The king's record and the kingdom list get different forms. With server id 12 and the new
    // name "Avalon", the record holds "Avalon#12" if isMySelfServer() is true, while the list
    // entry holds plain "Avalon".
    std::string stored = newName;
    if (player.isMySelfServer()) {
        stored += "#" + RV_ITOA_S(player.serverId);
    }
    if (m_king) {
        m_king->kingdomName = stored;
        m_king->flagId = flag;
    }
    // Updates the entry of the server being viewed and stops there; if the list has no such entry
    // it stays unchanged. The banner is kept as text in this list but as a number in the king's
    // record.
    for (ServerListInfo& kingdom : WorldNewManager::getInstance()->serverList) {
        if (kingdom.id == player.viewServerId) {
            kingdom.name = newName;
            kingdom.banner = RV_ITOA_S(flag);
            break;
        }
    }
    // An observer of the notice, or the removal itself, may drop the last reference to this
    // window. The hold keeps it alive until the function returns.
    SafeObject<countryNameChangeWindow> hold(this);
    // Posted after both records are written, so observers that read them find the new name and
    // banner.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("kingdom_name_change", reply);
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

void countryNameChangeWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Closes on a touch that ends on the close button or outside the background; one that ends
    // elsewhere on the panel does nothing. If the layout has no background, no touch counts as
    // outside.
    if ((m_closeBtn && isNodeContainTouch(m_closeBtn, touch)) || (m_viewBg && !isNodeContainTouch(m_viewBg, touch))) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}

// --- a banner ------------------------------------------------------------------------------------------------------

KingdomFlagCell* KingdomFlagCell::create(const std::string& picture, engine::Node* node)
{
    auto* cell = new KingdomFlagCell();
    // Stored as a plain pointer, so the cell does not keep the node alive. initFlags passes the
    // cell's own parent here.
    cell->m_node = node;
    if (!cell->init(picture)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool KingdomFlagCell::init(const std::string& picture)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Must follow the layout load, since the picture goes into the sprite bound there; without
    // that sprite only the name is stored.
    setData(picture);
    return true;
}

void KingdomFlagCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_langFlag", m_langFlag);
    bind.member("m_celectNode", m_celectNode);
    bind.member("m_clickNode", m_clickNode);
    bind.member("m_langText", m_langText);
}

void KingdomFlagCell::onEnter()
{
    engine::TableViewCell::onEnter();
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Remembered so that onExit removes the cell from the dispatcher only if it was really
        // added, as there may be no dispatcher on entering.
        m_touchRegistered = true;
    }
    RVNotificationObserverManager::sharedNotificationObserverManager()->addObserver(this, &KingdomFlagCell::headClick,
                                                                                    kSelectNotice);
}

void KingdomFlagCell::onExit()
{
    // Undoes what onEnter added before the base class leaves the stage, so that neither notices
    // nor touches go on reaching a cell that is no longer shown.
    RVNotificationObserverManager::sharedNotificationObserverManager()->removeObserver(this, kSelectNotice);
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

void KingdomFlagCell::setData(const std::string& picture)
{
    m_picture = picture;
    if (!m_langFlag) {
        return;
    }
    // If no frame is found, the sprite keeps the picture it had and is still fitted to the size
    // limit below.
    if (engine::SpriteFrame* frame = RVReloadRes::get_sf(picture + ".png")) {
        m_langFlag->setSpriteFrame(frame);
    }
    // Comes after the frame change, because a new frame brings its own size.
    RVUsualMeths::setSpriteMaxSize(m_langFlag, kMaxSize, false);
}

namespace {
// The marker is the child with tag 1 of the given node. Null comes back both for a missing node
// and for a missing child, so callers need one test.
engine::Node* markerOf(engine::Node* holder)
{
    return holder ? holder->getChildByTag(KingdomFlagCell::kMarkerTag) : nullptr;
}
} // namespace

void KingdomFlagCell::setFlagID(int id, bool selected)
{
    // headClick compares incoming ids with this one; until it is set, the cell answers to id 0.
    m_flagId = id;
    if (engine::Node* marker = markerOf(m_celectNode)) {
        marker->setVisible(selected);
    }
}

bool KingdomFlagCell::isMarked() const
{
    const engine::Node* marker = markerOf(m_celectNode);
    return marker && marker->isVisible();
}

void KingdomFlagCell::headClick(engine::Ref* object)
{
    if (auto* id = dynamic_cast<engine::Integer*>(object)) {
        if (engine::Node* marker = markerOf(m_celectNode)) {
            // Runs in each banner cell on stage, which keeps a single marker lit: after a tap on
            // 9502, that cell shows its marker while 9501 and 9503 hide theirs.
            marker->setVisible(id->getValue() == m_flagId);
        }
    }
}

void KingdomFlagCell::changeOK()
{
    // The picture is stored before the notice is posted, so observers that read the player's data
    // find the new one.
    WorldData::shared()->playerInfo.pic = m_picture;
    RVUsualMeths::getPortraitIndexByPic(m_picture, false);
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("msg_change_player_pic",
                                                                                         nullptr);
}

bool KingdomFlagCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Claims a touch only if it starts on the picture; others are left to whoever else listens.
    return m_langFlag && isNodeContainTouch(m_langFlag, touch);
}

void KingdomFlagCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The touch must also end on the picture, so sliding off before lifting the finger cancels the
    // choice.
    if (!m_langFlag || !isNodeContainTouch(m_langFlag, touch)) {
        return;
    }
    // Observers are reached through the notice: the window stores the id for the request, and the
    // cells set their markers.
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification(
        kSelectNotice, engine::Integer::create(m_flagId));
    if (engine::Node* marker = markerOf(m_celectNode)) {
        marker->setVisible(true);
    }
}
