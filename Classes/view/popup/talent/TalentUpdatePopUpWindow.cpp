/*
 * Fills a popup for a single talent from TalentNewManager and offers to raise it by one level.
 * init stores the talent id, loads the layout, which binds the controls, and then runs the first
 * refresh. After that the refresh runs again on each msg_tianfu_change notice while the window is
 * on the scene. checkCanUpdate reduces the talent's state to one code, and the refresh uses that
 * code to choose the effect lines, the hint and whether the button works. The raise itself is only
 * requested from the manager, so the new level shows up through the next refresh.
 */
#include "view/popup/talent/TalentUpdatePopUpWindow.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "controller/city/TalentNewManager.h"
#include "controller/regional/RegionalController.h"

#include "engine/base/String.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/format.h>

#include <vector>

namespace {

constexpr int kIconFit = 100;
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kRed(255, 0, 0);

// Does nothing for a null label, so a layout that lacks a control can still be refreshed.
void setText(RVLabel* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void setShown(engine::Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}

/// The effect value of a level counted from 1; a list shorter than the level gives 0.
int valueAt(const geniusInfo& talent, int index)
{
    // The index counts from 0: with values 5, 8, 12, level 2 has its value at index 1 (8) and the
    // next level at index 2 (12). The size is cast to int to keep the comparison signed, and a
    // negative index gives 0.
    return index >= 0 && index < static_cast<int>(talent.values.size()) ? talent.values[static_cast<size_t>(index)] : 0;
}

std::string effectLine(const char* key, int value)
{
    return langText(key) + ":+" + RegionalController::shared()->getLangForKey1("220062", RV_ITOA(value));
}

} // namespace

// The header only forward-declares the label, sprite and button types; construction and
// destruction of the members that hold them are kept here, where the full types are included.
TalentUpdatePopUpWindow::TalentUpdatePopUpWindow() = default;
TalentUpdatePopUpWindow::~TalentUpdatePopUpWindow() = default;

bool TalentUpdatePopUpWindow::init(int talentId)
{
    // Stored first, because the refresh at the end of init looks the talent up by this id.
    m_talentId = talentId;
    if (!BasePopWindow::init()) {
        return false;
    }
    // Loading fills the members named in bindLayout, so it has to come before anything that
    // touches a control.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    }
    RVUsualMeths::setButtonLabelStr(m_updateBtn, langText("103455"));
    refreshTalentUpdateView(nullptr);
    return true;
}

void TalentUpdatePopUpWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_titleText", m_titleText);
    bind.member("m_nameLabel", m_nameLabel);
    bind.member("m_descriptionText", m_descriptionText);
    bind.member("m_picContainer", m_picContainer);
    bind.member("m_lvNode", m_lvNode);
    bind.member("m_levelText", m_levelText);
    bind.member("m_maxLvLabel", m_maxLvLabel);
    bind.member("m_lockSpr", m_lockSpr);
    bind.member("m_effectNode", m_effectNode);
    bind.member("m_effectNextNode", m_effectNextNode);
    bind.member("m_curNumLabel", m_curNumLabel);
    bind.member("m_nextNumLabel", m_nextNumLabel);
    bind.member("m_hintText", m_hintText);
    bind.member("m_closeBtn", m_closeBtn);
    bind.member("m_updateBtn", m_updateBtn);
    bind.handler("onCloseClick", this, &TalentUpdatePopUpWindow::dealClickClose);
    bind.handler("onUpdateClick", this, &TalentUpdatePopUpWindow::dealClickUpdate);
}

void TalentUpdatePopUpWindow::onEnter()
{
    BasePopWindow::onEnter();
    observeUntilExit("msg_tianfu_change", &TalentUpdatePopUpWindow::refreshTalentUpdateView);
}

// The order of the tests decides which reason wins: a talent at its maximum reports kAtMaximum
// even when no points are left, and a locked one reports kLocked whatever its level.
int TalentUpdatePopUpWindow::checkCanUpdate() const
{
    TalentNewManager* talents = TalentNewManager::getInstance();
    const geniusInfo& talent = talents->talentMap[m_talentId];
    // Despite its name, boolLock() is true for a talent that is open; false means locked.
    if (!talent.boolLock()) {
        return kLocked;
    }
    if (talent.level >= talent.levelMax) {
        return kAtMaximum;
    }
    if (talents->freePoints <= 0) {
        return kNoPoints;
    }
    return kCanUpdate;
}

