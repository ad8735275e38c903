// The back key over the conversation window: a scene pushed up by the keyboard comes down first.
#include "../view/popup/RequestFixture.h"

#include "model/MailDataInfo.h"
#include "model/WorldData.h"
#include "scene/ScenePack.h"
#include "view/popup/mail/MailDialogWindow.h"

#include "engine/base/Array.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace testing_popup {
namespace {

class ScenePackTest : public RequestTest {};

TEST_F(ScenePackTest, TheBackKeyFirstBringsDownTheSceneTheKeyboardPushedUp)
{
    engine::RefPtr<MailDataInfo> mail = MailDataInfo::create();
    mail->uid = "m-1";
    mail->type = mail_type::kPersonal;
    mail->fromUid = "npc-brannoc";
    mail->chats = engine::Array::create();
    WorldData::shared()->mails[mail->uid] = mail.get();
    popups().addPopupInView(TestWindow::create(), true);
    MailDialogWindow* dialog = MailDialogWindow::create(mail.get());
    ASSERT_NE(dialog, nullptr);
    popups().addPopupView(dialog, false, true, nullptr);
    ASSERT_EQ(popups().getCurrentPopupView(), dialog);

    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    // Two different offsets, 180 on the running scene and 40 on the page layer, let the checks
    // tell which of them a press has moved back.
    running->setPositionY(180);
    level(2)->setPositionY(40);
    // This press is spent on the scene: it goes from 180 to 0, while the layer keeps its 40 and
    // the dialog stays current.
    rootScene->keyBackClicked();
    EXPECT_FLOAT_EQ(running->getPositionY(), 0);
    EXPECT_EQ(popups().getCurrentPopupView(), dialog) << "the window stays for the next press";
    EXPECT_FLOAT_EQ(level(2)->getPositionY(), 40);

    // With the scene already at 0, the same call now reaches the window: the layer goes from 40 to
    // 0 and the dialog closes.
    rootScene->keyBackClicked();
    EXPECT_FLOAT_EQ(level(2)->getPositionY(), 0) << "the page layer comes back to its place";
    EXPECT_NE(popups().getCurrentPopupView(), dialog) << "the scene lies still, so the window closes";
    popups().removeAllPopupView();
    // The world data is shared, so the entry is taken out before the test ends, while mail, which
    // supplies the key, is still alive.
    WorldData::shared()->mails.erase(mail->uid);
}

} // namespace
} // namespace testing_popup
