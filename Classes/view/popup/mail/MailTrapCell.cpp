/*
 * Builds a panel of trap names and counts from a list of dictionaries. The label fields are filled
 * through bindLayout, so init loads the layout before it writes any row. It then sizes the panel
 * from the entry count, puts the first two entries into the label pairs of the layout and creates
 * new labels for later entries, stepping down from the second pair.
 */
#include "view/popup/mail/MailTrapCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "view/popup/mail/MailFightParts.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

// Makes one label anchored at its top left corner, so `at` is where the text starts. Without a
// model label it keeps its default colour.
RVLabel* rowLabel(const std::string& text, const RVLabel* like, engine::Vec2 at)
{
    RVLabel* label = RVLabel::create(text, MailTrapCell::kRowFontSize);
    label->setAnchorPoint({0, 1});
    if (like) {
        label->setColor(like->getColor());
    }
    label->setPosition(at);
    return label;
}

} // namespace

MailTrapCell::~MailTrapCell() = default;

bool MailTrapCell::init(engine::Array* traps, bool approximate)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_traps = traps;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // The height counts every list entry, also one that is skipped below: three entries give 40 *
    // 3 + 7 = 127.
    const unsigned n = traps ? traps->count() : 0;
    m_height = kRowHeight * static_cast<float>(n) + kPad;
    setContentSize({getContentSize().width, m_height});
    if (m_bg9Spr) {
        m_bg9Spr->setContentSize({m_bg9Spr->getContentSize().width, m_height});
        m_bg9Spr->setPositionY(0);
    }
    // The rows hang downward from this node, so it sits at the top edge of the panel.
    if (m_baseNode) {
        m_baseNode->setPositionY(m_height);
    }
    for (unsigned i = 0; i < n; ++i) {
        auto* entry = dynamic_cast<engine::Dictionary*>(traps->objectAtIndex(i));
        if (!entry) {
            continue;
        }
        const std::string name = RVUsualMeths::getNameByPropId(mail_fight::textOf(entry, "id"));
        // Unlike a soldier's, a trap's count is written whatever its sign.
        const std::string number = (approximate ? "~" : "") + RV_CMD_ITOA(mail_fight::numberOf(entry, "num"));
        // Rows are chosen by list position, so a skipped entry leaves its place empty instead of
        // moving the later ones up.
        if (i == 0) {
            mail_fight::setLabel(m_trapNameLabel1, name);
            mail_fight::setLabel(m_trapNumLabel1, number);
        } else if (i == 1) {
            mail_fight::setLabel(m_trapNameLabel2, name);
            mail_fight::setLabel(m_trapNumLabel2, number);
            mail_fight::setShown(m_trapNameLabel2, true);
            mail_fight::setShown(m_trapNumLabel2, true);
        } else if (m_baseNode) {
            // The drop is measured from the second row: entry 2 sits 40 below it, entry 3 sits 80
            // below.
            const float drop = kRowHeight * static_cast<float>(i - 1);
            const float nameX = m_trapNameLabel1 ? m_trapNameLabel1->getPositionX() : 0;
            const float secondY = m_trapNameLabel2 ? m_trapNameLabel2->getPositionY() : 0;
            m_baseNode->addChild(rowLabel(name, m_trapNameLabel2, {nameX, secondY - drop}));
            const engine::Vec2 numberAt =
                m_trapNumLabel2 ? m_trapNumLabel2->getPosition() - engine::Vec2(0, drop) : engine::Vec2(0, -drop);
            m_baseNode->addChild(rowLabel(number, m_trapNumLabel2, numberAt));
        }
    }
    return true;
}

void MailTrapCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_trapNameLabel1", m_trapNameLabel1);
    bind.member("m_trapNumLabel1", m_trapNumLabel1);
    bind.member("m_trapNameLabel2", m_trapNameLabel2);
    bind.member("m_trapNumLabel2", m_trapNumLabel2);
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_bg9Spr", m_bg9Spr);
}

engine::Node* MailTrapCell::getBackground() const
{
    return m_bg9Spr;
}
