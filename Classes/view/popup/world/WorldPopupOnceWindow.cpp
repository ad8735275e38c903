/*
 * Builds a popup of illustrated text sections stacked in one vertical scroll view. The order in
 * init matters: the texts are set first, because the label heights measured from them decide how
 * far the list moves down and how tall each section is. Then the section nodes are taken out of
 * the list area, put into the scroll view from the top down, and the view is scrolled to its top.
 * Closing goes through the layout's button handler.
 */
#include "view/popup/world/WorldPopupOnceWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/GUI/RVModelLayer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <string>
#include <vector>

namespace {

/// The first of the fourteen texts, in the labels' order.
constexpr int kFirstTextKey = 200242;
// The part of the intro text's height that needs no extra room; only what goes beyond it moves the
// list.
constexpr int kIntroLift = 23;
// The room kept for a picture in each section, whatever size the loaded picture has.
constexpr int kPictureHeight = 270;
constexpr int kGap = 20;
// In section order: the picture at index k goes into the sprite node of section k.
constexpr const char* kPictures[] = {"guide_ziyuan.png", "guide_guaiwu.png", "guide_difang.png", "guide_durodedo.png"};
/// The heading and the text of each section, as label numbers from 1.
constexpr std::pair<size_t, size_t> kSectionLabels[] = {{4, 5}, {7, 8}, {10, 11}, {13, 14}};

} // namespace

WorldPopupOnceWindow::WorldPopupOnceWindow() = default;
WorldPopupOnceWindow::~WorldPopupOnceWindow() = default;

// The height as drawn, with the label's own scale applied and the fraction cut off; a missing
// label takes no height.
int WorldPopupOnceWindow::textHeight(RVLabel* label)
{
    return label ? static_cast<int>(label->getContentSize().height * label->getOriginScaleY()) : 0;
}

bool WorldPopupOnceWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    loadLayoutFile(kLayout, this, this, true);
    setContentSize(engine::Director::getInstance().getWinSize());
    for (size_t i = 0; i < kLabels; ++i) {
        if (m_infoLabels[i]) {
            // Label 1 gets text 200242, label 2 gets 200243, and so on, so the texts must keep
            // consecutive keys.
            m_infoLabels[i]->setString(langText(std::to_string(kFirstTextKey + static_cast<int>(i))));
        }
    }
    if (m_infoList && m_infoLabels[1]) {
        // Index 1 is the second label. If its text is 63 high, the list moves down by 63 - 23 =
        // 40; a text lower than 23 moves it up instead.
        const auto lift = static_cast<int>(
            m_infoLabels[1]->getContentSize().height * m_infoLabels[1]->getOriginScaleY() - kIntroLift);
        m_infoList->setPositionY(m_infoList->getPositionY() - static_cast<float>(lift));
    }
    for (size_t k = 0; k < kSections; ++k) {
        if (engine::Sprite* picture = RVReloadRes::create_sprite(kPictures[k]); picture && m_spriteNodes[k]) {
            picture->setAnchorPoint({0, 0});
            picture->setPosition(0, 0);
            m_spriteNodes[k]->addChild(picture);
        }
    }

    // Each section takes the picture, the heading, a gap, the text and a closing gap. With a
    // heading 30 high and a text 100 high that is 270 + 30 + 20 + 100 + 20 = 440.
    int total = 0;
    std::array<int, kSections> heights{};
    for (size_t k = 0; k < kSections; ++k) {
        const int start = total;
        // The table numbers labels from 1 and the array counts from 0, hence the minus one.
        RVLabel* heading = m_infoLabels[kSectionLabels[k].first - 1];
        RVLabel* text = m_infoLabels[kSectionLabels[k].second - 1];
        total += kPictureHeight;
        const int headingHeight = textHeight(heading);
        total += headingHeight;
        if (heading && text) {
            // The text hangs below its heading by the heading's real height plus the gap, so a
            // heading that wraps onto more lines pushes it down.
            text->setPositionY(heading->getPositionY() - static_cast<float>(headingHeight) - kGap);
        }
        total += kGap;
        total += textHeight(text) + kGap;
        heights[k] = total - start;
    }

    const engine::Size area = m_infoList ? m_infoList->getContentSize() : engine::Size();
    m_scroll = engine::ScrollView::create(area);
    m_scroll->setDirection(engine::ScrollView::Direction::Vertical);
    m_scroll->setAnchorPoint({0, 0});
    m_scroll->setContentSize({area.width, static_cast<float>(total)});
    // The sections leave the list area for the scroll view, so they are kept while the area is emptied.
    std::vector<engine::RefPtr<engine::Node>> sections(m_infoNodes.begin(), m_infoNodes.end());
    if (m_infoList) {
        for (const auto& section : sections) {
            if (section) {
                // Detached without cleanup, because the same nodes are added to the scroll view
                // below.
                section->removeFromParentAndCleanup(false);
            }
        }
        m_infoList->removeAllChildren();
        m_scroll->setPosition(0, 0);
        m_infoList->addChild(m_scroll);
    }
    // Heights count upward from the bottom of the content, so the first section starts at the full
    // height. With a total of 1700 and a first section of 440, the second is placed at 1260.
    int top = total;
    for (size_t k = 0; k < kSections; ++k) {
        if (sections[k]) {
            sections[k]->setPositionY(static_cast<float>(top));
            m_scroll->addChild(sections[k]);
        }
        // Lowered even when a section node is missing, so the sections after it keep their places.
        top -= heights[k];
    }
    m_listHeight = static_cast<float>(total);
    // Brings the top of the content to the top of the view: for an area 600 high and a content of
    // 1700 the offset is -1100, which puts height 1700 at 600.
    m_scroll->setContentOffset({0, area.height - static_cast<float>(total)}, false);
    return true;
}

void WorldPopupOnceWindow::bindLayout(LayoutBindings& bind)
{
    // Built once, on the first call, and reused by later windows; index 0 becomes m_infoLabel1.
    static const std::array<std::string, kLabels> kLabelNames = [] {
        std::array<std::string, kLabels> names;
        for (size_t i = 0; i < kLabels; ++i) {
            names[i] = "m_infoLabel" + std::to_string(i + 1);
        }
        return names;
    }();
    static const std::array<std::string, kSections> kSpriteNames = {"m_spriteNode1", "m_spriteNode2", "m_spriteNode3",
                                                                    "m_spriteNode4"};
    static const std::array<std::string, kSections> kNodeNames = {"m_infoNode1", "m_infoNode2", "m_infoNode3",
                                                                  "m_infoNode4"};
    for (size_t i = 0; i < kLabels; ++i) {
        bind.member(kLabelNames[i], m_infoLabels[i]);
    }
    for (size_t k = 0; k < kSections; ++k) {
        bind.member(kSpriteNames[k], m_spriteNodes[k]);
        bind.member(kNodeNames[k], m_infoNodes[k]);
    }
    bind.member("m_infoList", m_infoList);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_buildBG", m_buildBG);
    // The layout refers to the handler by this name, so the two must change together.
    bind.handler("onCloseBtnClick", this, &WorldPopupOnceWindow::dealCloseClick);
}

void WorldPopupOnceWindow::dealCloseClick()
{
    dealRemoveSelf();
}

bool WorldPopupOnceWindow::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/)
{
    // Only touches that begin inside the list area are taken.
    return isNodeContainTouch(m_infoList, touch);
}
