// The moderator pages: the contact page with its flag, the grid of the moderators' languages and the longer
// introduction over it, and the grid of the offered interface languages.
#include "host/Driver.h"
#include "host/Gallery.h"
#include "host/gallery/PopupStage.h"

#include "controller/scene/PopupWindowManager.h"
#include "model/WorldData.h"
#include "view/popup/setting/IntroPopUpWindow.h"
#include "view/popup/setting/MODContactWindow.h"
#include "view/popup/setting/MODLanguageWindow.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

#include <array>

namespace host {
namespace {

void openPage(BasePopWindow* window)
{
    PopupWindowManager::getInstance()->addPopupInView(window, true, false, false);
}

/// The languages a moderators' answer could name, as its "langlist" entries.
engine::Array* moderatorLanguages()
{
    engine::Array* list = engine::Array::create();
    for (const char* code : {"en", "fr", "de", "es", "pt", "ru", "ar", "tr", "zh_TW", "ko", "ja"}) {
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject(engine::String::create(code), "lang");
        list->addObject(entry);
    }
    return list;
}

/// The contact page, as the pages it opens show over it.
MODContactWindow* openContact()
{
    MODContactWindow* contact = MODContactWindow::create();
    openPage(contact);
    return contact;
}

/// The moderators' languages, as the contact page's language button opens them once their list has come.
void moderatorGrid()
{
    MODContactWindow* contact = openContact();
    engine::Dictionary* answer = engine::Dictionary::create();
    answer->setObject(moderatorLanguages(), "langlist");
    contact->getMODLangFromSeverBack(answer);
    contact->onClickLanBtn();
}

void introduction()
{
    openContact();
    openPage(IntroPopUpWindow::create());
}

/// Nine languages offered, so that the grid takes its third row.
std::array<int32_t, 13> g_savedSwitches{};

void nineOffered()
{
    auto& switches = WorldData::shared()->languageSwitches;
    g_savedSwitches = switches;
    for (size_t i = 0; i < switches.size(); ++i) {
        switches.at(i) = i < 9 ? 0 : 1;
    }
}

void closeNineOffered(Driver& driver)
{
    WorldData::shared()->languageSwitches = g_savedSwitches;
    leaveRootScene(driver);
}

} // namespace

RV_GALLERY_ENTRY({
    .name = "setting/MODContactWindow",
    .className = "MODContactWindow",
    .show = opensInPageFrame([] { openPage(MODContactWindow::create()); }, "MODContactWindow/m_lanBtn"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/MODLanguageWindow2",
    .className = "MODLanguageWindow2",
    .show = opensInPageFrame(moderatorGrid, "MODLangViewCell"),
    .close = leavePageFrame,
});

RV_GALLERY_ENTRY({
    .name = "setting/MODLanguageWindow",
    .className = "MODLanguageWindow",
    .show = popsUpOnRoot([] { return MODLanguageWindow::create(); }, "MODLanguageWindow/m_listBG"),
    .close = leaveRootScene,
});

RV_GALLERY_ENTRY({
    .name = "setting/MODLanguageWindowNine",
    .className = "MODLanguageWindow",
    .show = popsUpOnRoot(
        [] {
            nineOffered();
            return MODLanguageWindow::create();
        },
        "MODLanguageWindow/m_listBG"),
    .close = closeNineOffered,
});

RV_GALLERY_ENTRY({
    .name = "setting/IntroPopUpWindow",
    .className = "IntroPopUpWindow",
    .show = opensInPageFrame(introduction, "IntroPopUpWindow/m_container"),
    .close = leavePageFrame,
});

} // namespace host
