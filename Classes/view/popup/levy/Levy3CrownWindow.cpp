/*
 * Builds a reward list from the last levy reply and holds the row helpers that LevyRewardWindow
 * also uses. Levy3CrownWindow::init turns the reply's items and armies into small dictionaries
 * with levy_rows::make, stores them in m_rows and calls showRows, whose table then asks RowList
 * for the number of rows and for cells. cellAt answers by reusing or creating a Levy3CrownCell and
 * handing it the dictionary, and setData turns the id into a picture and a name through the
 * configuration tables. m_rows must be filled before showRows, because makeList loads the table at
 * once.
 */
#include "view/popup/levy/Levy3CrownWindow.h"

#include "view/popup/levy/LevySheets.h"

#include "controller/city/LevyControl.h"
#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "DseConscrip.pb.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

namespace {

constexpr float kPopSeconds = 0.4F;
constexpr int kListTouchPriority = 1;

// A null row, a missing key and a value that is not an Integer object all read as 0. A row without
// "type" therefore matches neither kind in setData.
int rowValue(const engine::Dictionary* row, std::string_view key)
{
    const auto* value = row ? dynamic_cast<const engine::Integer*>(row->objectForKey(key)) : nullptr;
    return value ? value->getValue() : 0;
}

// The tables are keyed by the id as text, hence the conversion. Null covers both a missing table
// and a missing id, so callers need one check.
const engine::Dictionary* tableRow(std::string_view table, int id)
{
    const engine::Dictionary* rows = RegionalController::shared()->DBXMLManager()->getGroupDictByKey(table);
    return rows ? dynamic_cast<const engine::Dictionary*>(rows->objectForKey(RV_ITOA(id))) : nullptr;
}

} // namespace

namespace levy_rows {

// The values go in as Integer objects because rowValue casts to that type; a String object here
// would read back as 0.
engine::Dictionary* make(int type, int id, int count)
{
    engine::Dictionary* row = engine::Dictionary::create();
    row->setObject(engine::Integer::create(type), "type");
    row->setObject(engine::Integer::create(id), "id");
    row->setObject(engine::Integer::create(count), "cnt");
    return row;
}

engine::TableViewCell* cellAt(engine::TableView* table, engine::Array* rows, unsigned idx)
{
    if (!rows || idx >= rows->count()) {
        return nullptr;
    }
    // The cast also gives null for a null table, for nothing to reuse and for a cell of another
    // class; each of these leads to a new cell.
    auto* cell = dynamic_cast<Levy3CrownCell*>(table ? table->dequeueCell("") : nullptr);
    if (!cell) {
        cell = Levy3CrownCell::create();
    }
    if (cell) {
        // Filled on reuse as well as on creation, since a reused cell still shows the row it had
        // before.
        cell->setData(rows->objectAt<engine::Dictionary>(idx));
    }
    return cell;
}

void popIn(engine::Node* body)
{
    if (!body) {
        return;
    }
    // The scale has to be 0 before the action starts, because ScaleTo runs from the current scale
    // to 1.0.
    body->setScale(0);
    body->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1.0F)));
}

// Returns null when the area or the table is missing, and then nothing has been added to the
// scene.
engine::TableView* makeList(engine::TableViewDataSource* source, DefaultTableViewDelegate* delegate, engine::Node* area)
{
    if (!area) {
        return nullptr;
    }
    engine::TableView* table = engine::TableView::create(source, area->getContentSize());
    if (!table) {
        return nullptr;
    }
    table->setDirection(engine::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setDelegate(delegate);
    table->setTouchPriority(kListTouchPriority);
    area->addChild(table);
    // Loads the rows now, so the source must already have its rows when makeList is called.
    table->reloadData();
    return table;
}

engine::TableViewCell* RowList::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    return cellAt(table, m_rows, idx);
}

unsigned RowList::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    // No array counts as an empty list, which agrees with cellAt returning null for a null array.
    return m_rows ? static_cast<unsigned>(m_rows->count()) : 0;
}

void RowList::showRows(engine::Node* area)
{
    // The window is passed twice because RowList is both the data source and the delegate of its
    // table.
    m_tableView = makeList(this, this, area);
}

} // namespace levy_rows

