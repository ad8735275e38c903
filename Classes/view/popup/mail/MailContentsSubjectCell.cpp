/*
 * Shows one title row built from a layout file: loading it fills the member pointers through
 * bindLayout, and the setters then write to whichever of them are present.
 */
#include "view/popup/mail/MailContentsSubjectCell.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"

#include "engine/scene/Scale9Sprite.h"

namespace {
const engine::Color3B kGoldTitle{254, 232, 198};
}

MailContentsSubjectCell::MailContentsSubjectCell() = default;
MailContentsSubjectCell::~MailContentsSubjectCell() = default;

bool MailContentsSubjectCell::init(const std::string& title)
{
    if (!Node::init()) {
        return false;
    }
    // Loading has to come before the title is set, because it binds m_titleLabel. Taking over the
    // root's size lets a parent stack the row by its height. If no root comes back, the size stays
    // as it was and init still succeeds.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    if (m_titleLabel) {
        m_titleLabel->setString(title);
    }
    return true;
}

// Builds the row through the one-argument init first, so the value label is bound when setsValue
// writes to it.
bool MailContentsSubjectCell::init(const std::string& title, const std::string& value)
{
    if (!init(title)) {
        return false;
    }
    setsValue(value);
    return true;
}

void MailContentsSubjectCell::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleLabel", m_titleLabel);
    bind.member("m_bonusLabel", m_bonusLabel);
    bind.member("m_valueLabel", m_valueLabel);
    bind.member("m_killNode", m_killNode);
    bind.member("m_goldBg", m_goldBg);
}

void MailContentsSubjectCell::setsValue(const std::string& value)
{
    if (m_valueLabel) {
        m_valueLabel->setString(value);
        m_valueLabel->setVisible(true);
    }
}

void MailContentsSubjectCell::setKilledGift()
{
    if (m_bonusLabel) {
        m_bonusLabel->setString(langText("210019"));
        m_bonusLabel->setVisible(true);
    }
    if (m_goldBg) {
        m_goldBg->setVisible(true);
    }
    if (m_titleLabel) {
        m_titleLabel->setColor(kGoldTitle);
    }
}

void MailContentsSubjectCell::setsfirBlood()
{
    if (m_killNode) {
        m_killNode->setVisible(true);
    }
    if (m_goldBg) {
        m_goldBg->setVisible(true);
    }
    // Unlike setKilledGift this also moves the title, putting its centre on its parent's origin.
    if (m_titleLabel) {
        m_titleLabel->setAnchorPoint({0.5F, 0.5F});
        m_titleLabel->setPosition({0, 0});
        m_titleLabel->setColor(kGoldTitle);
    }
}
