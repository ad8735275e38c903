/*
 * Builds the three node kinds that the march detail stacks: a section heading with a stretchable
 * background, an army group with a header strip and a two-column grid, and the single soldier kind
 * inside that grid. A group dictionary goes into the army cell, which alters the counts by the
 * blur factor unless item "8" is there, and creates one soldier cell for each entry. Sizes travel
 * the other way: each cell works out its height while it is built, and the caller reads it
 * afterwards to place what comes next. Every layout must be loaded before its labels are filled,
 * because loading binds the members.
 */
#include "view/popup/watchtower/NewEnemyInfoMoreWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "model/TroopsInfo.h"
#include "model/WorldData.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>
#include <string>

namespace {

// A section without content gets a background of 33; any other height gets 80 added, so 120
// becomes 200.
constexpr int kEmptyBackground = 33;
constexpr int kBackgroundMargin = 80;
constexpr float kFirstColumnX = 160;
constexpr float kSecondColumnX = 400;
constexpr int kRowHeight = 120;
constexpr int kGridTopDrop = 60;
constexpr int kGridTopMargin = 10;
// The frame starts at 20 before any row and grows by 120 a row, apart from the cell's own height,
// which also counts the header and the top margin.
constexpr int kFrameStart = 20;
constexpr float kLevelGap = 2;
constexpr int kHeadSize = 94;

const engine::Color3B kFirstName(136, 238, 255);
const engine::Color3B kOtherName(255, 127, 0);

void showNode(engine::Node* node, bool on)
{
    if (node) {
        node->setVisible(on);
    }
}

} // namespace

// --- the section heading ---------------------------------------------------------------------------------------------

TitleCell::TitleCell() = default;
TitleCell::~TitleCell() = default;

// Title and subtitle can only be set after the layout is loaded, since that call binds the labels.
// A label the layout lacks stays null and its text is dropped.
bool TitleCell::init(const std::string& title, const std::string& subtitle)
{
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (m_title1) {
        m_title1->setString(title);
    }
    if (m_title2) {
        m_title2->setString(subtitle);
    }
    return true;
}

void TitleCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_title1", m_title1);
    bind.member("m_title2", m_title2);
    bind.member("m_bg", m_bg);
    bind.member("m_titleBg", m_titleBg);
}

// Takes the height of the content, not of the background: 0 gives 33 and 240 gives 320. The width
// from the layout is kept.
void TitleCell::setBackgroundHeight(int height)
{
    if (m_bg) {
        const float width = m_bg->getContentSize().width;
        m_bg->setContentSize({width, static_cast<float>(height == 0 ? kEmptyBackground : height + kBackgroundMargin)});
    }
}

// The window adds this to its running content height, so setBackgroundHeight has to come first;
// before that it gives the layout's own height. Without a background it is 0.
int TitleCell::getBackgroundHeight() const
{
    return m_bg ? static_cast<int>(m_bg->getContentSize().height) : 0;
}

void TitleCell::hideBackground()
{
    showNode(m_bg, false);
}

// --- one army group --------------------------------------------------------------------------------------------------

ArmyInfoCell::ArmyInfoCell() = default;
ArmyInfoCell::~ArmyInfoCell() = default;