void TalentUpdatePopUpWindow::refreshTalentUpdateView(engine::Ref* /*object*/)
{
    TalentNewManager* talents = TalentNewManager::getInstance();
    const geniusInfo& talent = talents->talentMap[m_talentId];
    const int level = talent.level;
    const std::string id = RV_ITOA_S(m_talentId);
    // The refresh runs many times on one window, so the old icon must go before a new one is
    // added, or icons would pile up.
    if (m_picContainer) {
        m_picContainer->removeAllChildrenWithCleanup(true);
    }
    setShown(m_lockSpr, false);
    setShown(m_lvNode, true);
    setText(m_levelText, RV_ITOA(level));
    setText(m_maxLvLabel, fmt::format("/{}", talent.levelMax));
    setText(m_titleText, RVUsualMeths::getNameByPropId(id));
    setText(m_nameLabel, RVUsualMeths::getNameByPropId(id));
    // Two lookups: the property holds a language key, and langText turns that key into the text.
    setText(m_descriptionText, langText(RVUsualMeths::getPropValueByPropName(id, "description")));
    if (m_updateBtn) {
        m_updateBtn->setEnabled(true);
    }
    const int code = checkCanUpdate();
    if (m_updateBtn && code != kCanUpdate) {
        m_updateBtn->setEnabled(false);
    }
    engine::Sprite* icon = RVReloadRes::create_sprite(RVUsualMeths::getIconPath(id));
    if (code == kLocked) {
        setText(m_curNumLabel, effectLine("103453", 0));
        setText(m_nextNumLabel, effectLine("103454", valueAt(talent, 0)));
        std::string hint = langText("103458") + " ";
        bool first = true;
        std::vector<std::string> entries;
        // The requirements are "id;level" pairs joined by "|". With "12;3|15;5", talent 12 at
        // level 3 and talent 15 at level 2, only the second pair is named in the hint.
        RVUsualMeths::splitStrByTag(talent.open, "|", entries);
        for (const std::string& entry : entries) {
            std::vector<std::string> parts;
            RVUsualMeths::splitStrByTag(entry, ";", parts);
            if (parts.size() < 2) {
                continue;
            }
            const int required = engine::String(parts[1]).intValue();
            if (talents->getTalentLevel(engine::String(parts[0]).intValue()) >= required) {
                continue;
            }
            // The joining word goes only between requirements that are listed; skipped ones leave
            // first untouched.
            if (!first) {
                hint += " " + langText("103460") + " ";
            }
            first = false;
            hint += RegionalController::shared()->getLangForKey2("103459", RV_ITOA_S(required),
                                                                 RVUsualMeths::getNameByPropId(parts[0]));
        }
        setText(m_hintText, hint);
        for (RVLabel* label : {m_curNumLabel.getObject(), m_nextNumLabel.getObject()}) {
            if (label) {
                label->setColor(kGrey);
            }
        }
        setShown(m_lockSpr, true);
        setShown(m_lvNode, false);
        RVUsualMeths::makeSpriteGray(icon, true, false);
    } else {
        // Level 0 has no entry in the value list, so the current effect is shown as 0.
        setText(m_curNumLabel, effectLine("103453", level > 0 ? valueAt(talent, level - 1) : 0));
        // At the maximum there is no next value to show, so the next-effect node is hidden and the
        // current one moves to x 0 of its parent.
        if (code == kAtMaximum) {
            setShown(m_effectNextNode, false);
            if (m_effectNode) {
                m_effectNode->setPositionX(0);
            }
            setText(m_hintText, langText("103457"));
            if (m_hintText) {
                m_hintText->setColor(kRed);
            }
        } else {
            setText(m_nextNumLabel, effectLine("103454", valueAt(talent, level)));
            // The empty text clears a hint left by an earlier refresh.
            setText(m_hintText, code == kNoPoints ? langText("103456") : "");
        }
    }
    RVUsualMeths::setSpriteMaxSize(icon, kIconFit, false);
    if (m_picContainer && icon) {
        m_picContainer->addChild(icon);
    }
}

void TalentUpdatePopUpWindow::dealClickClose()
{
    dealRemoveSelf();
}

void TalentUpdatePopUpWindow::dealClickUpdate()
{
    // The state is not tested here; the refresh keeps the button disabled for every code except
    // kCanUpdate.
    TalentNewManager::getInstance()->updateTianFuLevel(m_talentId);
}