// --- the row -------------------------------------------------------------------------------------------------------

Levy3CrownCell::Levy3CrownCell() = default;
Levy3CrownCell::~Levy3CrownCell() = default;

bool Levy3CrownCell::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    return true;
}

void Levy3CrownCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_itemName01", m_itemName01);
    bind.member("m_itemNum01", m_itemNum01);
    bind.member("iconNode01", iconNode01);
}

// Type 1 with id 31 takes the "icon" text of row 31 in "items" and adds ".png"; type 2 with id 107
// gives "arm107_small.png". The soldier picture is built from the id alone, so it does not need a
// "soldier" row, while the name does.
void Levy3CrownCell::setData(engine::Dictionary* row)
{
    const int type = rowValue(row, "type");
    const int id = rowValue(row, "id");
    const int count = rowValue(row, "cnt");
    // A count of 0 is still written, as "x0"; a negative one leaves the label alone, which
    // LevyRewardWindow relies on by passing -1.
    if (count >= 0 && m_itemNum01) {
        m_itemNum01->setString("x%d", true, count);
    }
    if (iconNode01) {
        // A reused cell still holds the icon of its former row, and the new one would be added
        // beside it.
        iconNode01->removeAllChildrenWithCleanup(true);
    }
    std::string picture;
    const engine::Dictionary* source = nullptr;
    if (type == 1) {
        source = tableRow("items", id);
        picture = source ? fmt::sprintf("%s.png", dict_read::text(source, "icon")) : std::string();
    } else if (type == 2) {
        source = tableRow("soldier", id);
        picture = fmt::sprintf("arm%d_small.png", id);
    } else {
        return;
    }
    if (engine::Sprite* icon = picture.empty() ? nullptr : RVReloadRes::create_sprite(picture)) {
        icon->setScale(kIconScale);
        if (iconNode01) {
            iconNode01->addChild(icon);
        }
    }
    // A row whose id the table lacks shows no name, not the name of the row it showed before.
    if (m_itemName01) {
        m_itemName01->setString(source ? langText(dict_read::text(source, "name")) : std::string());
    }
}

// --- the window ----------------------------------------------------------------------------------------------------

Levy3CrownWindow::Levy3CrownWindow() : RowList(kRowSize) {}
Levy3CrownWindow::~Levy3CrownWindow() = default;

void Levy3CrownWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_closeButton", m_closeButton);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_effectContainer", m_effectContainer);
    bind.handler("onCloseClick", this, &Levy3CrownWindow::onCloseClick);
}

bool Levy3CrownWindow::init(engine::Dictionary* /*row*/)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Comes before the layout and the icons so that the sheets are loaded when these are created;
    // the release is tied to this window's clean-up.
    levy_sheets::holdFor(this);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_closeButton, langText("230421"));
    if (m_titleTxt) {
        m_titleTxt->setString(langText("291009"));
    }
    if (m_effectContainer) {
        if (SelfParticle* effect = ParticleManager::createParticle("BgShineLight_Common", {}, 0, nullptr)) {
            m_effectContainer->addChild(effect, 0);
        }
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_mainNode) {
        // Moves the body by half the extra window height: with 100 extra, y grows by 50.
        m_mainNode->setPositionY(m_mainNode->getPositionY() + getWindowExtHeight() * 0.5F);
    }
    levy_rows::popIn(m_mainNode);

    m_rows = engine::Array::createWithCapacity(2);
    const ExReward& reward = LevyControl::getInstance()->levyReply.exreward();
    for (const ExBagItem& item : reward.item()) {
        // The row keeps its own integers, so a later levy reply does not change a window that is
        // already open. Items are added before soldiers, which fixes their order in the list.
        m_rows->addObject(levy_rows::make(1, item.id(), item.count()));
    }
    for (const ExOptArmy& army : reward.army()) {
        m_rows->addObject(levy_rows::make(2, army.id(), army.count()));
    }
    SoundNewManager::sharedSound()->playEffects("ui_slotreward");
    showRows(m_scrollArea);
    return true;
}

void Levy3CrownWindow::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}
