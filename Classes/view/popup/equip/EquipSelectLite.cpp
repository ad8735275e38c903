/*
 * Lets the player choose a piece of equipment for one soldier type and one position, and sends the
 * request to wear it. The dialog picks the matching pieces out of the equipment records once, in
 * `init`, and serves them to a table whose rows are reused. A row keeps the record it shows in
 * `m_shown`, which both spares a redraw and tells the click which piece to send. Rows take touches
 * themselves while they are on stage. After the request the dialog is closed by the row, except in
 * the store variant, and guide steps are posted along the way.
 */
#include "view/popup/equip/EquipSelectLite.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNotificationObserverManager.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/EquipController.h"
#include "controller/main/SoundNewManager.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/DictRead.h"
#include "model/ToolDataInfo.h"
#include "net/NetManager.h"
#include "view/popup/equip/EquipShow.h"

#include "DceEquipWear.pb.h"
#include "MessageTable.h"
#include "RequestOperations.h"

#include "engine/base/String.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kTouchPriority = 1;
constexpr float kFrameScale = 0.82F;
// The wear request carries one entry for each of these positions, counted from 1.
constexpr int kPositions = 6;

// A null piece reads as 0, which lets the comparison below pass on the result of a cast unchecked.
int rowInt(const EquipStructure* piece, std::string_view key)
{
    return piece ? dict_read::integer(piece->equipRow.getObject(), key) : 0;
}

// The step name is wrapped in an `engine::String` because the notification takes an engine object
// rather than plain text.
void postGuide(const char* step)
{
    RVNotificationObserverManager::sharedNotificationObserverManager()->postNotification("guide_index_change",
                                                                                         engine::String::create(step));
}

} // namespace

// --- the dialog ------------------------------------------------------------------------------------------------------

EquipSelectLite::EquipSelectLite() = default;

// Posted here so that the guide moves on however the dialog was closed, by a choice or by the
// close button.
EquipSelectLite::~EquipSelectLite()
{
    postGuide("EQUIPSEL_1");
}

// The choices are collected and sorted before the table is created, as the table takes its row
// count from them. Both numbers are compared with the piece's table row, so soldier type 2 and
// position 3 list the pieces whose "soldier" is 2 and "type" is 3.
bool EquipSelectLite::init(int soldierType, int position)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_soldierType = soldierType;
    m_position = position;
    setCleanupFunction([] {});
    loadLayoutFile(kLayout, this, this);
    if (m_detailBtn) {
        m_detailBtn->setVisible(false);
    }
    if (m_nameLabel) {
        m_nameLabel->setString(langText("220430"));
    }
    if (m_noEquip) {
        m_noEquip->setString(langText("220477"));
    }
    const engine::Dictionary* pieces = EquipController::getInstance()->equipMap;
    m_choices = engine::Array::createWithCapacity(pieces ? pieces->count() : 0);
    if (pieces) {
        for (const auto& entry : *pieces) {
            auto* piece = dynamic_cast<EquipStructure*>(entry.value.get());
            // Worn pieces are kept in the list; their row shows the worn mark in place of the
            // button.
            if (piece && rowInt(piece, "soldier") == soldierType && rowInt(piece, "type") == position) {
                m_choices->addObject(piece);
            }
        }
    }
    m_choices->sort(&EquipSelectLite::shortEquipByQuality);
    if (m_noEquipNode) {
        m_noEquipNode->setVisible(m_choices->count() == 0);
    }
    if (m_scrollArea) {
        m_tableView = engine::TableView::create(this, m_scrollArea->getContentSize());
        if (m_tableView) {
            m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
            m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
            m_tableView->setDelegate(this);
            m_tableView->setTouchPriority(kTouchPriority);
            m_scrollArea->addChild(m_tableView);
        }
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        m_mainNode->setPosition(engine::Vec2(screen.width * 0.5F, screen.height * 0.5F));
    }
    return true;
}

void EquipSelectLite::bindLayout(LayoutBindings& bind)
{
    bind.member("mainNode", m_mainNode);
    bind.member("touchBG", m_touchBG);
    bind.member("scrollArea", m_scrollArea);
    bind.member("noEquipNode", m_noEquipNode);
    bind.member("nameLabel", m_nameLabel);
    bind.member("noEquip", m_noEquip);
    bind.member("detailBtn", m_detailBtn);
    bind.member("closeBtn", m_closeBtn);
    bind.handler("onCloseClick", this, &EquipSelectLite::onCloseClick);
    bind.handler("onMoreClick", this, &EquipSelectLite::onMoreClick);
}

