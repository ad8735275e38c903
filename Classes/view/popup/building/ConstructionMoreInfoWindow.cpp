/*
 * Shows a building's details in a scrolling list: a table of its levels, a caption bar over it and
 * a description at the top. Entering the window triggers a rebuild, which takes the text either
 * from a building the controller holds or from a type's properties, depending on the index given
 * at creation. The table text is parsed and laid out downwards, then lifted so that it stands on
 * the bottom of the scroll content, and its height tells the caller where the caption and
 * description go. The row backgrounds and the labels live in two layers that are emptied and used
 * again by each rebuild.
 */
#include "view/popup/building/ConstructionMoreInfoWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/FunctionBuildingController.h"
#include "controller/regional/RegionalController.h"
#include "controller/scene/PopupWindowManager.h"
#include "model/BuildDataInfoFun.h"
#include "view/popup/building/BuildWindowParts.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The width of a table's first column. The cells after it share what is left of the list's width
// equally.
constexpr int kFirstColumn = 100;
// Used twice: as the space after each line inside a cell, and as the distance a finished row's
// labels are moved down from the row's top edge.
constexpr int kGap = 5;
constexpr float kFontSize = 20;
constexpr int kBarHeight = 35;
// Compared with the whole key, while the wide-column type below is compared with the key divided
// by 1000.
constexpr int kResearchType = 403000;
/// The one building whose third column is laid out wide.
constexpr int kWideThirdColumnType = 417000;
const engine::Color3B kHeaderColor(21, 133, 153);
const engine::Color3B kRowColor(220, 183, 135);
const engine::Color3B kCaptionColor(192, 144, 81);
const engine::Color3B kDescriptionColor(153, 122, 83);

std::vector<std::string> split(const std::string& text, const char* separator)
{
    std::vector<std::string> parts;
    RVUsualMeths::splitStrByTag(text, separator, parts);
    return parts;
}

// The content size leaves out the label's scale, so the two are multiplied here to get the width
// on screen, cut to whole points.
int drawnWidth(RVLabel* label)
{
    return static_cast<int>(label->getContentSize().width * label->getOriginScaleX());
}

int drawnHeight(RVLabel* label)
{
    return static_cast<int>(label->getContentSize().height * label->getOriginScaleY());
}

// The insets go in the order top, right, bottom, left. Gives null when the image can't be made, so
// callers test the result before sizing it.
engine::Scale9Sprite* rowBackground(const char* image, float top, float right, float bottom, float left)
{
    engine::Scale9Sprite* sprite = RVReloadRes::create_scale_9sprite(image);
    if (sprite) {
        sprite->setInsetTop(top);
        sprite->setInsetRight(right);
        sprite->setInsetBottom(bottom);
        sprite->setInsetLeft(left);
    }
    return sprite;
}

} // namespace

ConstructionMoreInfoWindow::ConstructionMoreInfoWindow() = default;
ConstructionMoreInfoWindow::~ConstructionMoreInfoWindow() = default;

// A negative index makes the window treat the key as a building the controller holds; zero or more
// makes it read the key as a type whose properties are looked up by name.
bool ConstructionMoreInfoWindow::init(int key, bool flag, int index)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_key = key;
    m_flag = flag;
    m_index = index;
    // The sheet of the line under the header row.
    holdSheet("Zpv_Common/Zpv_Common_%d.plist", 503);
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The list node is tested only after the layout has loaded, since it comes from there. Without
    // it no scroll view is made, and updateInfo then returns at once and leaves the window empty.
    if (m_infoList) {
        m_scrollView = engine::ScrollView::create(m_infoList->getContentSize(), nullptr);
        m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        m_infoList->addChild(m_scrollView);
    }
    // Made once here and attached to the scroll view only by analyzeInfo, so the members must keep
    // both layers alive while they have no parent.
    m_rowLayer = engine::Node::create();
    m_labelLayer = engine::Node::create();
    claimTouches(kTouchPriority);
    return true;
}

void ConstructionMoreInfoWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_infoList", m_infoList);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_titleText", m_titleText);
    bind.member("m_titleLvText", m_titleLvText);
    bind.member("m_infoListBg", m_infoListBg);
    bind.member("m_touchNode", m_touchNode);
    bind.handler("onCloseClick", this, &ConstructionMoreInfoWindow::onCloseClick);
}

void ConstructionMoreInfoWindow::onEnter()
{
    BasePopWindow::onEnter();
    updateInfo();
}

