/*
 * Shows four captions, each with its figure, for the losses in a monster fight. init loads the
 * layout, which binds the labels, then writes fixed texts into the captions and the caller's
 * ready-made strings into the figures without changing them.
 */
#include "view/popup/mail/MailsMissCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "controller/regional/RegionalController.h"

namespace {
// Skips a label the layout didn't bind, so a changed layout loses one text rather than crashing.
void put(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}
} // namespace

MailsMissCell::MailsMissCell() = default;
MailsMissCell::~MailsMissCell() = default;

bool MailsMissCell::init(const std::string& power, const std::string& survived, const std::string& dead,
                         const std::string& total)
{
    if (!Node::init()) {
        return false;
    }
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    put(m_fightLabel, langText("220149"));
    // This text takes an argument; it is passed empty because the number has a label of its own.
    put(m_soldierLabel, RegionalController::shared()->getLangForKey1("200074", ""));
    put(m_hurtLabel, langText("160911"));
    put(m_lastLabel, langText("160913"));
    put(m_fightNumLabel, power);
    // The arguments don't follow the labels' order: survivors go to the last label and the dead to
    // the hurt label.
    put(m_lastNumLabel, survived);
    put(m_hurtNumLabel, dead);
    put(m_soldierNumLabel, total);
    return true;
}

void MailsMissCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_fightLabel", m_fightLabel);
    bind.member("m_fightNumLabel", m_fightNumLabel);
    bind.member("m_soldierLabel", m_soldierLabel);
    bind.member("m_soldierNumLabel", m_soldierNumLabel);
    bind.member("m_hurtLabel", m_hurtLabel);
    bind.member("m_hurtNumLabel", m_hurtNumLabel);
    bind.member("m_lastLabel", m_lastLabel);
    bind.member("m_lastNumLabel", m_lastNumLabel);
}