void EquipSelectLite::onExit()
{
    // The table may still ask for rows while the dialog goes; it then finds none.
    m_choices = nullptr;
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
    }
    BasePopWindow::onExit();
}

// Compares by quality alone. Two pieces of the same quality give false both ways, and an object
// that is no piece counts as quality 0.
bool EquipSelectLite::shortEquipByQuality(engine::Ref* a, engine::Ref* b)
{
    return rowInt(dynamic_cast<EquipStructure*>(a), "quality") < rowInt(dynamic_cast<EquipStructure*>(b), "quality");
}

engine::TableViewCell* EquipSelectLite::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (!m_choices || idx >= m_choices->count()) {
        return nullptr;
    }
    auto* piece = m_choices->objectAt<EquipStructure>(idx);
    // A row that scrolled out is refilled instead of building a new one, so `setData` has to reset
    // whatever the last piece left behind.
    if (auto* reused = dynamic_cast<EquipSelectLiteCell*>(table->dequeueCell(""))) {
        reused->setData(piece);
        return reused;
    }
    // The false selects the dialog's own layout and makes the row close the dialog after a click.
    return EquipSelectLiteCell::create(piece, false);
}

unsigned EquipSelectLite::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return m_choices ? static_cast<unsigned>(m_choices->count()) : 0;
}

// Points the guide at the button of the first row that has a cell at the moment. With no such row,
// for example when nothing fits the position, it points at the close button. The key makes no
// difference.
engine::Node* EquipSelectLite::getGuideNode(const std::string& /*key*/)
{
    if (m_tableView) {
        for (unsigned idx = 0; idx < numberOfCellsInTableView(m_tableView); ++idx) {
            if (auto* cell = dynamic_cast<EquipSelectLiteCell*>(m_tableView->cellAtIndex(idx))) {
                return cell->getGuildNode();
            }
        }
    }
    return m_closeBtn;
}

// --- the row -----------------------------------------------------------------------------------------------------

EquipSelectLiteCell* EquipSelectLiteCell::create(EquipStructure* piece, bool storeVariant)
{
    auto* cell = new EquipSelectLiteCell();
    if (!cell->init(storeVariant)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    cell->setData(piece);
    return cell;
}

bool EquipSelectLiteCell::init(bool storeVariant)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_storeVariant = storeVariant;
    // The row takes its size from the loaded layout; if loading fails, the size is left as it was
    // and the row is still created.
    if (engine::Node* root = loadLayoutFile(storeVariant ? kStoreLayout : kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_equipButton, langText("220430"));
    return true;
}

void EquipSelectLiteCell::bindLayout(LayoutBindings& bind)
{
    bind.member("iconNode", m_iconNode);
    bind.member("isWeared", m_isWeared);
    bind.member("wearTxt", m_wearTxt);
    bind.member("equipName", m_equipName);
    bind.member("attrName_1", m_attrName1);
    bind.member("attrNum_1", m_attrNum1);
    bind.member("attrName_2", m_attrName2);
    bind.member("attrNum_2", m_attrNum2);
    bind.member("equipButton", m_equipButton);
    bind.handler("onEquipClick", this, &EquipSelectLiteCell::onEquipClick);
}

void EquipSelectLiteCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // The row's own touch handling is the only way its button acts.
    if (m_equipButton) {
        m_equipButton->setTouchEnabled(false);
    }
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(this, kTouchPriority, false);
        // Remembers that the row was added, so that `onExit` removes it once and only if there was
        // a dispatcher to add it to. Rows enter and leave repeatedly as they are reused.
        m_touchRegistered = true;
    }
}

void EquipSelectLiteCell::onExit()
{
    if (m_touchRegistered) {
        if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
            touches->removeDelegate(this);
        }
        m_touchRegistered = false;
    }
    engine::TableViewCell::onExit();
}

// The marker is created anew for each piece shown, so the old one has to leave the scene as well
// as the member.
void EquipSelectLiteCell::dropMarker()
{
    if (m_specialMarker) {
        m_specialMarker->removeFromParent();
        m_specialMarker = nullptr;
    }
}

