/*
 * Builds six sliders that tune a sprite filter and redraws the filtered picture whenever one
 * moves, with an unfiltered reference picture below it. The row number is the slider's tag and
 * ties everything together: it picks the conversion in getVaue, the value label and the member
 * that stores the result. A movement runs through valueChange, which updates label and member and
 * then calls refreshView. The three holder nodes must exist before the sliders get their start
 * values, as that may already trigger this path.
 */
#include "view/popup/RGBTest.h"

#include "Ext/GUI/RVLabel.h"
#include "Ext/RVReloadRes.h"
#include "Ext/RVUsualMeths.h"
#include "view/guiExt/SliderBar.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"

#include <array>
#include <cmath>
#include <string_view>

namespace {

// The start is a slider position from 0 to 1, not a filter value: 0.5 for brightness means 0, and
// 0.1 for contrast means 1.
struct SliderRow {
    std::string_view label;
    float start = 0;
};

/// The rows from the top: hue, tint saturation, tint brightness, brightness, contrast, saturation.
constexpr std::array<SliderRow, RGBTest::kRows> kSliderRows{{
    {"H", 0},
    {"S", 1},
    {"B", 1},
    {"亮度", 0.5F},
    {"对比度", 0.1F},
    {"饱和度", 0.1F},
}};

constexpr std::string_view kTrackFrame = "jindutiao_di.png";
constexpr std::string_view kProgressFrame = "huadongtiao4.png";
constexpr std::string_view kThumbFrame = "huadongtiao1.png";
constexpr float kTrackInset = 5;
const engine::Vec2 kTrackPosition{126, 25};
const engine::Size kTrackSize{252, 18};
constexpr float kProgressWidth = 248;
constexpr float kMoveLimit = 25;
constexpr int kSliderTouchPriority = 1;
constexpr float kValueLabelX = 290;
constexpr float kCentreX = 320;
constexpr float kPreviewBelowTop = 200;
constexpr float kReferenceBelowPreview = 160;
constexpr float kSlidersBelowReference = 100;
constexpr float kDegreesPerTurn = 360;
constexpr float kFilterScale = 10;

// The order must match kSliderRows and the list of members in valueChange, since all three are
// indexed by the same row.
enum Row : int { kHue = 0, kTintSaturation, kTintBrightness, kBrightness, kContrast, kSaturation };

} // namespace

