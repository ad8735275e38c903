/*
 * Builds the rows of the enemy details from engine nodes and opens a commander's talents when a
 * talent tile is clicked. A text row puts its text into a label or, for the tile kinds, replaces
 * it with a heading and splits the same text into tiles. Tiles and title rows load a layout, whose
 * bindings must be in place before pictures and labels are filled, while the bar is put together
 * in code. A click works only from what init stored: the kind, the march index and the tree key.
 */
#include "view/popup/fight/EnemyMessageCell.h"

#include "view/popup/general/GeneralSkillListWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "controller/world/EnemysDataController.h"
#include "model/NormalDataInfo.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kFontSize = 24;
constexpr float kLabelX = 30;
constexpr float kValueX = 330;
constexpr float kTileStep = 60;
constexpr float kListGap = 10;
constexpr float kTalentGap = 30;
constexpr float kListRowWidth = 620;
constexpr float kBarHeight = 40;
constexpr int kTouchPriority = 2;
const engine::Color3B kWhite{255, 255, 255};

} // namespace

// The index is checked against the list as it is at the time of the click, because the list may
// have shrunk since the tile was made. An index outside it opens nothing.
void openEnemyTalents(int enemyIndex, const std::string& treeKey)
{
    const auto& enemies = EnemysDataController::getInstance()->enemies;
    if (enemyIndex < 0 || static_cast<size_t>(enemyIndex) >= enemies.size()) {
        return;
    }
    // The talent window holds the commander for as long as it shows him.
    engine::RefPtr<NormalDataInfo> commander(new NormalDataInfo(enemies[static_cast<size_t>(enemyIndex)].sourceDict));
    // The object starts with the reference from new, and RefPtr adds its own. Giving the first one
    // up leaves RefPtr as the sole holder here, so the commander is freed at the end of the
    // function unless the window has kept him.
    commander->release();
    if (GeneralSkillListWindow* talents = GeneralSkillListWindow::create(commander.get(), treeKey, std::string())) {
        PopupWindowManager::getInstance()->addPopupInView(talents, true, false, false);
    }
}

// --- the text row -------------------------------------------------------------------------------------------------

bool EnemyMessageCell::init(int kind, const std::string& text, int enemyIndex)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_kind = kind;
    m_text = text;
    m_enemyIndex = enemyIndex;
    m_icon = RVReloadRes::create_sprite("chuzheng_reward.png");
    if (m_icon) {
        m_icon->setAnchorPoint({0, 0.5F});
        m_icon->setPosition({0, 0});
        addChild(m_icon);
    }
    // For the tile kinds this text is the raw entry list. The switch below replaces it with a
    // heading, and addTiles reads the entries from m_text.
    m_label = RVLabel::create(text, kFontSize);
    // Without a label the row still counts as made, but it gets no tiles, since their start is
    // measured from the label.
    if (!m_label) {
        return true;
    }
    m_label->setAnchorPoint({0, 0.5F});
    m_label->setPosition({kLabelX, 0});
    m_label->setColor(kWhite);
    addChild(m_label);
    RegionalController* texts = RegionalController::shared();
    // Must be called after setString, as it measures the heading now shown. The label is anchored
    // at its left edge, so at x 30 with a width of 100 and a scale of 1 the result is 130, and
    // tiles with a gap of 10 start at 140.
    const auto rightEdge = [this]() {
        return m_label->getPositionX() + m_label->getContentSize().width * m_label->getOriginScaleX();
    };
    switch (kind) {
    case 7:
    case 8:
        m_label->setString(texts->getLangForKey2("200100", "", ""));
        // Kind 7 has entries of the form id|caption, while in kind 8 the whole entry is the id and
        // no caption is shown. Tile kind 0 makes a click on these tiles do nothing.
        addTiles(std::trunc(rightEdge() + kListGap), kind == 7, kind == 7, 0, 0);
        setContentSize({kListRowWidth, 0});
        break;
    case kTalentKind:
        m_label->setString(texts->getLangForKey1("200077", ""));
        // The talent kind and the march index travel to each tile, which needs both to open the
        // talents on a click.
        addTiles(std::trunc(rightEdge() + kTalentGap), true, true, kTalentKind, m_enemyIndex);
        break;
    case 10:
        m_label->setString(texts->getLangForKey1("200078", ""));
        addTiles(std::trunc(rightEdge() + kTalentGap), true, true, 0, 0);
        break;
    default:
        break;
    }
    return true;
}