// Works by object identity: the same record again returns at once, without redrawing. With null
// the record is forgotten but the old drawing stays, and a click then finds no piece to send.
void EquipSelectLiteCell::setData(EquipStructure* piece)
{
    if (piece == m_shown) {
        return;
    }
    m_shown = piece;
    if (!piece) {
        return;
    }
    const engine::Dictionary* equipRow = piece->equipRow.getObject();
    equip_show::putIcon(m_iconNode, piece, kFrameScale);
    equip_show::putLevel(m_iconNode, piece->equip.level());
    if (m_equipName) {
        m_equipName->setString(langText(dict_read::text(piece->itemRow.getObject(), "name")));
    }
    dropMarker();
    m_specialMarker =
        equip_show::showBonuses({m_attrName1, m_attrNum1, m_attrName2, m_attrNum2}, equipRow, piece->equip.level(),
                                {.valuesFollowNames = true, .markerParent = this, .markerBesideName = true});
    // The button and the worn mark exclude each other. Both are set each time, since a reused row
    // may come from a piece in the other state.
    const bool worn = piece->equip.iswear() != 0;
    if (m_equipButton) {
        m_equipButton->setVisible(!worn);
    }
    if (m_isWeared) {
        m_isWeared->setVisible(worn);
    }
    if (worn && m_wearTxt) {
        m_wearTxt->setString(langText("220442"));
    }
}

// Chooses the drawing by the record's real type. Null or another kind of object matches neither
// and leaves the row unchanged.
void EquipSelectLiteCell::setEquipOrItemData(engine::Ref* record)
{
    if (auto* piece = dynamic_cast<EquipStructure*>(record)) {
        setData(piece);
    } else if (auto* item = dynamic_cast<ToolDataInfo*>(record)) {
        setItemData(item);
    }
}

// The item counterpart of `setData`, sharing `m_shown` and its identity check with it.
void EquipSelectLiteCell::setItemData(ToolDataInfo* item)
{
    if (item == m_shown) {
        return;
    }
    m_shown = item;
    if (!item) {
        return;
    }
    if (m_iconNode) {
        m_iconNode->removeAllChildren();
        if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(item->idText))) {
            m_iconNode->addChild(icon);
        }
    }
    if (m_equipName) {
        m_equipName->setString(item->getName());
    }
    // An item fills none of the bonus labels, so they are emptied; a reused row would otherwise
    // still show the numbers of a piece.
    for (RVLabel* label :
         {m_attrName1.getObject(), m_attrNum1.getObject(), m_attrName2.getObject(), m_attrNum2.getObject()}) {
        if (label) {
            label->setString("");
        }
    }
    if (m_equipButton) {
        m_equipButton->setVisible(true);
    }
    if (m_isWeared) {
        m_isWeared->setVisible(false);
    }
}

engine::Node* EquipSelectLiteCell::getGuildNode() const
{
    return m_equipButton;
}

// The guide step and the sounds come before the check, so they also happen when the row holds no
// piece; the request needs one.
void EquipSelectLiteCell::onEquipClick()
{
    postGuide("EQUIPSEL_1");
    SoundNewManager::sharedSound()->playEffects("ui_eqpdress");
    SoundNewManager::sharedSound()->playEffects("ui_button02");
    auto* piece = dynamic_cast<EquipStructure*>(m_shown);
    if (!piece) {
        return;
    }
    DceEquipWear request;
    request.set_type(EquipWearOp::Wear);
    const int slot = rowInt(piece, "type");
    // The ids are sent by place: a piece with id 77 and type 3 gives 0, 0, 77, 0, 0, 0. A type
    // outside 1 to 6 would match no place and leave all six at 0.
    for (int position = 1; position <= kPositions; ++position) {
        request.add_equipid(position == slot ? piece->equip.id() : 0);
    }
    request.set_soldier(rowInt(piece, "soldier"));
    NetManager::getInstance()->SendMessage(kMessageId<DceEquipWear>, request, true);
    // The store closes itself once the wear is answered.
    if (!m_storeVariant) {
        // Kept as the last step, because removing the dialog can take this row with it; nothing of
        // the row should be used afterwards.
        PopupWindowManager::getInstance()->removeLastPopupView();
    }
}

// Claims the touch just when it starts on the button, so a touch elsewhere on the row does not
// lead to `onTouchEnded`.
bool EquipSelectLiteCell::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return isNodeContainTouch(m_equipButton, touch);
}

void EquipSelectLiteCell::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // The finger must also be lifted on the button, so sliding off it before letting go cancels
    // the choice.
    if (isNodeContainTouch(m_equipButton, touch)) {
        SoundNewManager::sharedSound()->playEffects("ui_button02");
        onEquipClick();
    }
}
