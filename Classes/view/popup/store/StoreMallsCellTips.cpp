/*
 * Turns a chest's contents text into a titled grid of icons. StoreMallsCellTips::init loads the
 * window's layout, splits the text and creates one StoreMallsCellTipsRed for each well-formed
 * entry, placing it by its running number. Each entry loads a layout of its own and then picks its
 * name and picture by kind. In both classes loadLayoutFile has to come first, because it fills the
 * members named in bindLayout, and the later steps skip a node that is missing.
 */
#include "view/popup/store/StoreMallsCellTips.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"

#include <cstdlib>
#include <vector>

StoreMallsCellTips::StoreMallsCellTips() = default;
StoreMallsCellTips::~StoreMallsCellTips() = default;

void StoreMallsCellTips::bindLayout(LayoutBindings& bind)
{
    bind.member("m_rewardList", m_rewardList);
    bind.member("m_rewardBG", m_rewardBG);
    bind.member("m_titleName", m_titleName);
}

bool StoreMallsCellTips::init(const std::string& contents, const std::string& title, int /*width*/, int /*alignment*/)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The opacity is zeroed both as a setting and on the shade layer if it already exists, so the
    // page behind the tip is not darkened.
    setColorShowLayerOpacity(0);
    if (RVModelLayerColor* shade = getColorShowLayer()) {
        shade->setOpacity(0);
    }
    loadLayoutFile("StoreMallCellTip", this, this);
    if (m_titleName) {
        m_titleName->setString(title);
    }
    setColorShowLayerTouchCallback(
        [this](engine::Touch*) { dealClickClose(nullptr, engine::ControlEvent::TouchUpInside); });
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(contents, "|", entries);
    int shown = 0;
    for (const std::string& entry : entries) {
        std::vector<std::string> fields;
        RVUsualMeths::splitStrByTag(entry, ";", fields);
        // An entry without both its item and its count is not shown.
        if (fields.size() != 2) {
            // Skipping before the counter moves keeps the grid closed up: "11;2|12|13;5" shows
            // items 11 and 13 in the first two places.
            continue;
        }
        StoreMallsCellTipsRed* red = StoreMallsCellTipsRed::create(
            StoreMallsCellTipsRed::kItemKind, std::atoi(fields[0].c_str()), std::atoi(fields[1].c_str()), 0, false);
        if (red && m_rewardList) {
            m_rewardList->addChild(red);
            // Remainder and division are done on integers before the cast. The sixth entry has
            // shown = 5, so it goes to column 1, row 1, at (113.5, -155); y is negative because
            // rows run downwards from the list's origin.
            red->setPosition(static_cast<float>(shown % kColumns) * kColumnWidth,
                             -static_cast<float>(shown / kColumns) * kRowHeight);
        }
        ++shown;
    }
    return true;
}

StoreMallsCellTipsRed::StoreMallsCellTipsRed() = default;
StoreMallsCellTipsRed::~StoreMallsCellTipsRed() = default;

void StoreMallsCellTipsRed::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_nameText", m_nameText);
    bind.member("m_numText", m_numText);
}

bool StoreMallsCellTipsRed::init(int kind, int id, int count, int unused, bool grey)
{
    if (!Node::init()) {
        return false;
    }
    m_kind = kind;
    m_id = id;
    m_count = count;
    m_unused = unused;
    m_grey = grey;
    // The entry takes the size of its layout root, since a bare node has no size of its own.
    if (engine::Node* root = loadLayoutFile("ShopMallItemAwardTip", this, this)) {
        setContentSize(root->getContentSize());
    }
    setCellData(m_kind, m_id, m_count, m_unused, m_grey);
    return true;
}

// Expects an empty m_picNode, because the icon is added and not exchanged; init calls this once,
// after the layout is bound.
void StoreMallsCellTipsRed::setCellData(int kind, int id, int count, int /*unused*/, bool grey)
{
    // Both item kinds are looked up by id. For a resource the kind itself is the key, and the id
    // plays no part.
    const bool item = kind == kItemKind || kind == kPlainItemKind;
    const std::string name =
        item ? RVUsualMeths::getNameByPropId(std::to_string(id)) : RVUsualMeths::getResourceNameByType(kind);
    engine::Sprite* icon = nullptr;
    if (kind == kItemKind) {
        // Loaded under kLoadSpriteGoods, the group that StoreWindow's cleanup function releases
        // when the shop goes away.
        icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(id)), true, kLoadSpriteGoods);
    } else if (kind == kPlainItemKind) {
        icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(std::to_string(id)));
    } else {
        icon = RVReloadRes::create_sprite(RVUsualMeths::getResIconByType(kind));
    }
    if (icon && m_picNode) {
        m_picNode->addChild(icon);
        icon->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        if (grey) {
            icon->setColor(kGrey);
        }
    }
    if (m_nameText) {
        m_nameText->setString(name);
    }
    if (m_numText) {
        m_numText->setString(RV_ITOA(count));
    }
    if (grey) {
        for (RVLabel* label : {m_nameText.getObject(), m_numText.getObject()}) {
            if (label) {
                label->setColor(kGrey);
            }
        }
    }
}
