/*
 * Lays out a goal's tip lines from top to bottom and sizes the popup to fit them. One running
 * height, m_height, gives each added line its position and ends as the height of the background,
 * so a line must be placed before its height is added. The first line reuses the label from the
 * layout; later ones get a new label and icon.
 */
#include "view/popup/movement/MovementFinalWishTips.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVReloadRes.h"
#include "model/ThreeDaysRewardInfo.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

MovementFinalWishTips::MovementFinalWishTips() = default;
MovementFinalWishTips::~MovementFinalWishTips() = default;

// Adds 40 for a line and whatever its text has beyond 30: a label 58 high adds 40 + 28 = 68, one
// 25 high adds 40. A null label counts as a plain line. The text must be set before the call,
// since the label is measured here.
void MovementFinalWishTips::addLineHeight(RVLabel* label)
{
    m_height += kLineHeight;
    const float height = label ? label->getContentSize().height : 0;
    if (height > kLineTextHeight) {
        m_height += height - kLineTextHeight;
    }
}

bool MovementFinalWishTips::init(ThreeDaysRewardInfo* goal)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    m_goal = goal;
    loadLayoutFile(kLayout, this, this);
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_titleLabel) {
        m_titleLabel->setString(langText("270021"));
    }
    m_height = kTopMargin;
    // A named empty list lets the reference below bind to either list without copying the goal's
    // lines; a null goal gives a popup without tip lines.
    const std::vector<std::string> empty;
    const std::vector<std::string>& lines = goal ? goal->shownLines : empty;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            if (m_tipTxt1) {
                m_tipTxt1->setString(lines[i]);
            }
            addLineHeight(m_tipTxt1);
            continue;
        }
        RVLabel* line = RVLabel::create(lines[i], kLineFontSize, engine::Size(kLineWidth, 0),
                                        engine::TextHAlignment::Left, engine::TextVAlignment::Top);
        line->setAnchorPoint({0, 1});
        // Y runs downwards from the top node. If the first line is 28 high, the height goes from
        // 80 to 120 and the second line starts at -120.
        line->setPosition({m_tipTxt1 ? m_tipTxt1->getPositionX() : 0, -m_height});
        if (m_tipTxt1) {
            line->setColor(m_tipTxt1->getColor());
        }
        engine::Sprite* icon = RVReloadRes::create_sprite("question.png");
        icon->setPosition({m_iconSpr1 ? m_iconSpr1->getPositionX() : 0, -kIconDrop - m_height});
        if (m_topNode) {
            m_topNode->addChild(line);
            m_topNode->addChild(icon);
        }
        addLineHeight(line);
    }
    m_height += kBottomMargin;
    if (m_bg9Spr) {
        m_bg9Spr->setPreferredSize({m_bg9Spr->getContentSize().width, m_height});
        if (m_touchNode) {
            // Copied after the background is resized, so the touch area matches the final size.
            m_touchNode->setContentSize(m_bg9Spr->getContentSize());
        }
    }
    if (m_topNode) {
        // The content spans from 0 down to -m_height below the top node, so raising the node by
        // half centres it on its parent's origin.
        m_topNode->setPositionY(m_height / 2);
    }
    setColorShowLayerDisplay(false);
    claimTouches(kTouchPriority, true);
    return true;
}

void MovementFinalWishTips::bindLayout(LayoutBindings& bind)
{
    bind.member("m_bg9Spr", m_bg9Spr);
    bind.member("m_touchNode", m_touchNode);
    bind.member("m_topNode", m_topNode);
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_tipTxt1", m_tipTxt1);
    bind.member("m_iconSpr1", m_iconSpr1);
    bind.member("m_tipTxt2", m_tipTxt2);
    bind.member("m_iconSpr2", m_iconSpr2);
}

void MovementFinalWishTips::onTouchEnded(engine::Touch*, engine::TouchEvent*)
{
    dealRemoveSelf();
}
