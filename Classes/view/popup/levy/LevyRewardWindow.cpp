/*
 * Lists the rewards named in a configuration row, and defines a compact cell for the same kind of
 * row. LevyRewardWindow::init splits the "rewardShow" text into type and id pairs, makes a
 * dictionary of each with levy_rows::make and shows them through the inherited RowList, so its
 * cells are Levy3CrownCell objects. LevyRewardCell stands apart from that list: it reads the same
 * three keys in its own setData and has no name label.
 */
#include "view/popup/levy/LevyRewardWindow.h"

#include "view/popup/levy/Levy3CrownWindow.h"
#include "view/popup/levy/LevySheets.h"

#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

#include <cstdlib>

LevyRewardWindow::LevyRewardWindow() : RowList(kRowSize) {}
LevyRewardWindow::~LevyRewardWindow() = default;

void LevyRewardWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    bind.member("m_tipsTxt", m_tipsTxt);
    bind.member("m_closeButton", m_closeButton);
    bind.member("m_scrollArea", m_scrollArea);
    bind.member("m_mainNode", m_mainNode);
    bind.handler("onCloseClick", this, &LevyRewardWindow::onCloseClick);
}

bool LevyRewardWindow::init(engine::Dictionary* row)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Loads the sheets before the layout and the row icons are created, and ties their release to
    // this window's clean-up.
    levy_sheets::holdFor(this);
    loadLayoutFile(kLayout, this, this);
    if (m_titleTxt) {
        m_titleTxt->setString(langText("291006"));
    }
    if (m_tipsTxt) {
        m_tipsTxt->setString(langText("291007"));
    }
    const engine::Size screen = engine::Director::getInstance().getWinSize();
    setContentSize(screen);
    if (m_mainNode) {
        // Sets the body at half the screen height outright, where Levy3CrownWindow shifts it from
        // its layout position.
        m_mainNode->setPositionY(screen.height / 2);
    }
    levy_rows::popIn(m_mainNode);

    // Entries "type;id" joined by "|"; empty pieces keep their places, and an entry without two pieces is left out.
    const std::string shown = row ? dict_read::text(row, "rewardShow") : std::string();
    // The text "1;31|2;107" becomes two rows, item 31 and soldier 107, in that order. With a null
    // row the text is empty, no entry has two pieces, and the list is shown without rows.
    const engine::Array* entries = RVUsualMeths::split(shown, "|");
    m_rows = engine::Array::createWithCapacity(entries->count());
    for (const auto& entry : *entries) {
        const auto* entryText = dynamic_cast<const engine::String*>(entry.get());
        const engine::Array* pieces = RVUsualMeths::split(entryText ? entryText->getString() : std::string(), ";");
        if (pieces->count() < 2) {
            continue;
        }
        // Text that does not start with a number becomes 0 through atoi. An empty first piece thus
        // gives type 0, for which the cell finds neither picture nor name.
        const auto number = [pieces](size_t at) {
            const auto* piece = pieces->objectAt<engine::String>(at);
            return piece ? std::atoi(piece->getCString()) : 0;
        };
        // The preview has no amounts, and the count of -1 tells the cell to leave its number label
        // alone. Pieces after the second are ignored.
        m_rows->addObject(levy_rows::make(number(0), number(1), -1));
    }
    // Has to follow the loop, because the table is loaded inside this call.
    showRows(m_scrollArea);
    return true;
}

void LevyRewardWindow::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}

// --- the compact row -----------------------------------------------------------------------------------------------

LevyRewardCell::LevyRewardCell() = default;
LevyRewardCell::~LevyRewardCell() = default;

bool LevyRewardCell::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    return true;
}

void LevyRewardCell::bindLayout(LayoutBindings& bind)
{
    bind.member("t_itemNum", t_itemNum);
    bind.member("t_iconNode", t_iconNode);
}

// Takes a dictionary as made by levy_rows::make; a missing or non-Integer value reads as 0. Type 1
// needs its "items" row to find the icon, while type 2 builds the name from the id, so id 107
// gives "arm107_small.png". Another type leaves the picture name empty and adds no icon.
void LevyRewardCell::setData(engine::Dictionary* row)
{
    const auto value = [row](std::string_view key) {
        const auto* number = row ? dynamic_cast<const engine::Integer*>(row->objectForKey(key)) : nullptr;
        return number ? number->getValue() : 0;
    };
    const int type = value("type");
    const int id = value("id");
    const int count = value("cnt");
    if (count >= 0 && t_itemNum) {
        t_itemNum->setString("x%d", true, count);
        t_itemNum->setPositionX(0);
    }
    std::string picture;
    if (type == 1) {
        const engine::Dictionary* items = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("items");
        const auto* item = items ? dynamic_cast<const engine::Dictionary*>(items->objectForKey(RV_ITOA(id))) : nullptr;
        picture = item ? fmt::sprintf("%s.png", dict_read::text(item, "icon")) : std::string();
    } else if (type == 2) {
        picture = fmt::sprintf("arm%d_small.png", id);
    }
    if (engine::Sprite* icon = picture.empty() ? nullptr : RVReloadRes::create_sprite(picture)) {
        // Uses the scale of the full row, so both kinds of cell draw their icons at half size.
        icon->setScale(Levy3CrownCell::kIconScale);
        if (t_iconNode) {
            t_iconNode->addChild(icon);
        }
    }
}
