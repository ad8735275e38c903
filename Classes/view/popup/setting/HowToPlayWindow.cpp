/*
 * Shows a guide from a configuration table as a scrolling list of headings and paragraphs, some
 * with a picture. The window and its cells both find a row through rowOf, the window to work out
 * its height and the cell to fill in its texts. Heights are estimated from the text's length and
 * cached, while the cell measures its real label. On opening, a timer lengthens the background and
 * lowers the list in steps until the final layout is set.
 */
#include "view/popup/setting/HowToPlayWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"

#include "engine/base/Integer.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace {

constexpr const char* kHeading = "1";
constexpr const char* kParagraph = "2";
constexpr float kHeadingHeight = 90;
constexpr double kBytesPerLine = 38.3;
constexpr double kLineHeight = 28.5;
constexpr float kPictureExtra = 90;
constexpr float kPlainExtra = 40;
constexpr float kTopMargin = 140;
constexpr float kListMargin = 400;
constexpr float kListTop = 120;
constexpr float kBottomY = -122;
constexpr float kStartHeight = 240;
constexpr float kStep = 100;
constexpr float kFullHeight = 850;
constexpr float kAnimInterval = 0.1f;
constexpr float kAnimDelay = 0.5f;
constexpr float kBottomEnd = 280;
constexpr int kCellTouchPriority = 1;

void showIf(engine::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

// A null row gives an empty string, which matches neither the heading nor the paragraph level.
std::string attribute(engine::Dictionary* row, const char* name)
{
    return row ? row->valueForKey(name).getCString() : std::string();
}

void registerTouch(engine::TouchDelegate* delegate, int priority)
{
    // The dispatcher is tested for null on both adding and removing, so entering and leaving work
    // without one.
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->addTargetedDelegate(delegate, priority, false);
    }
}

void unregisterTouch(engine::TouchDelegate* delegate)
{
    if (engine::TouchDispatcher* touches = engine::Director::getInstance().getTouchDispatcher()) {
        touches->removeDelegate(delegate);
    }
}

} // namespace

// Rows are keyed by the text of their id, and the ids run upward from kFirstId: index 0 looks up
// kFirstId itself, index 2 the id two higher. A null group is accepted and looks nothing up.
engine::Dictionary* HowToPlayWindow::rowOf(engine::Dictionary* group, int index)
{
    engine::Ref* row = group ? group->objectForKey(RV_ITOA(kFirstId + index)) : nullptr;
    return RVUsualMeths::dynamciCaseDict(row);
}

// --- a row ---------------------------------------------------------------------------------------------------------