// Turns one line of a cell into shown text. The first field is a language key and up to two more
// are numbers put into that text: "220040" is the plain text, "220040,5" passes 5 to it. A field
// that isn't a number counts as 0, and a line with more than three fields gives an empty string.
std::string ConstructionMoreInfoWindow::lineText(const std::string& line)
{
    const std::vector<std::string> fields = split(line, ",");
    RegionalController* lang = RegionalController::shared();
    switch (fields.size()) {
    case 1:
        return lang->getLangForKey(fields[0]);
    case 2:
        return lang->getLangForKey1(fields[0], RV_CMD_ITOA(std::atoll(fields[1].c_str())));
    case 3:
        return lang->getLangForKey2(fields[0], RV_CMD_ITOA(std::atoll(fields[1].c_str())),
                                    RV_CMD_ITOA(std::atoll(fields[2].c_str())));
    default:
        return {};
    }
}

// Builds the content from the bottom up: y starts as the height of the table and grows with each
// part placed above it, until it is the height of the whole content.
void ConstructionMoreInfoWindow::updateInfo()
{
    if (!m_scrollView || !m_infoList) {
        return;
    }
    // The contents are built once for each showing.
    m_scrollView->getContainer()->removeAllChildren();
    // Both layers are emptied and detached before the table is built, because analyzeInfo fills
    // them and adds them to the scroll view again.
    m_rowLayer->removeAllChildren();
    m_labelLayer->removeAllChildren();
    m_rowLayer->removeFromParent();
    m_labelLayer->removeFromParent();

    m_highlighted = -1;
    const engine::Size list = m_infoList->getContentSize();
    std::string title;
    std::string descriptionKey;
    int y = 0;
    FunctionBuildingController* buildings = FunctionBuildingController::getInstance();
    if (m_index < 0) {
        const BuildDataInfoFun* found = buildings->getFuncBuildingById(m_key);
        // Works on a copy, with a default record standing in for a building that isn't found, so
        // the lines below need no null checks.
        const BuildDataInfoFun record = found ? *found : BuildDataInfoFun();
        // Has to be set before analyzeInfo runs, which compares it with the row number. Row 0 is
        // the header, so row 4 is the one for level 4. A type shown without a building keeps the
        // -1 and gets no marked row.
        m_highlighted = record.level;
        title = langText(record.name);
        build_window::setLabelString(m_titleText, title);
        if (m_titleLvText) {
            m_titleLvText->setString(build_window::levelText(record.level));
            if (m_titleText) {
                // Puts the level 30 points past the title's right edge, reckoned from a centred
                // title: one at 200 that is 120 wide puts the level at 290. The title's string
                // must be set first, as its width is used here.
                m_titleLvText->setPositionX(m_titleText->getPositionX() + m_titleText->getContentSize().width / 2 + 30);
            }
        }
        descriptionKey = record.langDes;
        y = analyzeInfo(record.details);
    } else {
        const std::string id = RV_ITOA(m_key);
        title = RVUsualMeths::getNameByPropId(id);
        build_window::setLabelString(m_titleText, title);
        // This type has one line of text in place of a table. The bar goes 200 points below the
        // top of the list and the text halfway up the space under it: in a list 600 high, y is 400
        // and the text sits at 200.
        if (m_key == kResearchType) {
            RVLabel* only = RVLabel::create(langText("220040"), 24, engine::Size(480, 0),
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
            if (only) {
                only->setColor(engine::Color3B(255, 255, 255));
                only->setPosition(engine::Vec2((list.width - static_cast<float>(drawnWidth(only))) / 2,
                                               static_cast<float>(static_cast<int>(list.height / 2 - 100))));
                m_scrollView->addChild(only);
            }
            y = static_cast<int>(list.height - 200);
        } else {
            y = analyzeInfo(RVUsualMeths::getPropValueByPropName(id, "information"));
        }
        const BuildDataInfoFun* found = buildings->getFuncBuildingById(m_key);
        descriptionKey = found ? found->langDes : std::string();
    }

    if (engine::Scale9Sprite* bar = RVReloadRes::create_scale_9sprite("tongyong_heitiao.png")) {
        const float width = m_scrollView->getContentSize().width;
        bar->setPreferredSize(engine::Size(width, kBarHeight));
        bar->setAnchorPoint(engine::Vec2(0, 0));
        bar->setPosition(engine::Vec2((list.width - width) / 2, static_cast<float>(y)));
        m_scrollView->addChild(bar);
    }
    if (RVLabel* caption = RVLabel::create(title + " " + langText("220168"), kFontSize, engine::Size(500, 0),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        caption->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        caption->setColor(kCaptionColor);
        // The caption's centre sits in the middle of the bar. A margin of half the free width, taken as the place
        // of a centred label, would put its middle near the list's left edge and half the caption off the list.
        caption->setPosition(engine::Vec2(list.width / 2, static_cast<float>(y) + kBarHeight / 2.0F));
        m_scrollView->addChild(caption);
    }
    // Covers the bar's 35 points and leaves 15 above it.
    y += 50;
    if (!descriptionKey.empty()) {
        RVLabel* description = RVLabel::create("    " + langText(descriptionKey), 24, engine::Size(470, 0),
                                               engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        if (description) {
            description->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
            description->setColor(kDescriptionColor);
            // Centred on the list, its foot 10 points above the running height: the margin of half the free width
            // would, for a centred label, put half the text off the list's left edge.
            const int height = drawnHeight(description);
            description->setPosition(engine::Vec2(list.width / 2, static_cast<float>(y + 10 + height / 2)));
            m_scrollView->addChild(description);
            // Adds the text's height with 10 points below and 10 above. With y at 450 and a text
            // 60 high, the text spans 460 to 520 and y becomes 530.
            y += height + 20;
        }
    }
    m_scrollView->setContentSize(engine::Size(list.width, static_cast<float>(y)));
    // Lines the top of the content up with the top of the list, so the description is seen first.
    // Content 900 high in a list of 600 gets an offset of -300; content only 400 high gets 200 and
    // hangs from the top.
    m_scrollView->setContentOffset(engine::Vec2(0, list.height - static_cast<float>(y)), false);
}

// Splits the text in four steps: "|" parts rows, ";" cells, "*" the lines within a cell, and
// lineText takes the "," fields. Rows are placed from 0 downwards at negative heights, since the
// full height is known only at the end. Returns that height, which updateInfo uses as the foot of
// the caption bar.
int ConstructionMoreInfoWindow::analyzeInfo(const std::string& text)
{
    const int width = m_infoList ? static_cast<int>(m_infoList->getContentSize().width) : 0;
    int first = kFirstColumn;
    int column = 0;
    int top = 0;
    int total = 0;
    int tag = 0;
    const std::vector<std::string> rows = split(text, "|");
    for (size_t j = 0; j < rows.size(); ++j) {
        const std::vector<std::string> cells = split(rows[j], ";");
        if (cells.size() == 1) {
            // A row with a single cell gets the full width. Handling it apart also keeps the
            // division below from dividing by zero.
            first = width;
        } else if (!cells.empty()) {
            // For a list 500 wide and a row of three cells this is (500 - 100) / 2 = 200, which
            // puts the second cell's text at 105 and the third's at 305, each 180 wide.
            column = (width - first) / static_cast<int>(cells.size() - 1);
        }
        int rowHeight = 0;
        // Tags run on through the whole table, so the labels of this row are those from firstTag
        // up to, but not including, tag.
        const int firstTag = tag;
        for (size_t k = 0; k < cells.size(); ++k) {
            int offset = 0;
            for (const std::string& line : split(cells[k], "*")) {
                const std::string shown = lineText(line);
                RVLabel* label = nullptr;
                if (k == 0) {
                    label = RVLabel::create(shown, kFontSize, engine::Size(static_cast<float>(first), 0),
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
                    if (label) {
                        label->setAnchorPoint(engine::Vec2(0.5F, 1));
                        label->setPosition(
                            engine::Vec2(static_cast<float>(first / 2), static_cast<float>(top - offset)));
                        label->setColor(j == 0 ? kHeaderColor : kRowColor);
                    }
                } else if (j > 0 && m_key / 1000 == kWideThirdColumnType && k == 2) {
                    label = RVLabel::create(shown, kFontSize, engine::Size(280, 0), engine::TextHAlignment::Left,
                                            engine::TextVAlignment::Center);
                    if (label) {
                        label->setAnchorPoint(engine::Vec2(0, 1));
                        label->setPosition(engine::Vec2(225, static_cast<float>(top - offset)));
                    }
                } else {
                    label =
                        RVLabel::create(shown, kFontSize, engine::Size(static_cast<float>(std::max(0, column - 20)), 0),
                                        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
                    if (label) {
                        label->setAnchorPoint(engine::Vec2(0, 1));
                        label->setPosition(
                            engine::Vec2(static_cast<float>(first + static_cast<int>(k - 1) * column + 5),
                                         static_cast<float>(top - offset)));
                        label->setColor(j == 0 ? kHeaderColor : kRowColor);
                    }
                }
                if (!label) {
                    continue;
                }
                const int height = drawnHeight(label);
                // Pushes the cell's next line below this one. The label's own position was already
                // worked out from the old offset.
                offset += height + kGap;
                label->setTag(tag++);
                m_labelLayer->addChild(label);
                // Fits header texts to their column. More than 28 points too wide, a text is
                // squeezed sideways, down to half at most: 160 in a column of 100 gets a scale of
                // 128 / 160 = 0.8. A smaller excess costs one point of font size for each full 11
                // points, down to 15: a width of 122 takes the size from 20 to 18.
                if (j == 0 && k >= 1) {
                    const int textWidth = static_cast<int>(label->getContentSize().width);
                    if (textWidth > column + 28) {
                        label->setScaleX(
                            std::max(0.5F, static_cast<float>(column + 28) / static_cast<float>(textWidth)));
                    } else if (textWidth > column) {
                        const int less = (textWidth - column) / 11;
                        const float size = label->getFontSize() - static_cast<float>(less);
                        label->setFontSize(size > 15 ? size : 15);
                        offset = static_cast<int>(static_cast<float>(height) * label->getFontSize() / 22) + kGap;
                    }
                }
                // The tallest cell sets the height of the row, so the next row clears all of its
                // cells.
                rowHeight = std::max(rowHeight, offset);
            }
        }
        if (j >= 1) {
            engine::Scale9Sprite* back = nullptr;
            // The marked row is tested first, so it gets its own image whether its number is odd
            // or even. Of the others, odd rows get a faint strip and even rows stay bare.
            if (m_highlighted >= 1 && static_cast<int>(j) == m_highlighted) {
                back = rowBackground("tongyong_paiming_02.png", 10, 2, 2, 2);
            } else if (j % 2 == 1) {
                back = rowBackground("tongyong_paiming_01.png", 2, 2, 2, 2);
                if (back) {
                    back->setOpacity(120);
                }
            }
            if (back) {
                back->setPreferredSize(engine::Size(static_cast<float>(width), static_cast<float>(rowHeight + 10)));
                back->setAnchorPoint(engine::Vec2(0, 1));
                back->setPosition(engine::Vec2(0, static_cast<float>(top)));
                m_rowLayer->addChild(back);
            }
        }
        // Drawn at the top edge of the first row after the header, and added after that row's
        // background so that it lies over it.
        if (j == 1) {
            if (engine::Scale9Sprite* line = RVReloadRes::create_scale_9sprite("tongyong_xian1.png")) {
                line->setPreferredSize(engine::Size(static_cast<float>(width), line->getOriginalSize().height));
                line->setAnchorPoint(engine::Vec2(0, 0));
                line->setPosition(engine::Vec2(0, static_cast<float>(top)));
                m_rowLayer->addChild(line);
            }
        }
        total += rowHeight + 10;
        // Moves just this row's labels down from its top edge; the background stays, so the text
        // gets a margin above it.
        for (int t = firstTag; t < tag; ++t) {
            if (engine::Node* label = m_labelLayer->getChildByTag(t)) {
                label->setPositionY(label->getPositionY() - kGap);
            }
        }
        top = -total;
    }
    // Lifts both layers by the full height, which brings the rows from the range below zero into 0
    // to total. The row layer is added first so that the labels are drawn over the backgrounds.
    m_rowLayer->setPosition(engine::Vec2(0, static_cast<float>(total)));
    m_labelLayer->setPosition(engine::Vec2(0, static_cast<float>(total)));
    if (m_scrollView) {
        m_scrollView->addChild(m_rowLayer);
        m_scrollView->addChild(m_labelLayer);
    }
    return total;
}

void ConstructionMoreInfoWindow::onCloseClick()
{
    PopupWindowManager::getInstance()->removePopupView(this, true, true);
}

// Claims only touches that start outside the touch node. One that starts inside isn't claimed
// here, so dragging it out doesn't close the window.
bool ConstructionMoreInfoWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    return !isNodeContainTouch(m_touchNode, touch);
}

// The release must be outside as well: a press that starts outside and slides onto the touch node
// before lifting leaves the window open.
void ConstructionMoreInfoWindow::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    if (!isNodeContainTouch(m_touchNode, touch)) {
        PopupWindowManager::getInstance()->removePopupView(this, true, true);
    }
}
