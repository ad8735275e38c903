/*
 * Fills a popup with what is known of one enemy march. The window keeps only the march's index and
 * looks the record up again in the shared enemy list whenever it updates. init fits the list area
 * to the background and creates the scroll view, which must exist before the rows are added. The
 * rows are then stacked from the bottom upwards, last item first and title last, and the finished
 * height sizes the scroll content.
 */
#include "view/popup/fight/EnemyMoreInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/regional/RegionalController.h"
#include "controller/world/EnemysDataController.h"
#include "model/EnemyDataInfo.h"
#include "view/popup/fight/EnemyMessageCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kFirstY = 40;
// The steps say how far up the next row starts: 70 after a text row, 45 after a bar.
constexpr float kRowStep = 70;
constexpr float kBarStep = 45;
constexpr float kTitleStep = 40;
constexpr float kRowX = 10;
constexpr float kBarX = 118;
constexpr float kTalentX = 90;
constexpr float kTalentStep = 80;
const engine::Vec2 kBgOrigin{-390, -390};
constexpr float kBgWidth = 640;
constexpr float kBgHeight = 130;

/// The names of the march types; other types have none.
constexpr std::pair<int, const char*> kMarchTypeKeys[] = {
    {1, "200081"}, {2, "200079"}, {4, "200080"}, {8, "200082"}, {16, "200083"}};

} // namespace

// The type is compared as a whole and not bit by bit: 4 gives the text of "200080", while a
// combination such as 3 matches no entry and gives an empty string.
std::string EnemyMoreInfoWindow::marchTypeText(int type)
{
    for (const auto& [value, key] : kMarchTypeKeys) {
        if (value == type) {
            return langText(key);
        }
    }
    return {};
}

bool EnemyMoreInfoWindow::init(int enemyIndex, int buildingId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_enemyIndex = enemyIndex;
    m_buildingId = buildingId;
    RVUsualMeths::addWindowBg(this, "tongyong_di.png", true, kBgOrigin, kBgWidth, kBgHeight);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_buildBG) {
        // The height is measured on both sides of the call to learn how much the background
        // changed. The list then moves down and grows by that difference: if 700 becomes 860, it
        // sits 160 lower and is 160 taller, so with a bottom anchor its top edge stays where it
        // was.
        const int before = static_cast<int>(m_buildBG->getContentSize().height);
        changeShowBgHeight(m_buildBG);
        const int delta = static_cast<int>(m_buildBG->getContentSize().height) - before;
        if (m_infoList) {
            const int w = static_cast<int>(m_infoList->getContentSize().width);
            const int h = static_cast<int>(m_infoList->getContentSize().height);
            m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(delta));
            m_infoList->setContentSize({static_cast<float>(w), static_cast<float>(h + delta)});
        }
    }
    // Created after the list has its final height, because the scroll view takes its visible size
    // from it.
    m_scroll = engine::ScrollView::create(m_infoList ? m_infoList->getContentSize() : engine::Size{});
    m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
    if (m_infoList) {
        m_infoList->addChild(m_scroll);
    }
    updateInfo();
    return true;
}

void EnemyMoreInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_buildBG", m_buildBG);
}

void EnemyMoreInfoWindow::updateInfo()
{
    EnemysDataController* enemies = EnemysDataController::getInstance();
    // This call comes before the bounds check so that the index is tested against the list it
    // leaves behind.
    enemies->checkEnemyInfo();
    // The march may have arrived and gone from the list since the window was asked for.
    if (m_enemyIndex < 0 || static_cast<size_t>(m_enemyIndex) >= enemies->enemies.size()) {
        return;
    }
    fill(enemies->enemies[static_cast<size_t>(m_enemyIndex)]);
}

void EnemyMoreInfoWindow::fill(const EnemyDataInfo& enemy)
{
    std::vector<std::string> items;
    RVUsualMeths::splitStrByTag(kItems, ";", items);
    // Whole entries are compared, so "1" is not found inside "10" or "11".
    const auto shows = [&items](const char* item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    RegionalController* texts = RegionalController::shared();
    float y = kFirstY;
    // Places a row at the current height and moves the height up for the next one. A row that
    // could not be made still uses up its step, which leaves a gap and does not shift the others.
    const auto add = [this, &y](engine::Node* row, float x, float step) {
        if (row) {
            row->setPosition({x, y});
            m_scroll->addChild(row);
        }
        y += step;
    };
    const auto textRow = [&](int kind, const std::string& text) {
        add(EnemyMessageCell::create(kind, text, m_enemyIndex), kRowX, kRowStep);
    };
    // The tiles share one line and only x moves, 80 per tree. The heading is added afterwards and
    // so stands above them: tiles at y 40, heading at 110, next row at 180.
    if (shows("11")) {
        float x = kTalentX;
        for (const std::string& tree : enemy.abilities) {
            if (ItemMessageCell* tile = ItemMessageCell::create(RVUsualMeths::getIconPath(tree), tree,
                                                                EnemyMessageCell::kTalentKind, m_enemyIndex)) {
                tile->setPosition({x, y});
                m_scroll->addChild(tile);
            }
            x += kTalentStep;
        }
        y += kRowStep;
        textRow(5, texts->getLangForKey1("200077", ""));
    }
    if (shows("10")) {
        // Two researches starting at y 180 stand at 180 and 225, and their heading follows at 270.
        // The heading uses kind 5 because that kind adds no tiles of its own.
        for (const auto& [id, level] : enemy.sciences) {
            add(ItemMessageCell2::create(RVUsualMeths::getNameByPropId(id), std::to_string(level), 0, 0), kBarX,
                kBarStep);
        }
        textRow(5, texts->getLangForKey1("200078", ""));
    }
    if (shows("9")) {
        textRow(9, texts->getLangForKey1("200076", std::to_string(enemy.power)));
    }
    // The troop kinds get no heading here; the row with the troop total, added next, stands right
    // above them.
    if (shows("7")) {
        for (const auto& [id, count] : enemy.soldiers) {
            add(ItemMessageCell2::create(RVUsualMeths::getNameByPropId(id), std::to_string(count), 0, 0), kBarX,
                kBarStep);
        }
    }
    if (shows("5")) {
        textRow(5, texts->getLangForKey1("200074", RV_CMD_ITOA(enemy.totalTroops)));
    }
    if (shows("6")) {
        textRow(6, texts->getLangForKey1("220177", std::to_string(enemy.level)));
    }
    if (shows("4")) {
        textRow(4, texts->getLangForKey1("200073", RVUsualMeths::timeStampToDate(enemy.arrivalTime)));
    }
    if (shows("3")) {
        textRow(3, texts->getLangForKey1("200072", marchTypeText(enemy.type)));
    }
    if (shows("2")) {
        textRow(2, texts->getLangForKey1("200071", enemy.xyText));
    }
    if (shows("1")) {
        textRow(1, texts->getLangForKey2("200069", "", "") + enemy.name);
    }
    if (ResUpTitleCell* title = ResUpTitleCell::create(texts->getLangForKey1("200066", enemy.name))) {
        title->setPosition({kRowX, y});
        m_scroll->addChild(title);
    }
    y += kTitleStep;
    const engine::Size area = m_infoList ? m_infoList->getContentSize() : engine::Size{};
    m_scroll->setContentSize({area.width, y});
    // Lines the top of the content up with the top of the view. With a view of 600 and content of
    // 900 the offset is -300, so the window opens at the title and not at the bottom row.
    m_scroll->setContentOffset({0, area.height - y}, false);
}