// With split and captions on, "a|5,b|7" from x 140 gives tile a with caption 5 at 140 and tile b
// with caption 7 at 200. An entry without a second part gets an empty caption.
void EnemyMessageCell::addTiles(float x, bool split, bool captions, int tileKind, int enemyIndex)
{
    std::vector<std::string> entries;
    RVUsualMeths::splitStrByTag(m_text, ",", entries);
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        if (split) {
            RVUsualMeths::splitStrByTag(entry, "|", parts);
        } else {
            parts.push_back(entry);
        }
        const std::string id = parts.empty() ? std::string() : parts[0];
        const std::string caption = captions && parts.size() > 1 ? parts[1] : std::string();
        if (ItemMessageCell* tile =
                ItemMessageCell::create(RVUsualMeths::getIconPath(id), caption, tileKind, enemyIndex)) {
            tile->setPosition({x, 0});
            addChild(tile);
        }
        // The step is taken even when a tile could not be made, so the later tiles keep their
        // places.
        x += kTileStep;
    }
}

// The row is registered for touches only while it is on stage, and onExit must undo this so that
// the dispatcher does not keep a row that has left. Since onTouchBegan returns false, the row
// claims no touch.
void EnemyMessageCell::onEnter()
{
    engine::Node::onEnter();
    engine::Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void EnemyMessageCell::onExit()
{
    engine::Node::onExit();
    engine::Director::getInstance().getTouchDispatcher()->removeDelegate(this);
}

// --- the tile -----------------------------------------------------------------------------------------------------

bool ItemMessageCell::init(const std::string& picture, const std::string& caption, int kind, int enemyIndex)
{
    if (!engine::Node::init()) {
        return false;
    }
    // Loading the layout runs bindLayout, which fills m_picNode and m_msgLabel, so it has to come
    // before both are used.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (engine::Sprite* sprite = RVReloadRes::create_sprite(picture)) {
        RVUsualMeths::setSpriteMaxSize(sprite, kPictureSize, false);
        if (m_picNode) {
            m_picNode->addChild(sprite);
        }
    }
    if (m_msgLabel) {
        m_msgLabel->setString(caption);
    }
    m_kind = kind;
    m_enemyIndex = enemyIndex;
    // For a talent tile the caption is the key of the talent tree and not a text for the player,
    // so it is blanked on the label and kept for the click.
    if (kind == EnemyMessageCell::kTalentKind) {
        if (m_msgLabel) {
            m_msgLabel->setString("");
        }
        m_treeKey = caption;
    }
    return true;
}

void ItemMessageCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_msgLabel", m_msgLabel);
    bind.handler("onClickBtn", this, &ItemMessageCell::onClickBtn);
}

void ItemMessageCell::onClickBtn(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_kind == EnemyMessageCell::kTalentKind) {
        openEnemyTalents(m_enemyIndex, m_treeKey);
    }
}

// --- the bar ------------------------------------------------------------------------------------------------------

bool ItemMessageCell2::init(const std::string& name, const std::string& value, int kind, int enemyIndex)
{
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Scale9Sprite* bar = RVReloadRes::create_scale_9sprite("cd_bar_bg.png")) {
        bar->setAnchorPoint({0, 0.5F});
        // Only the height is forced, to 40; the width stays that of the picture, cut to a whole
        // number.
        bar->setPreferredSize({std::trunc(bar->getContentSize().width), kBarHeight});
        addChild(bar);
    }
    for (const auto& [text, x] : {std::pair{name, kLabelX}, std::pair{value, kValueX}}) {
        if (RVLabel* label = RVLabel::create(text, kFontSize)) {
            label->setAnchorPoint({0, 0.5F});
            label->setPosition({x, 0});
            label->setColor(kWhite);
            addChild(label);
        }
    }
    m_kind = kind;
    m_enemyIndex = enemyIndex;
    return true;
}

void ItemMessageCell2::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_msgLabel", m_msgLabel);
    bind.handler("onClickBtn", this, &ItemMessageCell2::onClickBtn);
}

void ItemMessageCell2::onClickBtn(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    if (m_kind == EnemyMessageCell::kTalentKind) {
        openEnemyTalents(m_enemyIndex, m_treeKey);
    }
}

// --- the title ----------------------------------------------------------------------------------------------------

bool ResUpTitleCell::init(const std::string& title)
{
    if (!engine::Node::init()) {
        return false;
    }
    // A layout that fails to load leaves m_titleLabel empty; the row is then made without its
    // text.
    loadLayoutFile(kLayout, this, this);
    if (m_titleLabel) {
        m_titleLabel->setString(title);
    }
    return true;
}

void ResUpTitleCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
}
