// The sample scene through the real dispatchers: taps, a covering dialog, typing, the back key, the pinch, and the
// window's own events as the desktop delivers them.
#include "support/Journey.h"
#include "support/ScratchFolder.h"

#include "host/NodeQuery.h"
#include "host/Window.h"

#include "engine/input/TextInputDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <SDL.h>

#include <cstring>
#include <fstream>

namespace journey {
namespace {

// Fixture for the journeys on the sample scene, which the constructor asks for through the
// options. The text helpers turn a missing node into a readable marker, so a failed lookup shows
// up in the comparison, while mouse() needs its node to be on the scene already.
class SampleJourney : public Journey {
protected:
    SampleJourney() { options.sample = true; }

    // Null both when nothing answers to the name and when the node found is not an edit box, so
    // callers check the result before using it.
    engine::EditBox* field(std::string_view name) { return dynamic_cast<engine::EditBox*>(player().find(name)); }

    // The marker names the field, so a comparison fails with a clear message instead of reading
    // through a null pointer.
    std::string fieldText(std::string_view name)
    {
        engine::EditBox* box = field(name);
        return box ? box->getText() : "<" + std::string(name) + " not shown>";
    }

    std::string textOf(std::string_view name)
    {
        engine::Node* node = player().find(name);
        return node ? host::textOf(*node) : "<" + std::string(name) + " not shown>";
    }

