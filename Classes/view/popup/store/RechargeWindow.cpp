/*
 * Shows the payment channels as a scrolling list with one row per entry of PAYMENT_CHANNELS. init
 * first fits the panels and the list area to the popup's final height and only then creates the
 * table. The table asks for rows by index; the matching map entry is split into a channel and a
 * text and handed to a reusable Recharge row, which rebuilds its contents from them.
 */
#include "view/popup/store/RechargeWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabelBMFont.h"
#include "Ext/PaymentChannels.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace {

constexpr float kIconScale = 1.2F;
constexpr engine::Vec2 kIconAt{110, 80};
constexpr engine::Vec2 kNameAt{230, 80};
constexpr engine::Vec2 kSeparatorAt{320, 3};
constexpr engine::Vec2 kArrowAt{580, 80};

} // namespace

RechargeWindow::RechargeWindow() = default;
RechargeWindow::~RechargeWindow() = default;

void RechargeWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_listContainer", m_listContainer);
    bind.member("m_buildBG", m_buildBG);
    bind.member("m_bg", m_bg);
    bind.member("m_bg1", m_bg1);
}

bool RechargeWindow::init(GoldSwapItem* offer, const std::string& text)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_offer = offer;
    m_text = text;
    if (engine::Node* root = loadLayoutFile("RechargeView", this, this)) {
        setContentSize(root->getContentSize());
    }
    // If the background grows from 700 to 900, this becomes 200, and both panels and the list area
    // gain the same amount. Without a background it stays 0 and the sizes remain as laid out.
    float grown = 0;
    if (m_buildBG) {
        const float before = m_buildBG->getContentSize().height;
        changeShowBgHeight(m_buildBG);
        grown = m_buildBG->getContentSize().height - before;
    }
    for (engine::Scale9Sprite* panel : {m_bg.getObject(), m_bg1.getObject()}) {
        if (panel) {
            const engine::Size size = panel->getPreferredSize();
            panel->setPreferredSize(engine::Size(size.width, size.height + grown));
        }
    }
    if (m_listContainer) {
        const engine::Size size = m_listContainer->getContentSize();
        m_listContainer->setContentSize(engine::Size(size.width, size.height + grown));
        // The view size is taken here, so the container must already have its final height.
        m_tableView = engine::TableView::create(this, m_listContainer->getContentSize());
        m_tableView->setDirection(engine::ScrollView::Direction::Vertical);
        m_tableView->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
        m_tableView->setDelegate(this);
        m_tableView->setTouchPriority(1);
        m_tableView->setPositionX(0);
        m_listContainer->addChild(m_tableView);
    }
    return true;
}

unsigned RechargeWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(PAYMENT_CHANNELS.size());
}

engine::TableViewCell* RechargeWindow::tableCellAtIndex(engine::TableView* table, unsigned idx)
{
    if (idx >= PAYMENT_CHANNELS.size()) {
        return nullptr;
    }
    auto* row = dynamic_cast<Recharge*>(table ? table->dequeueCell("") : nullptr);
    if (!row) {
        row = Recharge::create();
    }
    // Map keys start at 1, so index 0 shows key 1. The keys must run without gaps, because the row
    // count is the map's size: with keys 1, 2 and 4, index 2 would look for key 3 and key 4 would
    // never be shown.
    const auto found = PAYMENT_CHANNELS.find(static_cast<int>(idx) + 1);
    if (row && found != PAYMENT_CHANNELS.end()) {
        std::vector<std::string> parts;
        RVUsualMeths::splitStrByTag(found->second, ",", parts);
        // An entry has to split into exactly two parts, channel and text; otherwise setData is not
        // called.
        if (parts.size() == 2) {
            row->setData(parts[0], parts[1]);
        }
    }
    return row;
}

void RechargeWindow::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell)
{
    if (auto* row = dynamic_cast<Recharge*>(cell)) {
        (void)row->getChannel();
    }
}

bool Recharge::init()
{
    if (!TableViewCell::init()) {
        return false;
    }
    setContentSize(kSize);
    return true;
}

void Recharge::setData(const std::string& channel, const std::string& text)
{
    m_channel = channel;
    m_text = text;
    refreshView();
}

void Recharge::refreshView()
{
    // A reused row still carries the previous channel's icon, text and lines; without this they
    // would pile up.
    removeAllChildrenWithCleanup(true);
    if (engine::Sprite* icon = RVReloadRes::create_sprite(m_channel + ".png")) {
        // This icon is scaled unevenly, 1.2 * 0.48 = 0.576 across and 1.2 * 0.75 = 0.9 in height;
        // the others get 1.2 both ways.
        if (m_channel == "Ycoin") {
            icon->setScaleX(kIconScale * 0.48F);
            icon->setScaleY(kIconScale * 0.75F);
        } else {
            icon->setScale(kIconScale);
        }
        icon->setPosition(kIconAt);
        addChild(icon);
    }
    if (RVLabelBMFont* name = RVLabelBMFont::create(m_text)) {
        name->setFntFile("Font/RV_PVE_Fnt.fnt");
        // Anchored at its left edge, so names of different lengths begin at the same x, 230.
        name->setAnchorPoint(engine::Vec2(0, 0.5F));
        name->setAlignment(engine::TextHAlignment::Left);
        addChild(name);
        name->setPosition(kNameAt);
    }
    if (engine::Scale9Sprite* separator = RVReloadRes::create_scale_9sprite("mail_separate3.png")) {
        addChild(separator);
        separator->setPreferredSize(engine::Size(640, 4));
        separator->setPosition(kSeparatorAt);
    }
    if (engine::Sprite* arrow = RVReloadRes::create_sprite("UI_world_Arrow.png")) {
        arrow->setPosition(kArrowAt);
        addChild(arrow);
    }
}
