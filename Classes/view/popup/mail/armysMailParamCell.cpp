/*
 * Fills a battle report cell with the bonuses of one side. init loads the layout and calls
 * initedParam, which walks the property ids of the page, keeps those that concern the side, takes
 * each value from that side's war effects and hands it to plusParam. plusParam writes the first
 * two rows into labels from the layout and creates labels for later rows, adding to m_height as it
 * goes. Only after that does init apply the height to the cell, its background and the base node.
 */
#include "view/popup/mail/armysMailParamCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/city/CommanderControl.h"
#include "model/MailDataInfo.h"
#include "model/NormalSkillDataInfo.h"
#include "view/popup/mail/MailFightParts.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Scale9Sprite.h"

#include <fmt/printf.h>

namespace {

const engine::Color3B kRowColour{194, 169, 138};

// Makes a label for a row the layout does not hold. Font size and scale are copied from the
// layout's own label when there is one, so added rows match the second row; the colour is always
// kRowColour.
RVLabel* rowLabel(const std::string& text, float anchorX, engine::TextHAlignment alignment, const RVLabel* like)
{
    RVLabel* label = RVLabel::create(text, armysMailParamCell::kRowFontSize);
    label->setAnchorPoint({anchorX, 0.5F});
    label->setAlignment(alignment);
    label->setVerticalAlignment(engine::TextVAlignment::Center);
    label->setColor(kRowColour);
    if (like) {
        label->setFontSize(like->getFontSize());
        label->setScale(like->getScale());
    }
    return label;
}

} // namespace

armysMailParamCell::~armysMailParamCell() = default;

bool armysMailParamCell::init(MailDataInfo* mail, bool attacker)
{
    if (!engine::Node::init()) {
        return false;
    }
    m_mail = mail;
    m_attacker = attacker;
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // plusParam picks a row's place from m_rows and adds to m_height, so both must be reset before
    // initedParam runs.
    m_rows = 0;
    m_height = kBaseHeight;
    mail_fight::setShown(m_bgRed, attacker);
    mail_fight::setShown(m_bgBlue, !attacker);
    mail_fight::setLabel(m_nameLabel, langText("160932"));
    initedParam();
    // The height is final only now: five bonuses give 110 + 3 * 30 = 200, while none, one or two
    // leave it at 110.
    setContentSize({getContentSize().width, m_height});
    if (m_bg) {
        m_bg->setContentSize({m_bg->getContentSize().width, m_height});
    }
    if (m_baseNode) {
        // The base node carries the rows and moves up to the new height, so the rows keep their
        // distance from the top edge and the extra ones fill the space gained below.
        m_baseNode->setPositionY(m_height);
    }
    return true;
}

void armysMailParamCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_baseNode", m_baseNode);
    bind.member("m_bg", m_bg);
    bind.member("m_bgRed", m_bgRed);
    bind.member("m_bgBlue", m_bgBlue);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_nameLabel1", m_nameLabel1);
    bind.member("m_numLabel1", m_numLabel1);
    bind.member("m_nameLabel2", m_nameLabel2);
    bind.member("m_numLabel2", m_numLabel2);
}

engine::Node* armysMailParamCell::getBackground() const
{
    return m_bg;
}

engine::Node* armysMailParamCell::getRedBackground() const
{
    return m_bgRed;
}

engine::Node* armysMailParamCell::getBlueBackground() const
{
    return m_bgBlue;
}

// A missing page leaves the cell with its title and no rows. A missing mail or effect list still
// gives the rows, each with the value 0.
void armysMailParamCell::initedParam()
{
    CommanderControl* commanders = CommanderControl::getInstance();
    const auto page = commanders->propertyIdsByPage.find(kPage);
    if (page == commanders->propertyIdsByPage.end()) {
        return;
    }
    MailDataInfo* mail = m_mail;
    engine::Array* effects =
        mail ? (m_attacker ? mail->atkWarEffect.getObject() : mail->dfWarEffect.getObject()) : nullptr;
    for (const int id : page->second) {
        const auto found = commanders->propertyMap.find(id);
        if (found == commanders->propertyMap.end()) {
            continue;
        }
        const propertyData& property = found->second;
        // Each side has its own notice flag, so a bonus may be listed for the attacker, the
        // defender, both or neither; type 0 is listed for neither.
        if (property.type == 0 || !(m_attacker ? property.isAttackNotice : property.isDefendNotice)) {
            continue;
        }
        int value = 0;
        // The last effect that names the bonus wins.
        for (unsigned i = 0; effects && i < effects->count(); ++i) {
            auto* effect = dynamic_cast<engine::Dictionary*>(effects->objectAtIndex(i));
            if (effect && effect->objectForKey(property.buff)) {
                value = mail_fight::numberOf(effect, property.buff.c_str());
            }
        }
        plusParam(property, fmt::sprintf("%d", value));
    }
}

void armysMailParamCell::plusParam(const propertyData& property, const std::string& value)
{
    const std::string name = langText(property.name);
    // A numType other than 0 marks a plain number: 15 is shown as "+15", and with numType 0 as
    // "+15%".
    const std::string shown = property.numType != 0 ? "+" + value : "+" + value + "%";
    if (m_rows == 0) {
        mail_fight::setLabel(m_nameLabel1, name);
        mail_fight::setLabel(m_numLabel1, shown);
    } else if (m_rows == 1) {
        mail_fight::setLabel(m_nameLabel2, name);
        mail_fight::setLabel(m_numLabel2, shown);
    } else {
        // Offsets are measured from the second row: the third row comes here with m_rows at 2 and
        // drops 30, the fourth drops 60.
        const float drop = kRowStep * static_cast<float>(m_rows - 1);
        RVLabel* nameLabel = rowLabel(name, 0, engine::TextHAlignment::Left, m_nameLabel2);
        RVLabel* valueLabel = rowLabel(shown, 1, engine::TextHAlignment::Right, m_numLabel2);
        if (m_nameLabel2) {
            nameLabel->setPosition({m_nameLabel2->getPositionX(), m_nameLabel2->getPositionY() - drop});
        }
        if (m_numLabel2) {
            valueLabel->setPosition({m_numLabel2->getPositionX(), m_numLabel2->getPositionY() - drop});
        }
        if (m_baseNode) {
            m_baseNode->addChild(nameLabel);
            m_baseNode->addChild(valueLabel);
        }
        // Only created rows add height, since kBaseHeight already covers the first two.
        m_height += kRowStep;
    }
    ++m_rows;
}
