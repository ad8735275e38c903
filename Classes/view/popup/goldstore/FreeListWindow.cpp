/*
 * Turns the contents of one store offer into a scrolling list of rows. The window looks the offer
 * up in the shared world data by its id, splits the item text and then the equipment text into
 * pairs of id and count, and creates one row for each pair. Both classes load their layout before
 * they use the members bound to it. The button's handler just removes the window.
 */
#include "view/popup/goldstore/FreeListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/GoldSwapItem.h"
#include "model/WorldData.h"

#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// The "id;count" entries of a contents text; an entry that does not split into two parts is skipped.
std::vector<std::pair<int, int>> entriesOf(const std::string& text)
{
    std::vector<std::pair<int, int>> entries;
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, "|", parts);
    // For "5;100|12;3|7" the result is (5, 100) and (12, 3); the lone "7" has one part and is
    // dropped. atoi gives 0 for a part that does not start with a number, so such an entry still
    // becomes a row.
    for (const std::string& part : parts) {
        std::vector<std::string> pair;
        RVUsualMeths::splitStrByTag(part, ";", pair);
        if (pair.size() == 2) {
            entries.emplace_back(std::atoi(pair[0].c_str()), std::atoi(pair[1].c_str()));
        }
    }
    return entries;
}

} // namespace

// --- a row -----------------------------------------------------------------------------------------------------------

RechargeLargeCell::RechargeLargeCell() = default;
RechargeLargeCell::~RechargeLargeCell() = default;

bool RechargeLargeCell::init(int id, int count, int kind)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Id 10 is the first item and 9 the last resource type. An equipment entry takes neither
    // branch, whatever its id, so its row gets a count but no icon or name.
    if (kind == kItemEntry && id >= kFirstItemId) {
        if (m_iconNode) {
            RVUsualMeths::addItemIconToNode(id, m_iconNode, {kIconSize, kIconSize}, nullptr, m_nameLabel, nullptr);
        }
    } else if (kind == kItemEntry) {
        if (engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(id))) {
            RVUsualMeths::setSpriteMaxSize(icon, kIconSize, true);
            if (m_iconNode) {
                m_iconNode->addChild(icon);
            }
        }
        if (m_nameLabel) {
            m_nameLabel->setString(RVUsualMeths::getResourceNameByType(id));
        }
    }
    if (m_numLabel) {
        m_numLabel->setString(RV_ITOA(count));
    }
    return true;
}

void RechargeLargeCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_numLabel", m_numLabel);
    bind.member("m_iconNode", m_iconNode);
}

// --- the window ------------------------------------------------------------------------------------------------------

FreeListWindow::FreeListWindow() = default;
FreeListWindow::~FreeListWindow() = default;

bool FreeListWindow::init(int offerId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Set before any row asks for an icon, so the release of the goods sprites is registered on
    // the early returns below too.
    setCleanupFunction([] { RVReloadRes::release_dynamic_resource_by_type(kLoadSpriteGoods); });
    m_offerId = offerId;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_okBtn, langText("E100015"));
    // Without a holder for the list the window still opens with its button, but the gold figure
    // and title stay unset as well.
    if (!m_infoList) {
        return true;
    }
    const engine::Size area = m_infoList->getContentSize();
    m_list = engine::ScrollView::create(area, nullptr);
    m_list->setDirection(engine::ScrollView::Direction::Vertical);
    m_infoList->addChild(m_list);

    const auto& offers = WorldData::shared()->storeOffers;
    const auto found = offers.find(std::to_string(offerId));
    // An unknown id or a null entry leaves the list empty and the row count at 0; init still
    // succeeds, so the window can be shown and closed.
    if (found == offers.end() || !found->second) {
        return true;
    }
    const GoldSwapItem& offer = *found->second;
    if (m_goldNumText) {
        m_goldNumText->setString(offer.goldDoller);
    }
    if (m_goldTitleText) {
        m_goldTitleText->setString(langText("240034"));
    }
    float y = 0;
    // y is captured by reference, so the equipment rows carry on where the items stopped. Three
    // items and two pieces of equipment stand at 0, 80, 160, 240 and 320, and leave y at 400,
    // which becomes the content height.
    const auto addRows = [&](const std::string& text, int kind) {
        for (const auto& [id, count] : entriesOf(text)) {
            RechargeLargeCell* row = RechargeLargeCell::create(id, count, kind);
            row->setPosition(0, y);
            m_list->addChild(row);
            y += kRowPitch;
            ++m_rows;
        }
    };
    addRows(offer.item, RechargeLargeCell::kItemEntry);
    if (!offer.equipment.empty()) {
        addRows(offer.equipment, RechargeLargeCell::kEquipmentEntry);
    }
    m_list->setContentSize({area.width, y});
    // Makes offset plus content height equal the area's height: content of 400 in an area of 300
    // gives -100, and shorter content of 160 gives 140.
    m_list->setContentOffset({0, area.height - y}, false);
    updateInfo();
    return true;
}

void FreeListWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_okBtn", m_okBtn);
    bind.member("m_infoList", m_infoList);
    bind.member("m_goldNumText", m_goldNumText);
    bind.member("m_goldTitleText", m_goldTitleText);
    bind.handler("onClickCollectBtn", this, &FreeListWindow::onClickCollectBtn);
}

void FreeListWindow::onClickCollectBtn()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}
