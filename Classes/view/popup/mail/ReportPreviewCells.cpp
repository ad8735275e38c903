/*
 * Draws the small cells that reports use for troops, losses and generals. Each cell follows the
 * same path: init or its setter stores the values in members, and refreshCell draws from those
 * members alone. The first and the last take their labels and nodes from a layout and skip those
 * that were not bound, while the loss line creates its two labels itself.
 */
#include "view/popup/mail/ReportPreviewCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"
#include "view/popup/general/GeneralHead.h"

#include "engine/scene/Sprite.h"

#include <cctype>

namespace {

const engine::Color3B kNameColour{130, 99, 56};
const engine::Color3B kCountColour{127, 35, 29};

} // namespace

// --- DetectArmyCell ------------------------------------------------------------------------------------------------

DetectArmyCell::~DetectArmyCell() = default;

bool DetectArmyCell::init(const std::string& troopId, int count, bool approximate)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_troopId = troopId;
    m_count = count;
    m_approximate = approximate;
    // The layout binds the labels and nodes, so it has to be loaded before refreshCell, which
    // would otherwise find nothing to fill.
    loadLayoutFile(kLayout, this, this);
    refreshCell();
    return true;
}

void DetectArmyCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nunText", m_nunText);
    bind.member("m_nameText", m_nameText);
    bind.member("m_levelNode", m_levelNode);
    bind.member("m_headPicNode", m_headPicNode);
}

void DetectArmyCell::setCellData(const std::string& troopId, int count, bool approximate)
{
    m_troopId = troopId;
    m_count = count;
    m_approximate = approximate;
    refreshCell();
}

// Takes the level from the last two characters of the id, which count from 0, while the pictures
// count from 1: an id ending in 00 gives Roman_1.png, one ending in 09 gives Roman_10.png. An id
// that is too short or does not end in two digits gives an empty name.
std::string DetectArmyCell::numeralPicture(const std::string& troopId)
{
    if (troopId.size() < 2) {
        return {};
    }
    const std::string digits = troopId.substr(troopId.size() - 2);
    // The cast is needed because isdigit is undefined for negative char values. The check also
    // keeps stoi from throwing on text that is no number.
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1]))) {
        return {};
    }
    return "Roman_" + std::to_string(std::stoi(digits) + 1) + ".png";
}

std::string DetectArmyCell::countText(int count, bool approximate)
{
    // A negative count shows as an empty text, without the tilde too.
    if (count < 0) {
        return {};
    }
    // The parentheses matter: + binds tighter than ?:, so without them an approximate count would
    // show the tilde alone.
    return (approximate ? "~" : "") + RV_CMD_ITOA(count);
}

void DetectArmyCell::refreshCell()
{
    if (m_nunText) {
        m_nunText->setString(countText(m_count, m_approximate));
    }
    if (m_headPicNode) {
        const auto& kinds = WorldData::shared()->soldierKinds;
        const auto kind = kinds.find(m_troopId);
        // Stands in for a troop that the table of soldier kinds does not have: it carries only the
        // id, and the icon name is asked from it in the same way.
        troopsInfo unknown;
        unknown.id = m_troopId;
        const std::string head = kind != kinds.end() ? kind->second.getsHeadIcon() : unknown.getsHeadIcon();
        engine::Sprite* picture = RVReloadRes::create_sprite(head);
        RVUsualMeths::setSpriteMaxSize(picture, kHeadSize, false);
        m_headPicNode->addChild(picture, 0);
    }
    const std::string numeral = numeralPicture(m_troopId);
    // An empty name means that the id has no readable level, and then no picture is created.
    if (m_levelNode && !numeral.empty()) {
        engine::Sprite* picture = RVReloadRes::create_sprite(numeral);
        RVUsualMeths::setSpriteMaxSize(picture, kNumeralSize, false);
        m_levelNode->addChild(picture);
    }
    if (m_nameText) {
        m_nameText->setString(RVUsualMeths::getNameByPropId(m_troopId));
    }
}

// --- OccupyLossPreviewCell -----------------------------------------------------------------------------------------

OccupyLossPreviewCell::~OccupyLossPreviewCell() = default;

bool OccupyLossPreviewCell::init(const std::string& name, int count, bool approximate)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_name = name;
    m_count = count;
    m_approximate = approximate;
    refreshCell();
    return true;
}

void OccupyLossPreviewCell::setData(const std::string& name, int count, bool approximate)
{
    m_name = name;
    m_count = count;
    m_approximate = approximate;
    refreshCell();
}

void OccupyLossPreviewCell::refreshCell()
{
    // The labels are not kept in members, so each refresh throws both away and builds them anew.
    removeAllChildren();
    RVLabel* name = RVLabel::create(m_name, 22);
    name->setColor(kNameColour);
    // Both labels are anchored at their left edge, so names and counts line up in two columns
    // whatever their length.
    name->setAnchorPoint({0, 0.5F});
    name->setPosition({20, 0});
    addChild(name);
    RVLabel* count = RVLabel::create((m_approximate ? "~" : "") + RV_CMD_ITOA(m_count), 22);
    count->setColor(kCountColour);
    count->setAnchorPoint({0, 0.5F});
    count->setPosition({435, 0});
    addChild(count);
}

// --- OccupyMailGeneralCell -----------------------------------------------------------------------------------------

OccupyMailGeneralCell::~OccupyMailGeneralCell() = default;

bool OccupyMailGeneralCell::init(const std::string& generalId, int armyCount, int colour, int level)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_generalId = generalId;
    m_armyCount = armyCount;
    m_colour = colour;
    m_level = level;
    // The cell takes its size from the layout; if that does not load, the cell still counts as
    // created but stays without content.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    refreshCell();
    return true;
}

void OccupyMailGeneralCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameText", m_nameText);
    bind.member("m_numText", m_numText);
    bind.member("m_headContainer", m_headContainer);
    bind.member("m_lvText", m_lvText);
}

// Used when a table hands back an old cell: the layout stays loaded and only the values change.
void OccupyMailGeneralCell::setCellData(const std::string& generalId, int armyCount, int colour, int level)
{
    m_generalId = generalId;
    m_armyCount = armyCount;
    m_colour = colour;
    m_level = level;
    refreshCell();
}

void OccupyMailGeneralCell::refreshCell()
{
    if (m_nameText) {
        m_nameText->setString(RVUsualMeths::getNameByPropId(m_generalId));
    }
    if (m_lvText) {
        m_lvText->setString(RegionalController::shared()->getLangForKey1("103462", std::to_string(m_level)));
        m_lvText->setColor({255, 255, 255});
    }
    if (m_numText) {
        m_numText->setString(RV_CMD_ITOA(m_armyCount));
    }
    if (m_headContainer) {
        // Clears the head of the general shown before, as a reused cell still holds it.
        m_headContainer->removeAllChildren();
        // When no head can be made, the container stays empty and the texts are still shown.
        if (GeneralHead* head = GeneralHead::create(m_generalId, m_colour, -1)) {
            m_headContainer->addChild(head);
        }
    }
}