HowToPlayCell* HowToPlayCell::create(int index, engine::Dictionary* group)
{
    // A cell whose init fails is deleted at once. One that succeeds is autoreleased, so whoever
    // wants to keep it must retain it.
    auto* cell = new HowToPlayCell();
    if (!cell->init(index, group)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool HowToPlayCell::init(int index, engine::Dictionary* group)
{
    if (!engine::TableViewCell::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this);
    // A fixed width with height 0 lets the label wrap and grow downward with its text. setCellData
    // relies on that height to size the background.
    if (m_contextText) {
        m_contextText->setDimensions(engine::Size(kTextWidth, 0));
    }
    setContentSize(engine::Size(640, 130));
    // Has to be set before setCellData, which looks its row up in this group.
    m_group = group;
    setCellData(index);
    return true;
}

void HowToPlayCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_contextNode", m_contextNode);
    bind.member("m_contextText", m_contextText);
    bind.member("m_image", m_image);
    bind.member("m_bg", m_bg);
    bind.member("m_line", m_line);
}

// Runs for new cells and for reused ones, so a heading or a paragraph sets the visibility of both
// nodes and leaves nothing of the other kind showing.
void HowToPlayCell::setCellData(int index)
{
    engine::Dictionary* row = HowToPlayWindow::rowOf(m_group, index);
    const std::string content = attribute(row, "content");
    const std::string level = attribute(row, "level");
    if (level == kHeading) {
        if (m_titleText) {
            m_titleText->setString(langText(content));
        }
        showIf(m_titleNode.getObject(), true);
        showIf(m_contextNode.getObject(), false);
        return;
    }
    if (level != kParagraph) {
        return;
    }
    if (m_contextText) {
        m_contextText->setString(langText(content));
    }
    showIf(m_contextNode.getObject(), true);
    showIf(m_titleNode.getObject(), false);
    // Paragraphs after a heading are striped, the first without a background.
    int passed = 0;
    // Walks back to the nearest heading, or to the first row when there is none. With a heading at
    // row 3, row 4 has passed 0 rows and no background, row 5 has passed 1 and gets one, and row 6
    // has none again.
    for (int before = index - 1; before >= 0; --before) {
        if (attribute(HowToPlayWindow::rowOf(m_group, before), "level") == kHeading) {
            break;
        }
        ++passed;
    }
    showIf(m_bg.getObject(), passed % 2 == 1);
    const float stripeWidth = m_bg ? m_bg->getContentSize().width : 0;
    // Read after the text was set, since the label's height follows from it.
    const float textHeight = m_contextText ? m_contextText->getContentSize().height : 0;
    const std::string image = attribute(row, "image");
    // A reused cell may still carry the picture of its former row.
    if (m_contextNode && m_contextNode->getChildByTag(kPictureTag)) {
        m_contextNode->removeChildByTag(kPictureTag);
    }
    if (!image.empty()) {
        if (engine::Sprite* picture = RVReloadRes::create_sprite(image + ".png")) {
            picture->setTag(kPictureTag);
            // Anchored at the middle of its bottom edge, so the picture's height extends upward
            // from y 35. The text is placed 20 points above its top: for a picture 200 high, at
            // 200 + 55 = 255. With text 57 high, the background becomes 200 + 57 + 60 = 317.
            picture->setAnchorPoint(engine::Vec2(0.5f, 0));
            picture->setPosition(engine::Vec2(320, 35));
            picture->setVisible(true);
            const float pictureHeight = picture->getContentSize().height;
            if (m_contextNode) {
                m_contextNode->addChild(picture);
            }
            if (m_contextText) {
                m_contextText->setPositionY(pictureHeight + 55);
            }
            if (m_bg) {
                m_bg->setContentSize(engine::Size(stripeWidth, pictureHeight + textHeight + 60));
            }
            return;
        }
    }
    // Reached without a picture, and also when the named one can't be created. The text's position
    // is set again because a picture may have raised it earlier.
    if (m_bg) {
        m_bg->setContentSize(engine::Size(stripeWidth, textHeight + 40));
    }
    if (m_contextText) {
        m_contextText->setPositionY(20);
    }
}

void HowToPlayCell::onEnter()
{
    engine::TableViewCell::onEnter();
    // Paired with the removal in onExit, so the dispatcher holds the cell only while it is on the
    // scene.
    registerTouch(this, kCellTouchPriority);
}

void HowToPlayCell::onExit()
{
    unregisterTouch(this);
    engine::TableViewCell::onExit();
}

bool HowToPlayCell::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // Declines every touch, so the cell receives no later events of it.
    return false;
}

// --- the window ----------------------------------------------------------------------------------------------------

bool HowToPlayWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_group = RVConfigAnalyzer::getInstance()->getGroupDictByKey(kTable);
    // A missing table is an empty guide.
    m_rowCount = m_group ? static_cast<int>(m_group->count()) : 0;
    // Needed before reloadData below, which asks for row sizes and so reaches
    // tableCellSizeForIndex, where the cache is used without a null test.
    m_heights = engine::Array::create();
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    m_winWidth = win.width;
    m_winHeight = win.height;
    if (root) {
        root->setContentSize(engine::Size(m_winWidth, m_winHeight - kTopMargin));
    }
    if (m_bg) {
        m_bg->setContentSize(engine::Size(m_winWidth + 2, m_winHeight - kTopMargin));
    }
    setContentSize(win);
    if (m_list) {
        m_list->setContentSize(engine::Size(m_list->getContentSize().width, m_winHeight - kListMargin));
        // Only a starting position. In a window 960 high the list is 560 high and starts at y 440,
        // and HPAnim brings it down from there.
        m_list->setPositionY(m_list->getContentSize().height - kListTop);
    }
    if (m_bottom) {
        m_bottom->setPositionY(kBottomY);
    }
    // Without a list node the table gets an empty size and is not attached, but the field is still
    // set.
    m_table = engine::TableView::create(this, m_list ? m_list->getContentSize() : engine::Size());
    m_table->setDirection(engine::ScrollView::Direction::Vertical);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    m_table->setDelegate(this);
    m_table->setTouchPriority(1);
    m_table->setTag(kTableTag);
    if (m_list) {
        m_list->addChild(m_table.getObject());
    }
    m_table->reloadData();
    if (m_bg) {
        m_bg->setPreferredSize(engine::Size(640, kStartHeight));
    }
    // The first tick comes after half a second, the others 0.1 seconds apart.
    schedule(&HowToPlayWindow::HPAnim, kAnimInterval, engine::Scheduler::kRepeatForever, kAnimDelay);
    return true;
}

void HowToPlayWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg", m_bg);
    bind.member("m_list", m_list);
    bind.member("m_bottom", m_bottom);
}

void HowToPlayWindow::onEnter()
{
    BasePopWindow::onEnter();
    claimTouches(0, false);
    setWindowTitleName(langText("101216"), "");
}

void HowToPlayWindow::HPAnim(float /*dt*/)
{
    // The background grows from 240 by 100 a tick: 340, 440 and so on to 840, which is still below
    // 850. The seventh tick reaches 940 and ends the animation.
    const float height = (m_bg ? m_bg->getPreferredSize().height : 0) + kStep;
    if (m_list) {
        m_list->setPositionY(m_list->getPositionY() - kStep);
    }
    if (m_bottom) {
        m_bottom->setPositionY(m_bottom->getPositionY() - kStep);
    }
    if (m_bg) {
        m_bg->setPreferredSize(engine::Size(640, height));
    }
    if (height >= kFullHeight) {
        // The last tick replaces the stepped values with exact ones, so the steps need not add up
        // to the final layout. In a window 960 high the background ends at 820, the list at -120
        // and the bottom node at 280 - 960 = -680.
        if (m_bg) {
            m_bg->setPreferredSize(engine::Size(640, engine::Director::getInstance().getWinSize().height - kTopMargin));
        }
        if (m_list) {
            m_list->setPositionY(-kListTop);
        }
        if (m_bottom) {
            m_bottom->setPositionY(kBottomEnd - m_winHeight);
        }
        unschedule(&HowToPlayWindow::HPAnim);
    }
}

engine::Size HowToPlayWindow::cellSizeForTable(engine::TableView* /*table*/)
{
    return {kRowWidth, 80};
}

engine::Size HowToPlayWindow::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned index)
{
    // Sizes are asked for again and again, and the cache saves counting the text and creating a
    // picture each time.
    if (index < m_heights->count()) {
        auto* cached = m_heights->objectAt<engine::Integer>(index);
        return {kRowWidth, static_cast<float>(cached ? cached->getValue() : 0)};
    }
    engine::Dictionary* row = rowOf(m_group, static_cast<int>(index));
    const std::string level = attribute(row, "level");
    float height = 0;
    if (level == kHeading) {
        height = kHeadingHeight;
    } else if (level == kParagraph) {
        const std::string text = langText(attribute(row, "content"));
        // Lines are estimated from the text's size in bytes, not in characters. 100 bytes make 100
        // / 38.3 = 2.6, rounded up to 3 lines, or 85.5 points; without a picture the row is 85.5 +
        // 40 = 125.5 high.
        const auto estimate =
            static_cast<float>(std::ceil(static_cast<double>(text.size()) / kBytesPerLine) * kLineHeight);
        const std::string image = attribute(row, "image");
        // Created only to be measured; the cell creates its own. If it can't be created, the row
        // gets the height of a plain paragraph, matching what setCellData does.
        engine::Sprite* picture = image.empty() ? nullptr : RVReloadRes::create_sprite(image + ".png");
        height = picture ? estimate + picture->getContentSize().height + kPictureExtra : estimate + kPlainExtra;
    }
    // Heights are cached in index order, so only the next index adds an entry.
    if (index == m_heights->count()) {
        // Stored in whole points, so 125.5 is kept as 125.
        m_heights->addObject(engine::Integer::create(static_cast<int>(height)));
    }
    return {kRowWidth, height};
}

unsigned HowToPlayWindow::numberOfCellsInTableView(engine::TableView* /*table*/)
{
    return static_cast<unsigned>(m_rowCount);
}

engine::TableViewCell* HowToPlayWindow::tableCellAtIndex(engine::TableView* table, unsigned index)
{
    if (static_cast<int>(index) >= m_rowCount) {
        return nullptr;
    }
    if (m_bottom) {
        // Follows the row requested last: building the final row hides the bottom node, and
        // building any other shows it again.
        m_bottom->setVisible(static_cast<int>(index) != m_rowCount - 1);
    }
    if (auto* cell = dynamic_cast<HowToPlayCell*>(table->dequeueCell())) {
        cell->setCellData(static_cast<int>(index));
        return cell;
    }
    return HowToPlayCell::create(static_cast<int>(index), m_group);
}

bool HowToPlayWindow::onTouchBegan(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/)
{
    // The touch has to be accepted here, or onTouchEnded would not be called for it.
    return true;
}

void HowToPlayWindow::onTouchMoved(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {}

void HowToPlayWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only the point of release counts: a touch that starts higher up and is let go below the
    // limit closes the window too.
    if (touch->getLocation().y < kCloseBelow) {
        dealRemoveSelf();
    }
}
