/*
 * Builds the whole page once, in init: the layout binds the members, the version line is chosen by
 * comparing the two version strings, and then the release notes are laid out. Each row of the
 * notes table becomes a number label and a text label, and the height of one row decides where the
 * next begins. Rows are stacked downwards from 0 into negative y and lifted together at the end,
 * when the total height is known.
 */
#include "view/popup/setting/UpdateAnnouncePopUpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVUsualMeths.h"
#include "controller/main/MainManagerController.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"
#include "model/WorldData.h"

#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ScrollView.h"

#include <cmath>

namespace {

struct OutlineStyle {
    engine::Color3B color;
    float fontSize;
    float numberX;
    float textX;
    // Space left below the row, added to the text's height before the next row is placed.
    int gap;
};

/// Levels 1 to 4; any other level keeps the label's own look, at x 0 and with no gap.
constexpr OutlineStyle kStyles[] = {
    {{225, 222, 194}, 30, 0, 30, 24},
    {{255, 242, 136}, 26, 50, 100, 20},
    {{239, 202, 136}, 24, 100, 160, 16},
    {{239, 202, 136}, 24, 0, 0, 0},
};
/// Every row's text box, whatever its level's x.
constexpr engine::Size kTextSize(600, 100);

// Level 1 maps to index 0 and level 4 to index 3. Any other level gives null, so callers must
// check before reading a style.
const OutlineStyle* styleOf(int level)
{
    return level >= 1 && level <= 4 ? &kStyles[level - 1] : nullptr;
}

} // namespace

UpdateAnnouncePopUpWindow::~UpdateAnnouncePopUpWindow() = default;

bool UpdateAnnouncePopUpWindow::init()
{
    if (!BasePopWindow::init()) {
        return false;
    }
    engine::Node* root = loadLayoutFile(kLayout, this, this);
    // If the layout gave no root, the window takes the full screen size instead.
    setContentSize(root ? root->getContentSize() : engine::Director::getInstance().getWinSize());
    const WorldData* world = WorldData::shared();
    const std::string server = world->serverVersion;
    const std::string installed = world->clientVersion;
    changeShowBgHeight(m_BG);
    setWindowTitleName(langText("102996") + " " + server, "");
    RegionalController* regional = RegionalController::shared();
    if (m_updateText) {
        // The versions are compared as text for equality only. When equal, the button goes and the
        // single version is centred; otherwise both versions stand in one line, separated by a
        // comma.
        if (server == installed) {
            if (m_updateBtn) {
                m_updateBtn->setVisible(false);
            }
            m_updateText->setAnchorPoint({0.5F, 0.5F});
            m_updateText->setPositionX(0);
            m_updateText->setString(regional->getLangForKey1("102997", installed));
        } else {
            m_updateText->setString(regional->getLangForKey1("102997", installed) + ", " +
                                    regional->getLangForKey1("102998", server));
        }
        m_updateText->setFntFile(kFont);
    }
    RVUsualMeths::setButtonLabelStr(m_updateBtn, langText("102999"));
    // Has to follow the layout loading, since it does nothing while m_container is unbound.
    resetAnnounceContent();
    return true;
}

void UpdateAnnouncePopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_BG", m_BG);
    bind.member("m_updateText", m_updateText);
    bind.member("m_container", m_container);
    bind.member("m_updateBtn", m_updateBtn);
    bind.handler("onUpdateBtnClick", this, &UpdateAnnouncePopUpWindow::dealUpdateClick);
}

