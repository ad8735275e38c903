/*
 * Shows a result text in one of two looks held by the same layout. init picks the label and
 * background for victory or defeat, hides the opposite pair and writes the text into the chosen
 * label.
 */
#include "view/popup/mail/MailsLabelCells.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"

#include "engine/scene/Scale9Sprite.h"

MailsLabelCells::MailsLabelCells() = default;
MailsLabelCells::~MailsLabelCells() = default;

bool MailsLabelCells::init(std::string text, bool victory)
{
    if (!Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    // Both pointers come from the same flag, so they can't name the same label; either may be null
    // if the layout didn't bind it.
    RVLabel* shown = victory ? m_vicLabel.getObject() : m_failLabel.getObject();
    RVLabel* hidden = victory ? m_failLabel.getObject() : m_vicLabel.getObject();
    if (hidden) {
        hidden->setVisible(false);
    }
    if (shown) {
        shown->setVisible(true);
        shown->setString(text);
    }
    if (m_failBG) {
        m_failBG->setVisible(!victory);
    }
    if (m_vicBg) {
        m_vicBg->setVisible(victory);
    }
    return true;
}

void MailsLabelCells::bindLayout(LayoutBindings& bind)
{
    bind.member("m_vicLabel", m_vicLabel);
    bind.member("m_failLabel", m_failLabel);
    bind.member("m_vicBg", m_vicBg);
    bind.member("m_failBG", m_failBG);
}
