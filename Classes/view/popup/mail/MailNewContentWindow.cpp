/*
 * Builds the content page for one mail. The factory maps a mail kind to a window class, and the
 * shared init sets up the base window, loads the layout that all the classes have in common and
 * hands over to the class's own loadContent.
 */
#include "view/popup/mail/MailNewContentWindow.h"

#include "Ext/GUI/LayoutLoader.h"

#include "engine/scene/Director.h"

MailContentWindowSystem::~MailContentWindowSystem() = default;
MailContentWindowMonster::~MailContentWindowMonster() = default;
MailContentWindowCamp::~MailContentWindowCamp() = default;
MailNewContentWindowFarm::~MailNewContentWindowFarm() = default;
MailContentWindowBattle::~MailContentWindowBattle() = default;
MailContentWindowDetecting::~MailContentWindowDetecting() = default;
MailContentWindowDetected::~MailContentWindowDetected() = default;
MailContentWindowTrade::~MailContentWindowTrade() = default;

bool MailNewContentWindow::init(int mailId)
{
    if (!BasePopWindow::init()) {
        return false;
    }
    // Without a layout root the window takes the screen's size and init still succeeds.
    if (engine::Node* root = loadLayoutFile(kLayout, this, this)) {
        setContentSize(root->getContentSize());
    } else {
        setContentSize(engine::Director::getInstance().getWinSize());
    }
    setShowUItype(kShowType);
    // Runs last, so an override finds the layout loaded and the size set.
    loadContent(mailId);
    return true;
}

MailNewContentWindow* MailContentWindowCreator::createMailContentWindow(int kind, int mailId)
{
    // Kinds 2 and 1000 share one class; the other listed kinds have one each.
    switch (kind) {
    case 2:
    case 1000:
        return MailContentWindowSystem::create(mailId);
    case 3:
        return MailContentWindowMonster::create(mailId);
    case 4:
        return MailContentWindowCamp::create(mailId);
    case 5:
        return MailNewContentWindowFarm::create(mailId);
    case 6:
        return MailContentWindowBattle::create(mailId);
    case 7:
        return MailContentWindowDetecting::create(mailId);
    case 8:
        return MailContentWindowDetected::create(mailId);
    case 9:
        return MailContentWindowTrade::create(mailId);
    default:
        return nullptr;
    }
}
