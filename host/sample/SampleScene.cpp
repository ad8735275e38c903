/*
 * Builds a demo scene around one layer and supplies the application delegate that runs it. The
 * delegate asks createSampleScene for the scene, whose layer loads the picture sheets, lays a
 * backdrop and then reads a layout with itself as owner. During that read the reader hands named
 * nodes and handler names back through onAssignMember and onResolveControlSelector, so the members
 * are ready when the read returns. The dialog is built the same way from a second layout, on
 * demand, as a child of the layer, and reports its closing through a callback. The layer keeps the
 * tap, zoom and back key state, while the dialog's own state starts afresh each time it opens.
 */
#include "host/sample/SampleScene.h"

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/EditBox.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace host {

namespace {

// The 1.0 keeps the division in floating point; 1 / 48 in integers would be zero.
constexpr double kFrameInterval = 1.0 / 48;
constexpr std::string_view kSceneLayout = "layouts/SampleScene";
constexpr std::string_view kDialogLayout = "layouts/ThemeSample";
/// The sheets the two layouts draw from: the theme, and the common icons.
constexpr std::array<std::string_view, 2> kSheets = {"Zpv_Common/Zpv_Common_1.plist", "Zpv_Common/Zpv_Common_9.plist"};
constexpr std::string_view kWoodFrame = "tongyong_di.png";
// Taps past this number are still counted, but the bar grows no further.
constexpr int kTapsToFill = 10;
/// The pinch's range, as a share of the crest's size in its layout.
constexpr float kMinZoom = 0.5f;
constexpr float kMaxZoom = 2.5f;
// Puts the dialog above the layout's root, which is added at the default order, and the backdrop
// at -1.
constexpr int kDialogZOrder = 10;
/// The dialog takes every touch before the scene's controls do, and its own controls before itself.
constexpr int kDialogTouchPriority = -20;
constexpr int kDialogControlPriority = -30;
// From 70 in steps of 10 the bar passes 80 and 90 and is full at the third click.
constexpr int kTrainingStep = 10;
constexpr int kTrainingStart = 70;
constexpr int kFullTraining = 100;

/// Keeps a named node of a layout in `slot` when it is of that class.
template <class T>
bool take(std::string_view name, engine::Node* node, std::string_view wanted, T*& slot)
{
    // The name is tested before the cast, so a node meant for another slot never disturbs this
    // one.
    if (name != wanted)
        return false;
    // A node of another class leaves the slot null and gives false, which is how a missing or
    // mistyped node looks to the code that checks the slot later.
    slot = dynamic_cast<T*>(node);
    return slot != nullptr;
}

/// Runs a member of the owner as a control's handler.
template <class T>
engine::ControlHandler handler(T* owner, void (T::*method)(engine::Ref*))
{
    // The handler holds a bare pointer to its owner and takes no reference, so the owner has to
    // outlive the control. Here the controls sit in the tree below their owner. The event kind is
    // dropped, since no handler looks at it.
    return [owner, method](engine::Ref* sender, engine::ControlEvent) { (owner->*method)(sender); };
}

/// A sheet that is missing shows up as the layouts' missing pictures, which the reader reports.
void loadSheets()
{
    // Runs before the backdrop and the layouts, because both look their pictures up in the cache
    // this fills.
    for (std::string_view sheet : kSheets)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

/// Every control under `node` hears its touches before the dialog that holds it.
void raiseControls(engine::Node* node)
{
    if (auto* control = dynamic_cast<engine::Control*>(node))
        control->setTouchPriority(kDialogControlPriority);
    // The walk goes on below a control too, so a control nested in another one is raised as well.
    for (engine::Node* child : node->getChildren())
        raiseControls(child);
}

/// The theme's sample window over a shade, which swallows every touch under it: its tabs, check and training button
/// answer; OK, Cancel and the close button close it.
class SampleDialog : public engine::Creatable<SampleDialog, engine::Layer>,
                     public engine::MemberVariableAssigner,
                     public engine::SelectorResolver {
public:
    // The callback is stored before the layout is read, and a window that does not load gives
    // false, for which onDialogClick has its own status text.
    bool init(std::function<void()> onClose)
    {
        if (!Layer::init())
            return false;
        m_onClose = std::move(onClose);
        const engine::Size win = engine::Director::getInstance().getWinSize();
        setContentSize(win);
        setName("m_dialog");
        setTouchMode(TouchMode::OneByOne);
        // Works together with onTouchBegan, which claims each touch it is offered: a claimed touch
        // is swallowed and so does not reach the scene's controls below.
        setSwallowsTouches(true);
        setTouchPriority(kDialogTouchPriority);
        setTouchEnabled(true);

        engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
        engine::Node* window = reader->readNodeGraphFromFile(kDialogLayout, this, win);
        // Only the window itself is required. Named members may still be null after the read, so
        // each handler below checks the pointers it uses.
        if (!window)
            return false;
        // Has to follow the read, as it changes the controls that already exist under the window
        // and none made later.
        raiseControls(window);
        addChild(window);
        return true;
    }

    // Claims the touch wherever it lands, also outside the window's picture, which makes the
    // dialog modal.
    bool onTouchBegan(engine::Touch*, engine::TouchEvent*) override { return true; }

    bool onAssignMember(engine::Ref*, std::string_view name, engine::Node* node) override
    {
        // The chain stops at the first name that fits, so one node fills one slot; a name not
        // listed here gives false.
        return take(name, node, "m_tabTroops", m_tabs[0]) || take(name, node, "m_tabItems", m_tabs[1]) ||
               take(name, node, "m_checkBtn", m_check) || take(name, node, "m_infoLabel", m_infoLabel) ||
               take(name, node, "m_captionLabel", m_captionLabel) || take(name, node, "m_progress", m_progress);
    }

    engine::ControlHandler onResolveControlSelector(engine::Ref*, std::string_view name) override
    {
        // Built once, at the first call, and shared by later dialogs. The keys are views of string
        // literals, which last as long as the program. Three names lead to the same closing
        // handler.
        static const std::map<std::string_view, void (SampleDialog::*)(engine::Ref*)> kHandlers = {
            {"onTabClick", &SampleDialog::onTabClick},     {"onCheckClick", &SampleDialog::onCheckClick},
            {"onTrainClick", &SampleDialog::onTrainClick}, {"onInfoClick", &SampleDialog::onInfoClick},
            {"onOkClick", &SampleDialog::onCloseClick},    {"onCancelClick", &SampleDialog::onCloseClick},
            {"onCloseClick", &SampleDialog::onCloseClick},
        };
        const auto found = kHandlers.find(name);
        // A name that is not in the table gets an empty handler instead of a failure.
        return found == kHandlers.end() ? engine::ControlHandler() : handler(this, found->second);
    }

private:
    // Selects the tab that sent the click and deselects the other, so a click on the selected tab
    // leaves it selected.
    void onTabClick(engine::Ref* sender)
    {
        for (engine::ControlButton* tab : m_tabs)
            if (tab)
                tab->setSelected(tab == sender);
    }

    void onCheckClick(engine::Ref*)
    {
        if (m_check)
            m_check->setSelected(!m_check->isSelected());
    }

    void onTrainClick(engine::Ref*)
    {
        if (!m_progress || !m_infoLabel || m_training >= kFullTraining)
            return;
        // The bar's width at the start stands for the training at the start.
        if (m_fullWidth <= 0)
            m_fullWidth = m_progress->getPreferredSize().width * kFullTraining / kTrainingStart;
        // With a full width of 200, the first click makes 80 and a bar 160 wide, and the third
        // makes 100 and a bar 200 wide. The cap keeps the bar within its full width if the step is
        // changed to one that does not land on 100.
        m_training = std::min(kFullTraining, m_training + kTrainingStep);
        m_progress->setPreferredSize(
            {m_fullWidth * float(m_training) / kFullTraining, m_progress->getPreferredSize().height});
        m_infoLabel->setString(m_training >= kFullTraining ? "Fully trained" : fmt::format("Trained: {}%", m_training));
    }

    // The layout's own caption stays until the first click, which shows the longer text; after
    // that the two texts here take turns.
    void onInfoClick(engine::Ref*)
    {
        if (!m_captionLabel)
            return;
        m_showingInfo = !m_showingInfo;
        m_captionLabel->setString(m_showingInfo ? "Raises the morale of the troops around it."
                                                : "Carried before the march.");
    }

    void onCloseClick(engine::Ref*)
    {
        if (m_onClose)
            m_onClose();
    }

    std::function<void()> m_onClose;
    // These pointers are filled while the layout is read and stay null for a name that the layout
    // does not supply.
    std::array<engine::ControlButton*, 2> m_tabs{};
    engine::ControlButton* m_check = nullptr;
    engine::LabelTTF* m_infoLabel = nullptr;
    engine::LabelTTF* m_captionLabel = nullptr;
    engine::Scale9Sprite* m_progress = nullptr;
    // Zero means not measured yet; onTrainClick sets it at its first run.
    float m_fullWidth = 0;
    int m_training = kTrainingStart;
    bool m_showingInfo = false;
};

/// The scene's layer: it owns the layout's nodes, hears the back key, and pinches the crest with every finger that
/// no control claimed.
class SampleLayer : public engine::Creatable<SampleLayer, engine::Layer>,
                    public engine::MemberVariableAssigner,
                    public engine::SelectorResolver {
public:
    // The order matters: the sheets come first, then the backdrop that needs one of their frames,
    // then the layout. False is returned when a node that later code uses unchecked is absent.
    bool init()
    {
        if (!Layer::init())
            return false;
        loadSheets();
        const engine::Size win = engine::Director::getInstance().getWinSize();
        setContentSize(win);
        setName("SampleLayer");
        setKeypadEnabled(true);
        setTouchMode(TouchMode::AllAtOnce);
        setTouchEnabled(true);

        tileBackdrop(win);
        engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
        engine::Node* root = reader->readNodeGraphFromFile(kSceneLayout, this, win);
        // The track is left out of this test because onTapClick copes without it. The others are
        // used with no further check, the status label by each setStatus call.
        if (!root || !m_countLabel || !m_statusLabel || !m_barFill || !m_crest) {
            engine::logWarning("the sample scene's layout did not load");
            return false;
        }
        addChild(root);
        // Zoom is a factor on the scale the layout gave the crest: with 0.8 in the layout, a zoom
        // of 1.5 sets 1.2.
        m_baseScale = m_crest->getScale();
        // Kept from the start because it is also the smallest width the fill may take.
        m_fillHeight = m_barFill->getPreferredSize().height;
        return true;
    }

    bool onAssignMember(engine::Ref*, std::string_view name, engine::Node* node) override
    {
        return take(name, node, "m_countLabel", m_countLabel) || take(name, node, "m_statusLabel", m_statusLabel) ||
               take(name, node, "m_barTrack", m_barTrack) || take(name, node, "m_barFill", m_barFill) ||
               take(name, node, "m_crest", m_crest);
    }

    engine::ControlHandler onResolveControlSelector(engine::Ref*, std::string_view name) override
    {
        if (name == "onTapClick")
            return handler(this, &SampleLayer::onTapClick);
        if (name == "onDialogClick")
            return handler(this, &SampleLayer::onDialogClick);
        // An unknown name gets an empty handler.
        return {};
    }

    void keyBackClicked() override
    {
        // An open dialog takes the key first. This way of closing does not pass through the
        // dialog's callback, so it sets a status text of its own.
        if (m_dialog) {
            closeDialog();
            setStatus("The back key closed the dialog.");
        } else {
            ++m_backs;
            setStatus(fmt::format("The back key was pressed ({}).", m_backs));
        }
    }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::TouchEvent*) override
    {
        for (engine::Touch* t : touches)
            m_fingers[t->getID()] = t->getLocation();
        // Measuring again whenever a finger lands makes the next movement start from the present
        // zoom, so the crest does not jump when the measured pair changes.
        m_pinchStart = span();
        m_zoomStart = m_zoom;
    }

    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::TouchEvent*) override
    {
        for (engine::Touch* t : touches)
            m_fingers[t->getID()] = t->getLocation();
        // The start distance is zero with fewer than two fingers, or with two on the same point,
        // and the test keeps it out of the division below.
        if (m_fingers.size() >= 2 && m_pinchStart > 0) {
            // Fingers that began 100 apart at zoom 1 and are now 150 apart give 1.5; at 300 apart
            // the result would be 3 and is held at 2.5.
            m_zoom = std::clamp(m_zoomStart * span() / m_pinchStart, kMinZoom, kMaxZoom);
            m_crest->setScale(m_baseScale * m_zoom);
            setStatus(fmt::format("The crest is at {:.0f}%.", m_zoom * 100));
        }
    }

    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::TouchEvent*) override
    {
        for (engine::Touch* t : touches)
            m_fingers.erase(t->getID());
        // If two fingers remain, they become the new pair. If one remains, the distance is zero
        // and the pinch rests until another finger lands.
        m_pinchStart = span();
        m_zoomStart = m_zoom;
    }

    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::TouchEvent* event) override
    {
        // A cancelled finger must leave the map as well, or span would go on measuring from its
        // last place.
        onTouchesEnded(touches, event);
    }