// Fills the cell in one pass and adds up m_height on the way: the header strip if shown, 10 for
// the grid's margin, then 120 for each started row. `showHeader` asks for the header strip, `full`
// forces both header and grid whatever the building key holds, and `first` only picks the name's
// colour.
bool ArmyInfoCell::init(engine::Dictionary* army, int buildingKey, bool showHeader, bool full, bool first, float blur)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_height = 0;
    m_blur = blur;
    loadLayoutFile(kLayout, this, this);
    // A null army is read as an empty group, and the reference holds whichever dictionary is used
    // until init returns, as `group` refers into it.
    const engine::RefPtr<engine::Dictionary> held(army ? army : engine::Dictionary::create());
    const engine::Dictionary& group = *held;
    const bool exact = NewEnemyInfoMoreWindow::isContain("8", buildingKey);
    // With item "8" counts pass unchanged; otherwise the blur is a signed share, cut to a whole
    // number: 100 at 0.25 gives 125, at -0.25 it gives 75. The total and the rows are cut
    // separately, so they need not add up: two rows of 2 at 0.25 stay 2 each, while their total of
    // 4 becomes 5.
    const auto spoil = [exact, blur](int count) {
        return exact ? count : static_cast<int>(static_cast<float>(count) + static_cast<float>(count) * blur);
    };

    const bool header = showHeader || full;
    for (engine::Node* node : {static_cast<engine::Node*>(m_armyNameText), static_cast<engine::Node*>(m_armyLevelText),
                               static_cast<engine::Node*>(m_armyNum), static_cast<engine::Node*>(m_titleHeiTiao)}) {
        showNode(node, header);
    }
    if (header) {
        const std::string& asn = group.valueForKey("asn").getString();
        const std::string& owner = group.valueForKey("name").getString();
        // The alliance part appears only when "asn" is filled: "AB" and "Tom" give "(AB)Tom ". The
        // closing space is part of the measured width and keeps the level off the name.
        const std::string name = (asn.empty() ? owner : "(" + asn + ")" + owner) + " ";
        const std::string level =
            RegionalController::shared()->getLangForKey1("220177", RV_ITOA(group.valueForKey("level").intValue()));
        const int total = spoil(group.valueForKey("total_num").intValue());
        if (m_armyNameText) {
            m_armyNameText->setColor(first ? kFirstName : kOtherName);
            m_armyNameText->setString(name);
        }
        if (m_armyLevelText) {
            m_armyLevelText->setString(level);
            // The level follows the name's right end, so the name must already hold its final text
            // when its width is read here.
            if (m_armyNameText) {
                m_armyLevelText->setPositionX(m_armyNameText->getPositionX() + m_armyNameText->getContentSize().width +
                                              kLevelGap);
            }
        }
        if (m_armyNum) {
            m_armyNum->setString(langText("220139") + ": " + std::to_string(total));
        }
        if (m_titleHeiTiao) {
            m_height = static_cast<int>(static_cast<float>(m_height) + m_titleHeiTiao->getContentSize().height);
        }
    }

    // Either item "7" or "8" opens the grid, but only "8" leaves the counts exact. Without a grid
    // the cell ends here, and its height is that of the header alone.
    const bool grid = NewEnemyInfoMoreWindow::isContain("7", buildingKey) || exact || full;
    showNode(m_contentbg, grid && showHeader);
    showNode(m_decoration, grid);
    if (!grid) {
        return true;
    }
    // The first row lies 70 below the frame's own y: a frame at -50 puts it at -120 and the second
    // row at -240.
    int y = m_decoration ? static_cast<int>(m_decoration->getPositionY() - kGridTopDrop - kGridTopMargin) : 0;
    m_height += kGridTopMargin;
    int frame = kFrameStart;
    bool rowOpen = false;
    if (const auto* soldiers = group.objectAs<engine::Array>("soldier")) {
        for (size_t i = 0; i < soldiers->count(); ++i) {
            const auto* entry = soldiers->objectAt<engine::Dictionary>(i);
            if (!entry) {
                continue;
            }
            std::string key = entry->valueForKey("id").getString();
            // "armyId" wins over "id" when both are present. Groups rebuilt by the window carry
            // "id", while soldier lists passed on as received may carry the other key.
            if (entry->objectForKey("armyId")) {
                key = entry->valueForKey("armyId").getString();
            }
            const int count = spoil(entry->valueForKey("count").intValue());
            EnemyDetectArmyCell* cell = EnemyDetectArmyCell::create(key, count, false);
            if (!cell) {
                continue;
            }
            addChild(cell);
            // The height grows when a row is opened and y drops only when it is filled, so an odd
            // last kind still gets a full row. Three kinds make two rows: the frame ends at 20 +
            // 240 = 260 and m_height gains 240. Skipped entries leave no hole, because the column
            // follows the cells made, not the index.
            if (!rowOpen) {
                frame += kRowHeight;
                m_height += kRowHeight;
                cell->setPosition(kFirstColumnX, static_cast<float>(y));
            } else {
                cell->setPosition(kSecondColumnX, static_cast<float>(y));
                y -= kRowHeight;
            }
            rowOpen = !rowOpen;
        }
    }
    if (m_decoration) {
        m_decoration->setContentSize({m_decoration->getContentSize().width, static_cast<float>(frame)});
    }
    // The frame's y is subtracted, so a frame below the cell's origin lengthens the background by
    // that distance: m_height 250 with the frame at -40 gives 290.
    if (m_contentbg && m_decoration) {
        m_contentbg->setContentSize(
            {m_contentbg->getContentSize().width, static_cast<float>(m_height) - m_decoration->getPositionY()});
    }
    return true;
}

void ArmyInfoCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_armyNameText", m_armyNameText);
    bind.member("m_armyLevelText", m_armyLevelText);
    bind.member("m_armyNum", m_armyNum);
    bind.member("m_titleHeiTiao", m_titleHeiTiao);
    bind.member("m_contentbg", m_contentbg);
    bind.member("m_decoration", m_decoration);
}

// --- one soldier kind ------------------------------------------------------------------------------------------------

EnemyDetectArmyCell::EnemyDetectArmyCell() = default;
EnemyDetectArmyCell::~EnemyDetectArmyCell() = default;

// The three values are stored before refreshView reads them, and the layout is loaded in between
// so that the labels exist by then.
bool EnemyDetectArmyCell::init(const std::string& armyKey, int count, bool approximate)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    m_armyKey = armyKey;
    m_count = count;
    m_approximate = approximate;
    loadLayoutFile(kLayout, this, this);
    refreshView();
    return true;
}

void EnemyDetectArmyCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_nameText", m_nameText);
    bind.member("m_lvText", m_lvText);
    bind.member("m_nunText", m_nunText);
    bind.member("m_headPicNode", m_headPicNode);
    bind.member("m_levelNode", m_levelNode);
}

void EnemyDetectArmyCell::refreshView()
{
    // A negative count leaves the number blank, while 0 is written out; the "~" marks an
    // approximate count.
    if (m_nunText) {
        m_nunText->setString(m_count < 0 ? std::string() : (m_approximate ? "~" : "") + RV_CMD_ITOA(m_count));
    }
    // The player's own record of the kind gives the picture; a kind the player has never had is read from the
    // soldier table, and a key of no kind at all shows no picture.
    const auto& kinds = WorldData::shared()->soldierKinds;
    const auto kind = kinds.find(m_armyKey);
    std::string picture;
    if (kind != kinds.end()) {
        picture = kind->second.getsHeadIcon();
    } else if (const engine::Dictionary* table =
                   RegionalController::shared()->DBXMLManager()->getGroupDictByKey("soldier")) {
        if (const auto* row = table->objectAs<engine::Dictionary>(m_armyKey)) {
            picture = troopsInfo(row).getsHeadIcon();
        }
    }
    if (!picture.empty() && m_headPicNode) {
        if (engine::Sprite* head = RVReloadRes::create_sprite(picture)) {
            m_headPicNode->addChild(head, 0);
            RVUsualMeths::setSpriteMaxSize(head, kHeadSize, false);
        }
    }
    // The level is taken from the last two characters of the key, counted from zero: a key ending
    // in "03" shows "lv4". Two characters that are no number read as 0 and show "lv1"; a key
    // shorter than two shows no level.
    if (m_lvText) {
        const bool hasLevel = m_armyKey.size() >= 2;
        m_lvText->setString(hasLevel
                                ? "lv" + std::to_string(std::atoi(m_armyKey.substr(m_armyKey.size() - 2).c_str()) + 1)
                                : std::string());
    }
    if (m_nameText) {
        m_nameText->setString(RVUsualMeths::getNameByPropId(m_armyKey));
    }
}
