/*
 * Presents one soldier reward at full size, with its name, its amount and four timed particle
 * effects. init loads the layout, then reads "reward" from the given row and uses that number both
 * for the picture and for the lookup in the "soldier" table. It ends by scheduling the
 * showPartical methods, which attach their effects to nodes that bindLayout has filled.
 */
#include "view/popup/levy/LevySuperSoliderWindow.h"

#include "view/popup/levy/LevySheets.h"

#include "controller/main/SoundNewManager.h"
#include "controller/regional/RegionalController.h"
#include "model/DictRead.h"

#include "Ext/GUI/LayoutLoader.h"
#include "Ext/GUI/RVLabel.h"
#include "Ext/RVConfigAnalyzer.h"
#include "Ext/RVLangText.h"
#include "Ext/RVNumberText.h"
#include "Ext/RVUsualMeths.h"
#include "Ext/effects/ParticleManager.h"

#include "engine/base/Dictionary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/widgets/ControlButton.h"

#include <fmt/printf.h>

namespace {

// Vertical offset shared by the title shine and the amount effect; the other two effects stay
// where createParticle puts them.
constexpr float kEffectDrop = -50;

// The result can be null, so the callers test it together with their target node before attaching
// it.
SelfParticle* particle(const char* name)
{
    return ParticleManager::createParticle(name, {}, 0, nullptr);
}

} // namespace

LevySuperSoliderWindow::LevySuperSoliderWindow() = default;
LevySuperSoliderWindow::~LevySuperSoliderWindow() = default;

void LevySuperSoliderWindow::bindLayout(LayoutBindings& bind)
{
    bind.member("m_numTxt02", m_numTxt02);
    bind.member("m_numTxt01", m_numTxt01);
    bind.member("m_superTxt", m_superTxt);
    bind.member("m_soldierName", m_soldierName);
    bind.member("m_closeButton", m_closeButton);
    bind.member("m_container", m_container);
    bind.member("m_mainNode", m_mainNode);
    bind.member("m_titleNode", m_titleNode);
    bind.member("m_numNode", m_numNode);
    bind.handler("onCloseClick", this, &LevySuperSoliderWindow::onCloseClick);
}

// The second argument is accepted and not read. Labels and nodes are tested before use, so a
// layout that lacks one shows the rest.
bool LevySuperSoliderWindow::init(engine::Dictionary* row, int /*mode*/)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // The sheets must be loaded before the layout and the picture are created; they are released
    // when this window is cleaned up.
    levy_sheets::holdFor(this);
    loadLayoutFile(kLayout, this, this);
    RVUsualMeths::setButtonLabelStr(m_closeButton, langText("230421"));
    if (m_superTxt) {
        m_superTxt->setString(langText("291010"));
    }
    setContentSize(engine::Director::getInstance().getWinSize());
    if (m_mainNode) {
        m_mainNode->setPositionY(m_mainNode->getPositionY() + 0.5F * getWindowExtHeight());
    }
    const int reward = dict_read::integer(row, "reward");
    // A reward of 107 gives "arm107.png", without the "_small" that the list rows use.
    if (engine::Sprite* picture = RVReloadRes::create_sprite(fmt::sprintf("arm%d.png", reward))) {
        if (m_container) {
            m_container->addChild(picture);
        }
    }
    SoundNewManager::sharedSound()->playEffects("ui_slotreward");
    if (m_numTxt01) {
        m_numTxt01->setString(langText("220347"));
    }
    if (m_numTxt02) {
        // Takes "num_3", the amount that LevyNormalSoldierWindow uses for three equal reels, so no
        // reel count is needed here.
        m_numTxt02->setString(RV_ITOA(dict_read::integer(row, "num_3")));
    }
    const engine::Dictionary* soldiers = RegionalController::shared()->DBXMLManager()->getGroupDictByKey("soldier");
    const engine::Dictionary* soldier =
        soldiers ? RVUsualMeths::dynamciCaseDictNull(soldiers->objectForKey(RV_ITOA(reward))) : nullptr;
    // Without a matching soldier row the label keeps its layout text, while the picture above is
    // still shown.
    if (soldier && m_soldierName) {
        m_soldierName->setString(langText(dict_read::text(soldier, "name")));
    }
    // The delays, not the method numbers, set the order: the burst on the picture at 0.05 s, the
    // title effects at 0.23 s and 0.25 s, and the amount effect at 0.4 s.
    scheduleOnce(&LevySuperSoliderWindow::showPartical1, 0.23F);
    scheduleOnce(&LevySuperSoliderWindow::showPartical2, 0.25F);
    scheduleOnce(&LevySuperSoliderWindow::showPartical3, 0.05F);
    scheduleOnce(&LevySuperSoliderWindow::showPartical4, 0.4F);
    return true;
}

void LevySuperSoliderWindow::showPartical1(float /*dt*/)
{
    if (SelfParticle* effect = particle("BgShineLight_Common"); effect && m_titleNode) {
        effect->setPositionY(kEffectDrop);
        // The order of -1 puts the shine behind the title node's own content.
        m_titleNode->addChild(effect, -1);
    }
}

void LevySuperSoliderWindow::showPartical2(float /*dt*/)
{
    if (SelfParticle* effect = particle("levy_BiaotiLizi"); effect && m_titleNode) {
        // Has the same order of -1 as the shine, so it too stays behind the title.
        m_titleNode->addChild(effect, -1);
    }
}

void LevySuperSoliderWindow::showPartical3(float /*dt*/)
{
    if (SelfParticle* effect = particle("BaoKaiLizi_Common"); effect && m_container) {
        // Added without an order, after init has put the picture in the same container, so the
        // burst appears over the soldier.
        m_container->addChild(effect);
    }
}

void LevySuperSoliderWindow::showPartical4(float /*dt*/)
{
    if (SelfParticle* effect = particle("levy_ShuliangLizi"); effect && m_numNode) {
        effect->setPositionY(kEffectDrop);
        m_numNode->addChild(effect);
    }
}

void LevySuperSoliderWindow::onCloseClick(engine::Ref* /*sender*/, engine::ControlEvent /*event*/)
{
    dealRemoveSelf();
}
