/*
 * Turns the army lines of a challenge reply into two side by side lists of troop losses.
 * placePanels makes heap records for both sides through createDetails, hands each list to a panel
 * and adds the panels to the page. Each panel owns its records from then on, serves as data source
 * and delegate of its own table, and fills recycled row cells from the records on demand. The
 * records must therefore live as long as the panel, whose destructor deletes them.
 */
#include "view/popup/challenge/ChallengeBattleReport.h"

#include "view/popup/challenge/ChallengeShared.h"

#include "controller/regional/RegionalController.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr float kListMargin = 20;
constexpr float kPanelDrop = 300;
constexpr float kOwnX = 10;
constexpr float kOtherX = 260;
constexpr float kAreaLift = 45;
constexpr int kTablePriority = 1;

// Appends to the list without clearing it. The records are allocated with new and belong to
// whoever ends up holding the list.
void appendLines(const google::protobuf::RepeatedPtrField<ExArmyData>& lines,
                 std::vector<ChallengeBattleReportDetail::DetailData*>& list)
{
    for (const ExArmyData& line : lines) {
        auto* record = new ChallengeBattleReportDetail::DetailData();
        // Fills icon and level of the record; the name comes from a separate lookup below and may
        // stay empty.
        RVUsualMeths::getArmyIcon(line.armyid(), record->icon, record->level);
        // A soldier the table lacks has no name.
        if (const engine::Dictionary* soldier = RVUsualMeths::getSoldierInfo(RV_ITOA_S(line.armyid()))) {
            record->name = dict_read::text(soldier, "name");
        }
        record->leftcnt = line.leftcnt();
        record->killcnt = line.killcnt();
        record->woundedcnt = line.woundedcnt();
        list.push_back(record);
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

} // namespace

void ChallengeBattleReportDetail::createDetails(const DseExperiment& data, std::vector<DetailData*>* own,
                                                std::vector<DetailData*>* other)
{
    // Both lists are required: when either is null, neither is filled, so no records are left
    // without an owner.
    if (!own || !other) {
        return;
    }
    appendLines(data.battlefield(), *own);
    appendLines(data.otherfield(), *other);
}

void ChallengeBattleReportDetail::placePanels(const DseExperiment& data, engine::Node* list)
{
    if (!list) {
        return;
    }
    // The margin is taken off once here and again inside the panel for its scroll area. A list
    // node 820 high gives panels 800 high, placed at y = 500.
    const float height = list->getContentSize().height - kListMargin;
    std::vector<DetailData*> own;
    std::vector<DetailData*> other;
    createDetails(data, &own, &other);
    // The vectors hold plain pointers and delete nothing when they go out of scope; the panels
    // free the records.
    ChallengeBattleReportDetailPanel* left =
        ChallengeBattleReportDetailPanel::create(own, height, ChallengeBattleReportDetailPanel::kOwnSide);
    // A side value other than kOwnSide selects the look of the other side.
    ChallengeBattleReportDetailPanel* right = ChallengeBattleReportDetailPanel::create(other, height, 1);
    left->setPosition(kOwnX, height - kPanelDrop);
    right->setPosition(kOtherX, height - kPanelDrop);
    list->addChild(left);
    list->addChild(right);
}

// --- a row ---------------------------------------------------------------------------------------------------------

bool ChallengeBattleReportDetailCell::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    return true;
}

void ChallengeBattleReportDetailCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_picNode", m_picNode);
    bind.member("m_levelNode", m_levelNode);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_leftLabel", m_leftLabel);
    bind.member("m_killLabel", m_killLabel);
    bind.member("m_hurtLabel", m_hurtLabel);
}

