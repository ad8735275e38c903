/*
 * Shows a three-reel result as up to three soldier entries. init loads the layout, which fills the
 * slot arrays through bindLayout, then merges rows with equal ids into copies that carry the
 * number of reels in "cnt". A second loop writes the copies that award soldiers into consecutive
 * slots, and the reel count decides which amount of the row is shown. The running slot index then
 * tells the last loop which containers to hide.
 */
#include "view/popup/levy/LevyNormalSoldierWindow.h"

#include "view/popup/levy/LevySheets.h"

#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

#include <vector>

namespace {

constexpr float kPopSeconds = 0.2F;
constexpr float kBgScale = 0.45F;
constexpr float kIconScale = 0.5F;

} // namespace

LevyNormalSoldierWindow::LevyNormalSoldierWindow() = default;
LevyNormalSoldierWindow::~LevyNormalSoldierWindow() = default;

void LevyNormalSoldierWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleTxt", m_titleTxt);
    // The layout numbers its entries from 1 and the arrays from 0, so the four parts of one entry
    // must share the same index here: names, amounts, icon nodes and containers.
    bind.member("m_itemName01", m_itemNames[0]);
    bind.member("m_itemName02", m_itemNames[1]);
    bind.member("m_itemName03", m_itemNames[2]);
    bind.member("m_itemNum01", m_itemNums[0]);
    bind.member("m_itemNum02", m_itemNums[1]);
    bind.member("m_itemNum03", m_itemNums[2]);
    bind.member("m_closeButton", m_closeButton);
    bind.member("m_container1", m_containers[0]);
    bind.member("m_container2", m_containers[1]);
    bind.member("m_container3", m_containers[2]);
    bind.member("iconNode01", m_iconNodes[0]);
    bind.member("iconNode02", m_iconNodes[1]);
    bind.member("iconNode03", m_iconNodes[2]);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onCloseClick", this, &LevyNormalSoldierWindow::onCloseClick);
}

bool LevyNormalSoldierWindow::init(engine::Dictionary* first, engine::Dictionary* second, engine::Dictionary* third)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    levy_sheets::holdFor(this);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_closeButton, langText("230421"));
    if (m_titleTxt) {
        m_titleTxt->setString(langText("291009"));
    }

    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + 0.5F * getWindowExtHeight());
        // Starts from nothing so that the ScaleTo below has a visible growth to full size.
        m_mainNode->setScale(0);
        m_mainNode->runAction(engine::EaseSineOut::create(engine::ScaleTo::create(kPopSeconds, 1.0F)));
        if (SelfParticle* particle = ParticleManager::createParticle("levy_TanbanLizi", {}, 0, nullptr)) {
            // The effect is a child of the window and not of the body, so the body's pop-in does
            // not scale it. Its position is copied after the shift above; copied earlier, it would
            // miss the extra height.
            particle->setPosition(m_mainNode->getPosition());
            addChild(particle);
        }
    }
    setColorShowLayerTouchCallback([this](engine::Touch* touch) {
        // A touch outside m_touchNode closes the window. If the layout has no such node, a touch
        // anywhere closes it.
        if (!m_touchNode || !isNodeContainTouch(m_touchNode, touch)) {
            dealRemoveSelf();
        }
    });

    // Equal symbols become one entry that counts its reels; the configuration rows stay as they are.
    std::vector<engine::Dictionary*> kept;
    // Ids 4, 4, 9 leave two entries: 4 with "cnt" 2 and 9 with "cnt" 1. The first appearance of an
    // id sets its place, and a null row is passed over.
    for (engine::Dictionary* row : {first, second, third}) {
        if (!row) {
            continue;
        }
        const std::string id = dict_read::text(row, "id");
        bool merged = false;
        for (engine::Dictionary* copy : kept) {
            if (dict_read::text(copy, "id") == id) {
                // The count is stored as text, like the initial "1", and read back through
                // dict_read::integer.
                copy->setObject(engine::String::create(std::to_string(dict_read::integer(copy, "cnt") + 1)), "cnt");
                merged = true;
                break;
            }
        }
        if (!merged) {
            // Works on a copy because "cnt" is written here and raised later; writing to the row
            // itself would carry the count over into the next draw.
            engine::Dictionary* copy = engine::Dictionary::createWithDictionary(row);
            copy->setObject(engine::String::create("1"), "cnt");
            kept.push_back(copy);
        }
    }

    const engine::Dictionary* soldiers = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("soldier");
    size_t slot = 0;
    for (engine::Dictionary* copy : kept) {
        // Entries of another reward type are skipped without using up a slot, so the soldiers stay
        // without gaps. With types 1, 2, 2 the two soldier entries land in slots 0 and 1, and slot
        // 2 is hidden below.
        if (slot >= kSlots || dict_read::integer(copy, "rewardtype") != 2) {
            continue;
        }
        if (engine::Node* holder = m_iconNodes.at(slot)) {
            if (engine::Sprite* bg =
                    RVReloadRes::create_sprite(RVUsualMeths::getItemBgByColor(dict_read::integer(copy, "color")))) {
                bg->setScale(kBgScale);
                holder->addChild(bg);
            }
            // Added after the background, so that it is drawn over it.
            if (engine::Sprite* icon =
                    RVReloadRes::create_sprite(fmt::sprintf("%s.png", dict_read::text(copy, "icon")))) {
                icon->setScale(kIconScale);
                holder->addChild(icon);
            }
        }
        const int reels = dict_read::integer(copy, "cnt");
        // The amount is not multiplied by the reels: one reel reads "num", two read "num_2" and
        // three read "num_3" from the same row.
        const char* key = reels >= 3 ? "num_3" : reels == 2 ? "num_2" : "num";
        if (m_itemNums.at(slot)) {
            m_itemNums.at(slot)->setString(dict_read::text(copy, key));
        }
        // The "reward" text serves directly as the key of the "soldier" table. Without a match the
        // name label keeps the text it has from the layout.
        const auto* soldier =
            soldiers ? dynamic_cast<const engine::Dictionary*>(soldiers->objectForKey(dict_read::text(copy, "reward")))
                     : nullptr;
        if (soldier && m_itemNames.at(slot)) {
            m_itemNames.at(slot)->setString(langText(dict_read::text(soldier, "name")));
        }
        ++slot;
    }
    SoundNewManager::sharedSound()->playEffects("ui_slotreward");
    // Starts at the first slot not written above; with no soldier entry at all, slot is 0 and the
    // three containers are hidden.
    for (size_t empty = slot; empty < kSlots; ++empty) {
        if (m_containers.at(empty)) {
            m_containers.at(empty)->setVisible(false);
        }
    }
    return true;
}

void LevyNormalSoldierWindow::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}