// A panel whose init fails is deleted here and null is returned. Otherwise it is autoreleased, so
// a caller that wants to keep it must retain it or add it to a parent.
RGBTest* RGBTest::create(const std::string& pictureName, const std::string& referenceName)
{
    auto* panel = new RGBTest(pictureName, referenceName);
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

RGBTest::RGBTest(std::string pictureName, std::string referenceName)
    : m_pictureName(std::move(pictureName)), m_referenceName(std::move(referenceName))
{
}

RGBTest::~RGBTest() = default;

// Turns a slider position into the filter's own range. Position 0.5 gives hue 180, 0.25 gives
// brightness -0.5, and 0.1 gives contrast or saturation 1. Hue is cut to whole degrees, and the
// tint values pass unchanged.
float RGBTest::getVaue(float position, float row)
{
    switch (static_cast<int>(row)) {
    case kHue:
        return std::trunc(position * kDegreesPerTurn);
    case kTintSaturation:
    case kTintBrightness:
        return position;
    case kBrightness:
        return 2 * position - 1;
    case kContrast:
    case kSaturation:
        return position * kFilterScale;
    default:
        return position;
    }
}

float RGBTest::getValueByType(SliderBar* slider)
{
    return slider ? getVaue(slider->getValue(), static_cast<float>(slider->getTag())) : 0;
}

bool RGBTest::init()
{
    if (!Node::init()) {
        return false;
    }
    const float height = engine::Director::getInstance().getWinSize().height;
    m_previewNode = engine::Node::create();
    // Each holder is placed from the one above it: a window height of 1000 puts the preview at
    // 800, the reference at 640 and the sliders at 540.
    m_previewNode->setPosition(engine::Vec2(kCentreX, height - kPreviewBelowTop));
    addChild(m_previewNode);
    m_referenceNode = engine::Node::create();
    m_referenceNode->setPosition(engine::Vec2(kCentreX, m_previewNode->getPositionY() - kReferenceBelowPreview));
    addChild(m_referenceNode);
    m_sliderNode = engine::Node::create();
    m_sliderNode->setPosition(engine::Vec2(kCentreX, m_referenceNode->getPositionY() - kSlidersBelowReference));
    addChild(m_sliderNode);

    float y = 0;
    for (int row = 0; row < kRows; ++row) {
        engine::Scale9Sprite* track = RVReloadRes::create_scale_9sprite(kTrackFrame);
        track->setInsetLeft(kTrackInset);
        track->setInsetRight(kTrackInset);
        track->setInsetTop(kTrackInset);
        track->setInsetBottom(kTrackInset);
        track->setAnchorPoint(engine::Vec2(0.5F, 0.5F));
        track->setPosition(kTrackPosition);
        track->setPreferredSize(kTrackSize);
        engine::Sprite* progress = RVReloadRes::create_sprite(kProgressFrame);
        SliderBar* slider = SliderBar::createSlider(track, progress, RVReloadRes::create_sprite(kThumbFrame));
        if (!slider) {
            // Skips the step of y as well, so the following rows close the gap.
            continue;
        }
        slider->setMinimumValue(0);
        slider->setMaximumValue(1);
        const float progressWidth = progress->getContentSize().width;
        // Guards the division. A progress image 62 wide is stretched by 4 to fill 248.
        if (progressWidth > 0) {
            slider->setProgressScaleX(kProgressWidth / progressWidth);
        }
        slider->setTag(row);
        slider->setLimitMoveValue(kMoveLimit);
        slider->setTouchPriority(kSliderTouchPriority);
        slider->addTargetWithActionForControlEvents(this, &RGBTest::valueChange, engine::ControlEvent::ValueChanged);

        const SliderRow& spec = kSliderRows[static_cast<size_t>(row)];
        RVLabel* value = RVLabel::create();
        // Written here because setValue may raise no event when the slider already stands at its
        // start, as with hue at 0.
        value->setString("%.2f", true, getVaue(spec.start, static_cast<float>(row)));
        value->setAnchorPoint(engine::Vec2(1, 0.5F));
        value->setPosition(engine::Vec2(kValueLabelX, y));
        // The offset tells the label from the slider, which sits under the same node and carries
        // the plain row as its tag.
        value->setTag(row + kValueLabelTagOffset);
        m_sliderNode->addChild(value);
        RVLabel* name = RVLabel::create(spec.label);
        name->setAnchorPoint(engine::Vec2(0, 0.5F));
        name->setPosition(engine::Vec2(0, y));
        m_sliderNode->addChild(name);
        slider->setPosition(engine::Vec2(0, y));
        m_sliderNode->addChild(slider);
        // Comes last in the row, so that an event raised here finds the label already under
        // m_sliderNode.
        slider->setValue(spec.start);
        y -= kRowStep;
    }

    m_referenceNode->addChild(RVReloadRes::create_sprite(m_referenceName));
    refreshView();
    return true;
}

void RGBTest::refreshView()
{
    // The old sprite goes first, so the preview holds at most one. If the filter yields no sprite,
    // it stays empty.
    m_previewNode->removeAllChildrenWithCleanup(true);
    const engine::Color3B tint =
        RVUsualMeths::transHSBToRGB(static_cast<int>(m_hue), m_tintSaturation, m_tintBrightness);
    if (engine::Sprite* filtered =
            RVUsualMeths::addSpriteFilter(m_pictureName, tint, m_brightness, m_contrast, m_saturation)) {
        m_previewNode->addChild(filtered);
    }
}

void RGBTest::valueChange(engine::Ref* sender, engine::ControlEvent /*event*/)
{
    auto* slider = dynamic_cast<SliderBar*>(sender);
    if (!slider) {
        return;
    }
    const float value = getValueByType(slider);
    const int row = slider->getTag();
    if (auto* label = dynamic_cast<RVLabel*>(m_sliderNode->getChildByTag(row + kValueLabelTagOffset))) {
        label->setString("%.2f", true, value);
    }
    float* const fields[] = {&m_hue, &m_tintSaturation, &m_tintBrightness, &m_brightness, &m_contrast, &m_saturation};
    // The tag is used as an index, so a slider with a tag outside the rows changes no member.
    if (row >= 0 && row < kRows) {
        *fields[row] = value;
    }
    refreshView();
}