void UpdateAnnouncePopUpWindow::resetAnnounceContent()
{
    if (!m_container) {
        return;
    }
    const auto width = std::floor(m_container->getContentSize().width);
    const auto height = std::floor(m_container->getContentSize().height);
    m_scrollView = engine::ScrollView::create(engine::Size(width, height), nullptr);
    m_scrollView->setAnchorPoint({0, 0});
    m_scrollView->setTouchPriority(1);
    m_scrollView->setDirection(engine::ScrollView::Direction::Vertical);
    m_container->addChild(m_scrollView);

    // Rows go down from a common top line at 0; once their height is known the line moves to the content's top.
    int used = 0;
    // Running counters for levels 1, 2 and 3. The numbers are not stored in the table but follow
    // from the order in which it yields its rows.
    int n = 0;
    int m = 0;
    int k = 0;
    // A missing table is an empty outline.
    if (const engine::Dictionary* table = RegionalController::shared()->DBXMLManager()->getGroupDictByKey(kTable)) {
        for (const auto& entry : *table) {
            const auto* row = dynamic_cast<const engine::Dictionary*>(entry.value.get());
            if (!row) {
                continue;
            }
            const int level = engine::String(dict_read::text(row, "title_lv")).intValue();
            std::string number;
            if (level == 1) {
                // A new row restarts the counters below its level: levels 1, 2, 2, 3, 1, 2 are
                // numbered 1., 1.1., 1.2., 1.2.1., 2., 2.1.
                ++n;
                m = 0;
                k = 0;
                number = std::to_string(n) + ".";
            } else if (level == 2) {
                ++m;
                k = 0;
                number = std::to_string(n) + "." + std::to_string(m) + ".";
            } else if (level == 3) {
                ++k;
                number = std::to_string(n) + "." + std::to_string(m) + "." + std::to_string(k) + ".";
            }
            // Level 4 and unknown levels pass an empty number. The top is the negated running
            // height: after a level 1 row 40 high, used is 40 + 24 = 64 and the next row starts at
            // -64.
            const int h = addAnnounceLabel(level, number, dict_read::text(row, "content"), -used);
            const OutlineStyle* style = styleOf(level);
            used += h + (style ? style->gap : 0);
        }
    }
    engine::Node* content = m_scrollView->getContainer();
    // Lifts every label by the total height so that the content runs from 0 up to its top. With a
    // total of 200, the row at 0 moves to 200 and the one at -64 to 136.
    for (engine::Node* child : content->getChildren()) {
        child->setPositionY(child->getPositionY() + static_cast<float>(used));
    }
    // Brings the content's top level with the view's top: a view 500 high over content 800 high
    // needs an offset of -300, and content only 300 high needs 200.
    m_scrollView->setContentOffset(engine::Vec2(0, height - static_cast<float>(used)), false);
    m_scrollView->setContentSize(engine::Size(width, static_cast<float>(used)));
}

int UpdateAnnouncePopUpWindow::addAnnounceLabel(int level, const std::string& number, const std::string& contentKey,
                                                int y)
{
    RVLabel* numberLabel = RVLabel::create(number, kFont);
    RVLabel* textLabel = RVLabel::create(langText(contentKey), kFont);
    float numberX = 0;
    float textX = 0;
    if (const OutlineStyle* style = styleOf(level)) {
        for (RVLabel* label : {numberLabel, textLabel}) {
            label->setColor(style->color);
            label->setFontSize(style->fontSize);
        }
        numberX = style->numberX;
        textX = style->textX;
    }
    // Set after the font size and before the height is read at the end, so the returned height
    // belongs to the final font and box.
    textLabel->setDimensions(kTextSize);
    numberLabel->setPosition(numberX, static_cast<float>(y));
    textLabel->setPosition(textX, static_cast<float>(y));
    // Without a scroll view the labels are attached to nothing, but the height is still returned.
    if (m_scrollView) {
        m_scrollView->getContainer()->addChild(numberLabel);
        m_scrollView->getContainer()->addChild(textLabel);
    }
    // The top left anchor makes y the upper edge of both labels. The stacking in
    // resetAnnounceContent relies on this; with a centred anchor, rows of different heights would
    // overlap or drift apart.
    numberLabel->setAnchorPoint({0, 1});
    textLabel->setAnchorPoint({0, 1});
    // The label's own scale is applied to the height, and the fraction is dropped because rows are
    // stacked in whole units.
    return static_cast<int>(textLabel->getContentSize().height * textLabel->getOriginScaleY());
}

void UpdateAnnouncePopUpWindow::dealUpdateClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    MainManagerController::getInstance()->updateGameVersion(nullptr);
}