private:
    /// Planks across the whole window: the wood tiles, so it is laid rather than stretched.
    void tileBackdrop(const engine::Size& win)
    {
        // Without the wood frame the scene simply has no backdrop; the layout is still read.
        engine::SpriteFrame* wood = engine::SpriteFrameCache::getInstance().findSpriteFrame(kWoodFrame);
        if (!wood)
            return;
        // The width is the step in both directions, so the picture is taken to be square.
        const float tile = wood->getRect().size.width;
        // With a tile of 256 and a window of 600 x 300 this lays three columns and two rows; the
        // last ones reach past the window's edge, so no gap is left.
        for (float y = 0; y < win.height; y += tile) {
            for (float x = 0; x < win.width; x += tile) {
                engine::Sprite* plank = engine::Sprite::createWithSpriteFrame(wood);
                plank->setAnchorPoint({0, 0});
                plank->setPosition({x, y});
                addChild(plank, -1);
            }
        }
    }

    void onTapClick(engine::Ref*)
    {
        ++m_taps;
        m_countLabel->setString(fmt::format("Taps: {}", m_taps));
        // The fill runs inside the track's rim, as far as the layout's inset of it.
        const float inset = m_barFill->getPosition().x;
        // The inset is taken off both ends: a track 300 wide with an inset of 10 leaves 280. With
        // no track the result is zero or less for an inset that is not negative, and the fill
        // stays at its smallest width.
        const float room = (m_barTrack ? m_barTrack->getContentSize().width : 0) - 2 * inset;
        const float share = float(std::min(m_taps, kTapsToFill)) / kTapsToFill;
        m_barFill->setVisible(true);
        // Three taps in a room of 280 give 84. The first gives 28, which a fill 40 high raises to
        // 40, so the bar is never narrower than it is high.
        m_barFill->setPreferredSize({std::max(m_fillHeight, room * share), m_fillHeight});
        setStatus(m_taps >= kTapsToFill ? "The bar is full." : "The button was tapped.");
    }

    void onDialogClick(engine::Ref*)
    {
        // One dialog at a time: m_dialog is set while one is open.
        if (m_dialog)
            return;
        SampleDialog* dialog = SampleDialog::create([this] {
            closeDialog();
            setStatus("The dialog was closed.");
        });
        if (!dialog) {
            setStatus("The dialog could not be opened.");
            return;
        }
        m_dialog = dialog;
        addChild(m_dialog, kDialogZOrder);
    }

    void closeDialog()
    {
        // Both the dialog's callback and the back key lead here, and with no dialog open there is
        // nothing to do.
        if (!m_dialog)
            return;
        // The close button's handler runs inside the dialog; it goes at the end of the frame.
        engine::RefPtr<engine::Node> dialog(m_dialog);
        // Cleared before the removal, so that the layer already counts as having no dialog while
        // the node is taken out.
        m_dialog = nullptr;
        dialog->removeFromParent();
    }

    void setStatus(const std::string& text) { m_statusLabel->setString(text); }

    // Distance between the two fingers with the lowest touch ids, since the map is sorted by id;
    // further fingers are ignored. Points (0, 0) and (30, 40) give 50.
    float span() const
    {
        if (m_fingers.size() < 2)
            return 0;
        auto first = m_fingers.begin();
        auto second = std::next(first);
        const engine::Vec2 d = second->second - first->second;
        return std::sqrt(d.x * d.x + d.y * d.y);
    }

    engine::LabelTTF* m_countLabel = nullptr;
    engine::LabelTTF* m_statusLabel = nullptr;
    engine::Scale9Sprite* m_barTrack = nullptr;
    engine::Scale9Sprite* m_barFill = nullptr;
    engine::Sprite* m_crest = nullptr;
    engine::Node* m_dialog = nullptr;
    // Last known place of each finger that is down, by touch id. The begin and move handlers write
    // it, and the end handler erases from it.
    std::map<int, engine::Vec2> m_fingers;
    float m_baseScale = 1;
    float m_fillHeight = 0;
    // Zero means that no pinch is under way.
    float m_pinchStart = 0;
    float m_zoomStart = 1;
    float m_zoom = 1;
    int m_taps = 0;
    int m_backs = 0;
};

// Connects the application's life cycle to the director: start the scene, pause in the background,
// resume in front.
class SampleApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Director& director = engine::Director::getInstance();
        // The view is set before the scene is built, because the layer's init asks the director
        // for the window size.
        director.setOpenGLView(getGLView());
        director.setAnimationInterval(kFrameInterval);
        engine::Scene* scene = createSampleScene();
        if (!scene)
            return false;
        director.runWithScene(scene);
        return true;
    }

    void applicationDidEnterBackground() override
    {
        engine::log("the sample went to the background");
        engine::Director::getInstance().pause();
    }

    void applicationWillEnterForeground() override
    {
        engine::log("the sample came back to the front");
        engine::Director::getInstance().resume();
    }
};

} // namespace

engine::Scene* createSampleScene()
{
    // The layer is made before the scene, so a layout that fails leaves no empty scene behind.
    SampleLayer* layer = SampleLayer::create();
    if (!layer)
        return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->setName("SampleScene");
    scene->addChild(layer);
    return scene;
}

std::unique_ptr<engine::Application> makeSampleApplication()
{
    return std::make_unique<SampleApplication>();
}

} // namespace host