void ChallengeBattleReportDetailCell::setData(const std::string& icon, const std::string& name, int level, int left,
                                              int killed, int wounded)
{
    if (m_picNode) {
        engine::Sprite* sprite = RVReloadRes::create_sprite(icon);
        // A recycled cell still carries the picture of its former row, so the old children go
        // before the new one is added; the level node below is treated likewise.
        m_picNode->removeAllChildren();
        m_picNode->addChild(sprite);
    }
    if (m_levelNode) {
        m_levelNode->removeAllChildren();
        m_levelNode->addChild(RVUsualMeths::getRomanSpr(level));
    }
    if (m_nameLabel) {
        // An empty name marks a soldier without a table row and stays blank instead of being
        // looked up as a text key.
        m_nameLabel->setString(name.empty() ? std::string() : langText(name));
    }
    const RegionalController* regional = RegionalController::shared();
    if (m_leftLabel) {
        m_leftLabel->setString(regional->getLangForKey1("160939", RVUsualMeths::getResString(left)));
    }
    if (m_killLabel) {
        m_killLabel->setString(regional->getLangForKey1("160936", RVUsualMeths::getResString(killed)));
    }
    if (m_hurtLabel) {
        m_hurtLabel->setString(regional->getLangForKey1("160938", RVUsualMeths::getResString(wounded)));
    }
}

// --- a side's panel ------------------------------------------------------------------------------------------------

ChallengeBattleReportDetailPanel::~ChallengeBattleReportDetailPanel()
{
    // The panel is the owner of the records taken over in init; nothing else may delete them or
    // keep using them afterwards.
    for (ChallengeBattleReportDetail::DetailData* record : m_list) {
        delete record;
    }
    m_list.clear();
}

void ChallengeBattleReportDetailPanel::bindLayout(LayoutBindings& bind)
{
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_bg", m_bg);
    bind.member("m_bgRed", m_bgRed);
    bind.member("m_bgBlue", m_bgBlue);
    bind.member("m_iconAttSpr", m_iconAttSpr);
    bind.member("m_iconDefSpr", m_iconDefSpr);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_scrollArea", m_scrollArea);
}

bool ChallengeBattleReportDetailPanel::init(std::vector<ChallengeBattleReportDetail::DetailData*> list, float height,
                                            int side)
{
    // Taken over before the first return, so the destructor can free the records even when the
    // base init fails.
    m_list = std::move(list);
    if (!engine::Node::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    if (m_bg) {
        m_bg->setContentSize(engine::Size(m_bg->getContentSize().width, height));
    }
    // The own side gets the red background and the m_iconAttSpr icon, the other side the blue
    // background and the m_iconDefSpr icon.
    const bool own = side == kOwnSide;
    setShown(m_bgRed, own);
    setShown(m_iconAttSpr, own);
    setShown(m_bgBlue, !own);
    setShown(m_iconDefSpr, !own);
    if (m_nameLabel) {
        m_nameLabel->setString(langText(own ? "300044" : "300045"));
    }
    if (m_scrollArea) {
        const engine::Size area = m_scrollArea->getContentSize();
        // Moves the area down by the height the panel gained, less a fixed lift. With height 800,
        // an area 600 high at y = 300 goes to 300 - 200 + 45 = 145 and becomes 780 high. The old
        // size must be read before it is replaced.
        m_scrollArea->setPositionY(m_scrollArea->getPositionY() - (height - area.height) + kAreaLift);
        m_scrollArea->setContentSize(engine::Size(area.width, height - kListMargin));
    }
    // Made last, because the table takes its row count from m_list and its frame from the area
    // resized above.
    m_table = challenge::makeList(this, this, m_scrollArea, kTablePriority);
    return true;
}

unsigned ChallengeBattleReportDetailPanel::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_list.size());
}

engine::TableViewCell* ChallengeBattleReportDetailPanel::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= m_list.size()) {
        return nullptr;
    }
    // The cast yields null both for an empty reuse queue and for a cell of another type, and
    // either case leads to a new cell.
    auto* cell = dynamic_cast<ChallengeBattleReportDetailCell*>(table->dequeueCell());
    if (!cell) {
        cell = ChallengeBattleReportDetailCell::create();
    }
    const ChallengeBattleReportDetail::DetailData& record = *m_list[idx];
    cell->setData(record.icon, record.name, record.level, record.leftcnt, record.killcnt, record.woundedcnt);
    return cell;
}