    /// A mouse event at the middle of a node, in window coordinates (y down).
    SDL_Event mouse(Uint32 type, std::string_view name)
    {
        // The lookup is dereferenced at once, so the name must belong to a node that is showing.
        const engine::Rect box = host::screenBox(*player().find(name));
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = int(box.getMidX());
        // The screen box counts y from the bottom, SDL from the top: on a screen 1136 high, a
        // middle at 200 becomes 936.
        event.button.y = int(player().screenSize().height - box.getMidY());
        return event;
    }
};

TEST_F(SampleJourney, TapsCountAndFillTheBar)
{
    ASSERT_TRUE(player().waitFor("m_tapBtn"));
    // Without a tap there is no fill to find, so the one found at the end comes from the two taps.
    EXPECT_FALSE(player().find("m_barFill"));
    player().tap("m_tapBtn");
    // The same button, this time by a path through its owners. A count of 2 shows that both forms
    // of name reach it.
    player().tap("SampleLayer/m_panel/m_tapBtn");
    EXPECT_EQ(textOf("m_countLabel"), "Taps: 2");
    EXPECT_TRUE(player().find("m_barFill"));
}

TEST_F(SampleJourney, ACoveredButtonDoesNotReactUntilTheDialogCloses)
{
    ASSERT_TRUE(player().tap("m_dialogBtn"));
    ASSERT_TRUE(player().waitFor("SampleDialog/m_closeBtn"));
    // The tap is aimed at the covered button's place while the dialog lies above it, so the
    // unchanged count is the proof that the dialog kept it.
    player().tap("m_tapBtn");
    EXPECT_EQ(textOf("m_countLabel"), "Taps: 0");

    player().tap("m_closeBtn");
    EXPECT_FALSE(player().find("m_dialog"));
    // A count of 1, not 2, also shows that the earlier covered tap was not held back and delivered
    // late.
    player().tap("m_tapBtn");
    EXPECT_EQ(textOf("m_countLabel"), "Taps: 1");
}

TEST_F(SampleJourney, TheDialogIsTheThemesWindowAndItsControlsAnswer)
{
    ASSERT_TRUE(player().tap("m_dialogBtn"));
    // Looks the button up anew on each call, and gives null for a missing node or one of another
    // type.
    const auto button = [&](std::string_view name) {
        return dynamic_cast<engine::ControlButton*>(player().find(name));
    };
    ASSERT_TRUE(button("m_tabItems") && button("m_checkBtn"));
    EXPECT_TRUE(button("m_tabTroops")->isSelected());
    // The tabs exclude each other: choosing one must also clear the one that was selected at the
    // start.
    player().tap("m_tabItems");
    EXPECT_TRUE(button("m_tabItems")->isSelected());
    EXPECT_FALSE(button("m_tabTroops")->isSelected());
    player().tap("m_tabLocked");
    EXPECT_TRUE(button("m_tabItems")->isSelected()) << "a disabled tab takes no tap";

    // The check button is a toggle, so the second tap must undo the first.
    player().tap("m_checkBtn");
    EXPECT_TRUE(button("m_checkBtn")->isSelected());
    player().tap("m_checkBtn");
    EXPECT_FALSE(button("m_checkBtn")->isSelected());

    // The bar shows progress by its width, so the width is kept from before the training to
    // compare with.
    const float before = player().find("m_progress")->getContentSize().width;
    player().tap("m_trainBtn");
    EXPECT_EQ(textOf("m_infoLabel"), "Trained: 80%");
    EXPECT_GT(player().find("m_progress")->getContentSize().width, before);
    // The first tap left the label at 80%, and three more must bring it to the final text rather
    // than another percentage.
    for (int i = 0; i < 3; ++i)
        player().tap("m_trainBtn");
    EXPECT_EQ(textOf("m_infoLabel"), "Fully trained");

    player().tap("m_nameField");
    // Thirty-seven characters go in and twenty-four stay, so the cut falls just after the W of
    // "Watch".
    player().type("Blue Banner of the Fen Watch Who Hold");
    EXPECT_EQ(fieldText("m_nameField"), "Blue Banner of the Fen W") << "held to its twenty-four characters";

    player().tap("m_okBtn");
    EXPECT_FALSE(player().find("m_dialog"));
    EXPECT_EQ(textOf("m_statusLabel"), "The dialog was closed.");
    // Nothing in this test taps the counting button on purpose, so any other number would be a tap
    // that fell through the dialog.
    EXPECT_EQ(textOf("m_countLabel"), "Taps: 0") << "the OK button's tap reached nothing behind it";
}

TEST_F(SampleJourney, TypingGoesIntoTheTappedField)
{
    // No field has been tapped yet, so this text has nowhere to go.
    player().type("ignored");
    EXPECT_EQ(fieldText("m_textField"), "");

    player().tap("m_textField");
    player().type("Héllo");
    // Removes the "o": "Héllo" becomes "Héll", and the next typing makes it "Héll!". The newline
    // is not stored.
    engine::Director::getInstance().getTextInputDispatcher()->dispatchDeleteBackward();
    player().type("!\n");
    EXPECT_EQ(fieldText("m_textField"), "Héll!");
    EXPECT_FALSE(field("m_textField")->isEditing()) << "the return key ends the typing";
    player().type("more");
    EXPECT_EQ(fieldText("m_textField"), "Héll!");
}

TEST_F(SampleJourney, TheBackKeyClosesTheDialogBeforeAnythingElse)
{
    player().tap("m_dialogBtn");
    EXPECT_TRUE(player().back());
    EXPECT_FALSE(player().find("m_dialog"));
    EXPECT_EQ(textOf("m_statusLabel"), "The back key closed the dialog.");
    // The scene's own count starts at 1 here, so the first press was used up by the dialog and
    // never counted.
    player().back();
    EXPECT_EQ(textOf("m_statusLabel"), "The back key was pressed (1).");
}

TEST_F(SampleJourney, APinchScalesTheCrest)
{
    const float before = host::screenBox(*player().find("m_crest")).size.width;
    const engine::Rect area = host::screenBox(*player().find("m_crest"));
    player().pinch({area.getMidX(), area.getMidY()}, 1.5f);
    player().wait(0.1);
    // Within one unit either way: a crest 200 wide must come out between 299 and 301.
    EXPECT_NEAR(host::screenBox(*player().find("m_crest")).size.width, before * 1.5f, 1.0f);
}

TEST_F(SampleJourney, ThePictureShowsTheGiltButton)
{
    const engine::Image picture = player().screenshot();
    ASSERT_EQ(picture.getWidth(), 640);
    ASSERT_EQ(picture.getHeight(), int(player().screenSize().height));
    // The box measures y upwards but the picture's rows run downwards, hence the subtraction when
    // the pixel is read.
    const engine::Rect box = host::screenBox(*player().find("m_tapBtn"));
    // Left of the title, on the gilt face: red over green over blue, opaque.
    const uint32_t rgba = picture.pixelAt(int(box.getMinX() + 20), int(picture.getHeight() - box.getMidY()));
    // The pixel is packed with red in the highest byte and alpha in the lowest: 0xC8A050FF gives
    // red 200, green 160, blue 80 and alpha 255.
    const int r = int(rgba >> 24);
    const int g = int(rgba >> 16 & 0xFF);
    const int b = int(rgba >> 8 & 0xFF);
    EXPECT_GT(r, 150);
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
    EXPECT_EQ(rgba & 0xFF, 0xFFu);
}

TEST_F(SampleJourney, TheMouseIsAFingerEscapeTheBackKeyAndTheWheelAPinch)
{
    player().handleEvent(mouse(SDL_MOUSEBUTTONDOWN, "m_tapBtn"));
    player().handleEvent(mouse(SDL_MOUSEBUTTONUP, "m_tapBtn"));
    EXPECT_EQ(textOf("m_countLabel"), "Taps: 1");

    // This event is used again for the paste below, where only the key and the modifier change and
    // the type stays a key press.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    player().handleEvent(key);
    EXPECT_EQ(textOf("m_statusLabel"), "The back key was pressed (1).");

    player().handleEvent(mouse(SDL_MOUSEBUTTONDOWN, "m_textField"));
    player().handleEvent(mouse(SDL_MOUSEBUTTONUP, "m_textField"));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event; "moor" and its terminator fit well
    // within it.
    std::strcpy(text.text.text, "moor");
    player().handleEvent(text);
    // Filled before the Ctrl+V event is sent. The paste is added after the typed text, giving
    // "moor and fen".
    player().window().setClipboardText(" and fen");
    key.key.keysym.sym = SDLK_v;
    key.key.keysym.mod = KMOD_LCTRL;
    player().handleEvent(key);
    EXPECT_EQ(fieldText("m_textField"), "moor and fen");
}

TEST_F(SampleJourney, MinimisingIsGoingToTheBackground)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    player().handleEvent(event);
    EXPECT_TRUE(engine::Director::getInstance().isPaused());
    // The same window event with only its kind changed, so the pause must end through the restore
    // alone.
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    player().handleEvent(event);
    EXPECT_FALSE(engine::Director::getInstance().isPaused());
}

TEST(Closing, SavesTheSettingsAndTheSandbox)
{
    namespace fs = std::filesystem;
    const testing_support::ScratchFolder scratch("ravenmoor-closing");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path profile = scratch.path() / "profile";
    host::Options options;
    options.headless = true;
    options.profileDir = profile.string();
    options.contentDir = Journey::contentDir();
    {
        // The driver lives only inside this block. It is destroyed before the files are read, so
        // the checks see what closing left on disk.
        host::Driver driver(options);
        ASSERT_TRUE(driver.start()) << driver.error();
        engine::UserDefault::getInstance().setStringForKey("closing_check", "kept");
        driver.wait(0.1);
    }
    std::ifstream settings(profile / engine::UserDefault::kFileName);
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty text, so a missing settings file fails here
    // too.
    EXPECT_NE(text.find("kept"), std::string::npos);
    EXPECT_TRUE(fs::exists(profile / "sandbox.json"));
}

TEST(Window, WithNoDisplayItSaysSoAndNamesHeadless)
{
    // With these unset, neither a display nor a forced SDL driver is named by the environment.
    // They stay unset for the rest of the process.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string why;
    EXPECT_EQ(host::Window::open(640, 1136, false, &why), nullptr);
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
    EXPECT_NE(why.find("--headless"), std::string::npos) << why;
}

} // namespace
} // namespace journey
